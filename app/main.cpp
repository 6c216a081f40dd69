#include "BenchTrace.h"
#include "CommandLine.h"
#include "DataLocations.h"
#include "FamilyCommandLine.h"
#include "InstallLayout.h"
#include "Program.h"
#include "SingleInstance.h"
#include "SystemMediaSink.h"
#include "VoiceTools.h"
#include "WarmUp.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

namespace {

// How long after the start of the event loop the game begins to answer later starts: by
// then its first window has been painted.
constexpr int ListenAfterMs = 200;

} // namespace

int main(int argc, char *argv[])
{
    BenchTrace::mark("main");
    DataLocations::setApplicationNames();
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;

    QApplication app(argc, argv);
    BenchTrace::mark("app");
    QGuiApplication::setDesktopFileName(QLatin1String(InstallLayout::DesktopId));

    // One game per user: a later start hands what it was asked for to the running game.
    SingleInstance::Request request;
    request.newFamily = FamilyCommandLine::wantsWindow(argc, argv);
    request.grownUps = CommandLine::wantsGrownUps(argc, argv);
    if (const QString file = FamilyCommandLine::familyFile(argc, argv); !file.isEmpty())
        request.importFile = QFileInfo(file).absoluteFilePath();
    // The modules are found once: a later start needs them to hand over, the game to run.
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QString moduleFolder = DataLocations::modulesFor(exeFolder);
    SingleInstance instance(SingleInstance::runtimeFolder(), moduleFolder);
    if (request.newFamily || !request.importFile.isEmpty()) {
        // Without a game running these open their own window, which is not the game.
        if (instance.handOverIfRunning(request))
            return 0;
        if (request.newFamily)
            return FamilyCommandLine::runWindow();
        return FamilyCommandLine::runImportWindow(request.importFile);
    }
    // The game begins to answer later starts once its first window shows
    // (SingleInstance::listen): nothing of that may delay the window, and a later start
    // meanwhile waits for the answer.
    if (instance.begin(request, SingleInstance::AnswerMs, SingleInstance::Listening::Later)
        == SingleInstance::Start::HandedOver)
        return 0;
    BenchTrace::mark("instance");
    // The program ends when no screen is loaded any more, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    BenchTrace::installFromEnvironment();

    ProgramServices services;
    services.data = DataLocations::forExecutable(exeFolder, moduleFolder);
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };
    services.findVoice = [] { return VoiceTools::fromEnvironment(); };

    Program program(std::move(services));
    BenchTrace::mark("program");
    instance.setHandler([&program](const SingleInstance::Request &asked) { program.takeRequest(asked); });
    WarmUp::installOnFirstPress([&program] { program.prepareFirstWord(); });
    QObject::connect(&program.screens(), &Screens::noScreenLoaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    program.start();
    BenchTrace::mark("started");
    // A family added or removed from the terminal, or by another user's command, shows up
    // in the running game.
    program.watchFamilies();
    if (CommandLine::wantsGrownUps(argc, argv))
        program.openGrownUps();
    QTimer::singleShot(ListenAfterMs, &instance, &SingleInstance::listen);
    BenchTrace::mark("exec");
    return app.exec();
}
