// The collect and update phases as a frame runs them: where in the frame the
// verb states change, keys the operating system left held, what a player
// collects from a gamepad (a pad of the test's own, read through fake
// readers) and when it collects nothing, window focus, the pointer, taps and
// the restart's time-out.

#include <cmath>

#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Window/OS_Info.h"
#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputPhasesTest;
// Lets ProbingStepEvents, a plain function in the engine's stage table, reach the running test. It
// is null between tests.
InputPhasesTest* ThePhasesTest = nullptr;

// What the fakes answer.
std::map<double, double> PadValues; // gamepad constant -> raw value of the test's pad
// These globals outlive a test, so SetUp puts each of them back before the game starts.
bool WindowHasFocus = true;
bool WheelUp = false;
double MouseX = 100, MouseY = 100;
int TapPressed = 0, TapReleased = 0; // what the next frame's queries of the left button answer

void F_WindowHasFocus(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitBool(WindowHasFocus);
}
void F_WheelUp(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitBool(WheelUp);
}
void F_DisplayMouseX(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(MouseX);
}
void F_DisplayMouseY(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(MouseY);
}
// Answers yes for device 0 and button 1 alone. The count is reduced to yes or no, so a frame
// reports at most one press.
void F_TapPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitBool(RValue_AsReal(args[0]) == 0 && RValue_AsReal(args[1]) == 1 && TapPressed > 0);
}
void F_TapReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitBool(RValue_AsReal(args[0]) == 0 && RValue_AsReal(args[1]) == 1 && TapReleased > 0);
}

// A reader of the test's pad: (gamepad index, constant).
RValue* PadReader(CInstance*, CInstance*, RValue* result, int, RValue** args)
{
    // Compiled script functions get an array of pointers to their arguments, hence the extra
    // dereference compared with the fakes above. A constant missing from PadValues reads as 0, an
    // input at rest.
    const auto found = PadValues.find(RValue_AsReal(*args[1]));
    result->flags = 0;
    result->InitReal(found != PadValues.end() ? found->second : 0.0);
    return result;
}

class InputPhasesTest : public InputFixture {
protected:
    // Resets what the fakes answer before the game starts, since the first frame already runs
    // here. The fakes themselves are installed by the tests that need them.
    void SetUp() override
    {
        ThePhasesTest = this;
        PadValues.clear();
        WindowHasFocus = true;
        WheelUp = false;
        MouseX = MouseY = 100;
        TapPressed = TapReleased = 0;
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1));
    }
    void TearDown() override { ThePhasesTest = nullptr; }

    bool Held(int verb) { return Call("InputCheck", {Value(verb)}).Truth(); }

    // Puts a pad of the test's own into gamepad slot 0, read through
    // PadReader, and gives it to player 0. The library's presence scan does
    // not look at pads in the first 1000 ms, so it stays until then.
    void ConnectTestPad()
    {
        Value readArray;
        MakeMethod(&readArray.v, &PadReader, nullptr);
        // All entries can be the same reader, because PadReader picks its value by the constant it
        // is passed and not by its place in the array.
        std::vector<Value> readers(42, readArray);
        const Value pad = MakeStructWith("__blocked", Value(false));
        SetField(pad, "__readArray", MakeArray(readers));
        SetField(pad, "__type", Value(4));
        SetField(pad, "__description", Str("Test Pad"));
        SetField(pad, "__lastConnectedTime", Value(INFINITY));
        InScope([&] {
            const Value gamepads = Field(System(), "__gamepadArray");
            gamepads[0] = pad;
        });
        // The player takes over the pad's type only when it collects, so a frame is run before the
        // test goes on.
        Call("InputPlayerSetDevice", {Value(0)});
        ASSERT_TRUE(RunFrames(1));
    }

public:
    // Records the stage together with whether jump counts as pressed at that moment. It is public
    // because ProbingStepEvents calls it.
    void Probe(int stage) { probes.push_back({stage, Call("InputPressed", {Value(kJump)}).Truth()}); }
    std::vector<std::pair<int, bool>> probes;
};

