// The event stages of the step: Step events and the stamp that keeps new
// instances out of the running stage, alarms, timelines (speeds, moved
// positions, loops, moments that change their own timeline), the
// outside-room and boundary events, view events under a turned camera,
// asynchronous events during a pending room change and the deferred calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/IO/DeferredCall.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/AsyncEvent_Perform.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

class EventStagesTest : public WorldTest {
protected:
    // The queue of deferred calls is global, so calls left over by one test would otherwise run in
    // the next.
    void TearDown() override
    {
        DeferredCall_Clear();
        WorldTest::TearDown();
    }

    // A 10 x 10 sprite whose box is 0 .. 10 from the instance's position.
    static int32_t BoxSprite()
    {
        // The sprite is added once and its index is kept for later calls, while the fields are
        // written again each time, so a change made to it elsewhere does not last.
        static int32_t sprite = -1;
        if (sprite < 0) sprite = Sprite_AddEmpty("spr_stage_box");
        CSprite* s = Sprite_Get(sprite);
        s->width = s->height = 10;
        s->bboxLeft = s->bboxTop = 0;
        // The box edges are pixel indexes and inclusive: 0 to 9 is ten pixels, which covers 0 ..
        // 10 in room units.
        s->bboxRight = s->bboxBottom = 9;
        s->originX = s->originY = 0;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
        return sprite;
    }

    // Records (instance id, tag) for each run of unit.
    void Record(int unit, int tag)
    {
        // The tag is captured by value because the handler runs long after Record has returned;
        // log_ is reached through the fixture.
        Handlers[unit] = [this, tag](CInstance* self, CInstance*) { log_.emplace_back(self->m_ID, tag); };
    }

    std::vector<std::pair<int32_t, int>> log_;
};

TEST_F(EventStagesTest, InstanceMadeInStepGetsEndStepButNotStep)
{
    MakeObject(0);
    AddEvent(0, EventKind_Step, 0, 0);
    AddEvent(0, EventKind_Step, 2, 1);
    FinishObjects();
    // The lists are built from the finished objects and their events, so this call has to follow
    // FinishObjects.
    ObjectLists_Create();
    CInstance* first = Spawn(0);
    CInstance* made = nullptr;
    // The check on made lets only the first run spawn. The new instance would show up as a second
    // entry with tag 0 if the running stage visited it.
    Handlers[0] = [&](CInstance* self, CInstance*) {
        log_.emplace_back(self->m_ID, 0);
        if (made == nullptr) made = Spawn(0);
    };
    Record(1, 2);
    // The argument is the Step subkind: 0 for Step, 2 for End Step. The instance made in the first
    // call is old enough for the second.
    PerformStepEvents(0);
    PerformStepEvents(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log_, (std::vector<std::pair<int32_t, int>>{{first->m_ID, 0}, {first->m_ID, 2}, {made->m_ID, 2}}));
}

