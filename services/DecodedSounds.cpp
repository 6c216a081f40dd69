#include "DecodedSounds.h"

#include "SdlMixerLibrary.h"

#include <QFile>

#include <sys/stat.h>

DecodedSounds::DecodedSounds() = default;

DecodedSounds::~DecodedSounds() = default;

bool DecodedSounds::stampOf(const QString &path, Stamp *stamp)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp->device = info.st_dev;
    stamp->inode = info.st_ino;
    stamp->size = info.st_size;
    stamp->modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // The change time cannot be set back by a program, so a file rewritten with the same
    // size and its old modification time restored is still seen as changed.
    stamp->changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

DecodedSounds::Chunk DecodedSounds::decode(const QString &path)
{
    const SdlMixerLibrary *sdl = SdlMixerLibrary::get();
    if (!sdl)
        return {};
    Mix_Chunk *chunk = sdl->Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk)
        return {};
    return Chunk(chunk, [sdl](Mix_Chunk *c) { sdl->Mix_FreeChunk(c); });
}

DecodedSounds::Chunk DecodedSounds::get(const QString &path)
{
    Stamp stamp;
    if (!stampOf(path, &stamp) || stamp.size == 0 || stamp.size > MaxFileBytes)
        return {};
    // A file that can no longer be read must not play from memory either.
    QFile readable(path);
    if (!readable.open(QIODevice::ReadOnly))
        return {};
    readable.close();

    bool seenBefore = false;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->path != path)
            continue;
        if (it->stamp == stamp && it->chunk) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().chunk;
        }
        seenBefore = it->stamp == stamp;
        m_bytes -= it->bytes;
        m_entries.erase(it);
        break;
    }
    if (!seenBefore) {
        keep({path, stamp, {}, 0});
        return {};
    }

    Chunk chunk = decode(path);
    ++m_decodeCount;
    if (!chunk)
        return {};
    // A file changed while it was being decoded is not kept: the next open decodes it again.
    Stamp after;
    if (!stampOf(path, &after) || !(after == stamp))
        return chunk;
    const qint64 bytes = chunk->alen;
    if (bytes <= MaxDecodedBytes)
        keep({path, stamp, chunk, bytes});
    return chunk;
}

void DecodedSounds::keep(Entry entry)
{
    while (!m_entries.empty() && (m_bytes + entry.bytes > MaxDecodedBytes || int(m_entries.size()) >= MaxEntries)) {
        m_bytes -= m_entries.back().bytes;
        m_entries.pop_back();
    }
    m_bytes += entry.bytes;
    m_entries.push_front(std::move(entry));
}

void DecodedSounds::clear()
{
    m_entries.clear();
    m_bytes = 0;
}
