// Event dispatch: the lookup with inherited events, the identity of the
// running handler, the room-change filter, the depth guard, event_inherited,
// timeline moments, and how script exceptions leave the dispatch state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Script/Script_Main.h"
#include "tests/engine/Files/Script/script_test_image.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Compares all three EventContext fields as one value, so a single expectation covers type, number
// and object, and a vector of them covers a whole sequence of handlers.
struct Identity {
    int32_t type, number, object;
    bool operator==(const Identity&) const = default;
};

// Copies the global EventContext at the moment of the call. Call it inside a handler to get the
// running event; outside any dispatch the tests expect {0, 0, -1}.
Identity Now()
{
    return {EventContext.event_type, EventContext.event_number, EventContext.event_object};
}

class DispatchTest : public WorldTest {
protected:
    // The function table is emptied before the event and timeline builtins are registered, so
    // CallBuiltinByName finds event_inherited, event_user and event_perform in a table that holds
    // nothing from an earlier test.
    void SetUp() override
    {
        WorldTest::SetUp();
        Function_FreeAll();
        Event_RegisterFunctions();
        TimeLine_RegisterFunctions();
    }
};

TEST_F(DispatchTest, HandlerSeesItsIdentityAndTheOldOneComesBack)
{
    MakeObject(0);
    MakeObject(1, 0);
    // The last argument of AddEvent is the index into Handlers that the event runs; -1 makes an
    // event that exists but has no code.
    AddEvent(0, EventKind_Step, 0, 0);
    AddEvent(0, EventKind_Alarm, 3, -1); // exists without code
    FinishObjects();
    CInstance* child = Spawn(1);

    Identity seen{};
    Handlers[0] = [&](CInstance*, CInstance*) { seen = Now(); };
    // Values that no dispatch here would set. They tell a real restore of the previous identity
    // apart from a reset to the idle {0, 0, -1}.
    EventContext.event_type = 42;
    EventContext.event_number = 43;
    EventContext.event_object = 44;
    EXPECT_TRUE(PerformEvent(child, child, 1, EventKind_Step, 0, false));
    // Inherited: the owner is the parent that defines the handler.
    EXPECT_EQ(seen, (Identity{EventKind_Step, 0, 0}));
    EXPECT_EQ(Now(), (Identity{42, 43, 44}));
    // An event without code is found and runs nothing; a missing one is true too.
    EXPECT_TRUE(PerformEvent(child, child, 1, EventKind_Alarm, 3, false));
    EXPECT_TRUE(PerformEvent(child, child, 1, EventKind_Draw, 0, false));
    // No object 77 was made, yet the result is true: the return value says that no filter refused
    // the event, not that a handler was found or run.
    EXPECT_TRUE(PerformEvent(child, child, 77, EventKind_Step, 0, false));
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

// One row of the room-change table. The field runs serves twice: as the expected return value of
// PerformEvent and, as 1 or 0, as the expected number of handler runs.
struct FilterCase {
    const char* name;
    int32_t kind;
    bool instancePersistent;
    bool roomPersistent;
    bool uiLayer;
    bool force;
    bool changePending;
    bool runs;
};

TEST_F(DispatchTest, RoomChangeFilterTable)
{
    // While a change is pending, a persistent instance or room lets alarm, user, create and
    // pre-create events through but not step or draw. The UI layer and the force argument let
    // through even those two kinds.
    const FilterCase cases[] = {
        {"step, no change pending", EventKind_Step, false, false, false, false, false, true},
        {"step while a change is pending", EventKind_Step, false, false, false, false, true, false},
        {"step of a persistent instance while pending", EventKind_Step, true, false, false, false, true, false},
        {"alarm of a persistent instance while pending", EventKind_Alarm, true, false, false, false, true, true},
        {"user event in a persistent room while pending", EventKind_OtherEvent, false, true, false, false, true, true},
        {"create of a persistent instance while pending", EventKind_Create, true, false, false, false, true, true},
        {"pre-create in a persistent room while pending", EventKind_PreCreate, false, true, false, false, true, true},
        {"draw in a persistent room while pending", EventKind_Draw, false, true, false, false, true, false},
        {"any event on a UI layer while pending", EventKind_Draw, false, false, true, false, true, true},
        {"forced step while pending", EventKind_Step, false, false, false, true, true, true},
    };
    MakeObject(0);
    // Each kind in the table gets an event on the same handler, so a count of 0 can only come from
    // the filter and not from a missing event.
    for (int32_t kind : {EventKind_Step, EventKind_Alarm, EventKind_OtherEvent, EventKind_Create, EventKind_PreCreate,
                         EventKind_Draw}) {
        AddEvent(0, kind, 0, 0);
    }
    FinishObjects();
    CInstance* instance = Spawn(0);
    int runs = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++runs; };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        // All rows share one instance, so both flags are cleared first; otherwise a persistent row
        // would leak into the next one.
        instance->m_Instflags &= ~(INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_UI_LAYER);
        if (c.instancePersistent) instance->m_Instflags |= INSTANCE_FLAG_PERSISTENT;
        if (c.uiLayer) instance->m_Instflags |= INSTANCE_FLAG_UI_LAYER;
        room_->m_Persistent = c.roomPersistent;
        // The code 3 only has to differ from NewRoomCode_None to count as pending; other tests use
        // 0 for the same purpose.
        NewRoomCode.store(c.changePending ? 3 : NewRoomCode_None);
        EXPECT_EQ(PerformEvent(instance, instance, 0, c.kind, 0, c.force), c.runs);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
    // The last row leaves a change pending. Without this reset the checks below would meet the
    // room-change filter as well as the rule they are about.
    NewRoomCode.store(NewRoomCode_None);
    instance->m_Instflags &= ~(INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_UI_LAYER);
    room_->m_Persistent = false;

    // Clean Up only for an instance marked created, and never without a room.
    AddEvent(0, EventKind_CleanUp, 0, 0);
    runs = 0;
    EXPECT_FALSE(PerformEvent(instance, instance, 0, EventKind_CleanUp, 0, false));
    instance->m_Instflags |= INSTANCE_FLAG_CREATED;
    EXPECT_TRUE(PerformEvent(instance, instance, 0, EventKind_CleanUp, 0, false));
    // Both Clean Up dispatches fall after the reset of runs, so a count of 1 also proves that the
    // refused one ran nothing.
    EXPECT_EQ(runs, 1);
    // The same Step event ran in the first row of the table, so only the missing room can refuse
    // it here. The pointer is put back straight afterwards.
    CurrentRoom = nullptr;
    EXPECT_FALSE(PerformEvent(instance, instance, 0, EventKind_Step, 0, false));
    CurrentRoom = room_;
}

