#pragma once

#include "DataLocations.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary application folder with a ResourceFiles tree, built by each test for
// itself. Paths given to it are relative to the application folder.
class Fixture
{
public:
    Fixture();

    bool isValid() const { return m_dir.isValid(); }
    QString appFolder() const { return m_dir.path(); }
    QString path(const QString &relative) const;

    // The data folder ResourceFiles as the game sees it from a build folder.
    DataLocations locations() const { return DataLocations::single(path(QStringLiteral("ResourceFiles"))); }
    // As installed: ResourceFiles is the shipped folder, "user" the user's own folder.
    DataLocations installedLocations() const;

    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;
    void makeFolder(const QString &relative) const;

    // Creates recordings (small files) in ResourceFiles/MP3Files/<folder>/.
    void addRecordings(const QString &folder, const QStringList &fileNames) const;

    // The three text files of ResourceFiles.
    void writeFamilies(const QByteArray &bytes) const
    {
        writeFile(QStringLiteral("ResourceFiles/WordFamilies.txt"), bytes);
    }
    void writeSaved(const QByteArray &bytes) const { writeFile(QStringLiteral("ResourceFiles/SavedData.txt"), bytes); }
    void writeDolch(const QByteArray &bytes) const { writeFile(QStringLiteral("ResourceFiles/DolchLists.txt"), bytes); }
    QByteArray saved() const { return readFile(QStringLiteral("ResourceFiles/SavedData.txt")); }
    QByteArray dolch() const { return readFile(QStringLiteral("ResourceFiles/DolchLists.txt")); }

    // A small library: families "at family" (cat.mp3, hat.mp3) and "ig family" (pig.mp3),
    // the five Dolch folders (PREKDolch: a.mp3, the.mp3; KDolch: cat.mp3, you.mp3; the
    // others one word each), WordFamilies.txt naming both families, nothing saved and all
    // grades off.
    void writeSmallLibrary() const;

    // Every entry under a folder, hidden ones included, with each file's bytes: equal
    // snapshots mean nothing was added, removed or changed.
    static QMap<QString, QByteArray> snapshot(const QString &folder);

private:
    QTemporaryDir m_dir;
};
