#include "engine/Platform/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/Bucket.h"
#include "tests/engine/Platform/memory_test_support.h"

namespace {

constexpr const char* kTag = "tests/memory_manager_test";

// Blocks taken while static objects are built, before anything switched the
// pools on: they must be heap blocks, whatever their size.
struct StaticInitProbe {
    void* small = MemoryManager_Alloc(8, kTag, __LINE__, true);
    void* page16K = MemoryManager_Alloc(0x4000, kTag, __LINE__, false);
    bool smallIsHeap = MemoryManager_IsOwnBlock(small) && BlockRegistry_FindPool(small) == nullptr;
    bool page16KIsHeap = MemoryManager_IsOwnBlock(page16K) && BlockRegistry_FindPool(page16K) == nullptr;
};
StaticInitProbe g_probe;

uint32_t PoolElementSizeOf(const void* block)
{
    const CBucketBase* pool = BlockRegistry_FindPool(block);
    return pool != nullptr ? pool->ElementSize() : 0;
}

bool IsAligned(const void* p, uint64_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

uint32_t WordBelow(const void* p, int wordsBack)
{
    uint32_t word;
    std::memcpy(&word, static_cast<const unsigned char*>(p) - 4 * wordsBack, sizeof word);
    return word;
}

enum class Outcome { True, False, Blocked };

// Runs a check on a thread of its own. A check stuck on a lock that was left
// held shows as Blocked instead of hanging the test (the thread is left behind).
Outcome RunOnOtherThread(bool (*check)())
{
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    std::thread([done, check] { done->set_value(check()); }).detach();
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) return Outcome::Blocked;
    return result.get() ? Outcome::True : Outcome::False;
}

class MemoryManagerTest : public ::testing::Test {
protected:
    void SetUp() override { MemoryManager_Init(); }
};

TEST(MemoryManagerStartTest, BlocksFromStaticInitialisersStayHeapBlocks)
{
    if (g_probe.small == nullptr) GTEST_SKIP() << "the probe blocks were freed by an earlier run";
    EXPECT_TRUE(g_probe.smallIsHeap);
    EXPECT_TRUE(g_probe.page16KIsHeap);
    EXPECT_EQ(std::memcmp(g_probe.small, "\0\0\0\0\0\0\0\0", 8), 0);

    MemoryManager_Init();
    MemoryManager_Init();  // a second start-up call changes nothing
    // Once the pools are on, the same sizes come from pools...
    void* pooled = MemoryManager_Alloc(8, kTag, __LINE__, false);
    EXPECT_EQ(PoolElementSizeOf(pooled), 8u);
    MemoryManager_Free(pooled);
    // ...while the earlier blocks still go back through the heap path.
    const uint64_t before = MemoryManager_HeapBytesInUse();
    MemoryManager_Free(g_probe.small);
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), before - 8);
    MemoryManager_Free(g_probe.page16K);
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), before - 8 - 0x4000);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(g_probe.page16K));
    g_probe.small = g_probe.page16K = nullptr;
}

TEST_F(MemoryManagerTest, SizesGoToThePoolsOfTheRoutingTable)
{
    struct Case {
        uint64_t size;
        uint32_t element;  // 0 = heap block
    };
    const Case cases[] = {
        {1, 8},       {8, 8},         {9, 16},      {16, 16},    {17, 32},        {32, 32},     {33, 64},
        {64, 64},     {65, 128},      {128, 128},   {129, 256},  {256, 256},      {257, 512},   {512, 512},
        {513, 0},     {1000, 0},      {16383, 0},   {16384, 16384}, {16385, 0},   {32768, 0},   {1 << 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto* p = static_cast<unsigned char*>(MemoryManager_Alloc(c.size, kTag, __LINE__, true));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PoolElementSizeOf(p), c.element);
        EXPECT_EQ(MemoryManager_IsOwnBlock(p), c.element == 0);
        const CBucketBase* expectedPool = MemoryManager_PoolForSize(c.size);
        EXPECT_EQ(expectedPool != nullptr ? expectedPool->ElementSize() : 0u, c.element);
        if (c.element != 0) {
            EXPECT_TRUE(IsAligned(p, c.element));
        }
        // The whole request is usable and cleared.
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[c.size - 1], 0);
        std::memset(p, 0xA5, c.size);
        MemoryManager_Free(p);
    }
    EXPECT_EQ(MemoryManager_Alloc(0, kTag, __LINE__, true), nullptr);
    EXPECT_EQ(MemoryManager_PoolForSize(0), nullptr);
    MemoryManager_Free(nullptr);
}

