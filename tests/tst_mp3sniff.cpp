/*
 * Checks Mp3Sniff's judgement of whether a byte array holds MP3 sound, both against every .mp3
 * under ResourceFiles and against hand-built rows. The rows take a recorded tone and wrap it in
 * ID3 tags, add a trailer or junk, or cut it short, next to text, WAV and noise.
 * bytesShouldBeJudged reads the verdict through problem(), where an empty message means the bytes
 * pass as MP3.
 */
#include "Mp3Sniff.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which the sniffer refuses, so a missing recording
    // shows up as a failed check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray tone()
{
    return readAll(QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone440.mp3"));
}

// An ID3v2.3 tag of the given body size in front of bytes.
QByteArray tagged(qsizetype body, const QByteArray &bytes)
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    // Writes the body size as four bytes of seven bits each, high part first: a body of 300 gives
    // 0, 0, 2 and 44, since 300 = 2 × 128 + 44.
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += char((body >> shift) & 0x7F);
    return tag + QByteArray(body, '\0') + bytes;
}

} // namespace

class Mp3SniffTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyShippedRecordingShouldPass()
    {
        int checked = 0;
        QDirIterator it(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles"), {QStringLiteral("*.mp3")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QVERIFY2(Mp3Sniff::looksLikeMp3(readAll(path)), qPrintable(path));
            ++checked;
        }
        // Guards against a walk that finds no files and so would pass without checking anything.
        QVERIFY(checked > 100);
    }

    void bytesShouldBeJudged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mp3");
        const QByteArray mp3 = tone();
        // Fails the data function if the tone could not be read, because the cut and wrapped rows
        // are only meaningful on a real recording.
        QVERIFY(mp3.size() > 1000);
        QTest::newRow("recording") << mp3 << true;
        QTest::newRow("behind-id3v2-tag") << tagged(300, mp3) << true;
        QTest::newRow("with-id3v1-trailer") << mp3 + "TAG" + QByteArray(125, ' ') << true;
        // Together with the next row this pins a boundary: the first 240 bytes of the tone pass,
        // while the first 100 do not.
        QTest::newRow("two-frames-cut-short") << mp3.left(240) << true;
        QTest::newRow("first-frame-only-cut") << mp3.left(100) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("three-letter-stub") << QByteArray("ID3") << false;
        QTest::newRow("tag-without-sound") << tagged(300, QByteArray()) << false;
        // The tag declares a 300-byte body, but the array ends after 200 bytes, still inside the
        // tag.
        QTest::newRow("tag-longer-than-file") << tagged(300, mp3).left(200) << false;
        QTest::newRow("text") << QByteArray("Week 12\ncat\nhat\n").repeated(100) << false;
        QTest::newRow("wav") << QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16) + QByteArray(2000, '\0') << false;
        QTest::newRow("sync-bytes-then-noise") << QByteArray("\xFF\xF3\x40\xC4", 4) + QByteArray(2000, 'x') << false;
        // Real sound placed behind 5000 junk bytes is expected to be refused.
        QTest::newRow("sound-after-4k-of-junk") << QByteArray(5000, 'x') + mp3 << false;
    }
    void bytesShouldBeJudged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mp3);
        QCOMPARE(Mp3Sniff::problem(bytes).isEmpty(), mp3);
    }
};

QTEST_APPLESS_MAIN(Mp3SniffTest)
#include "tst_mp3sniff.moc"
