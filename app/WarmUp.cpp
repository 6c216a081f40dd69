/*
 * Installs a one-shot application-wide filter. At the first mouse press it removes itself, starts
 * the sound load, runs prepare and deletes itself.
 */
#include "WarmUp.h"

#include "SdlMixerLibrary.h"

#include <QCoreApplication>
#include <QEvent>

void WarmUp::installOnFirstPress(std::function<void()> prepare)
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new WarmUp(std::move(prepare), app));
}

WarmUp::WarmUp(std::function<void()> prepare, QObject *parent)
    : QObject(parent)
    , m_prepare(std::move(prepare))
{
}

bool WarmUp::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        QCoreApplication::instance()->removeEventFilter(this);
        SdlMixerLibrary::loadInBackground();
        if (m_prepare)
            m_prepare();
        deleteLater();
    }
    // Always false, so the press still reaches its widget.
    return false;
}
