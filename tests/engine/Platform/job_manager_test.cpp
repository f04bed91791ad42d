#include "engine/Platform/JobManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/Thread.h"

namespace {

using ::testing::HasSubstr;

// Polls until the condition holds; false after ten seconds (a hang, not a
// timing expectation).
template <class Condition>
bool WaitUntil(Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void Count(void* argument) { static_cast<std::atomic<int>*>(argument)->fetch_add(1); }

// Appends its tag to a shared log, so tests can read the order jobs ran in.
struct OrderLog {
    std::mutex mutex;
    std::vector<int> order;
    void Add(int tag)
    {
        std::lock_guard<std::mutex> guard(mutex);
        order.push_back(tag);
    }
    std::vector<int> Get()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return order;
    }
};

struct Tagged {
    OrderLog* log;
    int tag;
};

void Record(void* argument)
{
    auto* tagged = static_cast<Tagged*>(argument);
    tagged->log->Add(tagged->tag);
}

// Jobs recorded in a log; the tags live as long as the fixture.
class JobManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Token errors on the main thread become thrown script errors.
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        MainLoop_FrameCounter = 0;
    }

    Tagged* Tag(int tag)
    {
        tags.push_back(std::make_unique<Tagged>(Tagged{&log, tag}));
        return tags.back().get();
    }

    int64_t SubmitMain(int tag, int32_t token = -1, const int32_t* deps = nullptr, int32_t depCount = 0)
    {
        return manager.SubmitTask(Record, Tag(tag), token, deps, depCount, true);
    }

    std::vector<std::unique_ptr<Tagged>> tags;
    OrderLog log;
    JobManager manager;
};

// Runs the code and returns the message of the script error it throws.
template <class Code>
std::string ThrownMessage(Code code)
{
    try {
        code();
    } catch (const ZQQVLException& error) {
        return error.Message();
    }
    return "<nothing thrown>";
}

TEST(JobManagerWorkers, CountFollowsLogicalProcessors)
{
    const struct {
        int processors;
        int32_t workers;
    } cases[] = {{INT_MIN, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 6}, {64, 62}};
    for (const auto& c : cases) {
        EXPECT_EQ(JobManager::WorkerCountFor(c.processors), c.workers) << c.processors << " processors";
    }

    JobManager manager;
    manager.Init(8);
    ASSERT_EQ(manager.workerCount, 6);
    for (int32_t i = 0; i < manager.workerCount; ++i) {
        const JobWorker* worker = manager.workers[i];
        EXPECT_TRUE(worker->threaded);
        EXPECT_EQ(worker->index, i);
        // Init starts no thread.
        EXPECT_EQ(worker->thread, nullptr);
        EXPECT_EQ(worker->state.load(), JobWorkerState_NoThread);
        EXPECT_EQ(worker->capacity, 8);
        EXPECT_EQ(worker->idleSince, -1);
    }
    ASSERT_NE(manager.mainWorker, nullptr);
    EXPECT_FALSE(manager.mainWorker->threaded);
    EXPECT_EQ(manager.mainWorker->index, -1);
    EXPECT_EQ(manager.tokens.Capacity(), 8);
    EXPECT_EQ(manager.tokens.Count(), 0);

    // Init on this machine gives the same rule.
    JobManager local;
    local.Init();
    EXPECT_EQ(local.workerCount, JobManager::WorkerCountFor(Thread_HardwareConcurrency()));
}

TEST_F(JobManagerTest, RefusesNullRoutineAndSubmissionBeforeInit)
{
    EXPECT_EQ(manager.SubmitTask(Record, Tag(1)), -1);  // no workers yet
    manager.Init(4);
    EXPECT_EQ(manager.SubmitTask(nullptr, nullptr), -1);
    EXPECT_EQ(manager.SubmitTask(nullptr, nullptr, -1, nullptr, 0, true), -1);
    EXPECT_EQ(manager.mainWorker->queued.load(), 0);
    for (int32_t i = 0; i < manager.workerCount; ++i) EXPECT_EQ(manager.workers[i]->queued.load(), 0);
}

