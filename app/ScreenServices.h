#pragma once

#include "resources/DataLocations.h"

#include <QString>

#include <functional>
#include <memory>

class MediaCommandSink;

// What the screens get from outside: where the data lies, how sound is made, where random
// seeds come from and how long the game screen waits before its star panel. The program
// fills it with the real things; tests pass a temporary folder, a recording sink, fixed
// seeds and a short wait.
struct ScreenServices
{
    // Where the shipped data and the adult's choices lie.
    DataLocations data;
    // Makes the media-command sink of the program-wide sound player on its first use.
    std::function<std::unique_ptr<MediaCommandSink>()> makeMediaSink;
    // A seed for every reseed of the random generator; the program seeds from the clock.
    std::function<quint32()> randomSeed;
    // Interval of the game screen's round-end timer, in milliseconds.
    int roundEndIntervalMs = 1000;
};
