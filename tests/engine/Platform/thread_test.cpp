#include "engine/Platform/Thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

uintptr_t ReturnAtOnce(void*) { return 0; }

// A Thread whose routine has already ended: its wait object exists, so the
// calling test thread can sleep on it and other threads can wake it.
struct EndedThread {
    Thread* thread = new Thread();
    EndedThread() {
        EXPECT_TRUE(thread->Start(ReturnAtOnce, nullptr, "ended", ThreadPriority_Normal));
        thread->Join();
    }
    ~EndedThread() { Thread_StopAndDelete(thread); }
    Thread* operator->() { return thread; }
};

// Can another thread take the Thread's lock right now?  It could not if the
// caller had kept a hold.
bool LockIsFreeForOthers(Thread* thread) {
    bool took = false;
    std::thread other([&] {
        thread->Lock();
        took = true;
        thread->Unlock();
    });
    other.join();
    return took;
}

TEST(Thread, BuiltNotStarted) {
    Thread* thread = new Thread();
    EXPECT_EQ(thread->handle, nullptr);
    EXPECT_EQ(thread->waitObject, nullptr);
    EXPECT_TRUE(thread->passSelf);
    EXPECT_FALSE(thread->running.load());
    EXPECT_FALSE(thread->stopRequested.load());
    ASSERT_NE(thread->termMutex, nullptr);
    EXPECT_NE(thread->termMutex->lockObject, nullptr);
    // Nothing to wait on before Start: the calls do nothing harmful.
    thread->Lock();
    thread->Unlock();
    thread->Signal();
    EXPECT_EQ(thread->Wait(1000), -1);
    thread->Join();
    Thread_StopAndDelete(thread);
}

struct Seen {
    void* parameter = nullptr;
    bool runningInside = false;
};

uintptr_t RecordParameter(void* parameter) {
    Seen* seen = static_cast<Seen*>(static_cast<Thread*>(parameter)->argument);
    seen->parameter = parameter;
    seen->runningInside = static_cast<Thread*>(parameter)->running.load();
    return 0;
}

uintptr_t RecordOwnArgument(void* parameter) {
    static_cast<Seen*>(parameter)->parameter = parameter;
    return 0;
}

TEST(Thread, RoutineReceivesTheThreadOrItsArgumentAndRunningFollowsIt) {
    Seen seen;
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->Start(RecordParameter, &seen, "GC Thread", ThreadPriority_Normal));
    EXPECT_NE(thread->handle, nullptr);
    EXPECT_NE(thread->waitObject, nullptr);
    thread->Join();
    EXPECT_EQ(seen.parameter, thread);
    EXPECT_TRUE(seen.runningInside);
    EXPECT_FALSE(thread->running.load());
    Thread_StopAndDelete(thread);

    Seen own;
    thread = new Thread();
    thread->passSelf = false;  // as the audio library's threads are made
    ASSERT_TRUE(thread->Start(RecordOwnArgument, &own, "", ThreadPriority_Normal));
    thread->Join();
    EXPECT_EQ(own.parameter, &own);
    Thread_StopAndDelete(thread);
}

TEST(Thread, WaitReleasesEveryHoldOfTheCaller) {
    EndedThread thread;
    thread->Lock();
    thread->Lock();
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 2);
    EXPECT_EQ(thread->Wait(999), 1);  // 999 us is 0 ms: times out at once
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 0);
    EXPECT_TRUE(LockIsFreeForOthers(thread.thread));

    // Usable as before afterwards.
    thread->Lock();
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 1);
    thread->Unlock();
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 0);
    EXPECT_TRUE(LockIsFreeForOthers(thread.thread));

    // Without a hold before the call it also returns unlocked.
    EXPECT_EQ(thread->Wait(0), 1);
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 0);
    EXPECT_TRUE(LockIsFreeForOthers(thread.thread));
    EXPECT_FALSE(thread->waiting.load());
}

