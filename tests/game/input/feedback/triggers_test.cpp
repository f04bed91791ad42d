// Trigger effects: the classes' parameters and states as tables, the
// DualSense commands the Steam stand-in logs (as JSON at the call) for a
// PlayStation 5 pad under Steam Input, the remembered effects without Steam,
// pause, focus loss and a device change, and the getters.

#include "game/input/Input.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/feedback/FeedbackFixture.h"

namespace {

using namespace feedback_test;
using kit::Value;

// Held as doubles because the tests wrap them in Value as reals, the form in which a script passes
// its trigger constants. A value that is neither, such as 0, is reported as not a gamepad trigger.
constexpr double kLeft = 32775, kRight = 32776;

// The two Steam Input PlayStation 5 controllers a test may use.
constexpr const char* kTwoPs5Pads = "101:0:13 102:1:13";

class TriggersTest : public FeedbackFixture {
protected:
    // The fake reader is a plain function with no fixture to reach, so the travel lives in a
    // static. It outlasts a test, so a test sets it before it reads a state.
    static double& TriggerValue()
    {
        static double value = 0;
        return value;
    }
    // gamepad_button_value reads the chosen travel.
    static void ReadTrigger(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(TriggerValue()); }

    // The pad in slot 0 reads its triggers' travel from TriggerValue. Its
    // readers were bound when it connected, so they are bound again.
    void ReadTriggersFromTest()
    {
        Fake("gamepad_button_value", ReadTrigger);
        // The new readers are written into this array and not stored back, so the pad must share
        // it. It also needs a connected pad in slot 0, so a start has to come first.
        const Value readers = Field(Pad(0), "__readArray");
        InScope([&] {
            using namespace game::input;
            const Value reader = make_method(kit::undefined, gamepad_button_value.id());
            // The array is indexed by a button's distance from the first gamepad constant, not by
            // the constant itself. Both triggers get the same reader, so they report the same
            // travel.
            readers[static_cast<int>(INPUT_GAMEPAD_TRIGGER_L - INPUT_GAMEPAD_FIRST)] = reader;
            readers[static_cast<int>(INPUT_GAMEPAD_TRIGGER_R - INPUT_GAMEPAD_FIRST)] = reader;
        });
    }

    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }
    // The fake returns where a report would otherwise break off the call, so the code after a
    // report runs on and may report again. The tests on invalid triggers count those reports.
    static void RecordReport(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
    {
        result.InitReal(0);
        if (argc > 0) Reports().push_back(RValue_TextOf(&args[0]));
    }
    void LetReportsReturn()
    {
        // The list is static and may still hold an earlier test's reports.
        Reports().clear();
        Fake("show_error", RecordReport);
    }

    bool StartOnSteamPad(const char* triggerResult = "1")
    {
        return StartOnPad(std::string("steam_input=1,trigger_result=") + triggerResult, kTwoPs5Pads);
    }

    // A new effect of a class, made as `new` makes it.
    static Value Make(const kit::Script& constructor, const std::vector<Value>& a)
    {
        Value out;
        InScope([&] {
            // The list must hold 0, 2, 3 or 4 arguments, as the default branch reads four
            // elements. The one-argument call is made directly in the classes' test.
            switch (a.size()) {
            case 0: out = kit::New(constructor); break;
            case 2: out = kit::New(constructor, a[0], a[1]); break;
            case 3: out = kit::New(constructor, a[0], a[1], a[2]); break;
            default: out = kit::New(constructor, a[0], a[1], a[2], a[3]); break;
            }
        });
        Keep(out);
        return out;
    }

    // Fetched anew on each call, so that a check sees the effects as they stand after the latest
    // call.
    kit::Value PlayerHandler() { return Element(Field(Triggers(), "__playerArray"), 0); }
    // The commands logged since the last ClearOutput, in the order sent, each starting with the
    // controller's handle, as in "101, {...}".
    std::vector<std::string> Commands() const { return SteamCalls("steam_input_set_dualsense_trigger_effect"); }
};

// ---- the classes ------------------------------------------------------------------------

struct ParamsCase {
    const char* name;
    const kit::Script* constructor;
    std::vector<double> args;
    // The complete expected __params: the test also compares the number of members, so a parameter
    // left out here fails the case.
    std::vector<std::pair<const char*, double>> params;
};

// Positions are ten times the argument and strengths eight times, then clamped: 0.55 gives 5.5,
// while 1 gives 10, cut to 9. Frequency is 255 times its argument. A weapon's start is held to
// 2..7 and its end to at most 8. The end is raised to the start as it was before that clamp: a
// start of 0.05 gives 0.5, stored as 2, and an end of 0 becomes 0.5.
const ParamsCase kParamsCases[] = {
    {"FeedbackFull", &game::__InputTrggerEffectClassFeedback, {1, 1}, {{"position", 9}, {"strength", 8}}},
    {"FeedbackKeepsTheFraction", &game::__InputTrggerEffectClassFeedback, {0.55, 0.5}, {{"position", 5.5}, {"strength", 4}}},
    {"FeedbackBelowZero", &game::__InputTrggerEffectClassFeedback, {-0.2, -1}, {{"position", 0}, {"strength", 0}}},
    {"VibrationHalfFrequency", &game::__InputTriggerEffectClassVibration, {0.3, 0.25, 0.5},
     {{"position", 3}, {"amplitude", 2}, {"frequency", 127.5}}},
    {"VibrationClamped", &game::__InputTriggerEffectClassVibration, {2, 2, 2},
     {{"position", 9}, {"amplitude", 8}, {"frequency", 255}}},
    {"WeaponEndBelowStart", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.5, 0.3, 1},
     {{"start_position", 5}, {"end_position", 5}, {"strength", 8}}},
    {"WeaponStartRaisedEndNot", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.05, 0, 0.5},
     {{"start_position", 2}, {"end_position", 0.5}, {"strength", 4}}},
    {"WeaponEndAtMost8", &game::__InputTriggerEffectClassWeapon, {kRight, 0.9, 1, 1},
     {{"start_position", 7}, {"end_position", 8}, {"strength", 8}}},
    {"Off", &game::__InputTriggerEffectClassOff, {}, {}},
};

