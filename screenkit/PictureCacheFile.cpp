/*
 * Converts one drawn picture to the cache file layout and back. encode() builds the header, the
 * padded key, the digest and the little-endian pixels, and write() saves the result atomically.
 * read() loads a disk file or a resource, capped at the largest size a valid file for that picture
 * could have, and passes the bytes to decode(). decode() returns a null image unless every header
 * field, the key, the padding and the digest match what was asked for.
 */
#include "PictureCacheFile.h"

#include <QFile>
#include <QHashFunctions>
#include <QResource>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace PictureCacheFile {

namespace {

constexpr char Magic[4] = {'Z', 'P', 'I', 'C'};
constexpr quint32 Version = 1;
// Magic, version, width, height, ratio and key length.
constexpr qsizetype FixedHeader = 6 * 4;
constexpr qsizetype DigestBytes = 8;

constexpr qsizetype paddedKey(qsizetype bytes)
{
    // Rounds up to a multiple of 4 so the digest and pixels start on a word boundary: a 37-byte
    // key takes 40 bytes, 3 of them padding.
    return (bytes + 3) & ~qsizetype(3);
}

quint32 ratioField(qreal devicePixelRatio)
{
    // Stores the ratio in rounded thousandths: 1.5 gives 1500 and 2.0 gives 2000, while zero,
    // negative or tiny ratios give 0, which decode() refuses.
    return quint32(qBound(0.0, devicePixelRatio * 1000, 1e9) + 0.5);
}

// Of the pixel bytes as the file holds them (little-endian words), so that a file reads
// back alike on every machine.
quint64 digest(const char *pixels, qsizetype size)
{
    // The fixed seed 0 keeps the digest the same from run to run, so a file written in one run
    // checks out in the next.
    return quint64(qHashBits(pixels, size_t(size), 0));
}

void appendWord(QByteArray &out, quint32 value)
{
    char word[4];
    qToLittleEndian(value, word);
    out.append(word, 4);
}

quint32 wordAt(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

// The words of the pixels between the file's order and this machine's.
void swapToFileOrder(char *pixels, qsizetype words)
{
    // On little-endian machines the words are already in file order, so nothing is done; the same
    // swap serves writing and reading because swapping twice restores the bytes.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 0; i < words; ++i)
            qToLittleEndian(qFromUnaligned<quint32>(pixels + 4 * i), pixels + 4 * i);
    } else {
        Q_UNUSED(pixels);
        Q_UNUSED(words);
    }
}

void releaseBytes(void *bytes)
{
    delete static_cast<QByteArray *>(bytes);
}

} // namespace

QByteArray encode(const QString &key, const QImage &image)
{
    // Converting first makes the stored words premultiplied ARGB32 whatever the caller's format,
    // which decode() assumes when it builds the image.
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray keyBytes = key.toUtf8();
    if (pixels.isNull() || pixels.width() > MaxSide || pixels.height() > MaxSide || keyBytes.size() > MaxKeyBytes)
        return {};
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    const qsizetype pixelBytes = rowBytes * pixels.height();
    QByteArray out;
    out.reserve(FixedHeader + paddedKey(keyBytes.size()) + DigestBytes + pixelBytes);
    out.append(Magic, sizeof Magic);
    appendWord(out, Version);
    appendWord(out, quint32(pixels.width()));
    appendWord(out, quint32(pixels.height()));
    appendWord(out, ratioField(pixels.devicePixelRatio()));
    appendWord(out, quint32(keyBytes.size()));
    out.append(keyBytes);
    out.append(paddedKey(keyBytes.size()) - keyBytes.size(), '\0');
    const qsizetype digestAt = out.size();
    // The digest slot is zeroed now and filled last, once the pixels are in file byte order,
    // because it covers the bytes as stored.
    out.append(DigestBytes, '\0');
    const qsizetype pixelsAt = out.size();
    out.resize(pixelsAt + pixelBytes);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(out.data() + pixelsAt + y * rowBytes, pixels.constScanLine(y), size_t(rowBytes));
    swapToFileOrder(out.data() + pixelsAt, pixelBytes / 4);
    qToLittleEndian(digest(out.constData() + pixelsAt, pixelBytes), out.data() + digestAt);
    return out;
}

