#pragma once

#include "DataLocations.h"
#include "GameSounds.h"
#include "ListSelection.h"
#include "RecordingLookup.h"
#include "Screens.h"

#include <QString>

#include <functional>

// What the program gets from outside: where the data lies, how sound is made, where random
// seeds come from and how long the game screen waits before its star panel. main() fills
// it with the real things; tests pass a temporary folder, a recording sink, fixed seeds and
// a long wait whose tick they drive themselves.
struct ProgramServices
{
    // Where the shipped data and the user's choices lie.
    DataLocations data;
    GameSounds::SinkFactory makeMediaSink;
    // A seed for every reseed of the random generator; the program seeds from the clock.
    std::function<quint32()> randomSeed;
    // Interval of the game screen's round-end timer, in milliseconds.
    int roundEndIntervalMs = 1000;
};

// The running game: the three screens over the list selection (whose word pool the game
// screen draws from), the recording lookup and the sounds. Each screen is registered here,
// and the game screen's events are wired to the sounds.
class Program
{
public:
    explicit Program(ProgramServices services);

    // Shows the start screen, whose load step loads the list screen hidden.
    void start();

    // Gets ready for the first word while the person's first click is still held: starts
    // reading the game screen's pictures on the cache's worker, walks the recordings'
    // tree, draws the letter tiles (which loads the game font) and the screen's lettering,
    // and starts the sound device.
    void prepareFirstWord();

    Screens &screens() { return m_screens; }
    ListSelection &lists() { return m_lists; }

private:
    void registerScreens();

    ProgramServices m_services;
    RecordingIndex m_recordings;
    ListSelection m_lists;
    GameSounds m_sounds;
    // Declared last, so the screens go before what they use.
    Screens m_screens;
};
