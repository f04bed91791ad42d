// Discovery and the quirk rules on a device the test describes: the engine's
// GUID, description and counts come from fakes of the built-ins that report
// them, and the pad's struct is made and discovered as the connected
// callback does.

#include "engine/Files/Code/Value/RValueString.h"
#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// The defaults let a test name only what matters to it: {.buttons = 19, .axes = 4} still has 1
// hat.
struct Device {
    std::string guid = "", description = "";
    double buttons = 14, axes = 6, hats = 1;
};
// The fakes are plain functions with the engine's signature and can't carry a device of their own,
// so they read it here at the moment of the call. It keeps its last value until Discover sets it
// again.
Device Described;

// This fake and those below ignore their arguments, the slot included, so whatever slot is asked
// about gets the same device. Differences between slots in these tests therefore come from the
// library's own rules.
void F_Guid(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue_MakeString(&result, Described.guid.c_str());
}
void F_Description(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue_MakeString(&result, Described.description.c_str());
}
void F_Buttons(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Described.buttons); }
void F_Axes(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Described.axes); }
void F_Hats(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Described.hats); }

// The GUID SDL makes for a joystick of a vendor-and-product key.
std::string GuidOf(const std::string& key, const char* tail = "00000000")
{
    // The key must have all eight digits, already in the GUID's byte order. "4c05cc09" gives
    // "030000004c050000cc09000000000000", 32 digits; the tail replaces the last eight.
    return "03000000" + key.substr(0, 4) + "0000" + key.substr(4, 4) + "0000" + tail;
}

class DiscoveryTest : public GamepadFixture {
protected:
    // No virtual device is attached and the start delay is not run, because Discover calls the
    // library's discovery function directly instead of waiting for the library to notice a pad.
    void SetUp() override
    {
        ASSERT_TRUE(StartGame());
        Fake("gamepad_get_guid", F_Guid);
        Fake("gamepad_get_description", F_Description);
        Fake("gamepad_button_count", F_Buttons);
        Fake("gamepad_axis_count", F_Axes);
        Fake("gamepad_hat_count", F_Hats);
    }

    // A new struct for the slot, discovered; the traces start with it.
    Value Discover(int slot, const Device& device)
    {
        // The device goes in before the struct is made, so that no built-in called from here on
        // answers for the previous one. Clearing the output after construction leaves only
        // discovery's lines for Traces.
        Described = device;
        Value pad;
        InScope([&] { pad = kit::New(Function("qvl_Script___InputClassGamepad"), Value(slot)); });
        Keep(pad);
        ClearOutput();
        Call("__InputGamepadDiscover", {pad});
        return pad;
    }
};

// Pins the state before discovery. An unread GUID is undefined, while the two ids are already
// strings, so code may compare them without checking first.
TEST_F(DiscoveryTest, ANewStructIsAGenericXboxPadUntilDiscovered)
{
    Value pad;
    InScope([&] { pad = kit::New(Function("qvl_Script___InputClassGamepad"), Value(3)); });
    Keep(pad);
    EXPECT_EQ(Number(Field(pad, "__gamepadIndex")), 3.0);
    EXPECT_EQ(Number(Field(pad, "__type")), 2.0);
    EXPECT_EQ(Text(Field(pad, "__description")), "Generic Gamepad");
    EXPECT_TRUE(Field(pad, "__guid").IsUndefined());
    EXPECT_EQ(Text(Field(pad, "__vendor")), "");
    EXPECT_EQ(Text(Field(pad, "__product")), "");
    EXPECT_FALSE(Field(pad, "__blocked").Truth());
    EXPECT_FALSE(Field(pad, "__xinput").Truth());
    EXPECT_TRUE(Field(pad, "__steamHandle").IsUndefined());
    EXPECT_TRUE(Field(pad, "__steamHandleIndex").IsUndefined());
    // One reader for each input code from 32769 to 32810.
    EXPECT_EQ(Length(Field(pad, "__readArray")), 42);
    for (const char* values : {"__valueArray", "__prevValueArray"}) {
        const Value array = Field(pad, values);
        ASSERT_EQ(Length(array), 4) << values;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Number(Element(array, i)), 0.0) << values;
    }

    // Made without a slot, the struct has an undefined index, not 0, which would be a real slot.
    Value unnamed;
    InScope([&] { unnamed = kit::New(Function("qvl_Script___InputClassGamepad")); });
    EXPECT_TRUE(Field(unnamed, "__gamepadIndex").IsUndefined());
}

