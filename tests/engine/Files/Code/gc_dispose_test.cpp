// Dispose members: called once before an object is freed, and never able to
// stop the collector from freeing.

#include "tests/engine/Files/Code/gc_test_support.h"

#include <chrono>
#include <thread>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Run/GameClock.h"

namespace {

struct DisposeLog {
    std::vector<ZQObjectBase*> selves;
    ZQObjectBase* keepIn = nullptr; // when set, the dispose method stores self there
    int32_t keepSlot = 0;
    bool makeMore = false;          // when set, each call makes a new disposable struct
    int32_t sleepMicros = 0;        // wall time each call lets pass
    ZQObjectBase* method = nullptr;
    int32_t disposeSlot = -1;
};
DisposeLog* g_DisposeLog = nullptr;

void DisposeRoutine(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    ZQObjectBase* object = Instance_AsObject(self);
    g_DisposeLog->selves.push_back(object);
    if (g_DisposeLog->sleepMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(g_DisposeLog->sleepMicros));
    if (g_DisposeLog->keepIn != nullptr) g_DisposeLog->keepIn->SetSlotObject(g_DisposeLog->keepSlot, object, 0);
    if (g_DisposeLog->makeMore) {
        ZQObjectBase* next = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        next->SetSlotObject(g_DisposeLog->disposeSlot, g_DisposeLog->method, 0);
        // Some garbage of its own as well.
        ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    }
    result.kind = KIND_UNDEFINED;
}

class GCDisposeTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        g_DisposeLog = &log_;
        MainLoop_SetRunning(true);
        auto* method = new CScriptRef();
        method->m_Native = &DisposeRoutine;
        // The method object lives in the root, as a script's function would.
        Link(root_, 30, method);
        log_.method = method;
        log_.disposeSlot = disposeSlot_;
    }
    void TearDown() override
    {
        log_.keepIn = nullptr;
        log_.makeMore = false;
        log_.sleepMicros = 0;
        GameClock_SetStepped(false);
        GCTest::TearDown();
        g_DisposeLog = nullptr;
    }

    ZQObjectBase* NewDisposable()
    {
        ZQObjectBase* object = NewStruct();
        Link(object, disposeSlot_, log_.method);
        return object;
    }

    DisposeLog log_;
};

TEST_F(GCDisposeTest, RunsOnceWithTheObjectAsSelfThenALaterCollectionFreesIt)
{
    ZQObjectBase* object = NewDisposable();
    ZQObjectBase* child = NewStruct();
    Link(object, 1, child);
    CWeakRef* watch = Watch(object, 10);
    CWeakRef* watchChild = Watch(child, 11);

    GC_Collect(0);
    ASSERT_EQ(log_.selves.size(), 1u);
    EXPECT_EQ(log_.selves[0], object);
    // Kept for this collection, with what it holds.
    EXPECT_EQ(watch->m_Target, object);
    EXPECT_EQ(watchChild->m_Target, child);
    EXPECT_NE(object->m_Flags & ZQOBJECT_FLAG_DISPOSED, 0);

    GC_Collect(0);
    EXPECT_EQ(log_.selves.size(), 1u);
    EXPECT_EQ(watch->m_Target, nullptr);
    EXPECT_EQ(watchChild->m_Target, nullptr);
}

// While an input recording is made or played back, a step's budget counts
// the collector's work: how far each step gets, and so what is freed in
// which frame, is the same however much wall time passes, here in dispose
// calls that take long, and the collector thread (whose batches end when
// the system lets it run) is left out.
TEST_F(GCDisposeTest, SteppedGameClockMakesEachStepsWorkIndependentOfWallTime)
{
    GC_StartThread();
    GameClock_SetStepped(true);
    GC_SetTargetFrameTime(200);
    auto collect = [&](int32_t sleepMicros) {
        log_.sleepMicros = sleepMicros;
        log_.selves.clear();
        // Each round starts from the collector's first estimates.
        g_Collector.estimate = 0.0f;
        g_Collector.previousLive = -1;
        // A live chain to mark and garbage to sweep, each larger than a step's work.
        ZQObjectBase* holder = root_;
        for (int i = 0; i < 3000; ++i) {
            ZQObjectBase* next = NewStruct();
            Link(holder, holder == root_ ? 40 : 1, next);
            holder = next;
        }
        for (int i = 0; i < 3000; ++i) NewStruct();
        for (int i = 0; i < 20; ++i) NewDisposable();
        std::vector<int32_t> touched;
        bool threadUsed = false;
        do {
            GC_Collect(-1);
            threadUsed = threadUsed || g_Collector.threadInUse;
            GCStats stats;
            GC_GetStats(&stats);
            touched.push_back(stats.objectsTouched);
        } while (GC_GetState() != GCState_Idle && touched.size() < 2000);
        EXPECT_FALSE(threadUsed) << "slept " << sleepMicros;
        EXPECT_EQ(log_.selves.size(), 20u) << "slept " << sleepMicros;
        // Whatever is left of this round goes before the next begins.
        Unlink(root_, 40);
        log_.sleepMicros = 0;
        GC_RequestFullCollection();
        GC_Collect(-1);
        return touched;
    };
    // The first round leaves the remembered holders and their member maps
    // as every later round finds them.
    (void)collect(0);
    const std::vector<int32_t> quick = collect(0);
    EXPECT_GT(quick.size(), 4u) << "the budget splits the collection into steps";
    EXPECT_EQ(collect(3000), quick);
    EXPECT_EQ(collect(0), quick);
    GC_StopThread();
}

