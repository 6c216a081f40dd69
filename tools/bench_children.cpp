// What Play Game reads from the learning record on the user-interface thread before the
// first word: the named children (to know whether to ask "Who's playing?") and, for a child
// whose tricky words come back, that child's word boxes. Measured over a record of 100,000
// attempts and 10 children who met 220 words each, alternately with a floor of the same run.

#include "BenchSupport.h"
#include "LearningRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using BenchSupport::median;
using BenchSupport::millisecondsOf;

constexpr int Children = 10;
constexpr int Attempts = 100000;
constexpr int Words = 220;

// Made once per run, in one transaction, with every child's boxes filled as the attempts
// would have left them.
QString recordWithBoxes()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (made)
        return folder.path();
    made = true;
    {
        LearningRecord record(folder.path());
        for (int c = 0; c < Children; ++c) {
            const std::optional<qint64> id =
                record.addChild(QStringLiteral("Child %1").arg(c), LearningRecord::pictures().at(c));
            if (id)
                record.setTrickyWords(*id, true);
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-children"));
    db.setDatabaseName(QDir(folder.path()).filePath(QLatin1String(LearningRecord::FileName)));
    db.open();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO attempts (child_id, word, list, started_ms, utc_offset, seconds, "
                                  "first_try, wrong_letters, hints, replays, finished) "
                                  "VALUES (?, ?, 'at family', ?, 3600, 6.0, ?, '', 0, 0, 1)"));
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(120) * 24 * 3600 * 1000;
    for (int i = 0; i < Attempts; ++i) {
        insert.addBindValue(1 + i % Children);
        insert.addBindValue(QStringLiteral("w%1").arg(i % Words));
        insert.addBindValue(start + qint64(i) * 100000);
        insert.addBindValue(int(i % 3 != 0));
        insert.exec();
    }
    QSqlQuery box(db);
    box.prepare(QStringLiteral("INSERT INTO word_boxes (child_id, word, box, last_seen_ms) VALUES (?, ?, ?, ?)"));
    for (int c = 1; c <= Children; ++c) {
        for (int w = 0; w < Words; ++w) {
            box.addBindValue(c);
            box.addBindValue(QStringLiteral("w%1").arg(w));
            box.addBindValue(1 + (c + w) % 5);
            box.addBindValue(start + qint64(w) * 3600 * 1000);
            box.exec();
        }
    }
    db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-children"));
    return folder.path();
}

// Play Game's reads, each on a record opened afresh as the program opens it. Floor: opening
// the file and reading its first 4 KiB page, the least any look into the record costs.
void BM_PlayGameReadsAgainstFirstPageFloor(benchmark::State &state)
{
    const QString folder = recordWithBoxes();
    const QString file = QDir(folder).filePath(QLatin1String(LearningRecord::FileName));
    std::vector<double> reads, floors, ratios;
    int i = 0;
    for (auto _ : state) {
        const double r = millisecondsOf([&] {
            LearningRecord children(folder, LearningRecord::Access::ReadOnly);
            const QList<Child> named = children.children();
            LearningRecord boxes(folder, LearningRecord::Access::ReadOnly);
            benchmark::DoNotOptimize(boxes.boxes(named.at(i++ % named.size()).id).size());
        });
        const double f = millisecondsOf([&] {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(in.read(4096).size());
        });
        state.SetIterationTime(r / 1000.0);
        reads.push_back(r);
        floors.push_back(f);
        ratios.push_back(r / std::max(f, 1e-6));
    }
    state.counters["reads_median_ms"] = median(reads);
    state.counters["reads_max_ms"] = *std::max_element(reads.begin(), reads.end());
    state.counters["floor_median_ms"] = median(floors);
    state.counters["median_ratio"] = median(ratios);
}
BENCHMARK(BM_PlayGameReadsAgainstFirstPageFloor)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
