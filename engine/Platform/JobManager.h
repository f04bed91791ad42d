#pragma once
// Short background jobs (file reads, saves, zip work, decoding) on a small
// pool of worker threads, plus a worker whose jobs run on the main thread in
// the frame's spare time.
//
// Task tokens group jobs: a token is a reference-counted number. A job can
// hold one token while it is queued and running, and can list tokens it
// depends on: it does not start while any of them still exists. A token user
// calls NewTaskToken, submits its jobs with the token, then releases its own
// reference; jobs that depend on the token start once the last holder is done.

#include <atomic>
#include <cstdint>

// RunMainThreadJobs picks the worker to reap with the main loop's frame count
// (MainLoop_FrameCounter).
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/JobWorker.h"
#include "engine/Platform/Mutex.h"
#include "engine/Platform/RobinHoodMap.h"

// Task token -> reference count.
using TaskTokenMap = RobinHoodMap<int32_t, int32_t, IntegerKeyPolicy<true>>;

class JobManager {
public:
    JobWorker** workers = nullptr;  // memory-manager array of workerCount workers
    int32_t workerCount = 0;
    JobWorker* mainWorker = nullptr;
    std::atomic<int32_t> nextToken{0};
    TaskTokenMap tokens;
    Mutex tokenLock;  // "JobManager": guards tokens and the use of nextToken

    JobManager();
    // Stops and joins every worker thread and frees the workers; jobs that
    // never ran are dropped.
    ~JobManager();
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // Pool size for a machine with this many logical processors:
    // max(processors - 2, 1); a machine that reports 0 gets 1.
    static int32_t WorkerCountFor(int logicalProcessors);

    // Creates the pool workers for this machine and the main-thread worker;
    // starts no thread. A second call replaces the previous workers.
    void Init();
    // The same for a given processor count.
    void Init(int logicalProcessors);
    void PostInit() {}

    // Queues a job on a pool worker, or on the main-thread worker when
    // mainThread is set (or there is no pool). Returns the job id, or -1.
    int64_t SubmitTask(JobRoutine routine, void* argument, int32_t token = -1,
                       const int32_t* dependencies = nullptr, int32_t dependencyCount = 0,
                       bool mainThread = false);

    // A new token with one reference (the caller's). Tokens count up from 0
    // and start again at 0 after 2,147,483,647; a number that is still live
    // is skipped.
    int32_t NewTaskToken();
    // Adds one reference to an existing token; reports an absent one.
    void AcquireTaskToken(int32_t token);
    // Drops one reference; the last one removes the token.
    void ReleaseTaskToken(int32_t token);
    // True while the token exists.
    bool TaskTokenExists(int32_t token);

    // Runs main-thread jobs until none is left or the budget (microseconds)
    // is used up, and reaps one worker thread that ended by itself. Returns
    // what is left of the budget (never below 0).
    int64_t RunMainThreadJobs(int64_t budgetMicros);

    // Ends every pool thread after the job it is running and joins it; jobs
    // still queued are not run. Later submissions to the pool are refused
    // (-1); main-thread jobs go on working. Safe to call more than once.
    void Shutdown();

    // Token bookkeeping without reporting (JobWorker uses them where a report
    // must wait until its locks are left). Acquire: false when the token is
    // absent. Release: 0 done, 1 absent, 2 bad count (written to *count).
    bool AcquireTaskTokenQuiet(int32_t token);
    int ReleaseTaskTokenQuiet(int32_t token, int32_t* count);
    static void ReportAcquireFailure(int32_t token);
    static void ReportReleaseFailure(int32_t token, int outcome, int32_t count);

private:
    void FreeWorkers();
};

// The process's job manager: null until start-up creates it. At process exit
// its worker threads are stopped and joined.
extern JobManager* g_pJobManager;
