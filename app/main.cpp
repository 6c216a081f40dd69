#include "app/BenchTrace.h"
#include "app/ScreenRegistration.h"
#include "app/Screens.h"
#include "app/WarmUp.h"
#include "services/SystemMediaSink.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantix Zorbel"));
    // The program ends when no screen is loaded any more, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    BenchTrace::installFromEnvironment();
    WarmUp::installOnFirstPress();

    ScreenServices services;
    services.appFolder = QCoreApplication::applicationDirPath();
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };

    Screens screens(std::move(services));
    registerScreens(screens);
    QObject::connect(&screens, &Screens::noScreenLoaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    screens.show(ScreenId::Welcome);
    return app.exec();
}
