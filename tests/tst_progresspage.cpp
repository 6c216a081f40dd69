/*
 * Tests the progress page against a fixed clock and a small record of two children, so that each
 * figure, period start, chart bar and exported row can be worked out by hand. Before each test,
 * init gives it a fresh temporary folder. The test writes a record there through LearningRecord,
 * builds a ProgressPage on that folder, starts a reading and waits with SETTLE before looking at
 * labels found by accessible or object name. Other tests cover the chart's bars and printed image,
 * CSV and PDF export, and how a damaged or read-only record is reported through the page's notice.
 */
#include "LearningRecord.h"
#include "ProgressChart.h"
#include "ProgressPage.h"
#include "ProgressPrint.h"
#include "ReportFormats.h"
#include "Unprivileged.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Waits for the page's latest reading.
#define SETTLE(page) QTRY_VERIFY_WITH_TIMEOUT(!(page).isLoading(), 20000)

namespace {

// Wednesday noon of a week that starts on Monday 2 March.
const QDateTime Now(QDate(2026, 3, 4), QTime(12, 0));

// Builds a local time in Now's year, so that rows and expected period starts line up with the
// fixed clock; the minute defaults to zero.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// A small record whose figures can be worked out by hand. Mia this week (Monday 2 March
// on): bed missed twice (d for b), cat right at the first try five times (so in the last
// box); 7 words, 5 right, 1.5 + 1.5 + 0.8 minutes. The week before: dog, right. In
// January: sun, left unfinished after an n on the s. Leo: hat, right, ten minutes, Tuesday.
void fill(LearningRecord &record, qint64 mia, qint64 leo)
{
    // One attempt to save. wrong is the text handed to WrongLetters::fromText, and an empty text
    // means no wrong letters.
    struct Row
    {
        qint64 child;
        const char *word;
        QDateTime started;
        double seconds;
        const char *wrong;
        bool finished;
    };
    const Row rows[] = {
        {mia, "sun", at(1, 10, 9), 60, "n@1", false}, {mia, "dog", at(2, 25, 9), 120, "", true},
        {mia, "bed", at(3, 2, 9), 60, "d@1", true},   {mia, "cat", at(3, 2, 9, 1), 30, "", true},
        {mia, "bed", at(3, 3, 10), 90, "d@1", true},  {mia, "cat", at(3, 4, 8), 30, "", true},
        {mia, "cat", at(3, 4, 8, 1), 6, "", true},    {mia, "cat", at(3, 4, 8, 2), 6, "", true},
        {mia, "cat", at(3, 4, 8, 3), 6, "", true},    {leo, "hat", at(3, 3, 16), 600, "", true},
    };
    // Every row goes to the same list. firstTry is set only for finished attempts with no wrong
    // letters, so the unfinished sun and both beds count as played but not as right at the first
    // try.
    for (const Row &row : rows) {
        Attempt a;
        a.childId = row.child;
        a.word = QString::fromLatin1(row.word);
        a.list = QStringLiteral("Grade 1");
        a.started = row.started;
        a.seconds = row.seconds;
        a.wrongLetters = WrongLetters::fromText(QString::fromLatin1(row.wrong));
        a.finished = row.finished;
        a.firstTry = row.finished && a.wrongLetters.isEmpty();
        QVERIFY(record.saveAttempt(a));
    }
}

// Finds a figure by its label's accessible name. A missing label returns a text that names it, so
// a failed comparison shows which figure was absent instead of an empty string.
QString figure(const ProgressPage &page, const QString &name)
{
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        if (label->accessibleName() == name)
            return label->text();
    }
    return QStringLiteral("(no %1)").arg(name);
}

