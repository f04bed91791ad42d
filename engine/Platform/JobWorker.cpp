#include "engine/Platform/JobWorker.h"

#include <climits>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Thread.h"

namespace {

// Job ids come from one counter for the whole process.
std::atomic<int64_t> JobIdCounter{0};

struct JobDeleter {
    void operator()(Job* job) const
    {
        MemoryManager_Free(job->dependencies);
        delete job;
    }
};
using JobPtr = std::unique_ptr<Job, JobDeleter>;

// Holds a Thread's wait-object lock for one scope. Thread::Wait consumes the
// hold, and a thread about to be freed must be let go first: Forget / Release.
class ThreadHold {
public:
    explicit ThreadHold(Thread* thread) : thread_(thread)
    {
        if (thread_ != nullptr) thread_->Lock();
    }
    ~ThreadHold() { Release(); }
    ThreadHold(const ThreadHold&) = delete;
    ThreadHold& operator=(const ThreadHold&) = delete;

    void Release()
    {
        if (thread_ != nullptr) thread_->Unlock();
        thread_ = nullptr;
    }
    // The hold has been given up by other means (Thread::Wait).
    void Forget() { thread_ = nullptr; }

private:
    Thread* thread_;
};

// A token reference taken for a job that has not been queued yet: given back
// (without a report) unless the job made it into the ring.
class PendingTokenReference {
public:
    explicit PendingTokenReference(JobManager* manager) : manager_(manager) {}
    ~PendingTokenReference()
    {
        if (token_ >= 0) {
            int32_t count = 0;
            manager_->ReleaseTaskTokenQuiet(token_, &count);
        }
    }
    PendingTokenReference(const PendingTokenReference&) = delete;
    PendingTokenReference& operator=(const PendingTokenReference&) = delete;

    void Hold(int32_t token) { token_ = token; }
    void Keep() { token_ = -1; }

private:
    JobManager* manager_;
    int32_t token_ = -1;
};

bool StopRequested(Thread* thread)
{
    MutexGuard guard(thread->termMutex);
    return thread->stopRequested.load();
}

int32_t WaitTimeout(int64_t micros)
{
    if (micros < 0) return 0;
    return micros > INT32_MAX ? INT32_MAX : static_cast<int32_t>(micros);
}

} // namespace

JobWorker::JobWorker(JobManager* owner, int32_t workerIndex, bool ownsThread)
    : threaded(ownsThread), index(workerIndex), manager(owner)
{
    ring = static_cast<Job**>(
        MemoryManager_Alloc(sizeof(Job*) * static_cast<uint64_t>(capacity), __FILE__, __LINE__, true));
    Mutex_Create(&lock, "JobWorker");
    Mutex_Create(&threadGate, "JobWorkerGate");
}

JobWorker::~JobWorker()
{
    shutDown.store(true);
    StopThread();
    for (int32_t i = 0, pos = readIndex; i < queued.load() && ring != nullptr; ++i) {
        JobPtr dropped(ring[pos]);
        pos = (pos + 1) % capacity;
    }
    MemoryManager_Free(ring);
    ring = nullptr;
    Mutex_Destroy(&lock);
    Mutex_Destroy(&threadGate);
}

