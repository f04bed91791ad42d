#pragma once

#include <atomic>
// The library's side of its host hooks: memory, mutexes, threads and sleep
// as small C++ wrappers, so the rest of the library never calls a hook table
// directly. Containers of the library allocate through AudioAllocator.
//
// Until the host installs a table, memory, mutexes and threads use the
// library's defaults instead of calling through an empty table; the log and
// the files stay silent (see Audio_Error.h and Audio_StreamFiles.h).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/ZQAL/src/ZQAL_Hooks.h"

// ---- the installed tables (library-wide) -------------------------------------------

const ZQAL_AllocatorHooks& Audio_AllocatorHooks();
const ZQAL_MutexHooks& Audio_MutexHooks();
const ZQAL_ThreadHooks& Audio_ThreadHooks();
// Null while no file table is installed.
const ZQAL_FileHooks* Audio_FileHooks();
// Null while no log hook is installed.
const ZQAL_LogHook* Audio_LogHook();

// ---- memory -----------------------------------------------------------------------

void* Audio_Alloc(size_t bytes);
void Audio_Free(void* block);

// Objects of the library live in hook memory too.
template <class T, class... Args>
T* Audio_New(Args&&... args)
{
    void* memory = Audio_Alloc(sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    try {
        return ::new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        Audio_Free(memory);
        throw;
    }
}

template <class T>
void Audio_Delete(T* object)
{
    if (object == nullptr) return;
    object->~T();
    Audio_Free(object);
}

template <class T>
struct AudioAllocator {
    using value_type = T;
    AudioAllocator() noexcept = default;
    template <class U>
    AudioAllocator(const AudioAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        void* memory = Audio_Alloc(n * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* p, size_t) noexcept { Audio_Free(p); }
    template <class U>
    bool operator==(const AudioAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <class T>
using AudioVector = std::vector<T, AudioAllocator<T>>;
template <class T>
using AudioDeque = std::deque<T, AudioAllocator<T>>;
using AudioString = std::basic_string<char, std::char_traits<char>, AudioAllocator<char>>;

// ---- mutexes ------------------------------------------------------------------------

// A recursive lock made through the mutex hooks; its address is the owner
// the create hook is given.
class AudioMutex {
public:
    AudioMutex();
    ~AudioMutex();
    AudioMutex(const AudioMutex&) = delete;
    AudioMutex& operator=(const AudioMutex&) = delete;

    void Lock();
    void Unlock();

private:
    void* m_mutex = nullptr;
};

class AudioLock {
public:
    explicit AudioLock(AudioMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~AudioLock() { m_mutex.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    AudioMutex& m_mutex;
};

// ---- threads ------------------------------------------------------------------------

// A thread made through the thread hooks. Join is the only way it ends: it
// raises the stop request, waits, frees the thread object and clears the
// handle. Destroying a handle that still holds a thread joins it.
class AudioThread {
public:
    AudioThread() = default;
    ~AudioThread();
    AudioThread(AudioThread&& other) noexcept : m_thread(other.m_thread.exchange(nullptr)) {}
    AudioThread& operator=(AudioThread&& other) noexcept;
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    void Start(ZQAL_ThreadProc proc, void* argument);
    void Join();
    bool IsRunning() const { return m_thread.load(std::memory_order_acquire) != nullptr; }
    // False when no thread is held.
    bool StopRequested() const;
    void Swap(AudioThread& other) noexcept { other.m_thread.store(m_thread.exchange(other.m_thread.load())); }

private:
    // Atomic: the started thread asks whether it should stop, and may ask before Start has stored its handle.
    std::atomic<void*> m_thread{nullptr};
};

void Audio_Sleep(uint32_t milliseconds);