TEST_F(JobManagerTest, MainThreadJobsRunOnlyInsideRunMainThreadJobs)
{
    manager.Init(4);
    const int64_t first = SubmitMain(1);
    const int64_t second = SubmitMain(2);
    SubmitMain(3);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    // No thread was started for them, and nothing ran yet.
    for (int32_t i = 0; i < manager.workerCount; ++i) EXPECT_EQ(manager.workers[i]->thread, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(log.Get().empty());
    EXPECT_EQ(manager.mainWorker->queued.load(), 3);

    // A budget of 0 still runs one job and leaves nothing.
    EXPECT_EQ(manager.RunMainThreadJobs(0), 0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1}));

    const int64_t budget = 5000000;
    const int64_t left = manager.RunMainThreadJobs(budget);
    EXPECT_EQ(log.Get(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(left, 0);
    EXPECT_LE(left, budget);
    EXPECT_EQ(manager.mainWorker->state.load(), JobWorkerState_Running);

    // With nothing queued the budget is handed back (less what the call took).
    EXPECT_LE(manager.RunMainThreadJobs(budget), budget);
    EXPECT_EQ(manager.RunMainThreadJobs(-5), 0);
}

TEST_F(JobManagerTest, DependencyBlocksOnlyWhileTheTokenLives)
{
    manager.Init(3);

    // A token that never existed does not block.
    const int32_t never = 12345;
    SubmitMain(1, -1, &never, 1);
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1}));

    // A live token blocks its dependant; later jobs overtake it.
    const int32_t token = manager.NewTaskToken();
    SubmitMain(2, -1, &token, 1);
    SubmitMain(3);
    SubmitMain(4);
    manager.RunMainThreadJobs(0);
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1, 3, 4}));
    // Only the blocked job is left: the loop spins to the deadline and stops.
    EXPECT_EQ(manager.RunMainThreadJobs(2000), 0);
    EXPECT_EQ(manager.mainWorker->queued.load(), 1);

    manager.ReleaseTaskToken(token);
    EXPECT_FALSE(manager.TaskTokenExists(token));
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1, 3, 4, 2}));
}

TEST_F(JobManagerTest, JobsHoldingATokenReleaseItWhenTheyHaveRun)
{
    manager.Init(3);
    const int32_t token = manager.NewTaskToken();
    const int32_t otherToken = manager.NewTaskToken();
    const int32_t both[] = {otherToken, token};
    SubmitMain(10, -1, both, 2);  // waits for both tokens
    SubmitMain(1, token);
    SubmitMain(2, token);
    EXPECT_EQ(manager.tokens.Find(token)->value, 3);
    manager.ReleaseTaskToken(otherToken);
    manager.ReleaseTaskToken(token);  // the submitter's own reference

    manager.RunMainThreadJobs(0);
    EXPECT_EQ(manager.tokens.Find(token)->value, 1);
    manager.RunMainThreadJobs(0);
    EXPECT_FALSE(manager.TaskTokenExists(token));
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(manager.tokens.Count(), 0);
}

TEST_F(JobManagerTest, RingGrowthKeepsTheOrderOfAWrappedRing)
{
    manager.Init(3);
    JobWorker* worker = manager.mainWorker;
    for (int i = 0; i < 5; ++i) SubmitMain(i);
    for (int i = 0; i < 5; ++i) manager.RunMainThreadJobs(0);
    ASSERT_EQ(worker->readIndex, 5);

    // Eight more: the ring wraps after three, and the eighth finds it full.
    for (int i = 5; i < 13; ++i) SubmitMain(i);
    EXPECT_EQ(worker->capacity, 16);
    EXPECT_EQ(worker->queued.load(), 8);
    // Thirty more grow it twice more without a wrap.
    for (int i = 13; i < 43; ++i) SubmitMain(i);
    EXPECT_EQ(worker->capacity, 64);

    manager.RunMainThreadJobs(5000000);
    std::vector<int> expected;
    for (int i = 0; i < 43; ++i) expected.push_back(i);
    EXPECT_EQ(log.Get(), expected);
}

