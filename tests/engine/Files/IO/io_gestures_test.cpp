// Gestures from synthetic contacts on pointer devices 1 and 2 and a test
// clock: taps, double taps, drags, flicks, pinches and rotations, their
// event maps, and who receives them.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/Gesture.h"
#include "engine/Files/IO/Gesture_Recognisers.h"
#include "engine/Files/IO/IO_Events.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/support/InputTestSupport.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Drives the gesture recognisers through whole input frames and checks which gestures come out,
// with what values and for which instances. A test sets contacts with Touch and Lift, then calls
// FrameAt, which moves the fake clock, runs the input update and the mouse dispatch, and returns
// the kinds queued in that frame. Contacts keep their state between frames, so a frame without a
// new Touch means the finger is held still. Queued and Value read the queue left by the latest
// FrameAt, while received_ holds what the object's handler saw during it.
constexpr double kPi = 3.14159265358979323846;
// No display in the tests: 96 dots per inch both ways.
constexpr int32_t kInch = 96;

// In microseconds, while the tests speak in milliseconds: FrameAt(50) sets it to 1000000 + 50 *
// 1000 = 1050000.
int64_t TestNow = 0;
int64_t TestClock() { return TestNow; }

// Answers NAN for a missing map or key. NAN equals nothing, itself included, so an expectation on
// an absent key fails instead of matching by accident.
double MapReal(int map, const char* key)
{
    CDS_Map* m = DsMap_Get(map);
    if (m == nullptr) return NAN;
    RValue k{};
    RValue_AssignString(&k, key);
    DsMapEntry* entry = m->Find(k);
    k.Free();
    return entry != nullptr ? entry->value.val : NAN;
}

class GestureTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Window_ResetMouseState();
        ASSERT_TRUE(Window_CreateMain("gestures", 640, 480, false));
        ResetInputState();
        Gesture_Shutdown();
        // Settings and clock outlive a single test, so both are put in a known state here and set
        // back in TearDown.
        Gesture_Settings() = GestureSettings{};
        TestNow = 1000000;
        Gesture_SetClock(TestClock);
        // Stands in for the object's event code and notes which event number reached which
        // instance. event_data has to be zero or more while it runs; after the dispatch it is back
        // at -1.
        Handlers[0] = [this](CInstance* self, CInstance*) {
            received_.push_back({EventContext.event_number, self->m_ID});
            EXPECT_GE(EventContext.event_data, 0);
        };
    }
    void TearDown() override
    {
        Gesture_Shutdown();
        Gesture_SetClock(nullptr);
        Gesture_Settings() = GestureSettings{};
        ResetInputState();
        Window_DestroyMain();
        Window_ResetMouseState();
        ObjectLists_Free();
        WorldTest::TearDown();
    }

    // Object 0 handles every gesture event, local and global.
    void GestureObject(int32_t index = 0)
    {
        MakeObject(index);
        // Category 13 holds each kind twice, the local event at k and the global one at
        // GestureEvent_Global + k, so a received subkind may be a kind plus that offset.
        for (int32_t k = 0; k < GestureEvent_KindCount; ++k) {
            AddEvent(index, 13, k, 0);
            AddEvent(index, 13, GestureEvent_Global + k, 0);
        }
        FinishObjects();
        ObjectLists_Create();
    }

    // The contacts for the coming frame, then the frame at time ms.
    static void Touch(int32_t device, int32_t x, int32_t y) { IO_SetDevicePointer(device, x, y, 1); }
    // Releases at the device's last position, so lifting adds no movement of its own to a tap or a
    // drag.
    static void Lift(int32_t device) { IO_SetDevicePointer(device, IO_GetDeviceX(device), IO_GetDeviceY(device), 0); }
    // One frame at the time (milliseconds from the start); the kinds queued.
    std::vector<int32_t> FrameAt(int64_t ms)
    {
        TestNow = 1000000 + ms * 1000;
        received_.clear();
        IO_Update();
        IO_DispatchMouseEvents();
        std::vector<int32_t> kinds;
        // The queue is still readable after the dispatch, which lets a test look into an event's
        // map once its handlers have run.
        for (const GestureQueuedEvent& e : Gesture_QueuedEvents()) kinds.push_back(e.kind);
        return kinds;
    }
    // Finds the first queued event of the kind, or null. The pointer leads into the queue, so use
    // it before the next FrameAt.
    static const GestureQueuedEvent* Queued(int32_t kind)
    {
        for (const GestureQueuedEvent& e : Gesture_QueuedEvents()) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }
    static double Value(int32_t kind, const char* key)
    {
        const GestureQueuedEvent* e = Queued(kind);
        return e != nullptr ? MapReal(e->map, key) : NAN;
    }

    struct Received {
        int32_t subkind;
        int32_t instance;
        bool operator==(const Received&) const = default;
    };
    std::vector<Received> received_;
};

