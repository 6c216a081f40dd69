#include "Screen.h"

#include "AccessibleElement.h"
#include "Screens.h"

#include <QCloseEvent>
#include <QKeyEvent>

Screen::Screen(Screens &screens, QWidget *parent)
    : QWidget(parent)
    , m_screens(screens)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    AccessibleElement::installFactory();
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

void Screen::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches the window when the focused element does not take it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}