// The ids and the description both point to another type, so only the slot can give the 2. The
// single trace line shows that neither the type table nor the description rules were consulted,
// though the GUID was still parsed.
TEST_F(DiscoveryTest, AnXInputSlotsPadIsAnXboxPadWhateverItsDescription)
{
    const Value pad = Discover(2, {.guid = GuidOf("4c05cc09"), .description = "Sony Wireless Controller"});
    EXPECT_TRUE(Field(pad, "__xinput").Truth());
    EXPECT_EQ(Text(Field(pad, "__description")), "XInput");
    EXPECT_EQ(Number(Field(pad, "__type")), 2.0);
    EXPECT_EQ(Text(Field(pad, "__vendor")), "4c05") << "the ids are still taken";
    EXPECT_EQ(Traces(), (std::vector<std::string>{
                            "Discovering gamepad 2, desc=\"Sony Wireless Controller\", "
                            "GUID=\"030000004c050000cc09000000000000\", buttons = 14, axes = 6, hats = 1",
                        }));
}

TEST_F(DiscoveryTest, ADirectInputPadIsTypedByItsIdsOnAnyOtherSlotOrWithTheMark)
{
    // On an XInput slot, the mark in its GUID says it is not an XInput pad.
    const Value marked = Discover(0, {.guid = GuidOf("4c05cc09", "00007801"), .description = "Wireless Controller"});
    // The type table gives 3 for "4c05cc09", while "Wireless Controller" matches no description
    // rule, so this 3 can only come from the ids.
    EXPECT_FALSE(Field(marked, "__xinput").Truth());
    EXPECT_EQ(Number(Field(marked, "__type")), 3.0);
    EXPECT_EQ(Text(Field(marked, "__description")), "Wireless Controller");

    // These ids are not in the type table, so the type falls to the description, where "Xbox"
    // gives 2. The trace shows the two steps in order.
    const Value xbox = Discover(4, {.guid = GuidOf("5e048e02"), .description = "Xbox 360 Controller"});
    EXPECT_FALSE(Field(xbox, "__xinput").Truth()) << "slot 4 and up are never XInput slots";
    EXPECT_EQ(Number(Field(xbox, "__type")), 2.0);
    EXPECT_EQ(Traces(), (std::vector<std::string>{
                            "Discovering gamepad 4, desc=\"Xbox 360 Controller\", "
                            "GUID=\"030000005e0400008e02000000000000\", buttons = 14, axes = 6, hats = 1",
                            "Identifying gamepad type using VID + PID \"5e048e02\"",
                            "Unsuccessful; identifying gamepad using description \"Xbox 360 Controller\"",
                            "Gamepad type decided as 2",
                        }));

    // Type 2 is also what a matched Xbox description gives, so the number alone can't show that
    // the fallback was used; the trace line can.
    const Value unknown = Discover(5, {.guid = "00000000000000000000000000000000", .description = "Pad"});
    EXPECT_EQ(Number(Field(unknown, "__type")), 2.0) << "never type 1";
    EXPECT_EQ(Traces(), (std::vector<std::string>{
                            "Discovering gamepad 5, desc=\"Pad\", GUID=\"00000000000000000000000000000000\", "
                            "buttons = 14, axes = 6, hats = 1",
                            "Warning! GUID was empty",
                            "Identifying gamepad type using VID + PID \"\"",
                            "Unsuccessful; identifying gamepad using description \"Pad\"",
                            "Unsuccessful; using fallback type",
                            "Gamepad type decided as 2",
                        }));
}

