// The request list: posted events, finished requests and progress events as
// the HTTP-events step hands them to scripts, recorded by a performer of the
// test's own in place of the object events.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

// Drives the request list through its step: tests post events or build requests, the step hands
// each event to a recording performer, and the tests compare what was recorded. The performer
// copies the numbers out of the event's map at once, because the step frees that map after the
// event. A hook lets a test run code inside an event. List, maps and buffers are shared by the
// whole process, so the fixture drains and clears them around each test.
struct Seen {
    int32_t kind;
    int32_t map;
    double number; // the map's "n", or -1
    double thread; // the map's "t", or -1
};

// Filled while the step runs, not when an event is posted, so tests can post from other threads
// and read this without a lock.
std::vector<Seen> g_Seen;
// Called after the event is recorded, so events it posts come later in the record.
void (*g_During)(int32_t kind) = nullptr;

// Gives -1 for a missing map, a missing key and a value that is not a number alike.
double Entry(int32_t map, const char* key)
{
    DsMutexGuard lock; // other threads grow the map table
    auto* m = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, map));
    if (m == nullptr) return -1;
    RValue k{};
    RValue_MakeString(&k, key);
    DsMapEntry* e = m->Find(k);
    // The entry belongs to the map, not to the key, so the key can be freed first; the lock is
    // held until the return.
    k.Free();
    return e != nullptr && e->value.Kind() == KIND_NUMBER ? e->value.val : -1;
}

void Record(int32_t kind)
{
    // Names the current event's map only while the event runs; outside the step it is -1.
    const int32_t map = EventContext.async_load;
    g_Seen.push_back({kind, map, Entry(map, "n"), Entry(map, "t")});
    if (g_During != nullptr) g_During(kind);
}

int NumberedMap(double n, double thread = -1)
{
    // Two entries, each a key, a number and a string; with a null string the number is the value.
    return CreateDsMap(2, "n", n, static_cast<const char*>(nullptr), "t", thread, static_cast<const char*>(nullptr));
}

class AsyncRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        // Replaced before the step below, so leftover events go to the recorder, whose list is
        // then cleared.
        previous_ = AsyncEvent_SetPerformer(Record);
        ProcessHTTPResults(); // whatever earlier tests left
        g_Seen.clear();
        g_During = nullptr;
    }
    void TearDown() override
    {
        // Cleared before the last step, which may still deliver events and must not run a test's
        // hook for them.
        g_During = nullptr;
        ProcessHTTPResults();
        // Put back only after that step, so what is left over still reaches the recorder.
        AsyncEvent_SetPerformer(previous_);
        Buffer_FreeAll();
        DsTables_Reset();
    }
    AsyncEventPerformer previous_ = nullptr;
};

TEST_F(AsyncRequestTest, PostedEventsArriveInTheNextStepInOrderAndTheirMapsGo)
{
    const int a = NumberedMap(1);
    const int b = NumberedMap(2);
    AsyncEvent_Post(a, 70);
    AsyncEvent_Post(b, 75);
    EXPECT_TRUE(g_Seen.empty());
    ProcessHTTPResults();
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(g_Seen[0].kind, 70);
    EXPECT_EQ(g_Seen[0].number, 1);
    EXPECT_EQ(g_Seen[1].kind, 75);
    EXPECT_EQ(g_Seen[1].number, 2);
    EXPECT_EQ(DsTable_At(DS_KIND_MAP, a), nullptr);
    EXPECT_EQ(DsTable_At(DS_KIND_MAP, b), nullptr);
    EXPECT_EQ(EventContext.async_load, -1);
    ProcessHTTPResults();
    EXPECT_EQ(g_Seen.size(), 2u) << "delivered once";
}