TEST_F(JobManagerTest, BlockedHeadKeepsItsPlaceAfterGrowth)
{
    manager.Init(3);
    const int32_t token = manager.NewTaskToken();
    SubmitMain(100, -1, &token, 1);
    for (int i = 0; i < 20; ++i) SubmitMain(i);
    // One step at a time, so the loop does not spin on the blocked job.
    for (int i = 0; i < 25; ++i) manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get().size(), 20u);
    EXPECT_EQ(manager.mainWorker->queued.load(), 1);
    manager.ReleaseTaskToken(token);
    for (int i = 20; i < 25; ++i) SubmitMain(i);
    manager.RunMainThreadJobs(5000000);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    expected.push_back(100);
    for (int i = 20; i < 25; ++i) expected.push_back(i);
    EXPECT_EQ(log.Get(), expected);
}

TEST_F(JobManagerTest, TokensCountUpAndWrapToZero)
{
    EXPECT_EQ(manager.NewTaskToken(), 0);
    EXPECT_EQ(manager.NewTaskToken(), 1);
    EXPECT_EQ(manager.NewTaskToken(), 2);

    manager.nextToken.store(INT32_MAX);
    EXPECT_EQ(manager.NewTaskToken(), INT32_MAX);
    // 0, 1 and 2 are still live, so the counter moves past them.
    EXPECT_EQ(manager.NewTaskToken(), 3);
    EXPECT_EQ(manager.nextToken.load(), 4);

    JobManager fresh;
    fresh.nextToken.store(INT32_MAX);
    EXPECT_EQ(fresh.NewTaskToken(), INT32_MAX);
    EXPECT_EQ(fresh.NewTaskToken(), 0);
    EXPECT_EQ(fresh.NewTaskToken(), 1);
    // Init starts the count again.
    fresh.Init(3);
    EXPECT_EQ(fresh.NewTaskToken(), 0);
}

TEST_F(JobManagerTest, TokenMisuseIsReportedAndLeavesTheLockFree)
{
    manager.Init(3);
    const int32_t token = manager.NewTaskToken();
    manager.ReleaseTaskToken(token);
    EXPECT_FALSE(manager.TaskTokenExists(token));
    EXPECT_THAT(ThrownMessage([&] { manager.ReleaseTaskToken(token); }),
                HasSubstr("JobManager::ReleaseTaskToken() - token 0 doesn't exist"));
    EXPECT_THAT(ThrownMessage([&] { manager.AcquireTaskToken(77); }),
                HasSubstr("JobManager::AcquireTaskToken() - token 77 doesn't exist"));

    const int32_t broken = manager.NewTaskToken();
    manager.tokens.Find(broken)->value = 0;
    EXPECT_THAT(ThrownMessage([&] { manager.ReleaseTaskToken(broken); }),
                HasSubstr("JobManager::ReleaseTaskToken() - token 1 has invalid refcount -1 - have you missed an "
                          "acquire?"));
    ASSERT_NE(manager.tokens.Find(broken), nullptr);
    EXPECT_EQ(manager.tokens.Find(broken)->value, 0);

    // The lock is re-entrant, so only another thread can tell that the
    // throws left it free.
    std::atomic<int32_t> fromOtherThread{-1};
    std::thread other([&] { fromOtherThread = manager.NewTaskToken(); });
    other.join();
    EXPECT_EQ(fromOtherThread.load(), 2);
}

