/*
 * Decides from the raw arguments whether the program answers in the terminal and exits, or goes on
 * to start the game. answer builds one QCommandLineParser holding the help and version options,
 * Qt's own window options (hidden), the grown-ups flag, and the family and report options. It
 * parses a copy of argv and returns nothing when only a plain start or a single family file is
 * asked for. Otherwise it makes a QCoreApplication, prints help, the version or an error, or runs
 * a family or report command, and returns the exit status.
 */
#include "CommandLine.h"

#include "FamilyArchive.h"
#include "FamilyCommandLine.h"
#include "ReportCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Options that QApplication takes for itself (see QGuiApplication and QApplication);
// accepted here so that a window option does not count as unknown, and left to Qt.
const char *const QtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",   "qwindowtitle",
    "display",  "geometry",           "style",         "stylesheet", "session",         "qmljsdebugger",
};
// These take no value; a name listed here by mistake would be parsed as a flag, and its value
// would then be left over as a positional argument.
const char *const QtFlagOptions[] = {
    "reverse", "widgetcount", "nograb", "dograb", "sync",
};

// Hidden from help, yet known to the parser, so parse() does not fail on them; "-platform
// offscreen" consumes "offscreen" as the option's value instead of leaving it positional.
void addQtOptions(QCommandLineParser &parser)
{
    for (const char *name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Keeps argv[0], because QCommandLineParser::parse treats the first element as the program name
// and skips it.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Flushed at once, because answer returns straight to an exit.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The same name is matched without the parser, byte by byte, in wantsGrownUps.
const QString GrownUps = QStringLiteral("grown-ups");

} // namespace

namespace CommandLine {

// Compares whole arguments only, so "--grown-ups=1" does not count; it relies on answer having
// already rejected malformed command lines.
bool wantsGrownUps(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--grown-ups" || argument == "-grown-ups")
            return true;
    }
    return false;
}

// argc is taken by reference because QCoreApplication's constructor needs an int& that lives as
// long as the application object.
std::optional<int> answer(int &argc, char **argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A spelling game for children of 4 to 8: hear a word, drag the letter tiles into place.\n"
                       "An adult picks the word lists on the game's \"Edit playlist\" screen."));
    // Qt's own options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // addHelpOption also registers "--help-all", which is why that name is tested by string below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    addQtOptions(parser);
    parser.addOption({GrownUps, QStringLiteral("Open the grown-ups' window over the start screen.")});
    FamilyCommandLine::addOptions(parser);
    ReportCommandLine::addOptions(parser);
    // Added by addHelpOption; the window options it would list are Qt's, documented there.
    const QString helpAll = QStringLiteral("help-all");

    // parse returns false on an unknown option or a missing option value, and errorText then
    // describes the problem.
    const bool understood = parser.parse(argumentsOf(argc, argv));
    const bool wantsHelp = parser.isSet(help) || parser.isSet(helpAll);
    const bool familyCommand = understood && FamilyCommandLine::isTerminalCommand(parser);
    const bool reportCommand = understood && ReportCommandLine::isTerminalCommand(parser);
    // A lone word family file is one the desktop asks the game to open.
    const QStringList positional = parser.positionalArguments();
    // For example, one argument ending in FamilyArchive::Suffix in any letter case counts as a
    // family file, while two such arguments count as unexpected arguments.
    const bool familyFile =
        positional.size() == 1
        && positional.constFirst().endsWith(QLatin1String(FamilyArchive::Suffix), Qt::CaseInsensitive);
    // The game starts only when every other request is absent: parsing succeeded, and there is no
    // help, version or terminal command.
    if (understood && !wantsHelp && !parser.isSet(version) && !familyCommand && !reportCommand
        && (positional.isEmpty() || familyFile))
        return std::nullopt;

    // The help text names the program as it was called, which takes an application object;
    // a core one needs no display.
    QCoreApplication core(argc, argv);
    // The checks run in a set order: a parse error wins, then help, even over a terminal command,
    // then the clash between the two command groups, then the commands, then the version.
    if (!understood) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(QCoreApplication::applicationName(), parser.errorText()));
        return 1;
    }
    if (wantsHelp) {
        print(stdout, parser.helpText());
        return 0;
    }
    // Both command groups read the same positional arguments, so a command line that sets both is
    // refused before either one runs.
    if (familyCommand && reportCommand) {
        print(stderr, QStringLiteral("%1: --report goes alone, without the family options.\n")
                          .arg(QCoreApplication::applicationName()));
        return 1;
    }
    if (familyCommand)
        return FamilyCommandLine::runTerminalCommand(parser);
    if (reportCommand)
        return ReportCommandLine::runTerminalCommand(parser);
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return 0;
    }
    // This is reached only when positional arguments remain that are not a lone family file, and
    // nothing else was asked; the first of them is named.
    print(stderr, QStringLiteral("%1: unexpected argument '%2'\nTry '%1 --help' for more information.\n")
                      .arg(QCoreApplication::applicationName(), parser.positionalArguments().constFirst()));
    return 1;
}

} // namespace CommandLine
