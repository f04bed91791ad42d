#include "engine/Platform/MemoryStats.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>

#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Sanitizers.h"

#if defined(LH_ADDRESS_SANITIZER) || defined(LH_THREAD_SANITIZER)
#define LH_SANITIZER_HEAP 1
// Provided by the sanitizer run time, which replaces the C run-time heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of the C run-time heap in use: small chunks of the arenas plus the
// chunks that were mapped on their own. Under a sanitizer the C run time's heap
// is replaced, and only the sanitizer's allocator knows the figure.
int64_t HeapBytesInUse()
{
#if defined(LH_SANITIZER_HEAP)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

} // namespace

MemoryStats MemoryStats_Gather()
{
    const int64_t freeBytes =
        static_cast<int64_t>(MemoryManager_BucketUsage() + RValuePool_FreeBytes());
    MemoryStats stats;
    // Free pool elements sit inside heap blocks counted as used; the figure
    // cannot drop below zero even when the two are read a moment apart.
    stats.totalUsed = std::max<int64_t>(0, HeapBytesInUse() - freeBytes);
    stats.freeBytes = freeBytes;
    stats.peak = std::max(static_cast<int64_t>(MemoryManager_PeakBytes()), stats.totalUsed);
    return stats;
}
