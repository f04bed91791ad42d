#include "engine/Files/Code/Collector/GC_Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Collector/GC_Collection.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Thread.h"

namespace {

// Batches published by the main thread and batches the thread has finished.
std::atomic<int32_t> g_Issued{0};
std::atomic<int32_t> g_Done{0};

struct HandOverList {
    ZQObjectBase** objects = nullptr;
    int32_t count = 0;    // appended by the main thread
    int32_t capacity = 0;
    int32_t handed = 0;   // published with the last batch
};
HandOverList g_HandOver;

GCReleaseLists g_ReleaseLists;

// Plain objects the thread has freed, per kind, linked through m_Next.
struct FreedList {
    ZQObjectBase* head = nullptr;
    ZQObjectBase* tail = nullptr;
};
FreedList g_Freed[ZQObjectKind_FreeListCount];

// A batch was published whose lists the main thread has not processed yet.
bool g_ListsPending = false;

std::atomic<int64_t> g_WorkTime{0};

Thread* g_Thread = nullptr;

// A thread left running at exit is stopped before the lists it uses go away.
// The exit handler below does it first; this destructor only covers a thread
// the handler could not reach.
struct ThreadStopAtExit {
    ~ThreadStopAtExit()
    {
        if (g_Thread == nullptr) return;
        Thread_StopAndDelete(g_Thread);
        g_Thread = nullptr;
    }
} g_ThreadStopAtExit;

// A clean exit must not leave the thread running into the static destructors.
// Registered at the first start, the handler runs before the destructors of
// everything that existed by then. On the main thread the pending batch is
// finished as at any stop; an exit from another thread only stops and joins,
// since the lists are the main thread's.
void StopThreadAtExit()
{
    if (IsMainThread()) {
        GC_StopThread();
    } else if (g_Thread != nullptr) {
        Thread_StopAndDelete(g_Thread);
        g_Thread = nullptr;
    }
}

void RegisterExitStop()
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(StopThreadAtExit); });
}

constexpr int64_t LongestWaitMicros = 40000;
constexpr double SleepShare = 0.7;
constexpr double SleepSmoothing = 0.02;

// Plain objects of the recyclable kinds outlive their collector-thread free
// and go back to the per-kind free lists; every other class destroys itself
// in it. Decided before the free, while the object is whole.
bool SurvivesThreadFree(ZQObjectBase* object)
{
    const int32_t kind = object->m_Kind;
    const bool plainKind =
        kind == ZQOBJECT_KIND_STRUCT || kind == ZQOBJECT_KIND_PROPERTY_PAIR || kind == ZQOBJECT_KIND_ACCESSOR;
    return plainKind && typeid(*object) == typeid(ZQObjectBase);
}

void DestroyWaitingArrays()
{
    for (int32_t i = g_ReleaseLists.arrayCount - 1; i >= 0; --i) {
        GCArrayThing* holder = g_ReleaseLists.arrays[i];
        if (holder == nullptr) {
            DebugConsole.Puts("NULL array found in free list\n");
            continue;
        }
        if (holder->m_pArray == nullptr) DebugConsole.Puts("Array in free list is malformed\n");
        delete holder;
    }
    g_ReleaseLists.arrayCount = 0;
}

// One batch: the holders left by the previous batch go first (the values
// that pointed into their storage were released in between), then every
// handed-over object is freed.
void RunBatch()
{
    DestroyWaitingArrays();
    for (int32_t i = 0; i < g_HandOver.handed; ++i) {
        ZQObjectBase* object = g_HandOver.objects[i];
        if (object == nullptr) continue;
        const bool survives = SurvivesThreadFree(object);
        // A plain object of a kind without a free list (an exception's own
        // prototype, say) has no class to destroy it: it goes here, as the
        // main thread's recycling deletes it, or it would be lost.
        const bool plainObject = typeid(*object) == typeid(ZQObjectBase);
        const int32_t kind = object->m_Kind;
        object->ThreadFree(false, &g_ReleaseLists);
        if (!survives) {
            if (plainObject) delete object;
            continue;
        }
        FreedList& list = g_Freed[kind];
        // Linked both ways here, so that the main thread splices the list
        // without walking it.
        object->m_Next = nullptr;
        object->m_Prev = list.tail;
        if (list.tail != nullptr) {
            list.tail->m_Next = object;
        } else {
            list.head = object;
        }
        list.tail = object;
    }
}

// Both loads acquire: the thread consumes what the issued counter publishes
// (the hand-over list), the main thread what the done counter publishes (the
// release and freed lists).
bool BatchPending()
{
    return g_Done.load(std::memory_order_acquire) < g_Issued.load(std::memory_order_acquire);
}

// Waits until the issued batch is done; runs it here when the thread is not
// there to do it.
void WaitForBatchDone()
{
    if (!BatchPending()) return;
    if (g_Thread != nullptr) g_Thread->Signal();
    while (BatchPending()) {
        if (g_Thread == nullptr || !g_Thread->running.load()) {
            RunBatch();
            g_Done.fetch_add(1, std::memory_order_release);
            return;
        }
        std::this_thread::yield();
    }
}

// Sleeps up to micros, waking early when asked to stop or when a batch
// arrives.
void ThreadSleep(Thread* self, int64_t micros)
{
    self->Lock();
    if (micros <= 0 || self->stopRequested.load() || BatchPending()) {
        self->Unlock();
        return;
    }
    self->Wait(static_cast<int32_t>(std::min<int64_t>(micros, LongestWaitMicros)));
}

thread_local bool t_OnCollectorThread = false;

