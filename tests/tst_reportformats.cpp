/*
 * Checks the three export formats built from recorded attempts: CSV text, a JSON array and one
 * learning statement per attempt, plus the rule that picks a statement's verb. twoAttempts gives a
 * shared pair of rows, one with wrong letters, hints and replays filled in and one with text that
 * needs CSV quoting and a half-hour negative offset, so each format test checks the same inputs.
 * The formula tests and the verb tests are data-driven, with each row building its own single
 * Attempt. No widgets are created, so the test runs without an application object.
 */
#include "ReportFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QList<Attempt> twoAttempts()
{
    Attempt cat;
    cat.childId = 3;
    cat.childName = QStringLiteral("Mia");
    cat.word = QStringLiteral("cat");
    cat.list = QStringLiteral("at family");
    // An offset of 3600 seconds is expected back as +01:00 in every format's timestamp.
    cat.started = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 4), Qt::OffsetFromUTC, 3600);
    // Seconds are rounded to one decimal: 12.34 is expected as 12.3 in the CSV and JSON and as
    // PT12.3S in the statement, and 0.96 below becomes 1.0.
    cat.seconds = 12.34;
    // Letter and slot pairs, kept in this order: the CSV expects x@2 b@1, and the JSON's first
    // entry has letter x and slot 2.
    cat.wrongLetters = {{QLatin1Char('x'), 2}, {QLatin1Char('b'), 1}};
    cat.hints = 1;
    cat.replays = 2;
    // firstTry is left unset, and the expected row reads no for first_try but yes for finished.
    cat.finished = true;

    Attempt the;
    the.childId = 4;
    // A name and a list an adult typed: a comma, quotes.
    the.childName = QStringLiteral("Lou, \"Lulu\"");
    the.word = QStringLiteral("the");
    the.list = QStringLiteral("Week 12, hard");
    // -(4*3600 + 30*60) is -16200 seconds, expected as -04:30.
    the.started = QDateTime(QDate(2026, 3, 2), QTime(16, 0, 0), Qt::OffsetFromUTC, -(4 * 3600 + 30 * 60));
    // Wrong letters, hints, replays and finished are left unset, and the row expects an empty
    // field, 0, 0 and no.
    the.seconds = 0.96;
    return {cat, the};
}

} // namespace

class ReportFormatsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvShouldHoldOneQuotedRowPerAttempt();
    void csvShouldKeepFormulasOutOfSpreadsheets_data();
    void csvShouldKeepFormulasOutOfSpreadsheets();
    void jsonShouldCarryTheSameFieldsTyped();
    void xapiShouldGiveOneStatementPerAttempt();
    void verbShouldFollowHowTheAttemptEnded_data();
    void verbShouldFollowHowTheAttemptEnded();
};

void ReportFormatsTest::csvShouldHoldOneQuotedRowPerAttempt()
{
    // An empty list still yields the header row, ending in CR LF like every row.
    QCOMPARE(ReportFormats::csv({}),
             QByteArray("child,word,list,started,seconds,first_try,wrong_letters,hints,replays,finished\r\n"));
    // Fields holding a comma or a quote are wrapped in double quotes, with inner quotes doubled:
    // Week 12, hard is quoted for its comma, while at family is not.
    QCOMPARE(ReportFormats::csv(twoAttempts()),
             QByteArray("child,word,list,started,seconds,first_try,wrong_letters,hints,replays,finished\r\n"
                        "Mia,cat,at family,2026-03-02T09:15:04+01:00,12.3,no,x@2 b@1,1,2,yes\r\n"
                        "\"Lou, \"\"Lulu\"\"\",the,\"Week 12, hard\",2026-03-02T16:00:00-04:30,1.0,no,,0,0,no\r\n"));
}

void ReportFormatsTest::csvShouldKeepFormulasOutOfSpreadsheets_data()
{
    // A child's name, as typed, and the fields of its row as they reach the file.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    // Each of =, +, - and @ as the first character gets an apostrophe put in front.
    QTest::newRow("equals") << "=1+2" << QByteArray("'=1+2");
    QTest::newRow("plus") << "+31 Mia" << QByteArray("'+31 Mia");
    QTest::newRow("minus") << "-Mia" << QByteArray("'-Mia");
    QTest::newRow("at") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    // The apostrophe comes first, inside the quotes a comma needs.
    QTest::newRow("formula-with-comma") << "=HYPERLINK(\"x\",1)" << QByteArray("\"'=HYPERLINK(\"\"x\"\",1)\"");
    // Only the first character counts.
    QTest::newRow("sign-inside") << "Mia=Lou" << QByteArray("Mia=Lou");
    // A leading apostrophe is not a guarded character, so nothing is added.
    QTest::newRow("apostrophe-already") << "'=1" << QByteArray("'=1");
    QTest::newRow("plain") << "Mia" << QByteArray("Mia");
}

void ReportFormatsTest::csvShouldKeepFormulasOutOfSpreadsheets()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    Attempt a;
    a.childName = name;
    a.word = QStringLiteral("cat");
    // The list is the adult's text too: the same guard.
    a.list = name;
    // An offset of zero is expected as +00:00, not Z.
    a.started = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 0);
    // The output is header CR LF, then row CR LF, so splitting on LF gives three parts: the
    // header, the row with its trailing CR, and an empty tail.
    const QList<QByteArray> lines = ReportFormats::csv({a}).split('\n');
    QCOMPARE(lines.size(), 3);
    // The same guarded field is expected in both the child and the list columns.
    QCOMPARE(lines.at(1), field + ",cat," + field + ",2026-03-02T09:00:00+00:00,0.0,no,,0,0,no\r");
}

