// Virtual buttons: their shapes, control types and settings as stored, the
// list order, and their collection through the touch seam: capture, the
// pads' sectors, the stick and the touchpad, follow, release behaviours,
// momentary buttons and the touch history; and, without the seam, that in
// play the touch device is never collected.

#include <cmath>
#include <functional>

#include "tests/game/input/cursor/VirtualButtonFixture.h"

namespace {

using namespace cursor_test;
using kit::Value;

// What device_mouse_check_button answers while faked.
void F_NotHeld(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The answer is 0 for whatever device or button is asked about, so a touch can be present at a
    // point and still read as not held.
    result.InitReal(0);
}

// Helpers shared by the tests below. A test shapes a button, queues finger events with Down, Move
// and Up, runs frames so the game code sees them, then reads the button's fields or the verbs' raw
// and clamped values. Events queued between two RunFrames calls belong to the next frame, so the
// number of frames run is part of what is tested.
class VirtualButtonTest : public VirtualButtonFixture {
protected:
    // Compares object pointers, not contents: two separate buttons with equal settings are still
    // different.
    bool Is(const Value& a, const Value& b) { return a.v.pObj == b.v.pObj; }
    bool Truth(const Value& button, const char* method) { return Method(button, method).Truth(); }
    // Tests for undefined and not for a false value, because touch point 0 is a valid holder and
    // would read as false.
    bool Free(const Value& button) { return Field(button, "__touchDevice").IsUndefined(); }
    // The buttons of the list, in order.
    std::vector<const void*> Order()
    {
        std::vector<const void*> out;
        const Value list = Buttons();
        for (int i = 0; i < Length(list); ++i) out.push_back(Element(list, i).v.pObj);
        return out;
    }
    // A touch of pointer 11 at a point, held for its capture frame, then
    // lifted, the button freed two frames later.
    void Tap(int32_t x, int32_t y, const std::function<void()>& onCaptureFrame)
    {
        Down(11, x, y);
        // A failed ASSERT returns from this helper alone; the calling test carries on, with the
        // pointer still down.
        ASSERT_TRUE(RunFrames(1));
        // Checks on held values have to run here, before the lift: by the time Tap returns, the
        // button has been freed and its verbs are back at zero.
        onCaptureFrame();
        Up(11, x, y);
        ASSERT_TRUE(RunFrames(2));
    }
    // The direction verbs and the click with a raw value of 1 this frame.
    std::string Set()
    {
        std::string out;
        // The order of this table fixes the order of names in the result, and each name keeps its
        // trailing space, so expected strings must be written as "click right up ".
        const std::pair<double, const char*> verbs[] = {
            {kClick, "click "}, {kLeft, "left "}, {kRight, "right "}, {kUp, "up "}, {kDown, "down "}};
        for (const auto& [verb, name] : verbs) {
            // Both values must be exactly 1, so analogue output is left out: a stick at raw 80 and
            // clamped 0.6 adds no name.
            if (Raw(verb) == 1 && Clamped(verb) == 1) out += name;
        }
        return out;
    }
};

TEST_F(VirtualButtonTest, ShapesTypesAndSettingsAreStoredAsGiven)
{
    const Value a = Create();
    // The corners are passed in reverse to show that they are sorted. Both edges count as inside,
    // so the width is 9 - 0 + 1 = 10, while the centre is (0 + 9) / 2 = 4.5.
    EXPECT_TRUE(Is(Method(a, "Rectangle", {Value(9), Value(9), Value(0), Value(0)}), a)) << "returns self";
    const Value position = Method(a, "GetPosition");
    const std::pair<const char*, double> rectangle[] = {{"left", 0},  {"top", 0},    {"right", 9}, {"bottom", 9},
                                                        {"width", 10}, {"height", 10}, {"x", 4.5},  {"y", 4.5}};
    for (const auto& [name, value] : rectangle) EXPECT_EQ(Number(Field(position, name)), value) << name;
    EXPECT_TRUE(Field(position, "radius").IsUndefined());
    EXPECT_EQ(Number(Field(a, "__startX")), 4.5);

    const Value b = Create();
    Method(b, "Circle", {Value(100), Value(50), Value(20)});
    // The record fetched for the first button now holds the second one's numbers. Code that needs
    // a position beyond the next GetPosition call must copy the fields out.
    EXPECT_TRUE(Is(Method(b, "GetPosition"), position)) << "one record for every button";
    // A circle's width is twice its radius, 120 - 80 = 40, without the extra 1 that a rectangle
    // gets.
    const std::pair<const char*, double> circle[] = {{"left", 80},  {"top", 30},    {"right", 120}, {"bottom", 70},
                                                     {"width", 40}, {"height", 40}, {"x", 100},     {"y", 50},
                                                     {"radius", 20}};
    for (const auto& [name, value] : circle) EXPECT_EQ(Number(Field(position, name)), value) << name;
    Method(b, "Rectangle", {Value(0), Value(0), Value(9), Value(9)});
    EXPECT_TRUE(Field(b, "__radius").IsUndefined()) << "a rectangle after a circle";

    // All cases run on one button, so each setter has to replace what the one before it stored.
    // The HPad case must stay last and directly after a DPad: the checks on the verbs below rely
    // on up and down having been set just before. A sixth DPad argument of true gives type 1;
    // leaving it out is the same as false and gives type 2.
    struct TypeCase {
        const char* setter;
        std::vector<Value> args;
        double type;
    } types[] = {
        {"DPad", {Value(4), Value(2), Value(3), Value(0), Value(1)}, 2},
        {"DPad", {Value(4), Value(2), Value(3), Value(0), Value(1), Value(false)}, 2},
        {"DPad", {Value(4), Value(2), Value(3), Value(0), Value(1), Value(true)}, 1},
        {"Thumbstick", {Value(4), Value(2), Value(3), Value(0), Value(1)}, 5},
        {"Touchpad", {Value(4), Value(2), Value(3), Value(0), Value(1)}, 6},
        {"VPad", {Value(4), Value(0), Value(1)}, 4},
        {"Button", {Value(4)}, 0},
        {"DPad", {Value(4), Value(2), Value(3), Value(0), Value(1)}, 2},
        {"HPad", {Value(4), Value(2), Value(3)}, 3},
    };
    for (const TypeCase& c : types) {
        EXPECT_TRUE(Is(Method(a, c.setter, c.args), a));
        EXPECT_EQ(Number(Method(a, "GetType")), c.type) << c.setter;
    }
    const Value verbs = Method(a, "GetVerbs");
    EXPECT_EQ(Number(Field(verbs, "click")), 4);
    EXPECT_EQ(Number(Field(verbs, "left")), 2);
    EXPECT_EQ(Number(Field(verbs, "right")), 3);
    EXPECT_TRUE(Field(verbs, "up").IsUndefined()) << "HPad clears what DPad set";
    EXPECT_TRUE(Field(verbs, "down").IsUndefined());

    Method(a, "Threshold", {Value(20)});
    const Value threshold = Method(a, "GetThreshold");
    EXPECT_EQ(Number(Field(threshold, "mini")), 20);
    EXPECT_TRUE(Field(threshold, "maxi").IsUndefined()) << "a missing argument is stored as undefined";
    // A text is passed instead of a boolean, so any conversion on the way in would show.
    Method(a, "Follow", {Str("yes")});
    EXPECT_EQ(Text(Method(a, "GetFollow")), "yes") << "stored exactly as passed";
}

TEST_F(VirtualButtonTest, ADestroyedButtonReadsFreeAndKeepsOnlySomeSetters)
{
    const Value b = Create();
    Method(b, "Circle", {Value(10), Value(10), Value(5)});
    // These fields are written by hand to give the queries something to report; without them, the
    // zeros after Destroy would prove nothing.
    SetField(b, "__held", Value(true));
    SetField(b, "__normalizedX", Value(0.5));
    SetField(b, "__touchX", Value(12));
    EXPECT_TRUE(Truth(b, "Check"));
    // Destroy returns undefined, unlike the setters that return the button, so a call cannot be
    // chained after it.
    EXPECT_EQ(Method(b, "Destroy").Kind(), static_cast<uint32_t>(KIND_UNDEFINED));
    // Destroy marks the list as changed but leaves the button in it; the removal waits for the
    // next update.
    EXPECT_TRUE(Field(System(), "__virtualOrderDirty").Truth());

    for (const char* query : {"Pressed", "Check", "Released"}) EXPECT_FALSE(Truth(b, query)) << query;
    for (const char* query : {"GetX", "GetY", "GetTouchX", "GetTouchDX", "GetTouchStartY"}) {
        EXPECT_EQ(Number(Method(b, query)), 0) << query;
    }
    EXPECT_TRUE(Method(b, "GetActive").Truth()) << "getters read the stored settings";

    // Shape, type, threshold, follow and priority setters change nothing.
    Method(b, "Circle", {Value(50), Value(50), Value(5)});
    Method(b, "Thumbstick", {Value(4)});
    Method(b, "Threshold", {Value(1), Value(2)});
    Method(b, "Follow", {Value(true)});
    Method(b, "Priority", {Value(9)});
    // The expected values are those from before Destroy: centre 10 from the first Circle call, and
    // the defaults of type 0, lower threshold 50, no follow and priority 0.
    EXPECT_EQ(Number(Field(b, "__x")), 10);
    EXPECT_EQ(Number(Method(b, "GetType")), 0);
    EXPECT_EQ(Number(Field(b, "__thresholdMin")), 50);
    EXPECT_FALSE(Method(b, "GetFollow").Truth());
    EXPECT_EQ(Number(Method(b, "GetPriority")), 0);
    // These four still store.
    Method(b, "ReleaseBehavior", {Value(2)});
    Method(b, "ReferencePoint", {Value(1)});
    Method(b, "Momentary", {Value(true)});
    Method(b, "FirstTouchOnly", {Value(true)});
    EXPECT_EQ(Number(Method(b, "GetReleaseBehavior")), 2);
    EXPECT_EQ(Number(Method(b, "GetReferencePoint")), 1);
    EXPECT_TRUE(Method(b, "GetMomentary").Truth());
    EXPECT_TRUE(Method(b, "GetFirstTouchOnly").Truth());
    // On a destroyed button these two give undefined, where a live one returns itself from
    // RecordHistory and a distance of 0 when nothing is recorded.
    EXPECT_TRUE(Method(b, "RecordHistory", {Value(true)}).IsUndefined());
    EXPECT_TRUE(Method(b, "GetHistoryDistance").IsUndefined());

    // The list drops it at the next update.
    ASSERT_EQ(Length(Buttons()), 1);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Length(Buttons()), 0);
}

