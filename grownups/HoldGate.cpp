/*
 * Implements the hold-to-open button. The pressed signal records the clock's time and starts a
 * timer, and released clears the hold. Each timer tick either redraws the growing fill or, once
 * HoldMs has passed, ends the hold and emits passed(). The only state is m_heldSince, with -1
 * meaning not held, so isHeld(), progress() and painting all read the same value. The time comes
 * from a replaceable function, so a test can supply its own clock and call tick().
 */
#include "HoldGate.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

namespace {

qint64 monotonicMs()
{
    // One clock is started on first use and shared by every gate. Its elapsed time only goes
    // forward, whatever happens to the wall clock.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// The game's colours: the list screen's dark blue and light cyan, the banner's orange
// for the fill.
const QColor Edge(0, 0, 128);
const QColor Face(128, 255, 255);
const QColor Lettering(0, 0, 192);
const QColor Fill(199, 119, 0);

} // namespace

HoldGate::HoldGate(QWidget *parent)
    : QAbstractButton(parent)
    , m_clock(monotonicMs)
{
    setText(QStringLiteral("Grown-ups"));
    setAccessibleName(QStringLiteral("Grown-ups"));
    const QString hint = QStringLiteral("Hold for two seconds to open the grown-ups' window");
    setToolTip(hint);
    setAccessibleDescription(hint);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, then held with Space.
    setFocusPolicy(Qt::TabFocus);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &HoldGate::tick);
    connect(this, &QAbstractButton::pressed, this, &HoldGate::holdStarted);
    connect(this, &QAbstractButton::released, this, &HoldGate::holdEnded);
}

void HoldGate::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qreal HoldGate::progress() const
{
    if (!isHeld())
        return 0;
    // A hold that began 500 ms ago gives 500 / 2000 = 0.25. A tick arriving after 2100 ms is held
    // at 1, and a clock reading earlier than the start is held at 0.
    return qBound(0.0, qreal(m_clock() - m_heldSince) / HoldMs, 1.0);
}

void HoldGate::holdStarted()
{
    m_heldSince = m_clock();
    m_timer.start();
    update();
}

void HoldGate::holdEnded()
{
    m_heldSince = -1;
    m_timer.stop();
    update();
}

void HoldGate::tick()
{
    if (!isHeld())
        return;
    if (progress() < 1) {
        update();
        return;
    }
    // Through: the hold is over even if the button is still down, so holding on does not
    // pass again.
    m_heldSince = -1;
    m_timer.stop();
    update();
    Q_EMIT passed();
}

QSize HoldGate::sizeHint() const
{
    return {110, 34};
}

void HoldGate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 2-pixel outline is not cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath outline;
    outline.addRoundedRect(frame, 8, 8);
    painter.fillPath(outline, Face);

    const qreal done = progress();
    if (done > 0) {
        painter.save();
        // The fill is a plain rectangle; clipping it to the rounded outline keeps its corners
        // round.
        painter.setClipPath(outline);
        // The fill's width is proportional to progress: a 108-pixel frame at 0.25 is filled 27
        // pixels from the left.
        painter.fillRect(QRectF(frame.left(), frame.top(), frame.width() * done, frame.height()), Fill);
        painter.restore();
    }
    // The outline turns orange while the gate has focus, showing that Space will hold it.
    painter.setPen(QPen(hasFocus() ? Fill : Edge, 2));
    painter.drawPath(outline);

    QFont lettering = font();
    lettering.setBold(true);
    // Two fifths of the height, at least 10 pixels: at the hinted 34-pixel height, 34 * 2 / 5 = 13
    // pixels.
    lettering.setPixelSize(qMax(10, height() * 2 / 5));
    painter.setFont(lettering);
    painter.setPen(Lettering);
    painter.drawText(frame, Qt::AlignCenter, text());
}
