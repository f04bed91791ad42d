// Device queries, the device scans behind them, hot swapping's switches, the
// focus test and the Steam facts: over keyboard and mouse, the special device
// values, and a pad of the test's own in slot 0 read through a fake reader
// (the engine's own pad queries faked to match).

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

std::map<double, double> PadValues;
bool WheelUp = false;

RValue* PadReader(CInstance*, CInstance*, RValue* result, int, RValue** args)
{
    const auto found = PadValues.find(RValue_AsReal(*args[1]));
    result->flags = 0;
    result->InitReal(found != PadValues.end() ? found->second : 0.0);
    return result;
}
void F_PadZeroConnected(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(RValue_AsReal(args[0]) == 0 ? 1 : 0);
}
void F_WheelUp(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitBool(WheelUp);
}

class InputDevicesTest : public InputFixture {
protected:
    void SetUp() override
    {
        PadValues.clear();
        WheelUp = false;
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1));
    }
    Value Ask(const char* function, const Value& device) { return Call(function, {device}); }

    // A pad in slot 0 that no player holds, which the engine reports connected.
    Value PlugTestPad()
    {
        Fake("gamepad_is_connected", F_PadZeroConnected);
        Value reader;
        MakeMethod(&reader.v, &PadReader, nullptr);
        const Value pad = MakeStructWith("__blocked", Value(false));
        SetField(pad, "__readArray", MakeArray(std::vector<Value>(42, reader)));
        SetField(pad, "__prevValueArray", MakeArray({Value(0), Value(0), Value(0), Value(0)}));
        SetField(pad, "__valueArray", MakeArray({Value(0), Value(0), Value(0), Value(0)}));
        SetField(pad, "__type", Value(3));
        SetField(pad, "__description", Str("Test Pad"));
        SetField(pad, "__steamHandle", Value(77));
        SetField(pad, "__lastConnectedTime", Value(INFINITY));
        InScope([&] {
            const Value gamepads = Field(System(), "__gamepadArray");
            gamepads[0] = pad;
        });
        return pad;
    }
};

TEST_F(InputDevicesTest, TheDeviceValuesAnswerTheSimpleQueries)
{
    struct Case {
        Value device;
        bool gamepad, connected, available;
        const char* description;
        double type;
    };
    // Player 0 holds the keyboard and mouse.
    const Case cases[] = {
        {Value(-1), false, true, false, "keyboard & mouse", 0},
        {Value(-2), false, false, false, "touch", 0},
        {Value(-3), false, true, true, "generic", 0},
        {Value(-666), false, false, false, "no device", 0},
        {Value(-4), false, false, true, "no device", 0},
        {Value(), false, false, true, "no device", 0},
        {Value(0), true, false, true, "gamepad 0", 0},
        {Value(7), true, false, true, "gamepad 7", 0},
    };
    for (const Case& c : cases) {
        const std::string name = Text(c.device);
        EXPECT_EQ(Ask("InputDeviceIsGamepad", c.device).Truth(), c.gamepad) << name;
        EXPECT_EQ(Ask("InputDeviceIsConnected", c.device).Truth(), c.connected) << name;
        EXPECT_EQ(Ask("InputDeviceIsAvailable", c.device).Truth(), c.available) << name;
        EXPECT_EQ(Text(Ask("InputDeviceGetDescription", c.device)), c.description) << name;
        EXPECT_EQ(Number(Ask("InputDeviceGetGamepadType", c.device)), c.type) << name;
        EXPECT_TRUE(Ask("InputDeviceGetSteamHandle", c.device).IsUndefined()) << name;
        EXPECT_FALSE(Ask("InputDeviceIsActive", c.device).Truth()) << name;
    }
    EXPECT_EQ(Number(Ask("InputDeviceGetPlayer", Value(-1))), 0.0);
    EXPECT_TRUE(Ask("InputDeviceGetPlayer", Value(-3)).IsUndefined());
    EXPECT_EQ(Number(Call("InputDeviceGetGamepadValue", {Value(-1), Value(32769)})), 0.0);
    EXPECT_FALSE(Call("InputDeviceGetAnyGamepadConnected").Truth());
    EXPECT_TRUE(Call("InputDeviceGetPlayerUsingGeneric").IsUndefined());
}

