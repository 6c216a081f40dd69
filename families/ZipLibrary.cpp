#include "ZipLibrary.h"

#include <dlfcn.h>

namespace {

// The run-time name of libzip 1.x, whose functions above have kept their signatures.
constexpr char LibraryName[] = "libzip.so.4";

const ZipLibrary *loadLibrary()
{
    void *handle = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static ZipLibrary library;
    bool complete = true;
#define ZORBEL_RESOLVE_FUNCTION(name)                                                                                  \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                                        \
    complete = complete && library.name;
    ZORBEL_ZIP_FUNCTIONS(ZORBEL_RESOLVE_FUNCTION)
#undef ZORBEL_RESOLVE_FUNCTION
    // The handle stays open: the functions are kept for the next family file.
    return complete ? &library : nullptr;
}

} // namespace

const ZipLibrary *ZipLibrary::get()
{
    static const ZipLibrary *loaded = loadLibrary();
    return loaded;
}
