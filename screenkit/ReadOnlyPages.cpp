#include "ReadOnlyPages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct Range
{
    std::uintptr_t begin;
    std::uintptr_t end;
    bool readOnlyData = false;
};

// Called for every loaded object: marks the range when one of the object's loaded
// segments holds it and that segment is only readable.
int findSegment(dl_phdr_info *info, size_t, void *data)
{
    auto *range = static_cast<Range *>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t end = start + segment.p_memsz;
        if (range->begin >= start && range->end <= end) {
            range->readOnlyData = (segment.p_flags & (PF_W | PF_X)) == 0 && segment.p_memsz == segment.p_filesz;
            return 1; // segments do not overlap: this is the one
        }
    }
    return 0;
}

} // namespace

namespace ReadOnlyPages {

bool release(const void *begin, std::size_t size)
{
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    if (size == 0 || first + size < first)
        return false;
    Range range{first, first + size};
    dl_iterate_phdr(findSegment, &range);
    if (!range.readOnlyData)
        return false;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (range.begin + page - 1) & ~(page - 1);
    const std::uintptr_t to = range.end & ~(page - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
    return true;
}

} // namespace ReadOnlyPages
