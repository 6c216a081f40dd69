// The Progress page's ways out: the CSV export and the printout (or PDF).

#include "ProgressPage.h"

#include "LearningRecord.h"
#include "RecordWriter.h"
#include "ReportFormats.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

// Builds the sheet from the page's current state. The child's name comes from the last choice
// whose id equals m_childId, and stays empty if none does. The bars run from the period's first
// day to the load date. This week is the exception: it always spans seven days from m_since. All
// starts at the first day in minutesPerDay, or at today when that list is empty.
ProgressPrint::Sheet ProgressPage::sheet() const
{
    ProgressPrint::Sheet out;
    for (const Choice &choice : m_choices) {
        if (choice.id == m_childId)
            out.child = displayName(choice);
    }
    out.summary = m_summary;
    const QLocale locale;
    const QDate today = m_loadedAt.date();
    QDate first = m_since.date();
    QDate last = today;
    switch (m_period) {
    case Period::ThisWeek:
        out.period = QStringLiteral("This week, from %1").arg(locale.toString(first, QLocale::LongFormat));
        // The whole week, so its days stand in the same places each time.
        last = first.addDays(6);
        break;
    case Period::FourWeeks:
        out.period = QStringLiteral("The last four weeks, from %1").arg(locale.toString(first, QLocale::LongFormat));
        break;
    case Period::All:
        out.period = QStringLiteral("Every word played, up to %1").arg(locale.toString(today, QLocale::LongFormat));
        first = m_summary.minutesPerDay.isEmpty() ? today : m_summary.minutesPerDay.constFirst().day;
        break;
    }
    out.bars = ProgressChart::bars(m_summary.minutesPerDay, first, last);
    // The chart title gets a date range only for Four weeks and All, and only when there are bars;
    // for This week the period line already gives the start. Only the last day carries the year
    // ("d MMMM" to "d MMMM yyyy").
    const QString range = out.bars.days.isEmpty() || m_period == Period::ThisWeek
                              ? QString()
                              : QStringLiteral(", %1 to %2")
                                    .arg(locale.toString(out.bars.days.constFirst(), QStringLiteral("d MMMM")),
                                         locale.toString(out.bars.days.constLast(), QStringLiteral("d MMMM yyyy")));
    out.chartTitle = QStringLiteral("Minutes played per day") + range;
    return out;
}

void ProgressPage::showStatus(const QString &text)
{
    m_status->setText(text);
}

QString ProgressPage::suggestedFileName(const QString &suffix) const
{
    QString child = sheet().child;
    // A name may hold what a file name must not.
    child.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    // The documents folder when there is one; the print dialog refuses a file in a folder
    // that is not there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath())
        .filePath(QStringLiteral("Progress %1 %2.%3").arg(child, m_loadedAt.date().toString(Qt::ISODate), suffix));
}

// Makes the RecordWriter for m_folder on first use and posts the export to it. The filter, folder
// and path are captured by value, so the job keeps them as they were when it was posted. The
// status line says "Saving…" at once, and the result arrives later.
void ProgressPage::exportCsv(const QString &path)
{
    if (!m_reader)
        m_reader = std::make_unique<RecordWriter>(m_folder);
    AttemptFilter filter;
    filter.childId = m_childId;
    filter.since = m_since;
    showStatus(QStringLiteral("Saving %1…").arg(QDir::toNativeSeparators(path)));
    m_reader->post([this, folder = m_folder, filter, path](LearningRecord &record) {
        std::unique_ptr<LearningRecord> fallback;
        LearningRecord *source = &record;
        // When the record handed in cannot be opened, the attempts are read from a read-only
        // record of the same folder. That record is owned by this job and freed when it ends.
        if (!record.open()) {
            fallback = std::make_unique<LearningRecord>(folder, LearningRecord::Access::ReadOnly);
            source = fallback.get();
        }
        const QList<Attempt> attempts = source->attempts(filter);
        const QByteArray csv = ReportFormats::csv(attempts);
        QSaveFile file(path);
        // QSaveFile replaces the target only on commit, so a failed or short write leaves any
        // earlier file untouched. The failure message then carries the file's error text.
        const bool ok = file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit();
        const QString message =
            ok ? QStringLiteral("%1 words saved to %2.").arg(attempts.size()).arg(QDir::toNativeSeparators(path))
               : QStringLiteral("Could not save %1: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        // The job may run on another thread, so the status label and the signal are reached
        // through a queued call on the page rather than directly.
        QMetaObject::invokeMethod(
            this,
            [this, ok, message] {
                showStatus(message);
                Q_EMIT exportFinished(ok, message);
            },
            Qt::QueuedConnection);
    });
}

bool ProgressPage::printTo(QPrinter &printer) const
{
    return ProgressPrint::print(sheet(), printer);
}

// Writes the sheet straight to a PDF at path without a dialog; returns false when print reports a
// failure.
bool ProgressPage::savePdf(const QString &path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return printTo(printer);
}

void ProgressPage::chooseCsvFile()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), suggestedFileName(QStringLiteral("csv")),
                                     QStringLiteral("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled, so nothing is exported.
    if (!path.isEmpty())
        exportCsv(path);
}

void ProgressPage::choosePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog offers the printers and "Print to File (PDF)", the PDF chosen at first.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(suggestedFileName(QStringLiteral("pdf")));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print / Save as PDF"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read only after the dialog, because the user may switch from PDF to a real printer there.
    // The format decides whether the status names the file or the printer.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (!printTo(printer))
        showStatus(pdf ? QStringLiteral("Could not write %1.").arg(QDir::toNativeSeparators(printer.outputFileName()))
                       : QStringLiteral("Could not print on %1.").arg(printer.printerName()));
    else
        showStatus(pdf ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(printer.outputFileName()))
                       : QStringLiteral("Sent to %1.").arg(printer.printerName()));
}