struct StateCase {
    const char* name;
    const kit::Script* constructor;
    std::vector<double> args;
    double travel;
    // The code expected: 0 off, 1 and 2 feedback before and at its position, 3 to 5 weapon before,
    // within and past its range, 6 and 7 vibration before and past its position.
    int64_t state;
};

const StateCase kStateCases[] = {
    {"FeedbackShort", &game::__InputTrggerEffectClassFeedback, {0.5, 1}, 0.49, 1},
    {"FeedbackAt", &game::__InputTrggerEffectClassFeedback, {0.5, 1}, 0.5, 2},
    {"FeedbackWithinTolerance", &game::__InputTrggerEffectClassFeedback, {0.5, 1}, 0.499995, 2},
    {"VibrationShort", &game::__InputTriggerEffectClassVibration, {0.2, 1, 1}, 0.1, 6},
    {"VibrationPast", &game::__InputTriggerEffectClassVibration, {0.2, 1, 1}, 0.9, 7},
    {"WeaponBeforeStart", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.4, 1, 1}, 0.3, 3},
    {"WeaponInRangeUpTo99", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.4, 1, 1}, 0.99, 4},
    {"WeaponPastTheLimitOf99", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.4, 1, 1}, 0.995, 5},
    {"WeaponEndThreeLimitHalf", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.2, 0.3, 1}, 0.51, 5},
    {"WeaponEndThreeAtHalf", &game::__InputTriggerEffectClassWeapon, {kLeft, 0.2, 0.3, 1}, 0.5, 4},
    {"OffWhateverTheTravel", &game::__InputTriggerEffectClassOff, {}, 1, 0},
};

// Adds nothing to the fixture; it only gives the classes' tests a suite name of their own.
class TriggerClassesTest : public TriggersTest {};

TEST_F(TriggerClassesTest, ParametersAreStoredInDeviceUnitsAndStatesFollowTheTravel)
{
    // A pad without Steam is enough, since making an effect and asking its state send no command.
    ASSERT_TRUE(StartOnPad());
    for (const ParamsCase& c : kParamsCases) {
        std::vector<Value> args;
        for (double a : c.args) args.emplace_back(a);
        const Value params = Field(Make(*c.constructor, args), "__params");
        EXPECT_EQ(MemberCount(params), static_cast<int>(c.params.size())) << c.name;
        for (const auto& [member, value] : c.params) EXPECT_DOUBLE_EQ(Number(Field(params, member)), value) << c.name << " " << member;
    }

    ReadTriggersFromTest();
    for (const StateCase& c : kStateCases) {
        std::vector<Value> args;
        for (double a : c.args) args.emplace_back(a);
        const Value effect = Make(*c.constructor, args);
        // The reader returns whatever the travel is at the moment of the call, so it must be set
        // before the state is asked.
        TriggerValue() = c.travel;
        const Value state = CallMethodOf(effect, "__SteamGetState", {Value(0), Value(kLeft)});
        // The kind is checked apart from the value, because a real of the same value would be a
        // different result to a script.
        EXPECT_EQ(state.Kind(), static_cast<uint32_t>(KIND_INT64)) << c.name;
        EXPECT_EQ(state.Int64(), c.state) << c.name;
    }

    // A missing argument fails in the multiplication.
    std::string error;
    // The text stays empty unless the handler runs, so a constructor that accepts one argument
    // fails the check below.
    InScope([&] {
        kit::try_catch([&] { kit::New(game::__InputTrggerEffectClassFeedback, Value(0.5)); },
                       [&](const Value&) { error = "raised"; });
    });
    EXPECT_EQ(error, "raised");
}

