#include "SdlMixerBackend.h"

#include "SdlMixerLibrary.h"

#include <QFile>
#include <QFileInfo>

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend()
{
    closeDevice();
}

int SdlMixerBackend::load(const QString &path)
{
    // Only ordinary files: a folder fails anyway, and a FIFO or a device node would
    // block the user-interface thread in the open below.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return 0;
    if (!openDevice())
        return 0;
    Sound loaded;
    loaded.decoded = m_decoded.get(path);
    if (!loaded.decoded) {
        loaded.music = m_sdl->Mix_LoadMUS(QFile::encodeName(path).constData());
        if (!loaded.music)
            return 0;
    }
    const int handle = m_nextHandle++;
    m_sounds.emplace(handle, std::move(loaded));
    return handle;
}

void SdlMixerBackend::release(int sound)
{
    const auto found = m_sounds.find(sound);
    if (found == m_sounds.end())
        return;
    if (isCurrent(sound)) {
        halt(found->second);
        m_current = 0;
    }
    if (found->second.music)
        m_sdl->Mix_FreeMusic(found->second.music);
    m_sounds.erase(found);
}

void SdlMixerBackend::rewind(int sound)
{
    // Only the sound on the music stream has a position other than its beginning;
    // halting it puts that back, and its next play starts from the top.
    if (isCurrent(sound)) {
        halt(*find(sound));
        m_current = 0;
    }
}

bool SdlMixerBackend::play(int sound, bool repeat)
{
    const Sound *target = find(sound);
    if (!target)
        return false;
    if (isCurrent(sound)) {
        const bool paused = target->decoded ? m_sdl->Mix_Paused(Channel) : m_sdl->Mix_PausedMusic();
        const bool playing = target->decoded ? m_sdl->Mix_Playing(Channel) : m_sdl->Mix_PlayingMusic();
        if (paused) {
            if (target->decoded)
                m_sdl->Mix_Resume(Channel);
            else
                m_sdl->Mix_ResumeMusic();
            return true;
        }
        if (playing)
            return true;
    }
    // Starting one sound halts any other.
    int started = -1;
    if (target->decoded) {
        m_sdl->Mix_HaltMusic();
        // Loops: -1 repeats forever, 0 plays once.
        started = m_sdl->Mix_PlayChannel(Channel, target->decoded.get(), repeat ? -1 : 0) == Channel ? 0 : -1;
    } else {
        m_sdl->Mix_HaltChannel(Channel);
        // Loops: -1 repeats forever, 1 plays once.
        started = m_sdl->Mix_PlayMusic(target->music, repeat ? -1 : 1);
    }
    if (started != 0) {
        m_current = 0;
        return false;
    }
    m_current = sound;
    return true;
}

void SdlMixerBackend::stop(int sound)
{
    // Pausing keeps the position, so a play without a seek goes on from there.
    if (!isCurrent(sound))
        return;
    if (find(sound)->decoded) {
        if (m_sdl->Mix_Playing(Channel) && !m_sdl->Mix_Paused(Channel))
            m_sdl->Mix_Pause(Channel);
    } else if (m_sdl->Mix_PlayingMusic() && !m_sdl->Mix_PausedMusic()) {
        m_sdl->Mix_PauseMusic();
    }
}

void SdlMixerBackend::prepare()
{
    openDevice();
}

bool SdlMixerBackend::openDevice()
{
    if (m_deviceOpen)
        return true;
    m_sdl = SdlMixerLibrary::get();
    if (!m_sdl)
        return false;
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into a quit event that
    // this program never reads, so the program could no longer be ended by a signal.
    m_sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_sdl->Mix_Init(MIX_INIT_MP3);
    if (m_sdl->Mix_OpenAudio(OutputRate, AUDIO_S16SYS, OutputChannels, BufferFrames) != 0) {
        // Leave nothing half set up, so the next attempt starts afresh (and sees a
        // device that has appeared in the meantime).
        m_sdl->Mix_Quit();
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_deviceOpen = true;
    return true;
}

void SdlMixerBackend::closeDevice()
{
    if (!m_deviceOpen)
        return;
    m_sdl->Mix_HaltMusic();
    m_sdl->Mix_HaltChannel(-1);
    for (const auto &[handle, loaded] : m_sounds) {
        if (loaded.music)
            m_sdl->Mix_FreeMusic(loaded.music);
    }
    m_sounds.clear();
    // Decoded samples are in this device's format and go with it.
    m_decoded.clear();
    m_current = 0;
    m_sdl->Mix_CloseAudio();
    m_sdl->Mix_Quit();
    m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_deviceOpen = false;
}

const SdlMixerBackend::Sound *SdlMixerBackend::find(int sound) const
{
    const auto found = m_sounds.find(sound);
    return found == m_sounds.end() ? nullptr : &found->second;
}

void SdlMixerBackend::halt(const Sound &sound)
{
    if (sound.decoded)
        m_sdl->Mix_HaltChannel(Channel);
    else
        m_sdl->Mix_HaltMusic();
}

bool SdlMixerBackend::isCurrent(int sound) const
{
    return sound != 0 && sound == m_current;
}
