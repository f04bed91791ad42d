#pragma once
// One queue of background jobs and the thread that drains it.
//
// Each pool worker owns a "Job Worker Thread" that is started on demand by
// AddJob, sleeps on its Thread's wait object while the ring is empty and ends
// by itself after a long idle spell; the next job starts a new one. The main
// thread's worker has no thread: its jobs run inside
// JobManager::RunMainThreadJobs.
//
// Lock order: threadGate, then the Thread's own lock (Thread::Lock), then the
// worker's "JobWorker" lock, then the manager's "JobManager" lock. Nothing
// takes them the other way round.

#include <atomic>
#include <cstdint>

#include "engine/Platform/Mutex.h"

class Thread;
class JobManager;

// A job routine; it receives the argument given at submission.
using JobRoutine = void (*)(void* argument);

// A queued job. Made with the program-wide new, deleted after it ran.
struct Job {
    int64_t id = 0;
    JobRoutine routine = nullptr;
    void* argument = nullptr;
    int32_t token = -1;                // task token the job holds a reference of, -1 none
    int32_t* dependencies = nullptr;   // memory-manager copy of the submitter's array
    int32_t dependencyCount = 0;
};

// Worker states (JobWorker::state).
enum : int32_t {
    JobWorkerState_NoThread = 0,
    JobWorkerState_Running = 1,
    JobWorkerState_Idle = 2,
    JobWorkerState_Stopping = 3,
    JobWorkerState_Ended = 4,
};

class JobWorker {
public:
    static constexpr int32_t InitialCapacity = 8;
    // A worker thread with nothing to do for this long ends; it also never
    // sleeps longer than this in one go.
    static constexpr int64_t DefaultIdleLimitMicros = 10000000;
    // How long a worker whose jobs all wait on live tokens pauses between looks.
    static constexpr int64_t BlockedPollMicros = 250;
    // How long a worker thread that has just run out of jobs keeps looking
    // for the next one before it goes idle and sleeps: a burst of small jobs
    // then costs no sleep and wake-up per job.
    static constexpr int64_t IdleSpinMicros = 50;

    bool threaded = false;
    // Null until first started and again after an ended thread is reaped.
    // Replaced only under threadGate (and, while the thread lives, by nobody).
    Thread* thread = nullptr;
    Job** ring = nullptr;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    std::atomic<int32_t> queued{0};
    int32_t capacity = InitialCapacity;
    int32_t index = -1;
    std::atomic<int32_t> state{JobWorkerState_NoThread};
    Mutex lock;  // "JobWorker": guards the ring fields and idleSince
    int64_t idleSince = -1;

    // The manager whose task tokens this worker's jobs use.
    JobManager* manager = nullptr;
    // Held by every caller that locks, joins or replaces `thread` from outside
    // the worker's own thread, so none of them can free the Thread under
    // another one.
    Mutex threadGate;
    // Set by JobManager::Shutdown: no thread is started or signalled any more.
    std::atomic<bool> shutDown{false};
    // Idle time after which the thread ends (also the longest single sleep).
    int64_t idleLimitMicros = DefaultIdleLimitMicros;
    // True while the thread spins for its next job (SpinForWork), when a job
    // handed to this worker needs no wake-up.
    std::atomic<bool> spinning{false};

    JobWorker(JobManager* owner, int32_t workerIndex, bool ownsThread);
    // Stops the thread (if any) and frees the jobs still queued without
    // running them.
    ~JobWorker();
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Queues a job and wakes or starts the thread. Returns the job id, -1 when
    // the routine is null, the worker is shut down or the ring cannot grow.
    // A token that does not exist is reported after the job is queued (on the
    // main thread that report throws; the job stays queued).
    int64_t AddJob(JobRoutine routine, void* argument, int32_t token, const int32_t* dependencies,
                   int32_t dependencyCount);

    // Runs the first job that waits on no live token. False when every queued
    // job is blocked; true when one ran or the ring was empty.
    bool RunOne();

    // One step of the worker's loop: run a job, or go idle and sleep.
    void Process();

    // Ends the thread after the job in hand and joins it. Jobs still queued
    // stay queued. Called by JobManager::Shutdown after shutDown is set.
    void StopThread();

    // Joins and frees the thread when it has ended by itself (state 4).
    void ReapEndedThread();

private:
    // Spins for up to IdleSpinMicros; true as soon as a job is queued.
    bool SpinForWork();
    void StartThread();
    bool GrowRing();
    bool IsRunnable(const Job* job);
};

// Routine of every "Job Worker Thread"; the parameter is the Thread, whose
// argument is the worker.
uintptr_t JobWorker_ThreadMain(void* thread);
