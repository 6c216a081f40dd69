#pragma once

#include <QPointer>
#include <QWidget>

// A thick ring around the element that has the keyboard focus on the game screen, so that
// a child playing with the keyboard sees where they are. It lets every mouse event through.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget *screen);

    // Rings element (a descendant of the screen); nullptr hides the ring.
    void follow(QWidget *element);
    QWidget *element() const { return m_element; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_element;
};
