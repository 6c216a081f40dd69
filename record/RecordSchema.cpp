#include "RecordSchema.h"

#include "TrickyWords.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace RecordSchema {

const char *const VersionOneStatements[] = {
    "CREATE TABLE children ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " picture TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL)",
    "CREATE TABLE attempts ("
    " id INTEGER PRIMARY KEY,"
    " child_id INTEGER NOT NULL REFERENCES children(id),"
    " word TEXT NOT NULL,"
    " list TEXT NOT NULL,"
    " started_ms INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL,"
    " seconds REAL NOT NULL,"
    " first_try INTEGER NOT NULL,"
    " wrong_letters TEXT NOT NULL,"
    " hints INTEGER NOT NULL,"
    " replays INTEGER NOT NULL,"
    " finished INTEGER NOT NULL)",
    "CREATE INDEX attempts_by_child ON attempts(child_id, started_ms)",
    "CREATE INDEX attempts_by_time ON attempts(started_ms)",
    nullptr,
};

namespace {

bool run(QSqlDatabase &database, const char *statement)
{
    QSqlQuery query(database);
    return query.exec(QString::fromLatin1(statement));
}

bool toVersionOne(QSqlDatabase &database)
{
    for (const char *const *statement = VersionOneStatements; *statement; ++statement) {
        if (!run(database, *statement))
            return false;
    }
    return true;
}

// The boxes follow from the attempts already kept, played through in order, so a child who
// played before the boxes existed starts with the words they know.
bool toVersionTwo(QSqlDatabase &database)
{
    if (!run(database, "CREATE TABLE word_boxes ("
                       " child_id INTEGER NOT NULL,"
                       " word TEXT NOT NULL,"
                       " box INTEGER NOT NULL,"
                       " last_seen_ms INTEGER NOT NULL,"
                       " PRIMARY KEY (child_id, word)) WITHOUT ROWID")
        || !run(database, "ALTER TABLE children ADD COLUMN tricky_words INTEGER NOT NULL DEFAULT 0"))
        return false;

    QHash<QPair<qint64, QString>, QPair<int, qint64>> boxes;
    QSqlQuery attempts(database);
    attempts.setForwardOnly(true);
    if (!attempts.exec(QStringLiteral("SELECT child_id, word, first_try, finished, started_ms, seconds FROM attempts "
                                      "ORDER BY started_ms, id")))
        return false;
    while (attempts.next()) {
        const QPair<qint64, QString> key(attempts.value(0).toLongLong(), attempts.value(1).toString());
        const bool success = attempts.value(2).toBool() && attempts.value(3).toBool();
        const qint64 seen = attempts.value(4).toLongLong() + qint64(attempts.value(5).toDouble() * 1000);
        auto found = boxes.find(key);
        const int box = TrickyWords::nextBox(found == boxes.end() ? 0 : found->first, success);
        boxes.insert(key, {box, seen});
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO word_boxes (child_id, word, box, last_seen_ms) VALUES (?, ?, ?, ?)"));
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        insert.addBindValue(it.key().first);
        insert.addBindValue(it.key().second);
        insert.addBindValue(it.value().first);
        insert.addBindValue(it.value().second);
        if (!insert.exec())
            return false;
    }
    return true;
}

} // namespace

bool upgrade(QSqlDatabase &database, int from)
{
    if (from >= CurrentVersion)
        return true;
    // Two connections of one program (the game's writer, the Progress page) may open a new
    // or older file at the same moment: the write lock is taken first, and the layout read
    // again under it, so the second finds the first one's work done instead of doing it
    // twice (and failing on tables that are there).
    if (!run(database, "BEGIN IMMEDIATE"))
        return false;
    QSqlQuery version(database);
    bool ok = version.exec(QStringLiteral("PRAGMA user_version")) && version.next();
    if (ok)
        from = version.value(0).toInt();
    version.finish();
    if (ok && from == 0) {
        // A new file has no tables; one with tables of its own is another program's.
        QSqlQuery tables(database);
        ok = tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && tables.next()
             && tables.value(0).toInt() == 0;
    }
    if (ok && from >= CurrentVersion)
        return run(database, "COMMIT");
    if (ok && from < 1)
        ok = toVersionOne(database);
    if (ok && from < 2)
        ok = toVersionTwo(database);
    if (ok)
        ok = run(database, QByteArray("PRAGMA user_version = " + QByteArray::number(CurrentVersion)).constData());
    if (ok && run(database, "COMMIT"))
        return true;
    run(database, "ROLLBACK");
    return false;
}

} // namespace RecordSchema
