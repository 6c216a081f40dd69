#pragma once

class QCommandLineParser;

// The learning record from a terminal, no display needed:
//   --report [--child NAME] [--since YYYY-MM-DD] [--format csv|json|xapi]
// writes every attempt (of one child, since a day) to standard output: exit status 0, or
// 1 with a message on standard error when the options are wrong.
namespace ReportCommandLine {

void addOptions(QCommandLineParser &parser);

// True when the parsed command line names --report or one of its options.
bool isTerminalCommand(const QCommandLineParser &parser);

// Needs a QCoreApplication only.
int runTerminalCommand(const QCommandLineParser &parser);

} // namespace ReportCommandLine