QImage decode(QByteArray bytes, const QString &key, QSize pixelSize, qreal devicePixelRatio)
{
    const qsizetype size = bytes.size();
    const char *at = bytes.constData();
    // A file shorter than the 24-byte fixed header is refused before any of its words are read.
    if (size < FixedHeader || std::memcmp(at, Magic, sizeof Magic) != 0 || wordAt(at + 4) != Version)
        return {};
    const quint32 width = wordAt(at + 8);
    const quint32 height = wordAt(at + 12);
    const quint32 keyLength = wordAt(at + 20);
    // The size asked for is checked before anything is computed from the file's numbers.
    if (pixelSize.isEmpty() || width != quint32(pixelSize.width()) || height != quint32(pixelSize.height())
        || width > quint32(MaxSide) || height > quint32(MaxSide) || ratioField(devicePixelRatio) == 0
        || wordAt(at + 16) != ratioField(devicePixelRatio) || keyLength > quint32(MaxKeyBytes))
        return {};
    const QByteArray keyBytes = key.toUtf8();
    // For example, a 10-byte key pads to 12, so the digest sits at 36 and the pixels at 44, and a
    // 2x3 picture needs exactly 44 + 24 = 68 bytes.
    const qsizetype digestAt = FixedHeader + paddedKey(qsizetype(keyLength));
    const qsizetype pixelsAt = digestAt + DigestBytes;
    const qsizetype pixelBytes = qsizetype(width) * qsizetype(height) * 4;
    // The exact total refuses truncated files and trailing bytes, and the key must match byte for
    // byte, so a file for another picture is never taken.
    if (size != pixelsAt + pixelBytes || qsizetype(keyLength) != keyBytes.size()
        || std::memcmp(at + FixedHeader, keyBytes.constData(), size_t(keyLength)) != 0)
        return {};
    for (qsizetype i = FixedHeader + keyLength; i < digestAt; ++i) {
        if (at[i] != '\0')
            return {};
    }
    if (qFromLittleEndian<quint64>(at + digestAt) != digest(at + pixelsAt, pixelBytes))
        return {};

    // The image takes the bytes over: data() copies them only when they are shared or
    // read-only (an uncompressed resource).
    auto *owner = new QByteArray(std::move(bytes));
    char *pixels = owner->data() + pixelsAt;
    swapToFileOrder(pixels, pixelBytes / 4);
    QImage image;
    // Only word-aligned pixels are used in place, with owner freed by releaseBytes; otherwise the
    // rows are copied into a fresh image and the buffer is freed at once.
    if (quintptr(pixels) % alignof(quint32) == 0) {
        image = QImage(reinterpret_cast<uchar *>(pixels), int(width), int(height), qsizetype(width) * 4,
                       QImage::Format_ARGB32_Premultiplied, releaseBytes, owner);
    } else {
        image = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(image.scanLine(y), pixels + qsizetype(y) * width * 4, size_t(width) * 4);
        }
        delete owner;
    }
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage read(const QString &file, const QString &key, QSize pixelSize, qreal devicePixelRatio)
{
    // Never more than a file of this picture could hold.
    const qsizetype most =
        FixedHeader + MaxKeyBytes + 3 + DigestBytes + qsizetype(pixelSize.width()) * 4 * qMax(0, pixelSize.height());
    QByteArray bytes;
    if (file.startsWith(u':')) {
        // The resource's own buffer: one decompression, no second copy through QFile.
        const QResource resource(file);
        if (!resource.isValid() || resource.uncompressedSize() > most)
            return {};
        bytes = resource.uncompressedData();
    } else {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly) || in.size() > most)
            return {};
        bytes = in.readAll();
    }
    return decode(std::move(bytes), key, pixelSize, devicePixelRatio);
}

bool write(const QString &file, const QString &key, const QImage &image)
{
    const QByteArray bytes = encode(key, image);
    if (bytes.isEmpty())
        return false;
    QSaveFile out(file);
    // QSaveFile writes to a temporary file that commit() moves into place, so a reader sees the
    // old file or the whole new one, and any failed step returns false.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace PictureCacheFile
