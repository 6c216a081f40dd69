/*
 * The Progress page reads the learning record off the window's thread. Each request() raises a
 * generation number and posts a job to a RecordWriter. The job fills a Reading and queues it back
 * to present(), which drops answers from older requests and fills the widgets. On the thread's
 * first open, a quick read-only look answers first, marked as checking, while the full check runs.
 * The check then confirms the look or replaces it with a full reading. m_pending counts requests
 * still waiting for their final answer, which is what isLoading() reports.
 */
#include "ProgressPage.h"

#include "LearningRecord.h"
#include "ProgressChart.h"
#include "ProgressPrint.h"
#include "RecordWriter.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// White panels on the window's sky blue, dark blue lettering as on the list screen, and the
// notice in the yellow of a warning.
const char StyleSheet[] = R"(
QFrame#panel { background: white; border: 2px solid rgb(0, 0, 128); border-radius: 8px; }
QLabel#figure { font-size: 26pt; font-weight: bold; color: rgb(0, 0, 192); }
QLabel#caption, QLabel#heading { font-size: 12pt; color: rgb(0, 0, 128); }
QLabel#heading { font-weight: bold; }
QLabel#notice { background: #fff3b0; color: #5a3b00; border: 2px solid #c77700; border-radius: 6px; padding: 8px;
    font-size: 12pt; }
QLabel#status { color: white; font-size: 11pt; font-weight: bold; }
QPushButton, QComboBox { font-size: 12pt; padding: 6px 12px; }
QLabel#childLabel { color: white; font-size: 12pt; font-weight: bold; }
QPushButton:checked { background: rgb(0, 0, 192); color: white; }
)";

// The record this thread reads: its own, or, when the folder cannot be written (so the
// record is not kept this run), the file as it is, read only.
LearningRecord &readable(LearningRecord &record, const QString &folder, std::unique_ptr<LearningRecord> &fallback)
{
    // When the thread's own record will not open, a read-only record is made in fallback. The
    // caller owns it and must keep it alive until the reading is done.
    if (record.open())
        return record;
    fallback = std::make_unique<LearningRecord>(folder, LearningRecord::Access::ReadOnly);
    return *fallback;
}

QFrame *panel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("panel"));
    return frame;
}

QLabel *label(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

} // namespace

// One answer from the reading thread. It is copied into the queued call, so present() gets its own
// copy.
struct ProgressPage::Reading
{
    // A first answer, read before the record's check: the final one follows.
    bool checking = false;
    // The number of the request this answers, compared with m_generation in present().
    quint64 generation = 0;
    QList<Choice> choices;
    // The child actually read: the wanted child when it is among the choices, otherwise the first
    // choice.
    qint64 child = 0;
    ProgressSummary summary;
    QString notice;
    // at is the clock's time when the request was made; since is the period's start, which is
    // invalid for All.
    QDateTime at;
    QDateTime since;
};

ProgressPage::ProgressPage(const QString &recordFolder, std::function<QString()> gameNotice, Clock now, QWidget *parent)
    : QWidget(parent)
    , m_folder(recordFolder)
    , m_gameNotice(std::move(gameNotice))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
    build();
}

ProgressPage::~ProgressPage()
{
    // Finishes the reading under way; its answer, queued to this page, goes with the page.
    m_reader.reset();
}

QDateTime ProgressPage::periodStart(Period period, const QDateTime &now)
{
    const QDate today = now.date();
    switch (period) {
    case Period::ThisWeek: {
        const int first = int(QLocale().firstDayOfWeek());
        // With weeks starting on Monday (1) and today a Thursday (4), (4 - 1 + 7) % 7 = 3 days
        // back gives the Monday. With weeks starting on Sunday (7) and today a Monday (1), (1 - 7
        // + 7) % 7 = 1 gives the Sunday. The +7 keeps the remainder from going negative.
        return today.addDays(-((today.dayOfWeek() - first + 7) % 7)).startOfDay();
    }
    case Period::FourWeeks:
        // Today and the 27 days before it make 28 days.
        return today.addDays(-27).startOfDay();
    case Period::All:
        break;
    }
    return {};
}

QString ProgressPage::displayName(const Choice &child)
{
    return child.name.isEmpty() ? QStringLiteral("Unnamed player") : child.name;
}

