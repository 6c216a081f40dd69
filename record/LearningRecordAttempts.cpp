/*
 * Writes and reads the game's attempts and each child's word boxes through the record's one
 * connection. Every public method first calls open(), and returns false or an empty result when
 * the record is not kept. resolveChild turns child 0 into a real player, so saveAttempt and boxes
 * reach the same rows. saveAttempt inserts the attempt and moves the word's box in one
 * transaction. When the file is damaged, it moves the file aside and tries again on a new one.
 * When the disk is full, it sets a notice, which the next successful commit clears.
 */
#include "LearningRecord.h"

#include "DiskFull.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool isDamage(const QSqlError &error)
{
    // SQLite's result codes for a file that is no longer a sound database.
    return error.nativeErrorCode() == QLatin1String("11") || error.nativeErrorCode() == QLatin1String("26");
}

// What the Progress page says while words cannot be kept for want of room.
QString fullDiskNotice(const QString &path)
{
    return QStringLiteral("The learning record %1 cannot keep the words played now: %2. Make room on the disk "
                          "and the next words are kept again.")
        .arg(path, QLatin1String(DiskFull::Cause));
}

// Qt binds a null string as NULL; the record's text columns hold an empty text instead.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

// Returns 0 only when the unnamed player cannot be had; saveAttempt then keeps nothing.
qint64 LearningRecord::resolveChild(qint64 childId)
{
    if (childId != 0)
        return childId;
    // With one child named, the game goes straight to the game for that child.
    const QList<Child> named = children();
    // Two or more named children, or none, send child 0 to the unnamed player.
    if (named.size() == 1)
        return named.constFirst().id;
    return unnamedPlayer().value_or(0);
}

