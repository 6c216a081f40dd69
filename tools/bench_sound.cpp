// How long the user-interface thread waits in MP3Player::Play, and how long it takes from
// Play to the first sound in the output. Runs on SDL's dummy and disk drivers only, never
// on a sound card.

#include "MP3Player.h"
#include "SdlMixerBackend.h"
#include "SystemMediaSink.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <SDL_mixer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// The half-second test recording kept with the tests.
QString toneFile()
{
    return QStringLiteral(ZORBEL_SOURCE_DIR "/tests/data/tone440.mp3");
}

// The correct-answer chime the game plays at every right letter.
QString chimeFile()
{
    return QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/correct.mp3");
}

// A minute of sound: the test recording repeated end to end, which MP3 decoders read as
// one long stream.
QString longFile(const QTemporaryDir &dir)
{
    QFile tone(toneFile());
    if (!tone.open(QIODevice::ReadOnly))
        return {};
    const QByteArray once = tone.readAll();
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < 120; ++i)
        out.write(once);
    return path;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Time for Play with a file to return: close, open (file open and first frames read),
// seek and play. The device is opened by a first Play outside the measurement.
void BM_PlayReturns(benchmark::State &state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString file = state.range(0) == 0 ? toneFile() : longFile(dir);
    auto sink = createSystemMediaSink();
    MP3Player player(*sink);
    player.Play(file, false);
    if (sink->send(QStringLiteral("play MP3Player")) != 0) {
        state.SkipWithError("the recording does not play");
        return;
    }

    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        player.Play(file, false);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = median(micros);
    state.SetLabel(state.range(0) == 0 ? "0.5 s recording" : "60 s recording");
}
BENCHMARK(BM_PlayReturns)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The output file of SDL's disk driver, which it writes one device buffer at a time in
// real time: 16-bit native samples, interleaved, silence whenever nothing plays.
class DiskOutput
{
public:
    explicit DiskOutput(const QString &path)
        : m_file(path)
    {
    }
    bool open(int channels)
    {
        m_frameBytes = qint64(sizeof(qint16)) * channels;
        return m_file.open(QIODevice::ReadOnly);
    }
    qint64 size() const { return m_file.size(); }
    // The first loud sample at or after byte `from`, or -1.
    qint64 firstLoud(qint64 from)
    {
        m_file.seek(from);
        const QByteArray bytes = m_file.readAll();
        const auto *s = reinterpret_cast<const qint16 *>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(qint16)); ++i) {
            if (std::abs(int(s[i])) > 1000)
                return from + qint64(i) * qint64(sizeof(qint16));
        }
        return -1;
    }
    // Waits until a tenth of a second of quiet has been written.
    void waitForQuiet(int rate)
    {
        qint64 quietFrom = size();
        while (size() < quietFrom + rate / 10 * m_frameBytes || firstLoud(quietFrom) >= 0) {
            if (firstLoud(quietFrom) >= 0)
                quietFrom = size();
            QThread::msleep(5);
        }
    }
    // Milliseconds from calling start() to the first loud sample it brings, or -1.
    template<class Start>
    double timeToSound(int rate, Start start)
    {
        waitForQuiet(rate);
        const qint64 before = size();
        QElapsedTimer clock;
        clock.start();
        start();
        while (firstLoud(before) < 0) {
            if (clock.elapsed() > 5000)
                return -1;
            QThread::usleep(500);
        }
        return clock.nsecsElapsed() / 1e6;
    }

private:
    QFile m_file;
    qint64 m_frameBytes = 4;
};

// The sound player on SDL's disk driver, its device opened with `file` and silenced
// again, and the driver's output file.
class DiskSession
{
public:
    explicit DiskSession(const QString &file)
        : m_output(m_dir.filePath(QStringLiteral("out.raw")))
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("out.raw"))));
        m_sink = createSystemMediaSink();
        player = std::make_unique<MP3Player>(*m_sink);
        player->Play(file, false);
        player->Stop_();
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || !m_output.open(channels))
            rate = 0;
    }
    ~DiskSession() { player.reset(); }

    // 0 when the device did not open.
    int rate = 0;
    std::unique_ptr<MP3Player> player;
    DiskOutput &output() { return m_output; }

private:
    QTemporaryDir m_dir;
    DiskOutput m_output;
    std::unique_ptr<MediaCommandSink> m_sink;
};

// Wall-clock delay from Play to the first loud sample in the disk driver's output.
void BM_PlayToFirstSound(benchmark::State &state)
{
    const QString file = toneFile();
    DiskSession session(file);
    if (session.rate == 0) {
        state.SkipWithError("the disk device did not open");
        return;
    }
    MP3Player &player = *session.player;

    std::vector<double> millis;
    for (auto _ : state) {
        player.Stop_();
        const double elapsed = session.output().timeToSound(session.rate, [&] { player.Play(file, false); });
        if (elapsed < 0) {
            state.SkipWithError("no sound within five seconds");
            return;
        }
        state.SetIterationTime(elapsed / 1000.0);
        millis.push_back(elapsed);
    }
    state.counters["median_ms"] = median(millis);
}
BENCHMARK(BM_PlayToFirstSound)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// Play of the correct-answer chime, as the game plays it at every right letter, to its
// first loud sample, alternating with the floor: the same chime decoded beforehand and
// started on an SDL_mixer channel of the same device (same driver, same buffer). Reports
// both medians, the median of the per-pair ratios and the device buffer's length.
void BM_ChimeToFirstSoundAgainstDecodedFloor(benchmark::State &state)
{
    const QString chime = chimeFile();
    DiskSession session(chime);
    if (session.rate == 0) {
        state.SkipWithError("the disk device did not open");
        return;
    }
    MP3Player &player = *session.player;
    DiskOutput &raw = session.output();
    const int rate = session.rate;
    Mix_Chunk *decoded = Mix_LoadWAV(QFile::encodeName(chime).constData());
    if (!decoded) {
        state.SkipWithError("SDL_mixer cannot decode the chime");
        return;
    }
    // The floor plays on the last channel, out of the player's way.
    const int floorChannel = Mix_AllocateChannels(-1) - 1;

    std::vector<double> game, floor, ratios;
    for (auto _ : state) {
        player.Stop_();
        const double g = raw.timeToSound(rate, [&] { player.Play(chime, false); });
        player.Stop_();
        const double f = raw.timeToSound(rate, [&] { Mix_PlayChannel(floorChannel, decoded, 0); });
        Mix_HaltChannel(floorChannel);
        if (g < 0 || f < 0) {
            state.SkipWithError("no sound within five seconds");
            break;
        }
        state.SetIterationTime(g / 1000.0);
        game.push_back(g);
        floor.push_back(f);
        ratios.push_back(g / f);
    }
    Mix_FreeChunk(decoded);
    state.counters["game_median_ms"] = median(game);
    state.counters["floor_median_ms"] = median(floor);
    state.counters["median_ratio"] = median(ratios);
    state.counters["buffer_ms"] = 1000.0 * SdlMixerBackend::BufferFrames / rate;
}
BENCHMARK(BM_ChimeToFirstSoundAgainstDecodedFloor)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
