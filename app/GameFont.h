#pragma once

#include <QString>
#include <QStringList>

// The rounded font used for all lettering ("Comic Neue"), loaded from the installed font
// files into the application so every machine draws the same letters.
namespace GameFont {

// The family name the font files carry, for a font set on a widget before the files are
// loaded (they must be loaded before anything is drawn with it).
QString name();

// The font files, whether or not they exist.
QStringList files();

// Loads the font files once and returns the family name to use; safe to call again.
QString family();

} // namespace GameFont