TEST_F(VirtualButtonTest, ActiveFirstTouchOnlyAndPriorityActOnTheStateOnlyWhenTheyShould)
{
    // Active(false) on an active button clears it, with its release behaviour.
    const Value a = Create();
    // The release behaviour has to be in place before Active(false), since that call is what
    // applies it.
    Method(a, "ReleaseBehavior", {Value(1)});
    Method(a, "Active", {Value(false)});
    EXPECT_TRUE(Field(a, "__destroyed").Truth()) << "self-destroys without a touch";
    const Value b = Create();
    // This first deactivation runs under the default behaviour, so the button survives. The second
    // one, after behaviour 1 is set, finds no change of state and therefore does not destroy it.
    Method(b, "Active", {Value(false)});
    Method(b, "ReleaseBehavior", {Value(1)});
    Method(b, "Active", {Value(false)});
    Method(b, "Active", {Value(true)});
    EXPECT_FALSE(Field(b, "__destroyed").Truth()) << "already inactive, or made active: no clear";

    // The state is cleared in just one combination: the setting is turned on while a touch point
    // other than 0 holds the button. Point 0 is allowed to stay, no touch leaves nothing to clear,
    // and turning the setting off keeps even point 2.
    struct Case {
        Value device;
        bool state;
        bool cleared;
    } cases[] = {{Value(2), true, true}, {Value(0), true, false}, {Value(), true, false}, {Value(2), false, false}};
    for (const Case& c : cases) {
        const Value button = Create();
        SetField(button, "__touchDevice", c.device);
        // A marker value: it turns undefined if the call clears the button's state and stays 1
        // otherwise.
        SetField(button, "__touchX", Value(1));
        Method(button, "FirstTouchOnly", {Value(c.state)});
        EXPECT_EQ(Field(button, "__touchX").IsUndefined(), c.cleared) << Number(c.device) << " " << c.state;
    }

    // Creating and destroying buttons has marked the list as changed. A frame settles that, so the
    // flag seen below can come from Priority alone.
    ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(Field(System(), "__virtualOrderDirty").Truth());
    // The difference from the default 0 lies within the runtime's comparison tolerance, so the two
    // count as equal and no new sort is asked for.
    Method(b, "Priority", {Value(0.000001)});
    EXPECT_FALSE(Field(System(), "__virtualOrderDirty").Truth()) << "an equal priority";
    Method(b, "Priority", {Value(3)});
    EXPECT_TRUE(Field(System(), "__virtualOrderDirty").Truth());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Order().front(), b.v.pObj) << "sorted by priority, highest first";
}

