/*
 * Drives an MP3Player against a RecordingSink and checks the exact list of command strings the
 * player sends. Each data row is a script of steps that runStep turns into Play, setFileName or
 * Stop_ calls. The sink appends every command to a log it shares with the test. The player is
 * destroyed before the comparison, so its closing command is counted. The rows fix the order of
 * commands: a close before each open, a seek before each play, and one close at the end from the
 * destructor; a second test follows FileName through the same calls.
 */
#include "MP3Player.h"
#include "RecordingSink.h"

#include <QTest>

#include <memory>

namespace {

// Builds the open command with the path in double quotes, so a path with spaces stays one
// argument, as the spaced row checks.
QString openOf(const QString &path)
{
    return QStringLiteral("open \"") + path + QStringLiteral("\" alias MP3Player");
}

// The rows compare these texts whole against the log, so any change of spelling or spacing in the
// player fails every row.
const QString Close = QStringLiteral("close MP3Player");
const QString Seek = QStringLiteral("seek MP3Player to start");
const QString PlayOnce = QStringLiteral("play MP3Player");
const QString PlayRepeat = QStringLiteral("play MP3Player repeat");
const QString Stop = QStringLiteral("stop MP3Player");

// Steps of a script, one per entry: "play:PATH" and "repeat:PATH" call Play with that
// name (empty after the colon for an empty name), "name:PATH" writes FileName, "stop"
// calls Stop_.
void runStep(MP3Player &player, const QString &step)
{
    // With no colon the whole step is the verb and the argument is a null string; "play:/x" gives
    // colon 4, verb "play" and argument "/x", and "play:" gives an empty argument.
    const qsizetype colon = step.indexOf(u':');
    const QString verb = step.left(colon < 0 ? step.size() : colon);
    const QString argument = colon < 0 ? QString() : step.mid(colon + 1);
    // An unknown verb fails the test through QFAIL, which returns from this helper only, so the
    // caller still runs the remaining steps.
    if (verb == u"play")
        player.Play(argument, false);
    else if (verb == u"repeat")
        player.Play(argument, true);
    else if (verb == u"name")
        player.setFileName(argument);
    else if (verb == u"stop")
        player.Stop_();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

} // namespace

class MP3PlayerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void callsShouldSendExactlyTheseCommands_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("sinkResult");
        QTest::addColumn<QStringList>("commands");

        const QString cat = QStringLiteral("/games/ResourceFiles/MP3Files/KDolch/cat.mp3");
        const QString spaced = QStringLiteral("/my games/ResourceFiles/MP3Files/at family/hat.mp3");
        const QString correct = QStringLiteral("/games/ResourceFiles/correct.mp3");

        // Every row ends in Close, sent when the player is destroyed; with nothing played, that is
        // the only command.
        QTest::newRow("nothing-played") << QStringList() << 0 << QStringList{Close};
        QTest::newRow("play-a-file") << QStringList{"play:" + cat} << 0
                                     << QStringList{Close, openOf(cat), Seek, PlayOnce, Close};
        QTest::newRow("path-with-spaces-kept-verbatim")
            << QStringList{"play:" + spaced} << 0 << QStringList{Close, openOf(spaced), Seek, PlayOnce, Close};
        // Giving the same name again still closes and reopens the file rather than reusing it.
        QTest::newRow("same-file-twice-reopens")
            << QStringList{"play:" + cat, "play:" + cat} << 0
            << QStringList{Close, openOf(cat), Seek, PlayOnce, Close, openOf(cat), Seek, PlayOnce, Close};
        QTest::newRow("two-files") << QStringList{"play:" + cat, "play:" + correct} << 0
                                   << QStringList{Close,           openOf(cat), Seek,     PlayOnce, Close,
                                                  openOf(correct), Seek,        PlayOnce, Close};
        // An empty name sends no close or open, only a seek and a play of whatever is open, even
        // when nothing has been opened yet.
        QTest::newRow("empty-name-before-any-file") << QStringList{"play:"} << 0 << QStringList{Seek, PlayOnce, Close};
        QTest::newRow("empty-name-restarts-open-file")
            << QStringList{"play:" + cat, "play:"} << 0
            << QStringList{Close, openOf(cat), Seek, PlayOnce, Seek, PlayOnce, Close};
        QTest::newRow("repeat") << QStringList{"repeat:" + cat} << 0
                                << QStringList{Close, openOf(cat), Seek, PlayRepeat, Close};
        QTest::newRow("repeat-empty-name") << QStringList{"repeat:"} << 0 << QStringList{Seek, PlayRepeat, Close};
        QTest::newRow("stop") << QStringList{"play:" + cat, "stop"} << 0
                              << QStringList{Close, openOf(cat), Seek, PlayOnce, Stop, Close};
        // Stop is sent even when no file was ever opened.
        QTest::newRow("stop-before-anything") << QStringList{"stop"} << 0 << QStringList{Stop, Close};
        // Writing FileName closes the old file and opens the new one but neither seeks nor plays
        // it.
        QTest::newRow("name-write-opens-only")
            << QStringList{"name:" + cat} << 0 << QStringList{Close, openOf(cat), Close};
        // The player never looks at results: a sink failing every command gets the
        // same commands, and the next file is still closed, opened and played.
        QTest::newRow("failing-sink")
            << QStringList{"play:/missing.mp3", "play:" + cat} << 2
            << QStringList{Close, openOf("/missing.mp3"), Seek, PlayOnce, Close, openOf(cat), Seek, PlayOnce, Close};
    }
    void callsShouldSendExactlyTheseCommands()
    {
        QFETCH(QStringList, script);
        QFETCH(int, sinkResult);
        QFETCH(QStringList, commands);

        // The log is shared between the test and the sink; the player lives in the inner scope so
        // that its destructor's Close reaches the log before the comparison.
        auto log = std::make_shared<QStringList>();
        RecordingSink sink(log, sinkResult);
        {
            MP3Player player(sink);
            for (const QString &step : script)
                runStep(player, step);
        }
        QCOMPARE(*log, commands);
    }

    void fileNameShouldFollowTheLastFileGiven()
    {
        auto log = std::make_shared<QStringList>();
        RecordingSink sink(log);
        MP3Player player(sink);
        // A new player starts with no file name; each later check follows one kind of call: Play
        // with a name, Play with none, setFileName and Stop_.
        QCOMPARE(player.FileName(), QString());

        const QString cat = QStringLiteral("/g/cat.mp3");
        player.Play(cat, false);
        QCOMPARE(player.FileName(), cat);
        player.Play(QString(), false); // an empty name keeps the current file
        QCOMPARE(player.FileName(), cat);
        player.setFileName(QStringLiteral("/g/hat.mp3"));
        QCOMPARE(player.FileName(), QStringLiteral("/g/hat.mp3"));
        player.Stop_();
        QCOMPARE(player.FileName(), QStringLiteral("/g/hat.mp3"));
    }
};

// QTEST_APPLESS_MAIN runs the tests with no application object, and nothing here needs one.
QTEST_APPLESS_MAIN(MP3PlayerTest)
#include "tst_mp3player.moc"
