#include "WarmUp.h"

#include "SdlMixerLibrary.h"

#include <QCoreApplication>
#include <QEvent>

void WarmUp::installOnFirstPress(std::function<void()> setUpFont)
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new WarmUp(std::move(setUpFont), app));
}

WarmUp::WarmUp(std::function<void()> setUpFont, QObject *parent)
    : QObject(parent)
    , m_setUpFont(std::move(setUpFont))
{
}

bool WarmUp::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        QCoreApplication::instance()->removeEventFilter(this);
        SdlMixerLibrary::loadInBackground();
        if (m_setUpFont)
            m_setUpFont();
        deleteLater();
    }
    return false;
}
