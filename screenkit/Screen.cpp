#include "Screen.h"

#include "AccessibleElement.h"
#include "FocusRing.h"
#include "Screens.h"

#include <QCloseEvent>
#include <QShortcut>

Screen::Screen(Screens &screens, QWidget *parent)
    : QWidget(parent)
    , m_screens(screens)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    AccessibleElement::installFactory();
    new FocusRing(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { escapePressed(); });
}

void Screen::setClientSizePixels(QSize size)
{
    setFixedSize(size);
}

PictureCache &Screen::pictures()
{
    return m_screens.pictures();
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The registry never closes a window through the window system, so every close event
    // that arrives here comes from the user's close box.
    event->ignore();
    closeBoxClicked();
}