TEST_F(InputDevicesTest, TheEnumerationIsOneArrayOfTheConnectedPadsThenTheKeyboard)
{
    const Value devices = Call("InputDeviceEnumerate");
    ASSERT_EQ(Length(devices), 1);
    EXPECT_EQ(Number(Element(devices, 0)), -1.0);
    const Value withGeneric = Call("InputDeviceEnumerate", {Value(true)});
    EXPECT_EQ(withGeneric.v.pArray, devices.v.pArray) << "the same array, refilled";
    ASSERT_EQ(Length(devices), 2);
    EXPECT_EQ(Number(Element(devices, 1)), -3.0);

    PlugTestPad();
    Call("InputDeviceEnumerate");
    ASSERT_EQ(Length(devices), 2);
    EXPECT_EQ(Number(Element(devices, 0)), 0.0);
    EXPECT_TRUE(Call("InputDeviceGetAnyGamepadConnected").Truth());
    EXPECT_EQ(Text(Ask("InputDeviceGetDescription", Value(0))), "Test Pad");
    EXPECT_EQ(Number(Ask("InputDeviceGetGamepadType", Value(0))), 3.0);
    EXPECT_EQ(Number(Ask("InputDeviceGetSteamHandle", Value(0))), 77.0);
    PadValues = {{32770, 0.75}};
    EXPECT_EQ(Number(Call("InputDeviceGetGamepadValue", {Value(0), Value(32770)})), 0.75);
    EXPECT_EQ(ErrorOf("InputDeviceGetGamepadValue", {Value(0), Value(40000)}), "array_get :: Index [7231] out of range [42]");
    // Blocked, it is gone from every query.
    Call("__InputPlugInExecuteCallbacks", {Value(2), Value(0), Value(false)});
    EXPECT_FALSE(Ask("InputDeviceIsConnected", Value(0)).Truth());
    EXPECT_EQ(Text(Ask("InputDeviceGetDescription", Value(0))), "gamepad 0");
    EXPECT_EQ(Length(Call("InputDeviceEnumerate")), 1);
}

// The handle is asked only of a pad InputDeviceIsConnected counts connected:
// for each slot content and device value, the handle's answer (or error) is
// that test's answer (or error) followed by the handle's read.
TEST_F(InputDevicesTest, TheSteamHandleFollowsTheConnectedTestForEverySlotAndDevice)
{
    const Value pad = PlugTestPad();
    const Value noFlag = MakeStructWith("__steamHandle", Value(55));
    struct Slot {
        const char* name;
        Value content;
    };
    const Slot slots[] = {
        {"free pad", pad},          {"pad without a blocked flag", noFlag}, {"a number", Value(12)},
        {"undefined", Value()},     {"a text", Str("pad")},
    };
    struct Blocked {
        const char* name;
        Value flag;
    };
    const Blocked flags[] = {
        {"false", Value(false)}, {"true", Value(true)}, {"0.4", Value(0.4)}, {"0.6", Value(0.6)}, {"text", Str("yes")},
    };
    // Below 0 (keyboard, generic) the handle is undefined whatever the test
    // says; a value within the comparison's tolerance of 0 is not below it.
    struct Device {
        Value device;
        bool below;
    };
    const Device devices[] = {{Value(0), false},  {Value(0.7), false}, {Value(-0.000001), false}, {Value(1), false},
                              {Value(7), false},  {Value(99), false},  {Value(-1), true},         {Value(-3), true},
                              {Value(NAN), false}, {Str("0"), false},  {Value(), false}};
    Value gamepads;
    InScope([&] { gamepads = Field(System(), "__gamepadArray"); });
    for (const Slot& slot : slots) {
        for (const Blocked& flag : flags) {
            InScope([&] {
                gamepads[0] = slot.content;
                if (&slot == &slots[0]) {
                    SetField(pad, "__blocked", flag.flag);
                }
            });
            for (const auto& [device, below] : devices) {
                const std::string name = std::string(slot.name) + ", blocked " + flag.name + ", device " + Text(device);
                const std::string connectedError = ErrorOf("InputDeviceIsConnected", {device});
                const std::string handleError = ErrorOf("InputDeviceGetSteamHandle", {device});
                EXPECT_EQ(handleError, connectedError) << name;
                if (connectedError != "<not thrown>") continue;
                const Value handle = Ask("InputDeviceGetSteamHandle", device);
                if (!below && Ask("InputDeviceIsConnected", device).Truth()) {
                    EXPECT_EQ(Text(handle), Text(Field(slot.content, "__steamHandle"))) << name;
                } else {
                    EXPECT_TRUE(handle.IsUndefined()) << name;
                }
            }
        }
    }
}

