#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

class GameFont;

// Draws the compiled-in artwork ":/assets/<name>.svg" at a size in logical pixels, sharp
// on screens with a device pixel ratio above 1. The artwork never changes while the
// program runs and rendering its lettering is the slowest part of opening a screen, so
// each picture is drawn once per size and ratio and kept.
class PictureCache
{
public:
    // The artwork's lettering uses the game font, which is loaded before the first drawing.
    explicit PictureCache(GameFont &font);

    QPixmap picture(const QString &name, QSize logicalSize, qreal devicePixelRatio = 1.0);

private:
    GameFont &m_font;
    QHash<QString, QPixmap> m_drawn;
};
