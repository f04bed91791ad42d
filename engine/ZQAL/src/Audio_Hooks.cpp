// The five host tables: their setters, the library's defaults built on the
// C and C++ run-time libraries, and the wrappers the library calls them by.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Host.h"

namespace {

// ---- defaults -------------------------------------------------------------------------

void* DefaultAlloc(size_t bytes) { return std::calloc(1, bytes == 0 ? 1 : bytes); }
void* DefaultAllocAligned(size_t, size_t bytes) { return DefaultAlloc(bytes); }
// Frees blocks from both default allocation functions, since the aligned one also gets its memory
// from calloc.
void DefaultFree(void* block) { std::free(block); }

int32_t DefaultOpen(const char* path, void* user, ZQAL_FileOpened onOpened, ZQAL_FileFailed onFailed)
{
    // Paths are UTF-8 and the file system takes them as they are.
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    // Exactly one of the two callbacks runs, and its result becomes the result of the open. A null
    // path counts as a failed open.
    if (file == nullptr) return onFailed(user);
    return onOpened(file, user);
}
int32_t DefaultClose(void* file) { return std::fclose(static_cast<FILE*>(file)); }
size_t DefaultRead(void* destination, size_t size, size_t count, void* file)
{
    // Returns whole items, not bytes: with size 4 and count 10, a file with 22 bytes left gives 5.
    return std::fread(destination, size, count, static_cast<FILE*>(file));
}
int32_t DefaultSeek(void* file, int32_t offset, int32_t origin)
{
    return std::fseek(static_cast<FILE*>(file), offset, origin);
}
int32_t DefaultTell(void* file) { return static_cast<int32_t>(std::ftell(static_cast<FILE*>(file))); }

void DefaultLog(int32_t, const char* message) { std::printf("%s", message); }

// Recursive, so a thread that holds the lock may take it again; it must unlock as many times as it
// locked.
void* DefaultMutexCreate(void*) { return new std::recursive_mutex(); }
void DefaultMutexDestroy(void* mutex) { delete static_cast<std::recursive_mutex*>(mutex); }
// std::recursive_mutex::lock raises std::system_error when the lock fails.
void DefaultMutexLock(void* mutex) { static_cast<std::recursive_mutex*>(mutex)->lock(); }
void DefaultMutexUnlock(void* mutex) { static_cast<std::recursive_mutex*>(mutex)->unlock(); }

// What a default thread handle points to. The stop flag is atomic because the joining thread sets
// it while the running one reads it.
struct DefaultThread {
    std::thread thread;
    std::atomic<bool> stop{false};
};

void DefaultThreadCreate(void** out, ZQAL_ThreadProc proc, void* argument)
{
    auto* object = new DefaultThread();
    // Stored before the thread starts, so the thread can read its own stop
    // request through its owner's handle from the first instruction.
    *out = object;
    try {
        // Only the pointer is captured, so what the argument points to must live until the
        // procedure ends.
        object->thread = std::thread([proc, argument] { proc(argument); });
    } catch (...) {
        *out = nullptr;
        // No thread exists at this point, so nothing else can be using the object.
        delete object;
        throw; // std::system_error: resource unavailable
    }
}

void DefaultThreadJoin(void* handle)
{
    auto* object = static_cast<DefaultThread*>(handle);
    if (object == nullptr) return;
    // Frees the object on both ways out of this function, after a normal join and when an
    // exception leaves it. Destroying a std::thread that is still joinable would end the process,
    // hence the detach.
    struct FreeObject {
        DefaultThread* object;
        ~FreeObject()
        {
            // A thread that could not be joined is left to end on its own
            // rather than ending the process with it.
            if (object->thread.joinable()) object->thread.detach();
            delete object;
        }
    } freeObject{object};
    if (object->thread.joinable()) {
        // Set before waiting: a procedure that runs until it is asked to stop would otherwise keep
        // the join waiting for ever.
        object->stop.store(true);
        // A thread joining itself would wait for its own end.
        if (object->thread.get_id() == std::this_thread::get_id())
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        object->thread.join();
    }
}

void DefaultSleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool DefaultStopRequested(void* handle)
{
    return handle != nullptr && static_cast<DefaultThread*>(handle)->stop.load();
}

constexpr ZQAL_AllocatorHooks DefaultAllocator{DefaultAlloc, DefaultAllocAligned, DefaultFree};
constexpr ZQAL_FileHooks DefaultFiles{DefaultOpen, DefaultClose, DefaultRead, DefaultSeek, DefaultTell};
constexpr ZQAL_LogHook DefaultLogHook{DefaultLog};
constexpr ZQAL_MutexHooks DefaultMutex{DefaultMutexCreate, DefaultMutexDestroy, DefaultMutexLock,
                                       DefaultMutexUnlock};
constexpr ZQAL_ThreadHooks DefaultThreads{DefaultThreadCreate, DefaultThreadJoin, DefaultSleep,
                                          DefaultStopRequested};

// ---- the installed tables ---------------------------------------------------------------

ZQAL_AllocatorHooks InstalledAllocator{};
ZQAL_FileHooks InstalledFiles{};
ZQAL_LogHook InstalledLog{};
ZQAL_MutexHooks InstalledMutex{};
ZQAL_ThreadHooks InstalledThreads{};

} // namespace

// ---- setters ----------------------------------------------------------------------------