using Kinds = std::vector<int32_t>;

TEST_F(GestureTest, NothingIsFollowedWithoutAnObjectHandlingGestures)
{
    MakeObject(0);
    // An event outside category 13: the object exists and handles something, yet gives gestures no
    // reason to run.
    AddEvent(0, 6, 4, 0);
    FinishObjects();
    ObjectLists_Create();
    Touch(1, 10, 10);
    FrameAt(0);
    FrameAt(20);
    EXPECT_TRUE(Gesture_Recognisers().empty());
    EXPECT_EQ(Gesture_TrackCount(), 0);
}

TEST_F(GestureTest, TapsWithCountingOn)
{
    GestureObject();
    Touch(1, 100, 100);
    EXPECT_EQ(FrameAt(0), Kinds{});
    Lift(1);
    EXPECT_EQ(FrameAt(50), Kinds{GestureEvent_Tap}) << "a quick touch";
    EXPECT_EQ(Value(GestureEvent_Tap, "tapcount"), 1.0);
    // Its previous point is the corner: diff is the position itself.
    EXPECT_EQ(Value(GestureEvent_Tap, "rawdiffX"), 100.0);
    EXPECT_EQ(Value(GestureEvent_Tap, "touch"), 1.0);
    // 40 ms after the release and about 3.6 pixels from the first touch, so this press continues
    // the earlier tap.
    Touch(1, 103, 102);
    EXPECT_EQ(FrameAt(90), Kinds{}) << "back within the double-tap time and distance";
    Lift(1);
    EXPECT_EQ(FrameAt(120), (Kinds{GestureEvent_Tap, GestureEvent_DoubleTap}));
    EXPECT_EQ(Value(GestureEvent_Tap, "tapcount"), 2.0);
    EXPECT_EQ(FrameAt(300), Kinds{});
    EXPECT_TRUE(Gesture_Recognisers().empty());

    // Far from the first touch the second is a tap of its own.
    Touch(1, 100, 100);
    FrameAt(400);
    Lift(1);
    EXPECT_EQ(FrameAt(420), Kinds{GestureEvent_Tap});
    // Only 20 ms have passed, but 100 pixels is more than an inch at 96 dots per inch, so the
    // count starts again at 1.
    Touch(1, 200, 100);
    EXPECT_EQ(FrameAt(440), Kinds{});
    Lift(1);
    EXPECT_EQ(FrameAt(460), Kinds{GestureEvent_Tap});
    EXPECT_EQ(Value(GestureEvent_Tap, "tapcount"), 1.0);
}

TEST_F(GestureTest, TapsWithCountingOff)
{
    GestureObject();
    Gesture_Settings().tapCount = false;
    Touch(1, 100, 100);
    FrameAt(0);
    Lift(1);
    // With counting off the tap is held back, because a second touch could still turn it into a
    // double tap. It is still waiting at 100 ms, 70 ms after the release, and is out by 140 ms.
    EXPECT_EQ(FrameAt(30), Kinds{});
    EXPECT_EQ(FrameAt(100), Kinds{}) << "waiting for a second touch";
    EXPECT_EQ(FrameAt(140), Kinds{GestureEvent_Tap}) << "the double-tap time passed";

    Touch(1, 100, 100);
    FrameAt(200);
    Lift(1);
    EXPECT_EQ(FrameAt(230), Kinds{});
    Touch(1, 101, 100);
    EXPECT_EQ(FrameAt(260), Kinds{}) << "the second touch replaces the tap";
    Lift(1);
    EXPECT_EQ(FrameAt(290), Kinds{GestureEvent_DoubleTap});
    // The first tap must not surface late once the double tap has taken its place.
    EXPECT_EQ(FrameAt(500), Kinds{});
}

