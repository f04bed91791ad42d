// The player's device, connection status, device changes and hot swapping,
// and its thresholds, metadata, blocking and ghost flags, through the public
// player functions over a running game.

#include <cmath>

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Kept at file scope because the native callback below is given no pointer to the fixture. It
// outlives a single test, so SetUp has to set it back to zero.
int HotswapCalls = 0;
// Has the calling form of a script function, so MakeMethod can wrap it as a method value. It
// ignores its arguments and writes the flags, kind and payload of the result, so the caller reads
// undefined whatever the slot held before.
RValue* CountHotswap(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++HotswapCalls;
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

class InputPlayersTest : public InputFixture {
protected:
    void SetUp() override
    {
        HotswapCalls = 0;
        // A fatal failure inside SetUp makes the test framework skip the test body, so no test
        // here runs against a game that did not start.
        ASSERT_TRUE(StartGame());
    }
    // The index must be passed, as this getter raises an error without it. The values the tests
    // meet are 0 for disconnected, 1 for just disconnected, 2 for just connected and 3 for
    // connected.
    double Status() { return Number(Call("InputPlayerGetStatus", {Value(0)})); }
    // A pad of the given type in gamepad slot 0, or none.
    void PadInSlotZero(bool present, double type = 2)
    {
        // Stays undefined when no pad is wanted, and storing that below empties the slot.
        Value pad;
        if (present) {
            // The struct holds just __blocked and __type. A test that leads the library to read
            // another member of a pad has to add it here.
            pad = MakeStructWith("__blocked", Value(false));
            SetField(pad, "__type", Value(type));
        }
        InScope([&] {
            const Value gamepads = Field(System(), "__gamepadArray");
            gamepads[0] = pad;
        });
    }
    // Lists the map's entries as pairs of device and player index, in the order the loop probes
    // them. Five keys, -3 to 1, are looked up, so an entry for a device such as 2 would not show.
    std::vector<std::pair<double, double>> DeviceMap()
    {
        std::vector<std::pair<double, double>> out;
        const Value map = Field(System(), "__deviceMap");
        for (double device : {-3.0, -2.0, -1.0, 0.0, 1.0}) {
            const Value holder = Builtin("ds_map_find_value", {map, Value(device)});
            // A missing key reads as undefined, which keeps it apart from an entry that holds
            // player 0.
            if (!holder.IsUndefined()) out.emplace_back(device, Number(holder));
        }
        return out;
    }
};

TEST_F(InputPlayersTest, ANewPlayerHasNothingAndTheFirstFrameGivesItTheKeyboard)
{
    EXPECT_EQ(Number(Call("InputPlayerGetDevice")), -666.0);
    EXPECT_FALSE(Call("InputPlayerHasDevice").Truth());
    EXPECT_EQ(Status(), 0.0);
    EXPECT_FALSE(Call("InputPlayerIsConnected").Truth());
    EXPECT_EQ(Number(Call("InputPlayerConnectedCount")), 0.0);
    EXPECT_EQ(Number(Call("InputPlayerHasDeviceCount")), 0.0);
    EXPECT_EQ(Number(Call("InputPlayerGetGamepadType")), 0.0);
    EXPECT_EQ(Number(Call("InputPlayerGetLastConnectedGamepadType")), 2.0);
    EXPECT_TRUE(Call("InputPlayerGetInactive").Truth());
    EXPECT_TRUE(Call("InputPlayerLowestConnectedIndex").IsUndefined());
    EXPECT_EQ(ErrorOf("InputPlayerGetStatus"), "I32 argument is undefined");

    // The checks above read the state before any frame has run; the device arrives during this
    // first frame.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputPlayerUsingKbm").Truth());
    EXPECT_FALSE(Call("InputPlayerUsingGamepad").Truth());
    EXPECT_EQ(Status(), 3.0) << "connected when the device was given, then again at the frame's collect";
    EXPECT_EQ(Number(Call("InputPlayerLowestConnectedIndex")), 0.0);
    EXPECT_FALSE(Call("InputPlayerGetInactive", {Value(500)}).Truth()) << "a player given its first device is not idle";
    EXPECT_EQ(DeviceMap(), (std::vector<std::pair<double, double>>{{-1, 0}}));
}

// Whatever the player's device holds, using a gamepad is InputDeviceIsGamepad's
// answer or error for it.
TEST_F(InputPlayersTest, UsingAGamepadIsTheGamepadTestOfTheDeviceOfEveryKind)
{
    // Device numbers, a value just under zero, NaN, and kinds that are no number at all. No answer
    // is written down for them: the two functions are only held against each other.
    const Value devices[] = {Value(-1),  Value(0),      Value(3),  Value(-0.000001), Value(-666),
                             Value(NAN), Value(true),   Value(),   Str("0"),         Str("pad"),
                             MakeArray({Value(1)})};
    for (const Value& device : devices) {
        // Written straight into the field, so the value gets there without the checks and map
        // changes of InputPlayerSetDevice.
        InScope([&] { SetField(Player(), "__device", device); });
        const std::string name = Text(device);
        const std::string error = ErrorOf("InputDeviceIsGamepad", {device});
        EXPECT_EQ(ErrorOf("InputPlayerUsingGamepad", {Value(0)}), error) << name;
        // When both raise the same error there is no result to compare, and calling again would
        // only throw.
        if (error != "<not thrown>") continue;
        EXPECT_EQ(Call("InputPlayerUsingGamepad", {Value(0)}).Truth(), Call("InputDeviceIsGamepad", {device}).Truth())
            << name;
    }
}

TEST_F(InputPlayersTest, TheStatusFollowsTheDeviceComingAndGoing)
{
    ASSERT_TRUE(RunFrames(1));
    // Type 4 differs from the 2 a new player reports, so the check after the loop can tell a
    // remembered pad from the starting value.
    PadInSlotZero(true, 4);
    Call("InputPlayerSetDevice", {Value(0)});
    EXPECT_EQ(DeviceMap(), (std::vector<std::pair<double, double>>{{0, 0}})) << "the keyboard's entry went";
    const Value player = Player();
    // Giving the device may already have moved the status, so the sequence is started from
    // disconnected by hand.
    SetField(player, "__status", Value(0));
    // From 0, a present pad gives 2 and then 3; its absence gives 1 and then 0. The last two steps
    // show that a pad lost straight after connecting goes from 2 to 1 without passing through 3.
    const bool present[] = {true, true, false, false, true, false};
    std::vector<double> statuses;
    for (bool p : present) {
        PadInSlotZero(p, 4);
        // Called directly and with no frame in between, so each entry of the list is exactly one
        // transition.
        CallMethodOf(player, "__UpdateStatus");
        statuses.push_back(Status());
    }
    EXPECT_EQ(statuses, (std::vector<double>{2, 3, 1, 0, 2, 1}));
    EXPECT_EQ(Number(Call("InputPlayerGetLastConnectedGamepadType")), 4.0) << "kept after the pad went";

    // The generic device and no device leave no entry in the map.
    Call("InputPlayerSetDevice", {Value(-3)});
    EXPECT_TRUE(DeviceMap().empty());
    EXPECT_TRUE(Call("InputPlayerUsingGeneric").Truth());
    // The generic player is found although the map has no entry for -3, so this lookup cannot rest
    // on the map.
    EXPECT_EQ(Number(Call("InputDeviceGetPlayerUsingGeneric")), 0.0);
    Call("InputPlayerSetDevice", {Value(-2)});
    EXPECT_TRUE(Call("InputPlayerUsingTouch").Truth());
    EXPECT_FALSE(Call("InputPlayerIsConnected").Truth()) << "touch is never connected here";
    Call("InputPlayerSetDevice", {Value(-666)});
    EXPECT_TRUE(DeviceMap().empty());
}

TEST_F(InputPlayersTest, GivingADeviceRunsTheCallbacksOnlyForAChangeAndNeverToAnotherPlayerInHotswap)
{
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(ErrorOf("InputPlayerSetDevice", {Value(0), Value(1)}),
              " \nInput 10.2.2:\nCannot set player 1 device to 0, hotswap mode is enabled\n ");
    EXPECT_EQ(ErrorOf("InputPlayerSetDevice", {Value(-666), Value(1)}), "index out of bounds request 1 maximum size is 1")
        << "no device passes the hot swap test; there is no player 1";
    // The last input time is the witness here. The two frames let the clock move on, so a device
    // change that stamped the time again would show as a different number.
    const double lastInput = Number(Field(Player(), "__lastInputTime"));
    ASSERT_TRUE(RunFrames(2));
    Call("InputPlayerSetDevice", {Value(-1)});
    EXPECT_EQ(Number(Field(Player(), "__lastInputTime")), lastInput) << "the same device: nothing ran";
}

TEST_F(InputPlayersTest, HotSwappingMovesAnIdlePlayerToTheDeviceInUseAndCallsBack)
{
    ASSERT_TRUE(RunFrames(1));
    Value callback;
    MakeMethod(&callback.v, &CountHotswap, nullptr);
    Call("InputSetHotswapCallback", {callback});
    // On the generic device the keyboard is free, and the player has had no
    // input since it was given the keyboard on the first frame.
    Call("InputPlayerSetDevice", {Value(-3)});
    const double idleSince = Number(Field(Player(), "__lastInputTime"));
    Press(kKeyX);
    // Counts the frames so the loop ends after 120 even if the swap never comes; the device check
    // after it then fails.
    int frames = 0;
    while (Number(Call("InputPlayerGetDevice")) == -3 && frames < 120) {
        // The timer counts microseconds, hence the division to milliseconds. It is read before the
        // frame runs, and the comparison depends on the frame's collect seeing that same time. The
        // limit is strict: exactly 500 ms idle must not swap yet.
        const double idle = Number(Builtin("get_timer")) / 1000 - idleSince;
        ASSERT_TRUE(RunFrames(1));
        ++frames;
        const bool swapped = Number(Call("InputPlayerGetDevice")) == -1;
        EXPECT_EQ(swapped, idle > 500) << "idle for " << idle << " ms at the frame's collect";
    }
    EXPECT_EQ(Number(Call("InputPlayerGetDevice")), -1.0);
    EXPECT_EQ(HotswapCalls, 1);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(HotswapCalls, 1) << "the player's own device is in use now";
    EXPECT_TRUE(Call("InputCheck", {Value(kAction)}).Truth());

    // With hot swapping off the device stays whatever is used.
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-3)});
    // X is still held, so the keyboard stays in use while the player sits on the generic device.
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(Number(Call("InputPlayerGetDevice")), -3.0);
    EXPECT_EQ(HotswapCalls, 1);
}

