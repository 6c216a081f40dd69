#pragma once

#include <QPointer>
#include <QWidget>

// The ring that shows which control has the keyboard focus, drawn over its window around
// the focused control. It shows once a key has been pressed and hides again at the next
// mouse press, so that a player with the mouse sees the screens as they always were.
// A screen makes one with `new ScreenFocusRing(this)`; it follows the focus, and the
// focused control when that moves or changes size.
class ScreenFocusRing : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenFocusRing(QWidget *window);

    // How far the ring reaches outside the control, in pixels; a control at the window's
    // edge has its ring drawn inside the window.
    static constexpr int Margin = 7;

    // The control the ring is drawn around, or null while it is hidden.
    QWidget *target() const { return isVisible() ? m_target.data() : nullptr; }

    // Whether keys are being used: true after a key press, false after a mouse press.
    static bool keyboardInUse();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_target;
};
