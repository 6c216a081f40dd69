#include "FakeVoice.h"
#include "WordRecorder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The recorder with a stand-in Festival: how it shares one Festival run among several
// words, and what it says when the voice gives no sound for one of them.
namespace {

// "wa", "wb", ...: distinct words the recorder accepts.
QStringList wordsOf(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("w") + QChar(u'a' + i));
    return words;
}

} // namespace

class WordRecorderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_voice = std::make_unique<FakeVoice>();
        if (!m_voice->isValid())
            QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
        m_tools = VoiceTools::find(m_voice->festivalPath());
        QCOMPARE(m_tools.speaker, VoiceTools::Speaker::FestivalHts);
    }

    void festivalShouldSpeakEightWordsARun_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("runs");
        QTest::newRow("one word") << 1 << 1;
        QTest::newRow("eight") << 8 << 1;
        QTest::newRow("nine") << 9 << 2;
        QTest::newRow("seventeen") << 17 << 3;
    }

    void festivalShouldSpeakEightWordsARun()
    {
        QFETCH(int, count);
        QFETCH(int, runs);
        const QStringList words = wordsOf(count);
        QTemporaryDir out(QDir::tempPath() + QStringLiteral("/week 12 XXXXXX"));
        WordRecorder recorder(m_tools);
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Done);

        // Every word once, in order, and only the recordings are left.
        QCOMPARE(recorded.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(recorded.at(i).at(1).toString(), words.at(i));
        QStringList expected;
        for (const QString &word : std::as_const(words))
            expected.append(word + QStringLiteral(".mp3"));
        expected.sort();
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
        const QStringList festivalRuns = m_voice->festivalRuns();
        QCOMPARE(festivalRuns.size(), runs);
        QCOMPARE(festivalRuns.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
    }

    // Festival gives no sound for a word (and exits 0): the run fails and names that word,
    // after the words before it, in the same run or an earlier one, were recorded.
    void aSilentWordShouldFailTheRecordingAndBeNamed_data()
    {
        QTest::addColumn<int>("silentAt");
        QTest::newRow("first") << 0;
        QTest::newRow("inside the first run") << 5;
        QTest::newRow("first of the second run") << 8;
        QTest::newRow("last") << 9;
    }

    void aSilentWordShouldFailTheRecordingAndBeNamed()
    {
        QFETCH(int, silentAt);
        QStringList words = wordsOf(10);
        words[silentAt] = QStringLiteral("boom");
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Failed);
        QCOMPARE(recorded.size(), silentAt);
        QVERIFY2(recorder.errorMessage().contains(QStringLiteral("no sound for \"boom\"")),
                 qPrintable(recorder.errorMessage()));
        QVERIFY(!recorder.failedToWrite());
        // The working folder is gone.
        QCOMPARE(QDir(out.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Cancelled between words of one Festival run: nothing more is spoken or encoded, and
    // the words already spoken ahead leave no working files behind.
    void cancelInsideARunShouldStopThere()
    {
        const QStringList words = wordsOf(10);
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        connect(&recorder, &WordRecorder::wordRecorded, &recorder, [&recorder](int index) {
            if (index == 2)
                recorder.cancel();
        });
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Cancelled);
        QCOMPARE(recorded.size(), 3);
        QCOMPARE(m_voice->festivalRuns().size(), 1);
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"wa.mp3", "wb.mp3", "wc.mp3"}));
    }

private:
    std::unique_ptr<FakeVoice> m_voice;
    VoiceTools m_tools;

    void respellingShouldBeSpokenInPlaceOfTheWord()
    {
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        recorder.setRespellings({{QStringLiteral("read"), QStringLiteral("reed")}});
        QCOMPARE(recorder.record({"read", "cat"}, out.path()), WordRecorder::Outcome::Done);
        QCOMPARE(m_voice->festivalRuns(), QStringList{"reed cat"});
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name), QStringList({"cat.mp3", "read.mp3"}));
    }

    void respellingThatCouldReadAsACommandShouldStopBeforeAnyProgram_data()
    {
        QTest::addColumn<QString>("respelling");
        QTest::newRow("option") << "-w x";
        QTest::newRow("scheme") << "x\") (system \"touch y";
        QTest::newRow("empty") << "";
    }
    void respellingThatCouldReadAsACommandShouldStopBeforeAnyProgram()
    {
        QFETCH(QString, respelling);
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        recorder.setRespellings({{QStringLiteral("read"), respelling}});
        QCOMPARE(recorder.record({"cat", "read"}, out.path()), WordRecorder::Outcome::Failed);
        QVERIFY2(recorder.errorMessage().contains(QStringLiteral("\"read\"")), qPrintable(recorder.errorMessage()));
        QCOMPARE(m_voice->festivalRuns(), QStringList());
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(WordRecorderTest)
#include "tst_wordrecorder.moc"
