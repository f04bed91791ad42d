// The verb functions over a game running headless, driven by keys as a
// player presses them: checks, the many forms, consumption, the buffered
// press, repeat, durations and long presses, the most recent verb and
// opposing verbs.

#include <cmath>

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

// Drives the verb functions by name through a running headless game: a test changes keys, runs
// frames so that the game samples them, then asks for the answer at that moment. The number of
// frames run before an expectation is therefore part of what it states. SetUp gives each test a
// started game with one frame behind it, and Check is the shared way to ask a yes-or-no function
// about one verb. Where an answer alone would not show enough, a test reads the library's own
// state, such as the consumed list or a verb's press frame.
class InputVerbsTest : public InputFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(RunFrames(1)); // player 0 takes the keyboard and mouse
    }
    bool Check(const char* function, int verb, std::vector<Value> more = {})
    {
        // The vector is this call's own copy, so the verb can go in front of it; the rest keep
        // their order, player index first. Check("InputRepeat", kJump, {0, 9, 0}) thus calls
        // InputRepeat(kJump, 0, 9, 0).
        more.insert(more.begin(), Value(verb));
        return Call(function, more).Truth();
    }
    double Frame() { return Number(Field(System(), "__frame")); }
};

TEST_F(InputVerbsTest, ASpacePressIsAcceptAndJumpPressedThenHeldThenReleased)
{
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    // Accept and jump are both on the space key, so the one press has to show in both.
    for (int verb : {kAccept, kJump}) {
        EXPECT_TRUE(Check("InputCheck", verb));
        EXPECT_TRUE(Check("InputPressed", verb));
        EXPECT_FALSE(Check("InputReleased", verb));
        EXPECT_EQ(Number(Call("InputValue", {Value(verb)})), 1.0);
    }
    EXPECT_FALSE(Check("InputCheck", kAction));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Check("InputCheck", kJump));
    EXPECT_FALSE(Check("InputPressed", kJump)) << "held: pressed only in the first frame";
    ReleaseKey(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Check("InputCheck", kJump)) << "the release reaches the game with the next frame";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Check("InputCheck", kJump));
    EXPECT_TRUE(Check("InputReleased", kJump));
    EXPECT_EQ(Number(Call("InputValue", {Value(kJump)})), 0.0);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Check("InputReleased", kJump));

    // The player index left out, undefined or 0 are one player; player 1 is none.
    EXPECT_EQ(ErrorOf("InputCheck", {Value(kJump), Value(1)}), "index out of bounds request 1 maximum size is 1");
    EXPECT_FALSE(Check("InputCheck", kJump, {Value()}));
}

TEST_F(InputVerbsTest, TheManyFormsSearchVerbsAndPlayersAsGiven)
{
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    struct Case {
        Value verbs;
        Value players;
        bool expected;
    };
    // X holds the action verb, so a case is true when action is among its verbs and player 0 among
    // its players. The value -1 takes in all verbs or all players, and undefined players still
    // find player 0. Lists may nest: jump, [pause, action] finds action one level down. An empty
    // list on either side matches nothing.
    const Case cases[] = {
        {Value(kAction), Value(0), true},
        {Value(kJump), Value(0), false},
        {Value(-1), Value(), true},
        {MakeArray({Value(kJump), Value(kAction)}), Value(), true},
        {MakeArray({Value(kJump), MakeArray({Value(kPause), Value(kAction)})}), Value(-1), true},
        {MakeArray({}), Value(0), false},
        {Value(kAction), MakeArray({Value(0)}), true},
        {Value(kAction), MakeArray({}), false},
        {Value(kAction), Value(-1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call("InputCheckMany", {c.verbs, c.players}).Truth(), c.expected) << Text(c.verbs);
    }
    EXPECT_TRUE(Call("InputPressedMany", {Value(-1)}).Truth());
    EXPECT_FALSE(Call("InputReleasedMany", {Value(-1)}).Truth());
}

TEST_F(InputVerbsTest, AConsumedVerbStaysReleasedUntilItsKeyIsLetGo)
{
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(2));
    Call("InputVerbConsume", {Value(kJump)});
    Call("InputVerbConsume", {Value(kJump)});
    EXPECT_EQ(Length(Field(Player(), "__consumedArray")), 1) << "a verb is consumed once";
    // Space stays down through these four frames. The consumption has to hold again after each
    // frame's sampling of the keys, or the check would turn true in the second round.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(Check("InputCheck", kJump));
        EXPECT_FALSE(Check("InputPressed", kJump));
        EXPECT_FALSE(Check("InputReleased", kJump));
        EXPECT_EQ(Number(Call("InputValue", {Value(kJump)})), 0.0);
        // A press frame of minus infinity lies infinitely far back, so no buffer window, however
        // long, reaches it.
        EXPECT_EQ(Number(Field(VerbState(kJump), "__pressFrame")), -INFINITY);
        EXPECT_TRUE(Check("InputCheck", kAccept)) << "another verb on the same key is not consumed";
        ASSERT_TRUE(RunFrames(1));
    }
    Release(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Check("InputReleased", kJump)) << "no release is reported for a consumed verb";
    // The entry goes once the key is up; if it stayed, the next press of space would be swallowed
    // as well.
    EXPECT_EQ(Length(Field(Player(), "__consumedArray")), 0);
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Check("InputPressed", kJump)) << "the next press is a press again";

    // Consuming an idle verb leaves no entry; its next input is a press.
    Call("InputVerbConsume", {Value(kAction)});
    EXPECT_EQ(Length(Field(Player(), "__consumedArray")), 0);
}

