// Rebinding captures on the keyboard and mouse: what a capture takes and
// when, its lists, its time limit, starting and stopping it (the handlers'
// order, the verbs consumed), and what a capturing device withholds.

#include "game/input/InputNames.h"
#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Device number under which the keyboard and mouse capture. The other captures in this file run on
// devices 0, 1 and 3.
constexpr double kKbm = -1;

// A global because the function below has the plain signature of an engine built-in and has no
// fixture to read from. It outlives a test and no frame turns it back, so SetUp and the table loop
// clear it themselves.
bool WheelUp = false;
void F_WheelUp(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitBool(WheelUp);
}

class RebindingTest : public InputFixture {
protected:
    // The fake goes in after the game has started. The one frame that follows lets the library do
    // its first-frame work, in which player 0 gets the keyboard and mouse; the verb tests below
    // need that.
    void SetUp() override
    {
        WheelUp = false;
        ASSERT_TRUE(StartGame());
        Fake("mouse_wheel_up", F_WheelUp);
        ASSERT_TRUE(RunFrames(1));
    }

    // Leaves out the fifth argument, so starting this way uses the default for consuming verbs. An
    // undefined list means no restriction of that kind.
    void Start(double device, const Value& ignore = Value(), const Value& allow = Value())
    {
        Call("InputDeviceSetRebinding", {Value(device), Value(true), ignore, allow});
    }
    // Undefined while nothing has been taken, and also for a device with no capture, so a test
    // that cares about the difference asks Capturing as well.
    Value Result(double device = kKbm) { return Call("InputDeviceGetRebindingResult", {Value(device)}); }
    bool Capturing(double device) { return Call("InputDeviceGetRebinding", {Value(device)}).Truth(); }
    // The devices of the running handlers, in the array's order.
    std::vector<double> Handlers()
    {
        // Reads the library's own array, because the public calls answer for one device at a time
        // and cannot show the order of the handlers.
        const Value handlers = Field(System(), "__rebindingArray");
        std::vector<double> out;
        for (int i = 0; i < Length(handlers); ++i) out.push_back(Number(Field(Element(handlers, i), "__device")));
        return out;
    }
    // Gives an undefined result a text of its own, so that the tables can state "undefined" and
    // "88" in the same column.
    static std::string Shown(const Value& v) { return v.IsUndefined() ? "undefined" : Text(v); }
    // Game time in milliseconds, the clock that the handlers' `__createTime` is compared with. The
    // variable is read inside InScope and carried out through the local.
    double Now()
    {
        double now = 0;
        InScope([&] { now = Value(game::input::current_time).Real(); });
        return now;
    }
};

// One step of a capture: press or release a key (its frame runs), turn the
// wheel up (it stays turned), or run frames.
struct Step {
    enum Kind { kPress, kRelease, kWheel, kFrames } kind;
    // The key code for a press or release and the number of frames for kFrames; a wheel step does
    // not read it.
    int value;
};

