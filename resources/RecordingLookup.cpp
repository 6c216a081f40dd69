#include "resources/RecordingLookup.h"

#include <QDirIterator>
#include <QFileInfo>

std::optional<QString> findRecording(const QString &root, const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return std::nullopt;
    QDirIterator it(root, {fileName}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == fileName)
            return path;
    }
    return std::nullopt;
}