FrameStageTable SavedStages;
// Probes first and then forwards to the saved function, so the record shows the verbs as that
// stage's events are about to see them, and the game still gets its events.
void ProbingStepEvents(int32_t subkind)
{
    if (ThePhasesTest != nullptr) ThePhasesTest->Probe(subkind);
    SavedStages.performStepEvents(subkind);
}

TEST_F(InputPhasesTest, BeginStepSeesTheLastFramesVerbsAndStepThisFrames)
{
    // The copy has to be taken before the entry is replaced. The other way round, SavedStages
    // would hold the probe itself, which would then call itself without end.
    SavedStages = g_FrameStages;
    g_FrameStages.performStepEvents = &ProbingStepEvents;
    Press(kKeySpace);
    // Drops anything recorded earlier, so the list holds exactly three stages for each of the two
    // frames.
    probes.clear();
    ASSERT_TRUE(RunFrames(2));
    g_FrameStages = SavedStages;
    // Begin Step (1), Step (0), End Step (2) of the two frames: the press shows
    // from the first frame's Step to the second frame's Begin Step.
    const std::vector<std::pair<int, bool>> expected = {{1, false}, {0, true}, {2, true},
                                                        {1, true},  {0, false}, {2, false}};
    EXPECT_EQ(probes, expected);
}

TEST_F(InputPhasesTest, AltAndSpaceLeaveNoKeyHeld)
{
    Press(kKeyAlt);
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(2));
    // The engine's own key state is checked as well as the verb, so the keys are really cleared
    // and not merely ignored by the library.
    EXPECT_FALSE(Builtin("keyboard_check", {Value(kKeyAlt)}).Truth());
    EXPECT_FALSE(Builtin("keyboard_check", {Value(kKeySpace)}).Truth());
    EXPECT_FALSE(Held(kJump));
    // Space alone stays held.
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Held(kJump));
}

TEST_F(InputPhasesTest, APadsStrongestBindingGivesTheValueAndItsThresholdTheClampedValue)
{
    ConnectTestPad();
    EXPECT_EQ(Number(Field(Player(), "__lastConnectedGamepadType")), 4.0) << "taken when the player collects";
    // Gives the action verb a binding whose value is scaled between thresholds, for the cases with
    // 32775 below.
    Call("InputBindingSet", {Value(true), Value(kAction), Value(32775)});
    struct Case {
        std::map<double, double> pad;
        int verb;
        double raw, clamped;
    };
    // 0.475 lies halfway between 0.05 and 0.9, which give 0 and 1, so it becomes 0.5. The stick's
    // 0.4545 is 5/11, what a ramp from 0.25 to 0.8 gives for 0.5. Jump's binding has no such ramp:
    // 0.3 already counts as 1.
    const Case cases[] = {
        {{{32785, -0.5}}, kLeft, 0.5, 0.45454545454545453},
        {{{32785, -0.5}, {32783, 1}}, kLeft, 1, 1},
        {{{32785, 0.5}}, kLeft, 0, 0}, // pushed the other way
        {{{32785, 0.2}}, kRight, 0.2, 0},
        {{{32785, 0.9}}, kRight, 0.9, 1},
        {{{32775, 0.05}}, kAction, 0.05, 0},
        {{{32775, 0.475}}, kAction, 0.475, 0.5},
        {{{32775, 0.9}}, kAction, 0.9, 1},
        {{{32769, 0.3}}, kJump, 0.3, 1},
    };
    for (const Case& c : cases) {
        // Replaces the whole map, so inputs of the case before fall back to 0. The messages below
        // print the first entry, so a case needs at least one.
        PadValues = c.pad;
        ASSERT_TRUE(RunFrames(1));
        const Value state = VerbState(c.verb);
        EXPECT_NEAR(Number(Field(state, "__valueRaw")), c.raw, 1e-12) << c.verb << " " << c.pad.begin()->second;
        EXPECT_NEAR(Number(Field(state, "__valueClamp")), c.clamped, 1e-12) << c.verb << " " << c.pad.begin()->second;
        // Held follows the clamped value: 0.2 on the stick leaves a raw value but doesn't hold the
        // verb.
        EXPECT_EQ(Field(state, "__held").Truth(), c.clamped > 0);
    }
}