// ---- the commands -----------------------------------------------------------------------

// The record of a command to one trigger, the other one off with empty data.
std::string Record(int mask, const std::string& data, int mode)
{
    // The log is compared as exact text, so the keys stand in the order the log writes them:
    // command_data before mode, command before trigger_mask.
    const std::string target = "{\"command_data\":" + data + ",\"mode\":" + std::to_string(mode) + "}";
    const std::string other = "{\"command_data\":{},\"mode\":0}";
    // The left trigger is the first element and mask 1, the right the second and mask 2. Record(1,
    // d, 3) puts d with mode 3 first, the empty entry second, and ends in "trigger_mask":1.
    return "{\"command\":[" + (mask == 1 ? target + "," + other : other + "," + target) +
           "],\"trigger_mask\":" + std::to_string(mask) + "}";
}
// A trigger switched off on purpose carries an empty off_param, unlike the untouched trigger of
// the same command, whose data is wholly empty.
const std::string kOffLeft = Record(1, "{\"off_param\":{}}", 0);
const std::string kOffRight = Record(2, "{\"off_param\":{}}", 0);

TEST_F(TriggersTest, ACommandNamesBothTriggersAndItsMaskSelectsOneScaledByTheStrength)
{
    ASSERT_TRUE(StartOnSteamPad());
    ClearOutput();
    Call("InputTriggerEffectFeedback", {Value(kLeft), Value(0.5), Value(1)});
    Call("InputTriggerEffectVibration", {Value(kRight), Value(0.3), Value(0.25), Value(0.5)});
    // Left: 0.5 becomes position 5 and 1 becomes strength 8, in mode 1. Right: 0.3, 0.25 and 0.5
    // become 3, 2 and 127.5, in mode 3.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "101, " + Record(1, R"({"feedback_param":{"position":5,"strength":8}})", 1),
                              "101, " + Record(2, R"({"vibration_param":{"amplitude":2,"frequency":127.5,"position":3}})", 3),
                          }));

    // Strength 8 goes out as 4 at the factor 0.5, and as 8 again at 1; the
    // effect keeps its own 8.
    Call("InputTriggerEffectSetStrength", {Value(0.5)});
    // A change of strength sends the current effects again; those commands are dropped so that
    // only the weapon's is compared.
    ClearOutput();
    Call("InputTriggerEffectWeapon", {Value(kLeft), Value(0.2), Value(0.6), Value(1)});
    EXPECT_EQ(Commands(), (std::vector<std::string>{"101, " + Record(1, R"({"weapon_param":{"end_position":6,"start_position":2,"strength":4}})", 2)}));
    ClearOutput();
    Call("InputTriggerEffectSetStrength", {Value(1)});
    // The new strength goes to both triggers, left first, though only the left effect was set
    // since the last change.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "101, " + Record(1, R"({"weapon_param":{"end_position":6,"start_position":2,"strength":8}})", 2),
                              "101, " + Record(2, R"({"vibration_param":{"amplitude":2,"frequency":127.5,"position":3}})", 3),
                          }));
    EXPECT_EQ(Number(Field(Field(Field(PlayerHandler(), "__effectLeft"), "__params"), "strength")), 8);
    ClearOutput();
    Call("InputTriggerEffectSetStrength", {Value(1.000001)});
    EXPECT_TRUE(Commands().empty()) << "an equal strength sends nothing";
    Call("InputTriggerEffectSetStrength", {Value(-0.2)});
    EXPECT_EQ(Number(Call("InputTriggerEffectGetStrength")), 0);
    Call("InputTriggerEffectSetStrength", {Value(1.5), Value(-3)});
    EXPECT_EQ(Number(Call("InputTriggerEffectGetStrength")), 1) << "-3 is every player, clamped";

    // Taken by the pad: the state is the effect's.
    ReadTriggersFromTest();
    // The left trigger now holds the weapon from 0.2 to 0.6, and 0.5 lies within it, hence state
    // 4. An intercepted effect would give -1 whatever the travel.
    TriggerValue() = 0.5;
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(kLeft)}).Int64(), 4);
    EXPECT_TRUE(Call("InputTriggerEffectGetSupported").Truth());
}

