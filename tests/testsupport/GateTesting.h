#pragma once

#include "HoldGate.h"

#include <QTest>

// Holds a grown-ups gate down with the mouse while its hand-moved clock (read through now)
// goes on by the given milliseconds, then lets go.
inline void holdGateWithMouse(HoldGate *gate, qint64 &now, qint64 milliseconds)
{
    QTest::mousePress(gate, Qt::LeftButton, {}, gate->rect().center());
    now += milliseconds;
    gate->tick();
    QTest::mouseRelease(gate, Qt::LeftButton, {}, gate->rect().center());
}
