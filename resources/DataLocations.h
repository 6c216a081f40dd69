#pragma once

#include <QString>
#include <QStringList>

// Where the game's data lies. Two folders, each laid out like "ResourceFiles":
//  - shippedFolder holds what comes with the game: the Dolch and family recordings under
//    "MP3Files/", the sound effects, "WordFamilies.txt" and the default choices;
//  - userFolder holds what the adult changes: "SavedData.txt", "DolchLists.txt", and word
//    families of their own ("WordFamilies.txt" and "MP3Files/<family>/").
// Run from a build folder or an unpacked copy, both are the "ResourceFiles" folder beside
// the executable, and everything is read and written there; a copy this user may not
// write keeps its shipped files there and the user's changes in the per-user folder. Installed, the shipped folder
// is the installed data folder and the user folder is per user, so two users keep their
// own choices and the installed files are never written.
//
// File paths are built from the fixed texts of DataPaths ("/ResourceFiles/SavedData.txt"),
// taken inside the chosen folder.
struct DataLocations
{
    QString shippedFolder;
    QString userFolder;
    // Where the game's modules lie (parts loaded when first needed); empty when not known,
    // and those parts then say they cannot be shown.
    QString moduleFolder;

    // False when the user folder could not be created: choices are kept for this run only.
    bool userFolderWritable = true;

    // A whole lab: the "vantix-zorbel" folders of the XDG data directories (other than the
    // user's own), laid out like the user folder. Their word families are listed for every
    // user after the shipped ones and are never written by the game; an administrator
    // puts them there (vantix-zorbel --import-family --system).
    QStringList systemFolders;
    // The "vantix-zorbel" folders of the XDG config directories: an administrator's
    // "SavedData.txt" and "DolchLists.txt" there are the defaults of every user who has
    // not chosen yet.
    QStringList defaultChoiceFolders;

    // Both folders the same: a build folder, an unpacked copy, a test's temporary folder.
    static DataLocations single(const QString &resourceFolder);

    // Decides the two folders for the executable in exeFolder. The shipped folder is the
    // "ResourceFiles" beside it when that holds the shipped files (holdsShippedFiles),
    // otherwise the installed data found relative to the executable. The user folder is
    // that same folder beside the executable when the user may write it, otherwise the
    // user's own folder under $XDG_DATA_HOME, created when missing.
    static DataLocations forExecutable(const QString &exeFolder);
    // The same with the module folder that modulesFor(exeFolder) gave, for a caller that
    // needed it before the data folders.
    static DataLocations forExecutable(const QString &exeFolder, const QString &moduleFolder);
    // The folder of the game's modules for the executable in exeFolder: "modules" beside it
    // (the build tree, a copy of it) when there is one, else where they are installed.
    static QString modulesFor(const QString &exeFolder);

    // Names the program so that the user folder is "$XDG_DATA_HOME/vantix-zorbel"; call
    // before forExecutable.
    static void setApplicationNames();

    // The system folders and the administrator's default folders of the XDG directories;
    // forExecutable sets both.
    void findSystemFolders();

    bool isSplit() const { return shippedFolder != userFolder; }

    // A file or folder that ships with the game.
    QString shipped(const char *fixedText) const;
    // Where an adult's choice file is written: the user's copy.
    QString user(const char *fixedText) const;
    // Where an adult's choice file is read: the user's copy once there is one, before that
    // the first administrator's default, else the shipped default.
    QString choices(const char *fixedText) const;
    // The roots under which a recording is looked up: the shipped recordings first, then
    // the system folders', then the user's.
    QStringList recordingRoots() const;

private:
    // forExecutable without the modules.
    static DataLocations forShippedData(const QString &exeFolder);
};

// True when folder holds what a game ships: its recordings folder "MP3Files/" or its
// "WordFamilies.txt".
bool holdsShippedFiles(const QString &folder);

// True when path is a folder whose entries the user may create, replace and remove.
bool isWritableFolder(const QString &path);
