// The buffer table and the allow-lists while other threads use them: worker
// jobs create buffers and change reference counts while the main thread
// looks buffers up, and entries are pushed while paths are matched. Run
// under ThreadSanitizer in CI.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

TEST(BufferTableThreads, LookupsStayValidWhileWorkersGrowTheTable)
{
    RunnerState_MarkMainThread();
    Buffer_FreeAll();
    const int32_t first = Buffer_Create(8, eBuffer_Fixed, 1);
    ASSERT_GE(first, 0);
    IBuffer* const mine = Buffer_GetByIndex(first);

    constexpr int kWorkers = 4;
    constexpr int kEach = 200;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    std::vector<std::vector<int32_t>> made(kWorkers);
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w, &made, &done, mine] {
            for (int i = 0; i < kEach; ++i) {
                const int32_t index = Buffer_Create(16, eBuffer_Grow, 1);
                made[static_cast<size_t>(w)].push_back(index);
                // A job that holds a buffer counts itself in and out.
                Buffer_AddRef(mine);
                Buffer_ReleaseRef(mine);
            }
            done.fetch_add(1);
        });
    }
    // Meanwhile the main thread keeps reading entries the table may move. It
    // reads at least once: on a busy machine the workers may all be done
    // before this thread runs again.
    uint64_t seen = 0;
    do {
        const int32_t capacity = Buffer_GetCapacity();
        for (int32_t i = 0; i < capacity; ++i) {
            if (IBuffer* b = Buffer_GetByIndex(i)) seen += b->m_Size;
        }
        EXPECT_EQ(Buffer_GetByIndex(first), mine);
    } while (done.load() < kWorkers);
    for (std::thread& t : workers) t.join();
    EXPECT_GT(seen, 0u);

    std::vector<bool> taken(static_cast<size_t>(Buffer_GetCapacity()), false);
    taken[static_cast<size_t>(first)] = true;
    for (const auto& list : made) {
        for (int32_t index : list) {
            ASSERT_GE(index, 0);
            EXPECT_FALSE(taken[static_cast<size_t>(index)]) << "index " << index << " handed out twice";
            taken[static_cast<size_t>(index)] = true;
            ASSERT_NE(Buffer_GetByIndex(index), nullptr);
            EXPECT_EQ(Buffer_GetByIndex(index)->m_Size, 16u);
        }
    }
    EXPECT_EQ(mine->m_RefCount.load(), 0);
    EXPECT_EQ(Buffer_GetStats(nullptr, nullptr), 1 + kWorkers * kEach);
    Buffer_FreeAll();
    EXPECT_EQ(Buffer_GetStats(nullptr, nullptr), 0);
}

TEST(AllowListThreads, PushesWhileOtherThreadsMatch)
{
    StringListHead list;
    constexpr int kPushers = 3;
    constexpr int kEach = 300;
    std::atomic<bool> stop{false};
    std::thread matcher([&] {
        while (!stop.load()) {
            StringList_Matches(&list, "/threads/p0/999/file");
            StringList_ContainsPrefixOf(&list, "/threads/p1/5/x");
        }
    });
    std::vector<std::thread> pushers;
    for (int p = 0; p < kPushers; ++p) {
        pushers.emplace_back([p, &list] {
            for (int i = 0; i < kEach; ++i) {
                const std::string path = "/threads/p" + std::to_string(p) + "/" + std::to_string(i);
                StringList_Push(&list, path.c_str(), true);
            }
        });
    }
    for (std::thread& t : pushers) t.join();
    stop.store(true);
    matcher.join();

    int entries = 0;
    for (StringList* e = list.first.load(); e != nullptr; e = e->next) ++entries;
    EXPECT_EQ(entries, kPushers * kEach);
    for (int p = 0; p < kPushers; ++p) {
        const std::string path = "/threads/p" + std::to_string(p) + "/" + std::to_string(kEach - 1) + "/file";
        EXPECT_TRUE(StringList_Matches(&list, path.c_str())) << path;
    }
    // The process's own lists live for the run; this one goes with the test.
    for (StringList* e = list.first.load(); e != nullptr;) {
        StringList* next = e->next;
        MemoryManager_Free(e->text);
        MemoryManager_Free(e);
        e = next;
    }
}

} // namespace
