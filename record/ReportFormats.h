#pragma once

#include "Attempt.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The learning record written out for an adult or a school's systems, one attempt per
// row or statement, in the order given.
namespace ReportFormats {

// The header row of the CSV report, exactly.
constexpr const char *CsvHeader = "child,word,list,started,seconds,first_try,wrong_letters,hints,replays,finished";

// RFC 4180: CRLF line ends; a field holding a comma, a quote or a line break is quoted,
// its quotes doubled. A field starting with = + - or @ gets a leading apostrophe, so that a
// spreadsheet shows it as text and never runs it as a formula.
QByteArray csv(const QList<Attempt> &attempts);

// A JSON array with one object per attempt, the CSV's fields with their own types.
QByteArray json(const QList<Attempt> &attempts);

// A JSON array of xAPI 1.0.3 statements, one per attempt, as a learning record store
// takes them. The child is an account of this computer (homePage a file URI of the host
// name), so nothing names a web address; each statement's id is derived from the
// computer, the child and the start time, so a second export of the same attempt carries
// the same id and a store does not count it twice.
QByteArray xapi(const QList<Attempt> &attempts, const QString &hostName);

// ISO 8601 with the UTC offset, to the second: 2026-03-02T09:15:04+01:00.
QString isoTime(const QDateTime &time);
// ISO 8601 duration to a tenth of a second: PT12.3S.
QString isoDuration(double seconds);
// One decimal, rounded: 12.3.
QString secondsText(double seconds);

// The xAPI verb for an attempt: passed (right at the first try), completed (finished after
// a wrong letter), failed (left after a wrong letter), attempted (left with none).
QString verbOf(const Attempt &attempt);

} // namespace ReportFormats
