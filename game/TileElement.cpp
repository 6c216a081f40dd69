#include "TileElement.h"

#include "Twips.h"

#include <QMouseEvent>

namespace {

// How far the pointer may travel between press and release for a tap, in pixels.
constexpr qreal TapSlopPixels = 4;

} // namespace

TileElement::TileElement(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
}

void TileElement::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second button pressed during a drag is no new press: it would take the dragged
    // place as the tile's home, and the tile would not go back to its row.
    if (event->buttons() & ~event->button())
        return;
    const QPointF p = event->position();
    m_pressedAt = event->globalPosition();
    m_tap = true;
    Q_EMIT mouseDown(m_index, Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
}

void TileElement::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF p = event->position();
    if ((event->globalPosition() - m_pressedAt).manhattanLength() > TapSlopPixels)
        m_tap = false;
    Q_EMIT mouseMove(m_index, Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
}

void TileElement::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The drag ends when the last held button goes up.
    if (event->buttons() != Qt::NoButton)
        return;
    const QPointF p = event->position();
    const bool tap = m_tap && (event->globalPosition() - m_pressedAt).manhattanLength() <= TapSlopPixels;
    m_tap = false;
    Q_EMIT mouseUp(m_index, Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
    if (tap)
        Q_EMIT tapped(m_index);
}