// Flattens the tree named tricky into one string per row, with cells joined by |. If there is no
// tree, the result has no rows. The empty-period message fills the first of three cells, so it
// reads as the message followed by two bars.
QStringList trickyRows(const ProgressPage &page)
{
    const auto *list = page.findChild<QTreeWidget *>(QStringLiteral("tricky"));
    QStringList rows;
    for (int r = 0; list && r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->topLevelItem(r)->text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class ProgressPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void periodShouldStartOnTheFirstDayOfItsWeek_data();
    void periodShouldStartOnTheFirstDayOfItsWeek();
    void barsShouldCoverEveryDayUpToAReadableNumber();
    void figuresShouldFollowTheChildAndThePeriod_data();
    void figuresShouldFollowTheChildAndThePeriod();
    void wordsBeforeAnyChildIsNamedShouldShowAsTheUnnamedPlayer();
    void emptyRecordShouldShowNothingPlayed();
    void exportShouldWriteTheShownChildsPeriodAsTheTerminalReportDoes();
    void exportToAFolderThatIsNotThereShouldSaySo();
    void printedChartShouldDrawEveryDaysBar();
    void pdfShouldBeWrittenWithTheChildsName();
    void damagedRecordShouldBeMovedAsideWithANotice_data();
    void damagedRecordShouldBeMovedAsideWithANotice();
    void gameNoticeShouldShowWhenThePageHasNone();
    void unwritableFolderShouldSayTheRecordIsNotKeptAndStillShowIt();

private:
    QString folder() const { return m_dir->path(); }
    // Replaced by init before each test, so every test starts in an empty folder; the previous
    // temporary folder goes when its object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Child ids as addChild returned them; every test that uses them sets them first.
    qint64 m_mia = 0;
    qint64 m_leo = 0;
};

void ProgressPageTest::initTestCase()
{
    // Weeks start on Monday here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void ProgressPageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void ProgressPageTest::periodShouldStartOnTheFirstDayOfItsWeek_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<ProgressPage::Period>("period");
    QTest::addColumn<QDateTime>("start");
    using P = ProgressPage::Period;
    // Now is a Wednesday, so its week starts at midnight two days earlier, on the Monday.
    QTest::newRow("week-on-wednesday") << Now << P::ThisWeek << at(3, 2, 0);
    // Midnight on a Monday is already inside the week that it starts.
    QTest::newRow("week-on-monday-midnight") << at(3, 2, 0) << P::ThisWeek << at(3, 2, 0);
    // The last minute of Sunday still belongs to the week begun six days before.
    QTest::newRow("week-on-sunday-night") << at(3, 8, 23, 59) << P::ThisWeek << at(3, 2, 0);
    // A Sunday early in the month reaches back to a Monday in the previous month.
    QTest::newRow("week-across-a-month") << at(3, 1, 10) << P::ThisWeek << at(2, 23, 0);
    // Twenty-eight days counting today, so the start is midnight 27 days before Now's day.
    QTest::newRow("four-weeks-is-28-days") << Now << P::FourWeeks << at(2, 5, 0);
    // All has no lower bound and gives an invalid QDateTime.
    QTest::newRow("all-has-no-start") << Now << P::All << QDateTime();
}

void ProgressPageTest::periodShouldStartOnTheFirstDayOfItsWeek()
{
    QFETCH(QDateTime, now);
    QFETCH(ProgressPage::Period, period);
    QTEST(ProgressPage::periodStart(period, now), "start");
}

void ProgressPageTest::barsShouldCoverEveryDayUpToAReadableNumber()
{
    // Minutes were played only on the Monday and the Wednesday of Now's week.
    const QList<ProgressSummary::DayMinutes> played{{QDate(2026, 3, 2), 1.5}, {QDate(2026, 3, 4), 0.5}};
    const ProgressChart::Bars week = ProgressChart::bars(played, QDate(2026, 3, 2), QDate(2026, 3, 8));
    QCOMPARE(week.days.size(), 7);
    QCOMPARE(week.days.constFirst(), QDate(2026, 3, 2));
    // Each day from Monday to Sunday gets a slot, and the days with no play stand at zero.
    QCOMPARE(week.minutes, (QList<double>{1.5, 0, 0.5, 0, 0, 0, 0}));
    // A long record keeps its latest days; the first played day drops out of view.
    const ProgressChart::Bars year = ProgressChart::bars(played, QDate(2025, 3, 1), QDate(2026, 3, 4));
    // A span of about a year is cut to MaxDays ending on the last day asked for, so the
    // Wednesday's 0.5 is the last bar.
    QCOMPARE(year.days.size(), ProgressChart::MaxDays);
    QCOMPARE(year.days.constLast(), QDate(2026, 3, 4));
    QCOMPARE(year.minutes.constLast(), 0.5);
    // A range that ends before it starts yields no days at all.
    QVERIFY(ProgressChart::bars(played, QDate(2026, 3, 4), QDate(2026, 3, 2)).days.isEmpty());
}

void ProgressPageTest::figuresShouldFollowTheChildAndThePeriod_data()
{
    QTest::addColumn<bool>("leo");
    QTest::addColumn<ProgressPage::Period>("period");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("rightOf");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QStringList>("tricky");
    // Mia this week played 60+30+90+30+6+6+6 = 228 seconds, which is 3.8 minutes, shown as 4. Five
    // right of seven is 71%, and bars holds one day per slot of the chosen period.
    QTest::addColumn<int>("bars");
    using P = ProgressPage::Period;
    // Minutes: 3.8 this week, 5.8 in four weeks, 6.8 in all, shown whole.
    QTest::newRow("mia-this-week") << false << P::ThisWeek << "7"
                                   << "71%"
                                   << "5 of 7"
                                   << "4" << QStringList{"bed|2|d for b"} << 7;
    // Four weeks reaches back to last week's dog, which was right: 8 words, 6 right, 75%, and 348
    // seconds make 5.8 minutes, shown as 6. All then adds the unfinished sun: 6 of 9 is 67%, and
    // its n for s joins the tricky list.
    QTest::newRow("mia-four-weeks") << false << P::FourWeeks << "8"
                                    << "75%"
                                    << "6 of 8"
                                    << "6" << QStringList{"bed|2|d for b"} << 28;
    // From 10 January to today: 54 days.
    QTest::newRow("mia-all") << false << P::All << "9"
                             << "67%"
                             << "6 of 9"
                             << "7" << QStringList{"bed|2|d for b", "sun|1|n for s"} << 54;
    // Leo's one hat took 600 seconds, which is ten minutes, and missed no letter, so his tricky
    // list is only the empty-period message.
    QTest::newRow("leo-this-week") << true << P::ThisWeek << "1"
                                   << "100%"
                                   << "1 of 1"
                                   << "10" << QStringList{"No word was missed in this period.||"} << 7;
}

void ProgressPageTest::figuresShouldFollowTheChildAndThePeriod()
{
    QFETCH(bool, leo);
    QFETCH(ProgressPage::Period, period);
    QFETCH(QStringList, tricky);
    {
        // The record is kept in its own block, so it is destroyed before the page reads the same
        // folder.
        LearningRecord record(folder());
        m_mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
        m_leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
        fill(record, m_mia, m_leo);
    }
    // No game notice is given, and the clock always returns Now, so period starts and bar counts
    // stay fixed.
    ProgressPage page(folder(), {}, [] { return Now; });
    page.reload();
    SETTLE(page);
    // The children by name; the first is shown first.
    auto *chooser = page.findChild<QComboBox *>(QStringLiteral("child"));
    // Children are listed by name, so Leo comes first although Mia was added first, and the page
    // starts on him.
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Leo"));
    QCOMPARE(chooser->itemText(1), QStringLiteral("Mia"));
    QCOMPARE(page.childId(), m_leo);
    // Chosen as the adult does, in the list.
    chooser->setCurrentIndex(leo ? 0 : 1);
    // setCurrentIndex alone does not emit activated, which is the signal a user's choice sends, so
    // it is emitted here by hand.
    Q_EMIT chooser->activated(chooser->currentIndex());
    page.setPeriod(period);
    // Changing the child and the period starts another reading, so the page has to settle again.
    SETTLE(page);

    QCOMPARE(page.childId(), leo ? m_leo : m_mia);
    QCOMPARE(chooser->currentText(), leo ? QStringLiteral("Leo") : QStringLiteral("Mia"));
    QTEST(figure(page, QStringLiteral("words played")), "words");
    QTEST(figure(page, QStringLiteral("right at the first try")), "accuracy");
    QTEST(figure(page, QStringLiteral("minutes played")), "minutes");
    QFETCH(QString, rightOf);
    // The second caption gives the right-of-total count behind the percentage.
    QCOMPARE(page.findChildren<QLabel *>(QStringLiteral("caption")).value(1)->text(),
             QStringLiteral("right at the first try (%1)").arg(rightOf));
    QCOMPARE(trickyRows(page), tricky);
    QTEST(int(page.sheet().bars.days.size()), "bars");
    // Mastery is where each word stands now, whatever the period.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("mastered"))->text(),
             leo ? QStringLiteral("None yet.") : QStringLiteral("cat"));
    // A record that reads and writes normally leaves no notice, and the notice label stays hidden.
    QVERIFY(page.notice().isEmpty());
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("notice"))->isHidden());
}