TEST_F(MemoryManagerTest, ClearZeroesReusedElementsAndHeapBlocks)
{
    // The largest is a picture's size, cleared by the system rather than
    // written over.
    for (const uint64_t size : {24ull, 300ull, 5000ull, 16ull << 20}) {
        SCOPED_TRACE(size);
        auto* dirty = static_cast<unsigned char*>(MemoryManager_Alloc(size, kTag, __LINE__, false));
        std::memset(dirty, 0xEE, size);
        MemoryManager_Free(dirty);
        // A pool hands the element just returned out again.
        auto* p = static_cast<unsigned char*>(MemoryManager_Alloc(size, kTag, __LINE__, true));
        if (size <= 512) {
            EXPECT_EQ(p, dirty);
        }
        const unsigned char* first = std::find_if(p, p + size, [](unsigned char b) { return b != 0; });
        EXPECT_EQ(first - p, static_cast<std::ptrdiff_t>(size));
        MemoryManager_Free(p);
    }
}

TEST_F(MemoryManagerTest, HeapHeaderKeepsItsLayoutAndTheFullSize)
{
    auto* p = static_cast<unsigned char*>(MemoryManager_Alloc(1000, kTag, __LINE__, false));
    ASSERT_TRUE(MemoryManager_IsOwnBlock(p));
    uint32_t words[8];
    std::memcpy(words, p - HeapBlockHeader::Bytes, sizeof words);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(words[2], 1000u);
    EXPECT_EQ(words[3], 0xDEADC0DEu);
    EXPECT_EQ(words[4], 0xBAADB00Bu);
    EXPECT_EQ(words[5], 0u);  // high half of the size
    EXPECT_EQ(words[6], 0u);
    EXPECT_EQ(words[7], 0u);  // not an aligned block
    MemoryManager_Free(p);

    // Blocks past 4 GiB keep their full size (the low word alone would say 3).
    HeapBlockHeader header{};
    const uint64_t huge = (uint64_t{5} << 32) + 3;
    header.Fill(huge, 0);
    EXPECT_EQ(header.sizeLow, 3u);
    EXPECT_EQ(header.sizeHigh, 5u);
    EXPECT_EQ(header.Size(), huge);
    EXPECT_TRUE(header.HasGuards());
}

TEST_F(MemoryManagerTest, ForeignPointersAreNeverReadAndGoToTheCRunTime)
{
    // A block of a C library, and one large enough to be mapped on its own,
    // whose 32 bytes in front may well be unmapped.
    for (const size_t size : {size_t{48}, size_t{4} << 20}) {
        void* foreign = std::malloc(size);
        ASSERT_NE(foreign, nullptr);
        EXPECT_FALSE(MemoryManager_IsOwnBlock(foreign));
        const uint64_t inUse = MemoryManager_HeapBytesInUse();
        MemoryManager_Free(foreign);  // released by free(); the sanitizer sees any leak or bad read
        EXPECT_EQ(MemoryManager_HeapBytesInUse(), inUse);
    }
    // Texts inside some other buffer, e.g. a loaded file image.
    static const char image[64] = "text at the very start of an image";
    EXPECT_FALSE(MemoryManager_IsOwnBlock(image));
    EXPECT_FALSE(MemoryManager_IsOwnBlock(image + 16));
    EXPECT_FALSE(MemoryManager_IsOwnBlock(nullptr));
    // Pool elements are not heap blocks.
    void* element = MemoryManager_Alloc(40, kTag, __LINE__, false);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(element));
    MemoryManager_Free(element);
}

