#pragma once

#include <QString>

class QCommandLineParser;

// The word-family options of the command line:
//   --new-family                the window that makes a family
//   --add-family NAME WORD...   record and add a family, in the terminal
//   --list-families             the families offered, shipped first
//   --remove-family NAME        remove a family the user added
//   --export-family NAME FILE   write a family to a .zorbelfamily file
//   --import-family FILE        add the family of a .zorbelfamily file
//   --import-family --system FILE   the same for every user (as root)
//   --record-words DIR WORD...  (not in the help) record words into DIR; the shipped
//                               recordings are made with it
namespace FamilyCommandLine {

void addOptions(QCommandLineParser &parser);

// True when the parsed command line asks for one of the terminal commands.
bool isTerminalCommand(const QCommandLineParser &parser);

// Runs the terminal command and returns its exit status. Needs a QCoreApplication only,
// so no display.
int runTerminalCommand(const QCommandLineParser &parser);

// True when the command line (already checked) asks for the family window instead of the
// game.
bool wantsWindow(int argc, char **argv);

// Opens the family window; returns the exit status when it is closed. Needs a
// QApplication.
int runWindow();

// The word family file the command line names (one argument that is no option, as the
// desktop passes it), or empty. Call after QApplication has taken its own options.
QString familyFile(int argc, char **argv);

// Shows the file's family and adds it when the adult agrees; returns the exit status:
// 0 added, 1 refused or not added. Needs a QApplication.
int runImportWindow(const QString &path);

} // namespace FamilyCommandLine
