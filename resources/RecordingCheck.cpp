#include "RecordingCheck.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace RecordingCheck {

namespace {

// Enough of the file to hold a few frames of any bit rate after the tag.
constexpr qint64 ScanBytes = 16 * 1024;
constexpr int HeaderBytes = 4;

// Bit rates in kbit/s by bit-rate index; index 0 (free format) and 15 are not playable.
constexpr std::array<int, 16> Mpeg1Layer1 = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0};
constexpr std::array<int, 16> Mpeg1Layer2 = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
constexpr std::array<int, 16> Mpeg1Layer3 = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> Mpeg2Layer1 = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0};
constexpr std::array<int, 16> Mpeg2Layer23 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr std::array<int, 3> Mpeg1Rates = {44100, 48000, 32000};

// The length in bytes of the frame whose header starts at bytes, or nothing when the four
// bytes are no valid MPEG audio frame header.
std::optional<int> frameLength(const unsigned char *bytes)
{
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (bytes[1] >> 3) & 3; // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = (bytes[1] >> 1) & 3; // 1: III, 2: II, 3: I
    const int rateIndex = bytes[2] >> 4;
    const int sampleIndex = (bytes[2] >> 2) & 3;
    const int padding = (bytes[2] >> 1) & 1;
    if (version == 1 || layer == 0 || sampleIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == 3;
    int kbits = 0;
    if (mpeg1)
        kbits = layer == 3 ? Mpeg1Layer1[rateIndex] : layer == 2 ? Mpeg1Layer2[rateIndex] : Mpeg1Layer3[rateIndex];
    else
        kbits = layer == 3 ? Mpeg2Layer1[rateIndex] : Mpeg2Layer23[rateIndex];
    if (kbits == 0)
        return std::nullopt;
    const int sampleRate = Mpeg1Rates[sampleIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int bitRate = kbits * 1000;
    if (layer == 3)
        return (12 * bitRate / sampleRate + padding) * 4;
    // Layer III of MPEG 2 and 2.5 has half as many samples per frame.
    const int samplesPerEighth = (layer == 1 && !mpeg1) ? 72 : 144;
    return samplesPerEighth * bitRate / sampleRate + padding;
}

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
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype size = data.size();
    // A decoder skips bytes up to the first frame; one frame must follow another there,
    // unless the file ends right after the first.
    for (qsizetype at = 0; at + HeaderBytes <= size; ++at) {
        const std::optional<int> length = frameLength(bytes + at);
        if (!length)
            continue;
        const qsizetype next = at + *length;
        if (skip + next == info.size())
            return {};
        if (next + HeaderBytes <= size && frameLength(bytes + next))
            return {};
    }
    return QStringLiteral("holds no MP3 audio");
}

} // namespace RecordingCheck
