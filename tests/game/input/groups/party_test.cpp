// The party: its parameters and joining switch as game code sets and reads
// them, and the frames of joining as a player meets them: a key (not the
// mouse, not the leave verb) joining a free keyboard, leaving, the abort,
// and a maximum below one whole player.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

int Aborts = 0;

RValue* CountAbort(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++Aborts;
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

class InputPartyTest : public InputFixture {
protected:
    void SetUp() override
    {
        Aborts = 0;
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1));
    }

    static Value AbortCallback()
    {
        Value out;
        MakeMethod(&out.v, &CountAbort, nullptr);
        return out;
    }
    double Device() { return Number(Call("InputPlayerGetDevice")); }
    bool Hotswap() { return Call("InputGetHotswap").Truth(); }
    Value Params() { return Call("InputPartyGetParams"); }
    // Joining on, with player 0 holding no device.
    void JoinFromNoDevice()
    {
        Call("InputPartySetJoin", {Value(true)});
        Call("InputPlayerSetDevice", {Value(-666)});
        ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(Device(), -666);
    }
};

TEST_F(InputPartyTest, JoiningSwitchesHotswapAndIsStoredAsGiven)
{
    EXPECT_FALSE(Call("InputPartyGetJoin").Truth());
    ASSERT_TRUE(Hotswap());

    Call("InputPartySetJoin", {Value(1)});
    const Value join = Call("InputPartyGetJoin");
    EXPECT_TRUE(join.IsReal()) << "1, not true";
    EXPECT_EQ(Number(join), 1.0);
    EXPECT_FALSE(Hotswap());

    Call("InputPartySetJoin", {Value(false), Value(false)});
    EXPECT_FALSE(Hotswap()) << "asked not to";
    Call("InputPartySetJoin", {Value(false)});
    EXPECT_TRUE(Hotswap()) << "one player connected";
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-666)});
    ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(Number(Call("InputPlayerConnectedCount")), 0.0);
    Call("InputPartySetJoin", {Value(false)});
    EXPECT_TRUE(Hotswap()) << "none connected";
    Call("InputPartySetJoin", {Value(true)});
    Call("InputPartySetJoin", {Value(false), Value(1)});
    EXPECT_TRUE(Hotswap());
}

TEST_F(InputPartyTest, ParametersAreClampedToThePlayerSlotsAndReadThroughOneStruct)
{
    // The starting state: ready exactly when one player is connected.
    EXPECT_TRUE(Call("InputPartyGetReady").Truth());
    const Value params = Params();
    EXPECT_EQ(Number(Field(params, "minPlayers")), 1.0);
    EXPECT_EQ(Number(Field(params, "maxPlayers")), 1.0);
    EXPECT_TRUE(Field(params, "fillEmpty").Truth());
    EXPECT_TRUE(Field(params, "joinVerb").IsUndefined());
    EXPECT_TRUE(Field(params, "hotswapOnAbort").Truth());

    struct Case {
        double minimum, maximum;
        double storedMin, storedMax;
        bool readyWithNone, readyWithOne;
    };
    const Case cases[] = {
        {3, 5, 1, 1, false, true},
        {-2, 0.5, 0, 0.5, true, false},
        {1, 0, 1, 0, false, false}, // a minimum above the maximum is kept: never ready
        {0, 1, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        Call("InputPartySetParams", {Value(0), Value(c.minimum), Value(c.maximum), Value(true)});
        const Value p = Params();
        EXPECT_EQ(Number(Field(p, "minPlayers")), c.storedMin) << c.minimum;
        EXPECT_EQ(Number(Field(p, "maxPlayers")), c.storedMax) << c.maximum;
        EXPECT_EQ(Number(Field(p, "joinVerb")), 0.0);
        for (const char* unset : {"leaveVerb", "abortCallback", "hotswapOnAbort"}) {
            EXPECT_TRUE(Field(p, unset).IsUndefined()) << unset;
        }
        EXPECT_EQ(Call("InputPartyGetReady").Truth(), c.readyWithOne) << c.minimum << ".." << c.maximum;
    }
    // No player connected (joining is off, so nothing gives the device back).
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-666)});
    ASSERT_TRUE(RunFrames(1));
    for (const Case& c : cases) {
        Call("InputPartySetParams", {Value(0), Value(c.minimum), Value(c.maximum), Value(true)});
        EXPECT_EQ(Call("InputPartyGetReady").Truth(), c.readyWithNone) << c.minimum << ".." << c.maximum;
    }

    // One struct: the caller's writes are overwritten and never reach the party.
    Call("InputPartySetParams", {Value(kAccept), Value(1), Value(1), Value(false), Value(kCancel), AbortCallback(),
                                 Value(false)});
    const Value first = Params();
    SetField(first, "maxPlayers", Value(7));
    SetField(first, "leaveVerb", Value(kPause));
    const Value second = Params();
    EXPECT_EQ(first.v.pObj, second.v.pObj);
    EXPECT_EQ(Number(Field(second, "maxPlayers")), 1.0);
    EXPECT_EQ(Number(Field(second, "leaveVerb")), kCancel);
    EXPECT_FALSE(Field(second, "fillEmpty").Truth());
    EXPECT_FALSE(Field(second, "hotswapOnAbort").Truth());

    // A count that is no number fails before the maximum is stored.
    EXPECT_NE(ErrorOf("InputPartySetParams", {Value(kJump), Value(), Value(0)}), "<not thrown>");
    EXPECT_EQ(Number(Field(Params(), "maxPlayers")), 1.0);
}

