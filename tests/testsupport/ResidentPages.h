#pragma once

#include <cstddef>

// How many of the pages that lie wholly inside [begin, begin + size) are in this process's
// memory, read from /proc/self/pagemap; -1 when that cannot be read.
int residentPages(const void *begin, std::size_t size);
