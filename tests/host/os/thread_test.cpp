/*
 * Tests the native thread wrapper with real threads. Tests that start one pass a probe on their
 * own stack through the void* parameter; the routine writes its findings there, and the test reads
 * them after a join, or through atomics when the handle was closed early. Because the probe lives
 * on the test's stack, the test must not return before the thread's last access to it. A handle
 * remains usable after a join and is given up with NativeThread_Close.
 */
#include "host/os/Thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct NameProbe {
    char name[32] = {};
};

// The plain write to the probe needs no atomic, since the tests read it after the join. The result
// 7 differs from the zeroes the join test starts with, so a join that stores nothing is noticed.
uintptr_t ReadOwnName(void* parameter) {
    NameProbe* probe = static_cast<NameProbe*>(parameter);
    pthread_getname_np(pthread_self(), probe->name, sizeof probe->name);
    return 7;
}

std::string CurrentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(NativeThread, RunsRoutineAndJoinReturnsItsResultEveryTime) {
    NameProbe probe;
    uint32_t error = 0;
    host::NativeThread* thread = host::NativeThread_Create(ReadOwnName, &probe, "worker",
                                                           host::NativeThreadPriority::Default, &error);
    ASSERT_NE(thread, nullptr);
    uintptr_t first = 0, second = 0;
    EXPECT_TRUE(host::NativeThread_Join(thread, &first));
    // A pthread can be joined just once, so the second call has to answer from a kept result.
    EXPECT_TRUE(host::NativeThread_Join(thread, &second));
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(second, 7u);
    EXPECT_STREQ(probe.name, "worker");
    host::NativeThread_Close(thread);
}

// Linux allows 16 bytes for a thread name with its terminator, leaving 15. "Job Worker Thread" has
// 17 bytes and loses its last two. Fourteen digits and a two-byte character make 16, and a plain
// cut would leave half a character, so 14 bytes remain.
TEST(NativeThread, NameIsCutToFifteenBytesOnACharacterBoundary) {
    struct Case {
        const char* given;
        std::string expected;
    };
    const Case cases[] = {
        {"GC Thread", "GC Thread"},
        {"Job Worker Thread", "Job Worker Thre"},
        {"123456789012345", "123456789012345"},
        // "\xC3\xA9" (e acute) would straddle byte 15: the whole character goes.
        {"12345678901234\xC3\xA9", "12345678901234"},
        {"", CurrentThreadName()},  // empty: inherited from the creator
    };
    for (const Case& c : cases) {
        NameProbe probe;
        uint32_t error = 0;
        host::NativeThread* thread = host::NativeThread_Create(ReadOwnName, &probe, c.given,
                                                               host::NativeThreadPriority::Default, &error);
        ASSERT_NE(thread, nullptr);
        host::NativeThread_Join(thread);
        host::NativeThread_Close(thread);
        EXPECT_EQ(std::string(probe.name), c.expected) << "name " << c.given;
    }
}

struct SelfJoinProbe {
    // The routine may start before NativeThread_Create has returned the handle, so the test
    // publishes it here and the routine spins until it is non-null.
    std::atomic<host::NativeThread*> self{nullptr};
    // Both flags start at the opposite of what the test expects, so a routine that never set them
    // would fail it.
    bool joinedItself = true;
    bool isCurrent = false;
};

uintptr_t JoinItself(void* parameter) {
    SelfJoinProbe* probe = static_cast<SelfJoinProbe*>(parameter);
    while (probe->self.load() == nullptr) std::this_thread::yield();
    probe->isCurrent = host::NativeThread_IsCurrent(probe->self.load());
    probe->joinedItself = host::NativeThread_Join(probe->self.load());
    return 0;
}

TEST(NativeThread, JoinFromTheThreadItselfRefusesInsteadOfHanging) {
    SelfJoinProbe probe;
    uint32_t error = 0;
    host::NativeThread* thread = host::NativeThread_Create(JoinItself, &probe, "self",
                                                           host::NativeThreadPriority::Default, &error);
    ASSERT_NE(thread, nullptr);
    EXPECT_FALSE(host::NativeThread_IsCurrent(thread));
    // Must come before the join: the thread waits for this store, and the test would otherwise
    // wait for the thread for good.
    probe.self.store(thread);
    EXPECT_TRUE(host::NativeThread_Join(thread));
    host::NativeThread_Close(thread);
    EXPECT_TRUE(probe.isCurrent);
    EXPECT_FALSE(probe.joinedItself);
}

// The test sets release to let the thread go on, and the thread sets done as its last access to
// the latch.
struct Latch {
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
};

uintptr_t WaitForRelease(void* parameter) {
    Latch* latch = static_cast<Latch*>(parameter);
    while (!latch->release.load()) std::this_thread::yield();
    latch->done.store(true);
    return 0;
}

TEST(NativeThread, ClosingBeforeJoinLetsTheThreadFinishOnItsOwn) {
    Latch latch;
    uint32_t error = 0;
    host::NativeThread* thread = host::NativeThread_Create(WaitForRelease, &latch, "detached",
                                                           host::NativeThreadPriority::Default, &error);
    ASSERT_NE(thread, nullptr);
    // Closed while the thread is still held at release, so it is certainly running when its handle
    // goes away.
    host::NativeThread_Close(thread);
    latch.release.store(true);
    while (!latch.done.load()) std::this_thread::yield();
}

TEST(NativeThread, SleepWaitsAtLeastTheTimeAndNotAtAllForZeroOrLess) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    host::NativeThread_Sleep(20);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));

    start = Clock::now();
    host::NativeThread_Sleep(0);
    host::NativeThread_Sleep(-5);
    // The lowest value can't be negated and would overflow when scaled to a finer unit, so it has
    // to be caught as non-positive first.
    host::NativeThread_Sleep(INT64_MIN);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

TEST(NativeThread, HardwareConcurrencyIsReportedOnLinux) {
    EXPECT_GE(host::NativeThread_HardwareConcurrency(), 1);
}

}  // namespace
