#include "TapLabel.h"

#include <QMouseEvent>

namespace {

// How far the pointer may travel between press and release for a tap, in pixels.
constexpr qreal TapSlopPixels = 4;

} // namespace

TapLabel::TapLabel(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
}

void TapLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second button pressed while one is held is no new press: a tile would take the
    // dragged place as its home, and not go back to its row.
    if (event->buttons() & ~event->button())
        return;
    m_pressedAt = event->globalPosition();
    m_tap = true;
    pressStarted(event->position());
}

void TapLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if ((event->globalPosition() - m_pressedAt).manhattanLength() > TapSlopPixels)
        m_tap = false;
    pressMoved(event->position());
}

void TapLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The press ends when the last held button goes up.
    if (event->buttons() != Qt::NoButton)
        return;
    const bool tap = m_tap && (event->globalPosition() - m_pressedAt).manhattanLength() <= TapSlopPixels;
    m_tap = false;
    pressEnded(event->position());
    if (tap)
        Q_EMIT tapped(m_index);
}
