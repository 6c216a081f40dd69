/*
 * Writes a synthetic recording library to disk for the benchmarks and returns its folder, family
 * names and the last folder's file names. Each family folder is filled with tiny placeholder mp3
 * files, empty folders are made for the five grades, and the three text files are written last.
 */
#include "LibraryGenerator.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened is silently skipped.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

GeneratedLibrary generateLibrary(const QString &appFolder, int folders, int perFolder)
{
    GeneratedLibrary library;
    library.appFolder = appFolder;
    const QString root = appFolder + QStringLiteral("/ResourceFiles/MP3Files/");
    QByteArray familyLines;
    for (int f = 0; f < folders; ++f) {
        // Zero-padded to three digits: f = 7 gives "family 007".
        const QString family = QStringLiteral("family %1").arg(f, 3, 10, QLatin1Char('0'));
        library.families.append(family);
        familyLines += family.toUtf8() + "\r\n";
        QDir().mkpath(root + family);
        for (int w = 0; w < perFolder; ++w) {
            // Both indices make each name unique across the library, e.g. f = 2, w = 15 gives
            // w2x15.mp3.
            const QString name = QStringLiteral("w%1x%2.mp3").arg(f).arg(w);
            writeFile(root + family + QLatin1Char('/') + name, "ID3");
            if (f == folders - 1)
                library.lastFolderFiles.append(name);
        }
    }
    for (const char *grade : {"PREKDolch", "KDolch", "GRADE1Dolch", "GRADE2Dolch", "GRADE3Dolch"})
        QDir().mkpath(root + QLatin1String(grade));
    writeFile(appFolder + QStringLiteral("/ResourceFiles/WordFamilies.txt"), familyLines);
    // SavedData.txt gets the same family lines as WordFamilies.txt.
    writeFile(appFolder + QStringLiteral("/ResourceFiles/SavedData.txt"), familyLines);
    writeFile(appFolder + QStringLiteral("/ResourceFiles/DolchLists.txt"), "ON\r\nON\r\nON\r\nON\r\nON\r\n");
    return library;
}
