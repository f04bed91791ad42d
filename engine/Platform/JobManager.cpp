#include "engine/Platform/JobManager.h"

#include <climits>
#include <cstdlib>
#include <mutex>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Thread.h"

JobManager* g_pJobManager = nullptr;

namespace {

constexpr int32_t MaxCandidates = 8;

enum : int {
    ReleaseDone = 0,
    ReleaseAbsent = 1,
    ReleaseBadCount = 2,
};

void ShutdownAtExit()
{
    if (g_pJobManager != nullptr) g_pJobManager->Shutdown();
}

// The process's manager must not leave threads running into the static
// destructors; registered at the first Init, so it runs before the
// destructors of everything that existed by then.
void RegisterExitShutdown()
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ShutdownAtExit); });
}

int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

JobManager::JobManager()
{
    // Made here rather than in Init, so that token calls before Init find a
    // lock instead of a null lock object.
    Mutex_Create(&tokenLock, "JobManager");
}

JobManager::~JobManager()
{
    FreeWorkers();
    Mutex_Destroy(&tokenLock);
}

int32_t JobManager::WorkerCountFor(int logicalProcessors)
{
    const int64_t count = static_cast<int64_t>(logicalProcessors) - 2;
    return count > 1 ? static_cast<int32_t>(count) : 1;
}

void JobManager::Init() { Init(Thread_HardwareConcurrency()); }

void JobManager::Init(int logicalProcessors)
{
    FreeWorkers();
    const int32_t count = WorkerCountFor(logicalProcessors);
    workers = static_cast<JobWorker**>(
        MemoryManager_Alloc(sizeof(JobWorker*) * static_cast<uint64_t>(count), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < count; ++i) workers[i] = new JobWorker(this, i, true);
    workerCount = count;
    mainWorker = new JobWorker(this, -1, false);
    {
        MutexGuard guard(tokenLock);
        nextToken.store(0);
        tokens = TaskTokenMap();
    }
    RegisterExitShutdown();
}

void JobManager::FreeWorkers()
{
    Shutdown();
    for (int32_t i = 0; i < workerCount; ++i) delete workers[i];
    MemoryManager_Free(workers);
    workers = nullptr;
    workerCount = 0;
    delete mainWorker;
    mainWorker = nullptr;
}

void JobManager::Shutdown()
{
    // Every worker refuses new jobs before any thread is stopped, so a job
    // still running cannot start a thread on a worker already stopped.
    for (int32_t i = 0; i < workerCount; ++i) workers[i]->shutDown.store(true);
    for (int32_t i = 0; i < workerCount; ++i) workers[i]->StopThread();
}

int64_t JobManager::SubmitTask(JobRoutine routine, void* argument, int32_t token, const int32_t* dependencies,
                               int32_t dependencyCount, bool mainThread)
{
    JobWorker* target = nullptr;
    if (workerCount == 0 || mainThread) {
        target = mainWorker;
    } else {
        const int32_t candidates = workerCount < MaxCandidates ? workerCount : MaxCandidates;
        int32_t fewest = INT32_MAX;
        JobWorker* idle = nullptr;
        for (int32_t i = 0; i < candidates; ++i) {
            JobWorker* candidate = workerCount <= MaxCandidates ? workers[i] : workers[std::rand() % workerCount];
            const int32_t queued = candidate->queued.load();
            // A worker spinning for its next job takes this one without a
            // wake-up, so a sleeping worker is woken only when no awake one
            // is free.
            if (queued == 0 && candidate->spinning.load(std::memory_order_relaxed)) {
                target = candidate;
                idle = nullptr;
                break;
            }
            if (queued == 0 && candidate->state.load() == JobWorkerState_Idle && idle == nullptr) idle = candidate;
            if (queued < fewest) {
                fewest = queued;
                target = candidate;
            }
        }
        if (idle != nullptr) target = idle;
    }
    if (target == nullptr) return -1;
    return target->AddJob(routine, argument, token, dependencies, dependencyCount);
}

int32_t JobManager::NewTaskToken()
{
    MutexGuard guard(tokenLock);
    int32_t token;
    for (;;) {
        token = nextToken.fetch_add(1);  // atomic arithmetic wraps
        if (nextToken.load() < 0) nextToken.store(0);
        // After the counter has gone round, a number still in use is not
        // handed out twice: that would merge two groups of jobs.
        if (token >= 0 && tokens.Find(token) == nullptr) break;
    }
    tokens.Insert(token, 1);
    return token;
}

bool JobManager::AcquireTaskTokenQuiet(int32_t token)
{
    MutexGuard guard(tokenLock);
    TaskTokenMap::Cell* cell = tokens.Find(token);
    if (cell == nullptr) return false;
    cell->value = WrappingAdd(cell->value, 1);
    return true;
}

int JobManager::ReleaseTaskTokenQuiet(int32_t token, int32_t* count)
{
    MutexGuard guard(tokenLock);
    TaskTokenMap::Cell* cell = tokens.Find(token);
    if (cell == nullptr) return ReleaseAbsent;
    if (cell->value == 1) {
        tokens.Remove(token);
        return ReleaseDone;
    }
    if (cell->value <= 0) {
        *count = WrappingAdd(cell->value, -1);
        return ReleaseBadCount;
    }
    cell->value -= 1;
    return ReleaseDone;
}

// The reports run after tokenLock is left: on the main thread they throw, and
// a held lock would stop every worker at its next token look-up.
void JobManager::ReportAcquireFailure(int32_t token)
{
    ReportRuntimeError("JobManager::AcquireTaskToken() - token %d doesn't exist\n", token);
}

void JobManager::ReportReleaseFailure(int32_t token, int outcome, int32_t count)
{
    if (outcome == ReleaseAbsent) {
        ReportRuntimeError("JobManager::ReleaseTaskToken() - token %d doesn't exist\n", token);
    } else if (outcome == ReleaseBadCount) {
        ReportRuntimeError(
            "JobManager::ReleaseTaskToken() - token %d has invalid refcount %d - have you missed an acquire?\n",
            token, count);
    }
}

void JobManager::AcquireTaskToken(int32_t token)
{
    if (!AcquireTaskTokenQuiet(token)) ReportAcquireFailure(token);
}

void JobManager::ReleaseTaskToken(int32_t token)
{
    int32_t count = 0;
    const int outcome = ReleaseTaskTokenQuiet(token, &count);
    if (outcome != ReleaseDone) ReportReleaseFailure(token, outcome, count);
}

bool JobManager::TaskTokenExists(int32_t token)
{
    MutexGuard guard(tokenLock);
    return tokens.Find(token) != nullptr;
}

int64_t JobManager::RunMainThreadJobs(int64_t budgetMicros)
{
    const int64_t start = Timing_GetMicroseconds();
    const int64_t deadline =
        budgetMicros > INT64_MAX - start ? INT64_MAX : start + budgetMicros;

    if (mainWorker != nullptr) {
        while (mainWorker->queued.load() > 0) {
            mainWorker->Process();
            if (Timing_GetMicroseconds() >= deadline) break;
        }
    }

    if (workerCount > 0) {
        int32_t pick = static_cast<int32_t>(MainLoop_FrameCounter % workerCount);
        if (pick < 0) pick += workerCount;
        workers[pick]->ReapEndedThread();
    }

    const int64_t left = deadline - Timing_GetMicroseconds();
    return left > 0 ? left : 0;
}
