#include "FakeVoice.h"
#include "FamilyEditor.h"
#include "FamilyRespellings.h"
#include "Fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray testFile(const char *name)
{
    QFile file(QStringLiteral(ZORBEL_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installed game whose shipped list holds a family the game ships with and whose user
// holds "Week 12": cat and hat, each recording with bytes of its own, so that a copy kept
// is told from one made again; "hat" is said as "hatt", and "Week 12" is a saved choice.
struct OwnFamily
{
    Fixture fixture;
    DataLocations locations;
    QByteArray cat = testFile("tone440.mp3");
    QByteArray hat = testFile("tone1760.mp3");

    OwnFamily()
    {
        fixture.writeSmallLibrary();
        fixture.writeFamilies("-at (cat)\r\nat family\r\n");
        fixture.addRecordings(QStringLiteral("-at (cat)"), {QStringLiteral("cat.mp3")});
        locations = fixture.installedLocations();
        fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "Week 12\r\n");
        fixture.writeFile(QStringLiteral("user/SavedData.txt"), "at family\r\nWeek 12\r\n");
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/cat.mp3"), cat);
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/hat.mp3"), hat);
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/Respellings.txt"), "hat=hatt\n");
    }

    QByteArray recording(const QString &family, const QString &word) const
    {
        return fixture.readFile(QStringLiteral("user/MP3Files/%1/%2.mp3").arg(family, word));
    }
    QStringList files(const QString &family) const
    {
        return QDir(fixture.path(QStringLiteral("user/MP3Files/") + family))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

FamilyEditor::Change changeOf(const QString &name, const QStringList &words, const FamilyRespellings::Map &respellings)
{
    FamilyEditor::Change change;
    change.name = name;
    change.words = words;
    change.respellings = respellings;
    return change;
}

const FamilyRespellings::Map HatRespelling{{QStringLiteral("hat"), QStringLiteral("hatt")}};

} // namespace

// Changing a family the adult added, with a stand-in voice: all of it or nothing, and only
// the new words recorded.
class FamilyEditorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void onlyTheAdultsOwnFamiliesShouldBeListedAndChangeable_data();
    void onlyTheAdultsOwnFamiliesShouldBeListedAndChangeable();
    void changeShouldRecordOnlyWhatIsNew_data();
    void changeShouldRecordOnlyWhatIsNew();
    void renameShouldMoveTheFamilyItsLineAndItsSavedChoice();
    void refusedChangesShouldLeaveEverything_data();
    void refusedChangesShouldLeaveEverything();
    void stoppedOrFailedRecordingShouldLeaveTheFamilyAsItWas_data();
    void stoppedOrFailedRecordingShouldLeaveTheFamilyAsItWas();
    void triedRespellingShouldBeKeptAsHeard();

private:
    std::unique_ptr<FakeVoice> m_voice;
};

void FamilyEditorTest::init()
{
    m_voice = std::make_unique<FakeVoice>();
    if (!m_voice->isValid())
        QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
}

void FamilyEditorTest::onlyTheAdultsOwnFamiliesShouldBeListedAndChangeable_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build-folder") << false;
    QTest::newRow("installed") << true;
}

void FamilyEditorTest::onlyTheAdultsOwnFamiliesShouldBeListedAndChangeable()
{
    QFETCH(bool, installed);
    Fixture fixture;
    fixture.writeSmallLibrary();
    fixture.addRecordings(QStringLiteral("-at (cat)"), {QStringLiteral("cat.mp3")});
    DataLocations locations;
    if (installed) {
        // A shipped family, a lab's family for every user, and the user's own.
        fixture.writeFamilies("-at (cat)\r\n");
        locations = fixture.installedLocations();
        fixture.writeFile(QStringLiteral("lab/WordFamilies.txt"), "Lab words\r\n");
        fixture.writeFile(QStringLiteral("lab/MP3Files/Lab words/dog.mp3"), testFile("tone440.mp3"));
        locations.systemFolders = {fixture.path(QStringLiteral("lab"))};
        fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "Week 12\r\n");
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/cat.mp3"), testFile("tone440.mp3"));
    } else {
        // Run from a build folder, the shipped families and the user's share one list.
        fixture.writeFamilies("-at (cat)\r\nWeek 12\r\n");
        locations = fixture.locations();
        fixture.addRecordings(QStringLiteral("Week 12"), {QStringLiteral("cat.mp3")});
    }
    QCOMPARE(FamilyEditor::ownFamilies(locations), QStringList{QStringLiteral("Week 12")});

    const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());
    FamilyEditor editor(locations, VoiceTools::find(m_voice->path()));
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    for (const QString &other : {QStringLiteral("-at (cat)"), QStringLiteral("Lab words"), QStringLiteral("nothing")}) {
        QString problem;
        QVERIFY(!FamilyEditor::read(locations, other, &problem));
        QVERIFY(problem.contains(QStringLiteral("not a word family you added")));
        FamilyEditor::Change change = changeOf(other, {QStringLiteral("cat")}, {});
        change.newName = QStringLiteral("Mine now");
        QCOMPARE(editor.start(change).status, FamilyChange::Status::BadInput);
    }
    QCOMPARE(finished.count(), 0);
    QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
}

