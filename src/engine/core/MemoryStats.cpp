/*
 * Reads heap figures from an installed MemorySource, or from the process's own allocator when none
 * is set. The installed source is shared static state, which the RunScope entry clears.
 */
#include "engine/core/MemoryStats.h"

#include "engine/core/RunScope.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
std::shared_ptr<MemorySource>& Installed() {
    static std::shared_ptr<MemorySource> source;
    return source;
}
const RunScope::Entry sourceEntry(
    "MemoryStats", [] { MemoryStats::Set(nullptr); }, [] { return Installed() != nullptr; });
}  // namespace

MemoryFigures ProcessMemorySource::Read() {
    MemoryFigures figures;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Large blocks are mapped one by one and count as reserved and allocated alike.
    const struct mallinfo2 info = mallinfo2();
    // With arena 100, hblkhd 50 and uordblks 60, reserved is 150, allocated 110 and unused 40;
    // mapped blocks cancel out of the difference.
    figures.reserved = static_cast<int64_t>(info.arena + info.hblkhd);
    figures.allocated = static_cast<int64_t>(info.uordblks + info.hblkhd);
    figures.unusedReserved = figures.reserved - figures.allocated;
#endif
    return figures;
}

MemoryFigures MemoryStats::Read() {
    if (const std::shared_ptr<MemorySource>& source = Installed()) return source->Read();
    static ProcessMemorySource process;
    return process.Read();
}

void MemoryStats::Set(std::shared_ptr<MemorySource> source) { Installed() = std::move(source); }

}  // namespace engine
