// The gamepad built-ins, called by name as compiled code finds them, over
// pads the test feeds; and the legacy joystick events on test objects.

#include <cmath>
#include <limits>

#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "gamepad_builtins_support.h"
#include "tests/support/WorldFixture.h"

namespace {

// Brings the engine up over pads whose state the tests write directly, then calls the built-ins
// through the Number, Text, Error and Call helpers. Raw state goes into pads_, Start brings up the
// engine, and Gamepad_Poll carries the state to the pads that the built-ins read. Controllers take
// slots 0 to 3, and the joystick of the mapping test turns up in slot 4. The second fixture has
// pads of its own and a world with one object, and records the subtype of each joystick event as
// it is performed.
TEST_F(GamepadBuiltinsTest, ControllerPadThroughTheBuiltins)
{
    HostControllerState state;
    state.buttons = HostPadButton_A | HostPadButton_Start;
    state.leftY = 32767; // pushed up
    pads_.controllers[0] = state;
    Start();
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_is_supported"), 1.0);
    // Slots are counted, not pads: twelve are reported although slot 0 alone is connected.
    EXPECT_EQ(Number("gamepad_get_device_count"), 12.0);
    EXPECT_EQ(Number("gamepad_is_connected", {N(0)}), 1.0);
    EXPECT_EQ(Number("gamepad_is_connected", {N(1)}), 0.0);
    EXPECT_EQ(Text("gamepad_get_description", {N(0)}), "XInput STANDARD GAMEPAD");
    EXPECT_EQ(Number("gamepad_button_count", {N(0)}), 16.0);
    EXPECT_EQ(Number("gamepad_axis_count", {N(0)}), 4.0);
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32769)}), 1.0) << "a";
    // The first poll finds start down where the frame before had it up, so it counts as pressed.
    // Three polls later the button is still down, and the same call gives 0.
    EXPECT_EQ(Number("gamepad_button_check_pressed", {N(0), N(32778)}), 1.0) << "start";
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32770)}), 0.0) << "b";
    // On slots 0 to 3 the constant 32799 translates to -1, and a negative reference reads as 0
    // instead of raising an error.
    EXPECT_EQ(Number("gamepad_button_check", {N(0), N(32799)}), 0.0) << "no guide on a controller";
    EXPECT_EQ(Number("gamepad_button_value", {N(0), N(32799)}), 0.0);
    // The host counts up as positive and scripts count down as positive, so the full 32767 has to
    // come out as -1.
    EXPECT_FLOAT_EQ(static_cast<float>(Number("gamepad_axis_value", {N(0), N(32786)})), -1.0f)
        << "up reads negative for scripts";
    EXPECT_EQ(Text("gamepad_get_guid", {N(0)}), "none");
    EXPECT_EQ(Text("gamepad_get_guid", {N(99)}), "device index out of range");
    EXPECT_EQ(Text("gamepad_get_mapping", {N(0)}), "no mapping");
    EXPECT_EQ(Text("gamepad_get_mapping", {N(-1)}), "device index out of range");

    // The motors are looked at after a poll. 0.5 * 65535 = 32767.5 is cut to 32767, and 2 is
    // clamped to 1, which gives 65535.
    EXPECT_EQ(Number("gamepad_set_vibration", {N(0), N(0.5), N(2)}), 0.0);
    Gamepad_Poll();
    EXPECT_EQ(pads_.rumble[0], (std::pair<uint16_t, uint16_t>{32767, 65535}));
    Gamepad_Poll();
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check_pressed", {N(0), N(32778)}), 0.0) << "held since";
}

