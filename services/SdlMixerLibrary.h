#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// The SDL and SDL_mixer functions the sound backend uses, loaded from the shared library
// when the first sound is opened instead of when the program starts: SDL_mixer brings
// some forty libraries of decoders and sound servers with it, which would otherwise be
// loaded, relocated and kept resident before the start screen could show, in a program
// that may never make a sound. The program is linked with --as-needed so that nothing
// else pulls them in.
struct SdlMixerLibrary
{
#define ZORBEL_SDL_MIXER_FUNCTIONS(X)                                                                                  \
    X(SDL_SetHint)                                                                                                     \
    X(SDL_InitSubSystem)                                                                                               \
    X(SDL_QuitSubSystem)                                                                                               \
    X(Mix_Init)                                                                                                        \
    X(Mix_Quit)                                                                                                        \
    X(Mix_OpenAudio)                                                                                                   \
    X(Mix_CloseAudio)                                                                                                  \
    X(Mix_LoadMUS)                                                                                                     \
    X(Mix_FreeMusic)                                                                                                   \
    X(Mix_PlayMusic)                                                                                                   \
    X(Mix_HaltMusic)                                                                                                   \
    X(Mix_PauseMusic)                                                                                                  \
    X(Mix_ResumeMusic)                                                                                                 \
    X(Mix_PausedMusic)                                                                                                 \
    X(Mix_PlayingMusic)                                                                                                \
    X(Mix_LoadWAV)                                                                                                     \
    X(Mix_FreeChunk)                                                                                                   \
    X(Mix_PlayChannel)                                                                                                 \
    X(Mix_HaltChannel)                                                                                                 \
    X(Mix_Pause)                                                                                                       \
    X(Mix_Resume)                                                                                                      \
    X(Mix_Paused)                                                                                                      \
    X(Mix_Playing)

#define ZORBEL_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
    ZORBEL_SDL_MIXER_FUNCTIONS(ZORBEL_DECLARE_FUNCTION)
#undef ZORBEL_DECLARE_FUNCTION

    // The loaded functions, or null when the library or one of them is missing (the
    // program is then silent). Loaded at the first call, kept until the program ends.
    static const SdlMixerLibrary *get();

    // Starts loading the library on a worker thread, for a sound that is about to be
    // needed; a get() meanwhile waits for that load to finish.
    static void loadInBackground();
};
