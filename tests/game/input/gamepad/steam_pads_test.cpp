// Pads under Steam Input, with the Steam stand-in's test mode choosing the
// controllers: the handle and type Steam Input gives an XInput pad, the
// types the library cannot place, and a change of Steam Input's controllers,
// which drops every pad for a new discovery.

#include <cstdlib>

#include "game/services/steam/SteamTestMode.h"
#include "tests/game/input/gamepad/GamepadFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class SteamPadsTest : public GamepadFixture {
protected:
    ~SteamPadsTest() override { unsetenv(SteamTestControllersVariable); }
    // Entries are separated by spaces, each as handle:index:type, so "101:0:13" is handle 101 at
    // index 0 with Steam type 13. The final 1 lets a second call replace the earlier list.
    static void Controllers(const char* entries) { setenv(SteamTestControllersVariable, entries, 1); }

    bool StartWithSteamInput()
    {
        UseSteamStandIn("steam_input=1");
        return StartPastDelay();
    }
};

TEST_F(SteamPadsTest, AnXInputPadThatSteamInputPresentsTakesItsTypeFromSteamInput)
{
    Controllers("101:0:13");
    ASSERT_TRUE(StartWithSteamInput());
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    AttachJoystick({.vendor = 0x054C, .product = 0x09CC, .name = "Wireless Controller"});
    ASSERT_TRUE(RunFrames(2));
    const Value pad = Pad(0);
    ASSERT_TRUE(pad.IsStruct()) << Output();
    EXPECT_EQ(Text(Field(pad, "__description")), "PS5 Controller");
    // Steam's type 13 becomes library type 4. Without Steam Input the same kind of pad gets type 2
    // and the description "XInput".
    EXPECT_EQ(Number(Field(pad, "__type")), 4.0);
    EXPECT_EQ(Number(Field(pad, "__steamHandle")), 101.0);
    EXPECT_EQ(Number(Field(pad, "__steamHandleIndex")), 0.0);
    EXPECT_FALSE(Field(pad, "__blocked").Truth());
    EXPECT_EQ(Count("Checking gamepad index: original=0, remapped=0, derived from Steam handle=0\n"), 1);
    EXPECT_EQ(Number(Call("InputDeviceGetSteamHandle", {Value(0)})), 101.0);

    // A DirectInput pad keeps what discovery found and has no handle.
    ASSERT_TRUE(Pad(4).IsStruct()) << Output();
    // Type 3 follows from the joystick's vendor and product ids; the one Steam entry went to slot
    // 0, hence the -1 in the trace for slot 4.
    EXPECT_EQ(Number(Field(Pad(4), "__type")), 3.0);
    EXPECT_TRUE(Field(Pad(4), "__steamHandle").IsUndefined());
    EXPECT_TRUE(Field(Pad(4), "__steamHandleIndex").IsUndefined());
    EXPECT_EQ(Count("Checking gamepad index: original=4, remapped=4, derived from Steam handle=-1\n"), 1);
}

struct UnplacedCase {
    const char* name;
    const char* controllers;
    // A blocked pad still has its struct, but InputDeviceIsConnected must answer false for it.
    bool blocked;
    const char* description;
    const char* warning; // "" for none
};

// A type of -1 leaves the description as discovery set it, while type 7 is valid but has no text,
// so the description itself is replaced.
const UnplacedCase kUnplacedCases[] = {
    {"InvalidType", "101:0:-1", true, "XInput", "Warning! Steam gamepad type -1 invalid\n"},
    {"NoDescription", "101:0:7", true, "Missing Description", "Warning! Steam gamepad type 7 has no Steam description\n"},
    // Handle 0 is no handle: the pad is not one Steam Input presents.
    {"HandleZero", "0:0:13", false, "XInput", ""},
};

class SteamUnplacedTypeTest : public SteamPadsTest, public ::testing::WithParamInterface<UnplacedCase> {};

TEST_P(SteamUnplacedTypeTest, ATypeTheLibraryCannotPlaceBlocksThePad)
{
    const UnplacedCase& c = GetParam();
    Controllers(c.controllers);
    ASSERT_TRUE(StartWithSteamInput());
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value pad = Pad(0);
    ASSERT_TRUE(pad.IsStruct()) << Output();
    EXPECT_EQ(Field(pad, "__blocked").Truth(), c.blocked);
    EXPECT_EQ(Text(Field(pad, "__description")), c.description);
    EXPECT_EQ(Call("InputDeviceIsConnected", {Value(0)}).Truth(), !c.blocked);
    if (*c.warning != '\0') {
        EXPECT_EQ(Count(c.warning), 1) << Output();
    }
    // Reached by the HandleZero row alone: the pad stays usable and carries no handle field.
    if (!c.blocked) {
        EXPECT_TRUE(Field(pad, "__steamHandle").IsUndefined());
    }
}

// The row's name becomes part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Input, SteamUnplacedTypeTest, ::testing::ValuesIn(kUnplacedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    const char* after;
    bool changed;
};

// Order and index count as well as membership: Reordered holds the same two entries swapped, and
// Remapped keeps both handles but exchanges their indices.
const ChangeCase kChangeCases[] = {
    {"Grown", "101:0:13 102:1:5 103:7:2", true},
    {"Shrunk", "101:0:13", true},
    {"Reordered", "102:1:5 101:0:13", true},
    {"Remapped", "101:1:13 102:0:5", true},
    {"TheSame", "101:0:13 102:1:5", false},
};

class SteamControllersChangeTest : public SteamPadsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SteamControllersChangeTest, ChangedControllersDropEveryPadAndFindThemAgain)
{
    const ChangeCase& c = GetParam();
    Controllers("101:0:13 102:1:5");
    ASSERT_TRUE(StartWithSteamInput());
    AttachController();
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    const Value before0 = Pad(0), before1 = Pad(1);
    ASSERT_TRUE(before0.IsStruct() && before1.IsStruct()) << Output();
    // The old structs are needed after the library has dropped them, to compare their identity
    // with the new ones.
    Keep(before0);
    Keep(before1);
    ASSERT_TRUE(RunFrames(1)) << "the handle list taken in a frame of its own";

    Controllers(c.after);
    ClearOutput();
    ASSERT_TRUE(RunFrames(1));
    const std::vector<std::string> traces = Traces();
    if (c.changed) {
        // Both disconnections must come before the first reconnection, all within one frame.
        // Discovery lines follow each connection, so pad 1's is counted separately rather than
        // expected at a fixed place.
        ASSERT_GE(traces.size(), 5u) << Output();
        EXPECT_EQ(std::vector<std::string>(traces.begin(), traces.begin() + 4),
                  (std::vector<std::string>{"Steam handles changed, disconnecting all gamepads for reconnection",
                                            "Gamepad 0 disconnected", "Gamepad 1 disconnected", "Gamepad 0 connected"}));
        EXPECT_EQ(Count("Gamepad 1 connected\n"), 1);
        EXPECT_FALSE(Pad(0) == before0);
        EXPECT_FALSE(Pad(1) == before1);
    } else {
        EXPECT_EQ(traces, std::vector<std::string>{}) << Output();
        EXPECT_TRUE(Pad(0) == before0);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, SteamControllersChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
