#include "Program.h"
#include "SystemMediaSink.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantix Zorbel"));
    // The program ends when no screen is loaded any more, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    ProgramServices services;
    services.appFolder = QCoreApplication::applicationDirPath();
    services.makeMediaSink = [] { return createSystemMediaSink(); };
    services.randomSeed = [] { return quint32(QDateTime::currentMSecsSinceEpoch()); };

    Program program(std::move(services));
    QObject::connect(&program.screens(), &Screens::noScreenLoaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return app.exec();
}