TEST_F(MemoryManagerTest, ReallocKeepsContentsAndMovesBetweenPools)
{
    auto* p = static_cast<unsigned char*>(MemoryManager_Alloc(16, kTag, __LINE__, false));
    for (int i = 0; i < 16; ++i) p[i] = static_cast<unsigned char>(i + 1);
    EXPECT_EQ(MemoryManager_Realloc(p, 16, kTag, __LINE__, false), p);

    auto* moved = static_cast<unsigned char*>(MemoryManager_Realloc(p, 17, kTag, __LINE__, false));
    EXPECT_EQ(PoolElementSizeOf(moved), 32u);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(moved[i], i + 1);

    // Growth onto the heap and back into a pool.
    auto* heap = static_cast<unsigned char*>(MemoryManager_Realloc(moved, 3000, kTag, __LINE__, false));
    EXPECT_TRUE(MemoryManager_IsOwnBlock(heap));
    for (int i = 0; i < 16; ++i) ASSERT_EQ(heap[i], i + 1);
    std::memset(heap + 16, 0x5A, 3000 - 16);
    auto* shrunk = static_cast<unsigned char*>(MemoryManager_Realloc(heap, 100, kTag, __LINE__, false));
    EXPECT_EQ(PoolElementSizeOf(shrunk), 128u);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(shrunk[i], i + 1);
    for (int i = 16; i < 100; ++i) ASSERT_EQ(shrunk[i], 0x5A);

    EXPECT_EQ(MemoryManager_Realloc(shrunk, 0, kTag, __LINE__, false), nullptr);

    // A 5-byte request lives in the 8-byte pool: resizing to 8 keeps it.
    void* five = MemoryManager_Alloc(5, kTag, __LINE__, false);
    EXPECT_EQ(MemoryManager_Realloc(five, 8, kTag, __LINE__, false), five);
    MemoryManager_Free(five);

    // Null resizes as an allocation.
    void* fresh = MemoryManager_Realloc(nullptr, 700, kTag, __LINE__, true);
    EXPECT_TRUE(MemoryManager_IsOwnBlock(fresh));
    MemoryManager_Free(fresh);
}

TEST_F(MemoryManagerTest, ReallocWithClearZeroesOnlyTheAddedBytes)
{
    struct Case {
        uint64_t from, to;
    };
    // Old sizes are whole elements or heap sizes: a pool element counts as
    // its element size, all of it kept.
    for (const Case c : {Case{16, 100}, Case{128, 512}, Case{1000, 5000}, Case{512, 20000}, Case{64, 64 * 3}}) {
        SCOPED_TRACE(c.to);
        // Leave dirty elements in the target pool so a missed clear shows.
        std::vector<void*> dirty;
        for (int i = 0; i < 8; ++i) {
            dirty.push_back(MemoryManager_Alloc(c.to, kTag, __LINE__, false));
            std::memset(dirty.back(), 0xEE, c.to);
        }
        for (void* d : dirty) MemoryManager_Free(d);

        auto* p = static_cast<unsigned char*>(MemoryManager_Alloc(c.from, kTag, __LINE__, false));
        std::memset(p, 0x11, c.from);
        auto* q = static_cast<unsigned char*>(MemoryManager_Realloc(p, c.to, kTag, __LINE__, true));
        ASSERT_NE(q, nullptr);
        for (uint64_t i = 0; i < c.from; ++i) ASSERT_EQ(q[i], 0x11) << i;
        for (uint64_t i = c.from; i < c.to; ++i) ASSERT_EQ(q[i], 0) << i;
        MemoryManager_Free(q);
    }
}

TEST_F(MemoryManagerTest, ReallocPtrStoresTheNewBlockAndKeepsTheOldOneOnFailure)
{
    char* text = nullptr;
    ASSERT_NE(MemoryManager_ReallocPtr(&text, 6, kTag, __LINE__), nullptr);
    std::memcpy(text, "hello", 6);
    ASSERT_NE(MemoryManager_ReallocPtr(&text, 2000, kTag, __LINE__), nullptr);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(text[1999], 0);

    {
        ErrorSuppressionGuard suppress;
        ConsoleCapture capture;
        char* const before = text;
        EXPECT_EQ(MemoryManager_ReallocPtr(&text, uint64_t{1} << 50, kTag, __LINE__), nullptr);
        EXPECT_TRUE(suppress.ErrorSeen());
        EXPECT_EQ(text, before);
        EXPECT_STREQ(text, "hello");
    }

    void* untyped = text;
    EXPECT_EQ(MemoryManager_ReallocPtr(&untyped, 0, kTag, __LINE__), nullptr);
    EXPECT_EQ(untyped, nullptr);
}

