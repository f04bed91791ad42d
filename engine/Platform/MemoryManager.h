#pragma once
// The engine's one allocator.
//
// Every engine allocation names its source file and line. Requests of 1-512
// bytes and of exactly 16,384 bytes come from fixed-size pools (Bucket.h) once
// MemoryManager_Init has switched them on; everything else, and everything
// before that call (static initialisers included), is a heap block: a C
// run-time block with the 32-byte header described by HeapBlockHeader below.
// The program-wide operator new is not routed here: the C++ library and the
// third-party libraries rely on its standard contract.
//
// Any thread may allocate and free. Failure to allocate prints the memory
// statistics and reports a fatal runtime error (which throws on the main
// thread); no lock of the manager is held at that point.

#include <cstddef>
#include <cstdint>

// ---- the allocator ---------------------------------------------------------

// Switches the pools on (safe to call more than once).
void MemoryManager_Init();

// A block of at least size bytes, zero-filled when clear is set; null for 0.
void* MemoryManager_Alloc(uint64_t size, const char* file, int line, bool clear);

// Returns a block from any of the paths above; null is ignored. A pointer the
// manager never handed out goes to the C run-time free() unchanged (so blocks
// of C libraries may be passed here), without the manager reading around it.
// skipStripeLock is for the manager's own use (always false elsewhere).
void MemoryManager_Free(void* block, bool skipStripeLock = false);

// Resizes a block, keeping min(old, new) bytes and, when clear is set, zeroing
// the added tail. The old size of a pool element is its element size (a
// 5-byte request resized to 8 keeps its address); that of a heap block, the
// size asked. Null behaves as an allocation, size 0 frees and returns null;
// an unchanged size returns the same pointer. When the new block cannot be
// had, null is returned and the old block stays valid. Blocks made by
// MemoryManager_AllocAligned on the heap keep their alignment. Resizing a
// pointer the manager never handed out stops the program.
void* MemoryManager_Realloc(void* block, uint64_t size, const char* file, int line, bool clear);

// Resizes the block held in *variable (clear set) and stores the new address
// back; returns it. When the resize fails (null for a non-zero size) the
// variable keeps the old, still valid block and null is returned.
void* MemoryManager_ReallocPtr(void** variable, uint64_t size, const char* file, int line);

template <class T>
T* MemoryManager_ReallocPtr(T** variable, uint64_t size, const char* file, int line)
{
    void* resized = MemoryManager_Realloc(*variable, size, file, line, true);
    if (resized == nullptr && size != 0) return nullptr;
    *variable = static_cast<T*>(resized);
    return *variable;
}

// A block whose address is a multiple of alignment (a power of two), not
// cleared; null for size 0 or when no memory is left (nothing is reported).
void* MemoryManager_AllocAligned(uint64_t size, int alignment, const char* file, int line);

// True for a live heap block of the manager, directly or through the
// aligned-block marker. Pool elements and null give false.
bool MemoryManager_IsOwnBlock(const void* block);

// Statistics: runs the gatherer (MemoryStats.h); the callback (when given)
// receives "totalUsed", "free" and "peakUsage" in that order, each only when
// not zero; unless quiet, the three lines are printed to the OutputConsole.
using MemoryStatsCallback = void (*)(void* userData, const char* name, uint64_t value);
void MemoryManager_GetStats(MemoryStatsCallback callback, void* userData, bool quiet);

// Bytes held in free elements of the eight allocation pools and the 32 KB
// interpreter stack pool.
uint64_t MemoryManager_BucketUsage();

// Bytes of heap blocks in use, and the highest that figure has reached.
uint64_t MemoryManager_HeapBytesInUse();
uint64_t MemoryManager_PeakBytes();

// Heap requests of more than bytes fail from now on as a real shortage
// would (0: no limit, as at start). For tests of callers that must survive
// running out of memory.
void MemoryManager_SetHeapLimit(uint64_t bytes);

// ---- "MemoryManagerMutex" ----------------------------------------------------

// The named re-entrant lock, created on first use. String reference counts no
// longer take it: they are atomic, so the collector's thread and the main thread
// release strings without serialising here. It stays for code that must exclude
// other holders of the same name.
void MemoryManagerMutex_Enter();
void MemoryManagerMutex_Leave();

