#include "SdlMixerLibrary.h"

#include <QThreadPool>

#include <dlfcn.h>

namespace {

// The run-time name of SDL_mixer 2; its SDL dependency comes with it.
constexpr char LibraryName[] = "libSDL2_mixer-2.0.so.0";

const SdlMixerLibrary *loadLibrary()
{
    void *handle = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static SdlMixerLibrary library;
    bool complete = true;
    // A symbol looked up through the library's handle is found in SDL too, which the
    // library depends on.
#define ZORBEL_RESOLVE_FUNCTION(name)                                                                                  \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                                        \
    complete = complete && library.name;
    ZORBEL_SDL_MIXER_FUNCTIONS(ZORBEL_RESOLVE_FUNCTION)
#undef ZORBEL_RESOLVE_FUNCTION
    // The handle stays open: SDL's audio thread runs code from it until the program ends.
    return complete ? &library : nullptr;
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