uintptr_t GC_ThreadProc(void* parameter)
{
    t_OnCollectorThread = true;
    auto* self = static_cast<Thread*>(parameter);
    bool firstRound = true;
    bool slept = false;
    int64_t roundStart = 0;
    int64_t sleepMicros = 0;
    while (!self->stopRequested.load()) {
        const int64_t now = Timing_GetMicroseconds();
        const bool pending = BatchPending();
        bool hasDeadline = false;
        int64_t deadline = 0;
        if (!firstRound) {
            double fps = GameSpeed_GetFPS();
            if (!(fps >= 2.0)) fps = 1.0;
            const int64_t period = static_cast<int64_t>(1000000.0 / fps);
            // With nothing to do, pace by a whole frame.
            const int64_t roundLength = pending ? now - roundStart : period;
            deadline = now + std::min({period, roundLength, LongestWaitMicros});
            hasDeadline = true;
        }
        firstRound = false;
        roundStart = now;

        if (pending) {
            RunBatch();
            g_Done.fetch_add(1, std::memory_order_release);
        }

        if (hasDeadline) {
            const int64_t after = Timing_GetMicroseconds();
            g_WorkTime.store(after - now, std::memory_order_relaxed);
            const int64_t left = deadline - after;
            if (!slept) {
                sleepMicros = 0;
                slept = true;
            } else {
                const double share = static_cast<double>(left) * SleepShare;
                if (static_cast<double>(sleepMicros) <= share) {
                    sleepMicros += static_cast<int64_t>(static_cast<double>(left - sleepMicros) * SleepSmoothing);
                } else {
                    sleepMicros = static_cast<int64_t>(share);
                }
                if (sleepMicros < 0) sleepMicros = 0;
            }
            ThreadSleep(self, sleepMicros);
        }
    }
    return 0;
}

} // namespace

void GC_StartThread()
{
    if (g_Thread != nullptr) {
        if (g_Thread->running.load()) return;
        // An ended thread is reaped before a new one starts.
        Thread_StopAndDelete(g_Thread);
        g_Thread = nullptr;
    }
    RegisterExitStop();
    auto* thread = new Thread();
    if (!thread->Start(&GC_ThreadProc, nullptr, "GC Thread", ThreadPriority_Normal)) {
        DebugConsole.Output("Unable to start the collector thread (error %u)\n", thread->lastError);
        Thread_StopAndDelete(thread);
        return;
    }
    g_Thread = thread;
}

void GC_StopThread()
{
    if (g_Thread != nullptr) {
        Thread_StopAndDelete(g_Thread);
        g_Thread = nullptr;
    }
    WaitForBatchDone();
    if (g_ListsPending) GC_ProcessReleaseLists();
    // No later batch will destroy them.
    DestroyWaitingArrays();
}

bool GC_ThreadRunning()
{
    return g_Thread != nullptr && g_Thread->running.load();
}

void GC_HandOver_Add(ZQObjectBase* object)
{
    if (g_HandOver.count == g_HandOver.capacity) {
        const int32_t grown = g_HandOver.capacity == 0 ? 1 : g_HandOver.capacity * 2;
        auto* resized = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            g_HandOver.objects, static_cast<uint64_t>(grown) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (resized == nullptr) {
            // Freed here rather than lost.
            ZQObjectBase::Recycle(object, false);
            return;
        }
        g_HandOver.objects = resized;
        g_HandOver.capacity = grown;
    }
    g_HandOver.objects[g_HandOver.count++] = object;
}

int32_t GC_HandOver_Count()
{
    return g_HandOver.count;
}

void GC_HandOver_Issue()
{
    if (g_HandOver.count == 0 && g_ReleaseLists.arrayCount == 0) {
        g_WorkTime.store(0, std::memory_order_relaxed);
        return;
    }
    g_HandOver.handed = g_HandOver.count;
    g_ListsPending = true;
    g_Issued.fetch_add(1, std::memory_order_release);
    if (g_Thread != nullptr) g_Thread->Signal();
}

bool GC_BatchPending()
{
    return BatchPending();
}

void GC_WaitForThread()
{
    WaitForBatchDone();
    if (g_ListsPending) GC_ProcessReleaseLists();
}

namespace {

// Values released between clock reads: each frees a string or drops an
// array reference in memory the cache has long lost, so a few microseconds'
// worth.
constexpr int32_t ValuesPerSlice = 16;

// After the last value: the freed objects join the free lists.
void FinishReleaseLists()
{
    GC_ReleaseLists_ReleaseValues(&g_ReleaseLists);
    for (int32_t kind = 0; kind < ZQObjectKind_FreeListCount; ++kind) {
        FreedList& list = g_Freed[kind];
        if (list.head == nullptr) continue;
        ObjectKinds_SpliceFront(kind, list.head, list.tail);
        list = FreedList{};
    }
    g_HandOver.count = 0;
    g_HandOver.handed = 0;
    g_ListsPending = false;
}

} // namespace

void GC_ProcessReleaseLists()
{
    // The lists belong to the thread until its batch is done.
    WaitForBatchDone();
    FinishReleaseLists();
}

bool GC_ProcessReleaseListsWithin(int64_t budget, int64_t stepStart)
{
    WaitForBatchDone();
    while (!GC_ReleaseLists_ReleaseSome(&g_ReleaseLists, ValuesPerSlice)) {
        if (GC_Now() - stepStart >= budget) return false;
    }
    FinishReleaseLists();
    return true;
}

bool GC_ReleaseListsPending()
{
    return g_ListsPending;
}

int64_t GC_ThreadWorkTime()
{
    return g_WorkTime.load(std::memory_order_relaxed);
}

bool GC_OnCollectorThread()
{
    return t_OnCollectorThread;
}