TEST_F(VirtualButtonTest, ANewTouchGoesToTheFirstButtonOfTheOrderTheCollectionSees)
{
    // Puts the touch seam in place. Without it, frames run but touches are not collected, as the
    // in-play test further down shows.
    CollectTouchPlayer();
    const Value a = Create();
    Method(a, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    const Value b = Create();
    // The same area as the first button, so that the list order alone decides which of them gets a
    // touch.
    Method(b, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    const Value shapeless = Create();
    ASSERT_TRUE(RunFrames(1));

    // Made between frames, the change is seen by the collection of the frame
    // after next: the next one still offers the touch to a first.
    Method(b, "Priority", {Value(5)});
    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    // The field holds the touch point's index, not the pointer's number: pointer 11 is the first
    // finger down and so becomes point 0, pointer 12 below becomes point 1.
    EXPECT_EQ(Number(Field(a, "__touchDevice")), 0);
    EXPECT_TRUE(Free(b));
    EXPECT_TRUE(Truth(a, "Pressed"));
    // A second finger on the same button goes on to the next one.
    Down(12, 60, 60);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(b, "__touchDevice")), 1);
    EXPECT_TRUE(Free(shapeless)) << "no shape: never touched";
    Up(11, 50, 50);
    Up(12, 60, 60);
    // One frame for the release and one for the freeing; with a single frame both buttons would
    // still be held and could not take the next touch.
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(Free(a));
    ASSERT_TRUE(Free(b));

    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(b, "__touchDevice")), 0) << "b is first now";
    EXPECT_TRUE(Free(a));
}