TEST_F(GCDisposeTest, OnlyWhileTheMainLoopRuns)
{
    MainLoop_SetRunning(false);
    ZQObjectBase* object = NewDisposable();
    CWeakRef* watch = Watch(object, 10);
    GC_Collect(0);
    EXPECT_TRUE(log_.selves.empty());
    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST_F(GCDisposeTest, StoredSomewhereReachableItSurvivesAndCanBeDisposedAgainLater)
{
    ZQObjectBase* object = NewDisposable();
    CWeakRef* watch = Watch(object, 10);
    log_.keepIn = root_;
    log_.keepSlot = 40;

    GC_Collect(0);
    ASSERT_EQ(log_.selves.size(), 1u);
    log_.keepIn = nullptr;
    GC_Collect(0);
    GC_Collect(0);
    EXPECT_EQ(watch->m_Target, object);
    EXPECT_EQ(object->m_Flags & ZQOBJECT_FLAG_DISPOSED, 0) << "marking clears the dispose-called flag";

    Unlink(root_, 40);
    CollectUntilIdle();
    EXPECT_EQ(log_.selves.size(), 2u);
    CollectUntilIdle();
    EXPECT_EQ(watch->m_Target, nullptr);
    EXPECT_EQ(log_.selves.size(), 2u);
}

TEST_F(GCDisposeTest, AnObjectOnlyADisposedObjectReachesIsNotDisposedTwice)
{
    ZQObjectBase* a = NewDisposable();
    CWeakRef* watchA = Watch(a, 10);
    GC_Collect(0);
    ASSERT_EQ(log_.selves.size(), 1u);
    // b, disposed next, holds a: a is kept once more, flag and all.
    ZQObjectBase* b = NewDisposable();
    Link(b, 1, a);
    GC_Collect(0);
    ASSERT_EQ(log_.selves.size(), 2u);
    EXPECT_EQ(log_.selves[1], b);
    EXPECT_NE(a->m_Flags & ZQOBJECT_FLAG_DISPOSED, 0);
    GC_Collect(0);
    GC_Collect(0);
    EXPECT_EQ(log_.selves.size(), 2u);
    EXPECT_EQ(watchA->m_Target, nullptr);
}

TEST_F(GCDisposeTest, DroppedFromAnOldObjectItIsDisposedOnce)
{
    // Kept while the root held it, the root remembered in generation 0's map.
    ZQObjectBase* object = NewDisposable();
    CWeakRef* watch = Watch(object, 10);
    Link(root_, 20, object);
    GC_Collect(0);
    EXPECT_TRUE(log_.selves.empty());
    Unlink(root_, 20);
    // The next collection of its own generation finds it let go.
    GC_Collect(0);
    ASSERT_EQ(log_.selves.size(), 1u);
    for (int i = 0; i < 3; ++i) GC_Collect(0);
    GC_Collect(1);
    EXPECT_EQ(log_.selves.size(), 1u);
    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST_F(GCDisposeTest, DisposeMethodsThatKeepMakingDisposableObjectsDoNotStopFreeing)
{
    log_.makeMore = true;
    NewDisposable();
    GC_Collect(0);
    GC_Collect(0);
    const int32_t settled = LiveObjects();
    for (int i = 0; i < 30; ++i) GC_Collect(0);
    EXPECT_EQ(log_.selves.size(), 32u) << "one dispose call per collection";
    EXPECT_LE(LiveObjects(), settled) << "every collection frees what the previous one disposed";
}

TEST_F(GCDisposeTest, AThrowingDisposeMethodAbandonsTheCollectionAndIsNotCalledAgain)
{
    auto* thrower = new CScriptRef();
    thrower->m_Native = [](RValue&, CInstance*, CInstance*, int, RValue*) { throw std::runtime_error("dispose"); };
    Link(root_, 31, thrower);
    ZQObjectBase* object = NewStruct();
    Link(object, disposeSlot_, thrower);
    CWeakRef* watch = Watch(object, 10);

    EXPECT_THROW(GC_Collect(0), std::runtime_error);
    EXPECT_EQ(GC_GetState(), GCState_Idle);
    EXPECT_EQ(watch->m_Target, object);
    GC_Collect(0);
    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST(MethodInvoke, CallsMethodValuesWithTheirBoundSelfAndIgnoresOthers)
{
    static ZQObjectBase* seenSelf;
    static ZQObjectBase* seenOther;
    auto* method = new CScriptRef();
    method->m_Native = [](RValue& result, CInstance* self, CInstance* other, int argc, RValue*) {
        seenSelf = Instance_AsObject(self);
        seenOther = Instance_AsObject(other);
        result.kind = KIND_INT32;
        result.v32 = argc;
    };
    ZQObjectBase* caller = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    ZQObjectBase* bound = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue value{};
    value.InitObject(method);
    RValue result{};
    result.kind = KIND_UNDEFINED;

    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result, &value, 0, nullptr), 0);
    EXPECT_EQ(seenSelf, caller);
    EXPECT_EQ(seenOther, caller);

    method->m_BoundSelf.InitObject(bound);
    RValue args[2]{};
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result, &value, 2, args), 0);
    EXPECT_EQ(seenSelf, bound);
    EXPECT_EQ(seenOther, caller);
    EXPECT_EQ(result.v32, 2);

    RValue number{};
    number.InitReal(3.0);
    RValue plain{};
    plain.InitObject(caller);
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result, &number, 0, nullptr), 1);
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result, &plain, 0, nullptr), 1);

    method->m_BoundSelf.SetUnset();
    delete method;
    delete caller;
    delete bound;
}

} // namespace
