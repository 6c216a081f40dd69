/*
 * Fills a LearningRecord in a temporary folder with attempts by two children, then checks what
 * ProgressSummary::load reports for one child, over the whole record and from a start time. Each
 * expected number below is traced by hand from the rows.
 */
#include "LearningRecord.h"
#include "ProgressSummary.h"

#include <QTemporaryDir>
#include <QTest>

// What the Progress page reads of one child: a small record of two children over two
// days, with the numbers worked out by hand.
class ProgressSummaryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryShouldCountOneChildsPeriod();
};

void ProgressSummaryTest::summaryShouldCountOneChildsPeriod()
{
    QTemporaryDir folder;
    LearningRecord record(folder.path());
    // addChild gives a result whose value() is the new child's id, and that id ties each attempt
    // to one child.
    const qint64 mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
    const qint64 leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
    // Days are the child's own: 23:30 at +01:00 counts for Monday, not for the UTC date.
    const QDateTime monday(QDate(2026, 3, 2), QTime(23, 30), Qt::OffsetFromUTC, 3600);
    const QDateTime tuesday(QDate(2026, 3, 3), QTime(9, 0), Qt::OffsetFromUTC, 3600);
    struct Row
    {
        qint64 child;
        QString word;
        QDateTime started;
        double seconds;
        QString wrong;
        bool finished;
    };
    // Mia has five rows: bed twice with wrong letters, cat right at the first try on Monday and on
    // Tuesday, and dog left unfinished. Leo has one bed.
    const QList<Row> rows{
        {mia, "bed", monday, 60, "d@1", true},           {mia, "bed", monday.addSecs(60), 30, "d@1 b@3", true},
        {mia, "cat", monday.addSecs(120), 30, "", true}, {mia, "dog", tuesday, 90, "", false},
        {mia, "cat", tuesday.addSecs(90), 30, "", true}, {leo, "bed", tuesday, 600, "q@2", true},
    };
    for (const Row &row : rows) {
        Attempt a;
        a.childId = row.child;
        a.word = row.word;
        a.list = QStringLiteral("Grade 1");
        a.started = row.started;
        a.seconds = row.seconds;
        a.wrongLetters = WrongLetters::fromText(row.wrong);
        a.finished = row.finished;
        // Right at the first try means finished with no wrong letter, so of these rows only the
        // two cats count.
        a.firstTry = row.finished && a.wrongLetters.isEmpty();
        QVERIFY(record.saveAttempt(a));
    }
    // cat right at the first try five times in a row reaches the last box.
    for (int i = 0; i < 3; ++i) {
        Attempt a;
        a.childId = mia;
        a.word = QStringLiteral("cat");
        a.started = tuesday.addSecs(600 + i);
        a.finished = a.firstTry = true;
        QVERIFY(record.saveAttempt(a));
    }

    // An invalid start time takes in the whole record. Mia's 5 rows plus the 3 extra cats make 8
    // words, and 5 of them were right at the first try, so accuracy is 5/8.
    const ProgressSummary all = ProgressSummary::load(record, mia, QDateTime());
    QCOMPARE(all.wordsPlayed, 8);
    QCOMPARE(all.firstTryRight, 5);
    QCOMPARE(all.firstTryAccuracy(), 5.0 / 8);
    QCOMPARE(all.minutesPerDay.size(), 2);
    QCOMPARE(all.minutesPerDay.at(0).day, QDate(2026, 3, 2));
    // Monday's 60 + 30 + 30 seconds and Tuesday's 90 + 30 seconds are 120 seconds each, so each
    // day shows 2.0 minutes.
    QCOMPARE(all.minutesPerDay.at(0).minutes, 2.0);
    QCOMPARE(all.minutesPerDay.at(1).day, QDate(2026, 3, 3));
    QCOMPARE(all.minutesPerDay.at(1).minutes, 2.0);
    // Only missed words are listed: bed, missed twice with wrong letters, then dog, which was left
    // unfinished and names no confusion.
    QCOMPARE(all.trickiest.size(), 2);
    QCOMPARE(all.trickiest.at(0).word, QStringLiteral("bed"));
    QCOMPARE(all.trickiest.at(0).misses, 2);
    // d put where b goes twice, b where d goes once.
    QCOMPARE(all.trickiest.at(0).confusions, (QStringList{"d for b", "b for d"}));
    QCOMPARE(all.trickiest.at(1).word, QStringLiteral("dog"));
    QVERIFY(all.trickiest.at(1).confusions.isEmpty());
    QCOMPARE(all.mastered, QStringList{"cat"});

    // From Tuesday 09:00 only dog, one cat and the three extra cats are left, so 5 words are
    // counted and bed drops out of the trickiest.
    const ProgressSummary sinceTuesday = ProgressSummary::load(record, mia, tuesday);
    QCOMPARE(sinceTuesday.wordsPlayed, 5);
    QCOMPARE(sinceTuesday.trickiest.size(), 1);

    const ProgressSummary leos = ProgressSummary::load(record, leo, QDateTime());
    QCOMPARE(leos.wordsPlayed, 1);
    // Leo's single 600-second attempt is 10.0 minutes, and his one wrong letter gives his only
    // confusion.
    QCOMPARE(leos.minutesPerDay.at(0).minutes, 10.0);
    QCOMPARE(leos.trickiest.at(0).confusions, QStringList{"q for e"});
    QVERIFY(leos.mastered.isEmpty());
}

QTEST_APPLESS_MAIN(ProgressSummaryTest)
#include "tst_progresssummary.moc"