TEST_F(JobManagerTest, JobWithAnAbsentTokenIsQueuedAndRunsAnyway)
{
    manager.Init(3);
    std::string message;
    EXPECT_THAT(ThrownMessage([&] { SubmitMain(1, 5); }),
                HasSubstr("JobManager::AcquireTaskToken() - token 5 doesn't exist"));
    EXPECT_EQ(manager.mainWorker->queued.load(), 1);
    EXPECT_EQ(manager.mainWorker->ring[manager.mainWorker->readIndex]->token, 5);

    // Its release after the run reports the token again.
    EXPECT_THAT(ThrownMessage([&] { manager.RunMainThreadJobs(0); }),
                HasSubstr("JobManager::ReleaseTaskToken() - token 5 doesn't exist"));
    EXPECT_EQ(log.Get(), (std::vector<int>{1}));
    EXPECT_EQ(manager.mainWorker->queued.load(), 0);
}

void Throw(void*) { throw std::runtime_error("job failed"); }

TEST_F(JobManagerTest, AJobThatThrowsStillGivesBackItsToken)
{
    manager.Init(3);
    const int32_t token = manager.NewTaskToken();
    manager.SubmitTask(Throw, nullptr, token, nullptr, 0, true);
    SubmitMain(1, -1, &token, 1);
    manager.ReleaseTaskToken(token);
    EXPECT_THROW(manager.RunMainThreadJobs(0), std::runtime_error);
    EXPECT_FALSE(manager.TaskTokenExists(token));
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(log.Get(), (std::vector<int>{1}));
}

// ---- pool threads ------------------------------------------------------------

struct ThreadRecord {
    std::atomic<int> runs{0};
    std::atomic<bool> offMainThread{true};
};

void RecordThread(void* argument)
{
    auto* record = static_cast<ThreadRecord*>(argument);
    if (IsMainThread()) record->offMainThread = false;
    record->runs.fetch_add(1);
}

TEST_F(JobManagerTest, PoolJobsRunOnWorkerThreads)
{
    manager.Init(4);
    ThreadRecord record;
    for (int i = 0; i < 200; ++i) ASSERT_GT(manager.SubmitTask(RecordThread, &record), 0);
    ASSERT_TRUE(WaitUntil([&] { return record.runs.load() == 200; }));
    EXPECT_TRUE(record.offMainThread.load());
    // Every worker that got work goes idle with its thread waiting.
    for (int32_t i = 0; i < manager.workerCount; ++i) {
        JobWorker* worker = manager.workers[i];
        ASSERT_TRUE(WaitUntil([&] {
            return worker->state.load() == JobWorkerState_Idle || worker->state.load() == JobWorkerState_NoThread;
        }));
    }
    EXPECT_NE(manager.workers[0]->thread, nullptr);
    // An idle worker with an empty ring is taken at once.
    EXPECT_EQ(manager.workers[0]->state.load(), JobWorkerState_Idle);
    manager.SubmitTask(RecordThread, &record);
    ASSERT_TRUE(WaitUntil([&] { return record.runs.load() == 201; }));
}

TEST_F(JobManagerTest, WorkerThreadWaitsForALiveTokenWhileLaterJobsOvertake)
{
    manager.Init(3);  // one pool worker, so the order is that worker's
    ASSERT_EQ(manager.workerCount, 1);
    const int32_t token = manager.NewTaskToken();
    ThreadRecord blocked;
    ThreadRecord later;
    manager.SubmitTask(RecordThread, &blocked, -1, &token, 1);
    manager.SubmitTask(RecordThread, &later);
    ASSERT_TRUE(WaitUntil([&] { return later.runs.load() == 1; }));
    EXPECT_EQ(blocked.runs.load(), 0);
    EXPECT_EQ(manager.workers[0]->queued.load(), 1);

    manager.ReleaseTaskToken(token);
    ASSERT_TRUE(WaitUntil([&] { return blocked.runs.load() == 1; }));
}

