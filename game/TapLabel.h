#pragma once

#include <QLabel>
#include <QPointF>

// A label of the game screen that stands for one of a row (a letter tile, a word slot) and
// tells a tap from a drag: a tap is a press and release with the pointer kept within a few
// pixels all along. Qt sends every move and the release to the label that got the press,
// also when the pointer leaves it or the window, and a touch arrives as the same events.
class TapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TapLabel(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }

Q_SIGNALS:
    // A tap, after the release's pressEnded.
    void tapped(int Index);

protected:
    // What a kind of label does with a press: its start, each move while it is held and
    // its end when the last button goes up; positions in pixels within the label.
    virtual void pressStarted(QPointF) {}
    virtual void pressMoved(QPointF) {}
    virtual void pressEnded(QPointF) {}

    void mousePressEvent(QMouseEvent *event) final;
    void mouseMoveEvent(QMouseEvent *event) final;
    void mouseReleaseEvent(QMouseEvent *event) final;

private:
    int m_index;
    QPointF m_pressedAt;
    bool m_tap = false;
};
