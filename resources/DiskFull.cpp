#include "DiskFull.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace DiskFull {

namespace {

// About what one word's working sound files take.
constexpr int ProbeChunk = 64 * 1024;
constexpr int ProbeChunks = 4;

bool outOfRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

} // namespace

bool isFull(const QString &folder)
{
    QByteArray name = QFile::encodeName(folder) + "/.space-check-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return outOfRoom(errno);
    bool full = false;
    const QByteArray chunk(ProbeChunk, '\0');
    for (int i = 0; i < ProbeChunks && !full; ++i) {
        qsizetype written = 0;
        while (written < chunk.size()) {
            const ssize_t n = ::write(fd, chunk.constData() + written, size_t(chunk.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                full = n < 0 && outOfRoom(errno);
                break;
            }
            written += n;
        }
        if (written < chunk.size() && !full)
            break;
    }
    // A file system that allocates late reports the shortage only when the data goes
    // to the disk.
    if (!full && ::fsync(fd) != 0)
        full = outOfRoom(errno);
    ::close(fd);
    ::unlink(name.constData());
    return full;
}

} // namespace DiskFull
