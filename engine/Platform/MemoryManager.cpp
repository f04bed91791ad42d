#include "engine/Platform/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/Bucket.h"
#include "engine/Platform/MemoryStats.h"
#include "engine/Platform/Mutex.h"

std::atomic<bool> BucketCheckFailed{false};

namespace {

// Heap blocks start 32 bytes into a C run-time block, so they keep its
// alignment (at least 8): an aligned block then lies 0 or at least 8 bytes
// past its heap block's start, and its two marker words stay inside the block.
static_assert(alignof(std::max_align_t) >= 8);

// No request at or above the size of the user address space can succeed;
// refusing it up front also keeps size + 32 from wrapping.
constexpr uint64_t kLargestRequest = uint64_t{1} << 47;
// Tests lower it to see callers meet a shortage (MemoryManager_SetHeapLimit);
// it bounds what callers ask for, not the pools' own blocks.
constinit std::atomic<uint64_t> g_heapLimit{kLargestRequest - 1};

// ---- pools -----------------------------------------------------------------

constinit std::atomic<bool> g_poolsOn{false};

constinit NeverDestroyed<CBucket<8, 0x20000, true>> g_bucket8;
constinit NeverDestroyed<CBucket<16, 0x40000, true>> g_bucket16;
constinit NeverDestroyed<CBucket<32, 0x40000, true>> g_bucket32;
constinit NeverDestroyed<CBucket<64, 0x80000, true>> g_bucket64;
constinit NeverDestroyed<CBucket<128, 0x80000, true>> g_bucket128;
constinit NeverDestroyed<CBucket<256, 0x100000, true>> g_bucket256;
constinit NeverDestroyed<CBucket<512, 0x200000, true>> g_bucket512;
constinit NeverDestroyed<CBucket<0x4000, 0x40000, true>> g_bucket16K;
constinit NeverDestroyed<VMStackBucket> g_vmStackPool;
constinit NeverDestroyed<RValueBucket> g_rvaluePool;

// The unlocked main-thread value cells: a stack of their addresses, the top
// at count - 1. The count is atomic only so that the statistics may read it
// from another thread.
constinit void** g_rvalueUnlockedCells = nullptr;
constinit int64_t g_rvalueUnlockedCapacity = 0;
constinit std::atomic<int64_t> g_rvalueUnlockedCount{0};

// Pool index for a MemoryManager_Alloc size: 0-6 for 8..512 bytes, 7 for
// exactly 16 KB, -1 for the heap.
int PoolIndex(uint64_t size)
{
    if (size == 0x4000) return 7;
    if (size == 0 || size > 512) return -1;
    if (size <= 8) return 0;
    // The smallest power of two >= size is 2^(64 - clz(size - 1)); 16 is index 1.
    return (64 - __builtin_clzll(size - 1)) - 3;
}

// Calls f with allocation pool `index` (0-6 for 8..512 bytes, 7 for 16 KB)
// as its own type, so that pool calls are direct.
template <class F>
decltype(auto) WithPool(int index, F f)
{
    switch (index) {
    case 0: return f(g_bucket8.value);
    case 1: return f(g_bucket16.value);
    case 2: return f(g_bucket32.value);
    case 3: return f(g_bucket64.value);
    case 4: return f(g_bucket128.value);
    case 5: return f(g_bucket256.value);
    case 6: return f(g_bucket512.value);
    default: return f(g_bucket16K.value);
    }
}

void* PoolAlloc(int index, bool clear, bool reportFailure)
{
    return WithPool(index, [&](auto& pool) { return pool.Alloc(clear, reportFailure); });
}

CBucketBase* PoolByIndex(int index)
{
    switch (index) {
    case 0: return &g_bucket8.value;
    case 1: return &g_bucket16.value;
    case 2: return &g_bucket32.value;
    case 3: return &g_bucket64.value;
    case 4: return &g_bucket128.value;
    case 5: return &g_bucket256.value;
    case 6: return &g_bucket512.value;
    case 7: return &g_bucket16K.value;
    default: return nullptr;
    }
}

// ---- block registry ----------------------------------------------------------

// Sorted pairs {first byte, last byte} of registered pool blocks, flattened,
// so that a lower-bound search landing on an odd index means "inside a block".
// Entries are never removed; tables come from the C run time.
//
// Every free of a pool element searches the registry, while blocks are
// entered rarely (one per pool block). So writers take g_registryLock and
// readers take no lock: they search under a sequence count (odd while a
// writer changes the table) and search again when it moved. A grown table
// replaces the old one, which stays allocated because a reader may still be
// searching it.
struct RegistryTable {
    RegistryTable* previous;
    size_t capacity;  // pairs