TEST_F(VirtualButtonTest, InactiveAndFirstTouchOnlyButtonsRefuseTheTouchesTheyShould)
{
    CollectTouchPlayer();
    const Value first = Create();
    Method(first, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    Method(first, "FirstTouchOnly", {Value(true)});
    const Value inactive = Create();
    Method(inactive, "Rectangle", {Value(200), Value(0), Value(299), Value(99)});
    Method(inactive, "Active", {Value(false)});
    // This finger exists to occupy touch point 0, which pushes the one over the first button to
    // point 1.
    Down(11, 500, 400); // touch point 0, on no button
    Down(12, 50, 50);   // touch point 1
    Down(13, 250, 50);  // touch point 2
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Free(first)) << "only touch point 0 may take it";
    EXPECT_TRUE(Free(inactive));
    Up(11, 500, 400);
    // The lift needs a frame of its own, so that point 0 is vacant when pointer 14 goes down.
    // Points 1 and 2 are still in use then.
    ASSERT_TRUE(RunFrames(1));
    Down(14, 60, 60); // touch point 0 again
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(first, "__touchDevice")), 0);
}

TEST_F(VirtualButtonTest, PadsPickTheirSectorFromTheOffsetsDirection)
{
    CollectTouchPlayer();
    const Value pad = Create();
    // The radius leaves room for the longest offset below, 80 on both axes or about 113 pixels,
    // while 80 on one axis is already beyond the default dead zone of 50.
    Method(pad, "Circle", {Value(200), Value(200), Value(150)});
    const std::vector<Value> dpad{Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)};
    const std::vector<Value> hpad{Value(kClick), Value(kLeft), Value(kRight)};
    const std::vector<Value> vpad{Value(kClick), Value(kUp), Value(kDown)};
    std::vector<Value> fourWay = dpad;
    fourWay.push_back(Value(true));
    // Offsets are in screen pixels with y growing downwards, so dy = -80 points up, and angles run
    // counter-clockwise from the right. A border angle belongs to the sector that starts there: 45
    // degrees is up, whereas (-80, 79) lies at about 224.6 degrees, just short of 225, and is
    // still left. For the two-way pads the same rule makes 90 degrees left and 270 right, 0 up and
    // 180 down.
    struct Case {
        const char* setter;
        std::vector<Value> verbs;
        int32_t dx, dy;
        std::string set;
    } cases[] = {
        {"DPad", fourWay, 80, -80, "click up "}, // 45 degrees: the next sector counter-clockwise
        {"DPad", fourWay, 80, 0, "click right "},
        {"DPad", fourWay, -80, 79, "click left "},
        {"DPad", fourWay, 0, 80, "click down "},
        {"DPad", dpad, 80, -80, "click right up "},
        {"DPad", dpad, -80, 80, "click left down "},
        {"DPad", dpad, 0, -80, "click up "},
        {"HPad", hpad, 0, -80, "click left "}, // 90 degrees
        {"HPad", hpad, 80, 0, "click right "},
        {"HPad", hpad, 0, 80, "click right "},
        {"VPad", vpad, 80, 0, "click up "},    // 0 degrees
        {"VPad", vpad, -80, 0, "click down "}, // 180 degrees
        {"DPad", dpad, 50, 0, "click "},       // on the dead zone's edge: no direction
        {"Button", {Value(kClick)}, 80, 80, "click "},
    };
    for (const Case& c : cases) {
        // One pad is given a new type for each case. This works because Tap has freed it again by
        // the time the next case begins.
        Method(pad, c.setter, c.verbs);
        Tap(200 + c.dx, 200 + c.dy, [&] { EXPECT_EQ(Set(), c.set) << c.setter << " " << c.dx << "," << c.dy; });
        EXPECT_EQ(Set(), "") << "nothing once free";
    }
}

