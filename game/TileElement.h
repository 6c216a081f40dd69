#pragma once

#include <QLabel>
#include <QPointF>

// One letter tile: shows its picture and passes the mouse press, moves and release on with
// its index and the pointer position in twips relative to the tile. Qt sends every move
// and the release of a drag to the widget that got the press, also when the pointer leaves
// it or the window, and a touch drag arrives as the same mouse events.
class TileElement : public QLabel
{
    Q_OBJECT
public:
    TileElement(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }

Q_SIGNALS:
    void mouseDown(int Index, float X, float Y);
    void mouseMove(int Index, float X, float Y);
    void mouseUp(int Index, float X, float Y);
    // A press and release within a few pixels of each other, after mouseUp.
    void tapped(int Index);
    // The tile's action, from a key or a screen reader: its letter is typed.
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    QPointF m_pressedAt;
    bool m_tap = false;
};
