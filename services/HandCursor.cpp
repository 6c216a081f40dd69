/*
 * One program-wide object, made on first use; Picture() gives the hand pointer only inside a GUI
 * application.
 */
#include "services/HandCursor.h"

#include <QGuiApplication>

HandCursor &HandCursor::instance()
{
    static HandCursor cursor;
    return cursor;
}

std::optional<QCursor> HandCursor::Picture() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    return QCursor(Qt::PointingHandCursor);
}