TEST_F(AsyncRequestTest, IdsCountUpAndAreNeverReused)
{
    HTTP_REQ_CONTEXT* first = AsyncEvent_Post(-1, 70);
    // Copied now, as the step further down delivers this event and the list drops it.
    const int32_t id = first->id;
    AsyncEvent_Post(-1, 70);
    // A request draws its id from the same counter as posted events: id, id + 1, then id + 2 here.
    // Its four data bytes start as 0xFF.
    auto* request = new HTTP_REQ_CONTEXT("u", 4, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(request->id, id + 2);
    EXPECT_EQ(request->data[3], 0xFF);
    EXPECT_EQ(request->httpStatus.load(), 200);
    EXPECT_GE(request->headerMap, 0);
    const int32_t headers = request->headerMap;
    Http_RemoveRequest(request);
    EXPECT_EQ(DsTable_At(DS_KIND_MAP, headers), nullptr);
    ProcessHTTPResults();
    auto* later = new HTTP_REQ_CONTEXT(nullptr, 0, nullptr, nullptr, nullptr, false);
    // Neither removing a request nor emptying the list turns the counter back.
    EXPECT_EQ(later->id, id + 3);
    Http_RemoveRequest(later);
}

int g_Freed = 0;

// Hands over a map although its kind raises no event, so the test can see that the map is freed
// all the same.
int ProcessBelowSixty(HTTP_REQ_CONTEXT*, void*, int* asyncMap)
{
    *asyncMap = NumberedMap(9);
    return 59;
}

void CountFree(HTTP_REQ_CONTEXT*)
{
    ++g_Freed;
}

TEST_F(AsyncRequestTest, AKindBelowSixtyFreesTheRequestWithoutAnEvent)
{
    g_Freed = 0;
    // The constructor itself puts the request on the list; nothing else adds it before the step.
    auto* request = new HTTP_REQ_CONTEXT(nullptr, 0, ProcessBelowSixty, CountFree, nullptr, false);
    ProcessHTTPResults();
    EXPECT_TRUE(g_Seen.empty()) << "not finished yet";
    // The release store makes earlier writes visible to a thread that reads the state with
    // acquire.
    request->state.store(HTTP_STATE_DONE, std::memory_order_release);
    ProcessHTTPResults();
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(g_Freed, 1);
    EXPECT_EQ(DsMap_ResourceCount(nullptr, nullptr), 0) << "its map and header map are gone";
}

int ProcessProgress(HTTP_REQ_CONTEXT*, void*, int* asyncMap)
{
    *asyncMap = NumberedMap(5);
    return ASYNC_EVENT_HTTP;
}

TEST_F(AsyncRequestTest, ReceivingRequestsRaiseProgressEventsUntilTheyFinish)
{
    auto* request = new HTTP_REQ_CONTEXT("http://x/", 0, ProcessProgress, nullptr, nullptr, false);
    // The counts are stored before the state, so whoever sees the request receiving also sees 40
    // of 100 bytes.
    request->contentLength.store(100);
    request->bytesReceived.store(40);
    request->state.store(HTTP_STATE_RECEIVING, std::memory_order_release);
    ProcessHTTPResults();
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].kind, ASYNC_EVENT_HTTP);
    EXPECT_EQ(Entry(g_Seen[0].map, "id"), -1) << "the progress map is gone after its event";
    request->state.store(HTTP_STATE_DONE, std::memory_order_release);
    ProcessHTTPResults();
    // The progress event left the request on the list; once it is done, one more event comes, with
    // the map made by its own callback.
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(g_Seen[1].number, 5);
}

TEST_F(AsyncRequestTest, BuffersPostedWithAnEventAreFreedAfterIt)
{
    const int32_t buffer = Buffer_Create(16, 1, 1);
    ASSERT_GE(buffer, 0);
    AsyncEvent_PostWithBuffer(NumberedMap(1), buffer, 73);
    // Buffer -1 stands for none, and the event is still delivered.
    AsyncEvent_PostWithBuffer(NumberedMap(2), -1, 73);
    ProcessHTTPResults();
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(Buffer_GetByIndex(buffer), nullptr);
}

TEST_F(AsyncRequestTest, EventsPostedDuringTheStepAreDeliveredInTheSameStep)
{
    g_During = [](int32_t kind) {
        // Only kind 70 posts another event. Without this test each event would post the next, and
        // the step would not run out.
        if (kind == 70) AsyncEvent_Post(NumberedMap(2), 71);
    };
    AsyncEvent_Post(NumberedMap(1), 70);
    ProcessHTTPResults();
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(g_Seen[1].kind, 71);
}

// A thread that holds "DsMutex" may post while the step runs: posting never
// waits for the list lock, so the two locks are never taken in reverse order.
TEST_F(AsyncRequestTest, PostingUnderTheDataStructureLockDoesNotWaitForTheStep)
{
    std::atomic<bool> posted{false};
    std::thread poster([&] {
        DsMutexGuard lock;
        AsyncEvent_Post(NumberedMap(1), 70);
        // Set while the lock is still held. If posting waited for a step that itself waits for
        // this lock, the loop below would never end, so a failure shows as a hang.
        posted = true;
    });
    while (!posted) ProcessHTTPResults();
    poster.join();
    // Picks up the event if no step in the loop did; either way it is recorded once.
    ProcessHTTPResults();
    EXPECT_EQ(g_Seen.size(), 1u);
}

// Eight threads post while frames run: every event arrives once, and each
// thread's events in the order that thread posted them.
TEST_F(AsyncRequestTest, EventsFromManyThreadsArriveOnceInEachThreadsOrder)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 10000;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it.
        threads.emplace_back([t, &done] {
            for (int i = 0; i < kEach; ++i) AsyncEvent_Post(NumberedMap(i, t), 70);
            ++done;
        });
    }
    while (done.load() < kThreads) ProcessHTTPResults();
    for (std::thread& t : threads) t.join();
    // Delivers whatever was posted after the loop's last step began; with all threads joined,
    // nothing more can come.
    ProcessHTTPResults();
    // Holds the number due next from each thread. After 0 and 1 from thread 2 its entry is 2, so a
    // lost, doubled or swapped event fails at once.
    std::vector<int> next(kThreads, 0);
    ASSERT_EQ(g_Seen.size(), static_cast<size_t>(kThreads * kEach));
    for (const Seen& s : g_Seen) {
        const int t = static_cast<int>(s.thread);
        // A map without a thread number reads as -1, which must not be used as an index.
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        ASSERT_EQ(s.number, next[t]) << "thread " << t;
        ++next[t];
    }
    EXPECT_EQ(DsMap_ResourceCount(nullptr, nullptr), 0);
}

} // namespace
