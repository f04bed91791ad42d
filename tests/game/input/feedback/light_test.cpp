// The gamepad light colour: kept as given whatever reaches the pad, sent
// through the Steam stand-in (reset as colour 0 with flags 1), carried to a
// player's new device, and supported for PlayStation-type pads under Steam
// Input only.

#include "tests/game/input/feedback/FeedbackFixture.h"

namespace {

using namespace feedback_test;
using kit::Value;

class LightTest : public FeedbackFixture {
protected:
    std::vector<std::string> Sent() const { return SteamCalls("steam_input_set_led_color"); }
};

TEST_F(LightTest, TheColourIsKeptAsGivenWithoutSteam)
{
    ASSERT_TRUE(StartOnPad());
    EXPECT_TRUE(Call("InputColorGet").IsUndefined());
    Call("InputColorSet", {Str("teal")});
    EXPECT_EQ(Text(Call("InputColorGet")), "teal");
    Call("InputColorSet", {Value()});
    EXPECT_TRUE(Call("InputColorGet").IsUndefined());
    Call("InputColorSet", {Value(0xFF8000)});
    Call("InputColorReset");
    EXPECT_TRUE(Call("InputColorGet").IsUndefined());
    EXPECT_FALSE(Call("InputColorSupportedByDevice").Truth());
    EXPECT_NE(ErrorOf("InputColorSet", {Value(255), Value(1)}).find("index out of bounds"), std::string::npos);
}

TEST_F(LightTest, UnderSteamInputEveryCallSendsAndADeviceChangeCarriesTheColour)
{
    ASSERT_TRUE(StartOnPad("steam_input=1", "101:0:13 102:1:2"));
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(Pad(1).IsStruct()) << Output();
    EXPECT_TRUE(Call("InputColorSupportedByDevice").Truth()) << "a PlayStation 5 pad";

    ClearOutput();
    Call("InputColorSet", {Value(255)});
    Call("InputColorSet", {Value(255)});
    Call("InputColorReset");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"101, 255, 0", "101, 255, 0", "101, 0, 1"}));

    // The new device gets the reset request, then (once set) the colour.
    ClearOutput();
    Call("InputPlayerSetDevice", {Value(1)});
    Call("InputColorSet", {Value(65280)});
    Call("InputPlayerSetDevice", {Value(0)});
    EXPECT_EQ(Sent(), (std::vector<std::string>{"102, 0, 1", "102, 65280, 0", "101, 65280, 0"}));

    // An Xbox-type pad under Steam Input shows no colour, yet is sent one.
    Call("InputPlayerSetDevice", {Value(1)});
    EXPECT_FALSE(Call("InputColorSupportedByDevice").Truth());
    ClearOutput();
    Call("InputColorSet", {Value(7)});
    EXPECT_EQ(Sent(), (std::vector<std::string>{"102, 7, 0"}));
}

TEST_F(LightTest, APlayStation4PadUnderSteamInputShowsAColourButTakesNoTriggerEffects)
{
    ASSERT_TRUE(StartOnPad("steam_input=1", "101:0:5"));
    EXPECT_EQ(Number(Call("InputDeviceGetGamepadType", {Value(0)})), 3);
    EXPECT_TRUE(Call("InputColorSupportedByDevice").Truth());
    EXPECT_FALSE(Call("InputTriggerEffectGetSupported").Truth());
}

} // namespace
