#include "SlotElement.h"

#include <QMouseEvent>

namespace {

// How far the pointer may travel between press and release for a tap, in pixels.
constexpr qreal TapSlopPixels = 4;

} // namespace

SlotElement::SlotElement(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
}

void SlotElement::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_pressedAt = event->globalPosition();
}

void SlotElement::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && (event->globalPosition() - m_pressedAt).manhattanLength() <= TapSlopPixels)
        Q_EMIT tapped(m_index);
}
