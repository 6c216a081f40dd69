/*
 * Checks the text-command interpreter against a recording backend that logs each backend call as a
 * line of text. Each test sends commands, then compares the returned Result codes and the whole
 * log with what is expected. The data rows cover command sequences, garbled syntax, file paths
 * passed in through MP3Player, paths that try to smuggle in extra commands, and cleanup when the
 * interpreter is destroyed. In the expected logs, each successful load gets the next handle
 * number, and later calls on that alias carry it.
 */
#include "AudioBackend.h"
#include "MP3Player.h"
#include "MediaCommandInterpreter.h"
#include "RecordingBackend.h"

#include <QTest>

#include <memory>

namespace {

// Members are built in declaration order, so log exists before the interpreter's initializer
// copies it into the backend. The pointer is shared so the test can still read the log after the
// backend has moved into the interpreter.
struct Rig
{
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    MediaCommandInterpreter interpreter{std::make_unique<RecordingBackend>(log)};
};

using R = MediaCommandInterpreter::Result;

} // namespace

class MediaCommandInterpreterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsShouldDriveTheBackend_data()
    {
        // Results are kept as plain ints so the list of codes returned by send compares directly
        // with the expected list.
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QStringList>("calls");

        const QString openA = QStringLiteral("open \"/s/a.mp3\" alias MP3Player");
        const QString openB = QStringLiteral("open \"/s/b.mp3\" alias MP3Player");
        const QString openMissing = QStringLiteral("open \"/s/missing.mp3\" alias MP3Player");
        const QString seek = QStringLiteral("seek MP3Player to start");
        const QString play = QStringLiteral("play MP3Player");
        const QString repeat = QStringLiteral("play MP3Player repeat");
        const QString stop = QStringLiteral("stop MP3Player");
        const QString close = QStringLiteral("close MP3Player");

        QTest::newRow("open-seek-play") << QStringList{openA, seek, play} << QList<int>{R::Ok, R::Ok, R::Ok}
                                        << QStringList{"load /s/a.mp3", "rewind 1", "play 1"};
        QTest::newRow("play-repeat") << QStringList{openA, seek, repeat} << QList<int>{R::Ok, R::Ok, R::Ok}
                                     << QStringList{"load /s/a.mp3", "rewind 1", "play 1 repeat"};
        QTest::newRow("stop-keeps-file-open")
            << QStringList{openA, play, stop, play} << QList<int>{R::Ok, R::Ok, R::Ok, R::Ok}
            << QStringList{"load /s/a.mp3", "play 1", "stop 1", "play 1"};
        // Once closed, every command on that alias returns AliasNotOpen and leaves the log
        // unchanged, so the log ends at "release 1".
        QTest::newRow("close-releases-the-alias")
            << QStringList{openA, play, close, seek, play, stop, close}
            << QList<int>{R::Ok, R::Ok, R::Ok, R::AliasNotOpen, R::AliasNotOpen, R::AliasNotOpen, R::AliasNotOpen}
            << QStringList{"load /s/a.mp3", "play 1", "release 1"};
        QTest::newRow("nothing-open") << QStringList{close, seek, play, repeat, stop}
                                      << QList<int>{R::AliasNotOpen, R::AliasNotOpen, R::AliasNotOpen, R::AliasNotOpen,
                                                    R::AliasNotOpen}
                                      << QStringList{};
        // The missing file is still passed to load, which fails with CannotOpenFile and leaves the
        // alias closed. The next good file still gets handle 1, so a failed load uses up no
        // number.
        QTest::newRow("missing-file-then-good-file")
            << QStringList{close, openMissing, seek, play, close, openA, seek, play}
            << QList<int>{R::AliasNotOpen, R::CannotOpenFile,
                          R::AliasNotOpen, R::AliasNotOpen,
                          R::AliasNotOpen, R::Ok,
                          R::Ok,           R::Ok}
            << QStringList{"load /s/missing.mp3", "load /s/a.mp3", "rewind 1", "play 1"};
        // A second open on an alias already in use is refused before any load, and the play that
        // follows still goes to handle 1.
        QTest::newRow("open-over-an-open-alias-fails")
            << QStringList{openA, openB, play} << QList<int>{R::Ok, R::AliasInUse, R::Ok}
            << QStringList{"load /s/a.mp3", "play 1"};
        // Closing and opening the same file again loads it anew under handle 2 rather than reusing
        // 1.
        QTest::newRow("each-play-reopens")
            << QStringList{close, openA, seek, play, close, openA, seek, play}
            << QList<int>{R::AliasNotOpen, R::Ok, R::Ok, R::Ok, R::Ok, R::Ok, R::Ok, R::Ok}
            << QStringList{"load /s/a.mp3", "rewind 1", "play 1", "release 1", "load /s/a.mp3", "rewind 2", "play 2"};
        // Aliases need not be the default name, and a digit or underscore is allowed. Closing one
        // alias leaves the other playing on its own handle.
        QTest::newRow("aliases-are-separate")
            << QStringList{"open \"/s/a.mp3\" alias First",
                           "open \"/s/b.mp3\" alias Second_2",
                           "play Second_2",
                           "close First",
                           "play First",
                           "stop Second_2"}
            << QList<int>{R::Ok, R::Ok, R::Ok, R::Ok, R::AliasNotOpen, R::Ok}
            << QStringList{"load /s/a.mp3", "load /s/b.mp3", "play 2", "release 1", "stop 2"};
    }
    void commandsShouldDriveTheBackend()
    {
        QFETCH(QStringList, commands);
        QFETCH(QList<int>, results);
        QFETCH(QStringList, calls);

        // A fresh Rig per row, so handle numbers and the log start from nothing in each case.
        Rig rig;
        QList<int> got;
        for (const QString &command : commands)
            got.append(rig.interpreter.send(command));
        // Comparing whole lists catches a wrong code at any step and any extra or missing backend
        // call.
        QCOMPARE(got, results);
        QCOMPARE(*rig.log, calls);
    }

    // Each row breaks the expected grammar in one way: a lower-case verb, single spaces between
    // words, only "to start" after seek, only "repeat" after play, and a quoted path followed by a
    // one-word alias.
    void garbledCommandsShouldFailWithoutEffect_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("empty") << QString();
        QTest::newRow("verb-only") << QStringLiteral("play");
        QTest::newRow("upper-case-verb") << QStringLiteral("PLAY MP3Player");
        QTest::newRow("double-space") << QStringLiteral("play  MP3Player");
        QTest::newRow("trailing-space") << QStringLiteral("play MP3Player ");
        QTest::newRow("trailing-newline") << QStringLiteral("play MP3Player\n");
        QTest::newRow("tab") << QStringLiteral("play\tMP3Player");
        QTest::newRow("extra-word") << QStringLiteral("play MP3Player repeat now");
        QTest::newRow("unknown-flag") << QStringLiteral("play MP3Player wait");
        QTest::newRow("seek-elsewhere") << QStringLiteral("seek MP3Player to end");
        QTest::newRow("seek-half") << QStringLiteral("seek MP3Player to");
        QTest::newRow("unknown-verb") << QStringLiteral("pause MP3Player");
        QTest::newRow("close-all") << QStringLiteral("close all");
        QTest::newRow("open-without-alias") << QStringLiteral("open \"/s/b.mp3\"");
        QTest::newRow("open-unquoted") << QStringLiteral("open /s/b.mp3 alias MP3Player");
        QTest::newRow("open-unterminated") << QStringLiteral("open \"/s/b.mp3 alias MP3Player");
        QTest::newRow("open-alias-with-space") << QStringLiteral("open \"/s/b.mp3\" alias MP3 Player");
        QTest::newRow("open-type-clause") << QStringLiteral("open \"/s/b.mp3\" type mpegvideo alias X");
    }
    void garbledCommandsShouldFailWithoutEffect()
    {
        QFETCH(QString, command);
        Rig rig;
        // An alias is opened first so that a garbled command that wrongly took effect would show
        // up as a new log line or a closed alias.
        QCOMPARE(rig.interpreter.send(QStringLiteral("open \"/s/a.mp3\" alias MP3Player")), int(R::Ok));
        QVERIFY(rig.interpreter.send(command) != R::Ok);
        QCOMPARE(*rig.log, QStringList{"load /s/a.mp3"});
        // The alias still being open shows that no garbled close or stop reached it.
        QVERIFY(rig.interpreter.isOpen(QStringLiteral("MP3Player")));
    }

    // File names the player may really meet reach the backend unchanged.
    void unusualButHarmlessPathsShouldOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("spaces") << QStringLiteral("/my games/at family/cat.mp3");
        QTest::newRow("apostrophe") << QStringLiteral("/g/don't.mp3");
        QTest::newRow("backslashes") << QStringLiteral("C:\\games\\ResourceFiles\\correct.mp3");
        QTest::newRow("accents") << QStringLiteral("/g/caf\u00e9.mp3");
        QTest::newRow("surrogate-pair") << QStringLiteral("/g/\U0001F431.mp3");
        // The words "alias Other" sit inside the quoted path, so they stay part of the file name
        // and are not read as a second alias.
        QTest::newRow("word-alias") << QStringLiteral("/g/x alias Other.mp3");
    }
    void unusualButHarmlessPathsShouldOpen()
    {
        QFETCH(QString, path);
        Rig rig;
        // MP3Player sends its commands through the interpreter; a plain Play yields load, rewind
        // and play on handle 1.
        MP3Player player(rig.interpreter);
        player.Play(path, false);
        QCOMPARE(*rig.log, (QStringList{"load " + path, "rewind 1", "play 1"}));
    }

    // A file name that could change what the open command means is refused whole: no
    // file is loaded, no alias opened, and a sound open under another alias is untouched.
    void hostilePathsShouldOpenNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("quote-inside") << QStringLiteral("/g/a\"b.mp3");
        QTest::newRow("quote-at-end") << QStringLiteral("/g/a.mp3\"");
        QTest::newRow("other-alias") << QStringLiteral("/g/a.mp3\" alias Other");
        QTest::newRow("other-alias-with-quote") << QStringLiteral("/g/a.mp3\" alias Other\"");
        // Tries to close the quote early and add words of its own after the alias.
        QTest::newRow("same-alias-twice") << QStringLiteral("/g/a.mp3\" alias MP3Player\" x \"");
        QTest::newRow("newline-command") << QStringLiteral("/g/a.mp3\nclose Other");
        QTest::newRow("quote-newline-command") << QStringLiteral("/g/a.mp3\" alias MP3Player\nclose Other");
        QTest::newRow("carriage-return") << QStringLiteral("/g/a.mp3\r");
        QTest::newRow("crlf") << QStringLiteral("/g/a.mp3\r\nstop Other");
        QTest::newRow("tab") << QStringLiteral("/g/a\t.mp3");
        // The NUL is kept inside the QString, so the path goes on past it.
        QTest::newRow("nul-cuts-path") << (QStringLiteral("/g/a.mp3") + QChar(0) + QStringLiteral(".txt"));
        QTest::newRow("escape") << QStringLiteral("/g/\x1b[2Ja.mp3");
        QTest::newRow("delete-char") << QStringLiteral("/g/a\x7f.mp3");
        QTest::newRow("c1-control") << QStringLiteral("/g/a\u0085.mp3");
        QTest::newRow("line-separator") << QStringLiteral("/g/a\u2028close Other");
        QTest::newRow("lone-surrogate") << (QStringLiteral("/g/a") + QChar(0xD800) + QStringLiteral(".mp3"));
    }
    void hostilePathsShouldOpenNothing()
    {
        QFETCH(QString, path);
        Rig rig;
        // A sound is opened and playing under Other first, so any path that injects a close or
        // stop for it would show in the log or close it.
        QCOMPARE(rig.interpreter.send(QStringLiteral("open \"/s/other.mp3\" alias Other")), int(R::Ok));
        QCOMPARE(rig.interpreter.send(QStringLiteral("play Other")), int(R::Ok));
        {
            // The player is destroyed inside this block, so any command it sends on destruction is
            // logged before the checks below.
            MP3Player player(rig.interpreter);
            player.Play(path, false);
            // Both the plain and the repeating play are tried with the same refused path.
            player.Play(path, true);
            QVERIFY(!rig.interpreter.isOpen(QStringLiteral("MP3Player")));
        }
        // Only the setup calls appear: neither Play loaded, rewound or played anything.
        QCOMPARE(*rig.log, (QStringList{"load /s/other.mp3", "play 1"}));
        QVERIFY(rig.interpreter.isOpen(QStringLiteral("Other")));
    }

    void destructionShouldReleaseWhatIsStillOpen()
    {
        auto log = std::make_shared<QStringList>();
        {
            // The backend goes into an interpreter with no Rig, so the log outlives the
            // interpreter and can be read after its destructor runs.
            MediaCommandInterpreter interpreter(std::make_unique<RecordingBackend>(log));
            interpreter.send(QStringLiteral("open \"/s/a.mp3\" alias MP3Player"));
            interpreter.send(QStringLiteral("play MP3Player"));
        }
        // The destructor releases handle 1, which was still open, without logging a stop first.
        QCOMPARE(*log, (QStringList{"load /s/a.mp3", "play 1", "release 1"}));
    }
};

// Runs the tests without creating an application object, since the interpreter needs none.
QTEST_APPLESS_MAIN(MediaCommandInterpreterTest)
#include "tst_mediacommandinterpreter.moc"
