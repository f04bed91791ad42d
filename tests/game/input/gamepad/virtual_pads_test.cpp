// Pads as the engine reports them, through SDL's virtual devices: a
// controller on an XInput slot, joysticks identified by their ids, by their
// names or by nothing, a pad that goes and comes back, and a plug-in that
// hears of each new pad after the library has identified it.

#include <algorithm>
#include <functional>

#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Attaches SDL virtual devices to a running game and checks what the library makes of them,
// through the pad structs and the trace. A controller lands in the XInput slots from 0, a joystick
// in the slots from 4, and a few frames must run before either is discovered. Identification goes
// from the id table to the name and then to a fallback type. Later tests follow a pad's struct
// through loss, return and the plug-in callbacks, where a new struct marks a new discovery. The
// native callback at the end reaches its test through a global function object.
class VirtualPadsTest : public GamepadFixture {
protected:
    // The slot of the joystick whose product text (GUID byte order) is given.
    int SlotOf(const char* product)
    {
        // Slots may be empty, so the struct check must come before the field is read. Product
        // 0x5678 is looked up as "7856", low byte first; -1 means no joystick has it.
        for (int slot = 4; slot < Length(Field(System(), "__gamepadArray")); ++slot) {
            if (Pad(slot).IsStruct() && Text(Field(Pad(slot), "__product")) == product) return slot;
        }
        return -1;
    }
};

TEST_F(VirtualPadsTest, AControllerIsAnXInputPadOfTheXboxType)
{
    ASSERT_TRUE(StartPastDelay());
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value pad = Pad(0);
    ASSERT_TRUE(pad.IsStruct()) << Output();
    EXPECT_TRUE(Field(pad, "__xinput").Truth());
    EXPECT_EQ(Number(Field(pad, "__type")), 2.0);
    EXPECT_EQ(Text(Field(pad, "__description")), "XInput");
    EXPECT_EQ(Text(Field(pad, "__guid")), "none");
    EXPECT_EQ(Number(Field(pad, "__gamepadIndex")), 0.0);
    EXPECT_TRUE(Call("InputDeviceIsConnected", {Value(0)}).Truth());
    EXPECT_EQ(Count("Identifying gamepad type"), 0) << "an XInput pad is typed without the table";
}

TEST_F(VirtualPadsTest, AJoystickOfKnownIdsIsTypedByTheTable)
{
    ASSERT_TRUE(StartPastDelay());
    AttachJoystick({.vendor = 0x054C, .product = 0x09CC, .name = "Wireless Controller"});
    ASSERT_TRUE(RunFrames(2));
    const Value pad = Pad(4);
    ASSERT_TRUE(pad.IsStruct()) << Output();
    EXPECT_FALSE(Field(pad, "__xinput").Truth());
    // Both ids are written low byte first: 0x054C gives "4c05" and 0x09CC gives "cc09".
    EXPECT_EQ(Text(Field(pad, "__vendor")) + Text(Field(pad, "__product")), "4c05cc09");
    EXPECT_EQ(Text(Call("InputPlugInGamepadGetVendorAndProduct", {Value(4)})), "4c05cc09");
    EXPECT_EQ(Number(Field(pad, "__type")), 3.0);
    EXPECT_EQ(Count("Identifying gamepad type using VID + PID \"4c05cc09\"\n"), 1);
    // Each failed step traces "Unsuccessful", so none here means the ids alone decided the type.
    EXPECT_EQ(Count("Unsuccessful"), 0);
    EXPECT_EQ(Count("Gamepad type decided as 3\n"), 1);
}

TEST_F(VirtualPadsTest, UnknownIdsFallToTheNameThenToTheXboxType)
{
    ASSERT_TRUE(StartPastDelay());
    // Neither pair of ids is in the table. The first name yields type 4, the second says nothing
    // and ends at type 2. The products differ so that SlotOf can tell the pads apart, whichever
    // slot each one takes.
    AttachJoystick({.vendor = 0x1234, .product = 0x5678, .name = "DualSense Wireless Controller"});
    AttachJoystick({.vendor = 0x1234, .product = 0x5679, .name = "Mystery Pad"});
    ASSERT_TRUE(RunFrames(2));
    const int named = SlotOf("7856"), mystery = SlotOf("7956");
    ASSERT_GE(named, 4) << Output();
    ASSERT_GE(mystery, 4) << Output();
    EXPECT_EQ(Number(Field(Pad(named), "__type")), 4.0);
    EXPECT_EQ(Number(Field(Pad(mystery), "__type")), 2.0);
    EXPECT_EQ(Count("Unsuccessful; using fallback type\n"), 1) << "only the pad its name does not place";

    const std::string slot = std::to_string(mystery);
    // The GUID carries the ids that the next step looks up: "3412" for vendor 0x1234 and "7956"
    // for product 0x5679.
    const std::vector<std::string> expected = {
        "Gamepad " + slot + " connected",
        "Discovering gamepad " + slot +
            ", desc=\"Mystery Pad\", GUID=\"03000000341200007956000000000000\", buttons = 12, axes = 4, hats = 1",
        "Identifying gamepad type using VID + PID \"34127956\"",
        "Unsuccessful; identifying gamepad using description \"Mystery Pad\"",
        "Unsuccessful; using fallback type",
        "Gamepad type decided as 2",
    };
    const std::vector<std::string> traces = Traces();
    const auto first = std::find(traces.begin(), traces.end(), expected[0]);
    ASSERT_NE(first, traces.end()) << Output();
    // Takes the six lines from this pad's connection on, or as many as remain. With four left the
    // range stops at the end, and the comparison fails instead of reading past the vector.
    const auto last = traces.end() - first > static_cast<ptrdiff_t>(expected.size()) ? first + expected.size()
                                                                                      : traces.end();
    EXPECT_EQ(std::vector<std::string>(first, last), expected);
}

