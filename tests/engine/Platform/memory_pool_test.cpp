#include "engine/Platform/Bucket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kPoolTestTag = "tests/memory_pool_test";

// Pools of the tests' own, so each starts without blocks. Registered pools
// stay in the registry for good, so they live as long as the process.
CBucket<8, 0x20000, true> g_fresh8;
CBucket<0x4000, 0x40000, true> g_fresh16K;
CBucket<32, 0x1000, false> g_private32;

TEST(MemoryPoolTest, ElementsPerBlockOfThePoolShapes)
{
    EXPECT_EQ((CBucket<8, 0x20000, true>::kElementsPerBlock), 16383u);
    EXPECT_EQ((CBucket<16, 0x40000, true>::kElementsPerBlock), 16383u);
    EXPECT_EQ((CBucket<32, 0x40000, true>::kElementsPerBlock), 8191u);
    EXPECT_EQ((CBucket<64, 0x80000, true>::kElementsPerBlock), 8191u);
    EXPECT_EQ((CBucket<128, 0x80000, true>::kElementsPerBlock), 4095u);
    EXPECT_EQ((CBucket<256, 0x100000, true>::kElementsPerBlock), 4095u);
    EXPECT_EQ((CBucket<512, 0x200000, true>::kElementsPerBlock), 4095u);
    EXPECT_EQ((CBucket<0x4000, 0x40000, true>::kElementsPerBlock), 15u);
    EXPECT_EQ(VMStackBucket::kElementsPerBlock, 31u);
    EXPECT_EQ(RValueBucket::kElementsPerBlock, 65535u);
    EXPECT_EQ(VMStackBucket::kBlockAllocBytes, 1081360u);
}

TEST(MemoryPoolTest, FreshBlockHandsOutItsHighestElementFirst)
{
    if (g_fresh8.FreeCount() != 0) GTEST_SKIP() << "the pool was used by an earlier run";
    auto* first = static_cast<unsigned char*>(g_fresh8.Alloc(false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_fresh8.FreeCount(), 16382);
    EXPECT_EQ(g_fresh8.InUseCount(), 1);
    EXPECT_EQ(BlockRegistry_FindPool(first), &g_fresh8);

    auto* second = static_cast<unsigned char*>(g_fresh8.Alloc(true));
    EXPECT_EQ(second, first - 8);
    EXPECT_EQ(std::memcmp(second, "\0\0\0\0\0\0\0\0", 8), 0);

    // The free list is a stack: the last element returned comes back first.
    EXPECT_TRUE(g_fresh8.Free(first));
    EXPECT_EQ(g_fresh8.Alloc(false), first);
    MemoryManager_Free(second);  // found through the registry
    MemoryManager_Free(first);
    EXPECT_EQ(g_fresh8.InUseCount(), 0);
    EXPECT_EQ(g_fresh8.FreeCount(), 16383);
    g_fresh8.CheckFreeList();
}

TEST(MemoryPoolTest, ABlockHoldsOneElementFewerThanItsSizeAllows)
{
    if (g_fresh16K.FreeCount() != 0) GTEST_SKIP() << "the pool was used by an earlier run";
    std::vector<unsigned char*> taken;
    for (int i = 0; i < 15; ++i) taken.push_back(static_cast<unsigned char*>(g_fresh16K.Alloc(false)));
    EXPECT_EQ(g_fresh16K.FreeCount(), 0);
    // Past its free-list link, a fresh element carries the block's fill.
    EXPECT_EQ(taken[0][8], 0x78);
    EXPECT_EQ(taken[14][0x3FFF], 0x78);
    for (int i = 1; i < 15; ++i) {
        EXPECT_EQ(taken[i], taken[i - 1] - 0x4000);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(taken[i]) % 0x4000, 0u);
    }
    // The lowest element still lies past the block's 16-byte header.
    const CBucketBase* owner = BlockRegistry_FindPool(taken[14]);
    EXPECT_EQ(owner, &g_fresh16K);

    unsigned char* sixteenth = static_cast<unsigned char*>(g_fresh16K.Alloc(false));
    EXPECT_EQ(g_fresh16K.FreeCount(), 14);  // a second block
    EXPECT_EQ(BlockRegistry_FindPool(sixteenth), &g_fresh16K);
    taken.push_back(sixteenth);
    for (unsigned char* p : taken) {
        std::memset(p, 0x11, 0x4000);
        EXPECT_TRUE(g_fresh16K.Free(p));
    }
    EXPECT_EQ(g_fresh16K.FreeCount(), 30);
    g_fresh16K.CheckFreeList();
}