TEST_F(InputPartyTest, WhileJoiningIsOffNothingIsAssignedReleasedOrTraced)
{
    Call("InputPartySetParams", {Value(-1), Value(1), Value(1), Value(true), Value(kCancel)});
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-666)});
    ClearOutput();
    PressKey(kKeyW);
    ASSERT_TRUE(RunFrames(3));
    ReleaseKey(kKeyW);
    PressKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(2));
    ReleaseKey(kKeyBackspace);
    EXPECT_EQ(Device(), -666);
    EXPECT_EQ(Output().find("Player 0"), std::string::npos) << Output();
}

TEST_F(InputPartyTest, AnyActivityJoinsOnAKeyButNotTheMouseNorTheLeaveVerb)
{
    Call("InputPartySetParams", {Value(-1), Value(1), Value(1), Value(true), Value(kCancel)});
    JoinFromNoDevice();
    ClearOutput();

    MoveMouse(40, 40);
    PressMouse(1);
    ASSERT_TRUE(RunFrames(3));
    ReleaseMouse(1);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -666) << "the mouse does not join";

    PressKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(3));
    ReleaseKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Device(), -666) << "the leave verb does not join";
    EXPECT_EQ(Output().find("Player 0"), std::string::npos) << Output();

    PressKey(kKeyX);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -1);
    EXPECT_EQ(Count("Input: Player 0 joined with device -1\n"), 1) << Output();
    ReleaseKey(kKeyX);

    // Leaving: the leave verb gives the device back, once.
    PressKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -666);
    EXPECT_EQ(Count("Input: Player 0 left\n"), 1) << Output();
    ReleaseKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -666);
}

TEST_F(InputPartyTest, TheLeaveVerbAbortsOnceWhenNoPlayerIsConnected)
{
    Call("InputPartySetParams",
         {Value(kAccept), Value(1), Value(1), Value(true), Value(kCancel), AbortCallback(), Value(true)});
    JoinFromNoDevice();
    ClearOutput();
    PressKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(4));
    EXPECT_EQ(Aborts, 1);
    EXPECT_EQ(Count("Input: Player 0 aborted with device -1\n"), 1) << Output();
    EXPECT_EQ(Output().find("left"), std::string::npos) << "the frame's leave pass is skipped";
    EXPECT_FALSE(Call("InputPartyGetJoin").Truth());
    EXPECT_TRUE(Hotswap());
    EXPECT_EQ(Device(), -1);
    ReleaseKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Aborts, 1);
}

TEST_F(InputPartyTest, TheJoinVerbJoinsAndAMissingOneIsAnError)
{
    Call("InputPartySetParams", {Value(kAccept), Value(1), Value(1), Value(true), Value(kCancel)});
    JoinFromNoDevice();
    PressKey(kKeyX);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -666) << "action is not the join verb";
    ReleaseKey(kKeyX);
    PressKey(kKeyZ);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -1);
    ReleaseKey(kKeyZ);

    // Raised in the party's update; run here outside a frame, as a frame's
    // error would end the game.
    Call("InputPartySetParams", {Value(), Value(1), Value(1), Value(true)});
    EXPECT_EQ(ErrorOf("__InputPlugInExecuteCallbacks", {Value(1)}),
              " \nInput 10.2.2:\nPlug-In Error\nJoin verb not defined. Please call InputPartySetParams()\n ");
}

TEST_F(InputPartyTest, AMaximumOfNoPlayerEmptiesTheSlotEveryFrame)
{
    Call("InputPartySetParams", {Value(-1), Value(0), Value(0), Value(true), Value(kCancel)});
    Call("InputPartySetJoin", {Value(true)});
    ASSERT_EQ(Device(), -1);
    ClearOutput();
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Device(), -666);
    PressKey(kKeyW);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Device(), -666) << frame;
    }
    ReleaseKey(kKeyW);
    EXPECT_EQ(Output().find("joined"), std::string::npos) << Output();
}

// A maximum of half a player leaves player 0 open to join (0 < 0.5), and
// the slots it closes begin at player 1: the joined player keeps its device
// frame after frame rather than losing it and joining again.
TEST_F(InputPartyTest, AFractionalMaximumKeepsTheJoinedPlayer)
{
    Call("InputPartySetParams", {Value(-1), Value(0), Value(0.5), Value(true), Value(kCancel)});
    JoinFromNoDevice();
    ClearOutput();
    PressKey(kKeyW);
    ASSERT_TRUE(RunFrames(1));
    for (int frame = 0; frame < 6; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Device(), -1) << frame;
    }
    ReleaseKey(kKeyW);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Device(), -1);
    EXPECT_EQ(Count("joined"), 1) << Output();
}

} // namespace
