#pragma once
// Fixed-size block pools of the memory manager.
//
// A pool hands out elements of one size from blocks it takes from the heap and
// keeps for the life of the process. Free elements are linked through their
// first 8 bytes. Every operation runs under the pool's own lock.
//
// Block layout: {next block of the pool, owning pool (registered pools only)},
// then 0x78 bytes. The first element starts at (block + 16 + element size)
// rounded down to a multiple of the element size, so every element is aligned
// to its own size; a block holds block size / element size - 1 elements.
// A fresh block's elements are pushed in rising address order, so its highest
// element is handed out first.
//
// Registered pools enter each block in the block registry, so that
// MemoryManager_Free and MemoryManager_Realloc find the pool from any element.
// Unregistered pools are reached only by their own users, who return elements
// to them directly.
//
// Pools are constant-initialised and never destroyed, so they serve from the
// first static initialiser to the last exit-time destructor.

#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

class CBucketBase;

// ---- block registry (MemoryManager.cpp) -----------------------------------

// Enters a registered pool block [first, first + bytes). False when the
// registry could not grow (the block is then not entered).
bool BlockRegistry_Add(const void* first, uint64_t bytes);
// The pool owning the registered block that holds the address, else null.
CBucketBase* BlockRegistry_FindPool(const void* address);

// Elements of the pool that threads keep in their own caches of the memory
// manager (MemoryManager.cpp): they count as free, not as in use. 0 for every
// pool but the eight that serve MemoryManager_Alloc.
int32_t MemoryManager_CachedElements(const CBucketBase* pool);

namespace MemoryManagerDetail {

// A heap block of the manager (not cleared), or null; reports nothing.
void* HeapAlloc(uint64_t size);
// Returns a heap block of the manager without taking a stripe lock.
void HeapFree(void* block);
// The statistics lines and the fatal "Memory allocation failed" report. Runs
// with no lock of the manager held (the report may throw).
void ReportAllocFailure(uint64_t size);
// A pool's free list names an element outside all of its blocks: the memory
// is corrupt. Marks the failed check and stops the program.
[[noreturn]] void FreeListCorrupt(uint32_t elementSize, const void* element);

inline void* LoadLink(const void* element)
{
    void* next;
    std::memcpy(&next, element, sizeof next);
    return next;
}
inline void StoreLink(void* element, void* next) { std::memcpy(element, &next, sizeof next); }

} // namespace MemoryManagerDetail

// Set when a free-list check found a corrupt list (the program then stops).
extern std::atomic<bool> BucketCheckFailed;

// Source tag of the manager's own allocations.
inline constexpr const char* MemoryManagerSourceTag = "Platform/MemoryManager";

class CBucketBase {
public:
    // Verifies that every free element lies in the element area of one of the
    // pool's blocks; stops the program when one does not.
    virtual void CheckFreeList() = 0;
    virtual uint32_t ElementSize() const = 0;
    // Returns an element; false (and nothing changed) when a pool that is not
    // registered does not hold the pointer.
    virtual bool Free(void* element) = 0;

    int32_t InUseCount() const
    {
        return m_inUse.load(std::memory_order_relaxed) - MemoryManager_CachedElements(this);
    }
    int32_t FreeCount() const
    {
        return m_freeCount.load(std::memory_order_relaxed) + MemoryManager_CachedElements(this);
    }

protected:
    constexpr CBucketBase() = default;
    ~CBucketBase() = default;
    CBucketBase(const CBucketBase&) = delete;
    CBucketBase& operator=(const CBucketBase&) = delete;

