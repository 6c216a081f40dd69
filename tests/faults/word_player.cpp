// Plays words through the game's window, one after another, until it is killed: the fault
// harness kills it at random moments to see that the learning record it writes survives.
// Every word is spelled right at once, so that each round ends and is recorded.
//
//   zorbel-word-player FOLDER   FOLDER is a data folder laid out like ResourceFiles

#include "DataLocations.h"
#include "Program.h"
#include "RecordingSink.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 1;
    auto log = std::make_shared<QStringList>();
    ProgramServices services;
    services.data = DataLocations::single(QString::fromLocal8Bit(argv[1]));
    services.makeMediaSink = [log] { return std::make_unique<RecordingSink>(log); };
    services.randomSeed = [] { return 1u; };
    Program program(std::move(services));
    program.start();
    program.screens().get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        auto *zorbel = program.screens().get<Zorbel>(ScreenId::Zorbel);
        if (zorbel->hasNoWord())
            return 2;
        const QString word = zorbel->round().CorrectAnsLBL();
        for (const QChar letter : word)
            zorbel->typeLetter(letter);
        zorbel->CorrectTimer_Timer();
        zorbel->PlayAgainButton_Click();
        // The closed screen goes, and the record's writer gets its turn.
        QCoreApplication::processEvents();
        log->clear();
    }
}