class MemoryManagerMutexGuard {
public:
    MemoryManagerMutexGuard() { MemoryManagerMutex_Enter(); }
    ~MemoryManagerMutexGuard() { MemoryManagerMutex_Leave(); }
    MemoryManagerMutexGuard(const MemoryManagerMutexGuard&) = delete;
    MemoryManagerMutexGuard& operator=(const MemoryManagerMutexGuard&) = delete;
};

// ---- value cells ---------------------------------------------------------

// Returned 16-byte value cells, as an array of their addresses in the order
// they came back: the collector thread fills one and the main thread hands it
// back whole. The array is kept for the next batch; the list's owner frees it.
struct RValueCellList {
    void** cells = nullptr;
    int64_t count = 0;
    int64_t capacity = 0;

    RValueCellList() = default;
    ~RValueCellList();
    RValueCellList(const RValueCellList&) = delete;
    RValueCellList& operator=(const RValueCellList&) = delete;
};

// One 16-byte cell (contents undefined). Main thread: the unlocked cells are
// taken first, the last returned first, and the locked pool only when there
// are none. The unlocked cells are held as an array of addresses, not linked
// through the cells, so taking one reads nothing of the cells and the next
// few are fetched ahead while the caller fills this one.
void* RValuePool_Alloc();
// With a list: appends the cell to that list (any thread; a list that cannot
// grow gives the cell to the locked pool instead). Without: pushes it on the
// unlocked cells (main thread only).
void RValuePool_Return(void* cell, RValueCellList* deferred = nullptr);
// Moves every cell of the list onto the unlocked cells, its last cell to be
// taken first, and empties the list (main thread only).
void RValuePool_ReturnList(RValueCellList* list);
// 16 x (unlocked cells + free cells of the locked pool).
uint64_t RValuePool_FreeBytes();

// ---- interpreter value stacks --------------------------------------------

constexpr uint32_t VMStackBlockBytes = 0x8000;

// A 32 KB block of the interpreter stack pool, zeroed when clear is set.
void* VMStackPool_Alloc(bool clear);
// Puts a block of the pool back; any other block goes to MemoryManager_Free.
void VMStackPool_Return(void* block);

// ---- heap block layout ---------------------------------------------------

// The 32 bytes in front of every heap block:
//   0  u32 zero              4  u32 zero
//   8  u32 size, low half    12 u32 0xDEADC0DE
//   16 u32 0xBAADB00B        20 u32 size, high half
//   24 u32 zero              28 u32 alignment asked of MemoryManager_AllocAligned
//                                   (0 for ordinary blocks)
// Below 4 GiB the high half of the size is zero, so the size reads as the one
// 32-bit word at offset 8; larger blocks keep their full size.
struct HeapBlockHeader {
    static constexpr uint32_t Bytes = 32;
    static constexpr uint32_t Guard1 = 0xDEADC0DEu;
    static constexpr uint32_t Guard2 = 0xBAADB00Bu;

    uint32_t zero0;
    uint32_t zero1;
    uint32_t sizeLow;
    uint32_t guard1;
    uint32_t guard2;
    uint32_t sizeHigh;
    uint32_t zero2;
    uint32_t alignment;

    void Fill(uint64_t size, uint32_t alignedTo)
    {
        zero0 = 0;
        zero1 = 0;
        sizeLow = static_cast<uint32_t>(size);
        guard1 = Guard1;
        guard2 = Guard2;
        sizeHigh = static_cast<uint32_t>(size >> 32);
        zero2 = 0;
        alignment = alignedTo;
    }
    bool HasGuards() const { return guard1 == Guard1 && guard2 == Guard2; }
    uint64_t Size() const { return (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow; }
};
static_assert(sizeof(HeapBlockHeader) == HeapBlockHeader::Bytes);

// The two 32-bit words just below an aligned block that does not start its
// underlying block: the marker, then the offset back to that start with bit 31 set.
constexpr uint32_t AlignedBlockMarker = 0x1234ABCDu;