    std::atomic<uintptr_t>* Words() { return reinterpret_cast<std::atomic<uintptr_t>*>(this + 1); }
};
static_assert(sizeof(RegistryTable) % alignof(std::atomic<uintptr_t>) == 0);

constinit SRWLock g_registryLock;
constinit std::atomic<uint32_t> g_registrySequence{0};
constinit std::atomic<RegistryTable*> g_registryTable{nullptr};
constinit std::atomic<size_t> g_registryCount{0};  // pairs

RegistryTable* NewRegistryTable(size_t capacity, RegistryTable* previous)
{
    void* raw = std::malloc(sizeof(RegistryTable) + capacity * 2 * sizeof(std::atomic<uintptr_t>));
    if (raw == nullptr) return nullptr;
    auto* table = ::new (raw) RegistryTable{previous, capacity};
    std::atomic<uintptr_t>* words = table->Words();
    for (size_t i = 0; i < capacity * 2; ++i) ::new (static_cast<void*>(words + i)) std::atomic<uintptr_t>(0);
    return table;
}

// Index of the first of count * 2 words not below the address.
size_t RegistryLowerBound(std::atomic<uintptr_t>* words, size_t wordCount, uintptr_t address)
{
    size_t low = 0;
    size_t high = wordCount;
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (words[mid].load(std::memory_order_acquire) < address) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// ---- heap blocks -------------------------------------------------------------

constinit SRWLock g_heapLock;
constinit std::atomic<uint64_t> g_heapBytesInUse{0};
constinit std::atomic<uint64_t> g_heapPeak{0};

// The live heap blocks of the manager, keyed by the address handed out. A
// pointer is read around (header, aligned marker) only once it is found here,
// so a pointer the manager never made, a text inside a loaded file or a block
// of a C library, is never read: its neighbour bytes may be unmapped or
// belong to someone else. Addresses are stored inverted so that a leak checker
// scanning this table does not take them for references and still reports
// blocks the engine lost. Guarded by g_heapLock; storage from the C run time.
class HeapBlockTable {
public:
    struct Entry {
        uintptr_t key;   // ~address handed out; 0 = empty
        uintptr_t base;  // ~heap block start for aligned blocks, else 0
    };

    constexpr HeapBlockTable() = default;

    bool Insert(uintptr_t address, uintptr_t heapBlock)
    {
        if ((m_count + 1) * 2 > m_capacity && !Grow()) return false;
        Place(Entry{~address, heapBlock != address ? ~heapBlock : 0});
        ++m_count;
        return true;
    }

    // The heap block start for a recorded address, or 0.
    uintptr_t Find(uintptr_t address) const
    {
        if (m_count == 0) return 0;
        const uintptr_t key = ~address;
        for (size_t i = Slot(key);; i = (i + 1) & (m_capacity - 1)) {
            const Entry& entry = m_entries[i];
            if (entry.key == 0) return 0;
            if (entry.key == key) return entry.base != 0 ? ~entry.base : address;
        }
    }

    void Erase(uintptr_t address)
    {
        if (m_count == 0) return;
        const uintptr_t key = ~address;
        const size_t mask = m_capacity - 1;
        size_t hole = Slot(key);
        while (m_entries[hole].key != key) {
            if (m_entries[hole].key == 0) return;
            hole = (hole + 1) & mask;
        }
        // Backward-shift deletion: pull later members of the probe run into
        // the hole so that lookups never need tombstones.
        for (size_t i = (hole + 1) & mask; m_entries[i].key != 0; i = (i + 1) & mask) {
            const size_t home = Slot(m_entries[i].key);
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                m_entries[hole] = m_entries[i];
                hole = i;
            }
        }
        m_entries[hole] = Entry{0, 0};
        --m_count;
    }

private:
    size_t Slot(uintptr_t key) const
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift) & (m_capacity - 1);
    }

    void Place(const Entry& entry)
    {
        size_t i = Slot(entry.key);
        while (m_entries[i].key != 0) i = (i + 1) & (m_capacity - 1);
        m_entries[i] = entry;
    }

    bool Grow()
    {
        const size_t capacity = m_capacity == 0 ? 1024 : m_capacity * 2;
        auto* entries = static_cast<Entry*>(std::calloc(capacity, sizeof(Entry)));
        if (entries == nullptr) return false;
        Entry* old = m_entries;
        const size_t oldCapacity = m_capacity;
        m_entries = entries;
        m_capacity = capacity;
        m_shift = 64 - __builtin_ctzll(capacity);
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key != 0) Place(old[i]);
        }
        std::free(old);
        return true;
    }

    Entry* m_entries = nullptr;
    size_t m_capacity = 0;
    size_t m_count = 0;
    int m_shift = 64;
};

constinit HeapBlockTable g_heapBlocks;

HeapBlockHeader* HeaderOf(uintptr_t heapBlock)
{
    return reinterpret_cast<HeapBlockHeader*>(heapBlock - HeapBlockHeader::Bytes);
}

// What the manager knows about one of its heap blocks.
struct HeapBlockInfo {
    uint64_t usableSize;  // bytes asked for the block
    uint32_t alignment;   // alignment asked of MemoryManager_AllocAligned, or 0
};

// Under g_heapLock. False when the address is not a live heap block.
bool LookupHeapBlockLocked(uintptr_t address, HeapBlockInfo* info)
{
    const uintptr_t heapBlock = g_heapBlocks.Find(address);
    if (heapBlock == 0) return false;
    const HeapBlockHeader* header = HeaderOf(heapBlock);
    if (!header->HasGuards()) return false;
    info->alignment = header->alignment;
    // An aligned block holds size + alignment - 1 bytes: the size asked is
    // known exactly, while the slack around it was never written.
    info->usableSize = header->alignment != 0 ? header->Size() - (header->alignment - 1) : header->Size();
    return true;
}

