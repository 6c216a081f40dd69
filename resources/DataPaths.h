#pragma once

#include <QString>

// Every file the game reads or writes lies under "ResourceFiles" in the application
// folder. Paths are the application folder followed by a fixed text that begins with
// "/", exactly as given; an application folder of "/" therefore gives "//ResourceFiles/…",
// which the file system accepts like the single slash.
namespace DataPaths {

inline constexpr char WordFamiliesFile[] = "/ResourceFiles/WordFamilies.txt";
inline constexpr char SavedDataFile[] = "/ResourceFiles/SavedData.txt";
inline constexpr char DolchListsFile[] = "/ResourceFiles/DolchLists.txt";
inline constexpr char CorrectSound[] = "/ResourceFiles/correct.mp3";
inline constexpr char ApplauseSound[] = "/ResourceFiles/applause.mp3";
inline constexpr char RecordingsFolder[] = "/ResourceFiles/MP3Files/";

// The data folder's own part of the fixed texts above; a data folder (DataLocations) is
// laid out like it.
inline constexpr char ResourceFolderName[] = "/ResourceFiles";

// A fixed text above taken in a data folder laid out like ResourceFiles: the folder, then
// the text after "/ResourceFiles" ("/SavedData.txt", "/MP3Files/").
QString inDataFolder(const QString &dataFolder, const char *fixedText);

// The recording folder of a word family in a data folder: ".../MP3Files/<name>/".
QString familyFolderIn(const QString &dataFolder, const QString &familyName);

// The folder of Dolch grade k in a data folder, ending in "/"; empty for no such grade.
QString dolchFolderIn(const QString &dataFolder, int grade);

// The root of a data folder's recordings: the folder, a "/" unless it already ends in
// one, then "MP3Files/".
QString recordingsRoot(const QString &dataFolder);

// The application folder followed by a fixed relative text.
QString dataPath(const QString &appFolder, const char *fixedText);

// The recording folder of a word family: ".../ResourceFiles/MP3Files/<name>/".
QString familyFolder(const QString &appFolder, const QString &familyName);

// The folder of Dolch grade k (0 Pre-K … 4 Grade 3), ending in "/".
QString dolchFolder(const QString &appFolder, int grade);

// The root under which a recording is looked up by name: the application folder, a "/"
// unless it already ends in one, then "ResourceFiles/MP3Files/".
QString searchRoot(const QString &appFolder);

} // namespace DataPaths
