#pragma once

#include <QFont>
#include <QString>

// The rounded font of all the game's lettering ("Comic Neue"), loaded from the installed
// font files into the application on first use, so every machine draws the same letters.
class GameFont
{
public:
    // The family name to use; falls back to the name itself when the files are missing.
    QString family();

    // The game font at a point size, bold as all the game's lettering is.
    QFont font(int pointSize);

private:
    QString m_family;
};