void FamilyEditorTest::changeShouldRecordOnlyWhatIsNew_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<FamilyRespellings::Map>("respellings");
    QTest::addColumn<QStringList>("recordAgain");
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("filesAfter");

    const QStringList catHat{"cat", "hat"};
    const QStringList bothFiles{"Respellings.txt", "cat.mp3", "hat.mp3"};
    QTest::newRow("words-added") << QStringList{"cat", "hat", "dog", "frog"} << HatRespelling << QStringList{}
                                 << QStringList{"dog", "frog"}
                                 << QStringList{"Respellings.txt", "cat.mp3", "dog.mp3", "frog.mp3", "hat.mp3"};
    QTest::newRow("word-removed-with-its-respelling")
        << QStringList{"cat"} << FamilyRespellings::Map{} << QStringList{} << QStringList{} << QStringList{"cat.mp3"};
    QTest::newRow("word-recorded-again") << catHat << HatRespelling << QStringList{"cat"} << QStringList{"cat"}
                                         << bothFiles;
    QTest::newRow("respelling-changed") << catHat << FamilyRespellings::Map{{"hat", "haat"}} << QStringList{}
                                        << QStringList{"hat"} << bothFiles;
    QTest::newRow("respelling-given") << catHat << FamilyRespellings::Map{{"hat", "hatt"}, {"cat", "kat"}}
                                      << QStringList{} << QStringList{"cat"} << bothFiles;
}

