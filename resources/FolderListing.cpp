#include "FolderListing.h"

#include <QDir>

#include <algorithm>

namespace FolderListing {

QString patternFor(const QString &extension)
{
    if (extension.trimmed().isEmpty())
        return QStringLiteral("*.*");
    if (!extension.startsWith(QLatin1String("*.")))
        return QStringLiteral("*.") + extension;
    return extension;
}

QStringList matchingFiles(const QString &folder, const QString &pattern)
{
    // "*.*" matches every name, with or without a dot, as it does in the wildcard
    // matching of the platform the game comes from.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QDir dir(folder);
    QStringList names = dir.entryList({filter}, QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace FolderListing