// Each row starts a capture of its own, plays its steps in order and compares the result at the
// end. The rows share one running game, so the loop has to put the keys and the wheel back before
// the next row.
TEST_F(RebindingTest, ACaptureTakesTheFirstFreshInputItsListsLet)
{
    struct Case {
        const char* what;
        std::vector<Value> ignore; // empty: no ignore data
        std::vector<Value> allow;  // empty: no allow data
        std::vector<int> heldBefore;
        std::vector<Step> steps;
        const char* result;
    };
    using S = Step;
    // A new capture waits until it has seen a frame with nothing held. That is why the rows with
    // no key held beforehand run one frame before the first press: a key already down in that
    // first frame would count as held from before. Results are binding numbers as text: 13 is
    // enter, 88 is X, 90 is Z and 40964 is the wheel turned up.
    const std::vector<Case> cases = {
        {"a key held as the capture starts is taken only once pressed again", {}, {}, {kKeyEnter},
         {{S::kFrames, 3}}, "undefined"},
        {"released and pressed again, the held key is taken", {}, {}, {kKeyEnter},
         {{S::kFrames, 2}, {S::kRelease, kKeyEnter}, {S::kFrames, 1}, {S::kPress, kKeyEnter}, {S::kFrames, 1}}, "13"},
        {"\"Z\" in the ignore array is ignored as 90", {Str("Z")}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyZ}, {S::kFrames, 2}}, "undefined"},
        {"with Z ignored, X is taken", {Str("Z")}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyZ}, {S::kFrames, 1}, {S::kRelease, kKeyZ}, {S::kFrames, 1},
          {S::kPress, kKeyX}, {S::kFrames, 1}},
         "88"},
        {"an allow list of [32] refuses A", {}, {Value(32)}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyA}, {S::kFrames, 2}}, "undefined"},
        {"an allow list of [32] takes space", {}, {Value(32)}, {},
         {{S::kFrames, 1}, {S::kPress, kKeySpace}, {S::kFrames, 1}}, "32"},
        {"a key beats the wheel turned in the same frame", {}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyX}, {S::kWheel, 0}, {S::kFrames, 1}}, "88"},
        {"the wheel alone is taken", {}, {}, {}, {{S::kFrames, 1}, {S::kWheel, 0}, {S::kFrames, 1}}, "40964"},
        {"a key the ignore list refuses lets the wheel be scanned", {Value(kKeyX)}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyX}, {S::kWheel, 0}, {S::kFrames, 1}}, "40964"},
        {"a second key pressed while the first is held takes nothing new", {}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyX}, {S::kFrames, 1}, {S::kPress, kKeyZ}, {S::kFrames, 2}}, "88"},
        {"pressed, released and another pressed, the second is the result", {}, {}, {},
         {{S::kFrames, 1}, {S::kPress, kKeyX}, {S::kFrames, 1}, {S::kRelease, kKeyX}, {S::kFrames, 1},
          {S::kPress, kKeyZ}, {S::kFrames, 1}},
         "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These keys go down and get a frame before the capture starts, so that they are already
        // held when it begins.
        for (int key : c.heldBefore) Press(key);
        ASSERT_TRUE(RunFrames(1));
        // An empty list in the row becomes undefined, not an empty array, so the library sees no
        // data at all.
        Start(kKbm, c.ignore.empty() ? Value() : MakeArray(c.ignore), c.allow.empty() ? Value() : MakeArray(c.allow));
        ASSERT_TRUE(Capturing(kKbm));
        EXPECT_TRUE(Result().IsUndefined()) << "nothing before the first capture";
        // Collects the keys pressed by the row, including those a step lets go again, so that the
        // clean-up does not depend on how the steps end.
        std::vector<int> held = c.heldBefore;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::kPress: Press(s.value); held.push_back(s.value); break;
            case Step::kRelease: Release(s.value); break;
            case Step::kWheel: WheelUp = true; break;
            case Step::kFrames: ASSERT_TRUE(RunFrames(s.value)); break;
            }
        }
        // Read before the capture is stopped, since a device without a capture reports undefined.
        EXPECT_EQ(Shown(Result()), c.result);
        // Without this stop the next row's Start would find the device still capturing and its
        // lists would be ignored. The wheel and keys are then put back and two frames run, so that
        // the next row begins from rest.
        Call("InputDeviceSetRebinding", {Value(kKbm), Value(false)});
        WheelUp = false;
        for (int key : held) ReleaseKey(key);
        ASSERT_TRUE(RunFrames(2));
    }
}

// A struct is taken as the finished set of ignored bindings, with the binding numbers as member
// names. A struct whose one member names no binding therefore refuses nothing, and X is taken as
// 88.
TEST_F(RebindingTest, AnEmptyIgnoreStructLetsEveryInputAndAStructIsUsedAsTheSet)
{
    // The name "88" is the code of X as text. Its value is false on purpose: a lookup that tested
    // the value instead of the member's presence would let X through.
    Start(kKbm, MakeStructWith("88", Value(false)));
    ASSERT_TRUE(RunFrames(1));
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Result().IsUndefined()) << "a member's presence ignores the key, whatever its value";
    // The first capture has to end here, because starting a device that is already capturing
    // changes nothing and the second struct would never be used.
    Call("InputDeviceStopAllRebinding");
    // X must be up when the second capture runs its first frame, or the press further down would
    // not count as fresh.
    Release(kKeyX);
    Start(kKbm, MakeStructWith("unused", Value(true)));
    ASSERT_TRUE(RunFrames(1));
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Shown(Result()), "88");
}

