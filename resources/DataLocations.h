#pragma once

#include <QString>

// Where the game's data lies. Two folders, each laid out like "ResourceFiles":
//  - shippedFolder holds what comes with the game: the Dolch and family recordings under
//    "MP3Files/", the sound effects, "WordFamilies.txt" and the default choices;
//  - userFolder holds what the adult changes: "SavedData.txt", "DolchLists.txt", and word
//    families of their own ("WordFamilies.txt" and "MP3Files/<family>/").
// Run from a build folder or an unpacked copy, both are the "ResourceFiles" folder beside
// the executable, and everything is read and written there. Installed, the shipped folder
// is the installed data folder and the user folder is per user, so two users keep their
// own choices and the installed files are never written.
struct DataLocations
{
    QString shippedFolder;
    QString userFolder;

    // False when the user folder could not be created: choices are kept for this run only.
    bool userFolderWritable = true;

    // Both folders the same: a build folder, an unpacked copy, a test's temporary folder.
    static DataLocations single(const QString &resourceFolder);

    // Decides the two folders for the executable in exeFolder.
    static DataLocations forExecutable(const QString &exeFolder);

    bool isSplit() const { return shippedFolder != userFolder; }
};