TEST_F(InputPhasesTest, EqualStickThresholdsGiveNoneOrAllOfTheValueAndNeverNaN)
{
    ConnectTestPad();
    Call("InputPlayerSetMinThreshold", {Value(0), Value(0.5)});
    Call("InputPlayerSetMaxThreshold", {Value(0), Value(0.5)});
    // With both thresholds at 0.5 the ramp has no width, and reading exactly 0.5 would come to 0 /
    // 0. That reading has to count as below the threshold and give 0.
    const std::pair<double, double> cases[] = {{0.5, 0}, {0.4, 0}, {0.6, 1}};
    for (const auto& [read, clamped] : cases) {
        PadValues = {{32785, read}};
        ASSERT_TRUE(RunFrames(1));
        const double value = Number(Call("InputValue", {Value(kRight)}));
        EXPECT_FALSE(std::isnan(value)) << read;
        EXPECT_EQ(value, clamped) << read;
        EXPECT_EQ(Call("InputCheck", {Value(kRight)}).Truth(), clamped > 0) << read;
    }
}

TEST_F(InputPhasesTest, APlayerThatCannotCollectGetsZeros)
{
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(Held(kJump));
    // A way to stop a player from collecting: the setter, and the values that switch it on and
    // off.
    struct Gate {
        const char* name;
        const char* setter;
        Value on, off;
    };
    const Gate gates[] = {{"blocked", "InputPlayerSetBlocked", Value(true), Value(false)},
                          {"ghost", "InputPlayerSetGhost", Value(true), Value(false)}};
    for (const Gate& gate : gates) {
        // The key stays down all the while. The gate makes the verb's value 0, so once the gate is
        // off again the same held key looks like a change from up to down.
        Call(gate.setter, {gate.on});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_FALSE(Held(kJump)) << gate.name;
        EXPECT_EQ(Number(Element(Field(Player(), "__valueRawArray"), kJump)), 0.0) << gate.name;
        Call(gate.setter, {gate.off});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_TRUE(Call("InputPressed", {Value(kJump)}).Truth()) << gate.name << ": the held key is a new press";
    }
    // The generic device writes nothing: the values of the last frame stay.
    Call("InputPlayerSetDevice", {Value(-3)});
    // The key goes up while the generic device is set. If the player still collected, jump would
    // be released, so staying held shows that nothing was written.
    Release(kKeySpace);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Held(kJump));
    // No device: not connected, zeros.
    Call("InputPlayerSetDevice", {Value(-666)});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Held(kJump));
}

TEST_F(InputPhasesTest, TheRestartKeepsEveryPlayerAtZeroForASecondOfLibraryTime)
{
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    Call("__InputRestart");
    EXPECT_FALSE(Held(kJump)) << "every verb consumed";
    EXPECT_TRUE(Call("__InputRestartTimeout").Truth());
    const double restart = Number(Field(System(), "__restartTime"));
    // A frame collects before its update advances the clock: the values come
    // back in the first frame that starts 1000 ms or more past the restart.
    int frames = 0;
    // The limit of 100 frames ends the loop if the verb never comes back. The count check after
    // the loop then fails.
    while (!Held(kJump) && frames < 100) {
        // Read before the frame runs, because that is the clock value its collect phase sees.
        // After 60 frames of 16.667 ms it stands at about 1000.02 ms, so the 61st frame is the
        // first to collect.
        const double elapsed = Number(Field(System(), "__time")) - restart;
        ASSERT_TRUE(RunFrames(1));
        ++frames;
        EXPECT_EQ(Held(kJump), elapsed >= 1000) << elapsed;
    }
    EXPECT_TRUE(Call("InputPressed", {Value(kJump)}).Truth()) << "the key still held is a new press";
    EXPECT_EQ(frames, 61) << "1000 ms at 16.667 ms a frame, and the frame that starts past it";
}