TEST_F(InputPlayersTest, ThresholdsMetadataBlockingAndTheGhost)
{
    ASSERT_TRUE(RunFrames(1));
    // Reads kinds 0, 1 and 2 in one go. Kind 2 reads as the mean of the other two, so 0.1 and 0.25
    // give 0.175; setting kind 2 writes both.
    auto thresholds = [&](const char* function) {
        std::vector<double> out;
        for (int kind = 0; kind < 3; ++kind) out.push_back(Number(Call(function, {Value(kind)})));
        return out;
    };
    EXPECT_EQ(thresholds("InputPlayerGetMinThreshold"), (std::vector<double>{0.25, 0.25, 0.25}));
    Call("InputPlayerSetMinThreshold", {Value(0), Value(0.1)});
    EXPECT_EQ(thresholds("InputPlayerGetMinThreshold"), (std::vector<double>{0.1, 0.25, 0.175}));
    Call("InputPlayerSetMaxThreshold", {Value(2), Value(0.9)});
    EXPECT_EQ(thresholds("InputPlayerGetMaxThreshold"), (std::vector<double>{0.9, 0.9, 0.9}));
    Call("InputPlayerSetMaxThreshold", {Value(1), Value(0.7)});
    EXPECT_EQ(thresholds("InputPlayerGetMaxThreshold"), (std::vector<double>{0.9, 0.7, 0.8}));

    EXPECT_TRUE(Call("InputPlayerGetMetadata").IsUndefined());
    const Value mine = MakeStructWith("name", Str("one"));
    // The last argument asks for a copy, so renaming the caller's struct afterwards must not reach
    // the player. Without it, further down, the very same object is stored and returned.
    Call("InputPlayerSetMetadata", {mine, Value(0), Value(true)});
    SetField(mine, "name", Str("two"));
    EXPECT_EQ(Text(Field(Call("InputPlayerGetMetadata"), "name")), "one");
    EXPECT_NE(Call("InputPlayerGetMetadata", {Value(0), Value(true)}).v.pObj,
              Call("InputPlayerGetMetadata", {Value(0), Value(true)}).v.pObj);
    Call("InputPlayerSetMetadata", {mine});
    EXPECT_EQ(Call("InputPlayerGetMetadata").v.pObj, mine.v.pObj);

    // Blocked: connected still, nothing collected.
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    Call("InputPlayerSetBlocked", {Value(true)});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Call("InputPlayerGetBlocked").Truth());
    EXPECT_TRUE(Call("InputPlayerIsConnected").Truth());
    EXPECT_FALSE(Call("InputCheck", {Value(kJump)}).Truth());
    Call("InputPlayerSetBlocked", {Value(false)});

    // A ghost without a device is connected and collects nothing.
    Call("InputPlayerSetDevice", {Value(-666)});
    EXPECT_EQ(Status(), 1.0);
    Call("InputPlayerSetGhost", {Value(true)});
    EXPECT_TRUE(Call("InputPlayerGetGhost").Truth());
    ASSERT_TRUE(RunFrames(1));
    // The ghost goes through the same steps as a real device, 2 on the first frame and 3 on the
    // next.
    EXPECT_EQ(Status(), 2.0);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Status(), 3.0);
    EXPECT_EQ(Number(Call("InputPlayerConnectedCount")), 1.0);
    EXPECT_EQ(Number(Call("InputPlayerGetLastConnectedGamepadType")), 2.0);
    // Space is still held and the block is lifted, so only the lack of a device keeps the jump
    // verb off.
    EXPECT_FALSE(Call("InputCheck", {Value(kJump)}).Truth());

    Call("InputPlayerSwap", {Value(0), Value(0)});
    EXPECT_EQ(Number(Field(Player(), "__playerIndex")), 0.0);
    EXPECT_EQ(ErrorOf("InputPlayerSwap", {Value(0)}), "I32 argument is undefined");
}

} // namespace
