/*
 * Runs a copy of the built program with --report options in a child process and checks its exit
 * code, standard output and standard error. initTestCase writes one library and record that every
 * row shares: Mia has a cat attempt and a hat attempt, and Leo has none. Rows with status 0 must
 * print nothing on standard error, and the other rows must print only there.
 */
#include "Fixture.h"
#include "LearningRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

// --report as an adult runs it: the built program copied beside a small ResourceFiles that
// holds a learning record, with no display.
class ReportCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reportShouldAnswerOnStandardOutput_data();
    void reportShouldAnswerOnStandardOutput();

private:
    // Kept for the whole run, so the folder lasts through every row.
    Fixture m_fixture;
    QString m_program;
};

void ReportCommandTest::initTestCase()
{
    m_fixture.writeSmallLibrary();
    m_program = m_fixture.path(QStringLiteral("vantix-zorbel"));
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), m_program));
    LearningRecord record(m_fixture.path(QStringLiteral("ResourceFiles")));
    const qint64 mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
    QVERIFY(record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")));
    Attempt cat;
    cat.childId = mia;
    cat.word = QStringLiteral("cat");
    cat.list = QStringLiteral("at family");
    cat.started = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 4), Qt::OffsetFromUTC, 3600);
    cat.seconds = 7.25;
    // One wrong letter, x, which the report writes as x@2.
    cat.wrongLetters = {{QLatin1Char('x'), 2}};
    cat.finished = true;
    QVERIFY(record.saveAttempt(cat));
    // hat copies cat but is three days later, has no wrong letters and is left unfinished.
    Attempt hat = cat;
    hat.word = QStringLiteral("hat");
    hat.started = cat.started.addDays(3);
    hat.wrongLetters.clear();
    hat.finished = false;
    QVERIFY(record.saveAttempt(hat));
}

void ReportCommandTest::reportShouldAnswerOnStandardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Standard output exactly, or for json and xapi the number of elements.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("elements");

    const QByteArray header = "child,word,list,started,seconds,first_try,wrong_letters,hints,replays,finished\r\n";
    // 7.25 seconds is written with one decimal as 7.3, and first_try is no because firstTry is
    // never set here. Times keep their +01:00 offset, and rows end in CRLF.
    const QByteArray catRow = "Mia,cat,at family,2026-03-02T09:15:04+01:00,7.3,no,x@2,0,0,yes\r\n";
    const QByteArray hatRow = "Mia,hat,at family,2026-03-05T09:15:04+01:00,7.3,no,,0,0,no\r\n";
    QTest::newRow("csv-by-default") << QStringList{"--report"} << 0 << header + catRow + hatRow << -1;
    // Child names match regardless of case, so mia finds Mia.
    QTest::newRow("one-child") << QStringList{"--report", "--child", "mia", "--format", "csv"} << 0
                               << header + catRow + hatRow << -1;
    // A child with no attempts gives the header only.
    QTest::newRow("child-with-nothing") << QStringList{"--report", "--child", "Leo"} << 0 << header << -1;
    // From 2026-03-03 on, the Monday cat attempt drops out.
    QTest::newRow("since-a-day") << QStringList{"--report", "--since", "2026-03-03"} << 0 << header + hatRow << -1;
    // json gives an array holding both attempts.
    QTest::newRow("json") << QStringList{"--report", "--format", "json"} << 0 << QByteArray() << 2;
    // The --format=xapi form is accepted too; from 2026-03-05 only hat is left, which gives one
    // element.
    QTest::newRow("xapi") << QStringList{"--report", "--format=xapi", "--since", "2026-03-05"} << 0 << QByteArray()
                          << 1;

    QTest::newRow("unknown-format") << QStringList{"--report", "--format", "xml"} << 1 << QByteArray() << -1;
    QTest::newRow("unknown-child") << QStringList{"--report", "--child", "Zed"} << 1 << QByteArray() << -1;
    // February 30 is not a day, and a day must be written year-month-day.
    QTest::newRow("bad-day") << QStringList{"--report", "--since", "2026-02-30"} << 1 << QByteArray() << -1;
    QTest::newRow("day-not-iso") << QStringList{"--report", "--since", "03/02/2026"} << 1 << QByteArray() << -1;
    // Report options without --report, stray words, another mode's option and an option given
    // twice are all errors.
    QTest::newRow("option-without-report") << QStringList{"--child", "Mia"} << 1 << QByteArray() << -1;
    QTest::newRow("words-after-report") << QStringList{"--report", "cat"} << 1 << QByteArray() << -1;
    QTest::newRow("with-a-family-option") << QStringList{"--report", "--list-families"} << 1 << QByteArray() << -1;
    QTest::newRow("child-twice") << QStringList{"--report", "--child", "Mia", "--child", "Leo"} << 1 << QByteArray()
                                 << -1;
}

void ReportCommandTest::reportShouldAnswerOnStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(int, elements);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(m_program, arguments);
    // Waits up to 30 seconds for the program to end.
    QVERIFY(process.waitForFinished(30000));
    const QByteArray stdOut = process.readAllStandardOutput();
    const QByteArray stdErr = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // The standard error text is shown when the exit code differs.
    QVERIFY2(process.exitCode() == status, stdErr.constData());
    if (status != 0) {
        QVERIFY(stdOut.isEmpty());
        QVERIFY(!stdErr.isEmpty());
        return;
    }
    QVERIFY2(stdErr.isEmpty(), stdErr.constData());
    if (elements < 0) {
        QCOMPARE(stdOut, out);
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stdOut, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The output must be a top-level JSON array, whose size is the number of elements.
        QCOMPARE(document.array().size(), elements);
    }
}

QTEST_APPLESS_MAIN(ReportCommandTest)
#include "tst_reportcommand.moc"
