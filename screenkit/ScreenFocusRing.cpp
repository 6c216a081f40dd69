/*
 * Draws a ring around whichever control has the keyboard focus, as a child of the window that
 * ignores the mouse and never takes focus itself. One shared filter on the whole application notes
 * whether the last press came from the keys or the mouse. Each ring runs follow() when that
 * changes, when the focus moves, and when its target moves, resizes, shows or hides. follow()
 * moves its event filter onto the new target, then either hides the ring or sets it to the
 * target's rectangle widened by Margin and clipped to the window.
 */
#include "ScreenFocusRing.h"

#include "AccessibleElement.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

// Watches the whole program's input for whether the keyboard or the mouse is in use, and
// tells every ring when that changes.
class InputWatch : public QObject
{
    Q_OBJECT
public:
    static InputWatch &instance()
    {
        // Built once, on first use, and parented to the application so it goes with it; installed
        // on qApp, it sees every event of every object.
        static InputWatch *watch = [] {
            auto *created = new InputWatch(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *watch;
    }

    bool keyboard = false;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress;
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin;
        // Only a change of mode emits: a key press while the mouse is in use, or a button press or
        // touch while keys are. Further key presses emit nothing.
        if ((key && !keyboard) || (mouse && keyboard)) {
            keyboard = key;
            Q_EMIT changed();
        }
        // Returning false lets every event go on to its receiver.
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

ScreenFocusRing::ScreenFocusRing(QWidget *window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    AccessibleElement::makeDecorative(this);
    hide();
    connect(qApp, &QApplication::focusChanged, this, &ScreenFocusRing::follow);
    connect(&InputWatch::instance(), &InputWatch::changed, this, &ScreenFocusRing::follow);
}

bool ScreenFocusRing::keyboardInUse()
{
    return InputWatch::instance().keyboard;
}

void ScreenFocusRing::follow()
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *window = parentWidget();
    // Only the current target carries the filter, so events from a control that lost the focus no
    // longer move the ring.
    if (focused != m_target) {
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = focused;
        if (m_target)
            m_target->installEventFilter(this);
    }
    // Hidden while the mouse is in use, with no focus, when the window itself holds it, when the
    // focus is in another top-level window, or when the control would not show within this window.
    if (!keyboardInUse() || !focused || focused == window || focused->window() != window->window()
        || !focused->isVisibleTo(window)) {
        hide();
        return;
    }
    QRect ring(focused->mapTo(window, QPoint(0, 0)), focused->size());
    // A 100×40 control at (0,10) gives (-7,3) sized 114×54; clipping to the window moves the left
    // edge to 0, so the ring stays drawn inside.
    ring = ring.adjusted(-Margin, -Margin, Margin, Margin) & window->rect();
    setGeometry(ring);
    // Raised so the ring paints over sibling controls added after it.
    raise();
    show();
    update();
}

bool ScreenFocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // The filter only watches: the target still gets every event.
    return QWidget::eventFilter(watched, event);
}

void ScreenFocusRing::paintEvent(QPaintEvent *)
{
    // A bright band edged in black on both sides, which stands out on every background
    // of the screens: the blue tiles, the purple and green buttons, the light list.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both strokes follow one rectangle inset 4 pixels: the 8-pixel black pen spans from the edge
    // to 8 pixels in, and the 4-pixel coloured pen over its middle leaves 2 pixels of black on
    // each side.
    const QRectF band = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 8));
    painter.drawRoundedRect(band, 8, 8);
    painter.setPen(QPen(QColor(255, 214, 0), 4));
    painter.drawRoundedRect(band, 8, 8);
}

#include "ScreenFocusRing.moc"