// The handle's answer follows the connected test's own list of pads: when
// the statics of the two functions hold different lists (either one
// replaced), the handle is the one the two reads give, not the one the
// handle's list alone would give.
TEST_F(InputDevicesTest, TheSteamHandleFollowsTheConnectedTestsOwnList)
{
    PlugTestPad();
    ASSERT_EQ(Number(Ask("InputDeviceGetSteamHandle", Value(0))), 77.0);
    ASSERT_EQ(Number(Ask("InputDeviceGetSteamHandle", Value(0))), 77.0) << "asked again, once both statics are made";
    const Value connectedStatics = Value::Object(GetStaticStruct(qvl_Script_InputDeviceIsConnected_ref.id));
    const Value handleStatics = Value::Object(GetStaticStruct(qvl_Script_InputDeviceGetSteamHandle_ref.id));
    const Value gamepads = Field(connectedStatics, "_gamepadArray");
    ASSERT_EQ(gamepads.v.pArray, Field(handleStatics, "_gamepadArray").v.pArray);
    const Value empty = MakeArray(std::vector<Value>(Length(gamepads), Value()));

    // The test's list without the pad: not connected, so no handle.
    SetField(connectedStatics, "_gamepadArray", empty);
    EXPECT_FALSE(Ask("InputDeviceIsConnected", Value(0)).Truth());
    EXPECT_TRUE(Ask("InputDeviceGetSteamHandle", Value(0)).IsUndefined());
    EXPECT_TRUE(Ask("InputDeviceGetSteamHandle", Value(0)).IsUndefined());
    // The handle's list without the pad, the test's with it: connected, and
    // the handle read from the handle's own list fails as the script's read.
    SetField(connectedStatics, "_gamepadArray", gamepads);
    SetField(handleStatics, "_gamepadArray", MakeArray({}));
    EXPECT_TRUE(Ask("InputDeviceIsConnected", Value(0)).Truth());
    EXPECT_NE(ErrorOf("InputDeviceGetSteamHandle", {Value(0)}), "<not thrown>");
    SetField(handleStatics, "_gamepadArray", gamepads);
    EXPECT_EQ(Number(Ask("InputDeviceGetSteamHandle", Value(0))), 77.0);
}