TEST_F(TriggersTest, WithoutSteamOrRefusedAnEffectIsRememberedAsIntercepted)
{
    ASSERT_TRUE(StartOnPad());
    ClearOutput();
    Call("InputTriggerEffectFeedback", {Value(kLeft), Value(0.5), Value(1)});
    EXPECT_EQ(Text(Field(Field(PlayerHandler(), "__effectLeft"), "__modeName")), "feedback");
    EXPECT_TRUE(Field(PlayerHandler(), "__interceptedLeft").Truth());
    EXPECT_FALSE(Field(PlayerHandler(), "__interceptedRight").Truth());
    // An intercepted effect answers -1 in place of its own state. The right trigger was not
    // touched, so it still answers with the off effect's 0.
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(kLeft)}).Int64(), -1);
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(kRight)}).Int64(), 0) << "the off effect's state";
    EXPECT_FALSE(Call("InputTriggerEffectGetSupported").Truth());
    EXPECT_EQ(Output().find("Warning!"), std::string::npos) << Output();

    // On the keyboard nothing happens, without a word.
    Call("InputPlayerSetDevice", {Value(-1)});
    // Cleared after the device change, so the empty output expected below speaks for the effect's
    // call alone.
    ClearOutput();
    Call("InputTriggerEffectVibration", {Value(kRight), Value(0.3), Value(0.25), Value(0.5)});
    // Unlike a pad without Steam, the keyboard does not even remember the effect, and the state is
    // undefined instead of -1.
    EXPECT_EQ(Text(Field(Field(PlayerHandler(), "__effectRight"), "__modeName")), "off");
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(Call("InputTriggerEffectGetState", {Value(kRight)}).IsUndefined());
}

TEST_F(TriggersTest, ACommandThePadRefusesIsIntercepted)
{
    ASSERT_TRUE(StartOnSteamPad("0"));
    ClearOutput();
    Call("InputTriggerEffectFeedback", {Value(kRight), Value(0.5), Value(1)});
    // The refusal comes as the answer to a command that was sent, so one is logged even though the
    // effect ends up intercepted.
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_TRUE(Field(PlayerHandler(), "__interceptedRight").Truth());
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(kRight)}).Int64(), -1);
}

TEST_F(TriggersTest, PauseFreesTheTriggersRefusesNewEffectsAndResumeSendsTheOldOnes)
{
    ASSERT_TRUE(StartOnSteamPad());
    Call("InputTriggerEffectFeedback", {Value(kLeft), Value(0.5), Value(1)});
    ClearOutput();
    Call("InputTriggerEffectSetPause", {Value(1)});
    EXPECT_EQ(Call("InputTriggerEffectGetPause").Kind(), static_cast<uint32_t>(KIND_NUMBER)) << "kept as passed";
    // Pausing again while paused frees the triggers again: two calls of two commands each make the
    // four expected below.
    Call("InputTriggerEffectSetPause", {Value(true), Value(-3)});
    EXPECT_EQ(Commands(), (std::vector<std::string>{"101, " + kOffLeft, "101, " + kOffRight, "101, " + kOffLeft,
                                                    "101, " + kOffRight}));
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(kLeft)}).Int64(), -1);

    ClearOutput();
    Call("InputTriggerEffectVibration", {Value(kLeft), Value(0.3), Value(0.25), Value(0.5)});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Count("Input: Warning! New trigger effect ignored, player 0 trigger effect is paused\n"), 1) << Output();
    // The refused vibration does not replace the remembered effect, which is why the resume below
    // sends feedback.
    EXPECT_EQ(Text(Field(Field(PlayerHandler(), "__effectLeft"), "__modeName")), "feedback");

    ClearOutput();
    Call("InputTriggerEffectSetPause", {Value(false)});
    // Resuming sends both triggers' effects; the right one was not set, so its effect is the off
    // one.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "101, " + Record(1, R"({"feedback_param":{"position":5,"strength":8}})", 1),
                              "101, " + kOffRight,
                          }));
    // The getter indexes the player directly, so -3, which the setter takes as every player, is
    // out of range here.
    EXPECT_NE(ErrorOf("InputTriggerEffectGetPause", {Value(-3)}).find("index out of bounds"), std::string::npos);
}

namespace triggers_focus {
bool paused = false;
void OsIsPaused(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitBool(paused); }
// Focus is held true so that the loss in the test comes from os_is_paused alone.
void WindowHasFocus(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitBool(true); }
} // namespace triggers_focus

