#include "DataPaths.h"
#include "FolderListing.h"
#include "LibraryGenerator.h"
#include "ListSelection.h"
#include "RecordingLookup.h"

#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

// One library of 300 folders with 30,000 recordings, shared by the benchmarks here. It is
// left alone for the listing's settling time once made, as a library is between two
// clicks; a folder changed within that time is read at every rebuild.
const GeneratedLibrary &largeLibrary()
{
    static QTemporaryDir dir;
    static const GeneratedLibrary library = [] {
        GeneratedLibrary made = generateLibrary(dir.path(), 300, 100);
        std::this_thread::sleep_for(std::chrono::seconds(FolderListing::Cache::SettleSeconds + 1));
        return made;
    }();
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

// Every folder read afresh, as after the adult changed each of them: the cheapest
// directory read against the tree walk below.
void BM_PoolListAllFolders(benchmark::State &state)
{
    const GeneratedLibrary &library = largeLibrary();
    const QString root = DataPaths::recordingsRoot(library.appFolder + QStringLiteral("/ResourceFiles"));
    for (auto _ : state) {
        QStringList pool;
        for (const QString &family : library.families)
            pool += FolderListing::matchingFiles(root + family + u'/', QStringLiteral("*.mp3"));
        benchmark::DoNotOptimize(pool.size());
    }
}
BENCHMARK(BM_PoolListAllFolders)->Unit(benchmark::kMillisecond);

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
