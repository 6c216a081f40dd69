#pragma once

#include "AudioBackend.h"

#include <map>

struct _Mix_Music;

// Plays sound files through SDL_mixer's music stream: a file is opened when loaded and
// decoded bit by bit on SDL's audio thread while it plays, so loading costs no more than
// opening the file and reading its first frames, and a long or huge file never holds up
// the caller. SDL_mixer plays one music stream at a time, so starting one sound cuts off
// any other.
//
// The audio device is opened at the first load, not before, so a program that never
// makes a sound never touches it. When it cannot be opened (no sound card, no server),
// loads fail and the program stays silent; the next load tries again. One instance per
// program: SDL_mixer's music stream is shared by the whole process.
class SdlMixerBackend : public AudioBackend
{
public:
    // The format asked of the device: 16-bit signed native-endian samples, interleaved.
    // SDL's disk driver writes exactly this to its output file.
    static constexpr int OutputRate = 44100;
    static constexpr int OutputChannels = 2;
    // Frames per device buffer: small enough for a sound to start within a few tens
    // of milliseconds, large enough not to starve on a busy machine.
    static constexpr int BufferFrames = 1024;

    SdlMixerBackend();
    ~SdlMixerBackend() override;

    SdlMixerBackend(const SdlMixerBackend &) = delete;
    SdlMixerBackend &operator=(const SdlMixerBackend &) = delete;

    int load(const QString &path) override;
    void release(int sound) override;
    void rewind(int sound) override;
    bool play(int sound, bool repeat) override;
    void stop(int sound) override;

private:
    bool openDevice();
    void closeDevice();
    _Mix_Music *music(int sound) const;
    bool isCurrent(int sound) const;

    std::map<int, _Mix_Music *> m_sounds;
    int m_nextHandle = 1;
    // The sound last started on the music stream; 0 after a rewind or release of it.
    int m_current = 0;
    bool m_deviceOpen = false;
};
