#include "app/FamilyCommandLine.h"

#include "listselect/FamilyCommands.h"
#include "listselect/FamilyMakerWindow.h"
#include "resources/DataLocations.h"
#include "services/SystemMediaSink.h"
#include "services/VoiceTools.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace FamilyCommandLine {

namespace {

const QString AddFamily = QStringLiteral("add-family");
const QString ListFamilies = QStringLiteral("list-families");
const QString RemoveFamily = QStringLiteral("remove-family");
const QString RecordWords = QStringLiteral("record-words");
const QString NewFamily = QStringLiteral("new-family");

bool hasOption(const QStringList &arguments, const QString &name)
{
    const QString dashed = QStringLiteral("--") + name;
    return arguments.contains(dashed) || !arguments.filter(QRegularExpression(QStringLiteral("^%1=").arg(dashed))).isEmpty();
}

DataLocations locations()
{
    DataLocations::setApplicationNames();
    return DataLocations::forExecutable(QCoreApplication::applicationDirPath());
}

} // namespace

std::optional<int> runTerminalCommand(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool terminal = hasOption(arguments, AddFamily) || hasOption(arguments, ListFamilies)
        || hasOption(arguments, RemoveFamily) || hasOption(arguments, RecordWords);
    if (!terminal)
        return std::nullopt;

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.addOption({AddFamily, QStringLiteral("Record the words and add them as a word family."), QStringLiteral("name")});
    parser.addOption({ListFamilies, QStringLiteral("List the word families.")});
    parser.addOption({RemoveFamily, QStringLiteral("Remove a word family you added."), QStringLiteral("name")});
    QCommandLineOption record(RecordWords, QStringLiteral("Record the words into a folder."), QStringLiteral("folder"));
    record.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(record);
    parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The words of --add-family."), QStringLiteral("[word...]"));
    if (!parser.parse(app.arguments())) {
        err << parser.errorText() << Qt::endl;
        return 1;
    }
    const int chosen = int(parser.isSet(AddFamily)) + int(parser.isSet(ListFamilies)) + int(parser.isSet(RemoveFamily))
        + int(parser.isSet(RecordWords));
    const bool takesWords = parser.isSet(AddFamily) || parser.isSet(RecordWords);
    if (chosen != 1 || (!takesWords && !parser.positionalArguments().isEmpty())) {
        err << "Give one of --add-family NAME WORD..., --list-families, --remove-family NAME." << Qt::endl;
        return 1;
    }
    const QStringList words = parser.positionalArguments();
    if (parser.isSet(ListFamilies))
        return FamilyCommands::listFamilies(locations(), out);
    if (parser.isSet(RemoveFamily))
        return FamilyCommands::removeFamily(locations(), parser.value(RemoveFamily), out, err);
    if (parser.isSet(RecordWords))
        return FamilyCommands::recordWords(VoiceTools::fromEnvironment(), parser.value(RecordWords), words, out, err);
    return FamilyCommands::addFamily(locations(), VoiceTools::fromEnvironment(), parser.value(AddFamily), words, out, err);
}

bool wantsWindow(const QStringList &arguments)
{
    return hasOption(arguments, NewFamily);
}

int runWindow()
{
    std::unique_ptr<MediaCommandSink> sink = createSystemMediaSink();
    FamilyMakerWindow window(locations(), VoiceTools::fromEnvironment(), *sink);
    window.show();
    return QApplication::exec();
}

} // namespace FamilyCommandLine