TEST_F(GestureTest, DragsAndFlicks)
{
    GestureObject();
    Touch(1, 100, 100);
    FrameAt(0);
    EXPECT_EQ(FrameAt(100), Kinds{}) << "held still within the drag time";
    EXPECT_EQ(FrameAt(200), Kinds{GestureEvent_DragStart}) << "held still past it";
    // A drag under way reports nothing while the contact stands still.
    EXPECT_EQ(FrameAt(216), Kinds{});
    Touch(1, 110, 100);
    EXPECT_EQ(FrameAt(232), Kinds{GestureEvent_Dragging});
    EXPECT_EQ(Value(GestureEvent_Dragging, "rawdiffX"), 10.0);
    EXPECT_EQ(Value(GestureEvent_Dragging, "rawstartposX"), 100.0);
    Lift(1);
    EXPECT_EQ(FrameAt(300), Kinds{GestureEvent_DragEnd}) << "slow: 10 pixels in 68 ms";
    EXPECT_EQ(Value(GestureEvent_DragEnd, "isflick"), 0.0);

    // Moving at once is a drag too; fast at the release it is a flick.
    Touch(1, 100, 300);
    FrameAt(400);
    Touch(1, 150, 300);
    EXPECT_EQ(FrameAt(416), Kinds{GestureEvent_DragStart});
    Touch(1, 200, 300);
    EXPECT_EQ(FrameAt(432), Kinds{GestureEvent_Dragging});
    Lift(1);
    // 50 pixels in a 16 ms frame is about 3100 pixels a second, against roughly 150 for the slow
    // drag above. The flick comes in addition to the end of the drag, after it in the queue.
    EXPECT_EQ(FrameAt(448), (Kinds{GestureEvent_DragEnd, GestureEvent_Flick}));
    EXPECT_EQ(Value(GestureEvent_DragEnd, "isflick"), 1.0);
}

TEST_F(GestureTest, PinchOutAndIn)
{
    GestureObject();
    Touch(1, 200, 200);
    Touch(2, 300, 200);
    FrameAt(0);
    Touch(2, 340, 200); // moving away from the other contact
    FrameAt(16);
    // Looks up single kinds instead of comparing the whole list, so the test leaves open what else
    // the two moving contacts queue.
    EXPECT_EQ(Queued(GestureEvent_PinchStart), nullptr) << "the pinch starts at its first update";
    FrameAt(32);
    ASSERT_NE(Queued(GestureEvent_PinchStart), nullptr);
    // (200 + 340) / 2: the midpoint of the contacts as they are now. Where they first touched it
    // would be 250.
    EXPECT_EQ(Value(GestureEvent_PinchStart, "rawmidpointX"), 270.0);
    Touch(2, 380, 200);
    FrameAt(48);
    ASSERT_NE(Queued(GestureEvent_PinchOut), nullptr);
    // The contacts go from 140 to 180 pixels apart. Both scales agree because this is the first
    // step since the pinch started.
    EXPECT_NEAR(Value(GestureEvent_PinchOut, "relativescale"), 180.0 / 140.0, 1e-5);
    EXPECT_NEAR(Value(GestureEvent_PinchOut, "absolutescale"), 180.0 / 140.0, 1e-5);
    Touch(2, 360, 200);
    FrameAt(64);
    ASSERT_NE(Queued(GestureEvent_PinchIn), nullptr);
    // Relative to the previous update, 180 pixels apart. Measured from the start it would be 160 /
    // 140, above 1, although the contacts are closing.
    EXPECT_NEAR(Value(GestureEvent_PinchIn, "relativescale"), 160.0 / 180.0, 1e-5);
    Lift(2);
    FrameAt(80);
    EXPECT_NE(Queued(GestureEvent_PinchEnd), nullptr);
}

