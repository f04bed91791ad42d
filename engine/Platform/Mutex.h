// Named locks of the runtime.
//
// `Mutex` is a re-entrant lock behind a one-pointer holder: the holder is made by
// the lock's user (a static, a member or `new Mutex`), the lock object behind it
// is created by `Mutex_Create`/`Mutex_Init` and freed by `Mutex_Destroy`.  The
// name passed at creation only documents the lock at the call site.
//
// `SRWLock` is the plain exclusive lock of the hot paths (allocator pools, the
// block registry, the value-cell pool...).  It is constant-initialised, so a
// static `constinit SRWLock` is usable from the very first static initialiser.
// It is not re-entrant: one thread never takes it twice.
#pragma once

#include <mutex>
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

struct SRWLock {
    std::mutex mutex;
};

// Re-initialises a lock that lives in memory obtained without a constructor.
inline void SRWLock_Init(SRWLock* lock) { ::new (static_cast<void*>(lock)) SRWLock(); }
inline void SRWLock_Lock(SRWLock* lock) { lock->mutex.lock(); }
inline void SRWLock_Unlock(SRWLock* lock) { lock->mutex.unlock(); }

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

// Holds an SRWLock for one scope.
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