// The connected test reads the slot a device value names as the script
// does: the index truncated (a fraction, or a value within the comparison's
// tolerance below 0, reads slot 0), the flag tested as a condition, a slot
// without a struct not connected, a record without the flag an error, and a
// value at or within tolerance of the list's length past the list.
TEST_F(InputDevicesTest, TheConnectedTestReadsTheSlotAsTheScriptDoes)
{
    const Value pad = PlugTestPad();
    const Value noFlag = MakeStructWith("__steamHandle", Value(55));
    Value gamepads;
    InScope([&] { gamepads = Field(System(), "__gamepadArray"); });
    const double length = Length(gamepads);
    ASSERT_GT(length, 2.0);
    enum Answer { kFalse, kTrue, kError };
    struct Slot {
        const char* name;
        Value content;
        Value flag; // the pad's blocked flag, where the content is the pad
        Answer answer;
    };
    const Slot slots[] = {
        {"free pad", pad, Value(false), kTrue},       {"blocked pad", pad, Value(true), kFalse},
        {"pad blocked 0.4", pad, Value(0.4), kTrue},  {"pad blocked 0.6", pad, Value(0.6), kFalse},
        {"pad without a flag", noFlag, Value(), kError}, {"a number", Value(12), Value(), kFalse},
        {"undefined", Value(), Value(), kFalse},      {"a text", Str("pad"), Value(), kFalse},
    };
    for (const Slot& slot : slots) {
        InScope([&] {
            gamepads[0] = slot.content;
            if (slot.content.v.pObj == pad.v.pObj) SetField(pad, "__blocked", slot.flag);
        });
        for (const Value& device : {Value(0), Value(0.7), Value(-0.000001)}) {
            const std::string name = std::string(slot.name) + ", device " + Text(device);
            const std::string error = ErrorOf("InputDeviceIsConnected", {device});
            if (slot.answer == kError) {
                EXPECT_NE(error, "<not thrown>") << name;
                continue;
            }
            ASSERT_EQ(error, "<not thrown>") << name;
            EXPECT_EQ(Ask("InputDeviceIsConnected", device).Truth(), slot.answer == kTrue) << name;
        }
        // Past slot 0: slots of no pad, and values at the list's end.
        for (const Value& device : {Value(1), Value(1.5), Value(length - 0.000001), Value(length), Value(length + 3)}) {
            EXPECT_FALSE(Ask("InputDeviceIsConnected", device).Truth()) << slot.name << ", device " << Text(device);
        }
    }
}

TEST_F(InputDevicesTest, ActivityAndTheNewActivitySearchesFindOnlyFreeDevices)
{
    const Value pad = PlugTestPad();
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivity")), -666.0);
    PadValues = {{32775, 0.06}};
    EXPECT_TRUE(Ask("__InputGetGamepadActive", Value(0)).Truth()) << "a trigger beyond 0.05";
    EXPECT_TRUE(Ask("__InputGetGamepadOutput", Value(0)).IsUndefined()) << "but not beyond 0.25";
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivity")), 0.0);
    PadValues = {{32769, 1}, {32785, -1}};
    EXPECT_EQ(Number(Ask("__InputGetGamepadOutput", Value(0))), 32769.0) << "the lowest constant wins";
    PadValues = {{32785, -1}};
    EXPECT_EQ(Number(Ask("__InputGetGamepadOutput", Value(0))), 32785.0) << "a stick by its positive constant";
    // A stick counts in the frame it crosses 0.25 outward only.
    PadValues.clear();
    SetField(pad, "__prevValueArray", MakeArray({Value(0.2), Value(0), Value(0), Value(0)}));
    SetField(pad, "__valueArray", MakeArray({Value(0.5), Value(0), Value(0), Value(0)}));
    EXPECT_TRUE(Ask("__InputGetGamepadActive", Value(0)).Truth());
    SetField(pad, "__prevValueArray", MakeArray({Value(0.3), Value(0), Value(0), Value(0)}));
    EXPECT_FALSE(Ask("__InputGetGamepadActive", Value(0)).Truth()) << "resting beyond it by drift";

    // Through the player's bindings: the stick against the player's lower
    // threshold, a trigger against 0.05, a button above 0.
    struct Via {
        std::map<double, double> pad;
        int verb;
        bool active;
    };
    Call("InputBindingSet", {Value(true), Value(kAction), Value(32775)});
    const Via via[] = {{{{32785, -0.5}}, kLeft, true}, {{{32785, 0.5}}, kLeft, false}, {{{32785, -0.2}}, kLeft, false},
                       {{{32775, 0.06}}, kAction, true}, {{{32769, 0.01}}, kJump, true}, {{{32783, 1}}, kLeft, true}};
    for (const Via& v : via) {
        PadValues = v.pad;
        EXPECT_EQ(Call("InputDeviceCheckViaPlayer", {Value(0), Value(v.verb)}).Truth(), v.active)
            << v.verb << " " << v.pad.begin()->first << "=" << v.pad.begin()->second;
    }
    PadValues = {{32769, 1}};
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivityOnVerb", {Value(kJump)})), 0.0);
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivityOnVerb", {Value(kPause)})), -666.0);
    // Held by a player, a device is never new activity.
    Call("InputPlayerSetDevice", {Value(0)});
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivity")), -666.0);
}

