#include "DataPaths.h"

#include <array>

namespace DataPaths {

namespace {
constexpr std::array<const char *, 5> DolchFolderNames = {
    "PREKDolch",
    "KDolch",
    "GRADE1Dolch",
    "GRADE2Dolch",
    "GRADE3Dolch",
};
}

QString dataPath(const QString &appFolder, const char *fixedText)
{
    return appFolder + QLatin1String(fixedText);
}

QString familyFolder(const QString &appFolder, const QString &familyName)
{
    return dataPath(appFolder, RecordingsFolder) + familyName + QLatin1Char('/');
}

QString dolchFolder(const QString &appFolder, int grade)
{
    if (grade < 0 || grade >= int(DolchFolderNames.size()))
        return {};
    return dataPath(appFolder, RecordingsFolder) + QLatin1String(DolchFolderNames[grade]) + QLatin1Char('/');
}

QString searchRoot(const QString &appFolder)
{
    QString root = appFolder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + QLatin1String("ResourceFiles/MP3Files/");
}

} // namespace DataPaths