TEST(Thread, SignalWithNobodyWaitingIsNotKeptForLater) {
    EndedThread thread;
    thread->Signal();
    EXPECT_FALSE(thread->waiting.load());
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(thread->Wait(30000), 1);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Thread, WaitWithoutLimitReturnsWhenSignalled) {
    EndedThread thread;
    std::thread waker([&] {
        while (!thread->waiting.load()) std::this_thread::yield();
        thread->Signal();
    });
    thread->Lock();
    EXPECT_EQ(thread->Wait(-1), 0);
    waker.join();
    EXPECT_FALSE(thread->waiting.load());
    EXPECT_EQ(thread->waitObject->holdDepth.load(), 0);
}

// Hands a token back and forth with the documented pattern: decide under the
// lock, then sleep through Wait.  A single lost wake-up shows as a time-out.
TEST(Thread, NoWakeUpIsLostBetweenDecisionAndSleep) {
    EndedThread thread;
    constexpr int kRounds = 300;
    int produced = 0;  // guarded by the Thread's lock
    int timeouts = 0;
    std::thread producer([&] {
        for (int i = 0; i < kRounds; ++i) {
            thread->Lock();
            ++produced;
            thread->Signal();
            thread->Unlock();
            if (i % 16 == 0) std::this_thread::yield();
        }
    });
    int consumed = 0;
    while (consumed < kRounds) {
        thread->Lock();
        if (produced > consumed) {
            consumed = produced;
            thread->Unlock();
            continue;
        }
        if (thread->Wait(5000000) == 1) ++timeouts;
    }
    producer.join();
    EXPECT_EQ(timeouts, 0);
}

// The routine of a typical background thread: sleep until woken, stop when told.
// It would sleep without limit; the long time-out only turns a lost wake-up into
// a counted failure instead of a hang.
std::atomic<int> g_stopTimeouts{0};

uintptr_t SleepUntilStopped(void* parameter) {
    Thread* self = static_cast<Thread*>(parameter);
    for (;;) {
        self->Lock();
        bool stop;
        {
            MutexGuard guard(self->termMutex);
            stop = self->stopRequested.load();
        }
        if (stop) {
            self->Unlock();
            return 0;
        }
        if (self->Wait(3000000) == 1) g_stopTimeouts.fetch_add(1);
    }
}

TEST(Thread, StopJoinDestroyEndsASleepingRoutineEveryTime) {
    for (int i = 0; i < 50; ++i) {
        Thread* thread = new Thread();
        ASSERT_TRUE(thread->Start(SleepUntilStopped, nullptr, "Job Worker Thread", ThreadPriority_Normal));
        if (i % 2 == 0) {
            while (!thread->waiting.load()) std::this_thread::yield();
        }
        // The documented owner sequence on even rounds, the shared helper on odd.
        if (i % 2 == 0) {
            thread->RequestStop();
            EXPECT_TRUE(thread->stopRequested.load());
            thread->Join();
            EXPECT_FALSE(thread->running.load());
            thread->Destroy();
            EXPECT_EQ(thread->handle, nullptr);
            EXPECT_EQ(thread->waitObject, nullptr);
            Mutex_Destroy(thread->termMutex);
            delete thread->termMutex;
            delete thread;
        } else {
            Thread_StopAndDelete(thread);
        }
    }
    EXPECT_EQ(g_stopTimeouts.load(), 0);
}

