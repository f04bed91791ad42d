#include "host/os/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

namespace host {

struct NativeThread {
    pthread_t id{};
    std::mutex joinLock;  // one joiner at a time; later joiners find the result
    bool joined = false;
    uintptr_t exitValue = 0;
};

namespace {

// What the new thread needs before it runs the routine.  Owned by the new
// thread, so closing the handle early cannot pull it away.
struct StartBlock {
    NativeThreadRoutine routine;
    void* parameter;
    NativeThreadPriority priority;
    int processNice;
    char name[16];
};

// The system keeps 15 bytes of a thread name; cut at a character boundary so a
// UTF-8 name never ends in half a character.
void CopyThreadName(char (&out)[16], const char* name) {
    out[0] = '\0';
    if (name == nullptr) return;
    size_t length = strnlen(name, sizeof out);
    if (length > sizeof out - 1) {
        length = sizeof out - 1;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// Linux keeps a nice value per thread (setpriority on the thread id).  Raising
// a thread above its process needs privileges most processes lack; the refusal
// is expected and ignored.
void ApplyPriority(NativeThreadPriority priority, int processNice) {
    int nice;
    switch (priority) {
        case NativeThreadPriority::BelowNormal: nice = processNice + 1; break;
        case NativeThreadPriority::Normal: nice = processNice; break;
        case NativeThreadPriority::TimeCritical: nice = -20; break;
        default: return;
    }
    if (nice > 19) nice = 19;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
}

void* ThreadStart(void* raw) {
    StartBlock* block = static_cast<StartBlock*>(raw);
    NativeThreadRoutine routine = block->routine;
    void* parameter = block->parameter;
    if (block->name[0] != '\0') (void)pthread_setname_np(pthread_self(), block->name);
    ApplyPriority(block->priority, block->processNice);
    delete block;
    return reinterpret_cast<void*>(routine(parameter));
}

}  // namespace

NativeThread* NativeThread_Create(NativeThreadRoutine routine, void* parameter, const char* name,
                                  NativeThreadPriority priority, uint32_t* error) {
    StartBlock* block = new StartBlock{routine, parameter, priority, 0, {}};
    CopyThreadName(block->name, name);
    if (priority != NativeThreadPriority::Default) {
        // The process's priority is that of its main thread (whose id is the
        // process id); -1 is a valid nice value, so errno tells a failure apart.
        errno = 0;
        int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
        block->processNice = (nice == -1 && errno != 0) ? 0 : nice;
    }
    NativeThread* thread = new NativeThread();
    int result = pthread_create(&thread->id, nullptr, ThreadStart, block);
    if (result != 0) {
        delete block;
        delete thread;
        if (error != nullptr) *error = static_cast<uint32_t>(result);
        return nullptr;
    }
    return thread;
}

bool NativeThread_Join(NativeThread* thread, uintptr_t* exitValue) {
    if (thread == nullptr || NativeThread_IsCurrent(thread)) return false;
    std::lock_guard<std::mutex> guard(thread->joinLock);
    if (!thread->joined) {
        void* value = nullptr;
        if (pthread_join(thread->id, &value) != 0) return false;
        thread->exitValue = reinterpret_cast<uintptr_t>(value);
        thread->joined = true;
    }
    if (exitValue != nullptr) *exitValue = thread->exitValue;
    return true;
}

void NativeThread_Close(NativeThread* thread) {
    if (thread == nullptr) return;
    {
        std::lock_guard<std::mutex> guard(thread->joinLock);
        if (!thread->joined) (void)pthread_detach(thread->id);
    }
    delete thread;
}

bool NativeThread_IsCurrent(const NativeThread* thread) {
    return thread != nullptr && pthread_equal(thread->id, pthread_self()) != 0;
}

int NativeThread_HardwareConcurrency() {
    return static_cast<int>(std::thread::hardware_concurrency());
}

void NativeThread_Sleep(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    timespec remaining;
    remaining.tv_sec = static_cast<time_t>(milliseconds / 1000);
    remaining.tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    // A signal handler may cut the sleep short; sleep out the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace host
