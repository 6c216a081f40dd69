// Saves the list screen's choices over and over, the way its Save button and its grade
// tiles do, until it is killed: the fault harness kills it at random moments. The game
// has no terminal command for these saves, so this runs the same window-free code.
//
//   zorbel-choices-saver FOLDER   FOLDER is a data folder laid out like ResourceFiles

#include "DataLocations.h"
#include "ListSelection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 1;
    ListSelection lists(DataLocations::single(QString::fromLocal8Bit(argv[1])));
    lists.loadStep();
    std::puts("ready");
    std::fflush(stdout);
    for (int round = 0;; ++round) {
        const bool chooseAll = round % 2 == 0;
        for (ListSelection::FamilyEntry &entry : lists.UsingList)
            entry.selected = chooseAll;
        lists.saveChoices();
        lists.gradeTileClicked(round % ListSelection::GradeCount, !chooseAll);
    }
}
