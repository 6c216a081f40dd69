#include "DiskOutput.h"
#include "MP3Player.h"
#include "ResultLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <SDL_mixer.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

const QString Tone440 = QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone440.mp3"); // 0.5 s at 440 Hz
const QString Tone1760 = QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone1760.mp3"); // 0.5 s at 1760 Hz

// Polls until the condition holds; generous, since a loaded machine may lag.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

class MediaSdlPlaybackTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DiskOutput m_out;

    // Sends output to a fresh file of the disk driver. SDL reads both variables when
    // the device is opened, which happens at the first open command.
    void useDiskDriver(const QString &name)
    {
        m_out = DiskOutput{m_dir.filePath(name), 0, 0};
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_out.path));
    }
    void readDeviceFormat()
    {
        Uint16 format = 0;
        QVERIFY(Mix_QuerySpec(&m_out.rate, &format, &m_out.channels) != 0);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
    }
    // Waits for at least `seconds` more output past `frame`.
    bool waitForOutputPast(qsizetype frame, double seconds)
    {
        return waitUntil([&] { return m_out.frames().size() >= frame + qsizetype(seconds * m_out.rate); });
    }
    // Waits until something has played and been followed by half a second of silence.
    bool waitForSoundThenSilence(qsizetype after = 0)
    {
        return waitUntil([&] {
            const QList<qint16> f = m_out.frames();
            const QList<Segment> s = m_out.segments(f);
            return !s.isEmpty() && s.last().begin >= after && f.size() - s.last().end > m_out.rate / 2;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(Tone440));
        QVERIFY(QFile::exists(Tone1760));
    }

    void aRecordingShouldPlayOnceAtItsLength()
    {
        useDiskDriver(QStringLiteral("once.raw"));
        ResultLog sink;
        MP3Player player(sink);
        player.Play(Tone440, false);
        QCOMPARE(sink.resultOf(QStringLiteral("play")), 0);
        readDeviceFormat();

        QVERIFY2(waitForSoundThenSilence(), "the recording never played and ended");
        const QList<Segment> played = m_out.segments(m_out.frames());
        QCOMPARE(played.size(), 1);
        const double length = m_out.seconds(played[0].end - played[0].begin);
        QVERIFY2(length > 0.4 && length < 0.7, qPrintable(QString::number(length)));
        QVERIFY2(std::abs(played[0].hz - 440) < 30, qPrintable(QString::number(played[0].hz)));
    }

    // Opens a file and closes it again without a sound, so that its next open plays it
    // decoded: the device gets the same commands as from a caller.
    static void openOnce(MP3Player &player, const QString &file)
    {
        player.setFileName(file);
        player.Stop_();
    }

    // A file long enough to be streamed instead of decoded at its open: the 440 Hz tone
    // end to end, which decoders read as one long tone.
    QString longTone440()
    {
        const QString path = m_dir.filePath(QStringLiteral("long440.mp3"));
        if (QFile::exists(path))
            return path;
        QFile tone(Tone440);
        QFile out(path);
        if (!tone.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return {};
        const QByteArray once = tone.readAll();
        while (out.size() <= 256 * 1024)
            out.write(once);
        return path;
    }

    // A repeating sound goes on until the next Play, which cuts it off at once: the
    // output ends with the second sound alone, then silence. Short sounds are played
    // decoded and long ones streamed, and each cuts off the other.
    void aNewSoundShouldCutOffARepeatingOne_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("secondDecoded");
        QTest::newRow("streamed-then-streamed") << "short" << false;
        QTest::newRow("decoded-then-streamed") << "decoded" << false;
        QTest::newRow("long-then-decoded") << "long" << true;
        QTest::newRow("decoded-then-decoded") << "decoded" << true;
    }
    void aNewSoundShouldCutOffARepeatingOne()
    {
        QFETCH(QString, first);
        QFETCH(bool, secondDecoded);
        useDiskDriver(QStringLiteral("cut.raw"));
        ResultLog sink;
        MP3Player player(sink);
        // A short file opened before is played decoded.
        if (first == u"decoded")
            openOnce(player, Tone440);
        if (secondDecoded)
            openOnce(player, Tone1760);
        player.Play(first == u"long" ? longTone440() : Tone440, true);
        readDeviceFormat();
        // Well over one pass of the half-second recording: it loops.
        QVERIFY2(waitUntil([&] {
                     qsizetype loud = 0;
                     for (const Segment &s : m_out.segments(m_out.frames()))
                         loud += s.end - s.begin;
                     return m_out.seconds(loud) > 1.2;
                 }),
                 "the repeating sound did not loop");

        const qsizetype switchFrame = m_out.frames().size();
        player.Play(Tone1760, false);
        QVERIFY2(waitForSoundThenSilence(switchFrame), "the repeating sound was not cut off");

        const QList<Segment> played = m_out.segments(m_out.frames());
        const Segment &last = played.last();
        QVERIFY2(std::abs(last.hz - 1760) < 60, qPrintable(QString::number(last.hz)));
        const double length = m_out.seconds(last.end - last.begin);
        QVERIFY2(length > 0.4 && length < 0.7, qPrintable(QString::number(length)));
        for (qsizetype i = 0; i + 1 < played.size(); ++i)
            QVERIFY2(std::abs(played[i].hz - 440) < 30, qPrintable(QString::number(played[i].hz)));
    }

    // Stop silences a sound but keeps it open: a play without a new file goes on with it.
    void stopShouldSilenceAndKeepTheFileOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("short-streamed") << "short";
        QTest::newRow("short-decoded") << "decoded";
        QTest::newRow("long-streamed") << "long";
    }
    void stopShouldSilenceAndKeepTheFileOpen()
    {
        QFETCH(QString, kind);
        useDiskDriver(QStringLiteral("stop.raw"));
        ResultLog sink;
        MP3Player player(sink);
        if (kind == u"decoded")
            openOnce(player, Tone440);
        player.Play(kind == u"long" ? longTone440() : Tone440, true);
        readDeviceFormat();
        QVERIFY(waitUntil([&] { return !m_out.segments(m_out.frames()).isEmpty(); }));

        player.Stop_();
        QCOMPARE(sink.resultOf(QStringLiteral("stop")), 0);
        const qsizetype stopFrame = m_out.frames().size();
        QVERIFY2(waitForSoundThenSilence(), "the sound went on after stop");

        const qsizetype resumeFrame = m_out.frames().size();
        QCOMPARE(sink.send(QStringLiteral("play MP3Player")), 0);
        QVERIFY2(waitUntil([&] {
                     const QList<Segment> s = m_out.segments(m_out.frames());
                     return !s.isEmpty() && s.last().begin >= resumeFrame;
                 }),
                 "play after stop gave no sound");
        // Nothing was heard between the stop taking effect and the new play.
        const QList<Segment> played = m_out.segments(m_out.frames());
        QVERIFY(played.size() >= 2);
        QVERIFY(played[played.size() - 2].end <= stopFrame + m_out.rate / 2);
    }

    // A file that cannot be played gives silence, and the next good file plays normally.
    void brokenFilesShouldBeSilentAndTheNextFilePlays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("openMustFail");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("zero-bytes") << "zero-bytes" << true;
        QTest::newRow("first-bytes-only") << "first-bytes-only" << false;
        QTest::newRow("text-renamed") << "text-renamed" << true;
        QTest::newRow("folder-named-mp3") << "folder-named-mp3" << true;
        QTest::newRow("fifo-named-mp3") << "fifo-named-mp3" << true;
    }
    void brokenFilesShouldBeSilentAndTheNextFilePlays()
    {
        QFETCH(QString, kind);
        QFETCH(bool, openMustFail);

        const QString broken = m_dir.filePath(kind + QStringLiteral(".mp3"));
        QFile good(Tone440);
        QVERIFY(good.open(QIODevice::ReadOnly));
        QFile file(broken);
        if (kind == u"zero-bytes") {
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == u"first-bytes-only") {
            // Less than one frame of sound.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(good.read(60));
        } else if (kind == u"text-renamed") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 200; ++i)
                file.write("cat,hat,pig,the,you\r\nON\r\nOFF\r\n");
        } else if (kind == u"folder-named-mp3") {
            QVERIFY(QDir(m_dir.path()).mkdir(kind + QStringLiteral(".mp3")));
        } else if (kind == u"fifo-named-mp3") {
            // Opening a FIFO for reading waits for a writer: it must not be tried.
            QCOMPARE(::mkfifo(QFile::encodeName(broken).constData(), 0600), 0);
        }
        file.close();

        useDiskDriver(kind + QStringLiteral(".raw"));
        ResultLog sink;
        MP3Player player(sink);
        // Something good first, so the device is open and the output known to work.
        player.Play(Tone1760, false);
        readDeviceFormat();
        QVERIFY(waitForSoundThenSilence());

        const qsizetype brokenFrame = m_out.frames().size();
        player.Play(broken, false);
        if (openMustFail)
            QVERIFY(sink.resultOf(QStringLiteral("open")) != 0);
        QVERIFY(waitForOutputPast(brokenFrame, 0.5));
        const QList<qint16> afterBroken = m_out.frames();
        for (const Segment &s : m_out.segments(afterBroken))
            QVERIFY2(s.end <= brokenFrame, "the broken file made a sound");

        const qsizetype goodFrame = afterBroken.size();
        player.Play(Tone440, false);
        QCOMPARE(sink.resultOf(QStringLiteral("open")), 0);
        QVERIFY2(waitForSoundThenSilence(goodFrame), "the next good file did not play");
        const QList<Segment> played = m_out.segments(m_out.frames());
        QVERIFY2(std::abs(played.last().hz - 440) < 30, qPrintable(QString::number(played.last().hz)));
    }

    // A sound file rewritten between two plays is heard as it is now, never as it was
    // when it was first decoded.
    void aRewrittenFileShouldPlayItsNewSound()
    {
        const QString path = m_dir.filePath(QStringLiteral("rewritten.mp3"));
        QVERIFY(QFile::copy(Tone440, path));
        useDiskDriver(QStringLiteral("rewritten.raw"));
        ResultLog sink;
        MP3Player player(sink);
        player.Play(path, false);
        readDeviceFormat();
        QVERIFY(waitForSoundThenSilence());

        // Heard once more as it was, now from its decoded samples, then rewritten.
        qsizetype frame = m_out.frames().size();
        player.Play(path, false);
        QVERIFY(waitForSoundThenSilence(frame));
        QVERIFY(std::abs(m_out.segments(m_out.frames()).last().hz - 440) < 30);
        QFile file(path);
        QFile other(Tone1760);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && other.open(QIODevice::ReadOnly));
        file.write(other.readAll());
        file.close();
        // Both the first open of the new contents and the next, decoded one play them.
        for (int i = 0; i < 2; ++i) {
            frame = m_out.frames().size();
            player.Play(path, false);
            QVERIFY(waitForSoundThenSilence(frame));
            const QList<Segment> played = m_out.segments(m_out.frames());
            QVERIFY2(std::abs(played.last().hz - 1760) < 60, qPrintable(QString::number(played.last().hz)));
        }
    }

    // A device started ahead of the first sound is open before any command, and the first
    // sound plays on it.
    void preparedDeviceShouldBeOpenBeforeTheFirstSound()
    {
        useDiskDriver(QStringLiteral("prepared.raw"));
        ResultLog sink;
        sink.prepare();
        QVERIFY(sink.results.isEmpty());
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        MP3Player player(sink);
        player.Play(Tone440, false);
        QCOMPARE(sink.resultOf(QStringLiteral("play")), 0);
        readDeviceFormat();
        QVERIFY(waitForSoundThenSilence());
    }

    // Without a working device every command fails quietly; the device is tried again
    // at the next open, so sound comes back once a device is there.
    void noDeviceShouldBeSilentAndRetriedAtTheNextOpen()
    {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        ResultLog sink;
        sink.prepare();
        MP3Player player(sink);
        player.Play(Tone440, false);
        QVERIFY(sink.resultOf(QStringLiteral("open")) != 0);
        QVERIFY(sink.resultOf(QStringLiteral("play")) != 0);
        player.Play(QString(), true);
        QVERIFY(sink.resultOf(QStringLiteral("play")) != 0);

        useDiskDriver(QStringLiteral("retry.raw"));
        // SDL must leave SIGTERM alone, so that the program can still be ended by it.
        std::signal(SIGTERM, SIG_DFL);
        player.Play(Tone440, false);
        QCOMPARE(sink.resultOf(QStringLiteral("open")), 0);
        QCOMPARE(sink.resultOf(QStringLiteral("play")), 0);
        struct sigaction action = {};
        QCOMPARE(::sigaction(SIGTERM, nullptr, &action), 0);
        QVERIFY(action.sa_handler == SIG_DFL);
        readDeviceFormat();
        QVERIFY(waitForSoundThenSilence());
    }

    void cleanup() { qputenv("SDL_AUDIODRIVER", "dummy"); }
};

QTEST_APPLESS_MAIN(MediaSdlPlaybackTest)
#include "tst_mediasdlplayback.moc"