void FamilyEditorTest::changeShouldRecordOnlyWhatIsNew()
{
    QFETCH(QStringList, words);
    QFETCH(FamilyRespellings::Map, respellings);
    QFETCH(QStringList, recordAgain);
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, filesAfter);
    OwnFamily own;
    FamilyEditor editor(own.locations, VoiceTools::find(m_voice->path()));
    QSignalSpy wordRecorded(&editor, &FamilyEditor::wordRecorded);
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    FamilyEditor::Change change = changeOf(QStringLiteral("Week 12"), words, respellings);
    change.recordAgain = recordAgain;
    const FamilyChange started = editor.start(change);
    QVERIFY2(started.ok(), qPrintable(started.message));
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    const FamilyChange result = finished.first().first().value<FamilyChange>();
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("Week 12"));

    QStringList recordedWords;
    for (const QList<QVariant> &signal : std::as_const(wordRecorded))
        recordedWords.append(signal.at(2).toString());
    QCOMPARE(recordedWords, recorded);
    QCOMPARE(own.files(QStringLiteral("Week 12")), filesAfter);
    // A word not recorded keeps its very bytes; one recorded has the voice's.
    for (const QString &word : words) {
        const QByteArray bytes = own.recording(QStringLiteral("Week 12"), word);
        const QByteArray old = word == QLatin1String("cat") ? own.cat : own.hat;
        if (recorded.contains(word))
            QVERIFY(!bytes.isEmpty() && bytes != old);
        else
            QCOMPARE(bytes, old);
    }
    QCOMPARE(FamilyRespellings::read(own.fixture.path(QStringLiteral("user/MP3Files/Week 12"))).value(), respellings);
    // Nothing else changed, and no staging folder is left.
    QCOMPARE(own.fixture.readFile(QStringLiteral("user/WordFamilies.txt")), QByteArray("Week 12\r\n"));
    QCOMPARE(QDir(own.fixture.path(QStringLiteral("user")))
                 .entryList({QStringLiteral(".*-family-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void FamilyEditorTest::renameShouldMoveTheFamilyItsLineAndItsSavedChoice()
{
    OwnFamily own;
    own.fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "Week 11\r\nWeek 12\r\nWeek 13\r\n");
    for (const QString &other : {QStringLiteral("Week 11"), QStringLiteral("Week 13")})
        own.fixture.writeFile(QStringLiteral("user/MP3Files/%1/dog.mp3").arg(other), own.cat);
    // No voice: a rename records nothing and needs none.
    FamilyEditor editor(own.locations, VoiceTools::find(m_voice->emptyPath()));
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    FamilyEditor::Change change = changeOf(QStringLiteral("Week 12"), {"cat", "hat"}, HatRespelling);
    change.newName = QStringLiteral("  Sounds of a  ");
    QVERIFY(editor.start(change).ok());
    QCOMPARE(finished.count(), 1);
    QVERIFY2(finished.first().first().value<FamilyChange>().ok(),
             qPrintable(finished.first().first().value<FamilyChange>().message));
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("Sounds of a"));

    QCOMPARE(own.fixture.readFile(QStringLiteral("user/WordFamilies.txt")),
             QByteArray("Week 11\r\nSounds of a\r\nWeek 13\r\n"));
    QCOMPARE(own.fixture.readFile(QStringLiteral("user/SavedData.txt")), QByteArray("at family\r\nSounds of a\r\n"));
    QVERIFY(!own.fixture.exists(QStringLiteral("user/MP3Files/Week 12")));
    QCOMPARE(own.files(QStringLiteral("Sounds of a")), QStringList({"Respellings.txt", "cat.mp3", "hat.mp3"}));
    QCOMPARE(own.recording(QStringLiteral("Sounds of a"), QStringLiteral("cat")), own.cat);
    QCOMPARE(FamilyEditor::ownFamilies(own.locations), QStringList({"Week 11", "Sounds of a", "Week 13"}));

    // Another case of its own name is a rename too.
    change = changeOf(QStringLiteral("Sounds of a"), {"cat", "hat"}, HatRespelling);
    change.newName = QStringLiteral("SOUNDS OF A");
    QVERIFY(editor.start(change).ok());
    QVERIFY(finished.last().first().value<FamilyChange>().ok());
    QCOMPARE(FamilyEditor::ownFamilies(own.locations), QStringList({"Week 11", "SOUNDS OF A", "Week 13"}));
}

void FamilyEditorTest::refusedChangesShouldLeaveEverything_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<FamilyRespellings::Map>("respellings");
    QTest::addColumn<bool>("withVoice");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saying");

    const QStringList catHat{"cat", "hat"};
    const int bad = int(FamilyChange::Status::BadInput);
    const QString none;
    QTest::newRow("name-of-a-shipped-family")
        << QStringLiteral("AT FAMILY") << catHat << HatRespelling << true << bad << QStringLiteral("already");
    QTest::newRow("name-of-a-shipped-folder")
        << QStringLiteral("-at (cat)") << catHat << HatRespelling << true << bad << QStringLiteral("already");
    QTest::newRow("name-with-a-direction-override")
        << QStringLiteral("Week\u202e21") << catHat << HatRespelling << true << bad << QStringLiteral("invisible");
    QTest::newRow("no-word-left") << none << QStringList{} << FamilyRespellings::Map{} << true << bad
                                  << QStringLiteral("at least one word");
    QTest::newRow("word-the-tiles-cannot-spell") << none << QStringList{"cat", "hat", "Dog"} << HatRespelling << true
                                                 << bad << QStringLiteral("cannot be spelled");
    QTest::newRow("respelling-of-no-word")
        << none << QStringList{"cat"} << HatRespelling << true << bad << QStringLiteral("not a word of the family");
    QTest::newRow("new-word-without-voice") << none << QStringList{"cat", "hat", "dog"} << HatRespelling << false
                                            << int(FamilyChange::Status::NoVoice) << VoiceTools::missingMessage();
}

void FamilyEditorTest::refusedChangesShouldLeaveEverything()
{
    QFETCH(QString, newName);
    QFETCH(QStringList, words);
    QFETCH(FamilyRespellings::Map, respellings);
    QFETCH(bool, withVoice);
    QFETCH(int, status);
    QFETCH(QString, saying);
    OwnFamily own;
    const QMap<QString, QByteArray> before = Fixture::snapshot(own.fixture.appFolder());
    FamilyEditor editor(own.locations, VoiceTools::find(withVoice ? m_voice->path() : m_voice->emptyPath()));
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    FamilyEditor::Change change = changeOf(QStringLiteral("Week 12"), words, respellings);
    change.newName = newName;
    const FamilyChange refused = editor.start(change);
    QCOMPARE(int(refused.status), status);
    QVERIFY2(refused.message.contains(saying), qPrintable(refused.message));
    QVERIFY(!refused.message.isEmpty());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(Fixture::snapshot(own.fixture.appFolder()), before);
}

void FamilyEditorTest::stoppedOrFailedRecordingShouldLeaveTheFamilyAsItWas_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("stopped") << true << QStringList{"cat", "hat", "dog", "frog", "log"};
    // The stand-in voice makes no sound for "boom".
    QTest::newRow("voice-failed") << false << QStringList{"cat", "hat", "dog", "boom"};
}

