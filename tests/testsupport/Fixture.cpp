/*
 * Builds each test's application folder inside its own QTemporaryDir. Helpers write, read and
 * snapshot files under that folder, and one lays down a small ready-made library of recordings and
 * text files.
 */
#include "Fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

Fixture::Fixture() = default;

QMap<QString, QByteArray> Fixture::snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    // Keys are full paths, kept sorted by QMap. Folders and unreadable files get marker values, so
    // they still count in a comparison.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries.insert(path, it.fileInfo().isDir()            ? QByteArray("<folder>")
                             : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                              : QByteArray("<unreadable>"));
    }
    return entries;
}

QString Fixture::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

DataLocations Fixture::installedLocations() const
{
    DataLocations locations;
    locations.shippedFolder = path(QStringLiteral("ResourceFiles"));
    locations.userFolder = path(QStringLiteral("user"));
    // Only the user folder is made here; ResourceFiles exists once something is written into it.
    makeFolder(QStringLiteral("user"));
    return locations;
}

void Fixture::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString full = path(relative);
    // Parent folders are made first, so a nested path can be written in one call. A failed open
    // writes nothing and reports nothing.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray Fixture::readFile(const QString &relative) const
{
    QFile file(path(relative));
    // The "<missing>" marker lets a comparison tell an absent file from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

bool Fixture::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

void Fixture::makeFolder(const QString &relative) const
{
    QDir().mkpath(path(relative));
}

void Fixture::addRecordings(const QString &folder, const QStringList &fileNames) const
{
    for (const QString &name : fileNames)
        writeFile(QStringLiteral("ResourceFiles/MP3Files/") + folder + QLatin1Char('/') + name, QByteArray("ID3"));
}

void Fixture::writeSmallLibrary() const
{
    addRecordings(QStringLiteral("at family"), {QStringLiteral("cat.mp3"), QStringLiteral("hat.mp3")});
    addRecordings(QStringLiteral("ig family"), {QStringLiteral("pig.mp3")});
    addRecordings(QStringLiteral("PREKDolch"), {QStringLiteral("a.mp3"), QStringLiteral("the.mp3")});
    addRecordings(QStringLiteral("KDolch"), {QStringLiteral("cat.mp3"), QStringLiteral("you.mp3")});
    addRecordings(QStringLiteral("GRADE1Dolch"), {QStringLiteral("after.mp3")});
    addRecordings(QStringLiteral("GRADE2Dolch"), {QStringLiteral("always.mp3")});
    addRecordings(QStringLiteral("GRADE3Dolch"), {QStringLiteral("about.mp3")});
    writeFamilies("at family\r\nig family\r\n");
    // An empty SavedData.txt means nothing is chosen; five OFF lines cover the five Dolch grades.
    writeSaved("");
    writeDolch("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
}