TEST_F(DispatchTest, ThirtyThirdNestedDispatchFailsAndLaterDispatchesRun)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, 10, 0);
    FinishObjects();
    CInstance* instance = Spawn(0);
    int levels = 0;
    // The handler dispatches its own event without end, so only the depth guard stops it. The
    // level is counted before the nested call and therefore equals the number of handlers entered.
    Handlers[0] = [&](CInstance* self, CInstance* other) {
        ++levels;
        PerformEvent(self, other, 0, EventKind_OtherEvent, 10, false);
    };
    std::string message;
    try {
        PerformEvent(instance, instance, 0, EventKind_OtherEvent, 10, false);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    // The dispatch that goes one beyond Event_MaxDepth throws before its handler is entered, so it
    // adds no level.
    EXPECT_EQ(levels, Event_MaxDepth);
    EXPECT_EQ(message, "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
    // The exception passes through every nested dispatch on its way out. A depth of 0 and the idle
    // identity show that each level undid its own change, not just the innermost.
    EXPECT_EQ(Event_DispatchDepth(), 0);
    EXPECT_EQ(Now(), (Identity{0, 0, -1}));

    // The failure left nothing behind: a dispatch afterwards runs.
    levels = 0;
    // The recursive handler has to be replaced first, or this dispatch would run into the guard
    // again.
    Handlers[0] = [&](CInstance*, CInstance*) { ++levels; };
    EXPECT_TRUE(PerformEvent(instance, instance, 0, EventKind_OtherEvent, 10, false));
    EXPECT_EQ(levels, 1);
}

TEST_F(DispatchTest, EventInheritedContinuesWithTheAncestorOfTheRunningHandler)
{
    // 0 <- 1 <- 2: object 2 inherits object 1's Create, which calls
    // event_inherited and so reaches object 0's.
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    AddEvent(0, EventKind_Create, 0, 0);
    AddEvent(1, EventKind_Create, 0, 1);
    FinishObjects();
    CInstance* instance = Spawn(2);
    std::vector<Identity> seen;
    Handlers[0] = [&](CInstance*, CInstance*) { seen.push_back(Now()); };
    Handlers[1] = [&](CInstance* self, CInstance*) {
        seen.push_back(Now());
        // The search starts above object 1, which owns the running handler, and not above object
        // 2, the instance's own object. Starting from 2 would find object 1's handler again and
        // recurse until the depth guard fails.
        CallBuiltinByName("event_inherited", self, {});
    };
    PerformEvent(instance, instance, 2, EventKind_Create, 0, false);
    // Each triple is kind, subkind and owner. The instance is of object 2, but 2 does not appear
    // because it defines no Create itself.
    EXPECT_EQ(seen, (std::vector<Identity>{{0, 0, 1}, {0, 0, 0}}));
}

TEST_F(DispatchTest, ExceptionThroughEventInheritedReachesTheCallerWithStateRestored)
{
    MakeObject(0);
    MakeObject(1, 0);
    AddEvent(0, EventKind_Step, 0, 0);
    AddEvent(1, EventKind_Step, 0, 1);
    FinishObjects();
    CInstance* instance = Spawn(1);
    // The error is thrown two dispatches deep: it leaves this handler, passes through
    // event_inherited and lands in the catch block of Handlers[1].
    Handlers[0] = [](CInstance*, CInstance*) { ReportRuntimeError("thrown by the parent"); };
    Identity before{}, after{};
    int32_t depthBefore = -1, depthAfter = -1;
    std::string caught;
    Handlers[1] = [&](CInstance* self, CInstance*) {
        before = Now();
        depthBefore = Event_DispatchDepth();
        try {
            CallBuiltinByName("event_inherited", self, {});
        } catch (const ZQQVLException& e) {
            caught = e.Message();
        }
        // Read after the catch, while the handler of object 1 is still running. The identity must
        // name object 1 again, not the parent whose handler threw.
        after = Now();
        depthAfter = Event_DispatchDepth();
    };
    PerformEvent(instance, instance, 1, EventKind_Step, 0, false);
    // This check also proves that the child handler ran. Had it not, before and after would both
    // still hold their initial values and the comparisons below would pass for nothing.
    EXPECT_EQ(caught, "thrown by the parent");
    EXPECT_EQ(after, before);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

TEST_F(DispatchTest, EventUserRunsOtherEventTenPlusN)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, 13, 0);
    FinishObjects();
    CInstance* instance = Spawn(0);
    int runs = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++runs; };
    // The argument 3 becomes subkind 10 + 3 = 13, the event added above.
    CallBuiltinByName("event_user", instance, {3});
    EXPECT_EQ(runs, 1);
    const RValue result = CallBuiltinByName("event_perform", instance, {EventKind_OtherEvent, 13});
    // The builtin returns a boolean, whose truth value is held as the number 1.0 in val.
    EXPECT_EQ(result.kind, KIND_BOOL);
    EXPECT_EQ(result.val, 1.0);
    EXPECT_EQ(runs, 2);
}

