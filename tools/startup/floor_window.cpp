// The floor of the start-up benchmark: the least a Qt 6 widgets program can show, one
// window with one label, painted through the same probe as the game.

#include "BenchTrace.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    BenchTrace::mark("main");
    QApplication app(argc, argv);
    BenchTrace::mark("app");
    BenchTrace::installFromEnvironment();
    QLabel label(QStringLiteral("Vantix Zorbel"));
    label.setWindowTitle(QStringLiteral("Floor"));
    label.show();
    BenchTrace::mark("exec");
    return app.exec();
}
