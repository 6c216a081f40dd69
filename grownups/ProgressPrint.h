#pragma once

#include "ProgressChart.h"
#include "ProgressSummary.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPrinter;

// The Progress page on paper (or in a PDF): the child, the period, the figures, the chart of
// minutes per day, the trickiest words and the words mastered, on one sheet.
namespace ProgressPrint {

struct Sheet
{
    QString child;
    QString period;
    QString chartTitle;
    ProgressSummary summary;
    ProgressChart::Bars bars;
};

// The chart of the sheet's bars, drawn at twice the given size for print.
QImage chartImage(const Sheet &sheet, const QSize &size);

// The sheet as a rich-text document; the chart is the image resource "chart.png".
QString html(const Sheet &sheet);

// Prints the sheet; false when the printer (or the PDF file) could not be started.
bool print(const Sheet &sheet, QPrinter &printer);

} // namespace ProgressPrint