void ProgressPage::build()
{
    setStyleSheet(QString::fromLatin1(StyleSheet));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_notice = label(QStringLiteral("notice"), QString(), this);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until present() finds a notice to show.
    m_notice->hide();
    layout->addWidget(m_notice);

    auto *bar = new QHBoxLayout;
    m_child = new QComboBox(this);
    m_child->setObjectName(QStringLiteral("child"));
    m_child->setAccessibleName(QStringLiteral("Child"));
    m_child->setMinimumWidth(180);
    QLabel *childLabel = label(QStringLiteral("childLabel"), QStringLiteral("Child:"), this);
    childLabel->setBuddy(m_child);
    bar->addWidget(childLabel);
    bar->addWidget(m_child);
    bar->addSpacing(12);
    m_periods = new QButtonGroup(this);
    const std::pair<Period, QString> periods[] = {
        {Period::ThisWeek, QStringLiteral("This week")},
        {Period::FourWeeks, QStringLiteral("Last four weeks")},
        {Period::All, QStringLiteral("All")},
    };
    for (const auto &[period, text] : periods) {
        auto *button = new QPushButton(text, this);
        button->setCheckable(true);
        // m_period starts as ThisWeek, so that button begins checked.
        button->setChecked(period == m_period);
        // The button ids are the Period values, so idClicked can cast the id straight back to a
        // Period.
        m_periods->addButton(button, int(period));
        bar->addWidget(button);
    }
    bar->addStretch(1);
    m_export = new QPushButton(QStringLiteral("Export CSV…"), this);
    m_print = new QPushButton(QStringLiteral("Print / Save as PDF…"), this);
    bar->addWidget(m_export);
    bar->addWidget(m_print);
    layout->addLayout(bar);

    auto *figures = new QHBoxLayout;
    // Makes one white panel with a large figure above its caption. The figure label is stored
    // through the reference, and the caption is returned so the accuracy caption can later be
    // rewritten with its counts.
    const auto figure = [this, figures](QLabel *&value, const QString &name) {
        QFrame *frame = panel(this);
        auto *column = new QVBoxLayout(frame);
        value = label(QStringLiteral("figure"), QStringLiteral("0"), frame);
        value->setAccessibleName(name);
        column->addWidget(value, 0, Qt::AlignHCenter);
        QLabel *caption = label(QStringLiteral("caption"), name, frame);
        column->addWidget(caption, 0, Qt::AlignHCenter);
        figures->addWidget(frame, 1);
        return caption;
    };
    figure(m_words, QStringLiteral("words played"));
    m_accuracyCaption = figure(m_accuracy, QStringLiteral("right at the first try"));
    figure(m_minutes, QStringLiteral("minutes played"));
    layout->addLayout(figures);

    m_chart = new QChartView(this);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(220);
    m_chart->setAccessibleName(QStringLiteral("Minutes played per day"));
    layout->addWidget(m_chart, 3);

    auto *lower = new QHBoxLayout;
    QFrame *trickyPanel = panel(this);
    auto *trickyColumn = new QVBoxLayout(trickyPanel);
    trickyColumn->addWidget(label(QStringLiteral("heading"), QStringLiteral("Trickiest words"), trickyPanel));
    // A tree of one level rather than a table: no corner button, which the keyboard could
    // not reach.
    m_tricky = new QTreeWidget(trickyPanel);
    m_tricky->setObjectName(QStringLiteral("tricky"));
    m_tricky->setAccessibleName(QStringLiteral("Trickiest words"));
    m_tricky->setHeaderLabels({QStringLiteral("Word"), QStringLiteral("Missed"), QStringLiteral("Letters confused")});
    m_tricky->setRootIsDecorated(false);
    m_tricky->setSelectionMode(QAbstractItemView::NoSelection);
    m_tricky->setStyleSheet(QStringLiteral("font-size: 13pt;"));
    trickyColumn->addWidget(m_tricky);
    lower->addWidget(trickyPanel, 3);
    QFrame *masteredPanel = panel(this);
    auto *masteredColumn = new QVBoxLayout(masteredPanel);
    masteredColumn->addWidget(label(QStringLiteral("heading"), QStringLiteral("Words mastered"), masteredPanel));
    m_mastered = label(QStringLiteral("mastered"), QString(), masteredPanel);
    m_mastered->setWordWrap(true);
    m_mastered->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_mastered->setStyleSheet(QStringLiteral("font-size: 13pt;"));
    masteredColumn->addWidget(m_mastered, 1);
    lower->addWidget(masteredPanel, 2);
    layout->addLayout(lower, 2);

    m_status = label(QStringLiteral("status"), QString(), this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    connect(m_periods, &QButtonGroup::idClicked, this, [this](int id) { setPeriod(Period(id)); });
    // activated is emitted only for the user's choices, not when present() refills the box. The
    // row matches m_choices because present() adds the items in the same order.
    connect(m_child, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_choices.size())
            setChild(m_choices.at(index).id);
    });
    connect(m_export, &QPushButton::clicked, this, &ProgressPage::chooseCsvFile);
    connect(m_print, &QPushButton::clicked, this, &ProgressPage::choosePrinter);
}

void ProgressPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Children may have been added or renamed, and words played, since the page was last
    // seen.
    reload();
}

void ProgressPage::reload()
{
    request();
}

void ProgressPage::setPeriod(Period period)
{
    m_period = period;
    // Keeps the buttons in step when the period is set from code rather than by a click.
    if (QAbstractButton *button = m_periods->button(int(period)))
        button->setChecked(true);
    request();
}

void ProgressPage::setChild(qint64 id)
{
    // Asked for at once: a change of period before the answer comes keeps this child.
    m_wantedChild = id;
    request();
}

QString ProgressPage::notice() const
{
    // The record's own notice takes precedence over the game's.
    if (!m_recordNotice.isEmpty())
        return m_recordNotice;
    return m_gameNotice ? m_gameNotice() : QString();
}

void ProgressPage::request()
{
    // The reading thread is made on the first request, not when the page is built.
    if (!m_reader)
        m_reader = std::make_unique<RecordWriter>(m_folder);
    const quint64 generation = ++m_generation;
    ++m_pending;
    // The time is read once here and passed to the job, so the figures and the period's start
    // refer to the same moment.
    const QDateTime now = m_now();
    const QDateTime since = periodStart(m_period, now);
    m_reader->post(
        [this, folder = m_folder, generation, wantedChild = m_wantedChild, now, since](LearningRecord &record) {
            Reading reading;
            reading.generation = generation;
            reading.at = now;
            reading.since = since;
            const auto answer = [this](const Reading &r) {
                // Queued to the page's thread, where present() runs with the widgets; the Reading
                // is copied into the call.
                QMetaObject::invokeMethod(
                    this, [this, r] { present(r); }, Qt::QueuedConnection);
            };
            // The thread's own connection checks every page of the file when it first opens it,
            // which takes a while on a large record: the figures come first from a quick look
            // at the file as it is, and the check's outcome (a damaged file moved aside) after.
            std::optional<Reading> quickLook;
            // Only on the first request, before the thread's own record has been opened.
            if (record.status() == LearningRecord::Status::NotOpened) {
                LearningRecord quick(folder, LearningRecord::Access::ReadOnly);
                if (quick.open()) {
                    // The copy carries over the generation, the time and the period start already
                    // set in reading.
                    quickLook = reading;
                    quickLook->checking = true;
                    readInto(*quickLook, quick, wantedChild, since);
                    answer(*quickLook);
                }
            }
            const bool kept = record.open();
            // The quick look stands when the check found nothing to say, and it saw a player
            // (the unnamed one is made by the thread's own connection, not by a look).
            if (quickLook && kept && record.notice().isEmpty() && !quickLook->choices.isEmpty()) {
                // Sent a second time, unmarked, so present() counts it as the request's final
                // answer and lowers m_pending. Otherwise the full reading below is the final
                // answer, carrying the record's notice. Either way each job ends with exactly one
                // unmarked answer.
                quickLook->checking = false;
                answer(*quickLook);
                return;
            }
            std::unique_ptr<LearningRecord> fallback;
            // fallback stays alive until after the summary has been read from it.
            readInto(reading, readable(record, folder, fallback), wantedChild, since);
            reading.notice = record.notice();
            answer(reading);
        });
}

