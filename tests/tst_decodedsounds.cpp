#include "DecodedSounds.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString Tone440 = QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone440.mp3");
const QString Tone1760 = QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone1760.mp3");

QByteArray samplesOf(const DecodedSounds::Chunk &chunk)
{
    return chunk ? QByteArray(reinterpret_cast<const char *>(chunk->abuf), int(chunk->alen)) : QByteArray();
}

bool copyOver(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return target.write(source.readAll()) == source.size();
}

bool later(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Waits until a file written in `folder` now gets a later change time than `after`. The
// file system's clock moves in ticks (a few milliseconds on ext4 and tmpfs): a file
// rewritten within the tick of its first write keeps its times, and its inode and size
// too when the size is the same, so nothing outside its contents could tell the change.
bool waitForNextTimeTick(const QString &folder, const timespec &after)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("time-tick-probe"));
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(probe);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("tick") != 4)
            return false;
        file.close();
        struct stat info = {};
        if (::stat(QFile::encodeName(probe).constData(), &info) != 0)
            return false;
        if (later(info.st_ctim, after))
            return QFile::remove(probe);
        QThread::msleep(1);
    }
    return false;
}

} // namespace

// Decoded short sounds are kept for the unchanged file only.
class DecodedSoundsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "dummy");
        QCOMPARE(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
        QCOMPARE(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512), 0);
    }

    void cleanupTestCase()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A sound opened once is streamed by the caller; from its second open on it is
    // decoded, once.
    void anUnchangedFileShouldBeDecodedAtItsSecondOpenOnly()
    {
        const QString path = m_dir.filePath(QStringLiteral("chime.mp3"));
        QVERIFY(copyOver(Tone440, path));
        DecodedSounds sounds;
        QVERIFY(!sounds.get(path));
        QCOMPARE(sounds.decodeCount(), 0);
        const DecodedSounds::Chunk second = sounds.get(path);
        QVERIFY(second);
        QVERIFY(second->alen > 44100); // half a second of 16-bit stereo
        const DecodedSounds::Chunk third = sounds.get(path);
        QCOMPARE(third.get(), second.get());
        QCOMPARE(sounds.decodeCount(), 1);
    }

    // What happens to the file between two gets, and what the second get must give.
    void aChangedFileShouldNeverGiveTheOldSamples_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("playable");
        QTest::newRow("rewritten-same-size") << "rewritten-same-size" << true;
        QTest::newRow("rewritten-old-time-restored") << "rewritten-old-time-restored" << true;
        QTest::newRow("replaced-by-rename") << "replaced-by-rename" << true;
        QTest::newRow("truncated") << "truncated" << false;
        QTest::newRow("emptied") << "emptied" << false;
        QTest::newRow("replaced-by-text") << "replaced-by-text" << false;
        QTest::newRow("removed") << "removed" << false;
        QTest::newRow("replaced-by-folder") << "replaced-by-folder" << false;
    }
    void aChangedFileShouldNeverGiveTheOldSamples()
    {
        QFETCH(QString, change);
        QFETCH(bool, playable);

        const QString path = m_dir.filePath(change + QStringLiteral(".mp3"));
        QVERIFY(copyOver(Tone440, path));
        DecodedSounds sounds;
        sounds.get(path);
        const QByteArray before = samplesOf(sounds.get(path));
        QVERIFY(!before.isEmpty());
        struct stat old = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &old), 0);
        QVERIFY(waitForNextTimeTick(m_dir.path(), old.st_ctim));

        // Both tones have the same byte length, so only the contents tell them apart.
        QCOMPARE(QFile(Tone440).size(), QFile(Tone1760).size());
        QFile file(path);
        if (change == u"rewritten-same-size") {
            QVERIFY(copyOver(Tone1760, path));
        } else if (change == u"rewritten-old-time-restored") {
            QVERIFY(copyOver(Tone1760, path));
            const timespec times[2] = {old.st_atim, old.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        } else if (change == u"replaced-by-rename") {
            const QString other = m_dir.filePath(QStringLiteral("other.mp3"));
            QVERIFY(copyOver(Tone1760, other));
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (change == u"truncated") {
            QVERIFY(file.resize(60));
        } else if (change == u"emptied") {
            QVERIFY(file.resize(0));
        } else if (change == u"replaced-by-text") {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (int i = 0; i < 60; ++i)
                file.write("cat,hat,pig\r\n");
            file.close();
        } else if (change == u"removed") {
            QVERIFY(QFile::remove(path));
        } else if (change == u"replaced-by-folder") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }

        // The changed file counts as a new one: streamed at its first open, decoded at
        // the next; the old samples are never given again.
        QVERIFY(!sounds.get(path));
        const QByteArray after = samplesOf(sounds.get(path));
        QCOMPARE(!after.isEmpty(), playable);
        QVERIFY(after != before);
        if (playable) {
            DecodedSounds fresh;
            fresh.get(path);
            QCOMPARE(after, samplesOf(fresh.get(path)));
        }
    }

    void aFileAboveTheLimitShouldBeLeftToStreaming()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.mp3"));
        QFile tone(Tone440);
        QVERIFY(tone.open(QIODevice::ReadOnly));
        const QByteArray once = tone.readAll();
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        while (out.size() <= DecodedSounds::MaxFileBytes)
            out.write(once);
        out.close();
        DecodedSounds sounds;
        QVERIFY(!sounds.get(path));
        QVERIFY(!sounds.get(path));
        QCOMPARE(sounds.decodeCount(), 0);
    }

    // Words heard once each never fill the memory: only so many files are remembered.
    void manyFilesShouldKeepOnlyTheMostRecent()
    {
        DecodedSounds sounds;
        const QString first = m_dir.filePath(QStringLiteral("word0.mp3"));
        for (int i = 0; i <= DecodedSounds::MaxEntries; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("word%1.mp3").arg(i));
            QVERIFY(copyOver(Tone440, path));
            QVERIFY(!sounds.get(path));
        }
        // The first one was forgotten: it counts as new again.
        QVERIFY(!sounds.get(first));
        QVERIFY(sounds.get(first));
    }
};

QTEST_APPLESS_MAIN(DecodedSoundsTest)
#include "tst_decodedsounds.moc"
