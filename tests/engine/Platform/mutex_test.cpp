#include "engine/Platform/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

TEST(SRWLock, IsOnePointerWideAndStartsFree) {
    EXPECT_EQ(sizeof(SRWLock), 8u);
    SRWLock lock;
    EXPECT_EQ(lock.state.load(), 0u);
    SRWLock_LockShared(&lock);
    SRWLock_LockShared(&lock);  // readers share
    SRWLock_UnlockShared(&lock);
    SRWLock_UnlockShared(&lock);
    SRWLock_Lock(&lock);
    SRWLock_Unlock(&lock);
    EXPECT_EQ(lock.state.load(), 0u);
}

// Readers check that the two halves of a pair agree; writers change both. A
// reader admitted beside a writer, or two writers at once, break the pair.
TEST(SRWLock, ReadersAndWritersKeepAPairConsistent) {
    constinit static SRWLock lock;
    static long first;
    static long second;
    first = 0;
    second = 0;
    constexpr int kReaders = 6;
    constexpr int kWriters = 2;
    constexpr int kRounds = 20000;
    std::atomic<int> torn{0};
    std::atomic<int> concurrentReaders{0};
    std::atomic<int> mostReaders{0};
    std::vector<std::thread> threads;
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                SRWLockSharedGuard guard(lock);
                const int inside = concurrentReaders.fetch_add(1) + 1;
                int most = mostReaders.load();
                while (inside > most && !mostReaders.compare_exchange_weak(most, inside)) {}
                if (first != second) torn.fetch_add(1);
                concurrentReaders.fetch_sub(1);
            }
        });
    }
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds / 4; ++i) {
                SRWLockGuard guard(lock);
                if (concurrentReaders.load() != 0) torn.fetch_add(1);
                first = first + 1;
                second = second + 1;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(first, long{kWriters} * (kRounds / 4));
    EXPECT_EQ(second, first);
    EXPECT_EQ(lock.state.load(), 0u);  // no holder and no waiter left behind
}

// Waits (generously) until the lock word shows the bit: the thread that sets
// it has gone to sleep on the lock or is about to.
void WaitForBit(const SRWLock& lock, uint32_t bit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((lock.state.load() & bit) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_NE(lock.state.load() & bit, 0u);
}

// Readers that keep arriving would hold the lock shared without a gap; a
// writer that waits must go before every reader that came after it.
TEST(SRWLock, AWaitingWriterGoesBeforeLaterReaders) {
    constinit static SRWLock lock;
    std::atomic<int> order{0};
    int writerAt = -1;
    int lateReaderAt = -1;
    SRWLock_LockShared(&lock);
    std::thread writer([&] {
        SRWLockGuard guard(lock);
        writerAt = order.fetch_add(1);
    });
    WaitForBit(lock, SRWLock::kWriterWaiting);
    std::thread lateReader([&] {
        SRWLockSharedGuard guard(lock);
        lateReaderAt = order.fetch_add(1);
    });
    WaitForBit(lock, SRWLock::kReaderWaiting);
    SRWLock_UnlockShared(&lock);
    writer.join();
    lateReader.join();
    EXPECT_EQ(writerAt, 0);
    EXPECT_EQ(lateReaderAt, 1);
    EXPECT_EQ(lock.state.load(), 0u);
}

}  // namespace
