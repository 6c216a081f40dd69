#pragma once

#include "AudioBackend.h"
#include "DecodedSounds.h"

#include <map>

struct _Mix_Music;
struct SdlMixerLibrary;

// Plays sound files through SDL_mixer. A short file (the chime, the applause, a word) is
// decoded whole from its second load on and kept decoded (DecodedSounds), so a sound that
// is loaded again and again starts without reading or decoding anything; such sounds
// play on one mixer channel. A file loaded for the first time, and every longer file, goes
// to SDL_mixer's music stream: opened when loaded and decoded bit by bit on SDL's audio
// thread while it plays, so a word heard once costs no decoding up front and a long or
// huge file never holds up the caller. One sound plays at a time: starting one cuts off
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
    // Frames per device buffer: 11.6 ms at 44100 Hz, so a sound reaches the device within
    // about a hundredth of a second, still large enough not to starve on a busy machine.
    static constexpr int BufferFrames = 512;
    // The mixer channel that short sounds play on.
    static constexpr int Channel = 0;

    SdlMixerBackend();
    ~SdlMixerBackend() override;

    SdlMixerBackend(const SdlMixerBackend &) = delete;
    SdlMixerBackend &operator=(const SdlMixerBackend &) = delete;

    int load(const QString &path) override;
    void release(int sound) override;
    void rewind(int sound) override;
    bool play(int sound, bool repeat) override;
    void stop(int sound) override;
    void prepare() override;

private:
    bool openDevice();
    void closeDevice();
    struct Sound
    {
        _Mix_Music *music = nullptr; // a streamed file
        DecodedSounds::Chunk decoded; // or a short file, decoded
    };

    const Sound *find(int sound) const;
    bool isCurrent(int sound) const;
    void halt(const Sound &sound);

    const SdlMixerLibrary *m_sdl = nullptr; // loaded with the device
    DecodedSounds m_decoded;
    std::map<int, Sound> m_sounds;
    int m_nextHandle = 1;
    // The sound last started on the music stream; 0 after a rewind or release of it.
    int m_current = 0;
    bool m_deviceOpen = false;
};