TEST_F(GamepadBuiltinsTest, SettersCheckTheirRangeAfterTheIndex)
{
    Start();
    EXPECT_EQ(Error("gamepad_set_axis_deadzone", {N(0), N(1.5)}), "Axis dead zone is outside the accepted range");
    EXPECT_EQ(Error("gamepad_set_button_threshold", {N(0), N(-0.1)}),
              "Button threshold is outside the accepted range");
    // NaN is neither below 0 nor above 1, so a range check made of those two comparisons would let
    // it in. It has to be refused like any value out of range.
    EXPECT_EQ(Error("gamepad_set_axis_deadzone", {N(0), N(std::numeric_limits<double>::quiet_NaN())}),
              "Axis dead zone is outside the accepted range");
    EXPECT_EQ(Error("gamepad_set_button_threshold", {N(0), N(std::numeric_limits<double>::quiet_NaN())}),
              "Button threshold is outside the accepted range");
    // The index is looked at first. 1.5 and 7 are out of range, but with a bad index the call ends
    // quietly and the value raises no error.
    EXPECT_EQ(Error("gamepad_set_axis_deadzone", {N(99), N(1.5)}), "<not thrown>");
    EXPECT_EQ(Error("gamepad_set_button_threshold", {N(-1), N(7)}), "<not thrown>");

    // Slot 3 has no pad connected, yet it keeps its settings. 1 is the top of the range and still
    // accepted, and slot 2 stays at its default of 0.5.
    Call("gamepad_set_axis_deadzone", {N(3), N(0.25)});
    Call("gamepad_set_button_threshold", {N(3), N(1)});
    EXPECT_EQ(Number("gamepad_get_axis_deadzone", {N(3)}), 0.25);
    EXPECT_EQ(Number("gamepad_get_button_threshold", {N(3)}), 1.0);
    EXPECT_EQ(Number("gamepad_get_button_threshold", {N(2)}), 0.5) << "per pad";
}

