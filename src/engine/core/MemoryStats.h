#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The memory figures of the process's heap, in bytes: what the allocator holds from the system
// (reserved), what of it is handed out (allocated) and what it holds unused (reserved minus allocated).
struct MemoryFigures {
    int64_t reserved = 0;
    int64_t allocated = 0;
    int64_t unusedReserved = 0;
};

// Where the memory figures come from. The default reads the process's own allocator; tests install a
// source of their own.
class MemorySource {
public:
    virtual ~MemorySource() = default;
    virtual MemoryFigures Read() = 0;
};

// The C library allocator's own account of its heap (all arenas and the separately mapped blocks). Its
// figures are what the allocator reserved and handed out, which is what the three figures mean; the
// process's page counts (resident or mapped pages) mix in code, stacks and file mappings and cannot
// tell allocated from reserved. Zero figures where the C library gives no such account.
class ProcessMemorySource : public MemorySource {
public:
    MemoryFigures Read() override;
};

class MemoryStats {
public:
    static MemoryFigures Read();
    static int64_t GetTotalReservedMemory() { return Read().reserved; }
    static int64_t GetTotalAllocatedMemory() { return Read().allocated; }
    static int64_t GetTotalUnusedReservedMemory() { return Read().unusedReserved; }
    // Installs a source (nullptr restores the process's).
    static void Set(std::shared_ptr<MemorySource> source);
};

}  // namespace engine