TEST_F(EventStagesTest, AlarmsCountDownAndFireAtZero)
{
    MakeObject(0);
    AddEvent(0, EventKind_Alarm, 0, 0);
    AddEvent(0, EventKind_Alarm, 2, -1); // no code: still counted down
    MakeObject(1);                       // no alarm events: left alone
    FinishObjects();
    ObjectLists_Create();
    struct Case {
        int32_t set;
        int32_t afterOne;
        int firedInStage; // 0 none
    };
    // An alarm set to 1 reaches 0 and fires in stage 1; one set to 2 passes 1 and fires in stage
    // 2. An alarm already at 0 drops to -1 without firing, and negative values stay as they are.
    const std::vector<Case> cases = {{1, 0, 1}, {2, 1, 2}, {0, -1, 0}, {-1, -1, 0}, {-5, -5, 0}};
    std::vector<CInstance*> instances;
    for (const Case& c : cases) {
        CInstance* i = Spawn(0);
        i->SetAlarm(0, c.set);
        i->SetAlarm(2, 3);
        instances.push_back(i);
    }
    CInstance* other = Spawn(1);
    other->SetAlarm(0, 1);
    std::vector<std::pair<int32_t, int>> fired;
    // Declared outside the loop because the handler captures it by reference and notes the stage
    // in which it fires.
    int stage = 0;
    Handlers[0] = [&](CInstance* self, CInstance*) { fired.emplace_back(self->m_ID, stage); };
    for (stage = 1; stage <= 3; ++stage) {
        PerformAlarmEvents();
        if (stage == 1) {
            for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(instances[k]->GetAlarm(0), cases[k].afterOne) << k;
        }
    }
    std::vector<std::pair<int32_t, int>> expected;
    for (size_t k = 0; k < cases.size(); ++k) {
        if (cases[k].firedInStage != 0) expected.emplace_back(instances[k]->m_ID, cases[k].firedInStage);
    }
    // Puts the entries in order of stage, which is also the order of the expected list. Each stage
    // should fire at most one instance, so ties do not matter.
    std::sort(fired.begin(), fired.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(fired, expected);
    // Set to 3 and counted down once in each of the three stages, although its event has no code.
    EXPECT_EQ(instances[0]->GetAlarm(2), 0);
    EXPECT_EQ(other->GetAlarm(0), 1);
}

// Keeps one timeline whose moments all run Handlers[0]. That handler logs the moment's time, taken
// from the event number, and then calls onMoment_, through which a test can change the timeline or
// the instance in the middle of a stage.
class TimelineStageTest : public EventStagesTest {
protected:
    void SetUp() override
    {
        EventStagesTest::SetUp();
        MakeObject(0);
        FinishObjects();
        ObjectLists_Create();
        timeline_ = TimeLine_Add();
        Handlers[0] = [this](CInstance*, CInstance*) {
            moments_.push_back(EventContext.event_number);
            // Tests that only record leave onMoment_ empty, and calling an empty std::function
            // would throw.
            if (onMoment_) onMoment_(EventContext.event_number);
        };
    }
    // Appends in the order given; the callers pass ascending times.
    void AddMoments(std::vector<int32_t> times)
    {
        for (int32_t t : times) {
            auto* event = new CEvent(0);
            event->m_pCode = new CCode(0, 0);
            TimeLine_Data(timeline_)->AppendMoment(t, reinterpret_cast<uintptr_t>(event));
        }
    }
    CInstance* Runner(float position, float speed, float previous, bool loop)
    {
        CInstance* i = Spawn(0);
        // The timeline fields live in the path state, so it has to exist before they are written.
        InstancePathState* s = i->EnsurePathState();
        s->i_timelineindex = timeline_;
        s->i_timelineposition = position;
        s->i_timelineprevposition = previous;
        s->i_timelinespeed = speed;
        i->m_Instflags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        if (loop) i->m_Instflags |= INSTANCE_FLAG_TIMELINE_LOOP;
        return i;
    }
    int32_t timeline_ = -1;
    std::vector<int32_t> moments_;
    std::function<void(int32_t)> onMoment_;
};

TEST_F(TimelineStageTest, SpeedsPositionsAndLoops)
{
    struct Case {
        std::vector<int32_t> times;
        float position, speed, previous;
        bool loop;
        std::vector<int32_t> first; // moments of the first stage
        float after;                // position after it
        std::vector<int32_t> second;
    };
    // A stage runs the moments from the position up to, but not including, position plus speed: 3
    // at speed 2 runs 3 and 4, then 5. Backwards it mirrors this. At speed 0 it runs from the
    // previous position to the current one, so 2 to 6 gives 2, 3, 4 and 5. A looping 9.5 at speed
    // 1 passes the last moment 10 and wraps to 0.
    const std::vector<Case> cases = {
        {{3, 4, 5}, 3, 2, 0, false, {3, 4}, 5, {5}},
        {{4, 5}, 5, -1, 0, false, {5}, 4, {4}},
        {{2, 3, 4, 5, 6, 7}, 6, 0, 2, false, {2, 3, 4, 5}, 6, {}},
        {{0, 10}, 9.5f, 1, 0, true, {10}, 0, {0}},
        {{0, 10}, 0.5f, -1, 0, true, {0}, 10, {10}},
        {{1}, 3, 1, 0, false, {}, 4, {}}, // past its last moment: it runs on
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        TimeLine_Data(timeline_)->Clear();
        AddMoments(c.times);
        CInstance* i = Runner(c.position, c.speed, c.previous, c.loop);
        moments_.clear();
        RunTimelines();
        EXPECT_EQ(moments_, c.first) << k;
        EXPECT_FLOAT_EQ(i->pPath->i_timelineposition, c.after) << k;
        // The position before the stage becomes the previous one. That is why the row with speed 0
        // runs nothing in its second stage: both positions are then 6.
        EXPECT_FLOAT_EQ(i->pPath->i_timelineprevposition, c.position) << k;
        moments_.clear();
        RunTimelines();
        EXPECT_EQ(moments_, c.second) << k;
        // The instance stays alive, so it is stopped here; otherwise it would add its own moments
        // to the rows that follow.
        i->m_Instflags &= ~INSTANCE_FLAG_TIMELINE_RUNNING;
    }
}

TEST_F(TimelineStageTest, MomentThatMovesThePositionKeepsIt)
{
    AddMoments({1, 2});
    CInstance* i = Runner(1, 5, 0, false);
    onMoment_ = [i](int32_t) { i->SetTimelinePosition(40.0f); };
    RunTimelines();
    // The range was fixed at the start, 1 up to 6, so moment 2 still runs after moment 1 has moved
    // the position. The stage then keeps 40 instead of writing 1 + 5 = 6.
    EXPECT_EQ(moments_, (std::vector<int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(i->pPath->i_timelineposition, 40.0f);
}

TEST_F(TimelineStageTest, MomentsThatChangeTheirOwnTimeline)
{
    // Clearing, adding behind and deleting from inside a moment: the stage
    // runs what is left in range and never reads a moment that is gone.
    AddMoments({1, 2, 3, 4});
    Runner(1, 4, 0, false);
    onMoment_ = [this](int32_t t) {
        // Moment 2 is in range but gone by the time its turn comes, so 3 follows 1.
        if (t == 1) TimeLine_Data(timeline_)->ClearMoment(2);
        // Time 0 lies behind the range, so the new moment must not run, and 4 must still run
        // exactly once.
        if (t == 3) AddMoments({}), TimeLine_Data(timeline_)->AddMomentScript(0, 12);
    };
    RunTimelines();
    EXPECT_EQ(moments_, (std::vector<int32_t>{1, 3, 4}));

    moments_.clear();
    TimeLine_Data(timeline_)->Clear();
    AddMoments({10, 11, 12});
    // The first runner is still going, but from 5 at speed 4 it does not get as far as 10. The new
    // one covers 10 up to 15, so 11 and 12 are missed only because the timeline is deleted.
    Runner(10, 5, 0, false);
    onMoment_ = [this](int32_t) { TimeLine_Delete(timeline_); };
    RunTimelines();
    EXPECT_EQ(moments_, (std::vector<int32_t>{10}));
}

TEST_F(EventStagesTest, OutsideRoomOncePerExitAndBoundaryEveryStage)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, 0, 0);
    AddEvent(0, EventKind_OtherEvent, 1, 1);
    FinishObjects();
    ObjectLists_Create();
    room_->m_Width = 100;
    room_->m_Height = 100;
    CInstance* boxed = Spawn(0, 50, 50);
    boxed->SetSpriteIndex(BoxSprite());
    CInstance* point = Spawn(0, 100, 100); // on the edge: inside
    Record(0, 0);
    Record(1, 1);
    struct Step {
        float x;
        std::vector<int> events; // for the boxed instance
    };
    // The box spans x to x + 10. At 95 it crosses the right edge at 100, which is boundary only.
    // At 101 it is wholly outside, so both events run; at 150 it is still outside and only the
    // boundary event repeats. Going back to 50 rearms the outside event for the exit on the left
    // at -11.
    const std::vector<Step> steps = {
        {50, {}}, {95, {1}}, {101, {0, 1}}, {150, {1}}, {50, {}}, {-11, {0, 1}}, {-11, {1}},
    };
    for (size_t k = 0; k < steps.size(); ++k) {
        boxed->SetPosition(steps[k].x, 50);
        log_.clear();
        PerformBoundaryEvents();
        std::vector<int> seen;
        for (auto& [id, tag] : log_) {
            EXPECT_EQ(id, boxed->m_ID) << "the point on the room's edge is inside";
            seen.push_back(tag);
        }
        // The order counts too: the outside event comes before the boundary event in the same
        // stage.
        EXPECT_EQ(seen, steps[k].events) << k;
    }
    (void)point;
}

TEST_F(EventStagesTest, ViewEventsUnderATurnedCamera)
{
    MakeObject(0);
    // Subkind 40 is the outside event of view 0 and 50 its boundary event, recorded as tags 0 and
    // 1.
    AddEvent(0, EventKind_OtherEvent, 40, 0);
    AddEvent(0, EventKind_OtherEvent, 50, 1);
    FinishObjects();
    ObjectLists_Create();
    room_->m_Width = room_->m_Height = 1000;
    room_->m_EnableViews = true;
    CViewCamera* camera = CCameraSet::CreateCamera();
    camera->m_ViewX = camera->m_ViewY = 0;
    camera->m_ViewWidth = camera->m_ViewHeight = 100;
    camera->m_Angle = 45;
    camera->BuildOrtho(50, 50);
    auto* view = new RoomView();
    view->visible = true;
    view->cameraID = camera->m_ID;
    // The old view is deleted first, because the slot is about to be overwritten.
    delete room_->m_Views[0];
    room_->m_Views[0] = view;
    // The view shows a square turned into a diamond around (50, 50), its
    // corners 70.7 from the centre along the axes.
    struct Case {
        float x, y;
        bool shape;
        bool outside, boundary;
    };
    // A point is in the diamond when its x and y distances from 50 add up to at most 70.7. (5, 5)
    // gives 90 and is outside. The box from (5, 5) reaches (15, 15), which gives 70, so it crosses
    // the edge; the box from (0, 0) only reaches (10, 10), which gives 80, so it is outside.
    const std::vector<Case> cases = {
        {50, 50, false, false, false}, // middle, no shape
        {5, 5, false, true, false},    // in the box, outside the diamond
        {45, 45, true, false, false},  // wholly inside
        {5, 5, true, false, true},     // across the turned edge
        {0, 0, true, true, false},     // beyond one edge, inside the box
        {45, -25, true, false, true},  // over the top corner
        {300, 300, true, true, false}, // beyond the box
    };
    std::vector<CInstance*> instances;
    for (const Case& c : cases) {
        CInstance* i = Spawn(0, c.x, c.y);
        if (c.shape) i->SetSpriteIndex(BoxSprite());
        instances.push_back(i);
    }
    Record(0, 0);
    Record(1, 1);
    PerformBoundaryEvents();
    for (size_t k = 0; k < cases.size(); ++k) {
        const int32_t id = instances[k]->m_ID;
        // Counts instead of searching, so an event that runs twice where one run is expected fails
        // as well.
        const bool outside = std::count(log_.begin(), log_.end(), std::pair<int32_t, int>{id, 0}) == 1;
        const bool boundary = std::count(log_.begin(), log_.end(), std::pair<int32_t, int>{id, 1}) == 1;
        EXPECT_EQ(outside, cases[k].outside) << k;
        EXPECT_EQ(boundary, cases[k].boundary) << k;
    }
    CCameraSet::DestroyCamera(camera->m_ID);
}

TEST_F(EventStagesTest, AsyncEventsReachInstancesWhileARoomChangeIsPending)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, 62, 0);
    // Bound to the same handler as 62, so a wrongly dispatched 65 would show up as a second entry
    // in the log.
    AddEvent(0, EventKind_OtherEvent, 65, 0);
    FinishObjects();
    ObjectLists_Create();
    CInstance* a = Spawn(0);
    CInstance* gone = Spawn(0);
    // This instance must stay out of the log: a pending room change does not stop asynchronous
    // events, but deactivation does.
    gone->Deactivate();
    gone->SetDeactivatedFlag(true);
    Record(0, 0);
    NewRoomCode.store(3);
    PerformAsyncEvent(62);
    PerformAsyncEvent(65); // not an asynchronous kind
    NewRoomCode.store(NewRoomCode_None);
    EXPECT_EQ(log_, (std::vector<std::pair<int32_t, int>>{{a->m_ID, 0}}));
}

