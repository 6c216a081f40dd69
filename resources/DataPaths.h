#pragma once

#include <QString>

// The files the game reads or writes, named as fixed texts under "ResourceFiles", and the
// paths they have in a data folder laid out like it (see DataLocations for which folders
// those are).
namespace DataPaths {

inline constexpr char WordFamiliesFile[] = "/ResourceFiles/WordFamilies.txt";
inline constexpr char SavedDataFile[] = "/ResourceFiles/SavedData.txt";
inline constexpr char DolchListsFile[] = "/ResourceFiles/DolchLists.txt";
inline constexpr char CorrectSound[] = "/ResourceFiles/correct.mp3";
inline constexpr char ApplauseSound[] = "/ResourceFiles/applause.mp3";
inline constexpr char RecordingsFolder[] = "/ResourceFiles/MP3Files/";
// The voice's pronunciation fixes, read when words are recorded (Pronunciations).
inline constexpr char PronunciationsFile[] = "/ResourceFiles/Pronunciations.txt";
// The names of the letters a to z, one recording each ("a.mp3"), for saying a placed
// letter. Outside the recordings folder, so that no letter ever enters the word pool.
inline constexpr char LetterNamesFolder[] = "/ResourceFiles/Letters/";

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

// The recording of a letter's name in a data folder (".../Letters/a.mp3"); empty for
// anything but a lower-case letter a to z.
QString letterNameIn(const QString &dataFolder, QChar letter);

// The root of a data folder's recordings: the folder, a "/" unless it already ends in
// one, then "MP3Files/".
QString recordingsRoot(const QString &dataFolder);

} // namespace DataPaths
