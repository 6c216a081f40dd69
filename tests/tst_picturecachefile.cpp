/*
 * Tests PictureCacheFile's format for one cached picture. encode and write turn a keyed
 * premultiplied image into bytes; decode and read give it back when the bytes, key, size and ratio
 * all match, and a null image otherwise. Most rows patch the header words, key bytes, digest or
 * pixels of a good 5x3 file, or ask for another key, size or ratio. One test tries every
 * truncation and every single-bit flip, and the disk tests cover missing, folder, huge and
 * resource paths and writes that cannot succeed.
 */
#include "PictureCacheFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

// Semi-transparent pixels whose premultiplied values a conversion would round.
QImage smallPicture(QSize size, qreal ratio)
{
    // Each colour channel stays under 64 and alpha is at least 64, so every pixel is valid
    // premultiplied; at x 3, y 2 the pixel is red 21, green 10, blue 5, alpha 70.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 64, y * 5 % 64, (x + y) % 64, 64 + (x * y) % 190));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// Where the fields of a file with key "key" lie: after the six words of the header come
// the key padded to four bytes, then the digest.
constexpr qsizetype KeyAt = 24;
// For the key "key", its three bytes are padded to four, which puts the digest at 28 and, after
// the digest's eight bytes, the pixels at 36.
constexpr qsizetype DigestAt = KeyAt + 4;
constexpr qsizetype PixelsAt = DigestAt + 8;

void setWord(QByteArray &bytes, qsizetype at, quint32 value)
{
    // Header words are little-endian, and the rows patch them in place at their byte offsets.
    qToLittleEndian(value, bytes.data() + at);
}

// How a row alters a good file.
using Change = std::function<void(QByteArray &)>;

} // namespace

// Registers the function type so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Change)

class PictureCacheFileTest : public QObject
{
    Q_OBJECT

