#include "SdlMixerLibrary.h"

#include "LibraryLoader.h"

#include <QThreadPool>

namespace {

// The run-time name of SDL_mixer 2; its SDL dependency comes with it.
constexpr char LibraryName[] = "libSDL2_mixer-2.0.so.0";

const SdlMixerLibrary *loadLibrary()
{
    static SdlMixerLibrary library;
    // The library stays loaded: SDL's audio thread runs code from it until the program
    // ends. A function looked up in it is found in SDL too, which it depends on.
    LibraryLoader::SystemLibrary mixer(LibraryName);
#define ZORBEL_RESOLVE_FUNCTION(name) mixer.resolve(library.name, #name);
    ZORBEL_SDL_MIXER_FUNCTIONS(ZORBEL_RESOLVE_FUNCTION)
#undef ZORBEL_RESOLVE_FUNCTION
    return mixer.hasAll() ? &library : nullptr;
}

} // namespace

const SdlMixerLibrary *SdlMixerLibrary::get()
{
    static const SdlMixerLibrary *loaded = loadLibrary();
    return loaded;
}

void SdlMixerLibrary::loadInBackground()
{
    // The global pool is waited for when the application object goes, so a load still
    // running at the end of the program finishes first.
    QThreadPool::globalInstance()->start([] { get(); });
}
