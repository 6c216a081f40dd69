#include "FamilyCommandLine.h"

#include "DataLocations.h"
#include "FamilyCommands.h"
#include "FamilyMakerWindow.h"
#include "GameFont.h"
#include "SystemMediaSink.h"
#include "VoiceTools.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace FamilyCommandLine {

namespace {

const QString AddFamily = QStringLiteral("add-family");
const QString ListFamilies = QStringLiteral("list-families");
const QString RemoveFamily = QStringLiteral("remove-family");
const QString RecordWords = QStringLiteral("record-words");
const QString NewFamily = QStringLiteral("new-family");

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
                                     "family <name>."),
                      QStringLiteral("name")});
    parser.addOption({ListFamilies, QStringLiteral("List the word families, the shipped ones first.")});
    parser.addOption(
        {RemoveFamily, QStringLiteral("Remove the word family <name> that you added."), QStringLiteral("name")});
    QCommandLineOption record(RecordWords, QStringLiteral("Record the words into a folder."), QStringLiteral("folder"));
    record.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(record);
    parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The words of --add-family."),
                                 QStringLiteral("[word...]"));
}

bool isTerminalCommand(const QCommandLineParser &parser)
{
    return parser.isSet(AddFamily) || parser.isSet(ListFamilies) || parser.isSet(RemoveFamily)
           || parser.isSet(RecordWords);
}

int runTerminalCommand(const QCommandLineParser &parser)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int chosen = int(parser.isSet(AddFamily)) + int(parser.isSet(ListFamilies)) + int(parser.isSet(RemoveFamily))
                       + int(parser.isSet(RecordWords)) + int(parser.isSet(NewFamily));
    const bool takesWords = parser.isSet(AddFamily) || parser.isSet(RecordWords);
    if (chosen != 1 || (!takesWords && !parser.positionalArguments().isEmpty())) {
        err << "Give one of --add-family NAME WORD..., --list-families, --remove-family NAME, --new-family."
            << Qt::endl;
        return 1;
    }
    const QStringList words = parser.positionalArguments();
    if (parser.isSet(ListFamilies))
        return FamilyCommands::listFamilies(locations(), out, err);
    if (parser.isSet(RemoveFamily))
        return FamilyCommands::removeFamily(locations(), parser.value(RemoveFamily), out, err);
    if (parser.isSet(RecordWords))
        return FamilyCommands::recordWords(VoiceTools::fromEnvironment(), parser.value(RecordWords), words, out, err);
    return FamilyCommands::addFamily(locations(), VoiceTools::fromEnvironment(), parser.value(AddFamily), words, out,
                                     err);
}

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
    std::unique_ptr<MediaCommandSink> sink = createSystemMediaSink();
    GameFont font;
    FamilyMakerWindow window(locations(), VoiceTools::fromEnvironment(), *sink, font);
    window.show();
    return QApplication::exec();
}

} // namespace FamilyCommandLine
