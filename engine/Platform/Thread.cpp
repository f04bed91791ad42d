#include "engine/Platform/Thread.h"

#include <cxxabi.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>

namespace {

host::NativeThreadPriority PriorityFromValue(int priority) {
    switch (priority) {
        case ThreadPriority_BelowNormal: return host::NativeThreadPriority::BelowNormal;
        case ThreadPriority_Normal: return host::NativeThreadPriority::Normal;
        case ThreadPriority_TimeCritical: return host::NativeThreadPriority::TimeCritical;
        default: return host::NativeThreadPriority::Default;
    }
}

void EnterWaitLock(ThreadWaitObject* wait) {
    wait->lock.lock();
    wait->holdDepth.fetch_add(1);
}

void LeaveWaitLock(ThreadWaitObject* wait) {
    wait->holdDepth.fetch_sub(1);
    wait->lock.unlock();
}

}  // namespace

Thread::Thread() {
    termMutex = Mutex_Create(new Mutex(), "TermMutex");
}

Thread::~Thread() { Destroy(); }

bool Thread::Start(ThreadRoutine routineToRun, void* routineArgument, const char* name, int priority) {
    if (handle != nullptr) {
        // Replacing a live system thread would leave it running on this object
        // with nobody able to join it; an ended one is reaped first.
        if (running.load()) {
            lastError = EBUSY;
            return false;
        }
        host::NativeThread_Join(handle);
        host::NativeThread_Close(handle);
        handle = nullptr;
    }
    argument = routineArgument;
    routine = routineToRun;
    running.store(true);
    // The wait object must exist before the routine can run and touch it.  One
    // left by an earlier start is reused, so nothing is leaked.
    if (waitObject == nullptr) waitObject = new ThreadWaitObject();

    uint32_t error = 0;
    handle = host::NativeThread_Create(Thread_Entry, this, name, PriorityFromValue(priority), &error);
    if (handle == nullptr) {
        lastError = error;
        running.store(false);
        return false;
    }
    return true;
}

void Thread::Join() {
    if (handle != nullptr) host::NativeThread_Join(handle);
}

void Thread::Lock() {
    if (waitObject != nullptr) EnterWaitLock(waitObject);
}

void Thread::Unlock() {
    if (waitObject != nullptr) LeaveWaitLock(waitObject);
}

int Thread::Wait(int32_t timeoutMicroseconds) {
    ThreadWaitObject* wait = waitObject;
    if (wait == nullptr) return -1;
    const bool unlimited = timeoutMicroseconds < 0;
    const std::chrono::milliseconds timeout(unlimited ? 0 : timeoutMicroseconds / 1000);

    EnterWaitLock(wait);
    // Drop every hold the caller had before the call, so that the sleep below
    // releases the lock completely and the waker can get in.
    while (wait->holdDepth.load() > 1) LeaveWaitLock(wait);

    int result;
    waiting.exchange(true);
    try {
        if (unlimited) {
            wait->condition.wait(wait->lock);
            result = 0;
        } else {
            result = wait->condition.wait_for(wait->lock, timeout) == std::cv_status::timeout ? 1 : 0;
        }
    } catch (...) {
        result = -1;
    }
    waiting.exchange(false);

    LeaveWaitLock(wait);
    return result;
}

void Thread::Signal() {
    ThreadWaitObject* wait = waitObject;
    if (wait == nullptr) return;
    EnterWaitLock(wait);
    if (waiting.exchange(false)) wait->condition.notify_one();
    LeaveWaitLock(wait);
}

void Thread::RequestStop() {
    // The flag goes up before the wake-up: a routine woken by the signal must
    // find it set, or it may go back to sleep with nobody left to wake it.
    if (termMutex != nullptr) {
        MutexGuard guard(termMutex);
        stopRequested.store(true);
    } else {
        stopRequested.store(true);
    }
    Signal();
}

void Thread::Destroy() {
    if (handle != nullptr) {
        // The routine uses this object and its wait object until it returns, so
        // they are not freed under it: wait for it unless it is the caller.
        if (!host::NativeThread_IsCurrent(handle)) host::NativeThread_Join(handle);
        host::NativeThread_Close(handle);
        handle = nullptr;
    }
    delete waitObject;
    waitObject = nullptr;
}

uintptr_t Thread_Entry(void* parameter) {
    Thread* thread = static_cast<Thread*>(parameter);
    uintptr_t result = 0;
    try {
        result = thread->routine(thread->passSelf ? static_cast<void*>(thread) : thread->argument);
    } catch (abi::__forced_unwind&) {
        // Thread cancellation unwinds through here and must go on unwinding.
        thread->running.store(false);
        throw;
    } catch (const std::exception& error) {
        // Nothing above this frame could catch it; losing the thread's work is
        // better than ending the whole process.
        std::fprintf(stderr, "Thread routine ended with an exception: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Thread routine ended with an exception\n");
    }
    thread->running.store(false);
    return result;
}

void Thread_StopAndDelete(Thread* thread) {
    if (thread == nullptr) return;
    thread->RequestStop();
    thread->Join();
    thread->Destroy();
    Mutex_Destroy(thread->termMutex);
    delete thread->termMutex;
    thread->termMutex = nullptr;
    delete thread;
}

int Thread_HardwareConcurrency() { return host::NativeThread_HardwareConcurrency(); }

void Thread_Sleep(int64_t milliseconds) { host::NativeThread_Sleep(milliseconds); }
