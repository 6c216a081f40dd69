#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct DataLocations;

// One word family offered on the list screen.
struct WordFamily
{
    // The name as its line of WordFamilies.txt reads: what the adult sees, and the name of
    // the family's recording folder.
    QString name;
    // The family's recording folder, ".../MP3Files/<name>/", in the data folder whose
    // WordFamilies.txt named it.
    QString folder;
    // Named by the user's own WordFamilies.txt rather than the shipped one.
    bool usersOwn = false;
    // Named by the WordFamilies.txt of a system folder (DataLocations::systemFolders).
    bool systemWide = false;
};

// The families offered: one per non-empty line of the shipped WordFamilies.txt, in file
// order and exactly as written (equal lines give equal entries); then the names of each
// system folder's WordFamilies.txt that are not listed yet; then, when the user has a
// folder of their own, the names of the user's WordFamilies.txt that are not listed yet.
// A missing or unreadable file offers no families of its own.
QList<WordFamily> readWordFamilies(const DataLocations &locations);

// The families offered, as readWordFamilies gives them, and the list files that are there
// but could not be read (over TextFile::MaxFileBytes, a folder in a file's place, no
// permission), so that the adult can be told rather than shown an empty list.
struct WordFamilyReading
{
    QList<WordFamily> families;
    // Each unreadable list file: its path and why ("is a folder").
    QList<QPair<QString, QString>> unreadable;

    bool isComplete() const { return unreadable.isEmpty(); }
};
WordFamilyReading readWordFamilyList(const DataLocations &locations);

// True for a name that is one folder directly under the recordings folder: not ".", not
// "..", without "/" and without NUL. Other names are listed but lead to no recordings.
bool isPlainFamilyName(const QString &name);

// True for the name of a word family that comes with the game. The program knows them
// itself: run from a build folder, the adult's own families are listed in the same file
// as the shipped ones, and a shipped family is never the adult's to remove or change.
bool isShippedFamily(const QString &name);
