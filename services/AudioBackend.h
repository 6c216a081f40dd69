#pragma once

#include <QString>

// The audio facility under the media-command interpreter: loads sound files and plays
// them. The interpreter keeps the aliases and the command rules; a backend only knows
// numbered sounds. Tests put a recording backend here, the program an SDL_mixer one.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Loads a file for playing; returns a nonzero handle, or 0 when the file cannot be
    // played (missing, unreadable, not a sound, or no audio device).
    virtual int load(const QString &path) = 0;
    // Stops the sound if it plays and releases it; the handle is no longer valid.
    virtual void release(int sound) = 0;
    // Stops the sound if it plays and puts its play position back to the beginning.
    virtual void rewind(int sound) = 0;
    // Plays the sound from its play position, starting over at every end when repeat is
    // set; cuts off any other sound. Returns at once; false when it could not start.
    virtual bool play(int sound, bool repeat) = 0;
    // Stops the sound and keeps it loaded at its play position.
    virtual void stop(int sound) = 0;
    // Opens the device ahead of the first sound; a failure is tried again at the next load.
    virtual void prepare() {}
};
