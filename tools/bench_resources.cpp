#include "DataPaths.h"
#include "LibraryGenerator.h"
#include "ListSelection.h"
#include "RecordingLookup.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One library of 300 folders with 30,000 recordings, shared by the benchmarks here.
const GeneratedLibrary &largeLibrary()
{
    static QTemporaryDir dir;
    static const GeneratedLibrary library = generateLibrary(dir.path(), 300, 100);
    return library;
}

void BM_ListLoadStep(benchmark::State &state)
{
    const GeneratedLibrary &library = largeLibrary();
    for (auto _ : state) {
        ListSelection lists(DataLocations::single(library.appFolder + QStringLiteral("/ResourceFiles")));
        lists.loadStep();
        benchmark::DoNotOptimize(lists.TotalFileNamesList.size());
    }
}
BENCHMARK(BM_ListLoadStep)->Unit(benchmark::kMillisecond);

void BM_PoolRebuildAllFolders(benchmark::State &state)
{
    const GeneratedLibrary &library = largeLibrary();
    ListSelection lists(DataLocations::single(library.appFolder + QStringLiteral("/ResourceFiles")));
    lists.loadStep();
    for (auto _ : state) {
        lists.rebuildPool();
        benchmark::DoNotOptimize(lists.TotalFileNamesList.size());
    }
    state.counters["pool"] = double(lists.TotalFileNamesList.size());
}
BENCHMARK(BM_PoolRebuildAllFolders)->Unit(benchmark::kMillisecond);

// The word looked up is in the last folder, so a tree walk meets it last.
void BM_RecordingLookup(benchmark::State &state)
{
    const GeneratedLibrary &library = largeLibrary();
    const QString root = DataPaths::recordingsRoot(library.appFolder + QStringLiteral("/ResourceFiles"));
    RecordingIndex index;
    int i = 0;
    for (auto _ : state) {
        const QString &name = library.lastFolderFiles.at(i++ % library.lastFolderFiles.size());
        benchmark::DoNotOptimize(index.find({root}, name));
    }
}
BENCHMARK(BM_RecordingLookup)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The first lookup of a run, or one for a name that is not there: a whole walk of the tree.
void BM_RecordingTreeWalk(benchmark::State &state)
{
    const GeneratedLibrary &library = largeLibrary();
    const QString root = DataPaths::recordingsRoot(library.appFolder + QStringLiteral("/ResourceFiles"));
    for (auto _ : state) {
        RecordingIndex index;
        benchmark::DoNotOptimize(index.find({root}, library.lastFolderFiles.last()));
    }
}
BENCHMARK(BM_RecordingTreeWalk)->Unit(benchmark::kMillisecond);

} // namespace
