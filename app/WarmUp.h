#pragma once

#include <QObject>

#include <functional>

// Gets ready for the first screen change while the person's first mouse button is still
// down: a click starts a screen only when the button goes up, a child's press lasts a
// tenth of a second or more, and the game screen needs the sound library and the game
// font, which are left out of start-up to show the start screen sooner. At the first
// press anywhere in the program the sound library starts loading on a worker thread and
// the font is set up; after that the filter removes itself.
class WarmUp : public QObject
{
    Q_OBJECT
public:
    // Watches the application's events; prepare is what else gets ready (the font, the
    // game screen's pictures).
    static void installOnFirstPress(std::function<void()> prepare);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WarmUp(std::function<void()> prepare, QObject *parent);

    std::function<void()> m_prepare;
};