TEST_F(VirtualPadsTest, APadUnseenFor300MsIsRemovedAndComesBackAsANewStruct)
{
    ASSERT_TRUE(StartPastDelay());
    SDL_Joystick* controller = AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value first = Pad(0);
    ASSERT_TRUE(first.IsStruct());
    Keep(first);

    Detach(controller);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Pad(0).IsStruct()) << "a pad the engine lost a moment ago is still kept";
    // Two frames were too few for the removal; this many carry the pad past the time it may go
    // unseen.
    ASSERT_TRUE(RunFrames(kFramesUntilGone));
    EXPECT_TRUE(Pad(0).IsUndefined()) << Output();
    EXPECT_EQ(Count("Gamepad 0 disconnected\n"), 1);
    EXPECT_FALSE(Call("InputDeviceIsConnected", {Value(0)}).Truth());

    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value second = Pad(0);
    ASSERT_TRUE(second.IsStruct());
    EXPECT_FALSE(second == first) << "a reconnected pad gets a new struct";
    // The output was not cleared in between, so the count covers the first connection and the
    // return.
    EXPECT_EQ(Count("Gamepad 0 connected\n"), 2);
    EXPECT_EQ(Count("Discovering gamepad 0,"), 2);
    // The old struct is read here long after the library let it go, which is why the test holds on
    // to it.
    EXPECT_GT(Number(Field(second, "__lastConnectedTime")), Number(Field(first, "__lastConnectedTime")));
}

TEST_F(VirtualPadsTest, TheConnectedCallbackReplacesAStructAndTheDisconnectedOnePassesOverAnEmptySlot)
{
    ASSERT_TRUE(StartPastDelay());
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value first = Pad(0);
    ASSERT_TRUE(first.IsStruct());
    Keep(first);
    ClearOutput();
    // Callback kind 3 is the connected one, run here by hand for a slot that already has a pad.
    // Discovery runs again and replaces the struct even though the device never left.
    Call("__InputPlugInExecuteCallbacks", {kit::integer(3), Value(0)});
    EXPECT_TRUE(Pad(0).IsStruct());
    EXPECT_FALSE(Pad(0) == first);
    EXPECT_EQ(Count("Discovering gamepad 0,"), 1);

    ClearOutput();
    // Kind 2 is the disconnected callback. Slot 3 never had a pad, so neither value of the last
    // argument may produce a trace.
    Call("__InputPlugInExecuteCallbacks", {kit::integer(2), Value(3), Value(true)});
    Call("__InputPlugInExecuteCallbacks", {kit::integer(2), Value(3), Value(false)});
    EXPECT_EQ(Traces(), std::vector<std::string>{});
}

// What the test's plug-in callback does when told of a pad.
std::function<void(int)> OnConnected;

// A plain function pointer cannot capture a test's locals, so the call is passed on to
// OnConnected. With none set it does nothing but return undefined.
RValue* RecordConnected(CInstance*, CInstance*, RValue* result, int, RValue** args)
{
    if (OnConnected) OnConnected(static_cast<int>(RValue_AsReal(*args[0])));
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    return result;
}

TEST_F(VirtualPadsTest, APlugInCallbackOfTheDefaultPriorityFindsThePadDiscovered)
{
    ASSERT_TRUE(StartPastDelay());
    std::vector<std::string> heard;
    OnConnected = [&](int slot) {
        const Value pad = Pad(slot);
        heard.push_back(std::to_string(slot) + " " + (pad.IsStruct() ? Text(Field(pad, "__vendor")) + " type " +
                                                                            std::to_string(Number(Field(pad, "__type")))
                                                                      : "empty"));
    };
    Value callback;
    MakeMethod(&callback.v, &RecordConnected, nullptr);
    Keep(callback);
    // Registered before the joystick is attached, so that its connection is heard; -1 is the
    // default priority.
    Call("__InputPlugInRegisterCallbackInternal", {kit::integer(3), Value(-1), callback});
    AttachJoystick({.vendor = 0x054C, .product = 0x09CC, .name = "Wireless Controller"});
    for (int i = 0; i < 4 && heard.empty(); ++i) ASSERT_TRUE(RunFrames(1));
    // The lambda refers to heard, a local of this test, so it must not be called after the test
    // returns.
    OnConnected = nullptr;
    // One entry shows the callback ran once, and its vendor and type show that discovery had
    // finished by then. A struct not yet there would have been recorded as "empty".
    EXPECT_EQ(heard, std::vector<std::string>{"4 4c05 type 3.000000"});
}

} // namespace
