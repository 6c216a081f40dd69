#include "Fixture.h"
#include "GameSounds.h"
#include "RecordingLookup.h"
#include "RecordingSink.h"

#include <QGuiApplication>
#include <QTest>

#include <QRegularExpression>

namespace {

using Sound = GameSounds::Sound;
using Played = GameSounds::Played;

const QString Close = QStringLiteral("close MP3Player");

// The files the player opened, in order, read from the media commands it sent.
QStringList opened(const QStringList &log)
{
    static const QRegularExpression open(QStringLiteral("^open \"(.*)\" alias MP3Player$"));
    QStringList files;
    for (const QString &command : log) {
        if (const QRegularExpressionMatch match = open.match(command); match.hasMatch())
            files.append(match.captured(1));
    }
    return files;
}

// A recording sink that also counts how often the device was got ready.
class PreparingSink : public RecordingSink
{
public:
    PreparingSink(std::shared_ptr<QStringList> log, std::shared_ptr<int> prepared)
        : RecordingSink(std::move(log))
        , m_prepared(std::move(prepared))
    {
    }
    void prepare() override { ++*m_prepared; }

private:
    std::shared_ptr<int> m_prepared;
};

// Sounds over a temporary library holding "at family/cat.mp3", with a recording sink.
struct Sounds
{
    Sounds()
    {
        fixture.addRecordings(QStringLiteral("at family"), {QStringLiteral("cat.mp3")});
        sounds = std::make_unique<GameSounds>(
            QStringList{fixture.path(QStringLiteral("ResourceFiles/MP3Files/"))}, QStringLiteral("/fx/correct.mp3"),
            QStringLiteral("/fx/applause.mp3"), index,
            [this] {
                ++sinksMade;
                return std::make_unique<PreparingSink>(log, prepared);
            },
            fixture.path(QStringLiteral("ResourceFiles")));
        sounds->setPlayObserver([this](const Played &played) { plays.append(played); });
    }

    Fixture fixture;
    RecordingIndex index;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    int sinksMade = 0;
    std::shared_ptr<int> prepared = std::make_shared<int>(0);
    QList<Played> plays;
    std::unique_ptr<GameSounds> sounds;
};

} // namespace

// How a sound is shown when a comparison fails.
char *toString(const GameSounds::Played &played)
{
    static const char *const names[] = {"word", "chime", "applause", "letter"};
    return QTest::toString(QStringLiteral("%1 %2").arg(names[int(played.sound)], played.file));
}

class GameSoundsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachEventShouldPlayItsSoundThroughTheOnePlayer()
    {
        Sounds s;
        const QString cat = s.fixture.path(QStringLiteral("ResourceFiles/MP3Files/at family/cat.mp3"));
        const QString chime = QStringLiteral("/fx/correct.mp3");
        const QString applause = QStringLiteral("/fx/applause.mp3");
        s.sounds->wordStarted(QStringLiteral("cat.mp3"));
        QCOMPARE(s.plays, (QList<Played>{{Sound::Word, cat}}));

        s.sounds->letterRight();
        s.sounds->letterRight();
        s.sounds->wordWon();
        s.sounds->wordAgainRequested();
        const QList<Played> expected{{Sound::Word, cat},
                                     {Sound::Chime, chime},
                                     {Sound::Chime, chime},
                                     {Sound::Applause, applause},
                                     {Sound::Word, cat}};
        QCOMPARE(s.plays, expected);
        // Each reached the one player, which opened its file.
        QCOMPARE(opened(*s.log), (QStringList{cat, chime, chime, applause, cat}));
        QCOMPARE(s.sinksMade, 1);
        QCOMPARE(s.index.walkCount(), 1);
    }

    // A word whose recording is nowhere is silent: no open of a made-up path, and asking
    // for it again plays nothing either, not even the previous word.
    void wordWithoutARecordingShouldBeSilent()
    {
        Sounds s;
        s.sounds->wordStarted(QStringLiteral("cat.mp3"));
        s.log->clear();
        s.sounds->wordStarted(QStringLiteral("dog.mp3"));
        s.plays.clear();
        s.sounds->wordAgainRequested();
        QVERIFY(s.plays.isEmpty());
        QVERIFY(s.log->isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Getting the device ready ahead of the first word makes the one sink and sends
    // nothing; the word then plays on that same sink.
    void prepareShouldReadyTheSinkWithoutASound()
    {
        Sounds s;
        s.sounds->prepare();
        QCOMPARE(s.sinksMade, 1);
        QCOMPARE(*s.prepared, 1);
        QVERIFY(s.log->isEmpty());
        s.sounds->wordStarted(QStringLiteral("cat.mp3"));
        QCOMPARE(s.sinksMade, 1);
        QCOMPARE(opened(*s.log).size(), 1);
    }

    // The player exists only once something is played: a run without sound creates no
    // sink and sends nothing, and a run with sound closes the device at the end while the
    // sink is still there to receive it.
    void playerShouldBeMadeOnFirstUseAndClosedLast()
    {
        {
            Sounds s;
            s.sounds.reset();
            QCOMPARE(s.sinksMade, 0);
            QVERIFY(s.log->isEmpty());
        }
        Sounds s;
        s.sounds->letterRight();
        s.sounds->wordWon();
        s.sounds.reset();
        QCOMPARE(s.sinksMade, 1);
        QCOMPARE(s.log->size(), 9);
        QCOMPARE(s.log->last(), Close);
    }

    // A letter's name comes after the placement's own sounds: at once after a placement
    // that started none, after the chime's length after one that did.
    void letterNameShouldWaitForTheChimeOnly_data()
    {
        QTest::addColumn<bool>("chimed");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("no-chime") << false << 10000 << true;
        QTest::newRow("after-a-chime") << true << 20 << false;
        QTest::newRow("no-wait-asked") << true << 0 << true;
    }
    void letterNameShouldWaitForTheChimeOnly()
    {
        QFETCH(bool, chimed);
        QFETCH(int, delayMs);
        QFETCH(bool, atOnce);
        Sounds s;
        s.sounds->setLetterNameDelay(delayMs);
        const QString chime = QStringLiteral("/fx/correct.mp3");
        const QString name = s.fixture.path(QStringLiteral("ResourceFiles/Letters/q.mp3"));
        if (chimed)
            s.sounds->letterRight();
        s.sounds->letterPlaced(QLatin1Char('q'), chimed);
        QList<Played> expected;
        if (chimed)
            expected.append({Sound::Chime, chime});
        if (!atOnce)
            QCOMPARE(s.plays, expected);
        expected.append({Sound::LetterName, name});
        if (atOnce)
            QCOMPARE(s.plays, expected);
        else
            QTRY_COMPARE(s.plays, expected);
        QCOMPARE(opened(*s.log).last(), name);
    }

    // A name still waiting gives way to whatever is played before it: the next placement's
    // chime and name, the word asked for again, the applause, the next word.
    void waitingNameShouldGiveWayToTheNextSound()
    {
        Sounds s;
        s.sounds->setLetterNameDelay(20);
        const QString chime = QStringLiteral("/fx/correct.mp3");
        s.sounds->letterRight();
        s.sounds->letterPlaced(QLatin1Char('c'), true);
        s.sounds->letterRight();
        s.sounds->letterPlaced(QLatin1Char('a'), true);
        const QString a = s.fixture.path(QStringLiteral("ResourceFiles/Letters/a.mp3"));
        QTRY_COMPARE(s.plays, (QList<Played>{{Sound::Chime, chime}, {Sound::Chime, chime}, {Sound::LetterName, a}}));

        s.plays.clear();
        s.sounds->letterRight();
        s.sounds->letterPlaced(QLatin1Char('t'), true);
        s.sounds->wordWon();
        QTest::qWait(60);
        QCOMPARE(s.plays,
                 (QList<Played>{{Sound::Chime, chime}, {Sound::Applause, QStringLiteral("/fx/applause.mp3")}}));
    }

    void onlyLettersAToZShouldBeSaidAndOnlyWithANamesFolder()
    {
        Sounds s;
        s.sounds->setLetterNameDelay(0);
        for (const QChar other : {QChar(u'A'), QChar(u'1'), QChar(u' '), QChar(), QChar(u'\u00e9')})
            s.sounds->letterPlaced(other, false);
        QVERIFY(s.plays.isEmpty());
        QVERIFY(s.log->isEmpty());

        // Sounds made without a data folder for the names say none.
        RecordingIndex index;
        auto log = std::make_shared<QStringList>();
        GameSounds silent({}, QStringLiteral("/fx/correct.mp3"), QStringLiteral("/fx/applause.mp3"), index,
                          [log] { return std::make_unique<RecordingSink>(log); });
        silent.setLetterNameDelay(0);
        silent.letterPlaced(QLatin1Char('a'), false);
        QVERIFY(log->isEmpty());
    }
};

QTEST_MAIN(GameSoundsTest)
#include "tst_gamesounds.moc"
