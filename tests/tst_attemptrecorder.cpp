#include "AttemptRecorder.h"

#include <QTest>

namespace {

// A clock the test moves by hand.
struct FakeClock
{
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 4), Qt::OffsetFromUTC, 3600);
    AttemptRecorder::Clock function()
    {
        return [this] { return now; };
    }
    void advance(qint64 ms) { now = now.addMSecs(ms); }
};

} // namespace

// What a round reports becomes attempts: one per word started, kept once, when the word
// is completed or left.
class AttemptRecorderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundOfEventsShouldGiveOneAttempt_data();
    void roundOfEventsShouldGiveOneAttempt();
    void nextWordOrLeavingShouldKeepTheOpenWordUnfinished();
    void eventsAfterTheEndShouldChangeNothing();
    void clockSetBackShouldNotGiveNegativeSeconds();
};

void AttemptRecorderTest::roundOfEventsShouldGiveOneAttempt_data()
{
    // Each event: "c0+" a right c into slot index 0, "x1-" a wrong x into slot index 1,
    // "h" a hint, "r" the recording again, "w" 1.5 s waiting; the attempt ends with
    // "done" (completed) or "left".
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("firstTry");
    QTest::addColumn<QString>("wrongLetters");
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("replays");
    QTest::addColumn<double>("seconds");

    QTest::newRow("right-at-first-try") << QStringList{"c0+", "w", "a1+", "t2+", "done"} << true << true << "" << 0 << 0
                                        << 1.5;
    QTest::newRow("wrong-x-on-slot-2-then-right")
        << QStringList{"c0+", "x1-", "w", "a1+", "w", "t2+", "done"} << true << false << "x@2" << 0 << 0 << 3.0;
    QTest::newRow("wrong-letters-kept-in-order") << QStringList{"b0-", "d2-", "b0-", "c0+", "a1+", "t2+", "done"}
                                                 << true << false << "b@1 d@3 b@1" << 0 << 0 << 0.0;
    // Hints and hearing the word again do not count as wrong: first try stays right.
    QTest::newRow("hints-and-replays-counted")
        << QStringList{"h", "r", "h", "c0+", "r", "a1+", "t2+", "done"} << true << true << "" << 2 << 2 << 0.0;
    QTest::newRow("left-without-a-letter") << QStringList{"w", "left"} << false << false << "" << 0 << 0 << 1.5;
    QTest::newRow("left-after-right-letters-is-not-first-try")
        << QStringList{"c0+", "a1+", "left"} << false << false << "" << 0 << 0 << 0.0;
}

void AttemptRecorderTest::roundOfEventsShouldGiveOneAttempt()
{
    QFETCH(QStringList, events);
    FakeClock clock;
    const QDateTime start = clock.now;
    QList<Attempt> kept;
    AttemptRecorder recorder([&kept](const Attempt &a) { kept.append(a); }, clock.function());

    recorder.wordStarted(7, QStringLiteral("cat"), QStringLiteral("at family"));
    for (const QString &event : events) {
        if (event == QLatin1String("w"))
            clock.advance(1500);
        else if (event == QLatin1String("h"))
            recorder.hintUncovered();
        else if (event == QLatin1String("r"))
            recorder.replayed();
        else if (event == QLatin1String("done"))
            recorder.wordCompleted();
        else if (event == QLatin1String("left"))
            recorder.wordLeft();
        else
            recorder.letterPlaced(event.mid(1, 1).toInt(), event.at(0), event.endsWith(QLatin1Char('+')));
    }

    QCOMPARE(kept.size(), 1);
    QVERIFY(!recorder.isOpen());
    const Attempt &a = kept.constFirst();
    QCOMPARE(a.childId, 7);
    QCOMPARE(a.word, QStringLiteral("cat"));
    QCOMPARE(a.list, QStringLiteral("at family"));
    QCOMPARE(a.started, start);
    QCOMPARE(a.started.offsetFromUtc(), 3600);
    QTEST(a.finished, "finished");
    QTEST(a.firstTry, "firstTry");
    QTEST(WrongLetters::toText(a.wrongLetters), "wrongLetters");
    QTEST(a.hints, "hints");
    QTEST(a.replays, "replays");
    QTEST(a.seconds, "seconds");
}

void AttemptRecorderTest::nextWordOrLeavingShouldKeepTheOpenWordUnfinished()
{
    FakeClock clock;
    QList<Attempt> kept;
    {
        AttemptRecorder recorder([&kept](const Attempt &a) { kept.append(a); }, clock.function());
        recorder.wordStarted(0, QStringLiteral("cat"), QStringLiteral("at family"));
        recorder.letterPlaced(1, QLatin1Char('x'), false);
        clock.advance(2000);
        // Play again before finishing: the next word starts.
        recorder.wordStarted(0, QStringLiteral("hat"), QStringLiteral("at family"));
        QCOMPARE(kept.size(), 1);
        QVERIFY(recorder.isOpen());
        QCOMPARE(recorder.current()->word, QStringLiteral("hat"));
        clock.advance(500);
        // The program ends with a word open.
    }
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(0).word, QStringLiteral("cat"));
    QVERIFY(!kept.at(0).finished);
    QCOMPARE(WrongLetters::toText(kept.at(0).wrongLetters), QStringLiteral("x@2"));
    QCOMPARE(kept.at(0).seconds, 2.0);
    QCOMPARE(kept.at(1).word, QStringLiteral("hat"));
    QVERIFY(!kept.at(1).finished);
    QCOMPARE(kept.at(1).seconds, 0.5);
}

void AttemptRecorderTest::eventsAfterTheEndShouldChangeNothing()
{
    QList<Attempt> kept;
    AttemptRecorder recorder([&kept](const Attempt &a) { kept.append(a); });
    // Nothing started yet.
    recorder.letterPlaced(0, QLatin1Char('x'), false);
    recorder.hintUncovered();
    recorder.wordCompleted();
    recorder.wordLeft();
    QVERIFY(kept.isEmpty());

    recorder.wordStarted(0, QStringLiteral("a"), QStringLiteral("Pre-K"));
    recorder.letterPlaced(0, QLatin1Char('a'), true);
    recorder.wordCompleted();
    // After the word is complete the child may still drag tiles about; that belongs to no
    // attempt, and the Exit that follows keeps nothing more.
    recorder.letterPlaced(0, QLatin1Char('q'), false);
    recorder.replayed();
    recorder.wordLeft();
    QCOMPARE(kept.size(), 1);
    QVERIFY(kept.constFirst().finished);
    QVERIFY(kept.constFirst().firstTry);
    QVERIFY(kept.constFirst().wrongLetters.isEmpty());
    QCOMPARE(kept.constFirst().replays, 0);
}

void AttemptRecorderTest::clockSetBackShouldNotGiveNegativeSeconds()
{
    FakeClock clock;
    QList<Attempt> kept;
    AttemptRecorder recorder([&kept](const Attempt &a) { kept.append(a); }, clock.function());
    recorder.wordStarted(0, QStringLiteral("cat"), QStringLiteral("at family"));
    clock.advance(-3600 * 1000);
    recorder.wordCompleted();
    QCOMPARE(kept.constFirst().seconds, 0.0);
}

QTEST_APPLESS_MAIN(AttemptRecorderTest)
#include "tst_attemptrecorder.moc"