TEST_F(DispatchTest, PerformEventAllVisitsLiveInstancesInListOrderUnlessAChangeIsPending)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, 4, 0);
    FinishObjects();
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(0);
    CInstance* c = Spawn(0);
    // Only the flag is set, with no call that might take b off a list, so the walk itself has to
    // skip flagged instances.
    b->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    std::vector<int32_t> order;
    // Only a spawns. If each visited instance did, the walk would keep meeting new ones and not
    // end.
    Handlers[0] = [&](CInstance* self, CInstance*) {
        order.push_back(self->m_ID);
        // An instance made by a handler is visited in the same walk.
        if (self == a) Spawn(0);
    };
    Instance_PerformEventAll(EventKind_OtherEvent, 4);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], a->m_ID);
    EXPECT_EQ(order[1], c->m_ID);
    // The instance spawned during the walk took the next id after c and stands behind it in the
    // list, so it is visited last.
    EXPECT_EQ(order[2], c->m_ID + 1);

    order.clear();
    NewRoomCode.store(0);
    Instance_PerformEventAll(EventKind_OtherEvent, 4);
    EXPECT_TRUE(order.empty());
    NewRoomCode.store(NewRoomCode_None);
}

TEST_F(DispatchTest, EndOfGameRunsItsOwnEventsInEveryInstanceWhileTheEndIsPending)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, EventOther_RoomEnd, 0);
    AddEvent(0, EventKind_Step, 0, 1);
    FinishObjects();
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(0);
    b->m_Instflags |= INSTANCE_FLAG_PERSISTENT;
    std::vector<int32_t> ends;
    int steps = 0;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        ends.push_back(self->m_ID);
        // What a handler dispatches from there is not refused either.
        Instance_PerformEvent(self, self, EventKind_Step, 0);
    };
    Handlers[1] = [&](CInstance*, CInstance*) { ++steps; };
    // The scope is tried with the end of the game pending and with nothing pending; both must give
    // the same result.
    for (const int32_t code : {NewRoomCode_EndGame, NewRoomCode_None}) {
        SCOPED_TRACE(code);
        ends.clear();
        steps = 0;
        NewRoomCode.store(code);
        {
            // The permission lasts as long as this object, so the inner braces end it before the
            // checks that follow.
            const EndOfGameEventsScope ending;
            Instance_PerformEventAll(EventKind_OtherEvent, EventOther_RoomEnd);
        }
        EXPECT_EQ(ends, (std::vector<int32_t>{a->m_ID, b->m_ID}));
        // One nested Step from each of the two instances. Without the scope a pending change would
        // refuse Step, even for the persistent b.
        EXPECT_EQ(steps, 2);
    }
    // Outside the scope the pending end refuses them again.
    ends.clear();
    NewRoomCode.store(NewRoomCode_EndGame);
    Instance_PerformEventAll(EventKind_OtherEvent, EventOther_RoomEnd);
    EXPECT_FALSE(PerformEvent(a, a, 0, EventKind_OtherEvent, EventOther_RoomEnd, false));
    EXPECT_TRUE(ends.empty());
    NewRoomCode.store(NewRoomCode_None);
}

