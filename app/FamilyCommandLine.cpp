/*
 * Adds the word-family options to the program's shared parser and carries them out.
 * isTerminalCommand tells the caller which options can be answered with only a QCoreApplication.
 * runTerminalCommand checks that exactly one command was given with the right number of positional
 * arguments, then hands the work to FamilyCommands. The data locations it uses are derived from
 * the executable's folder. wantsWindow, familyFile, runWindow and runImportWindow serve the window
 * paths, and the last two need a QApplication to exist already.
 */
#include "FamilyCommandLine.h"

#include "DataLocations.h"
#include "DataPaths.h"
#include "FamilyArchive.h"
#include "FamilyCommands.h"
#include "FamilyImportDialog.h"
#include "FamilyMakerWindow.h"
#include "GameFont.h"
#include "SystemMediaSink.h"
#include "VoiceTools.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

namespace FamilyCommandLine {

namespace {

// These names are shared by addOptions, isTerminalCommand and runTerminalCommand, so the three
// always agree.
const QString AddFamily = QStringLiteral("add-family");
const QString ListFamilies = QStringLiteral("list-families");
const QString RemoveFamily = QStringLiteral("remove-family");
const QString RecordWords = QStringLiteral("record-words");
const QString NewFamily = QStringLiteral("new-family");
const QString ExportFamily = QStringLiteral("export-family");
const QString ImportFamily = QStringLiteral("import-family");
const QString System = QStringLiteral("system");

// Resolved afresh on each call from applicationDirPath, which needs an application object to
// exist.
DataLocations locations()
{
    return DataLocations::forExecutable(QCoreApplication::applicationDirPath());
}

} // namespace

void addOptions(QCommandLineParser &parser)
{
    parser.addOption({NewFamily, QStringLiteral("Open the window that makes a word family of your own.")});
    parser.addOption({AddFamily,
                      QStringLiteral("Record the words given after the options and add them as the word "
                                     "family <name>; word=respelling says the word as the respelling."),
                      QStringLiteral("name")});
    parser.addOption({ListFamilies, QStringLiteral("List the word families, the shipped ones first.")});
    parser.addOption(
        {RemoveFamily, QStringLiteral("Remove the word family <name> that you added."), QStringLiteral("name")});
    parser.addOption({ExportFamily,
                      QStringLiteral("Write the word family <name> to the file given after the options (a "
                                     ".zorbelfamily file, to pass on)."),
                      QStringLiteral("name")});
    parser.addOption(
        {ImportFamily, QStringLiteral("Add the word family of the .zorbelfamily <file>."), QStringLiteral("file")});
    // A plain flag, not a command: it counts only together with --import-family.
    parser.addOption({System, QStringLiteral("With --import-family: add the family for every user of this computer, "
                                             "in the first XDG data folder (as root).")});
    // Hidden from help, yet parsed and dispatched like the visible commands.
    QCommandLineOption record(RecordWords, QStringLiteral("Record the words into a folder."), QStringLiteral("folder"));
    record.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(record);
    parser.addPositionalArgument(QStringLiteral("words"),
                                 QStringLiteral("The words of --add-family; the file of --export-family."),
                                 QStringLiteral("[word...]"));
}

// --new-family is left out because it opens a window, and --system is left out because it only
// qualifies --import-family.
bool isTerminalCommand(const QCommandLineParser &parser)
{
    return parser.isSet(AddFamily) || parser.isSet(ListFamilies) || parser.isSet(RemoveFamily)
           || parser.isSet(RecordWords) || parser.isSet(ExportFamily) || parser.isSet(ImportFamily);
}

int runTerminalCommand(const QCommandLineParser &parser)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // --new-family is counted here too, so combining it with a terminal command makes chosen 2,
    // and the usage message follows.
    const int chosen = int(parser.isSet(AddFamily)) + int(parser.isSet(ListFamilies)) + int(parser.isSet(RemoveFamily))
                       + int(parser.isSet(RecordWords)) + int(parser.isSet(NewFamily)) + int(parser.isSet(ExportFamily))
                       + int(parser.isSet(ImportFamily));
    // These two commands accept any number of positional arguments, none included.
    const bool takesWords = parser.isSet(AddFamily) || parser.isSet(RecordWords);
    qsizetype positional = parser.positionalArguments().size();
    // "--import-family --system FILE": the option takes "--system" as its value.
    QString importFile = parser.value(ImportFamily);
    bool forEveryone = parser.isSet(System);
    // For example, "--import-family --system a" parses with the value "--system" and the
    // positional "a"; the file becomes "a", the flag is set, and no positional argument is left to
    // reject.
    if (importFile == QLatin1String("--system") && positional == 1 && !forEveryone) {
        importFile = parser.positionalArguments().constFirst();
        forEveryone = true;
        positional = 0;
    }
    // The command line is refused in several cases: more or fewer than one command, stray
    // positionals on list, remove or import, an export without exactly one file, or --system
    // without import. For example, "--list-families x" is refused.
    if (chosen != 1 || (!takesWords && !parser.isSet(ExportFamily) && positional != 0)
        || (parser.isSet(ExportFamily) && positional != 1) || (forEveryone && !parser.isSet(ImportFamily))) {
        err << "Give one of --add-family NAME WORD..., --list-families, --remove-family NAME, --new-family, "
               "--export-family NAME FILE, --import-family [--system] FILE."
            << Qt::endl;
        return 1;
    }
    const QStringList words = parser.positionalArguments();
    // Exactly one command is known to be set here, so the order of these tests decides nothing;
    // the last fallback can only be --add-family.
    if (parser.isSet(ExportFamily))
        return FamilyCommands::exportFamily(locations(), parser.value(ExportFamily), words.constFirst(), out, err);
    if (parser.isSet(ImportFamily))
        return FamilyCommands::importFamily(locations(), importFile, forEveryone, out, err);
    if (parser.isSet(ListFamilies))
        return FamilyCommands::listFamilies(locations(), out, err);
    if (parser.isSet(RemoveFamily))
        return FamilyCommands::removeFamily(locations(), parser.value(RemoveFamily), out, err);
    if (parser.isSet(RecordWords))
        return FamilyCommands::recordWords(VoiceTools::fromEnvironment(),
                                           locations().shipped(DataPaths::PronunciationsFile),
                                           parser.value(RecordWords), words, out, err);
    return FamilyCommands::addFamily(locations(), VoiceTools::fromEnvironment(), parser.value(AddFamily), words, out,
                                     err);
}