TEST(MemoryPoolTest, UnregisteredPoolsTakeBackOnlyTheirOwnElements)
{
    void* element = g_private32.Alloc(false);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(BlockRegistry_FindPool(element), nullptr);
    EXPECT_TRUE(g_private32.Holds(element));

    const int32_t freeCount = g_private32.FreeCount();
    unsigned char stranger[64];
    EXPECT_FALSE(g_private32.Free(stranger));
    EXPECT_FALSE(g_private32.Free(static_cast<unsigned char*>(element) + 4));  // not an element start
    EXPECT_FALSE(g_private32.Free(nullptr));
    EXPECT_EQ(g_private32.FreeCount(), freeCount);

    EXPECT_TRUE(g_private32.Free(element));
    EXPECT_EQ(g_private32.FreeCount(), freeCount + 1);
    g_private32.CheckFreeList();
}

// A write after free redirects a free element's link to memory outside the
// pool; the check must catch it.
void CorruptAFreeListAndCheckIt()
{
    static CBucket<16, 0x1000, false> pool;
    void* a = pool.Alloc(false);
    void* b = pool.Alloc(false);
    pool.Free(a);
    pool.Free(b);
    static unsigned char outside[64];
    void* bogus = outside + 16;
    std::memcpy(b, &bogus, sizeof bogus);
    pool.CheckFreeList();
}

TEST(MemoryPoolTest, FreeListCheckStopsOnACorruptList)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CorruptAFreeListAndCheckIt(), "");
    EXPECT_FALSE(BucketCheckFailed.load());  // only the stopped child saw it
}

TEST(MemoryPoolTest, InterpreterStackPoolServesAlignedBlocksByChunk)
{
    MemoryManager_Init();
    VMStackBucket& pool = VMStackPool();
    std::vector<void*> taken;
    // Drain what is left, then the next block opens a chunk of 31.
    while (pool.FreeCount() > 0) taken.push_back(VMStackPool_Alloc(false));
    auto* fresh = static_cast<unsigned char*>(VMStackPool_Alloc(true));
    taken.push_back(fresh);
    EXPECT_EQ(pool.FreeCount(), 30);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh) % VMStackBlockBytes, 0u);
    for (uint32_t i = 0; i < VMStackBlockBytes; ++i) ASSERT_EQ(fresh[i], 0) << i;
    EXPECT_EQ(BlockRegistry_FindPool(fresh), nullptr);

    const int32_t inUse = pool.InUseCount();
    for (void* block : taken) VMStackPool_Return(block);
    EXPECT_EQ(pool.InUseCount(), inUse - static_cast<int32_t>(taken.size()));

    // A grown stack is an ordinary block: returning it frees it.
    void* grown = MemoryManager_Alloc(VMStackBlockBytes + 0x4000, kPoolTestTag, __LINE__, true);
    ASSERT_TRUE(MemoryManager_IsOwnBlock(grown));
    const int32_t freeBefore = pool.FreeCount();
    VMStackPool_Return(grown);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(grown));
    EXPECT_EQ(pool.FreeCount(), freeBefore);
}

TEST(MemoryPoolTest, ValueCellsReturnToTheUnlockedCellsOrADeferredList)
{
    void* a = RValuePool_Alloc();
    void* b = RValuePool_Alloc();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    std::memset(a, 0x7F, 16);
    std::memset(b, 0x7F, 16);

    const uint64_t freeBytes = RValuePool_FreeBytes();
    RValuePool_Return(a);
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes + 16);
    EXPECT_EQ(RValuePool_Alloc(), a);  // the unlocked list comes first
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes);

    // Cells handed back by the collector thread wait on its list.
    RValueCellList deferred;
    RValuePool_Return(a, &deferred);
    RValuePool_Return(b, &deferred);
    ASSERT_EQ(deferred.count, 2);
    EXPECT_EQ(deferred.cells[0], a);
    EXPECT_EQ(deferred.cells[1], b);
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes);

    RValuePool_ReturnList(&deferred);
    EXPECT_EQ(deferred.count, 0);
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes + 32);
    EXPECT_EQ(RValuePool_Alloc(), b);
    EXPECT_EQ(RValuePool_Alloc(), a);
    RValuePool_ReturnList(&deferred);  // an empty list changes nothing
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes);
    RValuePool_Return(a);
    RValuePool_Return(b);
}

