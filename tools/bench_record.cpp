// The learning record with 100,000 attempts of 10 children: what a completing drop costs
// the user-interface thread, what the writer's commit costs on its own thread, how long
// the Progress page's queries take, and how long the page itself takes to open. Each is measured alternately with a floor of the same
// run, and reported as medians and the median of the per-pair ratios.

#include "AttemptRecorder.h"
#include "BenchSupport.h"
#include "LearningRecord.h"
#include "ProgressPage.h"
#include "ProgressSummary.h"
#include "RecordWriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using BenchSupport::median;
using BenchSupport::millisecondsOf;

constexpr int Children = 10;
constexpr int Attempts = 100000;

// A record of 100,000 attempts over four months, made once per run with one transaction.
QString generatedRecord()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (made)
        return folder.path();
    made = true;
    {
        LearningRecord record(folder.path());
        for (int c = 0; c < Children; ++c)
            record.addChild(QStringLiteral("Child %1").arg(c), LearningRecord::pictures().at(c));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        db.setDatabaseName(QDir(folder.path()).filePath(QLatin1String(LearningRecord::FileName)));
        db.open();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO attempts (child_id, word, list, started_ms, utc_offset, seconds, "
                                      "first_try, wrong_letters, hints, replays, finished) "
                                      "VALUES (?, ?, 'at family', ?, 3600, ?, ?, ?, ?, 0, 1)"));
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(120) * 24 * 3600 * 1000;
        for (int i = 0; i < Attempts; ++i) {
            const bool wrong = i % 3 == 0;
            insert.addBindValue(1 + i % Children);
            insert.addBindValue(QStringLiteral("w%1").arg(i % 220));
            insert.addBindValue(start + qint64(i) * 100000);
            insert.addBindValue(5.0 + i % 17);
            insert.addBindValue(int(!wrong));
            insert.addBindValue(wrong ? QStringLiteral("x@2 b@1") : QStringLiteral(""));
            insert.addBindValue(i % 4 == 0 ? 1 : 0);
            insert.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return folder.path();
}

Attempt sample(int i)
{
    Attempt a;
    a.childId = 1 + i % Children;
    a.word = QStringLiteral("cat");
    a.list = QStringLiteral("at family");
    a.started = QDateTime::currentDateTime();
    a.wrongLetters = {{QLatin1Char('x'), 2}};
    return a;
}

