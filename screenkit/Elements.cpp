/*
 * Places screen elements given in twips and draws PictureElement pictures from a PictureCache. A
 * PictureElement keeps its cache, picture name, pixel size and the device pixel ratio it last drew
 * at. It draws when given a picture while visible, or when shown at a ratio other than the last
 * one. prefetchPictures asks the cache ahead of time for the pictures a window is about to draw. A
 * left press and release inside the element emit clicked, and so does the accessible action that
 * makeButton adds.
 */
#include "Elements.h"

#include "AccessibleElement.h"
#include "PictureCache.h"

#include <QMouseEvent>

namespace Placement {

QRect pixels(const TwipsRect &rect)
{
    // Each field is rounded on its own, so the right edge is not always the rounded left + width.
    // A left of 7 and a width of 7 twips each round to 0 pixels, though their sum of 14 would
    // round to 1.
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

namespace Elements {

void prefetchPictures(QWidget *window, PictureCache &pictures)
{
    QList<PictureCache::Request> requests;
    const qreal ratio = window->devicePixelRatioF();
    for (const PictureElement *element : window->findChildren<PictureElement *>()) {
        // Leaves out elements without a picture name, those already drawn, those hidden within the
        // window and those lying wholly outside the window's area.
        if (element->pictureName().isEmpty() || element->isPictureDrawn() || !element->isVisibleTo(window)
            || !window->rect().intersects(QRect(element->mapTo(window, QPoint(0, 0)), element->size())))
            continue;
        // Every request uses the window's ratio.
        requests.append({element->pictureName(), element->pictureSize(), ratio});
    }
    pictures.prefetch(requests);
}

} // namespace Elements

PictureElement::PictureElement(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(false);
}

void PictureElement::setPicture(PictureCache &pictures, const Artwork &artwork)
{
    m_pictures = &pictures;
    m_pictureName = QString::fromLatin1(artwork.name);
    m_pictureSize = artwork.pixels;
    // A ratio of 0 matches no real screen, so the next showEvent draws even when the element is
    // hidden now.
    m_drawnRatio = 0;
    if (isVisible())
        drawPicture();
}

void PictureElement::showEvent(QShowEvent *event)
{
    // m_pictures stays null until setPicture, so an element never given a picture never draws.
    if (m_pictures && m_drawnRatio != devicePixelRatioF())
        drawPicture();
    QLabel::showEvent(event);
}

void PictureElement::drawPicture()
{
    m_drawnRatio = devicePixelRatioF();
    setPixmap(m_pictures->picture(m_pictureName, m_pictureSize, m_drawnRatio));
}

PictureElement *PictureElement::makeAt(QWidget *parent, PictureCache &pictures, const Artwork &artwork, float left,
                                       float top)
{
    auto *element = new PictureElement(parent);
    // Only the top-left corner comes from twips; the size is the artwork's own pixel size.
    element->setGeometry(QRect(Placement::pixels({left, top, 0, 0}).topLeft(), artwork.pixels));
    element->setPicture(pictures, artwork);
    return element;
}

void PictureElement::makeButton(const QString &accessibleName)
{
    AccessibleElement::makeControl(this, accessibleName, [this] { Q_EMIT clicked(); });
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
    // Any press resets the state, so a right press after a left one cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureElement::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the element's rectangle cancels the click, so a finger or pointer dragged
    // off does not activate it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
