#include "engine/Platform/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Takes the lock on another thread and reports whether that returned; the
// caller's test hangs (and fails by timeout) only if the lock was left held.
template <typename TakeAndRelease>
void ExpectFreeFromAnotherThread(TakeAndRelease takeAndRelease) {
    std::atomic<bool> taken{false};
    std::thread other([&] {
        takeAndRelease();
        taken.store(true);
    });
    other.join();
    EXPECT_TRUE(taken.load());
}

TEST(Mutex, CreateAndInitMakeAWorkingLock) {
    Mutex created;
    EXPECT_EQ(Mutex_Create(&created, "JobManager"), &created);
    EXPECT_NE(created.lockObject, nullptr);
    EXPECT_TRUE(Mutex_Lock(&created));
    Mutex_Unlock(&created);

    Mutex* lazy = new Mutex();
    Mutex_Init(lazy, "DsMutex");
    EXPECT_NE(lazy->lockObject, nullptr);
    EXPECT_TRUE(Mutex_Lock(lazy));
    Mutex_Unlock(lazy);

    Mutex_Destroy(&created);
    EXPECT_EQ(created.lockObject, nullptr);
    Mutex_Destroy(&created);  // a second destroy finds nothing to free
    Mutex_Destroy(lazy);
    delete lazy;
    Mutex_Destroy(nullptr);
}

TEST(Mutex, ReentrantLockTakenTwiceIsFreeAfterTwoUnlocks) {
    Mutex mutex;
    Mutex_Create(&mutex, "g_pBufferMutex");
    EXPECT_TRUE(Mutex_Lock(&mutex));
    EXPECT_TRUE(Mutex_Lock(&mutex));
    Mutex_Unlock(&mutex);
    Mutex_Unlock(&mutex);
    ExpectFreeFromAnotherThread([&] {
        Mutex_Lock(&mutex);
        Mutex_Unlock(&mutex);
    });
    Mutex_Destroy(&mutex);
}

TEST(Mutex, OneUnlockOfTwoLocksKeepsOtherThreadsOut) {
    Mutex mutex;
    Mutex_Create(&mutex, "HttpMutex");
    Mutex_Lock(&mutex);
    Mutex_Lock(&mutex);
    Mutex_Unlock(&mutex);
    std::atomic<bool> entered{false};
    std::thread other([&] {
        MutexGuard guard(mutex);
        entered.store(true);
    });
    // The other thread spins and then blocks; it cannot have entered while we
    // still hold one level.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(entered.load());
    Mutex_Unlock(&mutex);
    other.join();
    EXPECT_TRUE(entered.load());
    Mutex_Destroy(&mutex);
}

TEST(Mutex, GuardsExcludeEachOtherAcrossThreads) {
    Mutex mutex;
    Mutex_Create(&mutex, "JobWorker");
    constinit static SRWLock srw;
    long mutexCounter = 0;
    long srwCounter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                {
                    MutexGuard guard(&mutex);
                    MutexGuard again(&mutex);  // re-entered under contention
                    long seen = mutexCounter;
                    mutexCounter = seen + 1;
                }
                {
                    SRWLockGuard guard(&srw);
                    long seen = srwCounter;
                    srwCounter = seen + 1;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mutexCounter, long{kThreads} * kRounds);
    EXPECT_EQ(srwCounter, long{kThreads} * kRounds);
    Mutex_Destroy(&mutex);
}

TEST(Mutex, GuardsReleaseWhenAnExceptionLeavesTheScope) {
    Mutex mutex;
    Mutex_Create(&mutex, "NurseryMutex");
    SRWLock srw;
    EXPECT_THROW(
        {
            MutexGuard outer(mutex);
            MutexGuard inner(&mutex);
            SRWLockGuard lock(srw);
            throw std::runtime_error("script error");
        },
        std::runtime_error);
    ExpectFreeFromAnotherThread([&] {
        MutexGuard guard(mutex);
        SRWLockGuard lock(srw);
    });
    Mutex_Destroy(&mutex);
}

// Stands in for a pool that is a static object of another file: its lock must
// work when an earlier static initialiser calls it.
constinit SRWLock g_earlyLock;
int g_earlyValue = [] {
    SRWLockGuard guard(g_earlyLock);
    return 42;
}();

TEST(SRWLock, UsableFromStaticInitialisersAndFromRawMemory) {
    EXPECT_EQ(g_earlyValue, 42);
    SRWLock_Lock(&g_earlyLock);
    SRWLock_Unlock(&g_earlyLock);

    // Memory obtained without a constructor, as the allocator hands out its
    // stripe locks.
    void* raw = std::malloc(sizeof(SRWLock));
    ASSERT_NE(raw, nullptr);
    std::memset(raw, 0x78, sizeof(SRWLock));
    SRWLock* lock = static_cast<SRWLock*>(raw);
    SRWLock_Init(lock);
    SRWLock_Lock(lock);
    SRWLock_Unlock(lock);
    ExpectFreeFromAnotherThread([&] { SRWLockGuard guard(lock); });
    std::free(raw);
}

}  // namespace