void ProgressPageTest::wordsBeforeAnyChildIsNamedShouldShowAsTheUnnamedPlayer()
{
    {
        LearningRecord record(folder());
        // No childId is set and no child was ever added, so the attempt shows under the unnamed
        // player.
        Attempt a;
        a.word = QStringLiteral("cat");
        a.started = at(3, 3, 9);
        a.seconds = 90;
        a.finished = a.firstTry = true;
        QVERIFY(record.saveAttempt(a));
    }
    ProgressPage page(folder(), {}, [] { return Now; });
    page.reload();
    SETTLE(page);
    QCOMPARE(page.choices().size(), 1);
    QCOMPARE(ProgressPage::displayName(page.choices().constFirst()), QStringLiteral("Unnamed player"));
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("child"))->currentText(), QStringLiteral("Unnamed player"));
    QCOMPARE(figure(page, QStringLiteral("words played")), QStringLiteral("1"));
    // 90 seconds is 1.5 minutes, shown rounded up as 2.
    QCOMPARE(figure(page, QStringLiteral("minutes played")), QStringLiteral("2"));
}

void ProgressPageTest::emptyRecordShouldShowNothingPlayed()
{
    for (const ProgressPage::Period period : {ProgressPage::Period::ThisWeek, ProgressPage::Period::All}) {
        // Nothing was ever written to the folder, and only setPeriod is called before waiting, so
        // setting the period has to start a reading by itself.
        ProgressPage page(folder(), {}, [] { return Now; });
        page.setPeriod(period);
        SETTLE(page);
        QCOMPARE(figure(page, QStringLiteral("words played")), QStringLiteral("0"));
        // With no words at all, 0 of 0 is shown as 0% rather than left blank.
        QCOMPARE(figure(page, QStringLiteral("right at the first try")), QStringLiteral("0%"));
        QCOMPARE(figure(page, QStringLiteral("minutes played")), QStringLiteral("0"));
        QCOMPARE(trickyRows(page), QStringList{"No word was missed in this period.||"});
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("mastered"))->text(), QStringLiteral("None yet."));
        QVERIFY(page.notice().isEmpty());
        // The week's seven days stand empty; all of nothing is today alone.
        const ProgressChart::Bars bars = page.sheet().bars;
        QCOMPARE(bars.days.size(), period == ProgressPage::Period::All ? 1 : 7);
        QCOMPARE(bars.minutes, QList<double>(bars.days.size(), 0.0));
    }
}

