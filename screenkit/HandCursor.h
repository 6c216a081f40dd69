#pragma once

#include <QCursor>

#include <optional>

// Hands out the desktop's standard hand pointer, which the game screen shows while a
// letter tile is held. The program keeps one and hands it to the screens.
class HandCursor
{
public:
    // A new pointer object on every read, showing the desktop's pointing hand; no pointer
    // when there is no GUI to draw one.
    std::optional<QCursor> Picture() const;
};
