/*
 * Worker threads allocate, align, resize, free and swap memory manager blocks at random, checking
 * that no block's contents are damaged on the way. Each block carries its own size and fill
 * pattern, so a thread can verify one that another thread stamped. Blocks change owner through a
 * small array of atomic pointers shared by the workers. Mismatches are counted in a shared atomic,
 * and after the join the leftover blocks are freed and the pools' in-use counts compared with
 * those taken at the start.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/Platform/Bucket.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kStressTestTag = "tests/memory_stress_test";

// Sizes on both sides of every pool limit, plus heap sizes.
constexpr uint64_t kSizes[] = {8,   9,   16,  17,  31,   32,   33,   64,    65,    127,   128,  200,
                               256, 257, 511, 512, 513,  1000, 4096, 16383, 16384, 16385, 40000};

// A block records its size in its first 8 bytes and is filled with a byte
// derived from it, so whichever thread ends up holding it can verify it.
unsigned char FillByte(uint64_t size) { return static_cast<unsigned char>(size * 37 + 11); }

// Needs size >= 8: at 8 the fill is empty, and below that size - 8 would wrap to a huge length.
void Stamp(void* block, uint64_t size)
{
    std::memcpy(block, &size, sizeof size);
    std::memset(static_cast<unsigned char*>(block) + 8, FillByte(size), size - 8);
}

bool Intact(const void* block)
{
    uint64_t size;
    std::memcpy(&size, block, sizeof size);
    const auto* bytes = static_cast<const unsigned char*>(block);
    const unsigned char fill = FillByte(size);
    // Whole small blocks; the two ends of large ones.
    const uint64_t span = std::min<uint64_t>(size, 1024);
    for (uint64_t i = 8; i < span; ++i) {
        if (bytes[i] != fill) return false;
    }
    // The inner min keeps the tail from reaching back into the size header: size 9 starts at 8,
    // size 40000 at 39744.
    for (uint64_t i = size - std::min<uint64_t>(size - 8, 256); i < size; ++i) {
        if (bytes[i] != fill) return false;
    }
    return true;
}

uint64_t SizeOf(const void* block)
{
    uint64_t size;
    std::memcpy(&size, block, sizeof size);
    return size;
}

TEST(MemoryStressTest, ManyThreadsAllocateResizeAndFreeEachOthersBlocks)
{
    MemoryManager_Init();
    constexpr int kThreads = 8;
    constexpr int kOpsPerThread = 20000;
    // At most 8 x 48 blocks in slots plus 16 parked, 400 in all, are live between operations.
    constexpr int kSlots = 48;

    // Baseline rather than zero, since elements may already be in use before this test. Indexes 0
    // to 6 ask for sizes 8 to 512, index 7 for 16384.
    std::array<int32_t, 8> inUseBefore{};
    for (int i = 0; i < 8; ++i) inUseBefore[i] = MemoryManager_PoolForSize(i < 7 ? 8u << i : 0x4000)->InUseCount();

    std::array<std::atomic<void*>, 16> exchange{};
    std::atomic<int> failures{0};

    auto worker = [&](int seed) {
        std::mt19937 random(static_cast<uint32_t>(seed) * 7919u + 1u);
        std::vector<void*> slots(kSlots, nullptr);
        auto pickSize = [&] { return kSizes[random() % std::size(kSizes)]; };
        for (int op = 0; op < kOpsPerThread; ++op) {
            void*& slot = slots[random() % kSlots];
            if (slot != nullptr && !Intact(slot)) failures.fetch_add(1);
            switch (random() % 5) {
            case 0: {  // allocate (cleared or not)
                MemoryManager_Free(slot);
                const uint64_t size = pickSize();
                slot = MemoryManager_Alloc(size, kStressTestTag, __LINE__, (random() & 1) != 0);
                Stamp(slot, size);
                break;
            }
            case 1: {  // aligned allocation
                MemoryManager_Free(slot);
                const uint64_t size = pickSize();
                // Powers of two from 1 to 512.
                const int alignment = 1 << (random() % 10);
                slot = MemoryManager_AllocAligned(size, alignment, kStressTestTag, __LINE__);
                if (reinterpret_cast<uintptr_t>(slot) % static_cast<uint64_t>(alignment) != 0) failures.fetch_add(1);
                Stamp(slot, size);
                break;
            }
            case 2: {  // resize, keeping the old bytes
                if (slot == nullptr) break;
                // Read before the resize, after which the old pointer must not be used.
                const uint64_t oldSize = SizeOf(slot);
                const uint64_t size = pickSize();
                slot = MemoryManager_Realloc(slot, size, kStressTestTag, __LINE__, true);
                const auto* bytes = static_cast<const unsigned char*>(slot);
                const uint64_t kept = std::min(oldSize, size);
                // Shrinking 200 to 65 keeps 65 bytes, so byte 64 must still hold 243, the fill for
                // 200. With only 8 bytes kept there is just the header and no fill to compare.
                if (kept > 8 && bytes[kept - 1] != FillByte(oldSize)) failures.fetch_add(1);
                // The header still gives the old size; without a new stamp the next Intact would
                // check the wrong range.
                Stamp(slot, size);
                break;
            }
            case 3:  // free
                MemoryManager_Free(slot);
                slot = nullptr;
                break;
            default:  // hand the block to whichever thread comes next
                // One atomic swap leaves each pointer with a single owner and makes the giver's
                // writes visible to the taker. Either side may be null.
                slot = exchange[random() % exchange.size()].exchange(slot);
                break;
            }
        }
        for (void* block : slots) {
            if (block != nullptr && !Intact(block)) failures.fetch_add(1);
            MemoryManager_Free(block);
        }
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
    for (std::thread& thread : threads) thread.join();
    // Runs after the join, when no worker can park another block; these would otherwise still
    // count as in use below.
    for (std::atomic<void*>& parked : exchange) {
        void* block = parked.exchange(nullptr);
        if (block != nullptr && !Intact(block)) failures.fetch_add(1);
        MemoryManager_Free(block);
    }

    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < 8; ++i) {
        CBucketBase* pool = MemoryManager_PoolForSize(i < 7 ? 8u << i : 0x4000);
        EXPECT_EQ(pool->InUseCount(), inUseBefore[i]) << pool->ElementSize();
        pool->CheckFreeList();
    }
}

} // namespace
