// The picture file reader on any bytes: it never reads outside them, and it accepts only
// what the writer writes. The picture is asked for under the key, size and ratio the
// bytes themselves claim (when they are long enough to claim any), so that a mutated file
// gets past the first checks; the file is also asked for as a fixed small picture.
#include "FuzzCheck.h"

#include "PictureCacheFile.h"

#include <QtEndian>

#include <cstdint>

namespace {

void check(const QByteArray &bytes, const QString &key, QSize size, qreal ratio)
{
    const QImage image = PictureCacheFile::decode(bytes, key, size, ratio);
    if (image.isNull())
        return;
    FUZZ_CHECK(image.size() == size);
    FUZZ_CHECK(image.format() == QImage::Format_ARGB32_Premultiplied);
    // A file is accepted only in the one form the writer gives that picture.
    FUZZ_CHECK(PictureCacheFile::encode(key, image) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(bytes, QStringLiteral("key"), QSize(5, 3), 1.0);
    if (bytes.size() < 24)
        return 0;
    const auto word = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const QSize claimed(int(qMin(word(8), quint32(1 << 20))), int(qMin(word(12), quint32(1 << 20))));
    const qreal ratio = word(16) / 1000.0;
    const qsizetype keyLength = qMin(qsizetype(word(20)), bytes.size() - 24);
    const QString key = QString::fromUtf8(bytes.mid(24, keyLength));
    check(bytes, key, claimed, ratio);
    return 0;
}
