#include "WordFamilyList.h"

#include "DataLocations.h"
#include "DataPaths.h"
#include "ShippedFamilies.h"
#include "TextFile.h"

#include <QSet>
#include <QStringList>

namespace {

QStringList familyLines(const QString &dataFolder)
{
    return TextFile::readLines(DataPaths::inDataFolder(dataFolder, DataPaths::WordFamiliesFile))
        .value_or(QStringList());
}

} // namespace

QList<WordFamily> readWordFamilies(const DataLocations &locations)
{
    QList<WordFamily> families;
    QSet<QString> listed;
    for (const QString &line : familyLines(locations.shippedFolder)) {
        if (line.isEmpty())
            continue;
        families.append({line, DataPaths::familyFolderIn(locations.shippedFolder, line), false});
        listed.insert(line);
    }
    // A lab's families, put there by an administrator for every user.
    for (const QString &folder : locations.systemFolders) {
        for (const QString &line : familyLines(folder)) {
            if (line.isEmpty() || listed.contains(line))
                continue;
            families.append({line, DataPaths::familyFolderIn(folder, line), false, true});
            listed.insert(line);
        }
    }
    if (!locations.isSplit() || locations.userFolder.isEmpty())
        return families;
    // A user's family of a shipped family's name would show the same entry twice and
    // choose both at once; the shipped one stands.
    for (const QString &line : familyLines(locations.userFolder)) {
        if (line.isEmpty() || listed.contains(line))
            continue;
        families.append({line, DataPaths::familyFolderIn(locations.userFolder, line), true});
        listed.insert(line);
    }
    return families;
}

bool isPlainFamilyName(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QChar(u'\0'));
}

bool isShippedFamily(const QString &name)
{
    static const QStringList names =
        QString::fromUtf8(ShippedFamilies::Names).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return names.contains(name);
}