    // The counts change only under m_lock; they are atomic so that the
    // statistics can read them from any thread without taking pool locks
    // (which would invert the order pool lock -> heap lock).
    void CountTake()
    {
        m_freeCount.store(m_freeCount.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        m_inUse.store(m_inUse.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void CountReturn()
    {
        m_freeCount.store(m_freeCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        m_inUse.store(m_inUse.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    void* m_blocks = nullptr;
    void* m_freeList = nullptr;
    std::atomic<int32_t> m_inUse{0};
    std::atomic<int32_t> m_freeCount{0};
    SRWLock m_lock;
};

// The 16 bytes at the start of every pool block.
struct PoolBlockHeader {
    void* next;
    CBucketBase* owner;
};
static_assert(sizeof(PoolBlockHeader) == 16);

template <uint64_t ElemSize, uint64_t BlockSize, bool Registered>
class CBucket final : public CBucketBase {
    static_assert(ElemSize >= 8 && (ElemSize & (ElemSize - 1)) == 0,
                  "elements are powers of two that hold a free-list link");
    static_assert(BlockSize / ElemSize >= 2, "a block holds at least one element");

public:
    static constexpr uint64_t kElementSize = ElemSize;
    static constexpr uint64_t kElementsPerBlock = BlockSize / ElemSize - 1;
    static constexpr uint64_t kBlockAllocBytes = BlockSize + sizeof(PoolBlockHeader) + ElemSize;

    constexpr CBucket() = default;

    // One element, zeroed when clear is set. When no block can be had: null,
    // after the failure report unless reportFailure is false.
    void* Alloc(bool clear, bool reportFailure = true)
    {
        void* element = nullptr;
        {
            SRWLockGuard guard(m_lock);
            if (m_freeList == nullptr) AddBlock();
            if (m_freeList != nullptr) {
                element = m_freeList;
                m_freeList = MemoryManagerDetail::LoadLink(element);
                CountTake();
            }
        }
        if (element == nullptr) {
            if (reportFailure) MemoryManagerDetail::ReportAllocFailure(kBlockAllocBytes);
            return nullptr;
        }
        if (clear) std::memset(element, 0, ElemSize);
        return element;
    }

    bool Free(void* element) override
    {
        if (element == nullptr) return false;
        SRWLockGuard guard(m_lock);
        if constexpr (!Registered) {
            if (!HoldsLocked(element)) return false;
        }
        MemoryManagerDetail::StoreLink(element, m_freeList);
        m_freeList = element;
        CountReturn();
        return true;
    }

    uint32_t ElementSize() const override { return static_cast<uint32_t>(ElemSize); }

    // Up to count elements as one chain linked like the free list, in the
    // order Alloc would hand them out; their number goes to *taken. One lock
    // for the lot: this is how a thread's cache refills. Null when no block
    // can be had.
    void* TakeChain(int32_t count, int32_t* taken)
    {
        SRWLockGuard guard(m_lock);
        if (m_freeList == nullptr) AddBlock();
        void* head = m_freeList;
        void* last = nullptr;
        int32_t n = 0;
        for (void* element = head; element != nullptr && n < count; ++n) {
            last = element;
            element = MemoryManagerDetail::LoadLink(element);
        }
        if (last != nullptr) {
            m_freeList = MemoryManagerDetail::LoadLink(last);
            MemoryManagerDetail::StoreLink(last, nullptr);
        }
        m_freeCount.store(m_freeCount.load(std::memory_order_relaxed) - n, std::memory_order_relaxed);
        m_inUse.store(m_inUse.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
        *taken = n;
        return n > 0 ? head : nullptr;
    }

    // Puts back a chain of count elements from head to tail under one lock.
    void ReturnChain(void* head, void* tail, int32_t count)
    {
        if (head == nullptr) return;
        SRWLockGuard guard(m_lock);
        MemoryManagerDetail::StoreLink(tail, m_freeList);
        m_freeList = head;
        m_freeCount.store(m_freeCount.load(std::memory_order_relaxed) + count, std::memory_order_relaxed);
        m_inUse.store(m_inUse.load(std::memory_order_relaxed) - count, std::memory_order_relaxed);
    }

    void CheckFreeList() override
    {
        SRWLockGuard guard(m_lock);
        for (void* element = m_freeList; element != nullptr;
             element = MemoryManagerDetail::LoadLink(element)) {
            if (!HoldsLocked(element)) MemoryManagerDetail::FreeListCorrupt(ElementSize(), element);
        }
    }

    // True when the address is an element of one of this pool's blocks.
    bool Holds(const void* address)
    {
        SRWLockGuard guard(m_lock);
        return HoldsLocked(address);
    }

private:
    static uintptr_t FirstElement(uintptr_t block)
    {
        return (block + sizeof(PoolBlockHeader) + ElemSize) & ~static_cast<uintptr_t>(ElemSize - 1);
    }

    bool HoldsLocked(const void* address) const
    {
        const auto a = reinterpret_cast<uintptr_t>(address);
        for (void* block = m_blocks; block != nullptr;
             block = static_cast<PoolBlockHeader*>(block)->next) {
            const uintptr_t first = FirstElement(reinterpret_cast<uintptr_t>(block));
            if (a >= first && a - first < kElementsPerBlock * ElemSize) {
                return (a - first) % ElemSize == 0;
            }
        }
        return false;
    }

    // Under m_lock. Leaves the free list empty when no block can be had.
    void AddBlock()
    {
        auto* block = static_cast<unsigned char*>(MemoryManagerDetail::HeapAlloc(kBlockAllocBytes));
        if (block == nullptr) return;
        std::memset(block + sizeof(PoolBlockHeader), 0x78, kBlockAllocBytes - sizeof(PoolBlockHeader));
        auto* header = reinterpret_cast<PoolBlockHeader*>(block);
        header->next = m_blocks;
        header->owner = Registered ? this : nullptr;
        if constexpr (Registered) {
            if (!BlockRegistry_Add(block, kBlockAllocBytes)) {
                MemoryManagerDetail::HeapFree(block);
                return;
            }
        }
        m_blocks = block;

        const uintptr_t first = FirstElement(reinterpret_cast<uintptr_t>(block));
        void* head = m_freeList;
        for (uint64_t i = 0; i < kElementsPerBlock; ++i) {
            void* element = reinterpret_cast<void*>(first + i * ElemSize);
            MemoryManagerDetail::StoreLink(element, head);
            head = element;
        }
        m_freeList = head;
        m_freeCount.store(m_freeCount.load(std::memory_order_relaxed) + static_cast<int32_t>(kElementsPerBlock),
                          std::memory_order_relaxed);
    }
};

// Holds a constant-initialised object that is never destroyed, so it stays
// usable while other exit-time destructors still free memory.
template <class T>
union NeverDestroyed {
    T value;
    constexpr NeverDestroyed() : value() {}
    ~NeverDestroyed() {}
};

// The interpreter stack pool and the value-cell pool (MemoryManager.cpp).
using VMStackBucket = CBucket<0x8000, 0x100000, false>;
using RValueBucket = CBucket<16, 0x100000, false>;
VMStackBucket& VMStackPool();
RValueBucket& RValuePool();

// The pool that serves MemoryManager_Alloc of this size once the pools are on,
// or null for a heap-served size.
CBucketBase* MemoryManager_PoolForSize(uint64_t size);