// A routine woken by the stop request must find the flag already set, or it
// goes back to sleep with nobody left to wake it: no wake-up may be delivered
// while the flag cannot be set yet.
TEST(Thread, StopRequestRaisesTheFlagBeforeWakingTheRoutine) {
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->Start(SleepUntilStopped, nullptr, "stop order", ThreadPriority_Normal));
    while (!thread->waiting.load()) std::this_thread::yield();
    std::thread requester;
    {
        MutexGuard holdFlag(thread->termMutex);
        requester = std::thread([&] { thread->RequestStop(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(thread->waiting.load());
    }
    requester.join();
    thread->Join();
    EXPECT_FALSE(thread->running.load());
    Thread_StopAndDelete(thread);
}

uintptr_t SpinUntilStopRequested(void* parameter) {
    Thread* self = static_cast<Thread*>(parameter);
    while (!self->stopRequested.load()) std::this_thread::yield();
    return 0;
}

TEST(Thread, StartingAgainRefusesWhileRunningAndRestartsOnceEnded) {
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->Start(SpinUntilStopRequested, nullptr, "first", ThreadPriority_Normal));
    host::NativeThread* first = thread->handle;
    EXPECT_FALSE(thread->Start(ReturnAtOnce, nullptr, "second", ThreadPriority_Normal));
    EXPECT_EQ(thread->lastError, static_cast<uint32_t>(EBUSY));
    EXPECT_EQ(thread->handle, first);
    EXPECT_TRUE(thread->running.load());

    thread->RequestStop();
    thread->Join();
    ThreadWaitObject* wait = thread->waitObject;
    thread->stopRequested.store(false);
    ASSERT_TRUE(thread->Start(SpinUntilStopRequested, nullptr, "again", ThreadPriority_Normal));
    EXPECT_EQ(thread->waitObject, wait);  // kept, not leaked
    Thread_StopAndDelete(thread);
}

struct LateUser {
    std::atomic<bool> release{false};
};

uintptr_t UseWaitObjectLate(void* parameter) {
    Thread* self = static_cast<Thread*>(parameter);
    LateUser* user = static_cast<LateUser*>(self->argument);
    while (!user->release.load()) std::this_thread::yield();
    self->Signal();  // touches the wait object after the owner called Destroy
    return 0;
}

TEST(Thread, DestroyWaitsForARoutineThatStillUsesTheThread) {
    LateUser user;
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->Start(UseWaitObjectLate, &user, "late", ThreadPriority_Normal));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        user.release.store(true);
    });
    thread->Destroy();
    EXPECT_FALSE(thread->running.load());
    releaser.join();
    Thread_StopAndDelete(thread);
}

uintptr_t Throw(void*) { throw std::runtime_error("routine failed"); }

TEST(Thread, AnExceptionLeavingTheRoutineEndsOnlyThatThread) {
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->Start(Throw, nullptr, "throws", ThreadPriority_Normal));
    thread->Join();
    EXPECT_FALSE(thread->running.load());
    Thread_StopAndDelete(thread);
}

struct NiceProbe {
    int nice = 0;
};

uintptr_t ReadNice(void* parameter) {
    NiceProbe* probe = static_cast<NiceProbe*>(parameter);
    errno = 0;
    probe->nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return 0;
}

int NiceOfNewThread(int priority) {
    NiceProbe probe;
    Thread* thread = new Thread();
    thread->passSelf = false;
    EXPECT_TRUE(thread->Start(ReadNice, &probe, "nice", priority));
    thread->Join();
    Thread_StopAndDelete(thread);
    return probe.nice;
}

TEST(Thread, PriorityValuesMapOntoThreadNiceness) {
    const int processNice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    // The test thread differs from the process so that "default" (inherit from
    // the creator) and "normal" (the process's own) can be told apart.
    const int creatorNice = processNice < 19 ? processNice + 1 : processNice;
    std::thread creator([&] {
        ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), creatorNice), 0);
        EXPECT_EQ(NiceOfNewThread(-1), creatorNice);
        EXPECT_EQ(NiceOfNewThread(3), creatorNice);
        EXPECT_EQ(NiceOfNewThread(ThreadPriority_Normal), processNice);
        EXPECT_EQ(NiceOfNewThread(ThreadPriority_BelowNormal), processNice < 19 ? processNice + 1 : 19);
        // Raising a thread may be refused without privileges; never lowered.
        EXPECT_LE(NiceOfNewThread(ThreadPriority_TimeCritical), creatorNice);
    });
    creator.join();
}

TEST(Thread, SleepAndHardwareConcurrency) {
    const Clock::time_point start = Clock::now();
    Thread_Sleep(15);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(15));
    Thread_Sleep(-1);
    EXPECT_GE(Thread_HardwareConcurrency(), 1);
}

}  // namespace
