#pragma once

#include "ProgressSummary.h"

#include <QDate>
#include <QList>

class QChart;

// The bar chart of minutes played per day on the Progress page and in its printout: one bar
// for every day from first to last, days without play included, so that a gap reads as a
// gap.
namespace ProgressChart {

// More days than this are too thin to read: the chart keeps the latest ones.
constexpr int MaxDays = 56;

struct Bars
{
    QList<QDate> days;
    QList<double> minutes;
};

// The days from first to last (at most MaxDays, the latest kept), each with its minutes.
Bars bars(const QList<ProgressSummary::DayMinutes> &played, QDate first, QDate last);

// A new chart of the bars, for a view or for printing to take over; no animation, no
// legend.
QChart *make(const Bars &bars);

} // namespace ProgressChart
