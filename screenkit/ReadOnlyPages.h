#pragma once

#include <cstddef>

// Pages of a loaded program file (the executable or a library) count in the game's
// resident memory once read, even when they are never read again: the compiled-in
// pictures, for one, are decompressed once and then only their pixels are used. Giving
// such pages back takes them out of the game's memory; they stay in the system's file
// cache, so reading them again later costs a page fault, not a disk read.
namespace ReadOnlyPages {

// Gives back the whole pages inside [begin, begin + size) and returns true, when the range
// lies wholly inside one loaded segment that is neither writable nor executable (read-only
// data such as compiled-in resources). Anything else is left alone and false returned: a
// writable or anonymous page given back would lose its contents, and code may carry a
// debugger's breakpoints.
bool release(const void *begin, std::size_t size);

} // namespace ReadOnlyPages