int64_t JobWorker::AddJob(JobRoutine routine, void* argument, int32_t token, const int32_t* dependencies,
                          int32_t dependencyCount)
{
    if (routine == nullptr) return -1;

    JobPtr job(new Job());
    job->id = JobIdCounter.fetch_add(1) + 1;
    job->routine = routine;
    job->argument = argument;
    if (dependencies != nullptr && dependencyCount > 0) {
        const uint64_t bytes = sizeof(int32_t) * static_cast<uint64_t>(dependencyCount);
        job->dependencies = static_cast<int32_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
        if (job->dependencies == nullptr) return -1;
        std::memcpy(job->dependencies, dependencies, bytes);
        job->dependencyCount = dependencyCount;
    }

    // The job keeps the token even when it does not exist; the report waits
    // until the job is queued and every lock is left, because on the main
    // thread it throws.
    bool tokenMissing = false;
    PendingTokenReference reference(manager);
    if (token >= 0) {
        job->token = token;
        if (manager->AcquireTaskTokenQuiet(token)) {
            reference.Hold(token);
        } else {
            tokenMissing = true;
        }
    }
    const int64_t id = job->id;
    bool queuedOk = false;
    // A thread that is running (or spinning for its next job) looks at the
    // ring before it may go idle, and decides to go idle only under the
    // worker lock: a job queued while that lock shows it running needs no
    // wake-up, so neither the gate nor the thread's own lock is taken.
    if (threaded) {
        MutexGuard guard(lock);
        if (!shutDown.load() && thread != nullptr && state.load() == JobWorkerState_Running &&
            (queued.load() < capacity - 1 || GrowRing())) {
            ring[writeIndex] = job.release();
            writeIndex = (writeIndex + 1) % capacity;
            queued.fetch_add(1);
            reference.Keep();
            queuedOk = true;
        }
    }
    if (!queuedOk) {
        MutexGuard gate(threadGate);
        if (threaded && shutDown.load()) {
            // Shut down: nothing would ever run the job.
        } else {
            if (threaded && thread != nullptr && state.load() == JobWorkerState_NoThread) {
                // Every path that sets state 0 also lets go of the thread; one
                // still attached here is stopped before a new one is made.
                DebugConsole.Output("Job worker thread %d being restarted incorrectly\n", index);
                Thread* stale = thread;
                thread = nullptr;
                Thread_StopAndDelete(stale);
            }

            // An ended thread is detached here but freed only once the worker
            // lock is left: joining and freeing it take the Thread's own
            // locks, which come before the worker lock.
            Thread* ended = nullptr;
            {
                ThreadHold hold(thread);
                // A stopping thread has decided to end and needs no lock to get
                // there (3 -> 4). It decides only while holding its Thread lock,
                // so once we hold that lock the state cannot become 3 behind us.
                if (thread != nullptr) {
                    while (state.load() == JobWorkerState_Stopping) std::this_thread::yield();
                }

                MutexGuard guard(lock);
                if (queued.load() < capacity - 1 || GrowRing()) {
                    ring[writeIndex] = job.release();
                    writeIndex = (writeIndex + 1) % capacity;
                    queued.fetch_add(1);
                    reference.Keep();
                    queuedOk = true;

                    if (state.load() == JobWorkerState_Ended) {
                        ended = thread;
                        hold.Release();
                        thread = nullptr;
                        state.store(JobWorkerState_NoThread);
                    }

                    if (state.load() != JobWorkerState_NoThread) {
                        if (state.load() == JobWorkerState_Idle && thread != nullptr) thread->Signal();
                    } else if (threaded) {
                        StartThread();
                    }
                }
            }
            Thread_StopAndDelete(ended);
        }
    }

    if (tokenMissing) JobManager::ReportAcquireFailure(token);
    return queuedOk ? id : -1;
}

// Under the gate and the worker lock, with state 0 and no thread attached.
void JobWorker::StartThread()
{
    auto* started = new Thread();
    // The routine reaches this worker through the Thread, and this worker
    // reaches the Thread through `thread`: set it before the system thread
    // exists, so the new thread sees it.
    thread = started;
    if (started->Start(JobWorker_ThreadMain, this, "Job Worker Thread", ThreadPriority_Normal)) {
        state.store(JobWorkerState_Running);
    } else {
        // State stays 0 and the job stays queued; the next AddJob tries again.
        thread = nullptr;
        Thread_StopAndDelete(started);
    }
}

// Under the worker lock. False (nothing changed) when the ring cannot grow.
bool JobWorker::GrowRing()
{
    const int32_t oldCapacity = capacity;
    if (oldCapacity > INT32_MAX / 2) return false;
    const int32_t newCapacity = oldCapacity == 0 ? 2 : oldCapacity * 2;
    auto* grown = static_cast<Job**>(MemoryManager_Realloc(
        ring, sizeof(Job*) * static_cast<uint64_t>(newCapacity), __FILE__, __LINE__, true));
    if (grown == nullptr) return false;
    ring = grown;
    if (writeIndex < readIndex) {
        // The ring had wrapped: the entries in front of writeIndex move up
        // behind the old end, so the queue stays contiguous from readIndex.
        std::memcpy(ring + oldCapacity, ring, sizeof(Job*) * static_cast<size_t>(writeIndex));
        std::memset(static_cast<void*>(ring), 0, sizeof(Job*) * static_cast<size_t>(writeIndex));
        writeIndex += oldCapacity;
    }
    capacity = newCapacity;
    return true;
}

bool JobWorker::IsRunnable(const Job* job)
{
    if (job->dependencies == nullptr || job->dependencyCount <= 0) return true;
    MutexGuard guard(manager->tokenLock);
    for (int32_t i = 0; i < job->dependencyCount; ++i) {
        if (manager->tokens.Find(job->dependencies[i]) != nullptr) return false;
    }
    return true;
}