TEST_F(VirtualButtonTest, AThumbstickGivesPixelsRawAndTheRampClampedAndATouchpadItsMovement)
{
    CollectTouchPlayer();
    const Value stick = Create();
    Method(stick, "Circle", {Value(200), Value(200), Value(150)});
    Method(stick, "Thumbstick", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    Tap(280, 200, [&] {
        EXPECT_EQ(Raw(kRight), 80);
        // The clamped value is a ramp over the thresholds: with 50 and 100, an offset of 80 gives
        // (80 - 50) / (100 - 50) = 0.6. The raw value stays the plain 80 pixels.
        EXPECT_NEAR(Clamped(kRight), 0.6, 1e-12);
        EXPECT_EQ(Raw(kLeft), 0);
        EXPECT_EQ(Clamped(kLeft), 0);
        EXPECT_NEAR(Number(Method(stick, "GetX")), 0.6, 1e-12);
    });
    // The stick's per-axis dead zone: 40 down is within it, though the
    // offset's length (89) is past the radial one.
    Tap(280, 240, [&] {
        EXPECT_EQ(Raw(kDown), 40);
        EXPECT_EQ(Clamped(kDown), 0);
    });

    Method(stick, "Touchpad", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    // Tap is not used here, since a touchpad needs a second frame with the finger still down
    // before there is any movement to measure.
    Down(11, 200, 200);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Set(), "click ") << "no movement on the capture frame";
    Move(11, 120, 200);
    ASSERT_TRUE(RunFrames(1));
    // The movement of 80 pixels goes through the same ramp to 0.6, but here the raw value carries
    // it too, unlike the stick's raw pixels. GetTouchDX keeps the signed pixels, 120 - 200 = -80.
    EXPECT_NEAR(Raw(kLeft), 0.6, 1e-12);
    EXPECT_NEAR(Clamped(kLeft), 0.6, 1e-12);
    EXPECT_EQ(Number(Method(stick, "GetTouchDX")), -80);
    Up(11, 120, 200);
    ASSERT_TRUE(RunFrames(2));
}

TEST_F(VirtualButtonTest, FollowReleaseBehavioursAndMomentaryButtons)
{
    CollectTouchPlayer();
    // A circle that follows the touch returns to its start when let go.
    const Value stick = Create();
    Method(stick, "Circle", {Value(200), Value(200), Value(40)});
    Method(stick, "Thumbstick", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    Method(stick, "Follow", {Value(true)});
    Method(stick, "ReleaseBehavior", {Value(2)});
    Down(11, 200, 200);
    ASSERT_TRUE(RunFrames(1));
    // The finger ends up 100 pixels from the centre with a radius of 40, so the circle moves by
    // 60: its centre goes to 300 - 40 = 260 and its left edge to 220. The start position stays at
    // 200, which is what the return on release relies on.
    Move(11, 300, 200);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Raw(kRight), 100) << "this frame's values use the offset before the move";
    EXPECT_EQ(Number(Field(stick, "__x")), 260) << "the touch kept on the rim";
    EXPECT_EQ(Number(Field(stick, "__left")), 220);
    EXPECT_EQ(Number(Field(stick, "__startX")), 200);
    Up(11, 300, 200);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Truth(stick, "Released"));
    EXPECT_EQ(Number(Field(stick, "__x")), 260) << "still in place on the release frame";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(stick, "__x")), 200);
    EXPECT_EQ(Number(Field(stick, "__left")), 160);
    EXPECT_EQ(Number(Field(stick, "__right")), 240);
    // Takes the stick out of the list; the check below for an empty list depends on it.
    Method(stick, "Destroy");

    // A self-destroying button goes in the collection after its release.
    const Value once = Create();
    Method(once, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    Method(once, "ReleaseBehavior", {Value(1)});
    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    Up(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Field(once, "__destroyed").Truth());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Field(once, "__destroyed").Truth());
    EXPECT_EQ(Length(Buttons()), 0) << "gone after that frame's update";

    // A momentary button: pressed on its capture frame, released on the
    // next, whatever the finger does.
    const Value tap = Create();
    Method(tap, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    Method(tap, "Button", {Value(kClick)});
    Method(tap, "Momentary", {Value(true)});
    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Truth(tap, "Pressed"));
    EXPECT_EQ(Raw(kClick), 1);
    // No Up has been sent: the release comes from the Momentary setting while the finger is still
    // down.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Truth(tap, "Released"));
    EXPECT_EQ(Raw(kClick), 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Free(tap));
    EXPECT_FALSE(Truth(tap, "Check")) << "the finger stays down: no new press";
    Up(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
}

