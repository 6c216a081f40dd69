#pragma once

#include <optional>

// The program's command line: --help, --version, --grown-ups and the window options of Qt
// itself.
// Everything that answers without a game window is handled here, before any window
// system is touched, so that "vantix-zorbel --version" works without a display.
namespace CommandLine {

// Answers the command line when it asks for no game: prints help or the version, or an
// error for an unknown option, and returns the exit status. Returns nothing when the game
// is to start; argc and argv are then left for QApplication.
std::optional<int> answer(int &argc, char **argv);

// True when the command line (already answered) asks for the Grown-ups window to open
// over the start screen.
bool wantsGrownUps(int argc, char **argv);

} // namespace CommandLine