TEST_F(JobManagerTest, IdleThreadEndsAndIsRestartedByTheNextJob)
{
    manager.Init(3);
    JobWorker* worker = manager.workers[0];
    worker->idleLimitMicros = 20000;  // the 10-second rule, shortened for the test
    std::atomic<int> runs{0};

    manager.SubmitTask(Count, &runs);
    ASSERT_TRUE(WaitUntil([&] { return runs.load() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return worker->state.load() == JobWorkerState_Ended; }));
    EXPECT_NE(worker->thread, nullptr);

    // The main loop reaps the ended thread of worker (frame % count).
    MainLoop_FrameCounter = 7;
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(worker->state.load(), JobWorkerState_NoThread);
    EXPECT_EQ(worker->thread, nullptr);

    manager.SubmitTask(Count, &runs);
    ASSERT_TRUE(WaitUntil([&] { return runs.load() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return worker->state.load() == JobWorkerState_Ended; }));

    // Without the main loop, the next job joins the ended thread itself.
    manager.SubmitTask(Count, &runs);
    ASSERT_TRUE(WaitUntil([&] { return runs.load() == 3; }));
    EXPECT_NE(worker->thread, nullptr);
}

// Worker threads that end after a few microseconds idle: every few jobs meet
// a thread that is ending or has ended, and must still be run by a new one
// (no job is lost between "going idle" and "ended", nothing deadlocks).
TEST_F(JobManagerTest, JobsArriveWhileThreadsKeepEndingAndRestarting)
{
    manager.Init(4);
    for (int32_t i = 0; i < manager.workerCount; ++i) manager.workers[i]->idleLimitMicros = 20;
    std::atomic<int> runs{0};
    constexpr int kProducers = 3;
    constexpr int kJobsEach = 400;
    std::atomic<int> refused{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int j = 0; j < kJobsEach; ++j) {
                if (manager.SubmitTask(Count, &runs) < 0) refused.fetch_add(1);
                // Pauses of varying length let threads go idle, end, or be
                // caught in between.
                if ((j + p) % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50 * (j % 5)));
            }
        });
    }
    // The main loop reaps ended threads meanwhile, racing the producers' own
    // reaping inside AddJob.
    int64_t frame = 0;
    const bool allRan = WaitUntil([&] {
        MainLoop_FrameCounter = frame++;
        manager.RunMainThreadJobs(0);
        return runs.load() == kProducers * kJobsEach - refused.load();
    });
    for (auto& thread : producers) thread.join();
    ASSERT_TRUE(allRan) << runs.load();
    EXPECT_EQ(refused.load(), 0);
    manager.Shutdown();
}

