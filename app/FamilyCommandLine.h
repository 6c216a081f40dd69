#pragma once

#include <QStringList>

#include <optional>

// The word-family options of the command line:
//   --new-family                the window that makes a family
//   --add-family NAME WORD...   record and add a family, in the terminal
//   --list-families             the families offered, shipped first
//   --remove-family NAME        remove a family the user added
//   --record-words DIR WORD...  (not in the help) record words into DIR; the shipped
//                               recordings are made with it
namespace FamilyCommandLine {

// Runs a terminal option and returns its exit status, or nothing when the arguments hold
// none. Makes its own QCoreApplication, so no display is needed.
std::optional<int> runTerminalCommand(int &argc, char **argv);

// True when the arguments ask for the family window instead of the game.
bool wantsWindow(const QStringList &arguments);

// Opens the family window; returns the exit status when it is closed. Needs a
// QApplication.
int runWindow();

} // namespace FamilyCommandLine