TEST_F(GestureTest, ARotationAcrossStraightDownReportsSmallAngles)
{
    GestureObject();
    // Contact 2 turns about contact 1, one inch away, from 70 degrees right
    // of straight down to 10 degrees left, 4 degrees a frame: the rotation
    // is recognised within the first 200 ms and crosses straight down later.
    auto place = [](double degrees) {
        const double r = degrees * kPi / 180.0;
        Touch(2, 300 + static_cast<int32_t>(std::lround(kInch * std::sin(r))),
              200 + static_cast<int32_t>(std::lround(kInch * std::cos(r))));
    };
    Touch(1, 300, 200);
    bool started = false;
    std::vector<double> relative;
    int64_t ms = 0;
    // 21 frames, 20 ms apart. The turn passes straight down between 2 degrees at 340 ms and -2
    // degrees at 360 ms.
    for (double degrees = 70.0; degrees >= -10.0; degrees -= 4.0, ms += 20) {
        place(degrees);
        FrameAt(ms);
        started = started || Queued(GestureEvent_RotateStart) != nullptr;
        if (Queued(GestureEvent_Rotating) != nullptr) relative.push_back(Value(GestureEvent_Rotating, "relativeangle"));
    }
    EXPECT_TRUE(started);
    // Without this the loop below could pass by checking nothing.
    ASSERT_GE(relative.size(), 10u);
    // A full turn slipped in at the crossing would show as about 356. The tolerance covers
    // rounding to whole pixels, one pixel at a radius of 96 being about 0.6 degrees.
    for (double r : relative) EXPECT_NEAR(r, -4.0, 1.0);
}

// Scripts set the rotate time unchecked: the window it reaches back from now
// may start before the clock's range (a huge time) or, for a negative time,
// after now, where no history can cover it and nothing rotates.
TEST_F(GestureTest, RotateTimesAtTheEndsOfTheClockRangeOnlyDecideTheWindow)
{
    GestureObject();
    struct Case {
        int64_t rotateTime;
        bool rotates;
    };
    // Times are in the clock's microseconds, so 160000 reaches back 160 ms, eight frames of this
    // turn. INT64_MAX asks for more history than the turn has, and now minus INT64_MIN does not
    // even fit in an int64_t.
    for (const Case c : {Case{INT64_MIN, false}, Case{-1, false}, Case{INT64_MAX, false}, Case{160000, true}}) {
        // The clock goes back to 0 ms for each case, so nothing followed in the previous one may
        // remain.
        Gesture_Shutdown();
        Gesture_Settings().rotateTime = c.rotateTime;
        Touch(1, 300, 200);
        bool started = false;
        int64_t ms = 0;
        for (double degrees = 70.0; degrees >= 10.0; degrees -= 4.0, ms += 20) {
            const double r = degrees * kPi / 180.0;
            Touch(2, 300 + static_cast<int32_t>(std::lround(kInch * std::sin(r))),
                  200 + static_cast<int32_t>(std::lround(kInch * std::cos(r))));
            FrameAt(ms);
            started = started || Queued(GestureEvent_RotateStart) != nullptr;
        }
        EXPECT_EQ(started, c.rotates) << "rotate time " << c.rotateTime;
        // Lifting both contacts and running a frame makes the next case begin with new presses
        // instead of held ones.
        Lift(1);
        Lift(2);
        FrameAt(ms);
    }
}

TEST_F(GestureTest, EventsReachTheInstancesUnderThePointAndAllWithTheGlobalEvent)
{
    GestureObject();
    CInstance* under = Spawn(0, 90, 90);
    under->i_bbox = {90, 90, 110, 110};
    CInstance* away = Spawn(0, 400, 400);
    away->i_bbox = {400, 400, 420, 420};
    Touch(1, 100, 100);
    FrameAt(0);
    Lift(1);
    FrameAt(30);
    // The order counts: the local event comes first and goes only to the instance whose box holds
    // (100, 100), then the global one goes to both, in the order they were spawned.
    EXPECT_EQ(received_, (std::vector<Received>{{GestureEvent_Tap, under->m_ID},
                                                {GestureEvent_Global + GestureEvent_Tap, under->m_ID},
                                                {GestureEvent_Global + GestureEvent_Tap, away->m_ID}}));
    const GestureQueuedEvent* tap = Queued(GestureEvent_Tap);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->targets, std::vector<int32_t>{under->m_ID});
    // No views and a GUI the window's size: every space agrees.
    EXPECT_EQ(MapReal(tap->map, "posX"), 100.0);
    EXPECT_EQ(MapReal(tap->map, "guiposY"), 100.0);
    EXPECT_EQ(MapReal(tap->map, "viewstartposX"), 100.0);
    EXPECT_EQ(EventContext.event_data, -1);
}

} // namespace
