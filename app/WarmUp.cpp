#include "app/WarmUp.h"

#include "app/GameFont.h"
#include "services/SdlMixerLibrary.h"

#include <QCoreApplication>
#include <QEvent>

void WarmUp::installOnFirstPress()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new WarmUp(app));
}

bool WarmUp::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        QCoreApplication::instance()->removeEventFilter(this);
        SdlMixerLibrary::loadInBackground();
        GameFont::family();
        deleteLater();
    }
    return false;
}
