// Changes the game's settings over and over, the way the Grown-ups window's Settings page
// does at each click of a box, until it is killed: the fault harness kills it at random
// moments. Round after round, each setting is turned on and then off again.
//
//   zorbel-settings-saver FILE   FILE is the user's settings file

#include "GameSettings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 1;
    const GameSettings settings(QString::fromLocal8Bit(argv[1]), {});
    for (bool on = true;; on = !on) {
        for (const char *key : {GameSettings::TapToPlace, GameSettings::SayLetters}) {
            QString error;
            if (!settings.set(key, on, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 3;
            }
        }
    }
}