// Global because the builtin below is a plain function and cannot capture anything. The test
// clears it before use.
std::vector<int> DeferredArgumentKinds;

void F_RecordArgument(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    DeferredArgumentKinds.push_back(argc == 1 ? static_cast<int>(args[0].Kind()) : -1);
    // A call queued while the queue drains waits for the next drain.
    if (DeferredArgumentKinds.size() == 1) {
        // Only the first recorded call queues another one. If each did, the queue would not run
        // empty and the final count of 0 could not be reached.
        RValue again{};
        again.kind = KIND_NUMBER;
        int32_t id = -1;
        Function_Find("test_record_argument", &id);
        again.val = id;
        DeferredCall_Queue(again, nullptr);
    }
}

TEST_F(EventStagesTest, DeferredCallsRunOnceInOrderWithTheirArgument)
{
    Function_FreeAll();
    Function_Add("test_record_argument", F_RecordArgument, -1, true);
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("test_record_argument", &id));
    RValue function{};
    function.kind = KIND_NUMBER;
    function.val = id;
    DeferredArgumentKinds.clear();
    DeferredCall_Queue(function, nullptr);
    DeferredCall_Queue(function, "{\"a\": 1}");
    DeferredCall_Queue(function, "not json");
    EXPECT_EQ(DeferredCall_Count(), 3);
    DeferredCall_Drain();
    // With no text the argument is a number, a JSON object arrives as a struct, and text that does
    // not parse arrives as undefined instead of cancelling the call.
    EXPECT_EQ(DeferredArgumentKinds, (std::vector<int>{KIND_NUMBER, KIND_STRUCT, KIND_UNDEFINED}));
    // The one call left is the one queued during the drain; the second drain runs it as the fourth
    // record.
    EXPECT_EQ(DeferredCall_Count(), 1);
    DeferredCall_Drain();
    EXPECT_EQ(DeferredArgumentKinds.size(), 4u);
    EXPECT_EQ(DeferredCall_Count(), 0);
}

} // namespace
