/*
 * Counts how many whole pages of a memory range are resident, by reading this process's pagemap,
 * which holds one 64-bit entry for each page.
 */
#include "ResidentPages.h"

#include <QFile>
#include <QtEndian>

#include <unistd.h>

#include <cstdint>

int residentPages(const void *begin, std::size_t size)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only whole pages count. With 4096-byte pages, begin 0x1001 and size 0x3000 give first 2 and
    // end 4, so pages 2 and 3 are checked.
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page;
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + size) / page;
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    int resident = 0;
    // One 64-bit entry a page; its top bit says the page is present.
    for (std::uintptr_t index = first; index < end; ++index) {
        quint64 entry = 0;
        if (!pagemap.seek(qint64(index * sizeof entry))
            || pagemap.read(reinterpret_cast<char *>(&entry), sizeof entry) != qint64(sizeof entry))
            return -1;
        if (qFromLittleEndian(entry) >> 63)
            ++resident;
    }
    return resident;
}
