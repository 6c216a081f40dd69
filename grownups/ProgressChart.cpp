/*
 * Turns minutes played per day into a bar chart with no missing days. bars() lays out every
 * calendar day from first to last, keeps only the latest MaxDays, and gives each day its minutes
 * from the played list, or 0 when it has none. make() builds a new QChart from those bars, with
 * one bar set, day labels along the bottom and a whole-minute axis on the left. The caller owns
 * the returned chart.
 */
#include "ProgressChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHash>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ProgressChart {

Bars bars(const QList<ProgressSummary::DayMinutes> &played, QDate first, QDate last)
{
    Bars out;
    // An invalid or reversed range gives empty bars.
    if (!first.isValid() || !last.isValid() || first > last)
        return out;
    // A 90-day range is cut to start 55 days before last, leaving exactly 56 bars.
    if (first.daysTo(last) >= MaxDays)
        first = last.addDays(-(MaxDays - 1));
    QHash<QDate, double> byDay;
    for (const ProgressSummary::DayMinutes &day : played)
        byDay.insert(day.day, day.minutes);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        out.days.append(day);
        // Days without play get 0, so they still get a bar.
        out.minutes.append(byDay.value(day, 0.0));
    }
    return out;
}

QChart *make(const Bars &bars)
{
    auto *set = new QBarSet(QStringLiteral("Minutes"));
    set->setColor(QColor(0, 0, 192));
    set->setBorderColor(QColor(0, 0, 128));
    QStringList labels;
    // A week reads best by the names of its days; longer periods by the day of the month
    // (the title tells the months), upright while they fit.
    const bool week = bars.days.size() <= 7;
    for (qsizetype i = 0; i < bars.days.size(); ++i) {
        *set << bars.minutes.at(i);
        labels.append(week ? bars.days.at(i).toString(QStringLiteral("ddd d"))
                           : QString::number(bars.days.at(i).day()));
    }
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);

    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(8);
    chart->setMargins(QMargins(4, 4, 4, 4));
    QFont title = chart->titleFont();
    title.setPointSize(12);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setTitleBrush(QColor(0, 0, 128));

    auto *days = new QBarCategoryAxis;
    days->append(labels);
    // Up to 31 labels stand upright; more are turned to read vertically so they do not overlap.
    days->setLabelsAngle(bars.days.size() <= 31 ? 0 : -90);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);

    // Whole minutes on the axis, at least a few, so a short day still shows as short.
    const double most = bars.minutes.isEmpty() ? 0.0 : *std::max_element(bars.minutes.begin(), bars.minutes.end());
    auto *minutes = new QValueAxis;
    // Rounded up and at least 5: a busiest day of 2.3 minutes gives 0 to 5, and 17.2 gives 0 to
    // 18. applyNiceNumbers may then widen the range to rounder steps.
    minutes->setRange(0, std::max(5.0, std::ceil(most)));
    minutes->setLabelFormat(QStringLiteral("%d"));
    minutes->setTitleText(QStringLiteral("minutes"));
    minutes->applyNiceNumbers();
    chart->addAxis(minutes, Qt::AlignLeft);
    series->attachAxis(minutes);
    return chart;
}

} // namespace ProgressChart