TEST_F(DispatchTest, TimelineMomentRunsEventsAndScriptReferencesUnderTheTimelineIdentity)
{
    // Scripts 0 .. 5: script 5 runs unit 12 (script style).
    std::vector<ScriptChunkScript> scripts;
    // Five empty scripts fill indexes 0 to 4, so that the real one gets index 5, the number used
    // by the moments below.
    for (int i = 0; i < 5; ++i) scripts.push_back(ScriptChunk_Empty());
    scripts.push_back(ScriptChunk_Script("scr_five", 12));
    ScriptTestImage image = ScriptTestImage::Make(scripts, {});
    image.Install();
    Script_Init();
    ASSERT_TRUE(Script_Load(image.Scpt(), image.scptSize));
    ASSERT_TRUE(Script_Prepare());

    MakeObject(0);
    FinishObjects();
    CInstance* instance = Spawn(0);
    const int32_t index = TimeLine_Add();
    CTimeLine* timeline = TimeLine_Data(index);
    auto* event = new CEvent(-1);
    event->m_pCode = new CCode(0, 0);
    // A moment takes its event as an integer, hence the cast of the pointer.
    timeline->AppendMoment(4, reinterpret_cast<uintptr_t>(event));
    timeline->AddMomentScript(7, 5);      // a script index
    timeline->AddMomentScript(9, 100005); // a function id
    std::vector<Identity> seen;
    Handlers[0] = [&](CInstance*, CInstance*) { seen.push_back(Now()); };
    Handlers[12] = [&](CInstance*, CInstance*) { seen.push_back(Now()); };
    // Moments are picked by their place in the timeline, 0 to 2, while the identity reports their
    // times 4, 7 and 9.
    for (int32_t moment = 0; moment < 3; ++moment) TimeLine_PerformMoment(instance, instance, index, moment);
    // Under a timeline the type is 100000, the number is the moment's time and the object is the
    // timeline's index, for events and script references alike.
    EXPECT_EQ(seen, (std::vector<Identity>{{100000, 4, index}, {100000, 7, index}, {100000, 9, index}}));
    EXPECT_EQ(Now(), (Identity{0, 0, -1}));

    // Not while a room change is pending.
    seen.clear();
    NewRoomCode.store(0);
    TimeLine_PerformMoment(instance, instance, index, 0);
    EXPECT_TRUE(seen.empty());
    Script_Free();
}

