#include "BenchSupport.h"
#include "LibraryGenerator.h"
#include "MediaCommandSink.h"
#include "Program.h"
#include "TileElement.h"
#include "Zorbel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class SilentSink : public MediaCommandSink
{
public:
    int send(const QString &) override { return 0; }
};

// 300 family folders of 100 recordings each, all chosen: a pool of 30,000 entries.
struct GameBench
{
    GameBench()
    {
        BenchSupport::ensureApplication();
        library = generateLibrary(dir.path(), 300, 100);
        ProgramServices services;
        services.data = DataLocations::single(library.appFolder + QStringLiteral("/ResourceFiles"));
        services.makeMediaSink = [] { return std::make_unique<SilentSink>(); };
        services.randomSeed = [seed = quint32(1)]() mutable { return seed++; };
        program = std::make_unique<Program>(std::move(services));
        screens = &program->screens();
        screens->screen(ScreenId::Welcome);
    }

    QTemporaryDir dir;
    GeneratedLibrary library;
    std::unique_ptr<Program> program;
    Screens *screens = nullptr;
};

GameBench &gameBench()
{
    static GameBench bench;
    return bench;
}

void closeGame(Screens &screens)
{
    screens.close(ScreenId::Zorbel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From Play Game to a visible screen: pool copy, word choice, the 26 tile pictures, the
// layout, the recording lookup and the play commands.
void BM_WordStart(benchmark::State &state)
{
    GameBench &bench = gameBench();
    qsizetype pool = 0;
    for (auto _ : state) {
        bench.screens->show(ScreenId::Zorbel);
        pool = bench.screens->get<Zorbel>(ScreenId::Zorbel)->round().ListOfMP3().size();
        state.PauseTiming();
        closeGame(*bench.screens);
        state.ResumeTiming();
    }
    state.counters["pool"] = double(pool);
}
BENCHMARK(BM_WordStart)->Unit(benchmark::kMillisecond);

// One move event of a held tile, as the window passes it to the tile that was pressed.
void BM_DragMove(benchmark::State &state)
{
    GameBench &bench = gameBench();
    bench.screens->show(ScreenId::Zorbel);
    auto *zorbel = bench.screens->get<Zorbel>(ScreenId::Zorbel);
    TileElement *tile = zorbel->imgLetter[0];
    const QPointF grab(32, 38);
    auto send = [&](QEvent::Type type, QPointF inWindow, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local = inWindow - QPointF(tile->pos());
        QMouseEvent event(type, local, inWindow, zorbel->mapToGlobal(inWindow), button, held, Qt::NoModifier);
        QApplication::sendEvent(tile, &event);
    };
    const QPointF start = QPointF(tile->pos()) + grab;
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth across the slot row, so zones are entered and left.
        const qreal dx = (step++ % 40) * 10;
        send(QEvent::MouseMove, start + QPointF(dx, -150), Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    closeGame(*bench.screens);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

} // namespace