void ProgressPageTest::exportShouldWriteTheShownChildsPeriodAsTheTerminalReportDoes()
{
    {
        LearningRecord record(folder());
        m_mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
        m_leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
        fill(record, m_mia, m_leo);
        // A name a spreadsheet would take for a formula.
        QCOMPARE(record.renameChild(m_mia, QStringLiteral("=Mia")), LearningRecord::NameProblem::None);
    }
    ProgressPage page(folder(), {}, [] { return Now; });
    // Only setChild is called before waiting; the page has to read for that child without a
    // reload.
    page.setChild(m_mia);
    SETTLE(page);
    QCOMPARE(page.childId(), m_mia);
    const QString path = QDir(folder()).filePath(QStringLiteral("mia, week.csv"));
    // exportFinished carries a success flag and a message. The spy waits for it because the export
    // finishes later.
    QSignalSpy finished(&page, &ProgressPage::exportFinished);
    page.exportCsv(path);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.constFirst().at(0).toBool(), true);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text is split on \n alone, so each line keeps the \r of its CRLF ending, and the final
    // line break leaves an empty last element.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The header, Mia's seven words of this week, and the end of the last line.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(0),
             QByteArray("child,word,list,started,seconds,first_try,wrong_letters,hints,replays,finished\r"));
    // The last six characters of the ISO time are the local offset. Taking them from the same
    // formatter keeps the expected lines right in any time zone.
    const QByteArray offset = ReportFormats::isoTime(at(3, 2, 9)).right(6).toLatin1();
    // Rows run in time order, so Monday's first bed comes first: the name carries a leading
    // apostrophe, 60.0 seconds, not right at the first try.
    QCOMPARE(lines.at(1), "'=Mia,bed,Grade 1,2026-03-02T09:00:00" + offset + ",60.0,no,d@1,0,0,yes\r");
    // The seventh row is Wednesday's last cat at 08:03, 6.0 seconds, right at the first try with
    // no wrong letters.
    QCOMPARE(lines.at(7), "'=Mia,cat,Grade 1,2026-03-04T08:03:00" + offset + ",6.0,yes,,0,0,yes\r");
    QCOMPARE(lines.at(8), QByteArray());
    QVERIFY(finished.constFirst().at(1).toString().contains(QStringLiteral("7 words")));
    // The status label shows the same message that the signal carried.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("status"))->text(), finished.constFirst().at(1).toString());
}

