/*
 * Drives FamilyMakerWindow through its widgets the way a person would, with FakeVoice as the
 * speech tool. A RecordingSink shares the command list m_commands, which the tests search for the
 * file each play was given. Typing fills a verdict list and enables Make only for a free name with
 * accepted words. Make starts FamilyMaker, whose recordingFinished signal carries an Outcome, and
 * listen buttons and Add are enabled only after Done. Cancel and voice failure must leave
 * ResourceFiles unchanged, and a missing voice must name the packages to install.
 */
#include "DataPaths.h"
#include "FakeVoice.h"
#include "FamilyMakerWindow.h"
#include "Fixture.h"
#include "GameFont.h"
#include "ListSelection.h"
#include "RecordingLookup.h"
#include "RecordingSink.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The family window driven as an adult would, with a stand-in voice.
class FamilyMakerWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void wordListShouldSayWhichWordsAreAccepted();
    void familyShouldBeRecordedAddedAndFound_data();
    void familyShouldBeRecordedAddedAndFound();
    void cancelHalfWayShouldLeaveNothing();
    void failedVoiceShouldLeaveNothing();
    void noVoiceShouldNameThePackages();

private:
    // Made afresh in init before each test, so every test starts from a new small library.
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<FakeVoice> m_voice;
    // Shared with m_sink, so after a click the test can see what was played.
    std::shared_ptr<QStringList> m_commands = std::make_shared<QStringList>();
    RecordingSink m_sink{m_commands};
    GameFont m_font;
};

// Qt Test runs init before every test function; QSKIP skips the current test when the voice tools
// are not usable.
void FamilyMakerWindowTest::init()
{
    m_fixture = std::make_unique<Fixture>();
    m_fixture->writeSmallLibrary();
    m_voice = std::make_unique<FakeVoice>();
    if (!m_voice->isValid())
        QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
}

void FamilyMakerWindowTest::wordListShouldSayWhichWordsAreAccepted()
{
    FamilyMakerWindow window(m_fixture->locations(), VoiceTools::find(m_voice->path()), m_sink, m_font);
    window.show();
    // With no name or words yet, there is nothing to record.
    QVERIFY(!window.makeButton()->isEnabled());
    // keyClicks types one character at a time, so the name is re-checked after each key.
    QTest::keyClicks(window.nameEdit(), QStringLiteral("At Family"));
    // Four tokens give four verdicts in typed order: accepted after folding, too long, duplicate
    // of the folded "cat", and not a to z.
    window.wordsEdit()->setPlainText(QStringLiteral("Cat, elephants\ncat don't"));
    QCOMPARE(window.verdictList()->count(), 4);
    QVERIFY(window.verdictList()->item(0)->text().contains(QStringLiteral("kept as \"cat\"")));
    QVERIFY(window.verdictList()->item(1)->text().contains(QStringLiteral("9 letters")));
    QVERIFY(window.verdictList()->item(2)->text().contains(QStringLiteral("already in the list")));
    QVERIFY(window.verdictList()->item(3)->text().contains(QStringLiteral("a to z")));
    // The name is taken (another case of a listed family): nothing to record yet.
    QVERIFY(!window.makeButton()->isEnabled());
    // A free name with one accepted word is enough to enable Make.
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    QVERIFY(window.makeButton()->isEnabled());
}

// Runs the whole flow twice: once writing into the build folder's ResourceFiles, once into a
// separate user folder in the installed layout.
void FamilyMakerWindowTest::familyShouldBeRecordedAddedAndFound_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build-folder") << false;
    QTest::newRow("installed") << true;
}