TEST_F(MemoryManagerTest, AlignedBlocksFromPoolsAndHeap)
{
    // 100 bytes at 64 need 163: the 256-byte pool, aligned by itself, unmarked.
    void* pooled = MemoryManager_AllocAligned(100, 64, kTag, __LINE__);
    EXPECT_EQ(PoolElementSizeOf(pooled), 256u);
    EXPECT_TRUE(IsAligned(pooled, 64));
    EXPECT_FALSE(MemoryManager_IsOwnBlock(pooled));
    MemoryManager_Free(pooled);

    // 4,000 at 128: a heap block, marked unless the heap address was aligned.
    const uint64_t inUse = MemoryManager_HeapBytesInUse();
    auto* heap = static_cast<unsigned char*>(MemoryManager_AllocAligned(4000, 128, kTag, __LINE__));
    ASSERT_NE(heap, nullptr);
    EXPECT_TRUE(IsAligned(heap, 128));
    EXPECT_TRUE(MemoryManager_IsOwnBlock(heap));
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), inUse + 4000 + 127);
    std::memset(heap, 0x42, 4000);
    if (WordBelow(heap, 2) == AlignedBlockMarker) {
        const uint32_t offsetWord = WordBelow(heap, 1);
        EXPECT_NE(offsetWord & 0x80000000u, 0u);
        EXPECT_EQ((offsetWord & 0x7FFFFFFFu) % 16, 0u);
        EXPECT_LT(offsetWord & 0x7FFFFFFFu, 128u);
    }
    MemoryManager_Free(heap);
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), inUse);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(heap));

    // Every power of two, and sizes that straddle the pools.
    for (int alignment = 1; alignment <= 8192; alignment *= 2) {
        for (const uint64_t size : {1ull, 200ull, 513ull, 16384ull, 70000ull}) {
            auto* p = static_cast<unsigned char*>(MemoryManager_AllocAligned(size, alignment, kTag, __LINE__));
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(IsAligned(p, static_cast<uint64_t>(alignment))) << size << " @ " << alignment;
            std::memset(p, 0x33, size);
            MemoryManager_Free(p);
        }
    }

    EXPECT_EQ(MemoryManager_AllocAligned(0, 16, kTag, __LINE__), nullptr);
    for (const int bad : {0, 3, 24, -16}) EXPECT_EQ(MemoryManager_AllocAligned(64, bad, kTag, __LINE__), nullptr);
    // No report for a failed aligned allocation.
    ConsoleCapture capture;
    EXPECT_EQ(MemoryManager_AllocAligned(uint64_t{1} << 50, 64, kTag, __LINE__), nullptr);
    EXPECT_EQ(ConsoleCapture::Text(), "");
}

TEST_F(MemoryManagerTest, ReallocOfAnAlignedHeapBlockStaysAligned)
{
    for (const int alignment : {32, 256, 4096}) {
        SCOPED_TRACE(alignment);
        auto* p = static_cast<unsigned char*>(MemoryManager_AllocAligned(3000, alignment, kTag, __LINE__));
        ASSERT_TRUE(MemoryManager_IsOwnBlock(p));
        for (int i = 0; i < 3000; ++i) p[i] = static_cast<unsigned char>(i * 7);
        // Growing, then shrinking below the pool limit.
        for (const uint64_t size : {20000ull, 9000ull, 100ull}) {
            auto* q = static_cast<unsigned char*>(MemoryManager_Realloc(p, size, kTag, __LINE__, true));
            ASSERT_NE(q, nullptr);
            EXPECT_TRUE(IsAligned(q, static_cast<uint64_t>(alignment))) << size;
            for (uint64_t i = 0; i < std::min<uint64_t>(size, 3000); ++i) {
                ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << i;
            }
            for (uint64_t i = 3000; i < size; ++i) ASSERT_EQ(q[i], 0) << i;
            p = q;
        }
        MemoryManager_Free(p);
    }
}

TEST_F(MemoryManagerTest, ReallocOfAForeignPointerStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    void* foreign = std::malloc(64);
    EXPECT_DEATH(
        {
            ConsoleOutputHook = [](const char* text) { std::fputs(text, stderr); };
            MemoryManager_Realloc(foreign, 128, kTag, __LINE__, false);
        },
        "Why are we reallocing a block that we didn't alloc\\?!");
    std::free(foreign);
}

