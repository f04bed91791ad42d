// The plug-in functions that reach one gamepad, on virtual controllers in
// slots 0 and 1: blocking, the vendor-and-product key, the read arrays'
// entries replaced, nulled and restored per pad or for the generic readers,
// and the description and type a plug-in sets. Also the per-frame stick
// values of a pad and the read-array lookup every reader goes through.

#include <functional>

#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

constexpr double kButtonA = 32769;

// What the test's callback of the disconnected kind heard, and a reader of
// the test's own that reads a half-pressed input.
std::vector<std::string> Heard;

RValue* RecordDisconnected(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    Heard.push_back(std::to_string(static_cast<int>(RValue_AsReal(*args[0]))) +
                    (argc > 1 && RValue_AsBool(*args[1]) ? " removed" : " blocked"));
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    return result;
}

RValue* ReadHalf(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->flags = 0;
    result->InitReal(0.5);
    return result;
}

class PlugInGamepadTest : public GamepadFixture {
protected:
    void SetUp() override
    {
        Heard.clear();
        ASSERT_TRUE(StartPastDelay());
        first_ = AttachController();
        second_ = AttachController();
        ASSERT_TRUE(RunFrames(2));
        ASSERT_TRUE(Pad(0).IsStruct() && Pad(1).IsStruct()) << Output();
    }

    double Read(int slot, double input)
    {
        return Number(Call("InputDeviceGetGamepadValue", {Value(slot), Value(input)}));
    }
    // A button held on a controller, seen from the next frame.
    void Hold(SDL_Joystick* controller, SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(controller, button, 1);
        ASSERT_TRUE(RunFrames(1));
    }
    Value Readers(int slot) { return Call("__InputGamepadGetReadArray", {Value(slot)}); }

    SDL_Joystick* first_ = nullptr;
    SDL_Joystick* second_ = nullptr;
};

TEST_F(PlugInGamepadTest, BlockingAConnectedPadRunsTheDisconnectedCallbacksOnceWithoutRemoval)
{
    Value callback;
    MakeMethod(&callback.v, &RecordDisconnected, nullptr);
    Keep(callback);
    Call("__InputPlugInRegisterCallbackInternal", {kit::integer(2), Value(-1), callback});

    EXPECT_NE(ErrorOf("InputPlugInGamepadBlock", {Value(-1)}).find("\nCannot block device -1 (can only block gamepads)\n"),
              std::string::npos);
    Call("InputPlugInGamepadBlock", {Value(3)});
    EXPECT_TRUE(Heard.empty()) << "no pad in slot 3";

    SDL_JoystickSetVirtualAxis(first_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_TRUE(RunFrames(2));
    const Value pad = Pad(0);
    EXPECT_NEAR(Number(Element(Field(pad, "__prevValueArray"), 0)), 1.0, 1e-4);

    ClearOutput();
    Call("InputPlugInGamepadBlock", {Value(0)});
    EXPECT_EQ(Heard, std::vector<std::string>{"0 blocked"});
    EXPECT_EQ(Traces(), std::vector<std::string>{"Gamepad 0 blocked"});
    EXPECT_TRUE(Pad(0) == pad) << "a blocked pad keeps its struct";
    EXPECT_TRUE(Field(pad, "__blocked").Truth());
    EXPECT_FALSE(Call("InputDeviceIsConnected", {Value(0)}).Truth());
    Call("InputPlugInGamepadBlock", {Value(0)});
    EXPECT_EQ(Heard.size(), 1u) << "a blocked pad is not blocked again";

    // Its previous values read as resting every frame; this frame's stay as
    // last read.
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Number(Element(Field(pad, "__prevValueArray"), 0)), 0.0);
    EXPECT_NEAR(Number(Element(Field(pad, "__valueArray"), 0)), 1.0, 1e-4);
    EXPECT_TRUE(Pad(0) == pad) << "still connected to the engine: no removal";
}

TEST_F(PlugInGamepadTest, TheVendorAndProductKeyIsEmptyWithoutAPad)
{
    const int slots = Length(Field(System(), "__gamepadArray"));
    for (const Value& index : {Value(-1), Value(slots), Value(3), Value(0)}) {
        EXPECT_EQ(Text(Call("InputPlugInGamepadGetVendorAndProduct", {index})), "") << Number(index);
    }
}

