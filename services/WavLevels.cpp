#include "WavLevels.h"

#include <QFile>
#include <QIODevice>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int MaxChannels = 64;
// Bytes read at a time from the sound data, whatever its length claims.
constexpr qint64 BlockBytes = 64 * 1024;
// A format chunk longer than this (WAVE_FORMAT_EXTENSIBLE needs 40) is skipped past.
constexpr qint64 FormatBytesRead = 64;

struct Format
{
    int channels = 0;
    int bytesPerSample = 0;
};

// What sox keeps per channel while it reads the samples.
struct ChannelSums
{
    double min = 2;
    double max = -2;
    double sumOfSquares = 0;
    qint64 samples = 0;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

quint32 le32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

quint16 le16(const char *bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

// Reads exactly size bytes, or says the file ended.
bool readExactly(QIODevice &device, char *into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 got = device.read(into + done, size - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool skip(QIODevice &device, qint64 size)
{
    return size <= 0 || device.skip(size) == size;
}

bool parseFormat(const QByteArray &chunk, Format &format, QString *error)
{
    if (chunk.size() < 16)
        return fail(error, QStringLiteral("its format chunk is too short"));
    const char *bytes = chunk.constData();
    quint16 tag = le16(bytes);
    const int channels = le16(bytes + 2);
    const int blockAlign = le16(bytes + 12);
    const int bits = le16(bytes + 14);
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its
    // sub-format GUID.
    if (tag == 0xfffe && chunk.size() >= 26)
        tag = le16(bytes + 24);
    if (tag != 1)
        return fail(error, QStringLiteral("its samples are not integer PCM (format %1)").arg(tag));
    if (channels < 1 || channels > MaxChannels)
        return fail(error, QStringLiteral("it claims %1 channels").arg(channels));
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(error, QStringLiteral("it has %1-bit samples").arg(bits));
    if (blockAlign != channels * bits / 8)
        return fail(error, QStringLiteral("its frames of %1 bytes do not fit %2 channels of %3 bits")
                               .arg(blockAlign)
                               .arg(channels)
                               .arg(bits));
    format = {channels, bits / 8};
    return true;
}

// One sample as sox holds it: a signed 32-bit number, full scale at its limits.
qint32 soxSample(const unsigned char *bytes, int bytesPerSample)
{
    switch (bytesPerSample) {
    case 1:
        return qint32(int(bytes[0]) - 128) * (qint32(1) << 24); // 8-bit WAV is unsigned
    case 2:
        return qint32(qint16(quint16(bytes[0] | bytes[1] << 8))) * (qint32(1) << 16);
    case 3:
        return qint32(quint32(bytes[0]) << 8 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 24);
    default:
        return qint32(quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24);
    }
}

// Reads frames until the data chunk's length or the file's end, whichever comes first; a
// part of a frame at the end is left out, as sox leaves it.
WavLevels measure(QIODevice &device, const Format &format, quint32 dataBytes)
{
    const int frameBytes = format.channels * format.bytesPerSample;
    QList<ChannelSums> channels(format.channels);
    QByteArray block(BlockBytes - BlockBytes % frameBytes, Qt::Uninitialized);
    qint64 left = dataBytes;
    qint64 held = 0; // bytes of an unfinished frame at the start of block
    while (left > 0) {
        const qint64 got = device.read(block.data() + held, std::min<qint64>(left, block.size() - held));
        if (got <= 0)
            break;
        left -= got;
        held += got;
        const auto *bytes = reinterpret_cast<const unsigned char *>(block.constData());
        const qint64 whole = held - held % frameBytes;
        for (qint64 at = 0; at < whole; at += frameBytes) {
            for (int c = 0; c < format.channels; ++c) {
                const double d =
                    soxSample(bytes + at + c * format.bytesPerSample, format.bytesPerSample) * (1.0 / 2147483648.0);
                ChannelSums &sums = channels[c];
                sums.min = std::min(sums.min, d);
                sums.max = std::max(sums.max, d);
                sums.sumOfSquares += d * d;
                ++sums.samples;
            }
        }
        held -= whole;
        std::memmove(block.data(), block.constData() + whole, size_t(held));
    }

    double min = 2;
    double max = -2;
    double sumOfSquares = 0;
    WavLevels levels;
    for (const ChannelSums &sums : std::as_const(channels)) {
        min = std::min(min, sums.min);
        max = std::max(max, sums.max);
        sumOfSquares += sums.sumOfSquares;
        levels.samples += sums.samples;
    }
    if (levels.samples > 0) {
        levels.peakDb = std::log10(std::max(-min, max)) * 20;
        levels.rmsDb = std::log10(std::sqrt(sumOfSquares / double(levels.samples))) * 20;
    }
    return levels;
}

} // namespace

std::optional<WavLevels> WavLevels::read(QIODevice &device, QString *error)
{
    char header[12];
    if (!readExactly(device, header, 12) || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, "WAVE", 4) != 0) {
        fail(error, QStringLiteral("it is not a WAV file"));
        return std::nullopt;
    }
    std::optional<Format> format;
    char chunk[8];
    while (readExactly(device, chunk, 8)) {
        const quint32 size = le32(chunk + 4);
        // Chunks are padded to an even length.
        const qint64 padded = qint64(size) + (size & 1);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            QByteArray bytes(int(std::min<qint64>(size, FormatBytesRead)), Qt::Uninitialized);
            if (!readExactly(device, bytes.data(), bytes.size()) || !skip(device, padded - bytes.size())) {
                fail(error, QStringLiteral("its format chunk is cut short"));
                return std::nullopt;
            }
            format.emplace();
            if (!parseFormat(bytes, *format, error))
                return std::nullopt;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) {
                fail(error, QStringLiteral("its sound comes before its format"));
                return std::nullopt;
            }
            WavLevels levels = measure(device, *format, size);
            if (levels.samples == 0) {
                fail(error, QStringLiteral("it holds no sound"));
                return std::nullopt;
            }
            return levels;
        } else if (!skip(device, padded)) {
            break;
        }
    }
    fail(error, QStringLiteral("it holds no sound"));
    return std::nullopt;
}

std::optional<WavLevels> WavLevels::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return read(file, error);
}

double WavLevels::asPrinted(double db)
{
    if (!std::isfinite(db))
        return db;
    // std::to_chars with a precision rounds as printf("%.2f") does in the C locale,
    // whatever the adult's locale.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, db, std::chars_format::fixed, 2);
    double value = db;
    std::from_chars(text, written.ptr, value);
    return value;
}
