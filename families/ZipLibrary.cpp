#include "ZipLibrary.h"

#include "LibraryLoader.h"

namespace {

// The run-time name of libzip 1.x, whose functions above have kept their signatures.
constexpr char LibraryName[] = "libzip.so.4";

const ZipLibrary *loadLibrary()
{
    static ZipLibrary library;
    // The library stays loaded: the functions are kept for the next family file.
    LibraryLoader::SystemLibrary zip(LibraryName);
#define ZORBEL_RESOLVE_FUNCTION(name) zip.resolve(library.name, #name);
    ZORBEL_ZIP_FUNCTIONS(ZORBEL_RESOLVE_FUNCTION)
#undef ZORBEL_RESOLVE_FUNCTION
    return zip.hasAll() ? &library : nullptr;
}

} // namespace

const ZipLibrary *ZipLibrary::get()
{
    static const ZipLibrary *loaded = loadLibrary();
    return loaded;
}