TEST_F(InputPhasesTest, APauseTakesTheFocusAndAKeyGivesItBackWithThePointerBlockedUntilTheMouseRests)
{
    Fake("window_has_focus", F_WindowHasFocus);
    Fake("mouse_wheel_up", F_WheelUp);
    // Keeps the window from giving the focus back, so only a key can do it later in the test.
    WindowHasFocus = false;
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    // A key used before the pause and let go again must not count as the key that restores the
    // focus.
    Release(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    // The pause is registered before each of the two frames, and the second one must find the
    // focus still lost and the pointer still blocked.
    for (int frame = 0; frame < 2; ++frame) {
        OS_RegisterPauseEvent();
        ASSERT_TRUE(RunFrames(1));
        EXPECT_FALSE(Field(System(), "__windowFocus").Truth());
        EXPECT_FALSE(Call("InputGameHasFocus").Truth());
        EXPECT_TRUE(Field(System(), "__pointerBlocked").Truth());
    }
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(Field(System(), "__windowFocus").Truth()) << "no key and no window focus: still unfocused";
    // The wheel counts as mouse use, so the pointer has to stay blocked after the focus has come
    // back.
    WheelUp = true;
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Field(System(), "__windowFocus").Truth()) << "a key gives the focus back";
    EXPECT_TRUE(Field(System(), "__pointerBlockedByUserThisFrame").Truth());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Field(System(), "__pointerBlockedByUserThisFrame").Truth()) << "for that frame only";
    EXPECT_TRUE(Field(System(), "__pointerBlocked").Truth()) << "the mouse is still in use";
    WheelUp = false;
    // With the wheel at rest the block ends. The X key is still down, so the action verb is held
    // again after the focus change.
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(Field(System(), "__pointerBlocked").Truth());
    EXPECT_TRUE(Held(kAction));
}

TEST_F(InputPhasesTest, ThePointerMovesWhenItTravelsMoreThanTwoPixels)
{
    Fake("display_mouse_get_x", F_DisplayMouseX);
    Fake("display_mouse_get_y", F_DisplayMouseY);
    // Lets the library take (100, 100) as its starting position, so the first step is measured
    // from there.
    ASSERT_TRUE(RunFrames(1));
    const double windowX = Number(Builtin("window_get_x"));
    // The device position is relative to the window: the display's coordinate less the window's
    // left edge.
    EXPECT_EQ(Number(Call("InputMouseDeviceX")), 100 - windowX);
    // Exactly 2 pixels isn't a move and 2.1 is, so the limit itself doesn't count. The -3 shows
    // that the direction doesn't matter.
    const std::pair<double, bool> steps[] = {{2, false}, {2.1, true}, {0, false}, {-3, true}};
    for (const auto& [step, moved] : steps) {
        MouseX += step;
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Call("InputMouseMoved").Truth(), moved) << step;
    }
    Call("InputMouseSetBlocked", {Value(true)});
    // A jump far over the limit, so only the block can explain why no move is reported.
    MouseX += 50;
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Call("InputMouseMoved").Truth()) << "a blocked pointer keeps its place";
    EXPECT_EQ(Number(Call("InputMouseDeviceX")), MouseX - 50 - windowX);
}

TEST_F(InputPhasesTest, ATapClickIsAFrameWithMoreReleasesThanPressesSinceTheCountersWereCleared)
{
    Fake("device_mouse_check_button_pressed", F_TapPressed);
    Fake("device_mouse_check_button_released", F_TapReleased);
    struct Frame {
        int pressed, released;
        bool tap;
    };
    // A press and release together; a press, then its release later; a release alone.
    const Frame frames[] = {{1, 1, false}, {1, 0, false}, {0, 0, false}, {0, 1, false}, {0, 1, true}, {0, 0, false}};
    // Presses less releases, added up frame by frame, run 0, 1, 1, 0, -1. Only the fifth frame
    // falls below 0 and is a tap. The sixth has no new input and isn't one, so a tap lasts a
    // single frame.
    for (const Frame& f : frames) {
        TapPressed = f.pressed;
        TapReleased = f.released;
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Field(System(), "__tapClick").Truth(), f.tap) << f.pressed << f.released;
    }
}

} // namespace
