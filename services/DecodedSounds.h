#pragma once

#include <QString>

#include <list>
#include <memory>

struct Mix_Chunk;

// Short sound files kept decoded in the audio device's format, so that a sound played
// again and again (the correct-letter chime, the applause) starts without reading or
// decoding anything. A file is decoded at its second open: a sound heard once (most
// words) is streamed as before and costs no decoding up front. Each entry remembers
// which file it was decoded from (device, inode, size, modification and change times); a
// file that has changed in any of these since, or that can no longer be read, is decoded
// afresh or refused, so stale audio never plays.
//
// Only files up to MaxFileBytes are decoded here; longer ones are streamed by the caller.
// The decoded entries are kept up to MaxDecodedBytes in all, and at most MaxEntries files
// are remembered, the least recently used dropped first. Decoding needs the audio device
// open, as the samples are converted to its format; clear() must be called before the
// device closes.
class DecodedSounds
{
public:
    static constexpr qint64 MaxFileBytes = 64 * 1024;
    static constexpr qint64 MaxDecodedBytes = 16 * 1024 * 1024;
    static constexpr int MaxEntries = 64;

    using Chunk = std::shared_ptr<Mix_Chunk>;

    DecodedSounds();
    ~DecodedSounds();

    DecodedSounds(const DecodedSounds &) = delete;
    DecodedSounds &operator=(const DecodedSounds &) = delete;

    // The file's samples, kept from an earlier decode of the same unchanged file or decoded
    // now when the unchanged file was asked for before; null at its first open (the caller
    // streams it), and when the file is too long for this cache, unreadable or not a sound.
    Chunk get(const QString &path);

    void clear();

    // How many files have been decoded so far (cache misses), for tests.
    int decodeCount() const { return m_decodeCount; }

private:
    struct Stamp
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Entry
    {
        QString path;
        Stamp stamp;
        Chunk chunk; // null while the file has been opened once only
        qint64 bytes = 0;
    };

    static bool stampOf(const QString &path, Stamp *stamp);
    static Chunk decode(const QString &path);
    void keep(Entry entry);

    std::list<Entry> m_entries; // most recently used first
    qint64 m_bytes = 0;
    int m_decodeCount = 0;
};