void FamilyMakerWindowTest::familyShouldBeRecordedAddedAndFound()
{
    QFETCH(bool, installed);
    const DataLocations locations = installed ? m_fixture->installedLocations() : m_fixture->locations();
    // In the installed layout new families go to the user folder; otherwise straight into
    // ResourceFiles.
    const QString user = installed ? QStringLiteral("user") : QStringLiteral("ResourceFiles");
    // Kept to prove that the installed case leaves the shipped list untouched.
    const QByteArray shippedList = m_fixture->readFile("ResourceFiles/WordFamilies.txt");
    FamilyMakerWindow window(locations, VoiceTools::find(m_voice->path()), m_sink, m_font);
    window.show();
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    // "elephants" has nine letters and is refused, so three words are recorded: dog, frog, log.
    window.wordsEdit()->setPlainText(QStringLiteral("dog, Frog elephants\nlog"));
    QSignalSpy finished(&window.maker(), &FamilyMaker::recordingFinished);
    QTest::mouseClick(window.makeButton(), Qt::LeftButton);
    // While recording runs, Cancel is live and Add is not.
    QVERIFY(window.cancelButton()->isEnabled());
    QVERIFY(!window.addButton()->isEnabled());
    // Recording finishes later in the event loop, so the spy waits up to 60 s for the outcome.
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<WordRecorder::Outcome>(), WordRecorder::Outcome::Done);
    QCOMPARE(window.progressBar()->value(), 3);
    QCOMPARE(window.progressBar()->maximum(), 3);

    // One listen button per recorded word; a click plays that word's recording.
    const QList<QPushButton *> listen = window.listenButtons();
    QCOMPARE(listen.size(), 3);
    // Each listen button carries its folded word in a "word" property; index 1 is "frog",
    // lower-cased from the typed "Frog".
    QCOMPARE(listen.at(1)->property("word").toString(), QStringLiteral("frog"));
    QTest::mouseClick(listen.at(1), Qt::LeftButton);
    QVERIFY(!m_commands->filter(QStringLiteral("frog.mp3")).isEmpty());
    // Nothing is in the playlist before the adult adds it.
    QVERIFY(!m_fixture->readFile(user + "/WordFamilies.txt").contains("Week 12"));

    QVERIFY(window.addButton()->isEnabled());
    QTest::mouseClick(window.addButton(), Qt::LeftButton);
    QVERIFY2(!window.messageLabel()->property("problem").toBool(), qPrintable(window.messageLabel()->text()));
    // The installed user list holds only the new family; the build-folder list keeps the small
    // library's two families and the new line goes last, all with CRLF endings.
    QCOMPARE(m_fixture->readFile(user + "/WordFamilies.txt"),
             installed ? QByteArray("Week 12\r\n") : QByteArray("at family\r\nig family\r\nWeek 12\r\n"));
    if (installed)
        QCOMPARE(m_fixture->readFile("ResourceFiles/WordFamilies.txt"), shippedList);
    // Hidden files are listed too, so nothing but the three recordings may remain in the new
    // folder.
    QCOMPARE(QDir(m_fixture->path(user + "/MP3Files/Week 12"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"dog.mp3", "frog.mp3", "log.mp3"}));
    QVERIFY(!window.addButton()->isEnabled());
    // The name is now taken.
    window.nameEdit()->setText(QStringLiteral("week 12"));
    window.wordsEdit()->setPlainText(QStringLiteral("dog"));
    // Make is off because "week 12" matches the added family regardless of case.
    QVERIFY(!window.makeButton()->isEnabled());

    // The list screen offers it last and not chosen; the game finds its recordings.
    ListSelection list(locations);
    // Loads a fresh list screen from the same locations, as the game would at start.
    list.loadStep();
    QCOMPARE(list.UsingList.last().text, QStringLiteral("Week 12"));
    QVERIFY(!list.UsingList.last().selected);
    // The new family is not chosen, so none of its words are in the pool of words to play.
    QCOMPARE(list.TotalFileNamesList.filter(QStringLiteral("frog.mp3")).size(), 0);
    // The recording is still found through the locations' recording roots, inside the family's own
    // folder.
    const std::optional<QString> found = RecordingIndex().find(locations.recordingRoots(), QStringLiteral("frog.mp3"));
    QVERIFY(found);
    QCOMPARE(QFileInfo(*found).absolutePath(),
             QFileInfo(m_fixture->path(user + "/MP3Files/Week 12")).absoluteFilePath());
}

void FamilyMakerWindowTest::cancelHalfWayShouldLeaveNothing()
{
    // Snapshot before anything runs, compared at the end to prove the cancelled run wrote nothing.
    const QMap<QString, QByteArray> before = Fixture::snapshot(m_fixture->path("ResourceFiles"));
    FamilyMakerWindow window(m_fixture->locations(), VoiceTools::find(m_voice->path()), m_sink, m_font);
    window.show();
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    window.wordsEdit()->setPlainText(QStringLiteral("dog frog log fog"));
    // The adult presses Cancel once two of the four words are recorded.
    connect(&window.maker(), &FamilyMaker::wordRecorded, &window, [&window](int index) {
        // Indexes are zero-based, so 1 means the second word has been recorded.
        if (index == 1)
            QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    });
    QSignalSpy finished(&window.maker(), &FamilyMaker::recordingFinished);
    QTest::mouseClick(window.makeButton(), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<WordRecorder::Outcome>(), WordRecorder::Outcome::Cancelled);
    // Partly recorded words are dropped: no listen buttons and nothing to add.
    QVERIFY(window.listenButtons().isEmpty());
    QVERIFY(!window.addButton()->isEnabled());
    // A cancelled run puts the window back to its ready state, with Make enabled.
    QVERIFY(window.makeButton()->isEnabled()); // and can start again
    QCOMPARE(Fixture::snapshot(m_fixture->path("ResourceFiles")), before);
}

void FamilyMakerWindowTest::failedVoiceShouldLeaveNothing()
{
    const QMap<QString, QByteArray> before = Fixture::snapshot(m_fixture->path("ResourceFiles"));
    FamilyMakerWindow window(m_fixture->locations(), VoiceTools::find(m_voice->path()), m_sink, m_font);
    window.show();
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    // The failure comes in the middle of the list, after "dog" is already recorded.
    window.wordsEdit()->setPlainText(QStringLiteral("dog boom log")); // the stand-in voice fails on "boom"
    QSignalSpy finished(&window.maker(), &FamilyMaker::recordingFinished);
    QTest::mouseClick(window.makeButton(), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<WordRecorder::Outcome>(), WordRecorder::Outcome::Failed);
    // The message names the word that failed.
    QVERIFY(window.messageLabel()->text().contains(QStringLiteral("boom")));
    // The recording of "dog" made before the failure is not offered either.
    QVERIFY(window.listenButtons().isEmpty());
    QCOMPARE(Fixture::snapshot(m_fixture->path("ResourceFiles")), before);
}

void FamilyMakerWindowTest::noVoiceShouldNameThePackages()
{
    // The window gets the tools found at emptyPath, which this test treats as having no voice at
    // all.
    FamilyMakerWindow window(m_fixture->locations(), VoiceTools::find(m_voice->emptyPath()), m_sink, m_font);
    window.show();
    window.nameEdit()->setText(QStringLiteral("Week 12"));
    window.wordsEdit()->setPlainText(QStringLiteral("dog"));
    QVERIFY(window.messageLabel()->isVisible());
    // Every package needed for a voice must be named, so the adult knows what to install.
    for (const char *package : {"festival", "festvox-us-slt-hts", "sox", "lame", "espeak-ng"})
        QVERIFY2(window.messageLabel()->text().contains(QLatin1String(package)), package);
    // Without a voice nothing can be recorded, even with a valid name and word.
    QVERIFY(!window.makeButton()->isEnabled());
}

QTEST_MAIN(FamilyMakerWindowTest)
#include "tst_familymakerwindow.moc"
