/*
 * Renders one letter tile onto a transparent pixmap at the screen's pixel density. It also builds
 * the cache key that names the letter, size, ratio, colour and font family the picture is drawn
 * with. Both key and paint read the same members set once in the constructor.
 */
#include "TilePainter.h"

#include <QFontMetricsF>
#include <QPainter>

TilePainter::TilePainter(QSize size, qreal devicePixelRatio, const QColor &foreground, const QFont &font,
                         const QPixmap &background)
    : m_size(size)
    , m_ratio(devicePixelRatio)
    , m_foreground(foreground)
    , m_font(font)
    // A surface smaller than the picture shows only its part, like a picture box would.
    , m_background(background)
{
}

QString TilePainter::key(QChar letter) const
{
    return QStringLiteral("tile|%1|%2x%3@%4|%5|%6")
        .arg(letter)
        .arg(m_size.width())
        .arg(m_size.height())
        .arg(m_ratio)
        .arg(m_foreground.rgba())
        .arg(m_font.family());
}

QPixmap TilePainter::paint(QChar letter) const
{
    // The backing store has size times ratio device pixels. Setting the ratio back lets all
    // drawing below use logical pixels: a 40x40 tile at 2.0 is an 80x80 pixmap drawn as 40x40.
    QPixmap surface(m_size * m_ratio);
    surface.setDevicePixelRatio(m_ratio);
    // The fill is needed because a new pixmap's contents are undefined, and the tile picture may
    // not cover it.
    surface.fill(Qt::transparent);

    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawPixmap(0, 0, m_background);

    const qreal w = m_size.width();
    const qreal h = m_size.height();
    painter.setPen(QPen(m_foreground, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on its path, so a rectangle from (1,1) to (w-1,h-1) keeps the whole
    // stroke inside the surface.
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(w - 1, h - 1)));

    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, &surface);
    const QString text(letter);
    const qreal x = (w - metrics.horizontalAdvance(text)) / 2;
    const qreal y = (h - metrics.height()) / 2;
    // drawText takes the baseline, so the top of the centred text box is shifted down by the
    // ascent.
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    return surface;
}