TEST_F(MemoryManagerTest, StatisticsReportOnlyNonZeroFiguresInOrder)
{
    // Make sure a pool holds free elements.
    void* keep = MemoryManager_Alloc(8, kTag, __LINE__, false);
    struct Seen {
        std::vector<std::string> names;
        std::vector<uint64_t> values;
    } seen;
    const MemoryStatsCallback collect = [](void* user, const char* name, uint64_t value) {
        auto* s = static_cast<Seen*>(user);
        s->names.emplace_back(name);
        s->values.push_back(value);
    };
    {
        ConsoleCapture capture;
        MemoryManager_GetStats(collect, &seen, true);
        EXPECT_EQ(ConsoleCapture::Text(), "");
    }
    ASSERT_FALSE(seen.names.empty());
    const std::vector<std::string> order = {"totalUsed", "free", "peakUsage"};
    size_t next = 0;
    uint64_t freeValue = 0;
    for (size_t i = 0; i < seen.names.size(); ++i) {
        while (next < order.size() && order[next] != seen.names[i]) ++next;
        ASSERT_LT(next, order.size()) << "unexpected or out of order: " << seen.names[i];
        EXPECT_NE(seen.values[i], 0u);
        if (seen.names[i] == "free") freeValue = seen.values[i];
    }
    EXPECT_EQ(freeValue, MemoryManager_BucketUsage() + RValuePool_FreeBytes());

    ConsoleCapture capture;
    MemoryManager_GetStats(nullptr, nullptr, false);
    char expected[128];
    std::snprintf(expected, sizeof expected, "Free memory = %lld (0x%08llx) bytes %.2fMB\n",
                  static_cast<long long>(freeValue), static_cast<unsigned long long>(freeValue),
                  static_cast<double>(static_cast<float>(freeValue) / 1024.0f / 1024.0f));
    EXPECT_NE(ConsoleCapture::Text().find(expected), std::string::npos) << ConsoleCapture::Text();
    MemoryManager_Free(keep);
}

TEST_F(MemoryManagerTest, CountersFollowHeapAndPoolTraffic)
{
    void* warm = MemoryManager_Alloc(64, kTag, __LINE__, false);  // the pool has a block
    const uint64_t buckets = MemoryManager_BucketUsage();
    void* element = MemoryManager_Alloc(64, kTag, __LINE__, false);
    EXPECT_EQ(MemoryManager_BucketUsage(), buckets - 64);
    MemoryManager_Free(element);
    EXPECT_EQ(MemoryManager_BucketUsage(), buckets);
    MemoryManager_Free(warm);

    const uint64_t inUse = MemoryManager_HeapBytesInUse();
    void* big = MemoryManager_Alloc(300000, kTag, __LINE__, false);
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), inUse + 300000);
    EXPECT_GE(MemoryManager_PeakBytes(), inUse + 300000);
    MemoryManager_Free(big);
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), inUse);
}

TEST_F(MemoryManagerTest, FailedAllocationReportsWithoutHoldingLocks)
{
    void* keep = MemoryManager_Alloc(8, kTag, __LINE__, false);  // a pool holds free elements
    {
        ErrorSuppressionGuard suppress;
        ConsoleCapture capture;
        EXPECT_EQ(MemoryManager_Alloc(~uint64_t{0}, kTag, __LINE__, false), nullptr);  // size + 32 would wrap
        EXPECT_EQ(MemoryManager_Alloc(uint64_t{1} << 50, kTag, __LINE__, true), nullptr);
        EXPECT_TRUE(suppress.ErrorSeen());
        EXPECT_NE(ConsoleCapture::Text().find("Free memory = "), std::string::npos) << ConsoleCapture::Text();
    }

    // On the main thread the report throws; the heap lock must not stay held.
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    try {
        MemoryManager_Alloc(uint64_t{1} << 50, kTag, __LINE__, false);
        ADD_FAILURE() << "no error was raised";
    } catch (const ZQQVLException& error) {
        EXPECT_STREQ(error.Message(), "Memory allocation failed: Attempting to allocate 1125899906842624 bytes\n");
    }
    EXPECT_EQ(RunOnOtherThread([] {
                  void* p = MemoryManager_Alloc(100000, kTag, __LINE__, true);
                  MemoryManager_Free(p);
                  return p != nullptr;
              }),
              Outcome::True)
        << "the heap lock must be free";
    MemoryManager_Free(keep);
}

// A pool whose blocks can never be had: the failure throws from inside the
// pool, which must leave its lock free for the next caller.
CBucket<8, uint64_t{1} << 50, true> g_impossiblePool;

TEST_F(MemoryManagerTest, FailedPoolBlockLeavesThePoolUnlocked)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    EXPECT_THROW(g_impossiblePool.Alloc(false), ZQQVLException);

    EXPECT_EQ(RunOnOtherThread([] {
                  ErrorSuppressionGuard suppress;
                  const bool gaveNull = g_impossiblePool.Alloc(false) == nullptr;
                  return gaveNull && suppress.ErrorSeen();
              }),
              Outcome::True)
        << "the pool lock must be free";
    EXPECT_EQ(g_impossiblePool.FreeCount(), 0);
    EXPECT_EQ(g_impossiblePool.InUseCount(), 0);
}

} // namespace
