#include "game/TilePainter.h"

#include "app/Elements.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

TilePainter::TilePainter(QSize size, qreal devicePixelRatio, const QColor &foreground)
    : m_size(size)
    , m_ratio(devicePixelRatio)
    , m_foreground(foreground)
{
    m_font.setFamily(Elements::gameFontFamily());
    m_font.setPointSize(36);
    m_font.setBold(true);
    // The tile picture is drawn at its own size from the surface's top-left corner; a
    // surface smaller than the picture shows only its part, like a picture box would.
    m_background = Elements::svgPixmap(QStringLiteral("letter_tile"), QSize(65, 77), devicePixelRatio);
}

QPixmap TilePainter::paint(QChar letter) const
{
    // Every word start draws the same 26 tiles again: each is drawn once per run.
    static QHash<QString, QPixmap> drawn;
    const QString key = QStringLiteral("%1|%2x%3@%4|%5|%6")
                            .arg(letter)
                            .arg(m_size.width())
                            .arg(m_size.height())
                            .arg(m_ratio)
                            .arg(m_foreground.rgba())
                            .arg(m_font.family());
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    const QPixmap surface = draw(letter);
    drawn.insert(key, surface);
    return surface;
}

QPixmap TilePainter::draw(QChar letter) const
{
    QPixmap surface(m_size * m_ratio);
    surface.setDevicePixelRatio(m_ratio);
    surface.fill(Qt::transparent);

    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawPixmap(0, 0, m_background);

    const qreal w = m_size.width();
    const qreal h = m_size.height();
    painter.setPen(QPen(m_foreground, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(w - 1, h - 1)));

    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, &surface);
    const QString text(letter);
    const qreal x = (w - metrics.horizontalAdvance(text)) / 2;
    const qreal y = (h - metrics.height()) / 2;
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    return surface;
}
