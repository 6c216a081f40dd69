/*
 * Turns twips layouts into pixel geometry and builds picture labels that show cached artwork and
 * emit clicked() for a left press followed by a release inside them. make sets the element's
 * geometry first, then draws its picture from the cache.
 */
#include "Elements.h"

#include "PictureCache.h"

#include <QMouseEvent>

namespace Placement {

QRect pixels(const TwipsRect &rect)
{
    // Each of the four values is converted on its own, so width and height come from the twips
    // width and height, not from converted edges.
    return {Twips::toPixels(rect.left), Twips::toPixels(rect.top), Twips::toPixels(rect.width),
            Twips::toPixels(rect.height)};
}

void place(QWidget *element, const TwipsRect &rect)
{
    element->setGeometry(pixels(rect));
}

void move(QWidget *element, float left, float top)
{
    element->move(Twips::toPixels(left), Twips::toPixels(top));
}

} // namespace Placement

PictureElement::PictureElement(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(false);
}

void PictureElement::setPicture(PictureCache &pictures, const Artwork &artwork)
{
    m_pictureName = QString::fromLatin1(artwork.name);
    setPixmap(pictures.picture(m_pictureName, artwork.pixels, devicePixelRatioF()));
}

PictureElement *PictureElement::make(QWidget *parent, PictureCache &pictures, const Artwork &artwork,
                                     const TwipsRect &rect)
{
    auto *element = new PictureElement(parent);
    Placement::place(element, rect);
    element->setPicture(pictures, artwork);
    return element;
}

void PictureElement::mousePressEvent(QMouseEvent *event)
{
    // A press with any other button clears the flag, so the next left release is no click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureElement::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that drags out of the element and is released outside it emits nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
