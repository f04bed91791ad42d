/*
 * Drives the time source built-ins through a frame loop that the tests step by hand, and checks
 * which callbacks run, in which order and with which arguments. In the first fixture the
 * registered test callback notes its tag in fired_ and then hands over to onFire_, which lets a
 * test cancel sources or throw from inside a running callback. Frame supplies the time and Create
 * builds the sources under test. Sources and frame rates are global, so both fixtures free the
 * sources on the way out. The second fixture uses a callback of its own to show that a source
 * keeps its argument array alive through a garbage collection.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Ref_Exists.h"
#include "engine/Files/Function/TimeSource.h"
#include "engine/Files/Function/TimeSource_Functions.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "tests/engine/Files/Code/gc_test_support.h"
#include "tests/engine/Files/Function/collection_test_support.h"
#include "tests/support/CallByName.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class TimeSourceTest : public CollectionTest::Fixture {
protected:
    void SetUp() override
    {
        CollectionTest::Fixture::SetUp();
        TimeSourceFunctions_Register();
        TimeSource_FreeAll();
        RuntimeTest::BeginLogCapture();
        fired_.clear();
        // The tag is recorded before onFire_ runs, so a callback that throws or cancels itself
        // still shows up in fired_, and a test can read fired_.size() inside onFire_ with the
        // current call already counted. A call without arguments is recorded as -1, which is what
        // call_later's callbacks produce.
        CollectionTest::CallbackBody = [this](RValue&, int argc, RValue* args) {
            fired_.push_back(argc > 0 ? args[0].val : -1.0);
            if (onFire_) onFire_(argc, args);
        };
    }
    void TearDown() override
    {
        // The lambdas stored here capture locals of the test body by reference. Those locals are
        // gone by now, so the function is dropped before anything else is torn down.
        onFire_ = nullptr;
        TimeSource_FreeAll();
        MainLoop_SetFrameRates(0, 0);
        RuntimeTest::EndLogCapture();
        CollectionTest::Fixture::TearDown();
    }

    // One frame of the given length: roots 0 and 2 get it from the main
    // loop, root 1 as delta_time in the stage.
    static void Frame(int64_t micros)
    {
        // The frame rates and the accumulated time must be in place before the tick, because the
        // tick is what walks the sources and fires them.
        MainLoop_SetFrameRates(60, micros);
        TimeSource_Accumulate(micros);
        TimeSource_Tick();
    }

    // time_source_create with a callback (the test's built-in) and an
    // argument array holding tag; the handle, started unless asked not to.
    RValue Create(double parent, double period, int32_t units, double reps, double expiry = 1, double tag = 0,
                  bool start = true)
    {
        RValue handle = With("time_source_create",
                             {Real(parent), Real(period), Real(units), Callback(), Reals({tag}), Real(reps),
                              Real(expiry)});
        // A refused creation answers a plain -1 instead of a reference, and that must not be
        // passed on to time_source_start.
        if (start && handle.Kind() == KIND_REF) {
            RValue copy = handle;
            With("time_source_start", {copy});
        }
        return handle;
    }

    std::vector<double> fired_;
    std::function<void(int argc, RValue* args)> onFire_;
};

TEST_F(TimeSourceTest, PeriodsUnitsRepetitionsAndExpiry)
{
    struct Row {
        const char* what;
        // 0 counts the period in seconds, 1 counts it in frames.
        int32_t units;
        double period;
        // The number of firings; -1 repeats without end.
        double reps;
        // 1 waits until the whole period has passed, 0 accepts the frame nearest to it.
        double expiry;
        std::vector<int64_t> frames; // frame lengths, microseconds
        int expectedCalls;
    };
    // The seconds rows are exact to the microsecond. 16667 + 16667 + 16666 is 50000, just 0.05 s,
    // so the source fires; with 16665 as the last frame the sum is 49999 and it does not. With
    // 16000 the sum is 49334, which is 666 short: expiry 0 fires there, expiry 1 waits. In the
    // last row thirty frames add up to only 500010 microseconds, half of the one second asked for.
    const std::vector<Row> rows = {
        {"one frame, once", 1, 1, 1, 1, {16667, 16667, 16667}, 1},
        {"one frame, endless", 1, 1, -1, 1, {16667, 16667, 16667, 16667}, 4},
        {"three frames, twice", 1, 3, 2, 1, std::vector<int64_t>(10, 16667), 2},
        {"frames ignore slow frames", 1, 2, -1, 1, {1000000, 1000000, 1000000, 1000000}, 2},
        {"0.05 s after, 16.7 ms frames", 0, 0.05, 1, 1, {16667, 16667, 16666, 16667}, 1},
        {"0.05 s after needs the full time", 0, 0.05, 1, 1, {16667, 16667, 16665}, 0},
        {"0.05 s nearest fires a little early", 0, 0.05, 1, 0, {16667, 16667, 16000}, 1},
        {"0.05 s after waits for the full time", 0, 0.05, 1, 1, {16667, 16667, 16000}, 0},
        {"a tiny period fires once per frame", 0, 0.000001, -1, 1, {100000, 100000, 100000}, 3},
        {"seconds ignore frame counts", 0, 1, -1, 1, std::vector<int64_t>(30, 16667), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fired_.clear();
        Create(0, row.period, row.units, row.reps, row.expiry);
        for (int64_t micros : row.frames) Frame(micros);
        EXPECT_EQ(static_cast<int>(fired_.size()), row.expectedCalls);
        // Endless sources would otherwise go on firing during the next row and spoil its count.
        TimeSource_FreeAll();
    }
}

TEST_F(TimeSourceTest, NothingRunsBeforeStartAndArgumentsReachTheCallback)
{
    RValue handle = Create(1, 1, 1, -1, 1, 42, false);
    ASSERT_EQ(handle.Kind(), KIND_REF);
    // A handle carries the reference type in its upper 32 bits and the source's id in the lower
    // ones, which is why v32 alone serves as the id below.
    EXPECT_EQ(static_cast<uint64_t>(handle.v64) >> 32, 0x8000005u);
    Frame(16667);
    EXPECT_TRUE(fired_.empty());
    With("time_source_start", {handle});
    Frame(16667);
    EXPECT_EQ(fired_, std::vector<double>{42});
    EXPECT_TRUE(Ref_Exists(TimeSource_RefType, handle.v32));
    // call_cancel also accepts a handle made by time_source_create, and the source is gone at
    // once, not at the next tick.
    With("call_cancel", {handle});
    EXPECT_FALSE(Ref_Exists(TimeSource_RefType, handle.v32));
    Frame(16667);
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(TimeSourceTest, ErrorsAndMessages)
{
    struct Row {
        std::vector<RValue> args;
        const char* error;
    };
    // Each row keeps the arguments before the faulty one valid, so the message can come only from
    // the check meant. An empty argument array passes, as the repetition rows show by getting past
    // it.
    const std::vector<Row> rows = {
        {{Real(0), Real(1), Real(1)}, "time_source_create: 4-7 arguments are required"},
        {{Real(0), Real(1), Real(2), Callback()}, "Illegal time source unit type: 2"},
        {{Real(0), Real(1), Real(1), Real(1.0e9)}, "Time source callback must be a method or function"},
        {{Real(0), Real(1), Real(1), Callback(), Real(3)}, "Time source callback arguments must be an array"},
        {{Real(0), Real(1), Real(1), Callback(), Reals({}), Real(0)}, "Illegal time source repetition value: 0"},
        {{Real(0), Real(1), Real(1), Callback(), Reals({}), Real(-2)}, "Illegal time source repetition value: -2"},
        {{Real(0), Real(1), Real(1), Callback(), Reals({}), Real(1), Real(2)}, "Illegal time source expiry type: 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("time_source_create", row.args); }), row.error);
    }

    RuntimeTest::Logged.clear();
    // An unknown parent is no runtime error: the call logs a message and returns -1, so a script
    // carries on.
    EXPECT_EQ(With("time_source_create", {Real(77), Real(1), Real(1), Callback()}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("Error: Index 77 does not correspond to an existing time source\n"),
              std::string::npos);
    With("time_source_start", {Real(0)});
    EXPECT_NE(RuntimeTest::Logged.find("Error: Cannot change the state of a stateless built-in time source\n"),
              std::string::npos);
    RuntimeTest::Logged.clear();
    With("time_source_start", {Real(1)}); // the game's source has a state
    EXPECT_EQ(RuntimeTest::Logged, "");

    // Periods below the smallest are raised with a warning.
    RuntimeTest::Logged.clear();
    Create(0, 0.5, 1, 1);
    EXPECT_NE(RuntimeTest::Logged.find("Warning"), std::string::npos);
    Frame(16667);
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(TimeSourceTest, ChildrenOfASourceCountOnlyWhileItRuns)
{
    // The parent's period of 100 frames is far longer than the test, so tag 1 never appears and
    // each entry in fired_ comes from the child. The child is started at once, yet it stands still
    // under a parent that is not running.
    RValue parent = Create(1, 100, 1, -1, 1, 1, false);
    Create(parent.v32, 1, 1, -1, 1, 2);
    Frame(16667);
    EXPECT_TRUE(fired_.empty()); // the parent has not started
    With("time_source_start", {parent});
    Frame(16667);
    // One entry only: the frame that passed before the parent started is not made up for.
    EXPECT_EQ(fired_, std::vector<double>{2});
}

TEST_F(TimeSourceTest, CallbacksThatCancelSourcesOrThrowLeaveTheTreeSound)
{
    // A callback that cancels itself, its parent and a sibling; the sibling
    // after it in the walk never runs, the one before it ran.
    RValue parent = Create(0, 1000, 1, -1, 1, 0);
    const double parentId = parent.v32;
    // The children run in the order they were created, so the tags 1, 2 and 3 also give their
    // places in the walk.
    RValue first = Create(parentId, 1, 1, -1, 1, 1);
    RValue canceller = Create(parentId, 1, 1, -1, 1, 2);
    RValue last = Create(parentId, 1, 1, -1, 1, 3);
    onFire_ = [&](int, RValue* args) {
        if (args[0].val != 2) return;
        // The running source goes first, then the parent that owns the list being walked, then a
        // sibling still to come. The walk has to survive all three removals made from within one
        // callback.
        for (const RValue* h : {&canceller, &parent, &last}) {
            std::vector<RValue> one = {*h};
            With("call_cancel", one);
        }
    };
    Frame(16667);
    EXPECT_EQ(fired_, (std::vector<double>{1, 2}));
    // Nobody cancels first by name; it disappears because cancelling the parent takes its children
    // along.
    for (const RValue* h : {&parent, &first, &canceller, &last}) EXPECT_FALSE(TimeSource_Exists(h->v32));
    Frame(16667);
    EXPECT_EQ(fired_.size(), 2u);

    // A throwing callback ends the stage; what it cancelled first is gone,
    // and the next frame runs the rest.
    fired_.clear();
    RValue thrower = Create(0, 1, 1, -1, 1, 5);
    RValue other = Create(0, 1, 1, -1, 1, 6);
    onFire_ = [&](int, RValue* args) {
        if (args[0].val != 5) return;
        std::vector<RValue> one = {thrower};
        With("call_cancel", one);
        ReportRuntimeError("callback failed");
    };
    EXPECT_EQ(RuntimeTest::ErrorOf([] { Frame(16667); }), "callback failed");
    EXPECT_FALSE(TimeSource_Exists(thrower.v32));
    Frame(16667);
    // Tag 5 comes from the frame that threw and 6 from the frame after it. A second 5 would mean
    // the cancelled source had survived the error, and a second 6 that the failed frame had still
    // reached other.
    EXPECT_EQ(fired_, (std::vector<double>{5, 6}));
    EXPECT_TRUE(TimeSource_Exists(other.v32));
}

TEST_F(TimeSourceTest, CallLaterFiresOnceAndGoesAwayOrRepeatsUntilCancelled)
{
    // Two frames, with no time_source_start: call_later's source runs from the moment it is made.
    // Without a fourth argument it fires once and is then removed.
    RValue once = With("call_later", {Real(2), Real(1), Callback()});
    ASSERT_EQ(once.Kind(), KIND_REF);
    Frame(16667);
    EXPECT_TRUE(fired_.empty());
    Frame(16667);
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_FALSE(TimeSource_Exists(once.v32));

    fired_.clear();
    // 0.01 s is shorter than a 16667 microsecond frame, so it fires in each frame. It cancels
    // itself in the third call, and the remaining three of the six frames add nothing.
    RValue repeating = With("call_later", {Real(0.01), Real(0), Callback(), Real(1)});
    onFire_ = [&](int, RValue*) {
        if (fired_.size() == 3) {
            std::vector<RValue> one = {repeating};
            With("call_cancel", one);
        }
    };
    for (int i = 0; i < 6; ++i) Frame(16667);
    EXPECT_EQ(fired_.size(), 3u);
    EXPECT_FALSE(TimeSource_Exists(repeating.v32));

    // The game's source is paused: call_later's sources stand still.
    fired_.clear();
    With("call_later", {Real(1), Real(1), Callback()});
    // The state is set directly on the game's source, which shows that call_later hangs its
    // sources below that one.
    static_cast<CStatefulTimeSource*>(TimeSource_Find(TimeSource_Game))->m_State = TimeSourceState_Paused;
    Frame(16667);
    EXPECT_TRUE(fired_.empty());
    static_cast<CStatefulTimeSource*>(TimeSource_Find(TimeSource_Game))->m_State = TimeSourceState_Active;
    Frame(16667);
    EXPECT_EQ(fired_.size(), 1u);
}

// A source's callback and argument array live only in its holder.
class TimeSourceCollectionTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        // The function table is emptied first, so that check_callback is found among freshly
        // registered functions and callbackId_ fits this table.
        Function_FreeAll();
        TimeSourceFunctions_Register();
        Function_Add("check_callback", Check, -1, true);
        ASSERT_TRUE(Function_Find("check_callback", &callbackId_));
        Seen = 0;
    }
    void TearDown() override
    {
        TimeSource_FreeAll();
        Function_FreeAll();
        GCTest::TearDown();
    }
    static void Check(RValue&, CInstance*, CInstance*, int argc, RValue* args)
    {
        // A failed ASSERT only leaves this callback, not the test. Seen then stays 0 and the
        // comparison with 9 in the test fails as well.
        ASSERT_EQ(argc, 1);
        ASSERT_EQ(args[0].Kind(), KIND_STRUCT);
        const RValue* value = args[0].pObj->FindSlot(Code_Variable_FindOrAdd("value"));
        ASSERT_NE(value, nullptr);
        Seen = value->val;
    }
    static RValue Call(const char* name, std::vector<RValue> args) { return CallByName(name, std::move(args)); }

    // Static because the callback is a plain function without access to the fixture; SetUp
    // therefore has to reset it for each test.
    static inline double Seen = 0;
    int32_t callbackId_ = -1;
};

TEST_F(TimeSourceCollectionTest, HoldersKeepCallbackArgumentsAliveThroughACollection)
{
    RValue args{};
    ArrayValue_New(&args, 1);
    ZQObjectBase* s = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    s->AddReal("value", 9, 0);
    args.pArray->elements[0].InitObject(s);
    RValue handle = Call("time_source_create", {Real(0), Real(1), Real(1), Real(callbackId_), args, Real(-1)});
    // Gives up the test's own hold on the array, so that from here on only the source can keep the
    // array and its struct alive.
    args.Free();
    Call("time_source_start", {handle});
    GC_Collect(4);
    MainLoop_SetFrameRates(60, 16667);
    // No time is accumulated before this tick; a source that counts frames needs only the tick
    // itself.
    TimeSource_Tick();
    EXPECT_EQ(Seen, 9.0);
    MainLoop_SetFrameRates(0, 0);
}

} // namespace