// Past the arrays' first sizes: every cell comes back once, last in first out,
// whether it waited on a collector's list or was returned directly.
TEST(MemoryPoolTest, ManyValueCellsComeBackLastFirst)
{
    constexpr int kCells = 3000;
    std::vector<void*> cells;
    for (int i = 0; i < kCells; ++i) cells.push_back(RValuePool_Alloc());
    const uint64_t freeBytes = RValuePool_FreeBytes();

    RValueCellList deferred;
    for (void* cell : cells) RValuePool_Return(cell, &deferred);
    ASSERT_EQ(deferred.count, kCells);
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes);
    RValuePool_ReturnList(&deferred);
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes + 16 * kCells);
    for (int i = kCells - 1; i >= 0; --i) ASSERT_EQ(RValuePool_Alloc(), cells[i]) << i;

    for (void* cell : cells) RValuePool_Return(cell);
    for (int i = kCells - 1; i >= 0; --i) ASSERT_EQ(RValuePool_Alloc(), cells[i]) << i;
    EXPECT_EQ(RValuePool_FreeBytes(), freeBytes);
    for (void* cell : cells) RValuePool_Return(cell);
}

// Each thread keeps a few free elements of every allocation pool in front of
// it. The pool's counts must read as if every element went straight back,
// and what a thread keeps must return to the pool when the thread ends.
TEST(MemoryPoolTest, ElementsAThreadKeepsCountAsFreeAndGoBackWhenItEnds)
{
    MemoryManager_Init();
    CBucketBase* pool = MemoryManager_PoolForSize(64);
    void* warm = MemoryManager_Alloc(64, kPoolTestTag, __LINE__, false);  // the pool has a block
    const int32_t inUse = pool->InUseCount();
    const int32_t freeCount = pool->FreeCount();

    // Freed last, handed out first, on one thread.
    void* a = MemoryManager_Alloc(64, kPoolTestTag, __LINE__, true);
    EXPECT_EQ(pool->InUseCount(), inUse + 1);
    MemoryManager_Free(a);
    EXPECT_EQ(pool->InUseCount(), inUse);
    EXPECT_EQ(MemoryManager_Alloc(64, kPoolTestTag, __LINE__, false), a);
    MemoryManager_Free(a);

    // Another thread takes and returns more than it may keep, in batches and
    // one by one, and ends holding blocks this thread frees later.
    constexpr int kBlocks = 3000;
    std::vector<void*> leftOver;
    std::thread worker([&] {
        std::vector<void*> blocks;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < kBlocks; ++i) blocks.push_back(MemoryManager_Alloc(64, kPoolTestTag, __LINE__, true));
            for (size_t i = 0; i + 100 < blocks.size(); ++i) MemoryManager_Free(blocks[i]);
            blocks.erase(blocks.begin(), blocks.end() - 100);
        }
        leftOver = blocks;
    });
    worker.join();
    EXPECT_EQ(pool->InUseCount(), inUse + 100);
    const int32_t grown = pool->FreeCount() - freeCount + 100;
    EXPECT_EQ(grown % static_cast<int32_t>(CBucket<64, 0x80000, true>::kElementsPerBlock), 0)
        << "free + in use changes only by whole blocks";
    for (void* block : leftOver) MemoryManager_Free(block);
    EXPECT_EQ(pool->InUseCount(), inUse);
    EXPECT_EQ(pool->FreeCount(), freeCount + grown);
    pool->CheckFreeList();
    MemoryManager_Free(warm);
}

TEST(MemoryPoolTest, MemoryManagerMutexIsReentrant)
{
    MemoryManagerMutex_Enter();
    {
        MemoryManagerMutexGuard again;
    }
    MemoryManagerMutex_Leave();
    bool entered = false;
    std::thread([&entered] {
        MemoryManagerMutexGuard guard;
        entered = true;
    }).join();
    EXPECT_TRUE(entered);
}

} // namespace
