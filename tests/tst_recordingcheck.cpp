/*
 * Writes each sample's bytes to word.mp3 in a Fixture folder and checks the message
 * RecordingCheck::problem gives for it; an empty string means playable. The shipped recordings
 * must pass as well.
 */
#include "Fixture.h"
#include "RecordingCheck.h"

#include <QTest>

namespace {

// One frame of MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes.
QByteArray frame()
{
    QByteArray bytes(417, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFB);
    bytes[2] = char(0x90);
    bytes[3] = char(0x64);
    return bytes;
}

// An ID3v2.4 tag of bodySize bytes (sizes are 7 bits a byte).
QByteArray tag(int bodySize)
{
    QByteArray bytes("ID3\x04\x00\x00", 6);
    // The size is split into four 7-bit groups, high first. For example, 3000 is 23 × 128 + 56,
    // which gives bytes 0, 0, 23, 56, and the whole tag is then 10 + bodySize bytes long.
    bytes += char((bodySize >> 21) & 0x7F);
    bytes += char((bodySize >> 14) & 0x7F);
    bytes += char((bodySize >> 7) & 0x7F);
    bytes += char(bodySize & 0x7F);
    return bytes + QByteArray(bodySize, 'T');
}

} // namespace

class RecordingCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordingShouldPassOnlyWithMpegFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem"); // empty: playable

        // Frames may follow a tag or stray bytes, and a lone frame may end the file; all of these
        // pass.
        QTest::newRow("two-frames") << frame() + frame() << "";
        QTest::newRow("one-frame-to-the-end") << frame() << "";
        QTest::newRow("tag-then-frames") << tag(3000) + frame() + frame() << "";
        QTest::newRow("junk-before-frames") << QByteArray("xyz") + frame() + frame() << "";
        QTest::newRow("empty") << QByteArray() << "is empty";
        QTest::newRow("text") << QByteArray("not a recording at all\n") << "holds no MP3 audio";
        QTest::newRow("tag-only") << tag(100) << "holds no MP3 audio";
        // The first 60 bytes keep the header, which still claims a 100-byte body, so the tag runs
        // past the end of the file.
        QTest::newRow("tag-longer-than-file") << tag(100).left(60) << "holds no MP3 audio";
        // Four header bytes followed by other data are not taken for audio.
        QTest::newRow("header-then-garbage") << frame().left(4) + QByteArray(600, 'g') << "holds no MP3 audio";
        QTest::newRow("wav") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(600, '\0')
                             << "holds no MP3 audio";
        QTest::newRow("all-ones") << QByteArray(2000, char(0xFF)) << "holds no MP3 audio";
        QTest::newRow("missing") << QByteArray("-") << "is missing";
    }
    void recordingShouldPassOnlyWithMpegFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        Fixture fixture;
        // The "-" row writes no file, so the path names nothing.
        if (bytes != "-")
            fixture.writeFile(QStringLiteral("word.mp3"), bytes);
        QCOMPARE(RecordingCheck::problem(fixture.path(QStringLiteral("word.mp3"))), problem);
    }

    void shippedRecordingsShouldPass()
    {
        // Each path is joined to the source folder, so the shipped files are read where they lie
        // in the source tree.
        for (const char *word : {"/ResourceFiles/MP3Files/KDolch/all.mp3", "/ResourceFiles/correct.mp3"}) {
            const QString path = QStringLiteral(ZORBEL_SOURCE_DIR) + QLatin1String(word);
            QCOMPARE(RecordingCheck::problem(path), QString());
        }
    }
};

QTEST_APPLESS_MAIN(RecordingCheckTest)
#include "tst_recordingcheck.moc"
