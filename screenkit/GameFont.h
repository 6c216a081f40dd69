#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The rounded font of all the game's lettering ("Comic Neue"), loaded from the installed
// font files into the application on first use, so every machine draws the same letters.
class GameFont
{
public:
    // The family name the font files carry, for a font set on a widget before the files
    // are loaded (they must be loaded before anything is drawn with it).
    static QString name();

    // The font files, whether or not they exist.
    static QStringList files();

    // The family name to use; falls back to the name itself when the files are missing.
    QString family();

    // The game font at a point size, bold as all the game's lettering is.
    QFont font(int pointSize);

private:
    QString m_family;
};