TEST_F(RebindingTest, ACaptureEndsMoreThan5000MsAfterItStartedEvenWithAResult)
{
    Start(kKbm);
    // Taken straight after the start, while this capture is the one entry in the array; the
    // handler is gone once the limit has passed.
    const double started = Number(Field(Element(Field(System(), "__rebindingArray"), 0), "__createTime"));
    ASSERT_TRUE(RunFrames(1));
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(Shown(Result()), "88");
    double lastAlive = Now();
    int frames = 0;
    // At about 16.7 ms a frame, 5000 ms takes some 300 frames. The cap of 400 turns a capture that
    // never ends into a failed assertion instead of an endless loop.
    while (Capturing(kKbm) && frames < 400) {
        lastAlive = Now();
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    ASSERT_FALSE(Capturing(kKbm)) << "still capturing after " << frames << " frames";
    // The two checks close in on the limit from both sides: at the last time the capture was seen
    // alive its age was at most 5000 ms, and one frame later it was above that.
    EXPECT_LE(lastAlive - started, 5000.0);
    EXPECT_GT(Now() - started, 5000.0);
    EXPECT_TRUE(Result().IsUndefined()) << "the result goes with the capture";
    EXPECT_TRUE(Handlers().empty());
}

// Removing an entry while the array is being walked moves the later ones down: with {0, -1, 1},
// the keyboard goes from index 1 to index 0. A pass that then stepped on to index 1 would skip it
// for that frame.
TEST_F(RebindingTest, AHandlerThatTimesOutInTheCollectPassStillLetsTheNextOneRunThatFrame)
{
    Start(0);
    Start(kKbm);
    Start(1);
    ASSERT_EQ(Handlers(), (std::vector<double>{0, -1, 1}));
    // The first capture is made older than its limit: it removes itself
    // during this frame's pass, and the two behind it must still be updated.
    const Value first = Element(Field(System(), "__rebindingArray"), 0);
    // An age of 6000 ms is past the 5000 ms limit, so the handler expires on its next update
    // without the test running hundreds of frames.
    SetField(first, "__createTime", Value(Now() - 6000));
    // The handler itself is kept, not its index, so it can still be examined after the removal has
    // moved it.
    const Value second = Element(Field(System(), "__rebindingArray"), 1);
    // The flag is set from the start and cleared by an update that sees nothing held. Checking it
    // before and after the frame shows whether this handler's update ran.
    ASSERT_TRUE(Field(second, "__rebindingWait").Truth());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Handlers(), (std::vector<double>{-1, 1}));
    EXPECT_FALSE(Field(second, "__rebindingWait").Truth()) << "the keyboard's capture ran and saw nothing held";
}

TEST_F(RebindingTest, StartingAndStoppingKeepOneHandlerPerDeviceInTheirOrder)
{
    Start(0);
    Start(kKbm);
    Start(1);
    // The number 5 is refused as ignore data when a capture really starts, as a later test shows.
    // That no error comes here proves that the check for a running capture is made first.
    Start(kKbm, Value(5)); // already capturing: the data is not even looked at
    EXPECT_EQ(Handlers(), (std::vector<double>{0, -1, 1}));
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(false)});
    EXPECT_EQ(Handlers(), (std::vector<double>{0, 1})) << "stopping the second of three";
    EXPECT_FALSE(Capturing(kKbm));
    // An omitted state arrives as undefined, which counts as false.
    Call("InputDeviceSetRebinding", {Value(1)}); // the state left out stops it
    EXPECT_EQ(Handlers(), (std::vector<double>{0}));
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(false)}); // not capturing: nothing changes
    EXPECT_EQ(Handlers(), (std::vector<double>{0}));
    EXPECT_EQ(MemberCount(Field(System(), "__rebindingArray")), 0) << "an array, not a struct";
}

// -666 is what a player's `__device` holds while it has no device. For the values here, starting
// does nothing and both queries answer quietly with false and undefined instead of raising an
// error.
TEST_F(RebindingTest, DevicesThatCannotBeCapturedAreIgnored)
{
    for (const Value& device : {Value(-2.0), Value(-3.0), Value(-666.0), Value(), Str("keyboard")}) {
        SCOPED_TRACE(Shown(device));
        Call("InputDeviceSetRebinding", {device, Value(true)});
        EXPECT_FALSE(Call("InputDeviceGetRebinding", {device}).Truth());
        EXPECT_TRUE(Call("InputDeviceGetRebindingResult", {device}).IsUndefined());
        EXPECT_TRUE(Handlers().empty());
    }
}

