/*
 * Builds the Progress summary for one child with four queries on the record's connection. The
 * first three are limited to the child and the period through the shared WHERE clause and
 * prepared(). Child 0 means the unnamed player. The mastered words come from word_boxes and ignore
 * the period.
 */
#include "ProgressSummary.h"

#include "Attempt.h"
#include "LearningRecord.h"
#include "TrickyWords.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

// The rows of one child in the period: "child_id = :child AND started_ms >= :since".
QSqlQuery prepared(const LearningRecord &record, const QString &sql, qint64 child, const QDateTime &since)
{
    QSqlQuery query(record.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":child"), child);
    // An invalid moment binds 0, so every attempt since the epoch falls in the period.
    query.bindValue(QStringLiteral(":since"), since.isValid() ? since.toMSecsSinceEpoch() : Q_INT64_C(0));
    // The result is not checked: a failed query yields no rows, so the summary keeps its defaults.
    query.exec();
    return query;
}

// Slots count from 1, e.g. the letter b put in slot 1 of "dog" gives "b for d". Counts are summed
// over all the texts; the most frequent comes first and ties are in alphabetical order.
QStringList confusionsOf(const QString &word, const QStringList &wrongLetterTexts)
{
    QHash<QString, int> counts;
    for (const QString &text : wrongLetterTexts) {
        for (const WrongLetter &wrong : WrongLetters::fromText(text)) {
            // Slots beyond the word's last letter are skipped.
            if (wrong.slot <= word.size())
                ++counts[QStringLiteral("%1 for %2").arg(wrong.letter).arg(word.at(wrong.slot - 1))];
        }
    }
    QStringList confusions = counts.keys();
    std::sort(confusions.begin(), confusions.end(), [&counts](const QString &a, const QString &b) {
        return counts.value(a) != counts.value(b) ? counts.value(a) > counts.value(b) : a < b;
    });
    return confusions;
}

} // namespace

ProgressSummary ProgressSummary::load(LearningRecord &record, qint64 childId, const QDateTime &since, int trickyCount)
{
    ProgressSummary summary;
    if (!record.open())
        return summary;
    const qint64 child = childId != 0 ? childId : record.unnamedPlayer().value_or(0);
    const QString period = QStringLiteral(" WHERE child_id = :child AND started_ms >= :since");

    QSqlQuery totals = prepared(
        record, QStringLiteral("SELECT count(*), total(first_try AND finished) FROM attempts") + period, child, since);
    if (totals.next()) {
        summary.wordsPlayed = totals.value(0).toInt();
        summary.firstTryRight = totals.value(1).toInt();
    }

    // Local seconds divided by a day give the local day number, e.g. started_ms 90,000,000 with
    // offset -7200 gives 82,800 / 86,400 = day 0, which is 1970-01-01.
    QSqlQuery days = prepared(record,
                              QStringLiteral("SELECT (started_ms / 1000 + utc_offset) / %1 AS day, total(seconds) "
                                             "FROM attempts")
                                      .arg(SecondsPerDay)
                                  + period + QStringLiteral(" GROUP BY day ORDER BY day"),
                              child, since);
    while (days.next())
        summary.minutesPerDay.append(
            {QDate(1970, 1, 1).addDays(days.value(0).toLongLong()), days.value(1).toDouble() / 60.0});

    // The wrong letters of all of a word's missed attempts are joined with spaces into one text
    // per word. The list is capped at trickyCount, most misses first and ties by word.
    QSqlQuery tricky = prepared(record,
                                QStringLiteral("SELECT word, count(*) AS misses, group_concat(wrong_letters, ' ') "
                                               "FROM attempts")
                                    + period
                                    + QStringLiteral(" AND NOT (first_try AND finished) GROUP BY word "
                                                     "ORDER BY misses DESC, word LIMIT %1")
                                          .arg(trickyCount),
                                child, since);
    while (tricky.next()) {
        const QString word = tricky.value(0).toString();
        summary.trickiest.append({word, tricky.value(1).toInt(), confusionsOf(word, {tricky.value(2).toString()})});
    }

    QSqlQuery mastered(record.database());
    mastered.setForwardOnly(true);
    mastered.prepare(QStringLiteral("SELECT word FROM word_boxes WHERE child_id = ? AND box = ? ORDER BY word"));
    mastered.addBindValue(child);
    mastered.addBindValue(TrickyWords::LastBox);
    if (mastered.exec()) {
        while (mastered.next())
            summary.mastered.append(mastered.value(0).toString());
    }
    return summary;
}