void ProgressPageTest::exportToAFolderThatIsNotThereShouldSaySo()
{
    ProgressPage page(folder(), {}, [] { return Now; });
    page.reload();
    SETTLE(page);
    const QString path = QDir(folder()).filePath(QStringLiteral("gone/progress.csv"));
    QSignalSpy finished(&page, &ProgressPage::exportFinished);
    page.exportCsv(path);
    QVERIFY(finished.wait(20000));
    // A missing parent folder makes the export fail instead of being created, the message starts
    // with the save failure, and no file is left behind.
    QCOMPARE(finished.constFirst().at(0).toBool(), false);
    QVERIFY(finished.constFirst().at(1).toString().startsWith(QStringLiteral("Could not save ")));
    QVERIFY(!QFile::exists(path));
}

void ProgressPageTest::printedChartShouldDrawEveryDaysBar()
{
    // Three days of play in a week, the middle one empty: along a line low in the plot, the
    // bars' blue shows in three separate runs, left to right as the days go.
    ProgressPrint::Sheet sheet;
    sheet.chartTitle = QStringLiteral("Minutes played per day");
    sheet.bars = ProgressChart::bars({{QDate(2026, 3, 2), 4}, {QDate(2026, 3, 4), 8}, {QDate(2026, 3, 8), 2}},
                                     QDate(2026, 3, 2), QDate(2026, 3, 8));
    // The image comes back at twice the asked size: 1400 by 600 for 700 by 300.
    const QImage image = ProgressPrint::chartImage(sheet, QSize(700, 300));
    QCOMPARE(image.size(), QSize(1400, 600));
    // A bar pixel is strongly blue with little red or green, which keeps the dark axis and label
    // pixels out.
    const auto isBar = [](QRgb pixel) { return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) > 150; };
    // The first row from the bottom that is not the axis and its labels, where every bar is.
    int runs = 0;
    QList<int> starts;
    // Rows are scanned upward from the bottom until one shows any bar pixel. starts collects the x
    // of each run's left edge in that row.
    for (int y = image.height() - 1; y > 0 && runs == 0; --y) {
        bool inside = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool bar = isBar(image.pixel(x, y));
            if (bar && !inside)
                starts.append(x);
            inside = bar;
        }
        runs = int(starts.size());
        if (runs == 0)
            starts.clear();
    }
    QCOMPARE(runs, 3);
    // Monday, Wednesday and Sunday of seven slots: the gaps between them are one and three
    // slots wide.
    const double slot = (starts.at(1) - starts.at(0)) / 2.0;
    QVERIFY(qAbs((starts.at(2) - starts.at(1)) - 4 * slot) < slot / 4);
}

