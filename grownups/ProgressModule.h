#pragma once

#include <QString>

#include <functional>

class QWidget;

// The Progress page is built into a module of its own, loaded when the Grown-ups window
// first opens: its chart (Qt Charts, with OpenGL) and its printout (Qt's printing support)
// would otherwise be loaded and relocated at every start of the game, which shows none of
// them to the child.
namespace ProgressModule {

// The module's file in the module folder, without the platform's suffix.
inline constexpr char FileName[] = "progress";
// The module's one entry point: makes the page (see ProgressPage's constructor).
inline constexpr char FactoryName[] = "zorbelCreateProgressPage";
using Factory = QWidget *(*)(const QString &recordFolder, const std::function<QString()> &gameNotice, QWidget *parent);

// The Progress page from the module in moduleFolder; when the module is missing or does
// not load, a page that says so instead, in words an adult can act on.
QWidget *createPage(const QString &moduleFolder, const QString &recordFolder, std::function<QString()> gameNotice,
                    QWidget *parent = nullptr);

} // namespace ProgressModule