bool LearningRecord::saveAttempt(const Attempt &attempt)
{
    if (!open())
        return false;
    const qint64 child = resolveChild(attempt.childId);
    if (child == 0 || !m_database.transaction())
        return false;

    // A child forgotten while a word of theirs was open: nothing of theirs is kept.
    QSqlQuery known(m_database);
    known.prepare(QStringLiteral("SELECT 1 FROM children WHERE id = ?"));
    known.addBindValue(child);
    // A failed query is not treated as a missing child: the save goes on.
    if (known.exec() && !known.next()) {
        m_database.rollback();
        return false;
    }
    known.finish();

    QSqlQuery insert(m_database);
    insert.prepare(QStringLiteral("INSERT INTO attempts (child_id, word, list, started_ms, utc_offset, seconds, "
                                  "first_try, wrong_letters, hints, replays, finished) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(child);
    insert.addBindValue(text(attempt.word));
    insert.addBindValue(text(attempt.list));
    // UTC milliseconds and the offset in seconds are stored apart, so attempts() can rebuild the
    // clock time the child saw.
    insert.addBindValue(attempt.started.toMSecsSinceEpoch());
    insert.addBindValue(attempt.started.offsetFromUtc());
    insert.addBindValue(attempt.seconds);
    insert.addBindValue(int(attempt.firstTry));
    insert.addBindValue(text(WrongLetters::toText(attempt.wrongLetters)));
    insert.addBindValue(attempt.hints);
    insert.addBindValue(attempt.replays);
    insert.addBindValue(int(attempt.finished));
    bool ok = insert.exec();

    // A word with no row yet starts from box 0 for nextBox.
    int box = 0;
    if (ok) {
        QSqlQuery current(m_database);
        current.prepare(QStringLiteral("SELECT box FROM word_boxes WHERE child_id = ? AND word = ?"));
        current.addBindValue(child);
        current.addBindValue(text(attempt.word));
        ok = current.exec();
        if (ok && current.next())
            box = current.value(0).toInt();
    }
    if (ok) {
        QSqlQuery update(m_database);
        update.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO word_boxes (child_id, word, box, last_seen_ms) VALUES (?, ?, ?, ?)"));
        update.addBindValue(child);
        update.addBindValue(text(attempt.word));
        // Only an attempt both right at the first try and finished counts as a success for the
        // box.
        update.addBindValue(TrickyWords::nextBox(box, attempt.firstTry && attempt.finished));
        // The moment the word was last seen is its end, e.g. started at 1,000,000 ms and lasting
        // 2.5 s gives 1,002,500.
        update.addBindValue(attempt.started.toMSecsSinceEpoch() + qint64(attempt.seconds * 1000));
        ok = update.exec();
    }
    if (ok && m_database.commit()) {
        // Only the disk-full notice is cleared; a notice about a file moved aside stays for the
        // adult.
        if (m_notice == fullDiskNotice(m_path))
            m_notice.clear();
        return true;
    }

    // A failed commit leaves its error on the connection; otherwise the failing statement's error
    // is used.
    const QSqlError error = m_database.lastError().isValid() ? m_database.lastError() : insert.lastError();
    m_database.rollback();
    if (isDamage(error) || isDamage(insert.lastError())) {
        // The file went bad under us: start a new record and keep this attempt there.
        close();
        // The status goes back to NotOpened so open() tries again, and the cached unnamed player
        // is dropped because its id belonged to the old file.
        m_status = Status::NotOpened;
        m_unnamed.reset();
        // The retry writes into the new file; if the move or the open fails, the record is not
        // kept for the rest of the run.
        if (moveAside() && open())
            return saveAttempt(attempt);
        m_status = Status::NotKept;
    } else if (DiskFull::isFull(m_folder)) {
        // The record is sound: the words already in it stay, and the next word is tried
        // again, which works once there is room.
        m_notice = fullDiskNotice(m_path);
    }
    return false;
}

QList<Attempt> LearningRecord::attempts(const AttemptFilter &filter)
{
    QList<Attempt> found;
    if (!open())
        return found;
    QString sql = QStringLiteral("SELECT a.child_id, c.name, a.word, a.list, a.started_ms, a.utc_offset, a.seconds, "
                                 "a.first_try, a.wrong_letters, a.hints, a.replays, a.finished "
                                 "FROM attempts a JOIN children c ON c.id = a.child_id WHERE 1");
    // The constant WHERE 1 lets each filter be added as one more AND clause.
    if (filter.childId)
        sql += QStringLiteral(" AND a.child_id = :child");
    if (filter.since.isValid())
        sql += QStringLiteral(" AND a.started_ms >= :since");
    // Attempts started at the same millisecond keep the order they were written in.
    sql += QStringLiteral(" ORDER BY a.started_ms, a.id");
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(sql);
    if (filter.childId)
        query.bindValue(QStringLiteral(":child"), *filter.childId);
    if (filter.since.isValid())
        query.bindValue(QStringLiteral(":since"), filter.since.toMSecsSinceEpoch());
    if (!query.exec())
        return found;
    while (query.next()) {
        Attempt attempt;
        attempt.childId = query.value(0).toLongLong();
        attempt.childName = query.value(1).toString();
        attempt.word = query.value(2).toString();
        attempt.list = query.value(3).toString();
        // The stored offset restores the local time, e.g. an offset of 3600 shows the time one
        // hour ahead of UTC.
        attempt.started =
            QDateTime::fromMSecsSinceEpoch(query.value(4).toLongLong(), Qt::OffsetFromUTC, query.value(5).toInt());
        attempt.seconds = query.value(6).toDouble();
        attempt.firstTry = query.value(7).toBool();
        attempt.wrongLetters = WrongLetters::fromText(query.value(8).toString());
        attempt.hints = query.value(9).toInt();
        attempt.replays = query.value(10).toInt();
        attempt.finished = query.value(11).toBool();
        found.append(attempt);
    }
    return found;
}

QHash<QString, TrickyWords::WordBox> LearningRecord::boxes(qint64 childId)
{
    QHash<QString, TrickyWords::WordBox> found;
    if (!open())
        return found;
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT word, box, last_seen_ms FROM word_boxes WHERE child_id = ?"));
    // Child 0 resolves as in saveAttempt, so the boxes read are the ones written.
    query.addBindValue(resolveChild(childId));
    if (!query.exec())
        return found;
    while (query.next())
        found.insert(query.value(0).toString(),
                     {query.value(1).toInt(), QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong())});
    return found;
}