// A heap block of size bytes, cleared when asked. With an alignment, the
// address handed out is the first multiple of it inside the block, marked
// when it is not the block's start. A cleared block comes from calloc: a big
// one is fresh zero pages from the system, so a picture-sized buffer is not
// written twice (zeros, then its pixels), and pages never written are never
// touched.
void* HeapAllocate(uint64_t size, uint32_t alignment, bool clear = false)
{
    if (size >= kLargestRequest) return nullptr;
    auto* raw = static_cast<unsigned char*>(clear ? std::calloc(1, size + HeapBlockHeader::Bytes)
                                                  : std::malloc(size + HeapBlockHeader::Bytes));
    if (raw == nullptr) return nullptr;
    reinterpret_cast<HeapBlockHeader*>(raw)->Fill(size, alignment);
    const uintptr_t heapBlock = reinterpret_cast<uintptr_t>(raw) + HeapBlockHeader::Bytes;

    uintptr_t address = heapBlock;
    if (alignment > 1) {
        address = (heapBlock + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
        if (address != heapBlock) {
            const uint32_t words[2] = {AlignedBlockMarker,
                                       static_cast<uint32_t>(address - heapBlock) | 0x80000000u};
            std::memcpy(reinterpret_cast<void*>(address - sizeof words), words, sizeof words);
        }
    }

    {
        SRWLockGuard guard(g_heapLock);
        if (g_heapBlocks.Insert(address, heapBlock)) {
            const uint64_t inUse = g_heapBytesInUse.load(std::memory_order_relaxed) + size;
            g_heapBytesInUse.store(inUse, std::memory_order_relaxed);
            if (inUse > g_heapPeak.load(std::memory_order_relaxed)) {
                g_heapPeak.store(inUse, std::memory_order_relaxed);
            }
            return reinterpret_cast<void*>(address);
        }
    }
    std::free(raw);
    return nullptr;
}

// Returns a heap block of the manager, or hands a foreign pointer to the C run
// time unchanged.
void HeapRelease(void* block)
{
    void* release = block;
    {
        SRWLockGuard guard(g_heapLock);
        const auto address = reinterpret_cast<uintptr_t>(block);
        const uintptr_t heapBlock = g_heapBlocks.Find(address);
        if (heapBlock != 0) {
            HeapBlockHeader* header = HeaderOf(heapBlock);
            // Damaged guards (a write in front of the block) leave the
            // counter alone: the recorded size cannot be trusted.
            if (header->HasGuards()) {
                g_heapBytesInUse.store(g_heapBytesInUse.load(std::memory_order_relaxed) - header->Size(),
                                       std::memory_order_relaxed);
            }
            g_heapBlocks.Erase(address);
            release = header;
        }
    }
    std::free(release);
}

// ---- stripe locks ------------------------------------------------------------

constinit SRWLock g_stripeLocks[32];

SRWLock& StripeFor(const void* block)
{
    const auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
    return g_stripeLocks[(((low >> 8) ^ low) * 7u) & 31u];
}

// Holds a stripe lock unless the caller asked to skip it.
class OptionalStripeGuard {
public:
    OptionalStripeGuard(const void* block, bool skip) : m_lock(skip ? nullptr : &StripeFor(block))
    {
        if (m_lock != nullptr) SRWLock_Lock(m_lock);
    }
    ~OptionalStripeGuard()
    {
        if (m_lock != nullptr) SRWLock_Unlock(m_lock);
    }
    OptionalStripeGuard(const OptionalStripeGuard&) = delete;
    OptionalStripeGuard& operator=(const OptionalStripeGuard&) = delete;

private:
    SRWLock* m_lock;
};

// ---- failure report ----------------------------------------------------------

void PrintStats(const MemoryStats& stats)
{
    const auto line = [](const char* format, int64_t value) {
        if (value == 0) return;
        const float megabytes = static_cast<float>(value) / 1024.0f / 1024.0f;
        OutputConsole.Output(format, static_cast<long long>(value), static_cast<unsigned long long>(value),
                             static_cast<double>(megabytes));
    };
    line("Total memory used = %lld (0x%08llx) bytes %.2fMB\n", stats.totalUsed);
    line("Free memory = %lld (0x%08llx) bytes %.2fMB\n", stats.freeBytes);
    line("Peak memory used = %lld (0x%08llx) bytes %.2fMB\n", stats.peak);
}

MemoryStats GatherUnderHeapLock()
{
    SRWLockGuard guard(g_heapLock);
    return MemoryStats_Gather();
}

// Set while this thread reports a failure: the report itself allocates (the
// error text), and a failure there must not recurse without end.
thread_local bool t_reportingFailure = false;

} // namespace

// ---- pool and heap seams of Bucket.h ----------------------------------------------

