#pragma once

#include <QAbstractButton>
#include <QTimer>

#include <functional>

// The small grown-ups button of the start screen, a gate that a child is unlikely to pass
// by chance: it must be held down (pointer or Space) for HoldMs without letting go, while
// a fill shows how far the hold has come. A quick press or a tap does nothing; letting go
// early empties the fill. passed() is emitted once per hold that lasts long enough.
class HoldGate : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int HoldMs = 2000;
    // The fill is redrawn this often while the button is held.
    static constexpr int TickMs = 30;

    using Clock = std::function<qint64()>;

    explicit HoldGate(QWidget *parent = nullptr);

    // Where the time comes from, in milliseconds; a monotonic clock unless a test sets
    // its own and calls tick() itself.
    void setClock(Clock clock);

    // How far the current hold has come, 0 to 1; 0 when not held.
    qreal progress() const;
    bool isHeld() const { return m_heldSince >= 0; }

    // Looks at the clock: redraws the fill and lets the hold through once it is long
    // enough. The button's own timer calls it while held.
    void tick();

    QSize sizeHint() const override;

Q_SIGNALS:
    void passed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void holdStarted();
    void holdEnded();

    Clock m_clock;
    QTimer m_timer;
    qint64 m_heldSince = -1;
};