TEST_F(PlugInGamepadTest, AnInputNulledReadsZeroUntilItIsResetAndOnlyOnItsPad)
{
    Hold(first_, SDL_CONTROLLER_BUTTON_A);
    Hold(second_, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(Read(0, kButtonA), 1.0);

    Call("InputPlugInGamepadNullifyMapping", {Value(0), Value(kButtonA)});
    EXPECT_EQ(Read(0, kButtonA), 0.0);
    EXPECT_EQ(Read(1, kButtonA), 1.0);
    Call("InputPlugInGamepadResetMapping", {Value(0), Value(kButtonA)});
    EXPECT_EQ(Read(0, kButtonA), 1.0);

    SDL_JoystickSetVirtualAxis(first_, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Hold(first_, SDL_CONTROLLER_BUTTON_B);
    Call("InputPlugInGamepadNullifyAllMappings", {Value(0)});
    for (double input = 32769; input <= 32810; ++input) EXPECT_EQ(Read(0, input), 0.0) << input;
    EXPECT_EQ(Read(1, kButtonA), 1.0);
    EXPECT_EQ(Length(Readers(0)), 42);

    // A code past the generic readers has nothing to restore: the call
    // raises the array's error and the pad's entry stays as it was.
    EXPECT_NE(ErrorOf("InputPlugInGamepadResetMapping", {Value(0), Value(32769 + 42)}), "<not thrown>");
    EXPECT_EQ(Length(Readers(0)), 42);
}

TEST_F(PlugInGamepadTest, TheGenericReadersReachOnlyPadsConnectedAfterTheChange)
{
    Value half;
    MakeMethod(&half.v, &ReadHalf, nullptr);
    Keep(half);
    const Value generic = Readers(-1);
    EXPECT_TRUE(Readers(Length(Field(System(), "__gamepadArray"))) == generic);
    EXPECT_FALSE(Readers(0) == generic) << "each pad has its own copy";
    EXPECT_TRUE(Readers(3).IsUndefined()) << "an empty slot has no readers";

    // One pad's entry replaced: neither the generic readers nor a later pad see it.
    Call("InputPlugInGamepadSetMapping", {Value(1), Value(kButtonA), half});
    EXPECT_EQ(Read(1, kButtonA), 0.5);
    EXPECT_FALSE(Element(generic, 0) == half);

    Call("InputPlugInGamepadSetMapping", {Value(-3), Value(kButtonA), half});
    EXPECT_EQ(Read(0, kButtonA), 0.0) << "a pad already present keeps its reader";
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(Pad(2).IsStruct());
    EXPECT_EQ(Read(2, kButtonA), 0.5);
    EXPECT_EQ(Read(2, 32790), 0.0) << "an input no gamepad has";
    // Resetting through the generic readers copies an entry onto itself.
    Call("InputPlugInGamepadResetMapping", {Value(-1), Value(kButtonA)});
    EXPECT_TRUE(Element(generic, 0) == half);
}

TEST_F(PlugInGamepadTest, ADescriptionOrTypeSetByAPlugInReplacesTheDiscoveredOne)
{
    Call("InputPlugInGamepadSetDescription", {Value(0), Str("Arcade Stick")});
    Call("InputPlugInGamepadSetType", {Value(0), Value(5)});
    EXPECT_EQ(Text(Call("InputDeviceGetDescription", {Value(0)})), "Arcade Stick");
    EXPECT_EQ(Number(Call("InputDeviceGetGamepadType", {Value(0)})), 5.0);

    const int slots = Length(Field(System(), "__gamepadArray"));
    for (const Value& index : {Value(-1), Value(slots), Value(5)}) {
        Call("InputPlugInGamepadSetDescription", {index, Str("Nobody")});
        Call("InputPlugInGamepadSetType", {index, Value(6)});
    }
    EXPECT_EQ(Text(Field(Pad(1), "__description")), "XInput");
    EXPECT_EQ(Number(Field(Pad(1), "__type")), 2.0);
    EXPECT_TRUE(Pad(5).IsUndefined());
}

} // namespace