namespace MemoryManagerDetail {

void* HeapAlloc(uint64_t size) { return HeapAllocate(size, 0); }

void HeapFree(void* block)
{
    if (block != nullptr) HeapRelease(block);
}

void ReportAllocFailure(uint64_t size)
{
    if (t_reportingFailure) return;
    t_reportingFailure = true;
    struct Reset {
        ~Reset() { t_reportingFailure = false; }
    } reset;

    PrintStats(GatherUnderHeapLock());
    char message[1024];
    std::snprintf(message, sizeof message, "Memory allocation failed: Attempting to allocate %llu bytes\n",
                  static_cast<unsigned long long>(size));
    ReportRuntimeError("%s", message);
}

void FreeListCorrupt(uint32_t elementSize, const void* element)
{
    BucketCheckFailed = true;
    DebugConsole.Output("Memory pool of %u-byte elements: free element %016llX lies outside its blocks\n",
                        elementSize, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(element)));
    std::abort();
}

} // namespace MemoryManagerDetail

bool BlockRegistry_Add(const void* first, uint64_t bytes)
{
    const auto start = reinterpret_cast<uintptr_t>(first);
    SRWLockGuard guard(g_registryLock);
    RegistryTable* table = g_registryTable.load(std::memory_order_relaxed);
    const size_t count = g_registryCount.load(std::memory_order_relaxed);
    if (table == nullptr || count + 1 >= table->capacity) {
        RegistryTable* grown = NewRegistryTable(table == nullptr ? 16 : table->capacity * 3 / 2, table);
        if (grown == nullptr) return false;
        for (size_t i = 0; i < count * 2; ++i) {
            grown->Words()[i].store(table->Words()[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
        }
        // Readers that load the new table see it filled.
        g_registryTable.store(grown, std::memory_order_release);
        table = grown;
    }

    std::atomic<uintptr_t>* words = table->Words();
    // Blocks never overlap, so a block's start always lands on a pair boundary.
    const size_t at = RegistryLowerBound(words, count * 2, start);
    // Stores made after the odd count are releases: a reader that sees any of
    // them also sees the odd count when it checks again.
    const uint32_t sequence = g_registrySequence.load(std::memory_order_relaxed);
    g_registrySequence.store(sequence + 1, std::memory_order_relaxed);
    for (size_t i = count * 2; i > at; --i) {
        words[i + 1].store(words[i - 1].load(std::memory_order_relaxed), std::memory_order_release);
    }
    words[at].store(start, std::memory_order_release);
    words[at + 1].store(start + bytes - 1, std::memory_order_release);
    g_registryCount.store(count + 1, std::memory_order_release);
    g_registrySequence.store(sequence + 2, std::memory_order_release);
    return true;
}

namespace {

// The registered block holding the address: its first byte, with its last
// byte in *last; 0 when the address lies in no registered block.
uintptr_t FindRegisteredBlock(uintptr_t a, uintptr_t* last)
{
    uintptr_t block = 0;
    for (;;) {
        const uint32_t before = g_registrySequence.load(std::memory_order_acquire);
        if ((before & 1) != 0) {  // a writer is inside; it is brief
            CpuRelax();
            continue;
        }
        RegistryTable* table = g_registryTable.load(std::memory_order_acquire);
        block = 0;
        if (table != nullptr) {
            // A count read while a writer grows the table may exceed this
            // table; the search is then repeated anyway.
            const size_t wordCount = std::min(g_registryCount.load(std::memory_order_acquire), table->capacity) * 2;
            std::atomic<uintptr_t>* words = table->Words();
            const size_t at = RegistryLowerBound(words, wordCount, a);
            if (at < wordCount && (at & 1) != 0) {
                block = words[at - 1].load(std::memory_order_acquire);
                *last = words[at].load(std::memory_order_acquire);
            }
        }
        if (g_registrySequence.load(std::memory_order_relaxed) == before) break;
    }
    return block;
}

} // namespace

CBucketBase* BlockRegistry_FindPool(const void* address)
{
    uintptr_t last = 0;
    const uintptr_t block = FindRegisteredBlock(reinterpret_cast<uintptr_t>(address), &last);
    return block != 0 ? reinterpret_cast<const PoolBlockHeader*>(block)->owner : nullptr;
}

VMStackBucket& VMStackPool() { return g_vmStackPool.value; }
RValueBucket& RValuePool() { return g_rvaluePool.value; }

CBucketBase* MemoryManager_PoolForSize(uint64_t size) { return PoolByIndex(PoolIndex(size)); }

// ---- per-thread caches ----------------------------------------------------------

namespace {

// Each thread keeps a short list of free elements per allocation pool in
// front of the pool, so that most allocations and frees touch nothing shared
// and take no lock: a pool's lock is taken once per batch of elements moved
// between the pool and a cache. Cached elements are still counted as free
// elements of their pool (MemoryManager_CachedElements), so the statistics
// and the pools' counts read as if every element went back to its pool.
//
// The most elements a thread keeps per pool; when a free finds the list full,
// the older half goes back to the pool, and an empty list takes half a list
// from the pool. About 8 KB per pool (64 KB for the 16 KB pool).
constexpr int32_t kCacheLimit[8] = {512, 256, 128, 128, 64, 32, 16, 4};

struct ThreadPoolCache {
    enum : uint8_t { kUnused, kLive, kRetired };

    void* head[8];
    void* tail[8];
    // Written only by the owning thread; read by the statistics.
    std::atomic<int32_t> count[8];
    // The registered block a free found last: blocks are never removed, so
    // an address inside it needs no registry search.
    uintptr_t lastFirst;
    uintptr_t lastLast;
    CBucketBase* lastPool;
    int lastIndex;  // lastPool's allocation-pool index, or -1
    uint8_t state;
    ThreadPoolCache* next;  // live caches, under g_cacheListLock
};

constinit thread_local ThreadPoolCache t_poolCache{};
constinit SRWLock g_cacheListLock;
constinit ThreadPoolCache* g_liveCaches = nullptr;

int CachedPoolIndex(const CBucketBase* pool)
{
    for (int index = 0; index < 8; ++index) {
        if (PoolByIndex(index) == pool) return index;
    }
    return -1;
}

void SetCount(ThreadPoolCache& cache, int index, int32_t value)
{
    cache.count[index].store(value, std::memory_order_relaxed);
}

// Hands every cached element back to its pool (the thread ends).
void FlushCache(ThreadPoolCache& cache)
{
    for (int index = 0; index < 8; ++index) {
        void* head = cache.head[index];
        void* tail = cache.tail[index];
        const int32_t count = cache.count[index].load(std::memory_order_relaxed);
        cache.head[index] = nullptr;
        cache.tail[index] = nullptr;
        // The statistics may sum the caches meanwhile: the count drops first,
        // so an element is never counted twice as free.
        SetCount(cache, index, 0);
        WithPool(index, [&](auto& pool) { pool.ReturnChain(head, tail, count); });
    }
}

// Ends this thread's cache when the thread ends (also the main thread at
// exit, before static destructors run; frees after that take the pools'
// locked path).
struct ThreadPoolCacheRetirer {
    ~ThreadPoolCacheRetirer()
    {
        ThreadPoolCache& cache = t_poolCache;
        if (cache.state != ThreadPoolCache::kLive) return;
        cache.state = ThreadPoolCache::kRetired;
        FlushCache(cache);
        SRWLockGuard guard(g_cacheListLock);
        for (ThreadPoolCache** link = &g_liveCaches; *link != nullptr; link = &(*link)->next) {
            if (*link == &cache) {
                *link = cache.next;
                break;
            }
        }
    }
};

// True when this thread may use its cache.
bool CacheReady(ThreadPoolCache& cache)
{
    if (cache.state == ThreadPoolCache::kLive) return true;
    if (cache.state == ThreadPoolCache::kRetired) return false;
    static thread_local ThreadPoolCacheRetirer retirer;
    (void)retirer;
    {
        SRWLockGuard guard(g_cacheListLock);
        cache.next = g_liveCaches;
        g_liveCaches = &cache;
    }
    cache.state = ThreadPoolCache::kLive;
    return true;
}

// An element of allocation pool `index` (not cleared), from the cache when
// it has one.
void* CachedPoolAlloc(int index, bool reportFailure)
{
    ThreadPoolCache& cache = t_poolCache;
    if (!CacheReady(cache)) return PoolAlloc(index, false, reportFailure);
    void* element = cache.head[index];
    if (element == nullptr) {
        int32_t taken = 0;
        element = WithPool(index, [&](auto& pool) { return pool.TakeChain(kCacheLimit[index] / 2, &taken); });
        if (element == nullptr) return PoolAlloc(index, false, reportFailure);  // reports the failure
        void* tail = element;
        // The chain's tail is needed for a later flush; it is short and the
        // elements are about to be used anyway.
        for (void* link = MemoryManagerDetail::LoadLink(tail); link != nullptr; link = MemoryManagerDetail::LoadLink(tail)) {
            tail = link;
        }
        cache.tail[index] = tail;
        SetCount(cache, index, taken);
    }
    void* next = MemoryManagerDetail::LoadLink(element);
    cache.head[index] = next;
    if (next == nullptr) cache.tail[index] = nullptr;
    SetCount(cache, index, cache.count[index].load(std::memory_order_relaxed) - 1);
    return element;
}

// Puts an element of allocation pool `index` in this thread's cache; false
// when the cache cannot take it.
bool CachedPoolFree(ThreadPoolCache& cache, int index, void* element)
{
    if (!CacheReady(cache)) return false;
    int32_t count = cache.count[index].load(std::memory_order_relaxed);
    if (count >= kCacheLimit[index]) {
        // The older half goes back to the pool in one piece.
        const int32_t keep = kCacheLimit[index] / 2;
        void* split = cache.head[index];
        for (int32_t i = 1; i < keep; ++i) split = MemoryManagerDetail::LoadLink(split);
        void* first = MemoryManagerDetail::LoadLink(split);
        void* last = cache.tail[index];
        MemoryManagerDetail::StoreLink(split, nullptr);
        cache.tail[index] = split;
        SetCount(cache, index, keep);
        WithPool(index, [&](auto& pool) { pool.ReturnChain(first, last, count - keep); });
        count = keep;
    }
    MemoryManagerDetail::StoreLink(element, cache.head[index]);
    if (cache.head[index] == nullptr) cache.tail[index] = element;
    cache.head[index] = element;
    SetCount(cache, index, count + 1);
    return true;
}

// The pool of a registered block holding the address, through the thread's
// last-found block first; *index receives its allocation-pool index or -1.
CBucketBase* FindPoolCached(ThreadPoolCache& cache, const void* address, int* index)
{
    const auto a = reinterpret_cast<uintptr_t>(address);
    if (cache.lastPool != nullptr && a - cache.lastFirst <= cache.lastLast - cache.lastFirst) {
        *index = cache.lastIndex;
        return cache.lastPool;
    }
    uintptr_t last = 0;
    const uintptr_t block = FindRegisteredBlock(a, &last);
    *index = -1;
    if (block == 0) return nullptr;
    CBucketBase* pool = reinterpret_cast<const PoolBlockHeader*>(block)->owner;
    cache.lastFirst = block;
    cache.lastLast = last;
    cache.lastPool = pool;
    cache.lastIndex = CachedPoolIndex(pool);
    *index = cache.lastIndex;
    return pool;
}

} // namespace

int32_t MemoryManager_CachedElements(const CBucketBase* pool)
{
    const int index = CachedPoolIndex(pool);
    if (index < 0) return 0;
    int32_t total = 0;
    SRWLockGuard guard(g_cacheListLock);
    for (const ThreadPoolCache* cache = g_liveCaches; cache != nullptr; cache = cache->next) {
        total += cache->count[index].load(std::memory_order_relaxed);
    }
    return total;
}

// ---- the allocator ---------------------------------------------------------------

void MemoryManager_Init() { g_poolsOn.store(true, std::memory_order_release); }

namespace {

// The pool-or-heap choice of MemoryManager_Alloc (size > 0), not cleared.
// capacity receives the bytes the block really holds: the element size for a
// pool element (a resize counts them all as the old contents). With
// heapCleared, a heap block comes cleared and *cleared says so (a pool
// element never does).
void* AllocateBlock(uint64_t size, bool reportFailure, uint64_t* capacity, bool heapCleared = false,
                    bool* cleared = nullptr)
{
    if (cleared != nullptr) *cleared = false;
    if (g_poolsOn.load(std::memory_order_acquire)) {
        const int index = PoolIndex(size);
        if (index >= 0) {
            *capacity = PoolByIndex(index)->ElementSize();
            return CachedPoolAlloc(index, reportFailure);
        }
    }
    *capacity = size;
    void* block = size <= g_heapLimit.load(std::memory_order_relaxed) ? HeapAllocate(size, 0, heapCleared) : nullptr;
    if (block != nullptr && cleared != nullptr) *cleared = heapCleared;
    if (block == nullptr && reportFailure) MemoryManagerDetail::ReportAllocFailure(size);
    return block;
}

// Aligned allocation: the pool-or-heap choice for size + alignment - 1 bytes.
void* AllocateAlignedBlock(uint64_t size, uint32_t alignment, bool reportFailure, uint64_t* capacity)
{
    *capacity = size;
    if (size >= kLargestRequest) {
        if (reportFailure) MemoryManagerDetail::ReportAllocFailure(size);
        return nullptr;
    }
    const uint64_t total = size + alignment - 1;
    if (g_poolsOn.load(std::memory_order_acquire)) {
        const int index = PoolIndex(total);
        // A pool element is aligned to its own size, which is at least total
        // and so at least the alignment: it needs no marker.
        if (index >= 0) {
            *capacity = PoolByIndex(index)->ElementSize();
            return CachedPoolAlloc(index, reportFailure);
        }
    }
    void* block = total <= g_heapLimit.load(std::memory_order_relaxed) ? HeapAllocate(total, alignment) : nullptr;
    if (block == nullptr && reportFailure) MemoryManagerDetail::ReportAllocFailure(total);
    return block;
}

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

} // namespace

namespace {

[[gnu::noinline]] void* AllocSlow(uint64_t size, bool clear)
{
    uint64_t capacity = 0;
    bool cleared = false;
    void* block = AllocateBlock(size, true, &capacity, clear, &cleared);
    // A pool element is cleared whole, so a later resize that keeps all of it
    // keeps zeros.
    if (block != nullptr && clear && !cleared) std::memset(block, 0, capacity);
    return block;
}

[[gnu::noinline]] void FreeSlow(void* block, bool skipStripeLock)
{
    ThreadPoolCache& cache = t_poolCache;
    int index = -1;
    CBucketBase* pool = FindPoolCached(cache, block, &index);
    // An element kept by this thread touches nothing another thread sees, so
    // it needs no stripe lock.
    if (index >= 0 && CachedPoolFree(cache, index, block)) return;
    OptionalStripeGuard stripe(block, skipStripeLock);
    if (pool != nullptr) {
        pool->Free(block);
        return;
    }
    HeapRelease(block);
}

} // namespace

// The two calls below begin with the common case written out: a small
// element taken from or given to this thread's cache, with no call, lock or
// search. Everything else goes the general way.

void* MemoryManager_Alloc(uint64_t size, const char* /*file*/, int /*line*/, bool clear)
{
    if (size - 1 < 512 && g_poolsOn.load(std::memory_order_acquire)) {
        ThreadPoolCache& cache = t_poolCache;
        const int index = size <= 8 ? 0 : (64 - __builtin_clzll(size - 1)) - 3;
        void* element = cache.head[index];
        if (element != nullptr && cache.state == ThreadPoolCache::kLive) {
            void* next = MemoryManagerDetail::LoadLink(element);
            cache.head[index] = next;
            if (next == nullptr) cache.tail[index] = nullptr;
            SetCount(cache, index, cache.count[index].load(std::memory_order_relaxed) - 1);
            if (clear) std::memset(element, 0, uint64_t{8} << index);
            return element;
        }
    }
    if (size == 0) return nullptr;
    return AllocSlow(size, clear);
}

void MemoryManager_Free(void* block, bool skipStripeLock)
{
    if (block == nullptr) return;
    ThreadPoolCache& cache = t_poolCache;
    // A block once found stays registered to its pool: an address inside the
    // last one found needs no registry search. (Both bounds are 0 until a
    // block is found, which no non-null address passes.)
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (address - cache.lastFirst <= cache.lastLast - cache.lastFirst) {
        const int index = cache.lastIndex;
        if (index >= 0 && cache.state == ThreadPoolCache::kLive) {
            const int32_t count = cache.count[index].load(std::memory_order_relaxed);
            if (count < kCacheLimit[index]) {
                MemoryManagerDetail::StoreLink(block, cache.head[index]);
                if (cache.head[index] == nullptr) cache.tail[index] = block;
                cache.head[index] = block;
                SetCount(cache, index, count + 1);
                return;
            }
        }
    }
    FreeSlow(block, skipStripeLock);
}

void* MemoryManager_AllocAligned(uint64_t size, int alignment, const char* /*file*/, int /*line*/)
{
    if (size == 0 || !IsPowerOfTwo(alignment)) return nullptr;
    uint64_t capacity = 0;
    return AllocateAlignedBlock(size, static_cast<uint32_t>(alignment), false, &capacity);
}

void* MemoryManager_Realloc(void* block, uint64_t size, const char* file, int line, bool clear)
{
    if (block == nullptr) return MemoryManager_Alloc(size, file, line, clear);

    uint64_t oldSize = 0;
    uint32_t alignment = 0;
    int poolIndex = -1;
    if (CBucketBase* pool = FindPoolCached(t_poolCache, block, &poolIndex)) {
        oldSize = pool->ElementSize();
    } else {
        HeapBlockInfo info{};
        bool found;
        {
            SRWLockGuard guard(g_heapLock);
            found = LookupHeapBlockLocked(reinterpret_cast<uintptr_t>(block), &info);
        }
        if (!found) {
            DebugConsole.Output("Why are we reallocing a block that we didn't alloc?!\n");
            std::abort();
        }
        oldSize = info.usableSize;
        alignment = info.alignment;
    }

    if (size == oldSize) return block;
    if (size == 0) {
        MemoryManager_Free(block, true);
        return nullptr;
    }

    // A block made aligned stays aligned: the new one is made the same way.
    uint64_t capacity = 0;
    bool cleared = false;
    void* resized = alignment != 0 ? AllocateAlignedBlock(size, alignment, true, &capacity)
                                   : AllocateBlock(size, true, &capacity, clear, &cleared);
    if (resized == nullptr) return nullptr;
    const uint64_t kept = std::min(oldSize, size);
    std::memcpy(resized, block, kept);
    // Cleared as an allocation with clear set would be: everything the block
    // holds past the kept bytes.
    if (clear && !cleared) std::memset(static_cast<unsigned char*>(resized) + kept, 0, capacity - kept);
    MemoryManager_Free(block, true);
    return resized;
}

void* MemoryManager_ReallocPtr(void** variable, uint64_t size, const char* file, int line)
{
    void* resized = MemoryManager_Realloc(*variable, size, file, line, true);
    if (resized == nullptr && size != 0) return nullptr;
    *variable = resized;
    return resized;
}

bool MemoryManager_IsOwnBlock(const void* block)
{
    if (block == nullptr) return false;
    HeapBlockInfo info{};
    SRWLockGuard guard(g_heapLock);
    return LookupHeapBlockLocked(reinterpret_cast<uintptr_t>(block), &info);
}

// ---- statistics ------------------------------------------------------------------

uint64_t MemoryManager_BucketUsage()
{
    uint64_t bytes = 0;
    for (int index = 0; index <= 7; ++index) {
        const CBucketBase* pool = PoolByIndex(index);
        bytes += static_cast<uint64_t>(std::max(pool->FreeCount(), 0)) * pool->ElementSize();
    }
    bytes += static_cast<uint64_t>(std::max(g_vmStackPool.value.FreeCount(), 0)) * VMStackBucket::kElementSize;
    return bytes;
}

uint64_t MemoryManager_HeapBytesInUse() { return g_heapBytesInUse.load(std::memory_order_relaxed); }
uint64_t MemoryManager_PeakBytes() { return g_heapPeak.load(std::memory_order_relaxed); }

void MemoryManager_SetHeapLimit(uint64_t bytes)
{
    g_heapLimit.store(bytes != 0 && bytes < kLargestRequest ? bytes : kLargestRequest - 1, std::memory_order_relaxed);
}

void MemoryManager_GetStats(MemoryStatsCallback callback, void* userData, bool quiet)
{
    const MemoryStats stats = GatherUnderHeapLock();
    if (callback != nullptr) {
        if (stats.totalUsed != 0) callback(userData, "totalUsed", static_cast<uint64_t>(stats.totalUsed));
        if (stats.freeBytes != 0) callback(userData, "free", static_cast<uint64_t>(stats.freeBytes));
        if (stats.peak != 0) callback(userData, "peakUsage", static_cast<uint64_t>(stats.peak));
    }
    if (!quiet) PrintStats(stats);
}

// ---- "MemoryManagerMutex" --------------------------------------------------------

namespace {

Mutex* MemoryManagerMutex()
{
    // Made on first use and never destroyed: strings are released up to the
    // last exit-time destructor.
    static Mutex* const holder = [] {
        void* raw = std::malloc(sizeof(Mutex));
        if (raw == nullptr) std::abort();
        auto* mutex = ::new (raw) Mutex();
        Mutex_Init(mutex, "MemoryManagerMutex");
        return mutex;
    }();
    return holder;
}

} // namespace

void MemoryManagerMutex_Enter() { Mutex_Lock(MemoryManagerMutex()); }
void MemoryManagerMutex_Leave() { Mutex_Unlock(MemoryManagerMutex()); }

// ---- value cells -----------------------------------------------------------------

namespace {

// How far ahead of the cell taken the next cells are fetched: they come back
// scattered, last touched on the collector's thread, and a constructor takes
// one for each of its members in quick succession.
constexpr int64_t CellsFetchedAhead = 8;

// Room for at least `needed` addresses in an address array (plain heap
// memory: the arrays serve the memory manager itself). False, and the array
// unchanged, when the heap has no room.
bool GrowCellArray(void*** cells, int64_t* capacity, int64_t needed)
{
    if (needed <= *capacity) return true;
    const int64_t grown = std::max<int64_t>({needed, *capacity * 2, 256});
    void* moved = std::realloc(*cells, static_cast<size_t>(grown) * sizeof(void*));
    if (moved == nullptr) return false;
    *cells = static_cast<void**>(moved);
    *capacity = grown;
    return true;
}

} // namespace

RValueCellList::~RValueCellList() { std::free(cells); }

void* RValuePool_Alloc()
{
    const int64_t count = g_rvalueUnlockedCount.load(std::memory_order_relaxed);
    if (count > 0) {
        void* cell = g_rvalueUnlockedCells[count - 1];
        if (count > CellsFetchedAhead) __builtin_prefetch(g_rvalueUnlockedCells[count - 1 - CellsFetchedAhead], 1);
        g_rvalueUnlockedCount.store(count - 1, std::memory_order_relaxed);
        return cell;
    }
    return g_rvaluePool.value.Alloc(false);
}

void RValuePool_Return(void* cell, RValueCellList* deferred)
{
    if (cell == nullptr) return;
    if (deferred != nullptr) {
        if (!GrowCellArray(&deferred->cells, &deferred->capacity, deferred->count + 1)) {
            g_rvaluePool.value.Free(cell);
            return;
        }
        deferred->cells[deferred->count++] = cell;
        return;
    }
    const int64_t count = g_rvalueUnlockedCount.load(std::memory_order_relaxed);
    if (!GrowCellArray(&g_rvalueUnlockedCells, &g_rvalueUnlockedCapacity, count + 1)) {
        g_rvaluePool.value.Free(cell);
        return;
    }
    g_rvalueUnlockedCells[count] = cell;
    g_rvalueUnlockedCount.store(count + 1, std::memory_order_relaxed);
}

void RValuePool_ReturnList(RValueCellList* list)
{
    if (list == nullptr || list->count == 0) return;
    const int64_t count = g_rvalueUnlockedCount.load(std::memory_order_relaxed);
    if (GrowCellArray(&g_rvalueUnlockedCells, &g_rvalueUnlockedCapacity, count + list->count)) {
        std::memcpy(g_rvalueUnlockedCells + count, list->cells, static_cast<size_t>(list->count) * sizeof(void*));
        g_rvalueUnlockedCount.store(count + list->count, std::memory_order_relaxed);
    } else {
        for (int64_t i = 0; i < list->count; ++i) g_rvaluePool.value.Free(list->cells[i]);
    }
    list->count = 0;
}

uint64_t RValuePool_FreeBytes()
{
    const int64_t cells = g_rvalueUnlockedCount.load(std::memory_order_relaxed) + g_rvaluePool.value.FreeCount();
    return cells > 0 ? static_cast<uint64_t>(cells) * 16 : 0;
}

// ---- interpreter value stacks -------------------------------------------------------

void* VMStackPool_Alloc(bool clear) { return g_vmStackPool.value.Alloc(clear); }

void VMStackPool_Return(void* block)
{
    if (block == nullptr) return;
    if (!g_vmStackPool.value.Free(block)) MemoryManager_Free(block);
}
