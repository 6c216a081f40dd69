/*
 * Handles the --report terminal command. addOptions registers four options before the parser runs.
 * isTerminalCommand then tells the caller whether any of them is set, so the game need not start.
 * runTerminalCommand checks the options, reads the learning record without writing to it and
 * writes every matching attempt to standard output as csv, json or xAPI. A bad option gives a
 * one-line message on standard error and exit status 1.
 */
#include "ReportCommandLine.h"

#include "DataLocations.h"
#include "LearningRecord.h"
#include "ReportFormats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QSysInfo>
#include <QTextStream>

#include <cstdio>

namespace ReportCommandLine {

namespace {

const QString Report = QStringLiteral("report");
const QString ChildOption = QStringLiteral("child");
const QString Since = QStringLiteral("since");
const QString Format = QStringLiteral("format");

// Returns 1 so callers can return it directly as the exit status.
int fail(const QString &message)
{
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    return 1;
}

} // namespace

void addOptions(QCommandLineParser &parser)
{
    parser.addOption({Report, QStringLiteral("Write the learning record (every word each child played) to standard "
                                             "output.")});
    parser.addOption(
        {ChildOption, QStringLiteral("With --report: only the child called <name>."), QStringLiteral("name")});
    parser.addOption({Since, QStringLiteral("With --report: only words played on or after the day <date>."),
                      QStringLiteral("date")});
    parser.addOption({Format, QStringLiteral("With --report: csv (the default), json or xapi (xAPI 1.0.3 statements)."),
                      QStringLiteral("format")});
}

bool isTerminalCommand(const QCommandLineParser &parser)
{
    // Any of the four counts, so --child alone still comes here and is refused with a message
    // instead of starting the game.
    return parser.isSet(Report) || parser.isSet(ChildOption) || parser.isSet(Since) || parser.isSet(Format);
}

int runTerminalCommand(const QCommandLineParser &parser)
{
    if (!parser.isSet(Report))
        return fail(QStringLiteral("--child, --since and --format go with --report."));
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("--report takes no words: '%1'.").arg(parser.positionalArguments().constFirst()));
    for (const QString &option : {ChildOption, Since, Format}) {
        // value() would quietly take the last of two; a repeated option is refused instead, e.g.
        // --child A --child B.
        if (parser.values(option).size() > 1)
            return fail(QStringLiteral("--%1 is given more than once.").arg(option));
    }
    const QString format = parser.isSet(Format) ? parser.value(Format) : QStringLiteral("csv");
    if (format != QLatin1String("csv") && format != QLatin1String("json") && format != QLatin1String("xapi"))
        return fail(QStringLiteral("--format is csv, json or xapi, not '%1'.").arg(format));

    AttemptFilter filter;
    if (parser.isSet(Since)) {
        const QDate day = QDate::fromString(parser.value(Since), Qt::ISODate);
        // The ten-character check allows only the full YYYY-MM-DD form, whatever the parser would
        // make of a shorter or longer string.
        if (!day.isValid() || parser.value(Since).size() != 10)
            return fail(QStringLiteral("--since takes a day as YYYY-MM-DD, not '%1'.").arg(parser.value(Since)));
        // The filter starts at midnight local time on that day.
        filter.since = day.startOfDay();
    }

    const DataLocations locations = DataLocations::forExecutable(QCoreApplication::applicationDirPath());
    LearningRecord record(locations.userFolder, LearningRecord::Access::ReadOnly);
    // A record that cannot be opened prints its notice, if it has one, and the report still runs.
    if (!record.open() && !record.notice().isEmpty())
        QTextStream(stderr) << record.notice() << Qt::endl;
    if (parser.isSet(ChildOption)) {
        // The child is looked up by name in the record, so the record must be opened first.
        const std::optional<Child> child = record.childNamed(parser.value(ChildOption));
        if (!child)
            return fail(QStringLiteral("no child is called '%1'.").arg(parser.value(ChildOption)));
        filter.childId = child->id;
    }

    const QList<Attempt> attempts = record.attempts(filter);
    QByteArray out;
    if (format == QLatin1String("csv"))
        out = ReportFormats::csv(attempts);
    else if (format == QLatin1String("json"))
        out = ReportFormats::json(attempts);
    else
        out = ReportFormats::xapi(attempts, QSysInfo::machineHostName());
    // The formatted bytes go out with fwrite, untouched by a text stream's encoding, and are
    // flushed before the exit status is returned.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace ReportCommandLine