TEST_F(VirtualButtonTest, TheHistoryRecordsTheTouchAndMeasuresItsPath)
{
    CollectTouchPlayer();
    const Value b = Create();
    Method(b, "Rectangle", {Value(0), Value(0), Value(399), Value(399)});
    EXPECT_TRUE(Method(b, "GetHistory").IsUndefined());
    EXPECT_EQ(Number(Method(b, "GetHistoryDistance")), 0) << "not recording: no segments";
    EXPECT_TRUE(Is(Method(b, "RecordHistory", {Value(true)}), b));
    const Value ring = Method(b, "GetHistory");
    // Eleven records bound ten segments, which is why the largest frame count named in the error
    // below is 10.
    ASSERT_EQ(Length(ring), 11);

    Down(11, 100, 100);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(b, "__historyCount")), 2) << "at capture and in the collection";
    EXPECT_EQ(Number(Method(b, "GetHistoryDirection")), 0);
    EXPECT_EQ(Number(Method(b, "GetHistoryDistance")), 0);
    // A step of 30 right and 40 down is 50 pixels long. With y growing downwards it points about
    // 53.13 degrees below the right, which counter-clockwise is 360 - 53.13 = 306.87.
    Move(11, 130, 140);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(Element(ring, 0), "x")), 130) << "newest first, in the same ring";
    EXPECT_EQ(Number(Method(b, "GetHistoryDistance")), 50);
    EXPECT_NEAR(Number(Method(b, "GetHistoryDirection")), 360 - 53.130102, 1e-4);
    // Three records are held by now, two from the first frame and one from the second, making
    // segments of 0 and 50 pixels: 50 / 2 = 25.
    EXPECT_EQ(Number(Method(b, "GetHistorySpeed", {Value(20)})), 25) << "at most the ring's segments, no error";
    EXPECT_EQ(Number(Method(b, "GetHistoryDistance", {Value(1.5)})), 50) << "whole segments";
    // The distance uses one whole segment, but the divisor stays 1.5 as passed, giving about 33.3.
    EXPECT_NEAR(Number(Method(b, "GetHistorySpeed", {Value(1.5)})), 50 / 1.5, 1e-9);
    const std::string heading = " \nInput 10.2.2:\n";
    // The same count of 20 that GetHistorySpeed cut down is an error for the distance, and the
    // direction rejects a count of 0.
    EXPECT_EQ(MethodError(b, "GetHistoryDistance", {Value(20)}),
              heading + "Number of sampling frames (20) cannot exceed INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES (10)\n ");
    EXPECT_EQ(MethodError(b, "GetHistoryDirection", {Value(0)}),
              heading + "Number of sampling frames must be 1 or greater\n ");
    Up(11, 130, 140);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Number(Field(b, "__historyCount")), 0);
    // The ring fetched at the start is still the one in use: freeing the button empties its
    // records and does not replace the array.
    EXPECT_TRUE(Field(Element(ring, 0), "x").IsUndefined());
    Method(b, "RecordHistory", {Value(false)});
    EXPECT_TRUE(Method(b, "GetHistory").IsUndefined());
}