TEST_F(GamepadBuiltinsTest, ARefusedValueIsNotStoredWhileErrorsAreSuppressed)
{
    Start();
    Call("gamepad_set_axis_deadzone", {N(0), N(0.25)});
    Call("gamepad_set_button_threshold", {N(0), N(0.75)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double refused : {nan, 1.5, -0.1}) {
        // Under the guard an error is noted and the setter runs on, so it must leave by itself
        // before the store, or 0.25 and 0.75 would be overwritten. A new guard for each value
        // keeps ErrorSeen from reporting an earlier round.
        ErrorSuppressionGuard suppress;
        Call("gamepad_set_axis_deadzone", {N(0), N(refused)});
        Call("gamepad_set_button_threshold", {N(0), N(refused)});
        EXPECT_TRUE(suppress.ErrorSeen()) << refused;
    }
    EXPECT_EQ(Number("gamepad_get_axis_deadzone", {N(0)}), 0.25);
    EXPECT_EQ(Number("gamepad_get_button_threshold", {N(0)}), 0.75);
}

TEST_F(GamepadBuiltinsTest, BadIndicesGiveDefaults)
{
    Start();
    // One below the first slot, one past the last, and a number too large for a 32-bit integer,
    // which must not turn into a valid slot when it is converted.
    for (const double index : {-1.0, 12.0, 1e12}) {
        EXPECT_EQ(Number("gamepad_is_connected", {N(index)}), 0.0);
        EXPECT_EQ(Text("gamepad_get_description", {N(index)}), "");
        EXPECT_EQ(Number("gamepad_button_check", {N(index), N(32769)}), 0.0);
        EXPECT_EQ(Number("gamepad_axis_value", {N(index), N(32785)}), 0.0);
        EXPECT_EQ(Number("gamepad_hat_value", {N(index), N(0)}), 0.0);
        EXPECT_EQ(Number("gamepad_hat_count", {N(index)}), 0.0);
        EXPECT_EQ(Number("gamepad_get_axis_deadzone", {N(index)}), 0.0);
        EXPECT_EQ(Number("gamepad_set_vibration", {N(index), N(1), N(1)}), 0.0);
        EXPECT_EQ(Call("gamepad_get_option", {N(index), S("x")}).Kind(), KIND_UNDEFINED);
        // Neither call has a result to compare. They are here to show that a bad index passes
        // through without an error.
        Call("gamepad_remove_mapping", {N(index)});
        Call("gamepad_test_mapping", {N(index), S("g,n,a:b0")});
    }
    EXPECT_EQ(Call("gamepad_enumerate").Kind(), KIND_UNDEFINED);
}

TEST_F(GamepadBuiltinsTest, OptionsAlwaysFailWithTheirMessage)
{
    Start();
    RuntimeTest::Logged.clear();
    const RValue& set = Call("gamepad_set_option", {N(2), S("Rumble"), N(1)});
    // The answer is a boolean false and not the number 0, so the kind is checked beside the value.
    EXPECT_EQ(set.Kind(), KIND_BOOL);
    EXPECT_EQ(set.val, 0.0);
    EXPECT_EQ(Call("gamepad_get_option", {N(2), N(5)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Number("gamepad_set_colour", {N(2), N(0xFF)}), 0.0);
    const std::string& log = RuntimeTest::Logged;
    EXPECT_NE(log.find("Failed to set option 'Rumble' for gamepad 2.\n"), std::string::npos) << log;
    // The option was given as the number 5, not as a string, and the message shows an empty name
    // for it.
    EXPECT_NE(log.find("Could not get option '' for gamepad 2.\n"), std::string::npos) << log;
}

TEST_F(GamepadBuiltinsTest, MappingsThroughTheBuiltins)
{
    // Vendor 0x0F30 and product 0x010A stand in the GUID low byte first, as 300f and 0a01. That
    // GUID leads to the row in the built-in table.
    FakePads::Joystick& stick = pads_.AddJoystick(5, 0x0F30, 0x010A, 12, 4, 1);
    stick.state.hats[0] = GamepadHat_Up;
    Start();
    Gamepad_Poll();
    EXPECT_EQ(Text("gamepad_get_guid", {N(4)}), "03000000300f00000a01000000000000");
    EXPECT_EQ(Number("gamepad_button_check", {N(4), N(32781)}), 1.0) << "d-pad up from the hat";
    EXPECT_EQ(Number("gamepad_hat_value", {N(4), N(0)}), 0.0) << "mapped pads forward no hats";
    // rfind from position 0 can match at the very start or not at all, so this tests a prefix and
    // leaves the rest of the row open.
    EXPECT_EQ(Text("gamepad_get_mapping", {N(4)}).rfind("03000000300f00000a01000000000000,3 In 1 Conversion "
                                                         "Box,platform:Windows,a:b2,",
                                                         0),
              0u);

    // A test mapping belongs to the pad; removing it shows the raw layout.
    Call("gamepad_test_mapping", {N(4), S("03000000300f00000a01000000000000,Mine,a:b11,")});
    EXPECT_EQ(Text("gamepad_get_mapping", {N(4)}), "03000000300f00000a01000000000000,Mine,platform:Windows,a:b11,");
    Call("gamepad_remove_mapping", {N(4)});
    EXPECT_EQ(Text("gamepad_get_mapping", {N(4)}), "no mapping");
    // The raw layout needs a poll to fill it. The hat that read as d-pad up before now comes
    // through itself, as GamepadHat_Up, which is 1.
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_hat_value", {N(4), N(0)}), 1.0);

    Call("gamepad_add_hardware_mapping_from_string", {S("05000000aaaa00000000000000000000,Scripted,a:b0")});
    // The new line goes in front of the rows already loaded, so the listing begins with it.
    EXPECT_EQ(Text("gamepad_get_hardware_mappings").rfind("05000000aaaa00000000000000000000,Scripted,platform:Windows,a:b0,\n", 0),
              0u);
    RuntimeTest::Logged.clear();
    Call("gamepad_add_hardware_mapping_from_string", {S("rubbish")});
    EXPECT_EQ(RuntimeTest::Logged, "Unable to parse mapping string - rubbish\n");
    EXPECT_EQ(Number("gamepad_add_hardware_mapping_from_file", {S("no_such_mappings.txt")}), 0.0);
}

// ---- legacy joystick events ---------------------------------------------------------

using namespace world_test;

class LegacyJoystickTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Found joysticks are remembered between calls, so detection is reset before and after
        // each test. Otherwise one test would see the joysticks of another.
        Gamepad_ResetDetection();
        IO_SetHostPads(&pads_);
    }
    void TearDown() override
    {
        // The engine holds a plain pointer to pads_, so it is cleared while the member still
        // exists.
        IO_SetHostPads(nullptr);
        Gamepad_ResetDetection();
        ObjectLists_Free();
        WorldTest::TearDown();
    }
    // An object handling the given mouse-event subtypes, with one instance.
    void Handle(std::initializer_list<int32_t> subtypes)
    {
        MakeObject(0);
        for (const int32_t subtype : subtypes) AddEvent(0, EventKind_Mouse, subtype, 0);
        FinishObjects();
        ObjectLists_Create();
        Spawn(0);
        // The subtype is read from EventContext while the event runs, so performed_ keeps both the
        // subtypes and their order.
        Handlers[0] = [this](CInstance*, CInstance*) { performed_.push_back(EventContext.event_number); };
    }

    FakePads pads_;
    std::vector<int32_t> performed_;
};

TEST_F(LegacyJoystickTest, HeldButtonPerformsItsSubtypeEveryFrame)
{
    Handle({16, 17, 18, 19, 21, 22, 23, 24, 31, 36, 38});
    HostLegacyJoystick centred;
    // Bit 2 performs 21 + 2 = 23 on the first joystick and 36 + 2 = 38 on the second.
    centred.buttons = 1u << 2; // button 3
    pads_.legacy[0] = centred;
    Joystick_PerformEvents();
    EXPECT_EQ(performed_, (std::vector<int32_t>{23}));
    Joystick_PerformEvents();
    EXPECT_EQ(performed_, (std::vector<int32_t>{23, 23})) << "no edge: again while held";

    // Left and down on joystick 0; the second joystick appears only after a device change.
    performed_.clear();
    // An axis rests at 32768, so x at 100 is left (16) and y at 60000 is down (19). The second
    // joystick is centred and adds no direction.
    pads_.legacy[0] = HostLegacyJoystick{100, 60000, 0};
    HostLegacyJoystick second{32768, 32768, 1u << 2};
    pads_.legacy[1] = second;
    Joystick_PerformEvents();
    EXPECT_EQ(performed_, (std::vector<int32_t>{16, 19}));
    performed_.clear();
    // A joystick that was absent at the first look is not read until detection runs again, so 38
    // appears from here on.
    Joystick_Detect();
    Joystick_PerformEvents();
    EXPECT_EQ(performed_, (std::vector<int32_t>{16, 19, 38}));
}

TEST_F(LegacyJoystickTest, WithoutHandlersTheJoysticksAreNeverAsked)
{
    // No joystick input performs 4, 20 or 30. The host must then be neither tested nor read, even
    // after a device change, though a joystick with eight buttons held is there.
    Handle({4, 20, 30});
    pads_.legacy[0] = HostLegacyJoystick{0, 0, 0xFF};
    Joystick_PerformEvents();
    Joystick_Detect();
    Joystick_PerformEvents();
    EXPECT_TRUE(performed_.empty());
    EXPECT_EQ(pads_.legacyReads, 0);
    EXPECT_EQ(pads_.legacyTests, 0);
}

TEST_F(LegacyJoystickTest, NoJoystickEventsWithoutTheJoystickBackEnd)
{
    // The handled subtype fits the held button, as 0x4 is bit 2 and gives 23, so the switch alone
    // keeps the event away.
    Handle({23});
    Runner_SetNoDirectInput(true);
    pads_.legacy[0] = HostLegacyJoystick{32768, 32768, 0x4};
    Joystick_PerformEvents();
    EXPECT_TRUE(performed_.empty());
    EXPECT_EQ(pads_.legacyReads, 0);
    // The switch outlives the test and has to be set back. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when one fails.
    Runner_SetNoDirectInput(false);
}

} // namespace
