#include "app/Elements.h"

#include "resources/Twips.h"

#include <QFontDatabase>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace Elements {

QPixmap svgPixmap(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    // The artwork never changes while the program runs, and rendering its lettering is the
    // slowest part of opening a screen, so every picture is drawn once per size.
    static QHash<QString, QPixmap> drawn;
    const QString key = QStringLiteral("%1@%2x%3@%4")
                            .arg(name)
                            .arg(logicalSize.width())
                            .arg(logicalSize.height())
                            .arg(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;

    gameFontFamily(); // the artwork's lettering uses the game font
    QPixmap pixmap(logicalSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    }
    drawn.insert(key, pixmap);
    return pixmap;
}

void placeTwips(QWidget *element, int left, int top, int width, int height)
{
    element->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width),
                         Twips::toPixels(height));
}

void moveTwips(QWidget *element, int left, int top)
{
    element->move(Twips::toPixels(left), Twips::toPixels(top));
}

PictureElement *makePicture(QWidget *parent, const char *artwork, QSize pixels, int left, int top, int width,
                            int height)
{
    auto *element = new PictureElement(parent);
    placeTwips(element, left, top, width, height);
    element->setPicture(QString::fromLatin1(artwork), pixels);
    return element;
}

QString gameFontFamily()
{
    static const QString family = [] {
        const char *files[] = {
            "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
            "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
        };
        QString name;
        for (const char *file : files) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && name.isEmpty()) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty())
                    name = families.first();
            }
        }
        return name.isEmpty() ? QStringLiteral("Comic Neue") : name;
    }();
    return family;
}

} // namespace Elements

PictureElement::PictureElement(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(false);
}

void PictureElement::setPicture(const QString &artworkName, QSize pixelSize)
{
    m_pictureName = artworkName;
    setPixmap(Elements::svgPixmap(artworkName, pixelSize, devicePixelRatioF()));
}

void PictureElement::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureElement::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
