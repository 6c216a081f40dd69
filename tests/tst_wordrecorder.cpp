/*
 * Exercises WordRecorder against FakeVoice, which provides Festival and espeak-ng programs, logs
 * each Festival run and exposes its process id. Each test gets a fresh voice in init and builds
 * VoiceTools from it. It then calls record() with a word list and an output folder, and reads the
 * Outcome, errorMessage and the wordRecorded signal, whose second argument is the word. Checks
 * cover one Festival process per family, only word.mp3 files left behind, the words kept before a
 * failure or a cancel, and respellings, including ones refused before any program starts.
 */
#include "FakeVoice.h"
#include "WordRecorder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

// The recorder with a stand-in Festival: one Festival for all the words of a family, fed
// word by word, and what happens when the voice gives up on a word half-way.
namespace {

// "wa", "wb", ...: distinct words the recorder accepts.
QStringList wordsOf(int count)
{
    QStringList words;
    // Words are "w" plus the letters from 'a' upward, so counts up to 26 stay letters; the tests
    // use at most 17.
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("w") + QChar(u'a' + i));
    return words;
}

QStringList everythingIn(const QString &folder)
{
    // Hidden entries are included so leftover dot-files count, and sorting by name lets the result
    // be compared with sorted expectation lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool isRunning(qint64 pid)
{
    // Signal 0 only tests that the process exists and may be signalled; the pid must be positive
    // because kill with 0 or a negative pid addresses a process group.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class WordRecorderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so every test starts with an empty festivalRuns log; the test is
    // skipped when the voice cannot be built, and the speaker found must be Festival with HTS.
    void init()
    {
        m_voice = std::make_unique<FakeVoice>();
        if (!m_voice->isValid())
            QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
        m_tools = VoiceTools::find(m_voice->festivalPath());
        QCOMPARE(m_tools.speaker, VoiceTools::Speaker::FestivalHts);
    }

    void festivalShouldSayAWholeFamilyInOneRun_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("one word") << QStringList{"wa"};
        QTest::newRow("eight") << wordsOf(8);
        QTest::newRow("seventeen") << wordsOf(17);
        QTest::newRow("a word given twice") << QStringList{"wa", "wb", "wa"};
    }

    void festivalShouldSayAWholeFamilyInOneRun()
    {
        QFETCH(QStringList, words);
        // The temporary folder name holds spaces and digits, so recording into such a path must
        // work end to end.
        QTemporaryDir out(QDir::tempPath() + QStringLiteral("/week 12 XXXXXX"));
        WordRecorder recorder(m_tools);
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Done);

        // Every word once, in order, and only the recordings are left.
        QCOMPARE(recorded.size(), words.size());
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(recorded.at(i).at(1).toString(), words.at(i));
        QStringList expected;
        for (const QString &word : std::as_const(words))
            expected.append(word + QStringLiteral(".mp3"));
        // In "a word given twice" three signals arrive but wa.mp3 is written twice, so only wa.mp3
        // and wb.mp3 remain, hence the duplicates are removed.
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(everythingIn(out.path()), expected);
        // festivalRuns has one entry per Festival process, holding the words it was fed joined by
        // spaces, e.g. "wa wb wa" for the duplicate row, so a single entry shows one run for the
        // whole family.
        QCOMPARE(m_voice->festivalRuns(), QStringList{words.join(QLatin1Char(' '))});
        QVERIFY(!isRunning(m_voice->festivalProcess()));
    }

    // The voice gives up on a word: Festival says nothing for it (and goes on, as the real
    // one does after a script error) or ends half-way, or espeak-ng fails. The words before
    // it are recorded, the run fails naming that word, and no voice is left running.
    void voiceGivingUpShouldFailAtThatWordAfterTheWordsBefore_data()
    {
        QTest::addColumn<bool>("festival");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("says");
        const QString silent = QStringLiteral("festival made no sound for \"boom\": fake voice: cannot say boom");
        const QString ended =
            QStringLiteral("festival ended with status 1 before \"crash\" was said: fake voice: gone");
        QTest::newRow("festival silent on the first") << true << "boom" << 0 << silent;
        QTest::newRow("festival silent in the middle") << true << "boom" << 5 << silent;
        QTest::newRow("festival silent on the last") << true << "boom" << 9 << silent;
        QTest::newRow("festival ends on the first") << true << "crash" << 0 << ended;
        QTest::newRow("festival ends in the middle") << true << "crash" << 5 << ended;
        QTest::newRow("espeak-ng fails in the middle")
            << false << "boom" << 5 << QStringLiteral("espeak-ng failed on \"boom\": fake voice: cannot say boom");
    }

    void voiceGivingUpShouldFailAtThatWordAfterTheWordsBefore()
    {
        QFETCH(bool, festival);
        QFETCH(QString, word);
        QFETCH(int, at);
        QFETCH(QString, says);
        QStringList words = wordsOf(10);
        words[at] = word;
        QTemporaryDir out;
        // Without festival the tools are found from the voice's plain path, which for the
        // espeak-ng row yields espeak-ng.
        WordRecorder recorder(festival ? m_tools : VoiceTools::find(m_voice->path()));
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Failed);
        QVERIFY2(recorder.errorMessage().contains(says), qPrintable(recorder.errorMessage()));
        // A voice giving up is not a write failure, so failedToWrite stays false.
        QVERIFY(!recorder.failedToWrite());

        // With at 5 the failing word replaces wf, so wa to we give five signals and five files.
        QCOMPARE(recorded.size(), at);
        QStringList expected;
        for (int i = 0; i < at; ++i) {
            QCOMPARE(recorded.at(i).at(1).toString(), words.at(i));
            expected.append(words.at(i) + QStringLiteral(".mp3"));
        }
        // The working folder is gone.
        QCOMPARE(everythingIn(out.path()), expected);
        if (festival) {
            QCOMPARE(m_voice->festivalRuns().size(), 1);
            QVERIFY(!isRunning(m_voice->festivalProcess()));
        }
    }

    // Cancelled between words: nothing more is said or encoded, Festival (here still at a
    // word it takes forever to say) is ended, and the words it said ahead leave no working
    // files behind.
    void cancelBetweenWordsShouldEndTheVoiceThere()
    {
        QStringList words = wordsOf(10);
        words[6] = QStringLiteral("slow");
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        bool festivalRunning = false;
        // When wc (index 2) is reported, Festival must still be running, since it is held up ahead
        // at "slow" (index 6), and cancel() must then end it.
        connect(&recorder, &WordRecorder::wordRecorded, &recorder, [&](int index) {
            if (index == 2) {
                festivalRunning = isRunning(m_voice->festivalProcess());
                recorder.cancel();
            }
        });
        QSignalSpy recorded(&recorder, &WordRecorder::wordRecorded);
        QCOMPARE(recorder.record(words, out.path()), WordRecorder::Outcome::Cancelled);
        // Only wa, wb and wc are reported and kept, and Festival ran once.
        QCOMPARE(recorded.size(), 3);
        QCOMPARE(m_voice->festivalRuns().size(), 1);
        QVERIFY(festivalRunning);
        QVERIFY(!isRunning(m_voice->festivalProcess()));
        QCOMPARE(everythingIn(out.path()), QStringList({"wa.mp3", "wb.mp3", "wc.mp3"}));
    }

    void respellingShouldBeSpokenInPlaceOfTheWord()
    {
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        // Festival is fed the respelling "reed", while the file keeps the word's own name,
        // read.mp3.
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
    // A respelling that starts like an option, holds a quote and parenthesis that would end the
    // Scheme string, or is empty makes record() fail naming "read" before any program runs. No
    // Festival run happens and no file is written, not even for cat, which comes first.
    void respellingThatCouldReadAsACommandShouldStopBeforeAnyProgram()
    {
        QFETCH(QString, respelling);
        QTemporaryDir out;
        WordRecorder recorder(m_tools);
        recorder.setRespellings({{QStringLiteral("read"), respelling}});
        QCOMPARE(recorder.record({"cat", "read"}, out.path()), WordRecorder::Outcome::Failed);
        QVERIFY2(recorder.errorMessage().contains(QStringLiteral("\"read\"")), qPrintable(recorder.errorMessage()));
        QCOMPARE(m_voice->festivalRuns(), QStringList());
        QCOMPARE(everythingIn(out.path()), QStringList());
    }

private:
    // Held by pointer so init can replace the voice for each test.
    std::unique_ptr<FakeVoice> m_voice;
    VoiceTools m_tools;
};

// Uses a core application with an event loop but no GUI.
QTEST_GUILESS_MAIN(WordRecorderTest)
#include "tst_wordrecorder.moc"
