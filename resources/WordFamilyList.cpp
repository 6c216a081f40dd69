/*
 * Builds the list of word families offered from WordFamilies.txt in the shipped folder, then in
 * each system folder, then in the user's folder. Later folders skip any name an earlier one
 * already listed. familyLines reads one file and adds to the shared WordFamilyReading the reason a
 * file that is there could not be read. readWordFamilies keeps the families and drops those
 * reasons. The shipped names also come from a table built into the program, so isShippedFamily
 * reads no file.
 */
#include "WordFamilyList.h"

#include "DataLocations.h"
#include "DataPaths.h"
#include "ShippedFamilies.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

// Why a list file that is there cannot be read.
QString unreadableReason(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("is a folder");
    if (!info.isFile())
        return QStringLiteral("is not a file");
    // Checked after the folder and non-file cases, so a folder is always reported as a folder. The
    // limit is shown in whole MiB: 4 * 1024 * 1024 / (1024 * 1024) gives "4".
    if (info.size() > TextFile::MaxFileBytes)
        return QStringLiteral("is larger than %1 MiB").arg(TextFile::MaxFileBytes / (1024 * 1024));
    return QStringLiteral("cannot be read");
}

QStringList familyLines(const QString &dataFolder, WordFamilyReading &reading)
{
    const QString path = DataPaths::inDataFolder(dataFolder, DataPaths::WordFamiliesFile);
    if (std::optional<QStringList> lines = TextFile::readLines(path))
        return *lines;
    const QFileInfo info(path);
    // exists() follows a link, so a dangling link alone counts through isSymLink() and is reported
    // as "is not a file". A file that is simply absent is no fault and adds no entry.
    if (info.exists() || info.isSymLink())
        reading.unreadable.append({path, unreadableReason(info)});
    return {};
}

} // namespace

QList<WordFamily> readWordFamilies(const DataLocations &locations)
{
    return readWordFamilyList(locations).families;
}

WordFamilyReading readWordFamilyList(const DataLocations &locations)
{
    WordFamilyReading reading;
    QList<WordFamily> &families = reading.families;
    QSet<QString> listed;
    // Shipped lines are not checked against listed, so a name written twice in the shipped file
    // gives two entries; listed only keeps the later folders from repeating a name.
    for (const QString &line : familyLines(locations.shippedFolder, reading)) {
        if (line.isEmpty())
            continue;
        families.append({line, DataPaths::familyFolderIn(locations.shippedFolder, line), false});
        listed.insert(line);
    }
    // A lab's families, put there by an administrator for every user.
    for (const QString &folder : locations.systemFolders) {
        for (const QString &line : familyLines(folder, reading)) {
            if (line.isEmpty() || listed.contains(line))
                continue;
            // The fourth field marks the entry systemWide; usersOwn stays false.
            families.append({line, DataPaths::familyFolderIn(folder, line), false, true});
            listed.insert(line);
        }
    }
    // Only split locations with a user folder have a third list to read.
    if (!locations.isSplit() || locations.userFolder.isEmpty())
        return reading;
    // A user's family of a shipped family's name would show the same entry twice and
    // choose both at once; the shipped one stands.
    for (const QString &line : familyLines(locations.userFolder, reading)) {
        if (line.isEmpty() || listed.contains(line))
            continue;
        families.append({line, DataPaths::familyFolderIn(locations.userFolder, line), true});
        listed.insert(line);
    }
    return reading;
}

bool isPlainFamilyName(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QChar(u'\0'));
}

bool isShippedFamily(const QString &name)
{
    // Split once, on the first call; SkipEmptyParts drops blank lines and the empty part after a
    // final newline. The match is exact and case-sensitive.
    static const QStringList names =
        QString::fromUtf8(ShippedFamilies::Names).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return names.contains(name);
}