// The consumed list starts as action, jump. When X is let go the first entry is removed and jump
// slides from index 1 to 0; a sweep that then moved on to index 1 would pass jump over, and with
// space still down it would read as held in that frame.
TEST_F(InputVerbsTest, TheSweepDropsReleasedVerbsWithoutSkippingTheNext)
{
    PressKey(kKeyX);
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    Call("InputVerbConsume", {Value(kAction)});
    Call("InputVerbConsume", {Value(kJump)});
    Release(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    const Value consumed = Field(Player(), "__consumedArray");
    ASSERT_EQ(Length(consumed), 1);
    // Compared by address: the list holds the verb's state itself, not a copy of it.
    EXPECT_EQ(Element(consumed, 0).v.pObj, VerbState(kJump).v.pObj);
    EXPECT_FALSE(Check("InputCheck", kJump)) << "the remaining entry was cleared in the same sweep";

    Call("InputVerbConsumeAll");
    // Accept was not consumed by name although it shares space with jump, so this false answer
    // comes from the call for all verbs.
    EXPECT_FALSE(Check("InputCheck", kAccept));
    EXPECT_EQ(ErrorOf("InputVerbConsumeAll", {Value(1)}), "index out of bounds request 1 maximum size is 1");
}

TEST_F(InputVerbsTest, ABufferedPressAndRepeatCountLibraryFrames)
{
    Press(kKeySpace);
    std::vector<int> buffered0, buffered5, repeats, fastRepeats;
    // t is the age of the press in frames, 0 being the first frame in which jump is down.
    for (int t = 0; t < 60; ++t) {
        ASSERT_TRUE(RunFrames(1));
        if (Check("InputBufferPressed", kJump, {Value(0)})) buffered0.push_back(t);
        if (Check("InputBufferPressed", kJump, {Value(5)})) buffered5.push_back(t);
        if (Check("InputRepeat", kJump)) repeats.push_back(t);
        if (Check("InputRepeat", kJump, {Value(0), Value(9), Value(0)})) fastRepeats.push_back(t);
        // Both changes fall between the same two frames, so jump never reads as up and the ages go
        // on counting from t = 0. A gap would start a new press and shift the later numbers.
        if (t == 2) ReleaseKey(kKeySpace), PressKey(kKeyZ); // Z holds jump on without a gap
    }
    EXPECT_EQ(buffered0, (std::vector<int>{0}));
    // A window of n frames covers the ages 0 to n, so 5 gives six frames and 0 gives just the
    // first.
    EXPECT_EQ(buffered5, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The first repeat comes 25 frames after the press, then one each 9 frames: 25, 34, 43, 52.
    // With 9 and 0 passed the first gap is 9 too, which leaves multiples of 9; the default thus
    // adds 16 frames before the first repeat.
    EXPECT_EQ(repeats, (std::vector<int>{0, 25, 34, 43, 52}));
    EXPECT_EQ(fastRepeats, (std::vector<int>{0, 9, 18, 27, 36, 45, 54}));
    EXPECT_FALSE(Check("InputBufferPressed", kJump)) << "without a number of frames";
    Call("InputVerbConsume", {Value(kJump)});
    // The press is 59 frames old when the loop ends and Z still holds jump, so a window of 100
    // would find it if the verb had not been consumed.
    EXPECT_FALSE(Check("InputBufferPressed", kJump, {Value(100)}));
    EXPECT_FALSE(Check("InputRepeat", kJump));
}

TEST_F(InputVerbsTest, DurationsAndLongPressesCountFromThePress)
{
    EXPECT_EQ(Number(Call("InputDuration", {Value(kJump)})), INFINITY) << "never pressed";
    Press(kKeySpace);
    std::vector<int> longs, longPressed;
    for (int t = 0; t <= 12; ++t) {
        ASSERT_TRUE(RunFrames(1));
        if (t == 0 || t == 5) { EXPECT_EQ(Number(Call("InputDuration", {Value(kJump)})), t); }
        if (Check("InputLong", kJump)) longs.push_back(t);
        if (Check("InputLongPressed", kJump)) longPressed.push_back(t);
        if (t == 0) { EXPECT_TRUE(Check("InputLongPressed", kJump, {Value(0), Value(0)})) << "a length of 0"; }
        // InputLongPressed answers in the frame whose duration equals the length exactly.
        // Durations here are whole numbers, so 0 matches at t = 0 while 9.5 never does, not even
        // at t = 10, the first frame past it.
        EXPECT_FALSE(Check("InputLongPressed", kJump, {Value(0), Value(9.5)})) << "a fractional length";
    }
    // Left out, the length is 10 frames. Just the first entry is compared for InputLong, which may
    // stay true afterwards, while InputLongPressed must appear once.
    EXPECT_EQ(longs.front(), 10);
    EXPECT_EQ(longPressed, (std::vector<int>{10}));
    Release(kKeySpace);
    // The loop ends at a duration of 12. Release accounts for one frame itself and this call for
    // the next, which makes 14; three more frames give the 17 checked below.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Check("InputLongReleased", kJump)) << "released 14 frames after the press";
    EXPECT_FALSE(Check("InputLongReleased", kJump, {Value(0), Value(20)}));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Number(Call("InputDuration", {Value(kJump)})), 17.0) << "it counts on after the release";
}

TEST_F(InputVerbsTest, TheMostRecentVerbIsTheLatestPressAmongTheHeldOnes)
{
    const Value pair = MakeArray({Value(kAction), Value(kCancel)});
    EXPECT_TRUE(Call("InputMostRecent", {pair}).IsUndefined());
    Press(kKeyX);
    ASSERT_TRUE(RunFrames(1));
    Press(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Call("InputMostRecent", {pair})), kCancel);
    EXPECT_EQ(Number(Call("InputMostRecent")), kCancel) << "every defined verb when left out";
    Release(kKeyBackspace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Call("InputMostRecent", {pair})), kAction) << "a released verb does not count";
    EXPECT_EQ(Number(Call("InputLast", {pair})), kCancel) << "InputLast counts it";
    // X still holds action here, so undefined comes from the form of the argument and not from an
    // idle verb.
    EXPECT_TRUE(Call("InputMostRecent", {Value(kAction)}).IsUndefined()) << "a single index is no list";
    // Accept and jump share the space key: the earlier in the list wins a tie.
    Press(kKeySpace);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(Call("InputMostRecent", {MakeArray({Value(kJump), Value(kAccept)})})), kJump);
}