TEST_F(InputDevicesTest, TheKeyboardAndMouseScansSkipIgnoredKeysAndCountTheWheel)
{
    Fake("mouse_wheel_up", F_WheelUp);
    const std::pair<Value, bool> ignored[] = {{Value(), true},     {Value(7), true},    {Value(8), false},
                                              {Value(57344), true}, {Value(18), true},   {Value(91), true},
                                              {Value(16), false},  {Value(162), false}, {Value(255), true},
                                              {Value(229), true},  {Value(251), true},  {Value(65), false}};
    for (const auto& [key, expected] : ignored) {
        EXPECT_EQ(Ask("__InputKeyIsIgnored", key).Truth(), expected) << Text(key);
    }
    Press(kKeyAlt);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("__InputGetKeyboardOutput").IsUndefined()) << "alt alone";
    Release(kKeyAlt);
    Press(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Call("__InputGetKeyboardOutput")), 8.0);
    EXPECT_TRUE(Call("__InputGetKeyboardActive").Truth());
    EXPECT_TRUE(Call("InputDeviceCheckViaPlayer", {Value(-1), Value(kCancel)}).Truth());
    EXPECT_TRUE(Ask("InputDeviceIsActive", Value(-1)).Truth());
    Release(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("__InputGetMouseOutput").IsUndefined());
    WheelUp = true;
    EXPECT_EQ(Number(Call("__InputGetMouseOutput")), 40964.0);
    EXPECT_FALSE(Call("__InputGetMouseActive").Truth()) << "only a fresh left press is mouse activity";
    Call("InputBindingSet", {Value(false), Value(kSpecial), Value(40964), Value(1)});
    EXPECT_TRUE(Call("InputDeviceCheckViaPlayer", {Value(-1), Value(kSpecial)}).Truth());
}

TEST_F(InputDevicesTest, HotswapFocusAndTheSteamFacts)
{
    EXPECT_TRUE(Call("InputGetHotswap").Truth());
    Call("InputSetHotswap", {Value(true)});
    EXPECT_EQ(Number(Field(System(), "__hotswap")), 1.0) << "true equals 1: nothing changed";
    Call("InputSetHotswap", {Value(false)});
    EXPECT_FALSE(Call("InputGetHotswap").Truth());
    Call("InputSetHotswap", {Value(2)});
    EXPECT_TRUE(Call("InputGetHotswap").Truth());
    Call("InputSetHotswapCallback", {Str("not callable")});
    EXPECT_EQ(Text(Field(System(), "__hotswapCallback")), "not callable");

    EXPECT_TRUE(Call("InputGameHasFocus").Truth());
    SetField(System(), "__windowFocus", Value(false));
    EXPECT_FALSE(Call("InputGameHasFocus").Truth());
    EXPECT_FALSE(Ask("InputDeviceIsActive", Value(-1)).Truth());
    EXPECT_EQ(Number(Call("InputDeviceGetNewActivity")), -666.0);
    EXPECT_FALSE(Call("InputDeviceCheckViaPlayer", {Value(-1), Value(kJump)}).Truth());
    SetField(System(), "__windowFocus", Value(true));

    for (int field = 0; field < 3; ++field) EXPECT_FALSE(Call("InputGetSteamInfo", {Value(field)}).Truth()) << field;
    EXPECT_EQ(ErrorOf("InputGetSteamInfo", {Value(3)}), " \nInput 10.2.2:\nField 3 unhandled\n ");
}

} // namespace