TEST_F(DispatchTest, NonInstanceSelfIsARuntimeError)
{
    // A plain struct object passed off as an instance. PerformEvent has to check the kind of self
    // before it uses it as one; no object is defined here, so the error cannot depend on an event
    // being found.
    ZQObjectBase* plain = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    std::string message;
    try {
        PerformEvent(Object_AsInstance(plain), nullptr, 0, EventKind_Step, 0, false);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Attempt to dispatch event on non-instance object");
}

using DispatchDeathTest = DispatchTest;

TEST_F(DispatchDeathTest, ExceptionThroughEventPerformEndsTheGameEvenInsideATry)
{
    // In this style the child process starts the test again from the beginning, so it builds its
    // own fixture. What the statement does to the world stays in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MakeObject(0);
            AddEvent(0, EventKind_Step, 0, 0);
            AddEvent(0, EventKind_Step, 1, 1);
            FinishObjects();
            CInstance* instance = Spawn(0);
            Handlers[0] = [](CInstance*, CInstance*) { ReportRuntimeError("handler failed"); };
            Handlers[1] = [](CInstance* self, CInstance*) {
                try {
                    // Unlike event_inherited, event_perform does not let the exception reach the
                    // caller: the process ends with code 1 inside this call. If the catch ran
                    // instead, the child would go on to exit with 0 and the expectation would
                    // fail.
                    CallBuiltinByName("event_perform", self, {EventKind_Step, 0});
                } catch (const ZQQVLException&) {
                    std::fputs("caught by the script\n", stderr);
                }
            };
            PerformEvent(instance, instance, 0, EventKind_Step, 1, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "handler failed");
}

// ---- per-event object lists ---------------------------------------------------------------

TEST_F(DispatchTest, ObjectListsHoldObjectsWithTheEventOwnOrInherited)
{
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2);
    MakeObject(3);
    AddEvent(0, EventKind_Alarm, 3, -1); // without code: still listed
    AddEvent(0, EventKind_Step, 0, -1);  // without code: not listed
    AddEvent(2, EventKind_Step, 0, 0);
    AddEvent(2, EventKind_Draw, 77, 0);
    AddEvent(2, EventKind_Draw, 78, 0); // beyond the listed subkinds
    AddEvent(2, EventKind_Collision, 3, 0);
    AddEvent(3, EventKind_Collision, 2, 0);
    AddEvent(3, EventKind_Collision, 99, 0); // names no object
    FinishObjects();
    ObjectLists_Create();

    // Copies the list into a vector, so the result can be compared as a whole and does not depend
    // on the list's storage, which a rebuild reuses.
    const auto listed = [](int32_t kind, int32_t subkind) {
        int32_t count = 0;
        const int32_t* items = ObjectLists_Get(kind, subkind, &count);
        return std::vector<int32_t>(items, items + count);
    };
    // Object 1 is listed through its parent 0. Neither appears in the Step list below, because
    // object 0's Step has no code.
    EXPECT_EQ(listed(EventKind_Alarm, 3), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(listed(EventKind_Step, 0), (std::vector<int32_t>{2}));
    EXPECT_EQ(listed(EventKind_Draw, 77), (std::vector<int32_t>{2}));
    EXPECT_TRUE(listed(EventKind_Draw, 78).empty());
    for (int32_t i : {2, 3}) EXPECT_NE(Object_Find(i)->m_Flags & ObjectFlag_CollisionEvents, 0u) << i;
    EXPECT_EQ(Object_Find(0)->m_Flags & ObjectFlag_CollisionEvents, 0u);

    // A rebuild reuses the lists and gives the same answers; the full pair
    // mode records one key for two objects colliding with each other.
    Object_Find(1)->m_Physics.usesPhysics = true;
    ObjectLists_Create();
    EXPECT_EQ(listed(EventKind_Alarm, 3), (std::vector<int32_t>{0, 1}));
    // The events 2 against 3 and 3 against 2 share one key, and the event against 99 adds none.
    EXPECT_EQ(ObjectLists_CollisionPairs().size(), 1u);
    EXPECT_EQ(ObjectLists_CollisionPairs().count(CollisionPair_Key(2, 3)), 1u);
    ObjectLists_Free();
}

} // namespace
