#pragma once

#include <QString>

// Receives media command strings such as "play MP3Player". The program's sink drives the
// sound device; tests pass a sink that records the commands.
class MediaCommandSink
{
public:
    virtual ~MediaCommandSink() = default;

    // Carries out one command; returns 0 on success and nonzero on failure. Callers that
    // play sounds never look at the result: a sound that cannot be played is silent.
    virtual int send(const QString &command) = 0;

    // Gets the sound device ready ahead of the first sound, where starting it takes a
    // while; sends nothing and plays nothing. A device that cannot be started now is
    // tried again at the first sound.
    virtual void prepare() {}
};