TEST_F(RebindingTest, DataOfTheWrongKindRaisesTheLibraryErrorAndRecordsNothing)
{
    struct Case {
        Value ignore, allow;
        const char* message;
    };
    // In the last row both lists are wrong and the ignore data is the one reported, so it is
    // checked before the allow data.
    const std::vector<Case> cases = {
        {Value(5), Value(), "Rebinding ignore data must be an array or `undefined` (was \"number\")"},
        {Str("Z"), Value(), "Rebinding ignore data must be an array or `undefined` (was \"string\")"},
        {Value(), Value(true), "Rebinding allow data must be an array or `undefined` (was \"bool\")"},
        {Value(5), Value(true), "Rebinding ignore data must be an array or `undefined` (was \"number\")"},
    };
    // Z is bound to the accept verb. It is held throughout the failing calls, so the check at the
    // end can tell whether one of them consumed the player's verbs before it raised its error.
    Press(kKeyZ);
    for (const Case& c : cases) {
        const std::string message = ErrorOf("InputDeviceSetRebinding", {Value(kKbm), Value(true), c.ignore, c.allow});
        // The library puts its own heading before the message and a line break and a space after
        // it; the whole text is compared.
        EXPECT_EQ(message, std::string(" \nInput 10.2.2:\n") + c.message + "\n ");
        EXPECT_TRUE(Handlers().empty());
        EXPECT_FALSE(Capturing(kKbm));
    }
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputCheck", {Value(kAccept)}).Truth()) << "nothing consumed";
}

TEST_F(RebindingTest, ACaptureWithholdsItsPlayersVerbsAndThePointerAndConsumesThemAtEachEnd)
{
    Press(kKeyZ); // accept
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(Call("InputCheck", {Value(kAccept)}).Truth());
    // Passed as the fifth argument, false leaves the player's verbs unconsumed at that start or
    // stop. The test uses it to tell withholding, which ends with the capture, from consuming,
    // which lasts until the key is let go.
    const Value keep = Value(false);
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(true), Value(), Value(), keep});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Call("InputCheck", {Value(kAccept)}).Truth()) << "no verbs from a capturing device";
    EXPECT_TRUE(Field(System(), "__pointerBlocked").Truth());

    // Stopped without consuming, the held key acts on the next frame.
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(false), Value(), Value(), keep});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputCheck", {Value(kAccept)}).Truth()) << "nothing consumed at either end";
    EXPECT_FALSE(Field(System(), "__pointerBlocked").Truth());

    // Stopped with the default, the held verb reads released until let go.
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(true), Value(), Value(), keep});
    Call("InputDeviceSetRebinding", {Value(kKbm), Value(false)});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Call("InputCheck", {Value(kAccept)}).Truth());
    // Both calls come before the next frame, and the fresh press is enough to end the consumption:
    // accept is held again in that frame.
    Release(kKeyZ);
    Press(kKeyZ);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputCheck", {Value(kAccept)}).Truth());
}

// Both devices capture at once, so the first assignment also shows that the capture of a device
// the player was not given keeps running.
TEST_F(RebindingTest, GivingAPlayerADeviceStopsItsCapture)
{
    Start(kKbm);
    Start(3);
    Call("InputPlayerSetDevice", {Value(3)});
    EXPECT_FALSE(Capturing(3));
    EXPECT_TRUE(Capturing(kKbm));
    Call("InputPlayerSetDevice", {Value(kKbm)});
    EXPECT_FALSE(Capturing(kKbm));
}

TEST_F(RebindingTest, OnlyThumbstickAxesInEitherDirectionAreThumbsticks)
{
    // The axes are 32785 to 32788, and a minus sign gives the opposite direction. 32781 is a
    // button and 32789 is the first constant after the axes, so the upper edge is tested from both
    // sides.
    const std::pair<Value, bool> cases[] = {{Value(-32787.0), true}, {Value(32785.0), true}, {Value(32788.0), true},
                                            {Value(-32786.0), true}, {Value(32781.0), false}, {Value(32789.0), false},
                                            {Value(), false},        {Value(0.0), false}};
    for (const auto& [binding, thumbstick] : cases) {
        EXPECT_EQ(Call("__InputBindingIsThumbstick", {binding}).Truth(), thumbstick) << Shown(binding);
    }
}

} // namespace
