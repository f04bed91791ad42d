// Background threads of the runtime.
//
// A `Thread` runs one routine on its own system thread and can sleep on, and be
// woken through, its own wait object.  The pattern every user follows:
//     thread->Lock();  inspect state;  then thread->Wait(timeout)  (which
//     consumes the hold) or thread->Unlock();
// and the waker calls thread->Signal() (which takes the same lock), so a wake-up
// can never fall between the sleeper's decision and its sleep.
//
// Stopping, as every owner does it: RequestStop, Join, Destroy, then destroy and
// delete `termMutex` and delete the Thread -- or Thread_StopAndDelete.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/Platform/Mutex.h"
#include "host/os/Thread.h"

// A thread routine: receives the Thread itself (passSelf) or its argument and
// returns a pointer-sized exit value.
using ThreadRoutine = uintptr_t (*)(void* parameter);

// The lock and condition variable a Thread sleeps on.
struct ThreadWaitObject {
    std::recursive_mutex lock;
    std::condition_variable_any condition;
    // How often the lock is held right now, i.e. the holder's nesting depth.
    std::atomic<int32_t> holdDepth{0};
};

// Priority values for Thread::Start.
enum : int {
    ThreadPriority_BelowNormal = 0,
    ThreadPriority_Normal = 1,
    ThreadPriority_TimeCritical = 2,
};

class Thread {
public:
    host::NativeThread* handle = nullptr;
    uint32_t lastError = 0;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    bool passSelf = true;
    void* argument = nullptr;
    ThreadRoutine routine = nullptr;
    Mutex* termMutex = nullptr;  // "TermMutex": guards stopRequested
    std::atomic<bool> waiting{false};
    ThreadWaitObject* waitObject = nullptr;

    // Built not started: passSelf set, termMutex created.
    Thread();
    // Frees what Destroy frees when the owner has not done so; termMutex stays
    // the owner's to destroy.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the routine on a new system thread.  False when the system refused
    // (error in lastError) or when a previous system thread of this object is
    // still running.  Priority: see ThreadPriority_*; other values leave the
    // system default.
    bool Start(ThreadRoutine routine, void* argument, const char* name, int priority);
    // Waits without limit until the system thread has ended.
    void Join();
    // Enters the wait object's lock (re-entrant).
    void Lock();
    // Leaves it once.
    void Unlock();
    // Sleeps until Signal or the time-out (microseconds, negative = no limit;
    // whole milliseconds count).  Whatever the caller held is released on return.
    // 0 woken, 1 timed out, -1 other failure.
    int Wait(int32_t timeoutMicroseconds);
    // Wakes the sleeper, if one sleeps right now; nothing is kept for later.
    void Signal();
    // Sets stopRequested under termMutex and wakes the routine.
    void RequestStop();
    // Releases the system handle and the wait object.
    void Destroy();
};

// The entry given to the system for every Thread.
uintptr_t Thread_Entry(void* thread);

// The whole stop sequence: RequestStop, Join, Destroy, free termMutex, delete.
void Thread_StopAndDelete(Thread* thread);

int Thread_HardwareConcurrency();
void Thread_Sleep(int64_t milliseconds);
