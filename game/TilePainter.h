#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

// Draws the letter tiles' pictures at run time: the green tile picture, a 2-pixel outline
// one pixel inside the edge and the letter centred on it, all in one colour.
class TilePainter
{
public:
    // size: the tile's size in logical pixels; devicePixelRatio: the screen's, so the
    // letters stay crisp on dense screens; background: the tile picture, drawn from the
    // top-left corner at its own size.
    TilePainter(QSize size, qreal devicePixelRatio, const QColor &foreground, const QFont &font,
                const QPixmap &background);

    QPixmap paint(QChar letter) const;

    // Names everything a tile's picture depends on, so that a drawn tile can be kept and
    // used again for the next word.
    QString key(QChar letter) const;

private:
    QSize m_size;
    qreal m_ratio;
    QColor m_foreground;
    QFont m_font;
    QPixmap m_background;
};
