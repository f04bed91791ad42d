#include "engine/Platform/Mutex.h"

#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// How often a contended lock is retried before the caller blocks in the kernel:
// most holds are a few hundred cycles, far cheaper than a sleep and wake-up.
constexpr int kSpinCount = 1024;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

}  // namespace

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
