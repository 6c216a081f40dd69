#include "Mp3Sniff.h"

#include <array>

namespace Mp3Sniff {

namespace {

// Where the first frame may start after the tag: encoders put a little padding there,
// never kilobytes.
constexpr qsizetype MaxJunkBeforeFirstFrame = 4096;
constexpr int FramesWanted = 2;

// kbit/s by [MPEG-1 or not][layer I, II, III][index 1..14]
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> BitRates = {{
    {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    }},
    {{
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    }},
}};

} // namespace

qsizetype frameLength(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return {};
    const auto b = [&](int i) { return quint8(bytes.at(offset + i)); };
    if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0)
        return {};
    const int version = (b(1) >> 3) & 3; // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layerBits = (b(1) >> 1) & 3; // 1: III, 2: II, 3: I, 0: reserved
    const int bitRateIndex = b(2) >> 4;
    const int sampleRateIndex = (b(2) >> 2) & 3;
    const int padding = (b(2) >> 1) & 1;
    // Free-format streams (index 0) are left out: nothing the game makes or plays uses them.
    if (version == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 || sampleRateIndex == 3)
        return {};
    const int layer = 4 - layerBits; // 1, 2 or 3
    const bool mpeg1 = version == 3;
    constexpr std::array<int, 3> Mpeg1Rates = {44100, 48000, 32000};
    const int sampleRate = Mpeg1Rates[sampleRateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const qint64 bitRate = qint64(BitRates[mpeg1 ? 0 : 1][layer - 1][bitRateIndex]) * 1000;
    qint64 length = 0;
    if (layer == 1)
        length = (12 * bitRate / sampleRate + padding) * 4;
    else if (layer == 3 && !mpeg1)
        length = 72 * bitRate / sampleRate + padding;
    else
        length = 144 * bitRate / sampleRate + padding;
    return qsizetype(length);
}

namespace {

// The bytes of an ID3v2 tag at the start, header and footer included, or 0.
qsizetype id3v2Length(const QByteArray &bytes)
{
    if (bytes.size() < 10 || !bytes.startsWith("ID3"))
        return 0;
    qsizetype size = 0;
    for (int i = 6; i < 10; ++i) {
        const quint8 byte = quint8(bytes.at(i));
        if (byte & 0x80)
            return -1; // not a synchsafe size: not a tag
        size = (size << 7) | byte;
    }
    const bool footer = quint8(bytes.at(5)) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// How many frames follow each other from offset, up to FramesWanted; a frame must lie
// whole inside bytes.
int framesFrom(const QByteArray &bytes, qsizetype offset)
{
    int frames = 0;
    while (frames < FramesWanted) {
        const qsizetype length = frameLength(bytes, offset);
        if (length < 4 || offset + length > bytes.size())
            break;
        ++frames;
        offset += length;
        if (offset == bytes.size() || bytes.mid(offset, 3) == "TAG")
            return FramesWanted; // a whole stream, however short, ends here
    }
    return frames;
}

} // namespace

QString problem(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("is empty");
    const qsizetype tag = id3v2Length(bytes);
    if (tag < 0 || tag >= bytes.size())
        return QStringLiteral("holds a broken tag and no sound");
    const qsizetype lastStart = qMin(bytes.size(), tag + MaxJunkBeforeFirstFrame);
    for (qsizetype offset = tag; offset < lastStart; ++offset) {
        if (quint8(bytes.at(offset)) == 0xFF && framesFrom(bytes, offset) == FramesWanted)
            return {};
    }
    return QStringLiteral("is not an MP3 recording");
}

} // namespace Mp3Sniff