void ProgressPage::readInto(Reading &reading, LearningRecord &source, qint64 wantedChild, const QDateTime &since)
{
    for (const Child &child : source.children())
        reading.choices.append({child.id, child.name});
    // With no child named, the words are the unnamed player's.
    if (reading.choices.isEmpty()) {
        if (const std::optional<qint64> unnamed = source.unnamedPlayer())
            reading.choices.append({*unnamed, QString()});
    }
    if (reading.choices.isEmpty())
        return;
    // A wanted id that is not among the choices, such as 0 before anything has been shown, falls
    // back to the first choice.
    reading.child = reading.choices.constFirst().id;
    for (const Choice &choice : std::as_const(reading.choices)) {
        if (choice.id == wantedChild)
            reading.child = wantedChild;
    }
    reading.summary = ProgressSummary::load(source, reading.child, since);
}

void ProgressPage::present(const Reading &reading)
{
    // Checking answers are followed by a final one, so only the final answer ends a pending
    // request.
    if (!reading.checking)
        --m_pending;
    // A later question is on its way; its answer is the one to show.
    if (reading.generation != m_generation)
        return;
    m_choices = reading.choices;
    // Both are set, so the next request asks for the child now shown.
    m_childId = m_wantedChild = reading.child;
    m_summary = reading.summary;
    m_recordNotice = reading.notice;
    m_loadedAt = reading.at;
    m_since = reading.since;

    const QString shownNotice = notice();
    m_notice->setText(shownNotice);
    m_notice->setVisible(!shownNotice.isEmpty());

    // Refilled on every answer; these programmatic changes do not emit activated.
    m_child->clear();
    for (const Choice &choice : std::as_const(m_choices)) {
        m_child->addItem(displayName(choice));
        if (choice.id == m_childId)
            m_child->setCurrentIndex(m_child->count() - 1);
    }
    // With only one choice there is nothing to pick.
    m_child->setEnabled(m_choices.size() > 1);

    m_words->setText(QString::number(m_summary.wordsPlayed));
    // An accuracy of 0.876 shows as 88%.
    m_accuracy->setText(QStringLiteral("%1%").arg(qRound(m_summary.firstTryAccuracy() * 100)));
    m_accuracyCaption->setText(
        QStringLiteral("right at the first try (%1 of %2)").arg(m_summary.firstTryRight).arg(m_summary.wordsPlayed));
    // The total is rounded once, at the end: two days of 2.4 minutes show as 5, where rounding
    // each day first would give 4.
    double minutes = 0;
    for (const ProgressSummary::DayMinutes &day : std::as_const(m_summary.minutesPerDay))
        minutes += day.minutes;
    m_minutes->setText(QString::number(qRound(minutes)));

    // sheet() is built from the state just set, so the chart shows the same bars and title as the
    // printout.
    const ProgressPrint::Sheet shown = sheet();
    QChart *chart = ProgressChart::make(shown.bars);
    chart->setTitle(shown.chartTitle);
    QChart *old = m_chart->chart();
    // The view lets go of its old chart when given a new one.
    m_chart->setChart(chart);
    delete old;
    m_tricky->clear();
    for (const ProgressSummary::TrickyWord &word : std::as_const(m_summary.trickiest)) {
        auto *item = new QTreeWidgetItem(
            m_tricky, {word.word, QString::number(word.misses), word.confusions.mid(0, 3).join(QLatin1String(", "))});
        item->setTextAlignment(1, Qt::AlignCenter);
    }
    if (m_summary.trickiest.isEmpty()) {
        auto *none = new QTreeWidgetItem(m_tricky, {QStringLiteral("No word was missed in this period.")});
        // The single message row spans every column.
        none->setFirstColumnSpanned(true);
    }
    m_tricky->resizeColumnToContents(0);
    m_tricky->resizeColumnToContents(1);
    m_mastered->setText(m_summary.mastered.isEmpty() ? QStringLiteral("None yet.")
                                                     : m_summary.mastered.join(QLatin1String(", ")));
    // Export is available only once a child is shown; an id of 0 means no child is shown.
    m_export->setEnabled(m_childId != 0);
    Q_EMIT loaded();
}
