// How long the user-interface thread waits in MP3Player::Play, and how long it takes from
// Play to the first sound in the output. Runs on SDL's dummy and disk drivers only, never
// on a sound card.

#include "MP3Player.h"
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
#include <filesystem>
#include <vector>

namespace {

// The half-second test recording kept with the tests.
QString toneFile()
{
    const std::filesystem::path here(__FILE__);
    return QString::fromStdString((here.parent_path().parent_path() / "tests" / "data" / "tone440.mp3").string());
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

// Wall-clock delay from Play to the first loud sample in the disk driver's output, which
// the driver writes one device buffer at a time in real time.
void BM_PlayToFirstSound(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    const QString file = toneFile();
    auto sink = createSystemMediaSink();
    MP3Player player(*sink);
    player.Play(file, false);
    player.Stop_();
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        state.SkipWithError("the disk device did not open");
        return;
    }
    const qint64 frameBytes = qint64(sizeof(qint16)) * channels;

    QFile raw(output);
    if (!raw.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no disk driver output");
        return;
    }
    // The first loud sample at or after byte `from`, or -1.
    auto firstLoud = [&](qint64 from) {
        raw.seek(from);
        const QByteArray bytes = raw.readAll();
        const auto *s = reinterpret_cast<const qint16 *>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(qint16)); ++i) {
            if (std::abs(int(s[i])) > 1000)
                return from + qint64(i) * qint64(sizeof(qint16));
        }
        return qint64(-1);
    };

    std::vector<double> millis;
    for (auto _ : state) {
        // Start from silence: wait until a tenth of a second of quiet has been written.
        player.Stop_();
        qint64 quietFrom = raw.size();
        while (raw.size() < quietFrom + rate / 10 * frameBytes || firstLoud(quietFrom) >= 0) {
            if (firstLoud(quietFrom) >= 0)
                quietFrom = raw.size();
            QThread::msleep(5);
        }

        const qint64 before = raw.size();
        QElapsedTimer clock;
        clock.start();
        player.Play(file, false);
        qint64 found = -1;
        while ((found = firstLoud(before)) < 0 && clock.elapsed() < 5000)
            QThread::usleep(500);
        const double elapsed = clock.nsecsElapsed() / 1e6;
        if (found < 0) {
            state.SkipWithError("no sound within five seconds");
            return;
        }
        state.SetIterationTime(elapsed / 1000.0);
        millis.push_back(elapsed);
    }
    state.counters["median_ms"] = median(millis);
}
BENCHMARK(BM_PlayToFirstSound)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
