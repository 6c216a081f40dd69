#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <ctime>

// Lists the recordings of one word folder: its own ordinary files (no folders, no hidden
// files, nothing from sub-folders) whose names match a wildcard pattern, letter case
// ignored, sorted by name so that the word pool comes out the same on every machine.
namespace FolderListing {

// The pattern for an extension: "*.*" for an empty extension, the extension unchanged when
// it already begins with "*.", and "*." followed by it otherwise ("mp3" gives "*.mp3").
QString patternFor(const QString &extension);

// The bare file names, or none when the folder does not exist or cannot be read.
QStringList matchingFiles(const QString &folder, const QString &pattern);

// Remembers each folder's listing with the folder's identity and modification time, and
// lists a folder again only when one of them changed: adding, removing or renaming a file
// in a folder changes its modification time, so an unchanged time means the same names.
// The word pool is rebuilt after every grade click and save, and this keeps a rebuild over
// thousands of unchanged folders at the cost of one stat per folder.
class Cache
{
public:
    QStringList matchingFiles(const QString &folder, const QString &pattern);

    // How many folders were read rather than taken from what was remembered (for tests).
    int readCount() const { return m_reads; }

    // How long after its last change a folder's listing is trusted: a change within the
    // same tick of the file system's clock (two seconds on FAT) can leave the time as it
    // was, so a listing read this soon after a change is read again next time.
    static constexpr int SettleSeconds = 2;

private:
    struct Stamp
    {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp &other) const;
    };
    struct Entry
    {
        Stamp stamp;
        QStringList names;
    };

    QHash<QString, Entry> m_entries; // by folder and pattern
    int m_reads = 0;
};

} // namespace FolderListing
