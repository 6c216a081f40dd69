/*
 * Renders a progress sheet for printing. print first checks that a PDF target can be opened. It
 * then builds a QTextDocument from html(), registers the chart from chartImage as the image
 * resource "chart.png" that the HTML's img tag refers to, and prints the document. Success is
 * judged from the printer's state and, for a PDF, from a non-empty output file.
 */
#include "ProgressPrint.h"

#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace ProgressPrint {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Lays out the chart at size in an off-screen scene, which owns it and deletes it on return. It is
// painted into a white image of twice the pixels with device pixel ratio 2, so the logical size
// stays size. The 900 by 340 that print asks for gives 1800 by 680 pixels.
QImage chartImage(const Sheet &sheet, const QSize &size)
{
    // Drawn straight from a scene: a view never shown lays out no chart.
    QGraphicsScene scene;
    QChart *chart = ProgressChart::make(sheet.bars);
    chart->setTitle(sheet.chartTitle);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    // Drawn at twice the size, so the printed chart stays sharp.
    QImage image(size * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

// Total minutes is the sum over minutesPerDay, rounded only at the end: days of 2.4 and 3.3 give
// 6, not 5. Accuracy is rounded the same way, so 0.876 shows as 88%. %1 appears twice in the
// figures table, and arg fills both places with the words played. Every text taken from the sheet
// is HTML-escaped. At most three confusions are shown for each tricky word.
QString html(const Sheet &sheet)
{
    const ProgressSummary &s = sheet.summary;
    double minutes = 0;
    for (const ProgressSummary::DayMinutes &day : s.minutesPerDay)
        minutes += day.minutes;
    QString out;
    out += QStringLiteral("<h1>Progress of %1</h1>").arg(escaped(sheet.child));
    out += QStringLiteral("<p>%1</p>").arg(escaped(sheet.period));
    out += QStringLiteral("<table cellpadding='6'><tr>"
                          "<td><b style='font-size:20pt'>%1</b><br>words played</td>"
                          "<td><b style='font-size:20pt'>%2%</b><br>right at the first try (%3 of %1)</td>"
                          "<td><b style='font-size:20pt'>%4</b><br>minutes played</td></tr></table>")
               .arg(s.wordsPlayed)
               .arg(qRound(s.firstTryAccuracy() * 100))
               .arg(s.firstTryRight)
               .arg(qRound(minutes));
    out += QStringLiteral("<p><img src='chart.png' width='620'></p>");
    out += QStringLiteral("<h2>Trickiest words</h2>");
    if (s.trickiest.isEmpty()) {
        out += QStringLiteral("<p>No word was missed in this period.</p>");
    } else {
        out += QStringLiteral("<table border='1' cellspacing='0' cellpadding='4'>"
                              "<tr><th>Word</th><th>Missed</th><th>Letters confused</th></tr>");
        for (const ProgressSummary::TrickyWord &word : s.trickiest)
            out += QStringLiteral("<tr><td>%1</td><td align='center'>%2</td><td>%3</td></tr>")
                       .arg(escaped(word.word))
                       .arg(word.misses)
                       .arg(escaped(word.confusions.mid(0, 3).join(QLatin1String(", "))));
        out += QStringLiteral("</table>");
    }
    out += QStringLiteral("<h2>Words mastered</h2><p>%1</p>")
               .arg(s.mastered.isEmpty() ? QStringLiteral("None yet.") : escaped(s.mastered.join(QLatin1String(", "))));
    return out;
}

// Opening in Append mode tests that the PDF file can be written without emptying it; QFile closes
// it when the block ends. An empty file name fails at once. The document name is set only when the
// caller left none. The result is false when the printer ends in its Error state, or, for a PDF,
// when the file is still empty after printing.
bool print(const Sheet &sheet, QPrinter &printer)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    const QString file = printer.outputFileName();
    if (pdf) {
        // The document prints without a word of a file it could not open: ask first, without
        // emptying a file that is there.
        QFile target(file);
        if (file.isEmpty() || !target.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart.png")),
                         chartImage(sheet, QSize(900, 340)));
    document.setHtml(html(sheet));
    if (printer.docName().isEmpty())
        printer.setDocName(QStringLiteral("Progress of %1").arg(sheet.child));
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        return false;
    return !pdf || QFileInfo(file).size() > 0;
}

} // namespace ProgressPrint
