#include "BenchTrace.h"
#include "CommandLine.h"
#include "DataLocations.h"
#include "FamilyCommandLine.h"
#include "InstallLayout.h"
#include "Program.h"
#include "SystemMediaSink.h"
#include "VoiceTools.h"
#include "WarmUp.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    DataLocations::setApplicationNames();
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(InstallLayout::DesktopId));
    if (FamilyCommandLine::wantsWindow(argc, argv))
        return FamilyCommandLine::runWindow();
    if (const QString file = FamilyCommandLine::familyFile(argc, argv); !file.isEmpty())
        return FamilyCommandLine::runImportWindow(file);
    // The program ends when no screen is loaded any more, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    BenchTrace::installFromEnvironment();

    ProgramServices services;
    services.data = DataLocations::forExecutable(QCoreApplication::applicationDirPath());
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };
    services.findVoice = [] { return VoiceTools::fromEnvironment(); };

    Program program(std::move(services));
    WarmUp::installOnFirstPress([&program] { program.prepareFirstWord(); });
    QObject::connect(&program.screens(), &Screens::noScreenLoaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    program.start();
    // A family added or removed from the terminal, or by another user's command, shows up
    // in the running game.
    program.watchFamilies();
    if (CommandLine::wantsGrownUps(argc, argv))
        program.openGrownUps();
    return app.exec();
}
