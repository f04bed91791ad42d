// Named locks of the runtime.
//
// `Mutex` is a re-entrant lock behind a one-pointer holder: the holder is made by
// the lock's user (a static, a member or `new Mutex`), the lock object behind it
// is created by `Mutex_Create`/`Mutex_Init` and freed by `Mutex_Destroy`.  The
// name passed at creation only documents the lock at the call site.
//
// `SRWLock` is the slim reader/writer lock of the hot paths (allocator pools,
// the block registry, the value-cell pool...): one pointer-wide word, taken and
// released with one atomic operation each when nobody else wants it, waiting
// in the kernel (futex) when somebody does.  A waiting writer keeps new readers
// out, so a stream of readers cannot starve it.  It is constant-initialised,
// so a static `constinit SRWLock` is usable from the very first static
// initialiser, and it is not re-entrant: one thread never takes it twice.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>

struct MutexLockObject;  // the re-entrant lock behind a holder (Mutex.cpp)

struct Mutex {
    MutexLockObject* lockObject = nullptr;
};

// Creates the lock object, stores it in the holder and returns the holder.
Mutex* Mutex_Create(Mutex* holder, const char* name);
// The same without a result, for locks created on first use.
void Mutex_Init(Mutex* holder, const char* name);
// Enters the lock, blocking; the holding thread may enter again.  Always true.
bool Mutex_Lock(Mutex* holder);
// Leaves the lock once.
void Mutex_Unlock(Mutex* holder);
// Frees the lock object (the holder stays with its owner).  A holder without a
// lock object is left alone, so a second destroy does no harm.
void Mutex_Destroy(Mutex* holder);

// Tells the processor that this thread is spinning on a word another thread
// will change, which frees the core's resources for its sibling meanwhile.
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

struct alignas(8) SRWLock {
    // Bit 0: a writer holds the lock; bit 1: a writer waits; bit 2: a reader
    // waits; bits 3 and up: the number of readers holding it.
    static constexpr uint32_t kWriter = 1;
    static constexpr uint32_t kWriterWaiting = 2;
    static constexpr uint32_t kReaderWaiting = 4;
    static constexpr uint32_t kWaiting = kWriterWaiting | kReaderWaiting;
    static constexpr uint32_t kReader = 8;

    std::atomic<uint32_t> state{0};
};
static_assert(sizeof(SRWLock) == 8, "a slim lock is one pointer-wide word");

// The contended halves (Mutex.cpp): spin briefly, then sleep on the word.
void SRWLock_LockSlow(SRWLock* lock);
void SRWLock_LockSharedSlow(SRWLock* lock);
void SRWLock_Wake(SRWLock* lock);

// Re-initialises a lock that lives in memory obtained without a constructor.
inline void SRWLock_Init(SRWLock* lock) { ::new (static_cast<void*>(lock)) SRWLock(); }

inline void SRWLock_Lock(SRWLock* lock)
{
    uint32_t expected = 0;
    if (!lock->state.compare_exchange_strong(expected, SRWLock::kWriter, std::memory_order_acquire,
                                             std::memory_order_relaxed)) {
        SRWLock_LockSlow(lock);
    }
}

inline void SRWLock_Unlock(SRWLock* lock)
{
    // Only the waiting bits can stand beside the writer bit.
    if (lock->state.exchange(0, std::memory_order_release) != SRWLock::kWriter) SRWLock_Wake(lock);
}

inline void SRWLock_LockShared(SRWLock* lock)
{
    uint32_t seen = lock->state.load(std::memory_order_relaxed);
    if ((seen & (SRWLock::kWriter | SRWLock::kWriterWaiting)) != 0 ||
        !lock->state.compare_exchange_weak(seen, seen + SRWLock::kReader, std::memory_order_acquire,
                                           std::memory_order_relaxed)) {
        SRWLock_LockSharedSlow(lock);
    }
}

inline void SRWLock_UnlockShared(SRWLock* lock)
{
    const uint32_t before = lock->state.fetch_sub(SRWLock::kReader, std::memory_order_release);
    // The last reader out hands the lock to whoever waits for it.
    if (before - SRWLock::kReader == (before & SRWLock::kWaiting) && (before & SRWLock::kWaiting) != 0) {
        SRWLock_Wake(lock);
    }
}

// Holds a Mutex for one scope, so a thrown script error never leaves it held.
class MutexGuard {
public:
    explicit MutexGuard(Mutex* holder) : m_holder(holder) { Mutex_Lock(m_holder); }
    explicit MutexGuard(Mutex& holder) : MutexGuard(&holder) {}
    ~MutexGuard() { Mutex_Unlock(m_holder); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    Mutex* m_holder;
};

// Holds an SRWLock exclusively for one scope.
class SRWLockGuard {
public:
    explicit SRWLockGuard(SRWLock* lock) : m_lock(lock) { SRWLock_Lock(m_lock); }
    explicit SRWLockGuard(SRWLock& lock) : SRWLockGuard(&lock) {}
    ~SRWLockGuard() { SRWLock_Unlock(m_lock); }
    SRWLockGuard(const SRWLockGuard&) = delete;
    SRWLockGuard& operator=(const SRWLockGuard&) = delete;

private:
    SRWLock* m_lock;
};

// Holds an SRWLock shared for one scope.
class SRWLockSharedGuard {
public:
    explicit SRWLockSharedGuard(SRWLock* lock) : m_lock(lock) { SRWLock_LockShared(m_lock); }
    explicit SRWLockSharedGuard(SRWLock& lock) : SRWLockSharedGuard(&lock) {}
    ~SRWLockSharedGuard() { SRWLock_UnlockShared(m_lock); }
    SRWLockSharedGuard(const SRWLockSharedGuard&) = delete;
    SRWLockSharedGuard& operator=(const SRWLockSharedGuard&) = delete;

private:
    SRWLock* m_lock;
};