void FamilyEditorTest::stoppedOrFailedRecordingShouldLeaveTheFamilyAsItWas()
{
    QFETCH(bool, stop);
    QFETCH(QStringList, words);
    OwnFamily own;
    const QMap<QString, QByteArray> before = Fixture::snapshot(own.fixture.appFolder());
    FamilyEditor editor(own.locations, VoiceTools::find(m_voice->path()));
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    QVERIFY(editor.start(changeOf(QStringLiteral("Week 12"), words, HatRespelling)).ok());
    QVERIFY(editor.isBusy());
    if (stop)
        editor.cancel();
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    const FamilyChange result = finished.first().first().value<FamilyChange>();
    QVERIFY(!result.ok());
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("Week 12"));
    QVERIFY(!editor.isBusy());
    QCOMPARE(Fixture::snapshot(own.fixture.appFolder()), before);
}

void FamilyEditorTest::triedRespellingShouldBeKeptAsHeard()
{
    OwnFamily own;
    FamilyEditor editor(own.locations, VoiceTools::find(m_voice->path()));
    QSignalSpy tried(&editor, &FamilyEditor::tried);
    QVERIFY(editor.tryRespelling(QStringLiteral("cat"), QStringLiteral("  kat  ")).ok());
    QVERIFY(tried.wait(60000));
    QVERIFY(tried.first().at(0).toBool());
    const QString file = tried.first().at(2).toString();
    // The family is not touched by a try.
    QCOMPARE(own.recording(QStringLiteral("Week 12"), QStringLiteral("cat")), own.cat);

    // What was heard is what is kept: a recording told from the voice's own by its bytes.
    const QByteArray heard = testFile("tone1760.mp3") + "heard";
    {
        QFile overwrite(file);
        QVERIFY(overwrite.open(QIODevice::WriteOnly));
        overwrite.write(heard);
    }
    QSignalSpy wordRecorded(&editor, &FamilyEditor::wordRecorded);
    QSignalSpy finished(&editor, &FamilyEditor::changeFinished);
    const FamilyRespellings::Map respellings{{QStringLiteral("cat"), QStringLiteral("kat")},
                                             {QStringLiteral("hat"), QStringLiteral("hatt")}};
    FamilyEditor::Change change = changeOf(QStringLiteral("Week 12"), {"cat", "hat"}, respellings);
    change.madeRecordings.insert(QStringLiteral("cat"), file);
    QVERIFY(editor.start(change).ok());
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().first().value<FamilyChange>().ok());
    QCOMPARE(wordRecorded.count(), 0);
    QCOMPARE(own.recording(QStringLiteral("Week 12"), QStringLiteral("cat")), heard);
    QCOMPARE(FamilyRespellings::read(own.fixture.path(QStringLiteral("user/MP3Files/Week 12"))).value(), respellings);
}

QTEST_MAIN(FamilyEditorTest)
#include "tst_familyeditor.moc"
