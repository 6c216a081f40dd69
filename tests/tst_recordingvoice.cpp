/*
 * Records words with the real speech tools and checks the MP3 files they make. With the Festival
 * HTS voice, the files must equal the shipped recordings byte for byte. With only espeak-ng, sox
 * and lame at hand, espeak-ng must speak, and the file must start with an MPEG frame.
 */
#include "Pronunciations.h"
#include "VoiceTools.h"
#include "WordRecorder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real voice (label "voice": slow, and needs festival, festvox-us-slt-hts, espeak-ng,
// sox and lame, which tools/install-deps.sh installs).
class RecordingVoiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordingsShouldMatchTheShippedOnesByteForByte();
    void espeakShouldStandInWhenTheHtsVoiceIsMissing();
};

void RecordingVoiceTest::recordingsShouldMatchTheShippedOnesByteForByte()
{
    const VoiceTools tools = VoiceTools::fromEnvironment();
    // The test fails at once if the voice found is not the HTS voice.
    QCOMPARE(tools.speaker, VoiceTools::Speaker::FestivalHts);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // "the" and "read" take the pronunciation fixes; "look" the voice's own reading.
    const QStringList words{"the", "read", "look"};
    // Each shipped path matches the word at the same index.
    const QStringList shipped{"PREKDolch/the.mp3", "GRADE2Dolch/read.mp3", "PREKDolch/look.mp3"};
    WordRecorder recorder(tools);
    recorder.setPronunciations(
        Pronunciations::read(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/Pronunciations.txt")));
    QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Done);
    for (int i = 0; i < words.size(); ++i) {
        QFile made(out.filePath(words.at(i) + ".mp3"));
        QFile original(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/MP3Files/") + shipped.at(i));
        QVERIFY(made.open(QIODevice::ReadOnly));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The message names the word whose bytes differ.
        QVERIFY2(made.readAll() == original.readAll(), qPrintable(words.at(i)));
    }
    // Only the recordings are left.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"look.mp3", "read.mp3", "the.mp3"}));
}

void RecordingVoiceTest::espeakShouldStandInWhenTheHtsVoiceIsMissing()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // The folder holds links to only these three programs, so festival is absent from it.
    for (const char *program : {"espeak-ng", "sox", "lame"}) {
        const QString real = QStandardPaths::findExecutable(QLatin1String(program));
        QVERIFY2(!real.isEmpty(), program);
        QVERIFY(QFile::link(real, bin.filePath(QLatin1String(program))));
    }
    // With festival absent from that folder, find must fall back to espeak-ng.
    const VoiceTools tools = VoiceTools::find(bin.path());
    QCOMPARE(tools.speaker, VoiceTools::Speaker::EspeakNg);
    QTemporaryDir out;
    WordRecorder recorder(tools);
    QCOMPARE(recorder.record({"cat"}, out.path()), WordRecorder::Outcome::Done);
    QFile made(out.filePath("cat.mp3"));
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    // An MPEG audio frame from the first byte: no tag in front.
    QVERIFY(bytes.size() > 1000);
    QCOMPARE(quint8(bytes.at(0)), quint8(0xff));
    // 0xff and the top three bits of the next byte are the 11 set bits of an MPEG frame sync.
    QCOMPARE(quint8(bytes.at(1)) & 0xe0, 0xe0);
}

QTEST_GUILESS_MAIN(RecordingVoiceTest)
#include "tst_recordingvoice.moc"