TEST_F(InputVerbsTest, OpposingVerbsResolveToOneSignedStep)
{
    // Arguments go negative verb, positive verb, player 0, then the extras. An extra false turns
    // off the rule that the later press wins, and two held verbs then cancel to 0.
    auto opposing = [&](const char* function, std::vector<Value> more = {}) {
        std::vector<Value> args = {Value(kLeft), Value(kRight), Value(0)};
        args.insert(args.end(), more.begin(), more.end());
        return Number(Call(function, args));
    };
    EXPECT_EQ(opposing("InputOpposing"), 0.0);
    Press(kKeyLeft);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(opposing("InputOpposing"), -1.0);
    EXPECT_EQ(opposing("InputOpposingPressed"), -1.0);
    Press(kKeyRight);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(opposing("InputOpposing"), 1.0) << "the later press wins";
    EXPECT_EQ(opposing("InputOpposing", {Value(false)}), 0.0);
    EXPECT_EQ(opposing("InputOpposingPressed"), 1.0);
    EXPECT_EQ(opposing("InputOpposingPressed", {Value(false)}), 0.0) << "pressed while the other is held";
    // Nothing extra is passed, yet the later press does not win here as it does for the two
    // functions above.
    EXPECT_EQ(opposing("InputOpposingRepeat"), 0.0) << "both held";
    Release(kKeyRight);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(opposing("InputOpposing"), -1.0);
    // The negative verb's repeat: -1 in its frames, a negative zero between.
    const Value between = Call("InputOpposingRepeat", {Value(kLeft), Value(kRight)});
    EXPECT_EQ(Number(between), 0.0);
    // Negative and positive zero compare equal, so the check above cannot tell them apart; the
    // sign bit can.
    EXPECT_TRUE(std::signbit(Number(between)));
    Release(kKeyLeft);
    PressKey(kKeyLeft);
    // Both keys go down between the same two frames, so neither press is the later one and recency
    // cannot decide.
    PressKey(kKeyRight);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(opposing("InputOpposing"), 1.0) << "pressed in the same frame: the positive verb";
    EXPECT_EQ(opposing("InputOpposingPressed"), 0.0);
}

} // namespace