struct SlowJob {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

void RunSlowly(void* argument)
{
    auto* job = static_cast<SlowJob*>(argument);
    job->started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    job->finished = true;
}

TEST_F(JobManagerTest, ShutdownFinishesTheJobInHandAndJoinsEveryThread)
{
    manager.Init(4);
    SlowJob slow;
    const int32_t token = manager.NewTaskToken();
    std::atomic<int> runs{0};
    manager.SubmitTask(RunSlowly, &slow);
    manager.SubmitTask(Count, &runs, -1, &token, 1);  // blocked for good
    ASSERT_TRUE(WaitUntil([&] { return slow.started.load(); }));

    manager.Shutdown();
    EXPECT_TRUE(slow.finished.load());
    EXPECT_EQ(runs.load(), 0);
    for (int32_t i = 0; i < manager.workerCount; ++i) {
        EXPECT_EQ(manager.workers[i]->thread, nullptr);
        EXPECT_EQ(manager.workers[i]->state.load(), JobWorkerState_NoThread);
    }
    // The pool takes no more work; the main-thread worker still does.
    EXPECT_EQ(manager.SubmitTask(Count, &runs), -1);
    EXPECT_GT(manager.SubmitTask(Count, &runs, -1, nullptr, 0, true), 0);
    manager.RunMainThreadJobs(0);
    EXPECT_EQ(runs.load(), 1);
    manager.Shutdown();  // again: nothing to do
    // The blocked job is freed with its worker.
}

// ---- many producers ----------------------------------------------------------

struct Group {
    JobManager* manager = nullptr;
    int size = 0;
    int32_t token = -1;
    std::atomic<int> done{0};
    std::atomic<int> checked{0};
    std::atomic<bool> orderOk{true};
    std::atomic<int>* finished = nullptr;
};

void GroupMember(void* argument)
{
    auto* group = static_cast<Group*>(argument);
    group->done.fetch_add(1);
    group->finished->fetch_add(1);
}

void GroupMemberWithChild(void* argument)
{
    auto* group = static_cast<Group*>(argument);
    // A job that queues another job from inside a worker, passing on the
    // token it holds.
    if (group->manager->SubmitTask(GroupMember, group, group->token) < 0) group->orderOk = false;
}

void GroupCheck(void* argument)
{
    auto* group = static_cast<Group*>(argument);
    // Runs only once the group's token is gone: every member has run.
    if (group->done.load() != group->size) group->orderOk = false;
    group->checked.fetch_add(1);
    group->finished->fetch_add(1);
}

void RunProducers(JobManager& manager, int producers, int groupsPerProducer)
{
    constexpr int kMembers = 24;
    std::atomic<int> finished{0};
    std::vector<std::unique_ptr<Group>> groups;
    for (int i = 0; i < producers * groupsPerProducer; ++i) {
        auto group = std::make_unique<Group>();
        group->manager = &manager;
        group->finished = &finished;
        groups.push_back(std::move(group));
    }

    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            for (int g = 0; g < groupsPerProducer; ++g) {
                Group* group = groups[static_cast<size_t>(p * groupsPerProducer + g)].get();
                const int32_t token = manager.NewTaskToken();
                group->token = token;
                int members = 0;
                for (int m = 0; m < kMembers; ++m) {
                    // Some members go to the main thread, some queue a child.
                    const bool onMain = m % 7 == 3;
                    const JobRoutine routine = m % 5 == 0 ? GroupMember : GroupMemberWithChild;
                    if (manager.SubmitTask(routine, group, token, nullptr, 0, onMain) < 0) refused.fetch_add(1);
                    ++members;
                }
                group->size = members;
                // The check waits for the group's token, which its members and
                // their children hold.
                if (manager.SubmitTask(GroupCheck, group, -1, &token, 1, g % 2 == 1) < 0) refused.fetch_add(1);
                manager.ReleaseTaskToken(token);
            }
        });
    }
    const int expected = producers * groupsPerProducer * (kMembers + 1);
    const bool allRan = WaitUntil([&] {
        manager.RunMainThreadJobs(1000);
        return finished.load() == expected;
    });
    for (auto& thread : threads) thread.join();
    // Jobs still queued after a failed wait must not outlive their groups.
    if (!allRan) manager.Shutdown();
    ASSERT_TRUE(allRan) << finished.load() << " of " << expected;
    EXPECT_EQ(refused.load(), 0);
    for (const auto& group : groups) {
        EXPECT_TRUE(group->orderOk.load());
        EXPECT_EQ(group->checked.load(), 1);
    }
    EXPECT_EQ(manager.tokens.Count(), 0);
}

TEST_F(JobManagerTest, ManyProducersWithTokensAndNestedJobs)
{
    manager.Init(6);
    RunProducers(manager, 8, 100);
}

TEST_F(JobManagerTest, ManyProducersAcrossMoreThanEightWorkers)
{
    manager.Init(14);  // twelve workers: candidates are picked at random
    ASSERT_EQ(manager.workerCount, 12);
    RunProducers(manager, 6, 30);
    manager.Shutdown();
}

// ---- process exit ------------------------------------------------------------

void FinishAfterAWhile(void* argument)
{
    static_cast<std::atomic<bool>*>(argument)->store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::fputs("job finished before exit\n", stderr);
}

TEST(JobManagerExit, CleanExitJoinsTheWorkerThreads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::atomic<bool> started{false};
            g_pJobManager = new JobManager();
            g_pJobManager->Init(3);
            g_pJobManager->SubmitTask(FinishAfterAWhile, &started);
            while (!started.load()) std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "job finished before exit");
}

} // namespace