// Matches whole arguments only, the same way CommandLine::wantsGrownUps does.
bool wantsWindow(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--new-family" || argument == "-new-family")
            return true;
    }
    return false;
}

int runWindow()
{
    // Declared first, so it is destroyed last: the window that holds a reference to it goes away
    // before it does.
    std::unique_ptr<MediaCommandSink> sink = createSystemMediaSink();
    GameFont font;
    FamilyMakerWindow window(locations(), VoiceTools::fromEnvironment(), *sink, font);
    window.show();
    return QApplication::exec();
}

QString familyFile(int argc, char **argv)
{
    // Only one argument after the program name counts, and only when it does not start with '-';
    // for example, two files give an empty result.
    if (argc != 2 || argv[1][0] == '-')
        return {};
    // decodeName converts with the file-system encoding, so the path matches the file on disk.
    const QString path = QFile::decodeName(argv[1]);
    return path.endsWith(QLatin1String(FamilyArchive::Suffix), Qt::CaseInsensitive) ? path : QString();
}

int runImportWindow(const QString &path)
{
    FamilyImportDialog dialog(locations(), path);
    dialog.exec();
    // The exit status depends only on whether the dialog reports an added family name.
    return dialog.addedName().isEmpty() ? 1 : 0;
}

} // namespace FamilyCommandLine
