#include "engine/Platform/Mutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace {

// How often a contended lock is retried before the caller blocks in the kernel:
// most holds are a few hundred cycles, far cheaper than a sleep and wake-up.
constexpr int kSpinCount = 1024;

// Slim locks guard a handful of pointer moves, so they spin for less.
constexpr int kSlimSpinCount = 128;

void FutexWait(std::atomic<uint32_t>* word, uint32_t expected) {
    // A wake-up, a changed word or a signal all return here; the caller looks
    // at the word again in every case.
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWakeAll(std::atomic<uint32_t>* word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// Waits until the word may have changed from `seen`: first spinning, then, with
// `waitBit` set in the word so that the releasing thread knows to wake us,
// in the kernel.  False when the word changed before we could sleep.
void WaitWhile(std::atomic<uint32_t>& state, uint32_t seen, uint32_t waitBit, int& spins) {
    if (spins < kSlimSpinCount) {
        ++spins;
        CpuRelax();
        return;
    }
    if ((seen & waitBit) == 0 &&
        !state.compare_exchange_weak(seen, seen | waitBit, std::memory_order_relaxed, std::memory_order_relaxed)) {
        return;
    }
    FutexWait(&state, seen | waitBit);
}

}  // namespace

void SRWLock_LockSlow(SRWLock* lock) {
    std::atomic<uint32_t>& state = lock->state;
    int spins = 0;
    for (;;) {
        uint32_t seen = state.load(std::memory_order_relaxed);
        // Free of holders: take it, keeping the bits of other waiters.
        if ((seen & ~SRWLock::kWaiting) == 0) {
            if (state.compare_exchange_weak(seen, seen | SRWLock::kWriter, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
                return;
            }
            continue;
        }
        WaitWhile(state, seen, SRWLock::kWriterWaiting, spins);
    }
}

void SRWLock_LockSharedSlow(SRWLock* lock) {
    std::atomic<uint32_t>& state = lock->state;
    int spins = 0;
    for (;;) {
        uint32_t seen = state.load(std::memory_order_relaxed);
        // A waiting writer goes first: new readers queue behind it.
        if ((seen & (SRWLock::kWriter | SRWLock::kWriterWaiting)) == 0) {
            if (state.compare_exchange_weak(seen, seen + SRWLock::kReader, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
                return;
            }
            continue;
        }
        WaitWhile(state, seen, SRWLock::kReaderWaiting, spins);
    }
}

void SRWLock_Wake(SRWLock* lock) {
    // Every sleeper wakes and competes again; those that lose set their bit
    // anew before they sleep, so no wake-up is owed to anybody afterwards.
    // The writer bit stays: after the last reader it still keeps new readers
    // out, so the woken writer gets in first. (A writer's release has cleared
    // everything already, and readers and writers then compete on equal terms.)
    lock->state.fetch_and(~SRWLock::kReaderWaiting, std::memory_order_relaxed);
    FutexWakeAll(&lock->state);
}

struct MutexLockObject {
    std::recursive_mutex mutex;
};

Mutex* Mutex_Create(Mutex* holder, const char* /*name*/) {
    holder->lockObject = new MutexLockObject();
    return holder;
}

void Mutex_Init(Mutex* holder, const char* name) { Mutex_Create(holder, name); }

bool Mutex_Lock(Mutex* holder) {
    std::recursive_mutex& mutex = holder->lockObject->mutex;
    for (int spin = 0; spin < kSpinCount; ++spin) {
        if (mutex.try_lock()) return true;
        CpuRelax();
    }
    mutex.lock();
    return true;
}

void Mutex_Unlock(Mutex* holder) { holder->lockObject->mutex.unlock(); }

void Mutex_Destroy(Mutex* holder) {
    if (holder == nullptr) return;
    delete holder->lockObject;
    holder->lockObject = nullptr;
}
