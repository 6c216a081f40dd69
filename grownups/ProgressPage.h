#pragma once

#include "ProgressPrint.h"
#include "ProgressSummary.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;
class LearningRecord;
class RecordWriter;

// The Progress page of the Grown-ups window: for one child and one period, the words played,
// how many were right at the first try, the minutes played per day, the trickiest words with
// the letters confused, and the words mastered; with a CSV export and a printout (or PDF).
//
// The page reads the learning record on a thread of its own, with its own connection, so a
// large record never holds up the window: each change of child or period asks the thread,
// and the figures follow when it answers (loaded()). The record's notice (a damaged file
// moved aside, a folder that cannot be written) shows at the top.
class ProgressPage : public QWidget
{
    Q_OBJECT
public:
    enum class Period {
        ThisWeek,
        FourWeeks,
        All,
    };
    using Clock = std::function<QDateTime()>;

    struct Choice
    {
        qint64 id = 0;
        // Empty for the player who plays while no child is named.
        QString name;
    };

    // recordFolder: where the learning record lies. gameNotice: what the game's own
    // connection to the record has to say (it may have moved a damaged file aside before
    // this page looked); may be empty. now: the clock; the computer's when empty.
    explicit ProgressPage(const QString &recordFolder, std::function<QString()> gameNotice = {}, Clock now = {},
                          QWidget *parent = nullptr);
    ~ProgressPage() override;

    // The first moment of a period's first day (the week starts on the locale's first day
    // of the week; four weeks are today and the 27 days before), invalid for All.
    static QDateTime periodStart(Period period, const QDateTime &now);
    // How a child is named on the page: their name, or "Unnamed player".
    static QString displayName(const Choice &child);

    // Reads the children and the figures again.
    void reload();
    void setPeriod(Period period);
    Period period() const { return m_period; }
    // Shows this child (an id among choices()); reloads.
    void setChild(qint64 id);
    qint64 childId() const { return m_childId; }
    QList<Choice> choices() const { return m_choices; }
    const ProgressSummary &summary() const { return m_summary; }
    QString notice() const;
    bool isLoading() const { return m_pending > 0; }

    // What the page shows, as the chart and the printout take it.
    ProgressPrint::Sheet sheet() const;

    // Writes the shown child's attempts of the shown period, as the terminal's CSV report
    // does, to path; exportFinished() tells how it went.
    void exportCsv(const QString &path);
    // Prints the shown figures: a printer, or a PDF when its output format says so.
    bool printTo(QPrinter &printer) const;
    // Writes the shown figures to a PDF file; false when it could not be written.
    bool savePdf(const QString &path) const;

Q_SIGNALS:
    void loaded();
    void exportFinished(bool ok, const QString &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Reading;
    void build();
    void request();
    void present(const Reading &reading);
    static void readInto(Reading &reading, LearningRecord &source, qint64 wantedChild, const QDateTime &since);
    void showStatus(const QString &text);
    void chooseCsvFile();
    void choosePrinter();
    QString suggestedFileName(const QString &suffix) const;

    QString m_folder;
    std::function<QString()> m_gameNotice;
    Clock m_now;
    std::unique_ptr<RecordWriter> m_reader;
    quint64 m_generation = 0;
    int m_pending = 0;
    bool m_shownOnce = false;

    Period m_period = Period::ThisWeek;
    qint64 m_childId = 0;
    qint64 m_wantedChild = 0;
    QList<Choice> m_choices;
    ProgressSummary m_summary;
    QString m_recordNotice;
    QDateTime m_loadedAt;
    QDateTime m_since;

    QLabel *m_notice = nullptr;
    QComboBox *m_child = nullptr;
    QButtonGroup *m_periods = nullptr;
    QLabel *m_words = nullptr;
    QLabel *m_accuracy = nullptr;
    QLabel *m_accuracyCaption = nullptr;
    QLabel *m_minutes = nullptr;
    QChartView *m_chart = nullptr;
    QTreeWidget *m_tricky = nullptr;
    QLabel *m_mastered = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
};