// One row of the quirk table. The device's GUID is left out of the row and built from key in the
// loop. The type is checked for blocked pads too, as blocking does not clear it.
struct QuirkCase {
    const char* name;
    const char* key;
    Device device;
    bool blocked;
    double type;
    const char* trace; // the quirk's trace, "" for none
};

TEST_F(DiscoveryTest, TheFirstQuirkThatMatchesBlocksThePadOrCorrectsItsType)
{
    const char* retroBit = "Switch Co.,Ltd. Retro-bit Controller";
    // Neighbouring rows change one count or name to find a rule's edge. The Saturn pad is
    // corrected from 3 to 5 only with 13 buttons and the full description. The Switch USB pad
    // passes with 21 buttons and is blocked with 22, yet passes again with 30 when it has no hat.
    const QuirkCase cases[] = {
        {"SaturnPad", "63257505", {.description = retroBit, .buttons = 13, .hats = 1}, false, 5,
         "Overriding gamepad type: Switch (Saturn Wireless Pro)"},
        {"SaturnPadMoreButtons", "63257505", {.description = retroBit, .buttons = 14, .hats = 1}, false, 3, ""},
        {"SaturnPadOtherName", "63257505", {.description = "Retro-bit", .buttons = 13, .hats = 1}, false, 3, ""},
        {"SwitchUsb30NoHat", "7e050920", {.buttons = 30, .hats = 0}, false, 5, ""},
        {"SwitchUsb30Hat", "7e050920", {.buttons = 30, .hats = 1}, true, 5, "Blocking gamepad: Switch USB Controller"},
        {"SwitchUsb22", "7e050920", {.buttons = 22, .hats = 0}, true, 5, "Blocking gamepad: Switch USB Controller"},
        {"SwitchUsb21", "7e050920", {.buttons = 21, .hats = 1}, false, 5, ""},
        {"Ps3BadDriver", "4c056802", {.buttons = 19, .axes = 4}, true, 3, "Blocking gamepad: PS3 Controller (bad driver)"},
        {"DsHidMiniGyro", "4c056802", {.buttons = 0, .axes = 8}, true, 3, "Blocking gamepad: DSHidMini Gyro"},
        {"Ps3SixAxes", "4c056802", {.buttons = 19, .axes = 6}, false, 3, ""},
        {"DInputDuplicate", "5e04200b", {}, true, 2, "Blocking gamepad: DInput duplicate"},
        {"DInputDuplicateFirst", "71011904", {}, true, 2, "Blocking gamepad: DInput duplicate"},
        {"Ds4wMode", "31730100", {}, true, 3, "Blocking gamepad: DSHIDMini DS4W mode"},
    };
    for (const QuirkCase& c : cases) {
        Device device = c.device;
        device.guid = GuidOf(c.key);
        // Rows without a description share one plain name, so their outcomes differ only by ids
        // and counts.
        if (device.description.empty()) device.description = "Controller";
        // Slot 4 is past the XInput slots; on slots 0 to 3 an unmarked GUID would make each pad an
        // XInput one of type 2.
        const Value pad = Discover(4, device);
        EXPECT_EQ(Field(pad, "__blocked").Truth(), c.blocked) << c.name;
        EXPECT_EQ(Number(Field(pad, "__type")), c.type) << c.name;
        const std::vector<std::string> traces = Traces();
        // Quirks trace after the type is decided, so the last line tells whether one spoke.
        // "Gamepad type decided as 5" means none did and is compared as ""; "Blocking gamepad:
        // DSHidMini Gyro" is compared as it stands. The empty check keeps back() off an empty
        // list.
        const bool quirkTraced = !traces.empty() && traces.back().rfind("Gamepad type decided", 0) != 0;
        EXPECT_EQ(quirkTraced ? traces.back() : std::string(), c.trace) << c.name;
    }
}

} // namespace
