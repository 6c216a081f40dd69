/*
 * Provides small helpers for the screens: they place widgets at twips coordinates and draw SVG
 * artwork through one PictureCache shared by the whole process. PictureElement is a QLabel that
 * keeps its artwork name and pixel size, draws the picture only once it is visible, and draws it
 * again when shown at a new device pixel ratio. prefetchPictures asks the cache to start reading
 * the pictures that elements about to appear have not yet drawn. The element emits clicked for a
 * left-button press and release that both fall inside it.
 */
#include "app/Elements.h"

#include "app/GameFont.h"
#include "app/PictureCache.h"
#include "resources/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace Elements {

namespace {

// The cache and the lambda that registers the exit routine both run on the first call only, so
// waitForWrites is registered once; Qt runs post routines while the QCoreApplication is being
// destroyed.
PictureCache &pictures()
{
    static PictureCache cache;
    static const bool waitsAtExit = [] {
        // Cache files still being written are finished while the application object
        // still exists, not among the static destructors that the writer relies on.
        qAddPostRoutine([] { pictures().waitForWrites(); });
        return true;
    }();
    Q_UNUSED(waitsAtExit);
    return cache;
}

} // namespace

QPixmap svgPixmap(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    return pictures().picture(name, logicalSize, devicePixelRatio);
}

// All requests use the window's device pixel ratio, the ratio each element will report once shown
// inside it.
void prefetchPictures(QWidget *window)
{
    QList<PictureCache::Request> requests;
    const qreal ratio = window->devicePixelRatioF();
    for (const PictureElement *element : window->findChildren<PictureElement *>()) {
        // Elements without a picture, already drawn, hidden, or lying wholly outside the window
        // are skipped; for example, an element at x 900 in an 800-pixel-wide window is skipped.
        if (element->pictureName().isEmpty() || element->isPictureDrawn()
            || !element->isVisibleTo(window)
            || !window->rect().intersects(QRect(element->mapTo(window, QPoint(0, 0)), element->size())))
            continue;
        requests.append({element->pictureName(), element->pictureSize(), ratio});
    }
    pictures().prefetch(requests);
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
    // The parent owns the element through Qt's parent-child tree.
    auto *element = new PictureElement(parent);
    placeTwips(element, left, top, width, height);
    element->setPicture(QString::fromLatin1(artwork), pixels);
    return element;
}

QString gameFontFamily()
{
    return GameFont::family();
}

QString gameFontName()
{
    return GameFont::name();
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
    m_pictureSize = pixelSize;
    // Resetting the ratio to 0 marks the picture undrawn, so the next show draws it even at the
    // same ratio.
    m_drawnRatio = 0;
    if (isVisible())
        drawPicture();
}

void PictureElement::showEvent(QShowEvent *event)
{
    // This draws on the first show, and again when the ratio moved since the last draw, for
    // example from 1 to 2 after the window moved to another screen.
    if (m_drawnRatio != devicePixelRatioF() && !m_pictureName.isEmpty())
        drawPicture();
    QLabel::showEvent(event);
}

void PictureElement::drawPicture()
{
    m_drawnRatio = devicePixelRatioF();
    setPixmap(Elements::svgPixmap(m_pictureName, m_pictureSize, m_drawnRatio));
}

void PictureElement::mousePressEvent(QMouseEvent *event)
{
    // A right-button press clears the flag, so the release that follows it is never taken as a
    // click.
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted so that the press does not pass on to the parent widget.
    event->accept();
}

void PictureElement::mouseReleaseEvent(QMouseEvent *event)
{
    // If the pointer is dragged out before release, rect().contains fails and no click is emitted.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}
