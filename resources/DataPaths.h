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