// The completing drop as the user-interface thread sees it: the recorder ends the attempt
// and hands it to the writer, which commits on its own thread. Floor: the same attempt
// copied into a list, the least any hand-over costs.
void BM_CompletingDropAgainstCopyFloor(benchmark::State &state)
{
    RecordWriter writer(generatedRecord());
    writer.post([](LearningRecord &record) { record.open(); });
    writer.waitUntilIdle();
    AttemptRecorder recorder([&writer](const Attempt &a) { writer.save(a); });
    QList<Attempt> copies;
    std::vector<double> drop, floor, ratios;
    int i = 0;
    for (auto _ : state) {
        recorder.wordStarted(1 + i % Children, QStringLiteral("cat"), QStringLiteral("at family"));
        recorder.letterPlaced(1, QLatin1Char('x'), false);
        const double d = millisecondsOf([&] { recorder.wordCompleted(); });
        const Attempt a = sample(i);
        const double f = millisecondsOf([&] { copies.append(a); });
        state.SetIterationTime(d / 1000.0);
        drop.push_back(d);
        floor.push_back(f);
        ratios.push_back(d / std::max(f, 1e-6));
        // The child takes a moment before the next word; the writer keeps up meanwhile.
        writer.waitUntilIdle();
        ++i;
    }
    state.counters["drop_median_ms"] = median(drop);
    state.counters["drop_max_ms"] = *std::max_element(drop.begin(), drop.end());
    state.counters["floor_median_ms"] = median(floor);
    state.counters["median_ratio"] = median(ratios);
}
BENCHMARK(BM_CompletingDropAgainstCopyFloor)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// One attempt's transaction on the writer's thread (fully synced), against the floor of a
// fully synced 4 KiB file written to the same folder: the commit is the disk's time.
void BM_AttemptCommitAgainstSyncedWriteFloor(benchmark::State &state)
{
    LearningRecord record(generatedRecord());
    record.open();
    const QString floorFile = QDir(generatedRecord()).filePath(QStringLiteral("floor.bin"));
    const QByteArray page(4096, 'f');
    std::vector<double> commit, floor, ratios;
    int i = 0;
    for (auto _ : state) {
        const double c = millisecondsOf([&] { record.saveAttempt(sample(i++)); });
        const double f = millisecondsOf([&] {
            QSaveFile file(floorFile);
            file.open(QIODevice::WriteOnly);
            file.write(page);
            file.commit();
        });
        state.SetIterationTime(c / 1000.0);
        commit.push_back(c);
        floor.push_back(f);
        ratios.push_back(c / f);
    }
    state.counters["commit_median_ms"] = median(commit);
    state.counters["floor_median_ms"] = median(floor);
    state.counters["median_ratio"] = median(ratios);
}
BENCHMARK(BM_AttemptCommitAgainstSyncedWriteFloor)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the Progress page reads for one child: opening the record and the summaries of the last four weeks and of all time. Floor: reading the whole file
// into memory, the least a look at every attempt costs.
void BM_ProgressPageAgainstFileReadFloor(benchmark::State &state)
{
    const QString folder = generatedRecord();
    const QString file = QDir(folder).filePath(QLatin1String(LearningRecord::FileName));
    std::vector<double> page, floor, ratios;
    int i = 0;
    for (auto _ : state) {
        const double p = millisecondsOf([&] {
            LearningRecord record(folder, LearningRecord::Access::ReadOnly);
            const qint64 child = 1 + i++ % Children;
            benchmark::DoNotOptimize(
                ProgressSummary::load(record, child, QDateTime::currentDateTime().addDays(-28)).wordsPlayed);
            benchmark::DoNotOptimize(ProgressSummary::load(record, child, QDateTime()).wordsPlayed);
        });
        const double f = millisecondsOf([&] {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(in.readAll().size());
        });
        state.SetIterationTime(p / 1000.0);
        page.push_back(p);
        floor.push_back(f);
        ratios.push_back(p / f);
    }
    state.counters["page_median_ms"] = median(page);
    state.counters["page_max_ms"] = *std::max_element(page.begin(), page.end());
    state.counters["floor_median_ms"] = median(floor);
    state.counters["median_ratio"] = median(ratios);
    state.counters["file_mib"] = QFileInfo(file).size() / 1048576.0;
}
BENCHMARK(BM_ProgressPageAgainstFileReadFloor)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The Progress page opened as the adult opens it: made and shown, until its first child's
// week is read on the page's own thread and drawn (open), and until that thread's check of
// the whole file has confirmed it (settled). Also the longest single step the window's
// thread took meanwhile, which is how long the window could not answer. Floor: reading the
// whole file into memory, as above.
void BM_ProgressPageOpenAgainstFileReadFloor(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const QString folder = generatedRecord();
    const QString file = QDir(folder).filePath(QLatin1String(LearningRecord::FileName));
    std::vector<double> open, settled, longestStep, floor, ratios;
    for (auto _ : state) {
        double longest = 0;
        double shown = 0;
        QElapsedTimer clock;
        clock.start();
        const double s = millisecondsOf([&] {
            QElapsedTimer step;
            step.start();
            auto page = std::make_unique<ProgressPage>(folder);
            QObject::connect(page.get(), &ProgressPage::loaded, page.get(), [&] {
                // The figures painted.
                QCoreApplication::processEvents();
                if (shown == 0)
                    shown = clock.nsecsElapsed() / 1e6;
            });
            page->resize(1000, 700);
            page->show();
            longest = step.nsecsElapsed() / 1e6;
            // Polled, so that each step times the thread's own work, never its waiting.
            while (page->isLoading()) {
                step.restart();
                QCoreApplication::processEvents();
                longest = std::max(longest, step.nsecsElapsed() / 1e6);
                QThread::usleep(100);
            }
            benchmark::DoNotOptimize(page->summary().wordsPlayed);
        });
        const double f = millisecondsOf([&] {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(in.readAll().size());
        });
        state.SetIterationTime(shown / 1000.0);
        open.push_back(shown);
        settled.push_back(s);
        longestStep.push_back(longest);
        floor.push_back(f);
        ratios.push_back(shown / f);
    }
    state.counters["open_median_ms"] = median(open);
    state.counters["open_max_ms"] = *std::max_element(open.begin(), open.end());
    state.counters["settled_median_ms"] = median(settled);
    state.counters["ui_longest_step_median_ms"] = median(longestStep);
    state.counters["floor_median_ms"] = median(floor);
    state.counters["median_ratio"] = median(ratios);
}
BENCHMARK(BM_ProgressPageOpenAgainstFileReadFloor)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
