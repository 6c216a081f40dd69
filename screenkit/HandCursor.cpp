/*
 * Gives a pointing-hand cursor only when the running application has a GUI.
 */
#include "HandCursor.h"

#include <QGuiApplication>

std::optional<QCursor> HandCursor::Picture() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    return QCursor(Qt::PointingHandCursor);
}