int32_t ZQAL_SetAllocatorHooks(const ZQAL_AllocatorHooks* hooks)
{
    // Null selects the library's own table, which is then checked and installed like any other.
    if (hooks == nullptr) hooks = &DefaultAllocator;
    // An incomplete table is refused as a whole and the one installed before stays in use. This is
    // also why the access functions need to test only one pointer to know that a table is
    // installed.
    if (hooks->alloc == nullptr || hooks->allocAligned == nullptr || hooks->free == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "Required allocator function was not supplied");
    // Copied, so the caller's table need not outlive the call.
    InstalledAllocator = *hooks;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_SetFileHooks(const ZQAL_FileHooks* hooks)
{
    // Passing null is not the same as never calling this: it installs the default functions,
    // whereas without a call Audio_FileHooks returns null.
    if (hooks == nullptr) hooks = &DefaultFiles;
    if (hooks->open == nullptr || hooks->close == nullptr || hooks->read == nullptr || hooks->seek == nullptr ||
        hooks->tell == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "Required filesystem function was not supplied");
    InstalledFiles = *hooks;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_SetLogHook(const ZQAL_LogHook* hook)
{
    // Null turns on printing to standard output. Until this setter has succeeded once,
    // Audio_LogHook returns null and messages are dropped.
    if (hook == nullptr) hook = &DefaultLogHook;
    if (hook->log == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "Required logging function was not supplied");
    InstalledLog = *hook;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_SetMutexHooks(const ZQAL_MutexHooks* hooks)
{
    if (hooks == nullptr) hooks = &DefaultMutex;
    if (hooks->create == nullptr || hooks->destroy == nullptr || hooks->lock == nullptr ||
        hooks->unlock == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "Required mutex function was not supplied");
    InstalledMutex = *hooks;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_SetThreadHooks(const ZQAL_ThreadHooks* hooks)
{
    if (hooks == nullptr) hooks = &DefaultThreads;
    if (hooks->create == nullptr || hooks->join == nullptr || hooks->sleep == nullptr ||
        hooks->stopRequested == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "Required thread function was not supplied");
    InstalledThreads = *hooks;
    return ZQAL_RESULT_OK;
}

ZQAL_FileHooks* ZQAL_GetDefaultFileHooks(ZQAL_FileHooks* table)
{
    // Gives the caller the default functions, for instance to replace some and keep the rest,
    // without changing what is installed.
    if (table != nullptr) *table = DefaultFiles;
    return table;
}

// ---- access ----------------------------------------------------------------------------

const ZQAL_AllocatorHooks& Audio_AllocatorHooks()
{
    // The allocator, mutex and thread tables fall back to the defaults, so the wrappers below work
    // before any setter is called.
    return InstalledAllocator.alloc != nullptr ? InstalledAllocator : DefaultAllocator;
}
const ZQAL_MutexHooks& Audio_MutexHooks()
{
    return InstalledMutex.create != nullptr ? InstalledMutex : DefaultMutex;
}
const ZQAL_ThreadHooks& Audio_ThreadHooks()
{
    return InstalledThreads.create != nullptr ? InstalledThreads : DefaultThreads;
}
// Has no fallback: null tells the caller that no file table was installed.
const ZQAL_FileHooks* Audio_FileHooks() { return InstalledFiles.open != nullptr ? &InstalledFiles : nullptr; }
const ZQAL_LogHook* Audio_LogHook() { return InstalledLog.log != nullptr ? &InstalledLog : nullptr; }

// ---- wrappers ----------------------------------------------------------------------------

void* Audio_Alloc(size_t bytes) { return Audio_AllocatorHooks().alloc(bytes); }
void Audio_Free(void* block)
{
    // Null never reaches the hook. The block goes to the table installed now, so the allocator
    // must not be changed while blocks from the earlier one are still in use.
    if (block != nullptr) Audio_AllocatorHooks().free(block);
}

AudioMutex::AudioMutex() : m_mutex(Audio_MutexHooks().create(this)) {}
AudioMutex::~AudioMutex()
{
    // As with memory, the mutex is destroyed through the table in force now, which must match the
    // one that created it.
    if (m_mutex != nullptr) Audio_MutexHooks().destroy(m_mutex);
}
void AudioMutex::Lock() { Audio_MutexHooks().lock(m_mutex); }
void AudioMutex::Unlock() { Audio_MutexHooks().unlock(m_mutex); }

AudioThread::~AudioThread() { Join(); }

AudioThread& AudioThread::operator=(AudioThread&& other) noexcept
{
    if (this != &other) {
        // The thread this object already owns has to end first, or its handle would be lost when
        // it is overwritten. The exchange then leaves the other object empty, so just one of them
        // joins the moved thread.
        Join();
        m_thread.store(other.m_thread.exchange(nullptr));
    }
    return *this;
}

void AudioThread::Start(ZQAL_ThreadProc proc, void* argument)
{
    // One object runs one thread at a time; starting again waits for the earlier one to finish.
    Join();
    void* thread = nullptr;
    // If the default hook cannot start a thread, its exception leaves from here with m_thread
    // still null, so a later Join has nothing to wait for.
    Audio_ThreadHooks().create(&thread, proc, argument);
    // Until this store StopRequested finds null and answers false, even if the procedure is
    // already running.
    m_thread.store(thread, std::memory_order_release);
}

void AudioThread::Join()
{
    void* thread = m_thread.load(std::memory_order_acquire);
    if (thread == nullptr) return;
    Audio_ThreadHooks().join(thread);
    // Cleared only after the join. While Join waits, the running procedure can still reach its
    // handle through StopRequested and see the stop request; with null there it would be told to
    // carry on.
    m_thread.store(nullptr);
}

bool AudioThread::StopRequested() const
{
    void* thread = m_thread.load(std::memory_order_acquire);
    // An object without a thread answers false, and the hook is never given a null handle.
    return thread != nullptr && Audio_ThreadHooks().stopRequested(thread);
}

void Audio_Sleep(uint32_t milliseconds) { Audio_ThreadHooks().sleep(milliseconds); }