TEST_F(TriggersTest, FocusLossFreesTheTriggersEveryFrameAndItsReturnSendsTheEffectsOnce)
{
    ASSERT_TRUE(StartOnSteamPad());
    Call("InputTriggerEffectFeedback", {Value(kLeft), Value(0.5), Value(1)});
    // Set before the fakes go in, so the first frame that asks already sees the pause.
    triggers_focus::paused = true;
    Fake("os_is_paused", triggers_focus::OsIsPaused);
    Fake("window_has_focus", triggers_focus::WindowHasFocus);
    ClearOutput();
    ASSERT_TRUE(RunFrames(3));
    for (size_t i = 0; i < Commands().size(); ++i) EXPECT_EQ(Commands()[i], "101, " + (i % 2 == 0 ? kOffLeft : kOffRight));
    // Three frames of two commands each. The count is needed because the loop above would pass on
    // an empty log.
    EXPECT_EQ(Commands().size(), 6u);

    triggers_focus::paused = false;
    ClearOutput();
    ASSERT_TRUE(RunFrames(3));
    // Three frames ran but one pair was sent: the effects go out on the frame focus returns and
    // are not repeated.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "101, " + Record(1, R"({"feedback_param":{"position":5,"strength":8}})", 1),
                              "101, " + kOffRight,
                          }));
}

TEST_F(TriggersTest, ADeviceChangeFreesTheOldPadAndSendsTheEffectsToTheNewOne)
{
    ASSERT_TRUE(StartOnSteamPad());
    AttachController();
    ASSERT_TRUE(RunFrames(2));
    // The second controller must be registered in slot 1 before the player can be moved to it.
    ASSERT_TRUE(Pad(1).IsStruct()) << Output();
    Call("InputTriggerEffectFeedback", {Value(kLeft), Value(0.5), Value(1)});
    ClearOutput();
    Call("InputPlayerSetDevice", {Value(1)});
    // The old pad, 101, is freed on both triggers before the new one, 102, gets the effects, so no
    // effect stays behind on a pad the player has left.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "101, " + kOffLeft,
                              "101, " + kOffRight,
                              "102, " + Record(1, R"({"feedback_param":{"position":5,"strength":8}})", 1),
                              "102, " + kOffRight,
                          }));

    // Gone: the handler goes with it.
    DetachPad(StartedPad());
    // The library needs kFramesUntilGone frames to give the pad up; the extra four are a margin.
    ASSERT_TRUE(RunFrames(kFramesUntilGone + 4));
    Call("InputPlayerSetDevice", {Value(0)});
    // Cleared after the player is put back on the empty slot, so that only the effect's own
    // warning is counted.
    ClearOutput();
    Call("InputTriggerEffectOff", {Value(kLeft)});
    EXPECT_EQ(Count("Input: Warning! Device 0 is not registered with the trigger effect handler\n"), 1) << Output();
}

TEST_F(TriggersTest, AnInvalidTriggerIsReportedOnceOrTwiceAsTheStepsReachIt)
{
    ASSERT_TRUE(StartOnSteamPad());
    LetReportsReturn();
    ClearOutput();
    Call("InputTriggerEffectOff", {Value(0)});
    EXPECT_EQ(Reports().size(), 2u) << "once by the send, once by the remembering";
    for (const std::string& r : Reports()) EXPECT_NE(r.find("Plug-In Error\nValue 0 not a gamepad trigger"), std::string::npos) << r;
    EXPECT_TRUE(Commands().empty());

    Reports().clear();
    // With the pad in use the trigger is checked twice on the way, and the call ends in a boolean
    // false, not a state code.
    const Value state = Call("InputTriggerEffectGetState", {Value(0)});
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_EQ(state.Kind(), static_cast<uint32_t>(KIND_BOOL));
    EXPECT_FALSE(state.Truth());

    Call("InputTriggerEffectSetPause", {Value(true)});
    Reports().clear();
    // While paused the answer is -1 after a single report: the trigger is still checked once, but
    // the second check is not reached.
    EXPECT_EQ(Call("InputTriggerEffectGetState", {Value(0)}).Int64(), -1);
    EXPECT_EQ(Reports().size(), 1u);

    Call("InputPlayerSetDevice", {Value(-1)});
    // Emptied after the device change, so the one report counted is that of the query, which ends
    // undefined on the keyboard.
    Reports().clear();
    EXPECT_TRUE(Call("InputTriggerEffectGetState", {Value(0)}).IsUndefined());
    EXPECT_EQ(Reports().size(), 1u);
}

} // namespace
