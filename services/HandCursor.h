#pragma once

#include <QCursor>

#include <optional>

// Hands out the desktop's standard hand pointer, which the game screen shows while a
// letter tile is held. There is one program-wide object, created on first use.
class HandCursor
{
public:
    static HandCursor &instance();

    // A new pointer object on every read, showing the desktop's pointing hand; no pointer
    // when there is no GUI to draw one.
    std::optional<QCursor> Picture() const;

private:
    HandCursor() = default;
};
