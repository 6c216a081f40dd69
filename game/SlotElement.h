#pragma once

#include <QLabel>
#include <QPointF>

// One word slot: a label showing the slot's letter, which can also be tapped or pressed by
// a key or a screen reader to select it for typing.
class SlotElement : public QLabel
{
    Q_OBJECT
public:
    SlotElement(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }

Q_SIGNALS:
    // A press and release within a few pixels of each other.
    void tapped(int Index);
    // The slot's action, from a key or a screen reader: it is selected.
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    QPointF m_pressedAt;
};
