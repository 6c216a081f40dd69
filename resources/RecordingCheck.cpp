#include "RecordingCheck.h"

#include "Mp3Sniff.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace RecordingCheck {

namespace {

// Enough of the file to hold a few frames of any bit rate after the tag.
constexpr qint64 ScanBytes = 16 * 1024;
constexpr int HeaderBytes = 4;

// The size of an ID3v2 tag at the start of the file (its header, body and footer), or 0.
qint64 tagSize(const QByteArray &head)
{
    if (head.size() < 10 || !head.startsWith("ID3"))
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
    const bool footer = static_cast<unsigned char>(head[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace

QString problem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("is missing");
    if (info.size() == 0)
        return QStringLiteral("is empty");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    const qint64 skip = tagSize(file.peek(10));
    if (skip >= info.size())
        return QStringLiteral("holds no MP3 audio");
    if (!file.seek(skip))
        return QStringLiteral("cannot be read");
    const QByteArray data = file.read(ScanBytes);
    const qsizetype size = data.size();
    // A decoder skips bytes up to the first frame; one frame must follow another there,
    // unless the file ends right after the first.
    for (qsizetype at = 0; at + HeaderBytes <= size; ++at) {
        const qsizetype length = Mp3Sniff::frameLength(data, at);
        if (length == 0)
            continue;
        const qsizetype next = at + length;
        if (skip + next == info.size())
            return {};
        if (Mp3Sniff::frameLength(data, next) > 0)
            return {};
    }
    return QStringLiteral("holds no MP3 audio");
}

} // namespace RecordingCheck
