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
    // letters stay crisp on dense screens.
    TilePainter(QSize size, qreal devicePixelRatio, const QColor &foreground);

    QPixmap paint(QChar letter) const;

    const QFont &font() const { return m_font; }

private:
    QPixmap draw(QChar letter) const;

    QSize m_size;
    qreal m_ratio;
    QColor m_foreground;
    QFont m_font;
    QPixmap m_background;
};
