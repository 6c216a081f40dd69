#include "FocusRing.h"

#include <QPainter>
#include <QPen>

namespace {

// The ring stands this far outside the element, in pixels, and is this wide: dark orange
// inside a thin black edge, seen on the blue screen, the yellow slots and the green tiles.
constexpr int Margin = 5;
constexpr qreal RingWidth = 4;
constexpr qreal EdgeWidth = 1.5;

} // namespace

FocusRing::FocusRing(QWidget *screen)
    : QWidget(screen)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget *element)
{
    m_element = element;
    if (!element || !element->isVisible()) {
        hide();
        return;
    }
    const QRect area(element->mapTo(parentWidget(), QPoint(0, 0)), element->size());
    setGeometry(area.adjusted(-Margin, -Margin, Margin, Margin));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(RingWidth / 2 + EdgeWidth, RingWidth / 2 + EdgeWidth,
                                                -RingWidth / 2 - EdgeWidth, -RingWidth / 2 - EdgeWidth);
    painter.setPen(QPen(Qt::black, RingWidth + 2 * EdgeWidth));
    painter.drawRoundedRect(ring, 6, 6);
    painter.setPen(QPen(QColor(255, 120, 0), RingWidth));
    painter.drawRoundedRect(ring, 6, 6);
}