void ReportFormatsTest::jsonShouldCarryTheSameFieldsTyped()
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ReportFormats::json(twoAttempts()), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray rows = document.array();
    QCOMPARE(rows.size(), 2);
    const QJsonObject cat = rows.at(0).toObject();
    QCOMPARE(cat.value("child").toString(), QStringLiteral("Mia"));
    QCOMPARE(cat.value("started").toString(), QStringLiteral("2026-03-02T09:15:04+01:00"));
    // Seconds arrive as a JSON number, not text, and QCOMPARE on doubles is fuzzy.
    QCOMPARE(cat.value("seconds").toDouble(), 12.3);
    QCOMPARE(cat.value("first_try").toBool(), false);
    QCOMPARE(cat.value("finished").toBool(), true);
    // wrong_letters is an array of objects with letter and slot keys, not the x@2 text of the CSV.
    QCOMPARE(cat.value("wrong_letters").toArray().at(0).toObject().value("letter").toString(), QStringLiteral("x"));
    QCOMPARE(cat.value("wrong_letters").toArray().at(0).toObject().value("slot").toInt(), 2);
    QCOMPARE(rows.at(1).toObject().value("list").toString(), QStringLiteral("Week 12, hard"));
}

void ReportFormatsTest::xapiShouldGiveOneStatementPerAttempt()
{
    // The second argument is the host name, which ends up in the actor's account home page.
    const QByteArray first = ReportFormats::xapi(twoAttempts(), QStringLiteral("kitchen-pc"));
    const QJsonArray statements = QJsonDocument::fromJson(first).array();
    QCOMPARE(statements.size(), 2);
    const QJsonObject cat = statements.at(0).toObject();
    QCOMPARE(cat.value("version").toString(), QStringLiteral("1.0.3"));
    const QJsonObject account = cat.value("actor").toObject().value("account").toObject();
    QCOMPARE(account.value("homePage").toString(), QStringLiteral("file://kitchen-pc/"));
    // The account name is child- followed by childId, while the actor's display name is the
    // child's name.
    QCOMPARE(account.value("name").toString(), QStringLiteral("child-3"));
    QCOMPARE(cat.value("actor").toObject().value("name").toString(), QStringLiteral("Mia"));
    // cat finished but had a wrong letter, which the verb table maps to completed.
    QCOMPARE(cat.value("verb").toObject().value("id").toString(),
             QStringLiteral("http://adlnet.gov/expapi/verbs/completed"));
    QCOMPARE(cat.value("object").toObject().value("id").toString(), QStringLiteral("urn:vantix-zorbel:word:cat"));
    const QJsonObject result = cat.value("result").toObject();
    // success false with completion true follows from the same finished-but-not-first-try state.
    QCOMPARE(result.value("success").toBool(), false);
    QCOMPARE(result.value("completion").toBool(), true);
    QCOMPARE(result.value("duration").toString(), QStringLiteral("PT12.3S"));
    QCOMPARE(cat.value("timestamp").toString(), QStringLiteral("2026-03-02T09:15:04+01:00"));
    const QJsonObject list = cat.value("context")
                                 .toObject()
                                 .value("contextActivities")
                                 .toObject()
                                 .value("grouping")
                                 .toArray()
                                 .at(0)
                                 .toObject();
    // The space in the list name is percent-encoded inside the grouping id.
    QCOMPARE(list.value("id").toString(), QStringLiteral("urn:vantix-zorbel:list:at%20family"));

    // Statement ids are UUIDs, distinct per attempt and the same on a second export.
    const QString id = cat.value("id").toString();
    QVERIFY(!QUuid::fromString(id).isNull());
    QVERIFY(id != statements.at(1).toObject().value("id").toString());
    // Ids depend on the attempts and the host name, not on the call, so exporting twice gives
    // identical bytes and a different host changes them.
    QCOMPARE(ReportFormats::xapi(twoAttempts(), QStringLiteral("kitchen-pc")), first);
    QVERIFY(ReportFormats::xapi(twoAttempts(), QStringLiteral("other-pc")) != first);
}

void ReportFormatsTest::verbShouldFollowHowTheAttemptEnded_data()
{
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("wrongLetter");
    QTest::addColumn<QString>("verb");
    // Columns: finished, whether a wrong letter was placed, and the expected verb.
    QTest::newRow("right-first-try") << true << false << "passed";
    QTest::newRow("finished-after-a-wrong-letter") << true << true << "completed";
    QTest::newRow("left-after-a-wrong-letter") << false << true << "failed";
    QTest::newRow("left-with-no-wrong-letter") << false << false << "attempted";
}

void ReportFormatsTest::verbShouldFollowHowTheAttemptEnded()
{
    QFETCH(bool, finished);
    QFETCH(bool, wrongLetter);
    Attempt a;
    a.finished = finished;
    // firstTry is derived from the other two columns so each row stays consistent: it is true only
    // when the word was finished with no wrong letter.
    a.firstTry = finished && !wrongLetter;
    if (wrongLetter)
        a.wrongLetters.append({QLatin1Char('q'), 1});
    // QTEST compares the result with the verb column of the current data row.
    QTEST(ReportFormats::verbOf(a), "verb");
}

QTEST_APPLESS_MAIN(ReportFormatsTest)
#include "tst_reportformats.moc"
