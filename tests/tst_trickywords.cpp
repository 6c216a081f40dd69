#include "TrickyWords.h"

#include <QRandomGenerator>
#include <QTest>

using TrickyWords::WordBox;

// The boxes of tricky words and the draw that brings due words back.
class TrickyWordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxShouldMoveUpOnFirstTrySuccessAndBackOtherwise_data();
    void boxShouldMoveUpOnFirstTrySuccessAndBackOtherwise();
    void wordShouldBeDueAfterItsBoxesDays_data();
    void wordShouldBeDueAfterItsBoxesDays();
    void drawShouldFollowTheGeneratorExactly_data();
    void drawShouldFollowTheGeneratorExactly();
    void halfOfTheDrawsShouldGoToDueWords();
};

void TrickyWordsTest::boxShouldMoveUpOnFirstTrySuccessAndBackOtherwise_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("next");
    QTest::newRow("new-word-right") << 0 << true << 2;
    QTest::newRow("new-word-missed") << 0 << false << 1;
    QTest::newRow("box-1-right") << 1 << true << 2;
    QTest::newRow("box-4-right") << 4 << true << 5;
    QTest::newRow("box-5-stays") << 5 << true << 5;
    QTest::newRow("box-5-missed-back-to-1") << 5 << false << 1;
    QTest::newRow("box-3-missed-back-to-1") << 3 << false << 1;
}

void TrickyWordsTest::boxShouldMoveUpOnFirstTrySuccessAndBackOtherwise()
{
    QFETCH(int, box);
    QFETCH(bool, success);
    QTEST(TrickyWords::nextBox(box, success), "next");
}

void TrickyWordsTest::wordShouldBeDueAfterItsBoxesDays_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("days");
    QTest::newRow("box-1") << 1 << 1;
    QTest::newRow("box-2") << 2 << 2;
    QTest::newRow("box-3") << 3 << 4;
    QTest::newRow("box-4") << 4 << 7;
    QTest::newRow("box-5") << 5 << 14;
}

void TrickyWordsTest::wordShouldBeDueAfterItsBoxesDays()
{
    QFETCH(int, box);
    QFETCH(int, days);
    QCOMPARE(TrickyWords::daysUntilDue(box), days);
    const QDateTime seen(QDate(2026, 3, 2), QTime(17, 0), Qt::UTC);
    const WordBox word{box, seen};
    // A fake clock: one second before the day count is up, and at it.
    QVERIFY(!TrickyWords::isDue(word, seen.addDays(days).addSecs(-1)));
    QVERIFY(TrickyWords::isDue(word, seen.addDays(days)));
}

void TrickyWordsTest::drawShouldFollowTheGeneratorExactly_data()
{
    // Pool cat, hat, pig, dog, sun; cat (box 1, seen 3 days ago) and dog (box 2, 2 days)
    // are due; pig (box 5, 3 days ago) is not; hat and sun were never played.
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("drawsUsed");
    // First draw below one half: the second picks among the due words (cat=0, dog=3).
    QTest::newRow("due-first") << QList<double>{0.2, 0.1} << 0 << 2;
    QTest::newRow("due-second") << QList<double>{0.49, 0.99} << 3 << 2;
    // Otherwise the second draw picks from the whole pool of five.
    QTest::newRow("uniform-half") << QList<double>{0.5, 0.45} << 2 << 2;
    QTest::newRow("uniform-last") << QList<double>{0.9, 0.99} << 4 << 2;
}

void TrickyWordsTest::drawShouldFollowTheGeneratorExactly()
{
    QFETCH(QList<double>, draws);
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    const QHash<QString, WordBox> boxes{
        {"cat", {1, now.addDays(-3)}},
        {"dog", {2, now.addDays(-2)}},
        {"pig", {5, now.addDays(-3)}},
    };
    const QStringList pool{"cat", "hat", "pig", "dog", "sun"};
    int used = 0;
    const int picked = TrickyWords::pickIndex(pool, boxes, now, [&] { return draws.at(used++); });
    QTEST(picked, "picked");
    QTEST(used, "drawsUsed");

    // No due word: one uniform draw, as the game's own choice makes.
    used = 0;
    const QHash<QString, WordBox> nothingDue{{"cat", {5, now}}};
    QCOMPARE(TrickyWords::pickIndex(pool, nothingDue, now, [&] { return draws.at(used++); }),
             int(pool.size() * draws.at(0)));
    QCOMPARE(used, 1);
    QCOMPARE(TrickyWords::pickIndex({}, boxes, now, [] { return 0.0; }), -1);
}

void TrickyWordsTest::halfOfTheDrawsShouldGoToDueWords()
{
    // One due word in a pool of ten: it comes about 0.5 + 0.5 / 10 of the time.
    QStringList pool;
    for (int i = 0; i < 10; ++i)
        pool.append(QStringLiteral("w%1").arg(i));
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    const QHash<QString, WordBox> boxes{{"w7", {1, now.addDays(-1)}}};
    QRandomGenerator generator(24);
    const int rounds = 20000;
    int due = 0;
    for (int i = 0; i < rounds; ++i) {
        if (TrickyWords::pickIndex(pool, boxes, now, [&] { return generator.generateDouble(); }) == 7)
            ++due;
    }
    QVERIFY2(qAbs(double(due) / rounds - 0.55) < 0.015, qPrintable(QString::number(double(due) / rounds)));
}

QTEST_APPLESS_MAIN(TrickyWordsTest)
#include "tst_trickywords.moc"