    const QString m_key = QStringLiteral("key");
    // 5x3 pixels at four bytes each make a 60-byte pixel block, so a file with the key "key" is 96
    // bytes in all.
    const QSize m_size{5, 3};

private Q_SLOTS:
    // The pixels come back exactly, whatever the size, ratio and key (whose length decides
    // the padding).
    void aWrittenPictureShouldReadBackExactly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("key");
        QTest::newRow("one-pixel") << QSize(1, 1) << 1.0 << "";
        QTest::newRow("odd-width-ratio-1.5") << QSize(7, 3) << 1.5 << "a";
        QTest::newRow("key-of-four-bytes") << QSize(2, 9) << 2.0 << "abcd";
        QTest::newRow("non-ascii-key") << QSize(31, 17) << 1.25 << QStringLiteral("gr\u00fcn-31x17@1.25");
        QTest::newRow("picture-sized") << QSize(702, 89) << 1.0 << "welcome_banner-702x89@1-c45982cbaeb1d9f6f105";
    }
    void aWrittenPictureShouldReadBackExactly()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(QString, key);
        const QImage drawn = smallPicture(size, ratio);
        const QByteArray bytes = PictureCacheFile::encode(key, drawn);
        // Every encoded file is a multiple of four bytes long, whatever the key length.
        QCOMPARE(bytes.size() % 4, 0);
        const QImage read = PictureCacheFile::decode(bytes, key, size, ratio);
        QCOMPARE(read.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(read, drawn);
        QCOMPARE(read.devicePixelRatio(), ratio);
    }

    // Each way a file can differ from the picture asked for is refused.
    void aFileThatIsNotExactlyThePictureShouldBeRefused_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        const QString key = m_key;
        const QSize size = m_size;
        const Change none = [](QByteArray &) {};
        // The length rows expect refusal unless the file is exactly the encoded length, neither
        // cut nor padded.
        QTest::newRow("empty") << Change([](QByteArray &b) { b.clear(); }) << key << size << 1.0;
        QTest::newRow("header-only") << Change([](QByteArray &b) { b.truncate(24); }) << key << size << 1.0;
        QTest::newRow("one-byte-short") << Change([](QByteArray &b) { b.chop(1); }) << key << size << 1.0;
        QTest::newRow("one-byte-more") << Change([](QByteArray &b) { b.append('\0'); }) << key << size << 1.0;
        QTest::newRow("a-png") << Change([](QByteArray &b) { b.replace(0, 4, "\x89PNG"); }) << key << size << 1.0;
        // Offsets 4, 8, 12, 16 and 20 are the header words the row names point to: version, width,
        // height, ratio and key length.
        QTest::newRow("later-version") << Change([](QByteArray &b) { setWord(b, 4, 2); }) << key << size << 1.0;
        // The header and the request both say 6x3, but the stored pixels hold only 5x3.
        QTest::newRow("wider-than-it-holds")
            << Change([](QByteArray &b) { setWord(b, 8, 6); }) << key << QSize(6, 3) << 1.0;
        // 20000x20000 pixels at four bytes each would be 1.6 billion bytes, far beyond this
        // 96-byte file.
        QTest::newRow("larger-than-any-picture")
            << Change([](QByteArray &b) { setWord(b, 8, 20000), setWord(b, 12, 20000); }) << key << QSize(20000, 20000)
            << 1.0;
        QTest::newRow("written-for-ratio-2")
            << Change([](QByteArray &b) { setWord(b, 16, 2000); }) << key << size << 1.0;
        QTest::newRow("key-length-huge") << Change([](QByteArray &b) { setWord(b, 20, 0xfffffff0); }) << key << size
                                         << 1.0;
        QTest::newRow("key-length-shorter") << Change([](QByteArray &b) { setWord(b, 20, 2); }) << key << size << 1.0;
        QTest::newRow("other-key-same-length") << Change([](QByteArray &b) { b[KeyAt] = 'K'; }) << key << size << 1.0;
        // The fourth key byte is the padding after the three bytes of "key".
        QTest::newRow("padding-not-zero") << Change([](QByteArray &b) { b[KeyAt + 3] = 'x'; }) << key << size << 1.0;
        QTest::newRow("digest-changed") << Change([](QByteArray &b) { b[DigestAt + 7] = char(b[DigestAt + 7] ^ 1); })
                                        << key << size << 1.0;
        QTest::newRow("last-pixel-changed")
            << Change([](QByteArray &b) { b[b.size() - 1] = char(b.back() ^ 0x80); }) << key << size << 1.0;
        QTest::newRow("asked-another-key") << none << "kez" << size << 1.0;
        // "keys" fills all four bytes with no padding, so the refusal cannot rest on the padded
        // length alone.
        QTest::newRow("asked-a-longer-key") << none << "keys" << size << 1.0;
        // 3x5 has the same 15 pixels and byte count as 5x3, so only the width and height tell them
        // apart.
        QTest::newRow("asked-another-width") << none << key << QSize(3, 5) << 1.0;
        QTest::newRow("asked-another-ratio") << none << key << size << 1.5;
        QTest::newRow("asked-an-empty-size") << none << key << QSize(0, 0) << 1.0;
        // File and request agree on a ratio of 0, and the row still expects refusal.
        QTest::newRow("ratio-0") << Change([](QByteArray &b) { setWord(b, 16, 0); }) << key << size << 0.0;
    }
    void aFileThatIsNotExactlyThePictureShouldBeRefused()
    {
        QFETCH(Change, change);
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QByteArray bytes = PictureCacheFile::encode(m_key, smallPicture(m_size, 1.0));
        // Confirms the layout the offsets assume (36 + 60 bytes) and that the unchanged file
        // decodes, so each refusal comes from the row's change.
        QCOMPARE(bytes.size(), PixelsAt + 5 * 3 * 4);
        QVERIFY(!PictureCacheFile::decode(bytes, m_key, m_size, 1.0).isNull());
        change(bytes);
        QVERIFY(PictureCacheFile::decode(bytes, key, size, ratio).isNull());
    }

    // No file shorter than a good one, and no single changed bit anywhere in it, passes.
    void everyTruncationAndEveryBitFlipShouldBeRefused()
    {
        const QByteArray good = PictureCacheFile::encode(m_key, smallPicture(m_size, 1.0));
        // Tries every length from 0 up to one byte short of the 96-byte file.
        for (qsizetype length = 0; length < good.size(); ++length)
            QVERIFY2(PictureCacheFile::decode(good.left(length), m_key, m_size, 1.0).isNull(),
                     qPrintable(QString::number(length)));
        // 96 bytes give 768 flips, and each copy differs from the good file in exactly one bit.
        for (qsizetype bit = 0; bit < good.size() * 8; ++bit) {
            QByteArray flipped = good;
            flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
            QVERIFY2(PictureCacheFile::decode(flipped, m_key, m_size, 1.0).isNull(), qPrintable(QString::number(bit)));
        }
    }

    // The image owns its pixels: the buffer it was read from may be read-only or change
    // afterwards.
    void aReadPictureShouldNotShareItsCallersBuffer()
    {
        const QImage drawn = smallPicture(m_size, 1.0);
        QByteArray kept = PictureCacheFile::encode(m_key, drawn);
        const QByteArray original = kept;
        // fromRawData wraps kept's bytes without copying them, so decode receives a buffer it does
        // not own.
        QImage fromRaw =
            PictureCacheFile::decode(QByteArray::fromRawData(kept.constData(), kept.size()), m_key, m_size, 1.0);
        QImage fromShared = PictureCacheFile::decode(kept, m_key, m_size, 1.0);
        QCOMPARE(fromRaw, drawn);
        fromRaw.fill(Qt::red);
        fromShared.fill(Qt::blue);
        // Filling both images left the bytes unchanged, so neither image writes into them.
        QCOMPARE(kept, original);
        kept.fill('x');
        // After kept is overwritten, the copy taken earlier still decodes, and fromShared keeps
        // its own blue pixels.
        QCOMPARE(PictureCacheFile::decode(original, m_key, m_size, 1.0), drawn);
        QVERIFY(fromShared.pixel(0, 0) == QColor(Qt::blue).rgba());
    }

    // Files on disk: a missing, unreadable-as-file or oversized one is no picture.
    void readingShouldRefuseWhatIsNotAGoodFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("good") << "good";
        QTest::newRow("missing") << "missing";
        QTest::newRow("a-folder") << "folder";
        QTest::newRow("huge") << "huge";
        QTest::newRow("missing-resource") << "resource";
    }
    void readingShouldRefuseWhatIsNotAGoodFile()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The good file is written first; the other rows then remove it, put a folder in its
        // place, grow it, or switch to a resource path.
        QString file = dir.filePath(QStringLiteral("picture.zpic"));
        const QImage drawn = smallPicture(m_size, 1.0);
        QVERIFY(PictureCacheFile::write(file, m_key, drawn));
        if (what == u"missing") {
            QVERIFY(QFile::remove(file));
        } else if (what == u"folder") {
            QVERIFY(QFile::remove(file) && QDir().mkdir(file));
        } else if (what == u"huge") {
            // The qint64 keeps the shift from overflowing int; the result is 4 GiB.
            QVERIFY(QFile::resize(file, qint64(1) << 32)); // sparse: costs no disk
        } else if (what == u"resource") {
            file = QStringLiteral(":/no/such/picture.zpic");
        }
        const QImage read = PictureCacheFile::read(file, m_key, m_size, 1.0);
        // Only the good row yields a picture, and that picture must equal the one written.
        QCOMPARE(read.isNull(), what != u"good");
        if (what == u"good")
            QCOMPARE(read, drawn);
    }

    void writingShouldFailWithoutHarmWhereNothingCanBeWritten()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep") == 4);
        file.close();
        // A path under a plain file cannot be created, and a null image is refused without leaving
        // a file behind.
        QVERIFY(!PictureCacheFile::write(blocker + QStringLiteral("/picture.zpic"), m_key, smallPicture(m_size, 1.0)));
        QVERIFY(!PictureCacheFile::write(dir.filePath(QStringLiteral("null.zpic")), m_key, QImage()));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("null.zpic"))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The blocking file still holds its four bytes, so the failed write did not touch it.
        QCOMPARE(file.readAll(), QByteArray("keep"));
    }
};

QTEST_MAIN(PictureCacheFileTest)
#include "tst_picturecachefile.moc"