TEST_F(VirtualButtonTest, EqualThresholdsGiveFullValuesPastThemAndNoneOnThem)
{
    CollectTouchPlayer();
    const Value pad = Create();
    Method(pad, "Circle", {Value(200), Value(200), Value(150)});
    Method(pad, "Thumbstick", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    // With both thresholds at 50 the ramp has no width, and a plain (80 - 50) / (50 - 50) would
    // divide by zero. Past the threshold the answer must be a full 1.
    Method(pad, "Threshold", {Value(50), Value(50)});
    Tap(280, 200, [&] {
        EXPECT_EQ(Clamped(kRight), 1);
        EXPECT_EQ(Number(Method(pad, "GetX")), 1);
    });
    // Exactly on the threshold the plain ramp would be 0 / 0, hence the explicit check that the
    // result is a number.
    Tap(250, 200, [&] {
        const double x = Number(Method(pad, "GetX"));
        EXPECT_FALSE(std::isnan(x));
        EXPECT_EQ(x, 0) << "on the threshold: nothing";
        EXPECT_EQ(Clamped(kRight), 0);
        // The click does not depend on the offset, so it stays on even where no direction does.
        EXPECT_EQ(Set(), "click ");
    });
}

TEST_F(VirtualButtonTest, ATouchAlreadyUpOnItsCaptureFrameFreesTheButtonNextFrame)
{
    CollectTouchPlayer();
    const Value b = Create();
    Method(b, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    Method(b, "Button", {Value(kClick)});
    // Must be in place before the capture frame: the touch then has a position on the button but
    // already reads as lifted.
    Fake("device_mouse_check_button", F_NotHeld);
    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Field(b, "__touchDevice")), 0) << "taken";
    EXPECT_FALSE(Truth(b, "Check"));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Free(b)) << "let go as a release";
    Up(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
}

