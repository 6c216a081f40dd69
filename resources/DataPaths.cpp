/*
 * Maps the fixed texts under ResourceFiles to paths inside a given data folder and builds the
 * family, Dolch grade and letter-name paths from them. An out-of-range grade or a non-letter gives
 * an empty string.
 */
#include "DataPaths.h"

#include <QtGlobal>

#include <array>
#include <cstring>

namespace DataPaths {

namespace {
constexpr std::array<const char *, 5> DolchFolderNames = {
    "PREKDolch", "KDolch", "GRADE1Dolch", "GRADE2Dolch", "GRADE3Dolch",
};
}

QString inDataFolder(const QString &dataFolder, const char *fixedText)
{
    // sizeof counts the terminating null, so prefix is the 14 characters of "/ResourceFiles". For
    // example, "/ResourceFiles/SavedData.txt" in "/data" gives "/data/SavedData.txt".
    constexpr size_t prefix = sizeof(ResourceFolderName) - 1;
    Q_ASSERT(std::strncmp(fixedText, ResourceFolderName, prefix) == 0);
    return dataFolder + QLatin1String(fixedText + prefix);
}

QString familyFolderIn(const QString &dataFolder, const QString &familyName)
{
    return inDataFolder(dataFolder, RecordingsFolder) + familyName + QLatin1Char('/');
}

QString dolchFolderIn(const QString &dataFolder, int grade)
{
    // Grades 0 to 4 index the five names; any other grade returns empty.
    if (grade < 0 || grade >= int(DolchFolderNames.size()))
        return {};
    return inDataFolder(dataFolder, RecordingsFolder) + QLatin1String(DolchFolderNames[grade]) + QLatin1Char('/');
}

QString letterNameIn(const QString &dataFolder, QChar letter)
{
    if (letter < QLatin1Char('a') || letter > QLatin1Char('z'))
        return {};
    return inDataFolder(dataFolder, LetterNamesFolder) + letter + QLatin1String(".mp3");
}

// A trailing slash is allowed here: "/data/" and "/data" both give "/data/MP3Files/".
QString recordingsRoot(const QString &dataFolder)
{
    QString root = dataFolder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + QLatin1String("MP3Files/");
}

} // namespace DataPaths