bool JobWorker::RunOne()
{
    if (queued.load() == 0) return true;

    Job* taken = nullptr;
    {
        MutexGuard guard(lock);
        const int32_t count = queued.load();
        int32_t pos = readIndex;
        for (int32_t i = 0; i < count; ++i) {
            if (IsRunnable(ring[pos])) {
                taken = ring[pos];
                break;
            }
            pos = (pos + 1) % capacity;
        }
        if (taken == nullptr) return false;
        // Blocked jobs keep their places; the head moves into the hole.
        if (pos != readIndex) ring[pos] = ring[readIndex];
        ring[readIndex] = nullptr;
        readIndex = (readIndex + 1) % capacity;
        queued.fetch_sub(1);
    }

    JobPtr job(taken);
    const int32_t token = job->token;
    try {
        job->routine(job->argument);
    } catch (...) {
        // The error that escaped the job is the one to report; the token is
        // still given back so that jobs waiting on it are not stuck.
        job.reset();
        if (token >= 0) {
            int32_t count = 0;
            manager->ReleaseTaskTokenQuiet(token, &count);
        }
        throw;
    }
    job.reset();
    if (token >= 0) manager->ReleaseTaskToken(token);
    return true;
}

bool JobWorker::SpinForWork()
{
    spinning.store(true, std::memory_order_relaxed);
    const int64_t until = Timing_GetMicroseconds() + IdleSpinMicros;
    bool found = false;
    for (int round = 1;; ++round) {
        if (queued.load(std::memory_order_acquire) != 0) {
            found = true;
            break;
        }
        // The clock is dearer than a look at the count.
        if ((round & 31) == 0 && Timing_GetMicroseconds() >= until) break;
        CpuRelax();
    }
    spinning.store(false, std::memory_order_relaxed);
    return found;
}

void JobWorker::Process()
{
    if (queued.load() != 0) {
        state.store(JobWorkerState_Running);
        if (!RunOne() && thread != nullptr) Timing_Sleep(BlockedPollMicros, false);
        return;
    }
    // Only a thread that was running looks on before it sleeps; one woken
    // from its idle sleep with nothing to do goes straight back.
    if (thread != nullptr && state.load() == JobWorkerState_Running && SpinForWork()) return;

    ThreadHold hold(thread);
    {
        MutexGuard guard(lock);
        if (queued.load() == 0) {
            const int64_t now = Timing_GetMicroseconds();
            if (state.load() != JobWorkerState_Idle) {
                idleSince = now;
                state.store(JobWorkerState_Idle);
            } else if (thread != nullptr && now - idleSince >= idleLimitMicros) {
                state.store(JobWorkerState_Stopping);
                thread->RequestStop();
                return;
            }
        }
    }
    // A stop asked for from outside (shutdown) after the thread routine last
    // looked must not be slept through: the look here is under the Thread
    // lock, and the requester signals under the same lock.
    if (thread != nullptr && state.load() == JobWorkerState_Idle && !StopRequested(thread)) {
        hold.Forget();
        thread->Wait(WaitTimeout(idleLimitMicros));
    }
}

void JobWorker::StopThread()
{
    Thread* running = nullptr;
    {
        MutexGuard gate(threadGate);
        running = thread;
    }
    if (running == nullptr) return;
    if (running->handle != nullptr && host::NativeThread_IsCurrent(running->handle)) {
        // Called from one of this worker's own jobs: the thread cannot join
        // itself; it ends after the job in hand and is joined later.
        running->RequestStop();
        return;
    }
    // Without the gate: the job in hand may submit further jobs, which takes
    // the gate; with shutDown set those leave the thread alone.
    running->RequestStop();
    running->Join();
    {
        MutexGuard gate(threadGate);
        if (thread == running) {
            thread = nullptr;
            state.store(JobWorkerState_NoThread);
        }
    }
    Thread_StopAndDelete(running);
}

void JobWorker::ReapEndedThread()
{
    MutexGuard gate(threadGate);
    if (shutDown.load() || thread == nullptr) return;
    Thread* ended = nullptr;
    {
        ThreadHold hold(thread);
        MutexGuard guard(lock);
        if (state.load() != JobWorkerState_Ended) return;
        ended = thread;
        hold.Release();
        thread = nullptr;
        state.store(JobWorkerState_NoThread);
    }
    // Outside the worker lock, as in AddJob.
    Thread_StopAndDelete(ended);
}

uintptr_t JobWorker_ThreadMain(void* parameter)
{
    auto* self = static_cast<Thread*>(parameter);
    auto* worker = static_cast<JobWorker*>(self->argument);
    // Whatever ends the loop (a stop or an exception out of a job), the
    // worker must read as ended so that it is reaped and restarted.
    struct MarkEnded {
        JobWorker* worker;
        ~MarkEnded() { worker->state.store(JobWorkerState_Ended); }
    } markEnded{worker};
    while (!StopRequested(self)) worker->Process();
    return 0;
}
