#include "app/CommandLine.h"
#include "app/FamilyCommandLine.h"
#include "app/ScreenRegistration.h"
#include "app/Screens.h"
#include "resources/DataLocations.h"
#include "resources/InstallLayout.h"
#include "services/SystemMediaSink.h"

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
    // The program ends when no screen is loaded any more, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    ScreenServices services;
    services.data = DataLocations::forExecutable(QCoreApplication::applicationDirPath());
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };

    Screens screens(std::move(services));
    registerScreens(screens);
    QObject::connect(&screens, &Screens::noScreenLoaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    screens.show(ScreenId::Welcome);
    return app.exec();
}