// Runs without the seam and calls the capture and the collection by hand, so that the error
// reaches MethodError instead of being raised inside a frame.
TEST_F(VirtualButtonTest, AnUnsupportedReferencePointIsReportedWhileHeldAndOnlyTheClickIsWritten)
{
    const Value b = Create();
    Method(b, "Circle", {Value(50), Value(50), Value(40)});
    Method(b, "DPad", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    Method(b, "ReferencePoint", {Value(7)});
    Down(11, 90, 50);
    // The frame lets the game register the finger as touch point 0, which the capture below asks
    // for by index.
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(Method(b, "__CaptureTouchpoint", {Value(0)}).Truth());
    // Stand for the player's raw and clamped values, indexed by verb, so the verbs used here have
    // to be below 10.
    const Value raw = MakeArray(std::vector<Value>(10, Value(0)));
    const Value clamped = MakeArray(std::vector<Value>(10, Value(0)));
    EXPECT_EQ(MethodError(b, "__Collect", {raw, clamped}),
              " \nInput 10.2.2:\nReference point type (7) not supported\n ");
    // The click is written before the reference point is looked at, so it remains in the array
    // although the call ended in an error.
    EXPECT_EQ(Number(Element(raw, static_cast<int>(kClick))), 1);
    EXPECT_EQ(Number(Element(raw, static_cast<int>(kRight))), 0);
    // A touchpad measures from the previous touch whatever the setting.
    Method(b, "Touchpad", {Value(kClick), Value(kLeft), Value(kRight), Value(kUp), Value(kDown)});
    EXPECT_EQ(MethodError(b, "__Collect", {raw, clamped}), "<not thrown>");
}

TEST_F(VirtualButtonTest, InPlayTheTouchDeviceIsNeverCollected)
{
    // The player is set to the touch device itself, so the missing collection cannot be put down
    // to another device being in use; the last check confirms that the setting held.
    Call("InputPlayerSetDevice", {Value(-2)});
    const Value b = Create();
    Method(b, "Rectangle", {Value(0), Value(0), Value(99), Value(99)});
    Method(b, "Button", {Value(kClick)});
    Down(11, 50, 50);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Free(b));
    EXPECT_FALSE(Truth(b, "Check"));
    EXPECT_EQ(Raw(kClick), 0);
    EXPECT_EQ(Number(Call("InputPlayerGetDevice")), -2);
    Up(11, 50, 50);
    ASSERT_TRUE(RunFrames(1));
}

TEST_F(VirtualButtonTest, DestroyAllReachesEveryListedButtonAndCreateAppends)
{
    // Both calls must cope with an empty list.
    Call("InputVirtualDestroyAll");
    Call("InputVirtualDebugDraw");
    const Value a = Create();
    const Value b = Create();
    Method(b, "Priority", {Value(4)});
    ASSERT_TRUE(RunFrames(1));
    // Created after the frame that sorted the list, so it sits where it was appended, behind the
    // equal-priority first button.
    const Value c = Create();
    EXPECT_EQ(Order(), (std::vector<const void*>{b.v.pObj, a.v.pObj, c.v.pObj})) << "a new button is last";
    Call("InputVirtualDestroyAll");
    for (const Value& button : {a, b, c}) EXPECT_TRUE(Field(button, "__destroyed").Truth());
    // The three destroyed buttons are still listed at this point, so the second call meets them
    // again along with the new one, which it must still reach.
    const Value d = Create();
    Call("InputVirtualDestroyAll");
    EXPECT_TRUE(Field(d, "__destroyed").Truth()) << "called again before the update";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Length(Buttons()), 0);
}

} // namespace
