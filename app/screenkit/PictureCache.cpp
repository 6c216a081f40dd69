/*
 * Renders compiled-in SVG artwork into transparent pixmaps, keyed by name, logical size and ratio,
 * and returns the stored pixmap for any repeated request.
 */
#include "PictureCache.h"

#include "GameFont.h"

#include <QPainter>
#include <QSvgRenderer>

PictureCache::PictureCache(GameFont &font)
    : m_font(font)
{
}

QPixmap PictureCache::picture(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    // For example, a 96x96 animal at ratio 2 has the key "animal_cat@96x96@2" and a 192x192
    // device-pixel pixmap.
    const QString key = QStringLiteral("%1@%2x%3@%4")
                            .arg(name)
                            .arg(logicalSize.width())
                            .arg(logicalSize.height())
                            .arg(devicePixelRatio);
    if (const auto found = m_drawn.constFind(key); found != m_drawn.constEnd())
        return *found;

    // Called only so that the font is registered before any SVG lettering is rendered.
    m_font.family();
    QPixmap pixmap(logicalSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    // An unknown name or an invalid SVG still yields, and caches, a fully transparent pixmap of
    // the requested size.
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    }
    m_drawn.insert(key, pixmap);
    return pixmap;
}