void ProgressPageTest::pdfShouldBeWrittenWithTheChildsName()
{
    {
        LearningRecord record(folder());
        m_mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
        m_leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
        fill(record, m_mia, m_leo);
    }
    ProgressPage page(folder(), {}, [] { return Now; });
    page.setChild(m_mia);
    SETTLE(page);
    QCOMPARE(page.sheet().child, QStringLiteral("Mia"));
    // The period text names the date of the week's Monday in the locale's long form.
    QVERIFY(page.sheet().period.contains(QStringLiteral("2 March 2026")));
    const QString path = QDir(folder()).filePath(QStringLiteral("progress.pdf"));
    QVERIFY(page.savePdf(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // A complete PDF starts with its header and ends with the end-of-file marker, trailing
    // whitespace aside.
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // One page, with the chart's picture on it.
    QVERIFY(pdf.contains("/Count 1"));
    QVERIFY(pdf.contains("/Subtype /Image"));
    // The document's title names the child (Qt writes it as UTF-16 with a byte-order mark).
    QByteArray title("\xfe\xff", 2);
    for (const QChar c : QStringLiteral("Progress of Mia"))
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xff);
    QVERIFY(pdf.contains(title));

    // Saving into a folder that does not exist returns false.
    QVERIFY(!page.savePdf(QDir(folder()).filePath(QStringLiteral("gone/progress.pdf"))));
}

void ProgressPageTest::damagedRecordShouldBeMovedAsideWithANotice_data()
{
    QTest::addColumn<bool>("headerReads");
    // Nothing of it reads: the page's quick look fails at once.
    QTest::newRow("garbage") << false;
    // The header and the first page read, the tables not: the quick look may show something
    // before the check finds the damage.
    QTest::newRow("damaged-pages") << true;
}

void ProgressPageTest::damagedRecordShouldBeMovedAsideWithANotice()
{
    QFETCH(bool, headerReads);
    const QString path = QDir(folder()).filePath(QLatin1String(LearningRecord::FileName));
    if (headerReads) {
        {
            LearningRecord record(folder());
            m_mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
            m_leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
            // Eight fills give the record far more rows, so the bytes written from offset 4096
            // fall past its header and first page.
            for (int i = 0; i < 8; ++i)
                fill(record, m_mia, m_leo);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4096));
        // 8192 bytes from offset 4096 on are overwritten, while the first 4096 bytes stay as
        // written.
        file.write(QByteArray(8192, '\xff'));
    } else {
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // A single byte repeated 5000 times, so no part of the file is a record.
        garbage.write(QByteArray(5000, '\x5a'));
    }
    // The game notice is always empty, so any notice shown comes from the page's own check.
    ProgressPage page(
        folder(), [] { return QString(); }, [] { return Now; });
    page.reload();
    SETTLE(page);
    QVERIFY2(page.notice().contains(QStringLiteral("moved aside")), qPrintable(page.notice()));
    const auto *notice = page.findChild<QLabel *>(QStringLiteral("notice"));
    QCOMPARE(notice->text(), page.notice());
    QVERIFY(!notice->isHidden());
    // What shows is the new, empty record.
    QCOMPARE(figure(page, QStringLiteral("words played")), QStringLiteral("0"));
    QCOMPARE(ProgressPage::displayName(page.choices().value(0)), QStringLiteral("Unnamed player"));
    // The damaged file is kept beside the new record, for whoever can mend it.
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*damaged*")}, QDir::Files).size(), 1);
}

void ProgressPageTest::gameNoticeShouldShowWhenThePageHasNone()
{
    const QString said = QStringLiteral("The learning record could not be read. It was moved aside.");
    ProgressPage page(
        folder(), [said] { return said; }, [] { return Now; });
    page.reload();
    SETTLE(page);
    QCOMPARE(page.notice(), said);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("notice"))->text(), said);
}

void ProgressPageTest::unwritableFolderShouldSayTheRecordIsNotKeptAndStillShowIt()
{
    // File permission bits do not stop root, so the read-only folder only matters to an
    // unprivileged user.
    RUN_AS_UNPRIVILEGED_WHEN_ROOT();
    {
        LearningRecord record(folder());
        m_mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
        m_leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
        fill(record, m_mia, m_leo);
    }
    // Read and search only, for the owner: the record can still be read, but nothing can be
    // created in the folder.
    QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    {
        ProgressPage page(folder(), {}, [] { return Now; });
        page.setChild(m_mia);
        SETTLE(page);
        // The notice must say that the record is not kept, and it must be visible.
        QVERIFY2(page.notice().contains(QStringLiteral("not kept")), qPrintable(page.notice()));
        QVERIFY(!page.findChild<QLabel *>(QStringLiteral("notice"))->isHidden());
        // What was kept before still shows, read as it is.
        QCOMPARE(figure(page, QStringLiteral("words played")), QStringLiteral("7"));
    }
    // Write permission is given back so that the temporary folder can be removed.
    QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QTEST_MAIN(ProgressPageTest)
#include "tst_progresspage.moc"
