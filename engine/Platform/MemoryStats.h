#pragma once
// The memory figures that the allocator prints and that "DumpMemory" returns.

#include <cstdint>

struct MemoryStats {
    // Bytes the C run-time heap has in use, less what the pools hold free.
    int64_t totalUsed = 0;
    // Bytes held in free pool elements and free value cells.
    int64_t freeBytes = 0;
    // The highest heap use recorded, raised to totalUsed when that is higher.
    int64_t peak = 0;
};

// Gathers the figures. The memory manager calls it under its heap lock, so the
// heap counters cannot move while they are read.
MemoryStats MemoryStats_Gather();
