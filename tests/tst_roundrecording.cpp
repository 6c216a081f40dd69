/*
 * Plays rounds through the game window, then reads the learning record back from the fixture's
 * ResourceFiles folder and checks each attempt through the CSV report's columns. recorded has to
 * be the last step of a test, because it ends the program before reading. A separate data-driven
 * test checks how RoundRecording::listOf turns a sound file's path into the list name stored with
 * an attempt.
 */
#include "Elements.h"
#include "LearningRecord.h"
#include "ReportFormats.h"
#include "RoundRecording.h"
#include "TestProgram.h"
#include "Zorbel.h"

#include <QPointer>
#include <QTest>

// Rounds played through the game's window end up in the learning record beside the
// adult's data, as the report shows them.
class RoundRecordingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finishedAndLeftWordsShouldBeRecorded();
    void wordOpenWhenTheProgramEndsShouldBeKeptUnfinished();
    void listShouldBeTheGradeOrTheFamily_data();
    void listShouldBeTheGradeOrTheFamily();

private:
    static QList<Attempt> recorded(TestProgram &session)
    {
        // Ending the program finishes the record's writer.
        session.program.reset();
        // The reset has to come first so the read sees the finished record, and the session's
        // program is gone afterwards.
        LearningRecord record(session.fixture.path(QStringLiteral("ResourceFiles")));
        return record.attempts();
    }
};

void RoundRecordingTest::finishedAndLeftWordsShouldBeRecorded()
{
    TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
    QPointer<Zorbel> first = session.play();
    // Slot indexes here start at 0, but the record counts from 1, so the wrong x on index 1 is
    // reported as x@2.
    dropOnSlot(first, tileOf('c'), 0);
    // A wrong x on the second letter, then the right letters.
    dropOnSlot(first, tileOf('x'), 1);
    dropOnSlot(first, tileOf('a'), 1);
    dropOnSlot(first, tileOf('t'), 2);
    // Called directly so the round ends without waiting for the timer.
    first->CorrectTimer_Timer();
    QTest::mouseClick(first->PlayAgainButton, Qt::LeftButton);
    // Play Again deletes this window later, so the test waits until the guarded pointer clears.
    QTRY_VERIFY(first.isNull());

    Zorbel *next = session.screens().get<Zorbel>(ScreenId::Zorbel);
    // One hint and one replay come before a wrong q on index 2, and these are expected as 1, 1 and
    // q@3.
    QTest::mouseClick(next->windowHandle(), Qt::LeftButton, {}, centre(next->HintButton));
    QTest::mouseClick(next->windowHandle(), Qt::LeftButton, {}, centre(next->PlayWordAgainButton));
    dropOnSlot(next, tileOf('q'), 2);
    QTest::mouseClick(next->windowHandle(), Qt::LeftButton, {}, centre(next->ExitButton));
    QVERIFY(session.screens().isVisible(ScreenId::Welcome));

    const QList<Attempt> attempts = recorded(session);
    QCOMPARE(attempts.size(), 2);
    const QList<QByteArray> rows = ReportFormats::csv(attempts).split('\n');
    // trimmed drops the CR left by splitting on LF; columns 5 to 9 are first_try, wrong_letters,
    // hints, replays and finished.
    const QList<QByteArray> cat = rows.at(1).trimmed().split(',');
    QCOMPARE(cat.at(1), QByteArray("cat"));
    QCOMPARE(cat.at(2), QByteArray("at family"));
    // The wrong x makes the finished round not a first try, and no hint or replay was used in it.
    QCOMPARE(cat.at(5), QByteArray("no"));
    QCOMPARE(cat.at(6), QByteArray("x@2"));
    QCOMPARE(cat.at(7), QByteArray("0"));
    QCOMPARE(cat.at(8), QByteArray("0"));
    QCOMPARE(cat.at(9), QByteArray("yes"));
    const QList<QByteArray> left = rows.at(2).trimmed().split(',');
    QCOMPARE(left.at(1), QByteArray("cat"));
    QCOMPARE(left.at(5), QByteArray("no"));
    QCOMPARE(left.at(6), QByteArray("q@3"));
    QCOMPARE(left.at(7), QByteArray("1"));
    QCOMPARE(left.at(8), QByteArray("1"));
    QCOMPARE(left.at(9), QByteArray("no"));
    // Both rounds play cat, the only file, so their order is checked by start time.
    QVERIFY(attempts.at(1).started >= attempts.at(0).started);
}

void RoundRecordingTest::wordOpenWhenTheProgramEndsShouldBeKeptUnfinished()
{
    TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
    Zorbel *zorbel = session.play();
    dropOnSlot(zorbel, tileOf('c'), 0);
    dropOnSlot(zorbel, tileOf('a'), 1);
    // The reset comes while the word is still open, and the attempt is stored as unfinished rather
    // than dropped.
    const QList<Attempt> attempts = recorded(session);
    QCOMPARE(attempts.size(), 1);
    QVERIFY(!attempts.constFirst().finished);
    QVERIFY(!attempts.constFirst().firstTry);
    QVERIFY(attempts.constFirst().wrongLetters.isEmpty());
}

void RoundRecordingTest::listShouldBeTheGradeOrTheFamily_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("list");
    // Grade folders such as PREKDolch, KDolch and GRADE3Dolch map to their display labels.
    QTest::newRow("pre-k") << "/data/ResourceFiles/MP3Files/PREKDolch/the.mp3"
                           << "Pre-K";
    QTest::newRow("kindergarten") << "/data/ResourceFiles/MP3Files/KDolch/you.mp3"
                                  << "Kindergarten";
    QTest::newRow("grade-3") << "/data/ResourceFiles/MP3Files/GRADE3Dolch/off.mp3"
                             << "Grade 3";
    // Any other folder gives its own name as the list, spaces kept.
    QTest::newRow("family") << "/home/a/.local/share/vantix-zorbel/MP3Files/Week 12/cat.mp3"
                            << "Week 12";
    // An empty path gives an empty list.
    QTest::newRow("not-found") << ""
                               << "";
}

void RoundRecordingTest::listShouldBeTheGradeOrTheFamily()
{
    QFETCH(QString, path);
    QTEST(RoundRecording::listOf(path), "list");
}

QTEST_MAIN(RoundRecordingTest)
#include "tst_roundrecording.moc"
