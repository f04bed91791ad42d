// Gamepad vibration against a python3 model of its rules: scripted frames
// (steady 20 ms and uneven) with the four event kinds, pause with forced
// events, strength, the Nintendo-style calibration, unfocused and idle pads
// and pads beyond the XInput slots; then the public functions' edge cases,
// a disconnection's last stop, and the engine's rumble on a virtual pad.

#include <cstdio>
#include <functional>
#include <sstream>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/feedback/FeedbackFixture.h"

namespace {

using namespace feedback_test;
using kit::Value;

// The two curves the data holds: a straight channel through (0, 0.2) and
// (1, 1.4), whose top is clamped; and a pair falling and rising.
constexpr const char* kCurves =
    R"("curves": {"ac_one": [[[0, 0.2], [1, 1.4]]], "ac_two": [[[0, 1], [1, 0]], [[0, 0], [0.5, 0.5], [1, 1]]]})";

struct ModelCase {
    const char* name;
    int slot;          // the pad's engine slot (4: a joystick beyond the XInput slots)
    int steamType;     // the Steam Input type of its controller; 0: no Steam
    const char* frames; // the scenario's frames (vibration_model.py)
};

const ModelCase kModelCases[] = {
    {"ConstantWithPanEndsOnTheFrameItsClockReachesTheDuration", 0, 0,
     R"([{"dt": 20, "do": [["constant", 0.6, -0.5, 100, false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20},
         {"dt": 20}, {"dt": 20}])"},
    {"OutOfRangeValuesAreClampedAndTwoEventsSumUnclamped", 0, 0,
     R"([{"dt": 20, "do": [["constant", 2, -3, -10, false]]}, {"dt": 20, "do": [["constant", 0.8, 0, 40, false],
         ["constant", 0.8, 0, 20, false]]}, {"dt": 20}, {"dt": 20}])"},
    {"EnvelopePhasesCarryTheirExcessTime", 0, 0,
     R"([{"dt": 20, "do": [["adsr", 0.9, 0.5, 0.5, 100, 30, 25, 50, false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20},
         {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}])"},
    {"EnvelopeOfZeroPhasesPlaysFourFrames", 0, 0,
     R"([{"dt": 20, "do": [["adsr", 1, 0.3, 0, 0, 0, 0, 0, false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20}, {"dt": 20}])"},
    {"PulsesOfOneAndNoRepeats", 0, 0,
     R"([{"dt": 25, "do": [["pulse", 1, 0, 1, 100, false], ["pulse", 0.5, 1, 0, 100, false]]}, {"dt": 25},
         {"dt": 25}, {"dt": 25}, {"dt": 25}])"},
    {"CurvesOfOneAndTwoChannels", 0, 0,
     R"([{"dt": 20, "do": [["curve", 1, "ac_one", 0, 80, false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20},
         {"dt": 20, "do": [["curve", 0.5, "ac_two", 0.5, 60, false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20}])"},
    {"AZeroPhaseOnAFrameOfNoTimeGivesItsEndLevel", 0, 0,
     R"([{"dt": 0, "do": [["adsr", 1, 0.3, 0, 0, 0, 0, 0, false]]}, {"dt": 0}, {"dt": 20}, {"dt": 20}, {"dt": 20}])"},
    {"EventsOfNoLengthPlayTheirEnd", 0, 0,
     R"([{"dt": 20, "do": [["pulse", 1, 0, 2, 0, false], ["curve", 1, "ac_one", 0, 0, false]]}, {"dt": 20}])"},
    {"PauseFreezesAllButForcedEventsAndRefusesNewOnes", 0, 0,
     R"([{"dt": 20, "do": [["constant", 0.3, 0, 60, false]]},
         {"dt": 20, "do": [["pause", true], ["constant", 0.5, 0, 40, true], ["constant", 0.9, 0, 500, false]]},
         {"dt": 20}, {"dt": 20}, {"dt": 20, "do": [["pause", false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20}])"},
    {"StrengthScalesTheSumAndIsClamped", 0, 0,
     R"([{"dt": 20, "do": [["strength", 0.5], ["constant", 0.8, 0, 100, false], ["constant", 0.8, 0.5, 100, false]]},
         {"dt": 20, "do": [["strength", 1.5]]}, {"dt": 20, "do": [["strength", -1]]}, {"dt": 20, "do": [["stop"]]}])"},
    {"UnevenFrameTimes", 0, 0,
     R"([{"dt": 7.5, "do": [["adsr", 1, 0.4, -0.2, 30, 20, 10, 30, false], ["pulse", 0.7, 0, 3, 90, false]]},
         {"dt": 33.333}, {"dt": 0}, {"dt": 16.667}, {"dt": 50}, {"dt": 4.25}, {"dt": 12}, {"dt": 100}])"},
    {"WithoutFocusZerosAreSentAndEventsRunOn", 0, 0,
     R"([{"dt": 20, "do": [["constant", 1, 0, 60, false], ["constant", 0.5, 0, 200, false]]},
         {"dt": 20, "do": [["focus", false]]}, {"dt": 20}, {"dt": 20}, {"dt": 20, "do": [["focus", true]]},
         {"dt": 20, "do": [["stop"]]}, {"dt": 20}])"},
    {"ASwitchPadRunsAtFourTenths", 0, 10,
     R"([{"dt": 20, "do": [["constant", 1, 0, 40, false], ["constant", 0.8, 0, 20, false]]}, {"dt": 20}, {"dt": 20}])"},
    {"ARightJoyConRunsAtFourTenths", 0, 9, R"([{"dt": 20, "do": [["constant", 0.5, 0, 20, false]]}, {"dt": 20}])"},
    {"ThroughSteamInputSpeedsPassUnclamped", 0, 13,
     R"([{"dt": 20, "do": [["constant", 0.8, 0, 20, false], ["constant", 0.8, 0, 20, false]]}, {"dt": 20}])"},
    {"APadBeyondTheXInputSlotsGetsZeros", 4, 0, R"([{"dt": 20, "do": [["constant", 1, 0, 100, false]]}, {"dt": 20}])"},
};

std::vector<std::pair<double, double>> Model(const std::string& scenario)
{
    const std::string command = std::string(LH_PYTHON3) + " " + LH_VIBRATION_MODEL + " '" + scenario + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::vector<std::pair<double, double>> out;
    std::istringstream lines(output);
    double l, r;
    while (lines >> l >> r) out.emplace_back(l, r);
    return out;
}

class VibrationScenarioTest : public FeedbackFixture {
protected:
    void AddCurves()
    {
        auto channel = [](std::vector<std::pair<float, float>> points) {
            CurveChunkChannel c;
            for (const auto& [x, y] : points) c.points.push_back({x, y});
            return c;
        };
        Project().curves = std::vector<std::optional<CurveChunkCurve>>{
            CurveChunkCurve{"ac_one", {channel({{0, 0.2f}, {1, 1.4f}})}},
            CurveChunkCurve{"ac_two", {channel({{0, 1}, {1, 0}}), channel({{0, 0}, {0.5f, 0.5f}, {1, 1}})}},
        };
    }

    // Runs one action of the scenario through the library's public functions.
    void Act(const Value& action)
    {
        const std::string kind = Text(Element(action, 0));
        auto a = [&](int i) { return Element(action, i); };
        if (kind == "constant") {
            Call("InputVibrateConstant", {a(1), a(2), a(3), Value(0), a(4)});
        } else if (kind == "adsr") {
            Call("InputVibrateADSR", {a(1), a(2), a(3), a(4), a(5), a(6), a(7), Value(0), a(8)});
        } else if (kind == "curve") {
            const Value curve = Builtin("asset_get_index", {a(2)});
            Call("InputVibrateCurve", {a(1), curve, a(3), a(4), Value(0), a(5)});
        } else if (kind == "pulse") {
            Call("InputVibratePulse", {a(1), a(2), a(3), a(4), Value(0), a(5)});
        } else if (kind == "stop") {
            Call("InputVibrateStop");
        } else if (kind == "pause") {
            Call("InputVibrateSetPause", {a(1)});
        } else if (kind == "strength") {
            Call("InputVibrateSetStrength", {a(1)});
        } else if (kind == "focus") {
            SetField(System(), "__windowFocus", a(1));
        } else {
            ADD_FAILURE() << "no action " << kind;
        }
    }

    // An event's update as the mix calls it (the event as self): what it
    // returned and the outputs it left, or the error it raised.
    static std::string UpdateOf(const Value& event)
    {
        Value result;
        const Value callee = Field(event, "__Update");
        try {
            CallMethod(Object_AsInstance(event.v.pObj), Object_AsInstance(GlobalObject), &result.v, 0, &callee.v,
                       nullptr);
        } catch (const ZQQVLException& e) {
            return std::string("raised ") + e.Message();
        }
        std::ostringstream out;
        out.precision(17);
        out << (result.Truth() ? "running " : "ended ") << Number(Field(event, "__outputLeft"))
            << " " << Number(Field(event, "__outputRight"));
        return out.str();
    }
};

// One pad for every scenario of its kind, the player's vibration put back
// between scenarios (queue, pause, strength, focus).
struct PadSetup {
    const char* name;
    int slot;
    int steamType;
};

const PadSetup kPadSetups[] = {
    {"AnXInputPad", 0, 0},
    {"ASwitchPadUnderSteamInput", 0, 10},
    {"ARightJoyConUnderSteamInput", 0, 9},
    {"APlayStation5PadUnderSteamInput", 0, 13},
    {"AJoystickInSlot4", 4, 0},
};

class VibrationModelTest : public VibrationScenarioTest, public ::testing::WithParamInterface<PadSetup> {};

TEST_P(VibrationModelTest, TheSpeedsSentFollowTheModel)
{
    const PadSetup& setup = GetParam();
    AddCurves();
    const bool steam = setup.steamType != 0;
    const std::string controller = "101:0:" + std::to_string(setup.steamType);
    if (setup.slot == 0) {
        ASSERT_TRUE(StartOnPad(steam ? "steam_input=1" : "", steam ? controller : ""));
    } else {
        ASSERT_TRUE(StartPastDelay());
        AttachJoystick({.vendor = 0x054C, .product = 0x09CC, .name = "Wireless Controller"});
        ASSERT_TRUE(RunFrames(2));
        ASSERT_TRUE(Pad(setup.slot).IsStruct()) << Output();
        Call("InputPlayerSetDevice", {Value(setup.slot)});
        ASSERT_TRUE(RunFrames(1));
    }
    ASSERT_TRUE(Call("InputVibrateGetSupported").Truth() == (setup.slot < 4));
    RecordVibration();

    for (const ModelCase& c : kModelCases) {
        if (c.slot != setup.slot || c.steamType != setup.steamType) continue;
        SCOPED_TRACE(c.name);
        Call("InputVibrateStop");
        Call("InputVibrateSetPause", {Value(false)});
        Call("InputVibrateSetStrength", {Value(1)});
        SetField(System(), "__windowFocus", Value(true));
        VibrationFrame(20);

        const std::string scenario = std::string("{\"slot\": ") + std::to_string(c.slot) + ", \"type\": " +
                                     std::to_string(Number(Call("InputDeviceGetGamepadType", {Value(c.slot)}))) + ", " +
                                     kCurves + ", \"frames\": " + c.frames + "}";
        const auto expected = Model(scenario);
        const Value frames = Field(Json(scenario), "frames");
        Keep(frames);
        ASSERT_EQ(static_cast<int>(expected.size()), Length(frames)) << scenario;
        for (int f = 0; f < Length(frames); ++f) {
            const Value frame = Element(frames, f);
            const Value actions = Field(frame, "do");
            for (int i = 0; i < Length(actions); ++i) Act(Element(actions, i));
            VibrationCalls().clear();
            ClearOutput();
            VibrationFrame(Number(Field(frame, "dt")));

            double left = 0, right = 0;
            if (steam) {
                const auto calls = SteamCalls("steam_input_trigger_vibration");
                ASSERT_EQ(calls.size(), 1u) << "frame " << f << "\n" << Output();
                const auto numbers = Numbers(calls[0]);
                ASSERT_EQ(numbers.size(), 3u);
                EXPECT_EQ(numbers[0], 101);
                left = numbers[1] / 65535;
                right = numbers[2] / 65535;
            } else {
                ASSERT_EQ(VibrationCalls().size(), 1u) << "frame " << f;
                EXPECT_EQ(VibrationCalls()[0].device, c.slot);
                left = VibrationCalls()[0].left;
                right = VibrationCalls()[0].right;
            }
            EXPECT_NEAR(left, expected[f].first, 1e-9) << "frame " << f;
            EXPECT_NEAR(right, expected[f].second, 1e-9) << "frame " << f;
        }
    }
}

// The events' members as their constructors make them are reals; a member
// that holds another kind (a game's own value, an integer from a library)
// is read by the script's rules: an int64, a bool or a numeric string of the
// same value gives what the real gives, a value that is no number the error
// of its read, and an event whose table grew since its last update is read
// in its new cells.
TEST_F(VibrationScenarioTest, EventsWhoseMembersAreNotRealsUpdateAsTheirReadsDo)
{
    AddCurves();
    ASSERT_TRUE(StartOnPad());
    const Value one = Builtin("animcurve_get", {Builtin("asset_get_index", {Str("ac_one")})});
    struct Case {
        const char* what;
        char kind; // c(onstant), a(dsr), u(curve), p(ulse)
        const char* member;
        std::function<Value()> value;
        bool raises;
    };
    const Case cases[] = {
        {"a constant event's duration as an int64", 'c', "__duration", [] { return kit::integer(60); }, false},
        {"a constant event's duration as a numeric string", 'c', "__duration", [] { return Str("60"); }, false},
        {"an envelope's attack as an int64", 'a', "__attack", [] { return kit::integer(90); }, false},
        {"an envelope's phase as an int64", 'a', "__phase", [] { return kit::integer(0); }, false},
        {"an envelope's right strength as a bool", 'a', "__strengthRight", [] { return Value(true); }, false},
        {"an envelope's sustain level as an array", 'a', "__sustainLevel", [] { return MakeArray({Value(1)}); }, true},
        {"a curve event's duration as an int64", 'u', "__duration", [] { return kit::integer(70); }, false},
        {"a curve event's left strength as an int64", 'u', "__strengthLeft", [] { return kit::integer(1); }, false},
        {"a curve event's right strength as an array", 'u', "__strengthRight", [] { return MakeArray({Value(1)}); },
         true},
        {"a pulse's repeats as an int64", 'p', "__repeats", [] { return kit::integer(2); }, false},
        {"a pulse's left strength as an int64", 'p', "__strengthLeft", [] { return kit::integer(1); }, false},
        {"a pulse's duration as an array", 'p', "__duration", [] { return MakeArray({Value(90)}); }, true},
        {"a grown constant event", 'c', nullptr, nullptr, false},
        {"a grown envelope", 'a', nullptr, nullptr, false},
        {"a grown curve event", 'u', nullptr, nullptr, false},
        {"a grown pulse", 'p', nullptr, nullptr, false},
    };
    const auto make = [&](char kind) {
        Value event;
        InScope([&] {
            switch (kind) {
            case 'c': event = kit::New(game::__InputVibrateClassConstant, 1.0, 0.0, 60.0, false); break;
            case 'a':
                event = kit::New(game::__InputVibrateClassADSR, 1.0, 0.5, 0.0, 90.0, 20.0, 20.0, 20.0, false);
                break;
            case 'u': event = kit::New(game::__InputVibrateClassCurve, 1.0, one, 0.0, 70.0, false); break;
            default: event = kit::New(game::__InputVibrateClassPulse, 1.0, 0.0, 2.0, 90.0, false); break;
            }
        });
        Keep(event);
        return event;
    };
    SetFrameTime(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Value reals = make(c.kind);
        const Value other = make(c.kind);
        for (int frame = 0; frame < 6; ++frame) {
            if (c.member != nullptr && frame == 1) SetField(other, c.member, c.value());
            if (c.member == nullptr && frame == 2) {
                for (int i = 0; i < 40; ++i) SetField(other, ("grown_" + std::to_string(i)).c_str(), Value(i));
            }
            const std::string expected = UpdateOf(reals);
            const std::string answer = UpdateOf(other);
            if (c.raises && frame >= 1) {
                EXPECT_EQ(answer.rfind("raised ", 0), 0u) << "frame " << frame << ": " << answer;
            } else {
                EXPECT_EQ(answer, expected) << "frame " << frame;
            }
        }
    }
}

// A curve event reads the curve it holds on every update: one replaced
// between updates drives the motors from then on, by its own channels.
TEST_F(VibrationScenarioTest, ACurveReplacedBetweenUpdatesDrivesTheMotorsFromThen)
{
    AddCurves();
    ASSERT_TRUE(StartOnPad());
    const Value one = Builtin("animcurve_get", {Builtin("asset_get_index", {Str("ac_one")})});
    const Value two = Builtin("animcurve_get", {Builtin("asset_get_index", {Str("ac_two")})});
    Value event;
    InScope([&] { event = kit::New(game::__InputVibrateClassCurve, 0.5, one, -0.5, 100.0, false); });
    Keep(event);
    const auto level = [&](const Value& curve, int channel, double t) {
        const double v = Number(Builtin("animcurve_channel_evaluate",
                                        {Builtin("animcurve_get_channel", {curve, Value(channel)}), Value(t)}));
        return v < 0 ? 0 : (v > 1 ? 1 : v);
    };
    SetFrameTime(20);
    const Value* curves[] = {&one, &two, &two, &one};
    for (int frame = 0; frame < 4; ++frame) {
        SetField(event, "__curve", *curves[frame]);
        ASSERT_EQ(UpdateOf(event).rfind("running ", 0), 0u);
        const double t = 0.2 * (frame + 1);
        const bool both = curves[frame] == &one;
        EXPECT_DOUBLE_EQ(Number(Field(event, "__outputLeft")), level(*curves[frame], 0, t) * 0.5) << frame;
        EXPECT_DOUBLE_EQ(Number(Field(event, "__outputRight")), level(*curves[frame], both ? 0 : 1, t) * 0.25)
            << frame;
    }
}

void PrintTo(const PadSetup& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Vibration, VibrationModelTest, ::testing::ValuesIn(kPadSetups),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An event's update that gives its event many new members before it sets
// its outputs, so that the event's member table grows and moves while the
// mix holds its cells.
FunctionRefInfo growing_update_ref{"qvl_Script_vibration_test_growing_update", 0};
kit::Value Script_growing_update(kit::Args)
{
    const Value event = kit::self;
    for (int i = 0; i < 96; ++i) kit::struct_set(event, Value::String("grown_" + std::to_string(i)), Value(i));
    kit::struct_set(event, Value::String("__outputLeft"), Value(0.25));
    kit::struct_set(event, Value::String("__outputRight"), Value(0.75));
    return Value(true);
}
RValue* GrowingUpdate(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_vibration_test_growing_update", &growing_update_ref, self, other, result, argc, args,
                     &Script_growing_update);
}

// An event's update that leaves its event as it is and goes on running, so
// that the outputs a test gives the event are the ones mixed.
FunctionRefInfo still_update_ref{"qvl_Script_vibration_test_still_update", 0};
kit::Value Script_still_update(kit::Args)
{
    return Value(true);
}
RValue* StillUpdate(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_vibration_test_still_update", &still_update_ref, self, other, result, argc, args,
                     &Script_still_update);
}

class VibrationTest : public FeedbackFixture {
protected:
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }
    // show_error records its text and returns, as a report the game goes on
    // from.
    static void RecordReport(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
    {
        result.InitReal(0);
        if (argc > 0) Reports().push_back(RValue_TextOf(&args[0]));
    }
    int Queued() { return Length(Field(Element(Field(Vibration(), "__playerArray"), 0), "__eventArray")); }
};

TEST_F(VibrationTest, PublicFunctionsKeepTheirStateAndIndexTheirPlayerDirectly)
{
    ASSERT_TRUE(StartOnPad());
    EXPECT_FALSE(Call("InputVibrateGetPause").Truth());
    EXPECT_EQ(Number(Call("InputVibrateGetStrength")), 1);
    EXPECT_TRUE(Call("InputVibrateGetSupported").Truth());

    Call("InputVibrateSetStrength", {Value(1.5)});
    EXPECT_EQ(Number(Call("InputVibrateGetStrength")), 1);
    Call("InputVibrateSetPause", {Value(1)});
    EXPECT_EQ(Call("InputVibrateGetPause").Kind(), static_cast<uint32_t>(KIND_NUMBER)) << "stored as passed";
    Call("InputVibrateSetPause", {Value(false)});
    Call("InputVibrateSetPause", {Value(true), Value(-3)});
    EXPECT_TRUE(Call("InputVibrateGetPause").Truth()) << "-3 is every player";
    Call("InputVibrateSetPause", {Value(false)});

    for (const char* function : {"InputVibrateStop", "InputVibrateGetPause", "InputVibrateGetStrength"}) {
        EXPECT_NE(ErrorOf(function, {Value(-3)}).find("index out of bounds"), std::string::npos) << function;
        EXPECT_NE(ErrorOf(function, {Value(1)}).find("index out of bounds"), std::string::npos) << function;
    }
    EXPECT_NE(ErrorOf("InputVibrateSetStrength", {Value(1), Value(-3)}).find("index out of bounds"), std::string::npos);

    // A stop drops what was queued before it, not what follows it.
    Call("InputVibrateConstant", {Value(1), Value(0), Value(100)});
    Call("InputVibrateStop");
    Call("InputVibrateConstant", {Value(0.25), Value(0), Value(100)});
    EXPECT_EQ(Queued(), 1);

    // A missing curve is reported and, when the report returns, queues
    // nothing.
    Reports().clear();
    Fake("show_error", RecordReport);
    Call("InputVibrateCurve", {Value(1), Value(7), Value(0), Value(100)});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Animation curve doesn't exist (7)"), std::string::npos) << Reports()[0];
    EXPECT_NE(Reports()[0].find("Input 10.2.2:"), std::string::npos) << Reports()[0];
    EXPECT_EQ(Queued(), 1);

    // On the keyboard the player has no device record: unsupported, and the
    // queue is dropped at the next frame.
    Call("InputPlayerSetDevice", {Value(-1)});
    EXPECT_FALSE(Call("InputVibrateGetSupported").Truth());
    VibrationFrame(20);
    EXPECT_EQ(Queued(), 0);
}

// A device record takes its calibration from the pad's type when it is made.
TEST_F(VibrationTest, NintendoStylePadsRunAtFourTenthsAndSlotsFromFourCannotRumble)
{
    ASSERT_TRUE(StartOnPad());
    const std::pair<int, double> cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0.4}, {6, 0.4}, {7, 0.4}};
    for (const auto& [type, calibration] : cases) {
        SetField(Pad(0), "__type", Value(type));
        Value record;
        InScope([&] { record = kit::New(game::__InputVibrateClassGamepad, Value(0)); });
        EXPECT_EQ(Number(Field(record, "__calibrationStrength")), calibration) << "type " << type;
        EXPECT_TRUE(Field(record, "__supported").Truth());
    }
    Value beyond;
    InScope([&] { beyond = kit::New(game::__InputVibrateClassGamepad, Value(4)); });
    EXPECT_FALSE(Field(beyond, "__supported").Truth());
    EXPECT_EQ(Number(Field(beyond, "__calibrationStrength")), 1);
}

// A device record sends the products its members' reads give, whatever
// their kinds, also after its members changed kind or its table moved since
// the frame before; a product that is no number raises its error.
TEST_F(VibrationTest, ADeviceRecordSendsWhatItsMembersReadsGiveAfterAChange)
{
    ASSERT_TRUE(StartOnPad());
    RecordVibration();
    struct Case {
        const char* what;
        std::function<void(const Value&)> change;
        bool sends, raises;
        double left, right;
    };
    const auto set = [](const char* member, std::function<Value()> value) {
        return [member, value](const Value& record) { SetField(record, member, value()); };
    };
    const Case cases[] = {
        {"reals", set("__left", [] { return Value(0.5); }), true, false, 0.2, 0.8},
        {"the calibration as an int64", set("__calibrationStrength", [] { return kit::integer(1); }), true, false,
         0.5, 2},
        {"the left speed as an int64", set("__left", [] { return kit::integer(1); }), true, false, 0.4, 0.8},
        {"the right speed as a bool", set("__right", [] { return Value(true); }), true, false, 0.2, 0.4},
        {"the device as an int64", set("__device", [] { return kit::integer(0); }), true, false, 0.2, 0.8},
        {"the vibrating flag as a number", set("__vibrating", [] { return Value(1); }), true, false, 0.2, 0.8},
        {"no longer supported", set("__supported", [] { return Value(false); }), false, false, 0, 0},
        {"the right speed as an array", set("__right", [] { return MakeArray({Value(1)}); }), true, true, 0, 0},
        {"the left speed removed",
         [this](const Value& record) { Builtin("variable_struct_remove", {record, Str("__left")}); }, true, true, 0, 0},
        {"a grown record",
         [](const Value& record) {
             for (int i = 0; i < 40; ++i) SetField(record, ("grown_" + std::to_string(i)).c_str(), Value(i));
         },
         true, false, 0.2, 0.8},
    };
    const auto update = [](const Value& record) {
        Value result;
        const Value callee = Field(record, "__Update");
        try {
            CallMethod(Object_AsInstance(record.v.pObj), Object_AsInstance(GlobalObject), &result.v, 0, &callee.v,
                       nullptr);
        } catch (const ZQQVLException&) {
            return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value record;
        InScope([&] { record = kit::New(game::__InputVibrateClassGamepad, Value(0)); });
        Keep(record);
        SetField(record, "__calibrationStrength", Value(0.4));
        SetField(record, "__left", Value(0.5));
        SetField(record, "__right", Value(2));
        // A frame of reals, then the change, then the frame looked at.
        SetField(record, "__vibrating", Value(true));
        ASSERT_TRUE(update(record));
        SetField(record, "__vibrating", Value(true));
        c.change(record);
        VibrationCalls().clear();
        if (c.raises) {
            EXPECT_FALSE(update(record));
            continue;
        }
        ASSERT_TRUE(update(record));
        ASSERT_EQ(VibrationCalls().size(), 1u);
        EXPECT_EQ(VibrationCalls()[0].device, 0);
        EXPECT_DOUBLE_EQ(VibrationCalls()[0].left, c.left);
        EXPECT_DOUBLE_EQ(VibrationCalls()[0].right, c.right);
        EXPECT_EQ(Field(record, "__vibrating").Truth(), !c.sends) << "a send clears the flag, zeros keep it";
    }
}

TEST_F(VibrationTest, DirectSpeedsLastUntilTheNextFrameAndAGoneGamepadGetsALastStop)
{
    ASSERT_TRUE(StartOnPad());
    RecordVibration();
    Call("InputVibrateDirect", {Value(0), Value(0.5), Value(2)});
    ASSERT_EQ(VibrationCalls().size(), 1u);
    EXPECT_EQ(VibrationCalls()[0].left, 0.5);
    EXPECT_EQ(VibrationCalls()[0].right, 2) << "sent unclamped; the engine clamps";
    VibrationCalls().clear();
    VibrationFrame(20);
    ASSERT_EQ(VibrationCalls().size(), 1u);
    EXPECT_EQ(VibrationCalls()[0].left, 0) << "the idle pad's zeros replace them";

    // The pad leaves: the library's disconnection sends a last stop and the
    // record goes, so nothing more is sent to the slot.
    Call("InputVibrateConstant", {Value(1), Value(0), Value(10000)});
    DetachPad(StartedPad());
    VibrationCalls().clear();
    ASSERT_TRUE(RunFrames(kFramesUntilGone + 4));
    ASSERT_FALSE(Pad(0).IsStruct()) << "the pad is gone";
    EXPECT_EQ(Length(Field(Vibration(), "__deviceArray")), 0);
    ASSERT_FALSE(VibrationCalls().empty());
    const VibrationCall last = VibrationCalls().back();
    EXPECT_EQ(last.device, 0);
    EXPECT_EQ(last.left, 0);
    EXPECT_EQ(last.right, 0);
    const size_t sent = VibrationCalls().size();
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(VibrationCalls().size(), sent);
}

// A pad's frame sends through the engine's own gamepad routine what
// InputVibrateDirect sends for the speeds mixed (zeros for an idle or
// unfocused pad), whatever the focus flag and the record's device hold; a
// focus flag whose test raises raises the focus query's own error.
TEST_F(VibrationTest, APadsFrameSendsWhatTheDirectFunctionSends)
{
    ASSERT_TRUE(StartOnPad());
    CGamepadDevice* engines = Gamepad_Get(0);
    ASSERT_NE(engines, nullptr);
    const Value record = Element(Field(Vibration(), "__deviceArray"), 0);
    struct Case {
        const char* what;
        std::vector<double> strengths; // constant events at pan -0.5
        Value focus;
        Value device;
        double left, right; // the speeds mixed and sent
    };
    const Case cases[] = {
        {"one event", {0.3}, Value(true), Value(0), 0.3, 0.15},
        {"a sum past full speed", {0.8, 0.8}, Value(true), Value(0), 1.6, 0.8},
        {"an idle pad", {}, Value(true), Value(0), 0, 0},
        {"no focus", {0.3}, Value(false), Value(0), 0, 0},
        {"focus as a number", {0.3}, Value(1), Value(0), 0.3, 0.15},
        {"focus as a true text", {0.3}, Str("true"), Value(0), 0.3, 0.15},
        {"a fraction of a device", {0.3}, Value(true), Value(0.25), 0.3, 0.15},
        {"a device past the slots", {0.3}, Value(true), Value(99), 0.3, 0.15},
    };
    const auto speeds = [&] { return std::pair(engines->VibrationLeft(), engines->VibrationRight()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call("InputVibrateStop");
        for (double strength : c.strengths) Call("InputVibrateConstant", {Value(strength), Value(-0.5), Value(1000)});
        SetField(System(), "__windowFocus", c.focus);
        SetField(record, "__device", c.device);
        Call("InputVibrateDirect", {Value(0), Value(0.75), Value(0.625)});
        VibrationFrame(20);
        const auto sent = speeds();
        Call("InputVibrateDirect", {Value(0), Value(0.75), Value(0.625)});
        Call("InputVibrateDirect", {c.device, Value(c.left), Value(c.right)});
        EXPECT_EQ(sent, speeds());
        if (c.device.v.val == 0) {
            EXPECT_EQ(sent, std::pair(std::min(1.0f, float(c.left)), float(c.right)));
        }
    }
    SetField(record, "__device", Value(0));

    // The error and the innermost frame it names.
    const auto raised = [&](const Value& holder, const Value& callee) {
        Value result;
        try {
            CallMethod(Object_AsInstance(holder.v.pObj), Object_AsInstance(GlobalObject), &result.v, 0, &callee.v,
                       nullptr);
        } catch (const ZQQVLException& e) {
            const Value error = Value::Copy(e.value);
            return std::string(e.Message()) + " at " + Text(Element(Field(error, "stacktrace"), 0));
        }
        return std::string("<not thrown>");
    };
    SetField(System(), "__windowFocus", Str("lantern"));
    const std::string queryError = raised(System(), Function("qvl_Script_InputGameHasFocus"));
    EXPECT_NE(queryError.find("InputGameHasFocus"), std::string::npos) << queryError;
    EXPECT_EQ(raised(record, Field(record, "__Update")), queryError);
    SetField(System(), "__windowFocus", Value(true));
}

// Under Steam Input a pad's frame sends its speeds to Steam, as
// InputVibrateDirect does, and nothing to the engine's gamepad routine.
TEST_F(VibrationTest, APadsFrameUnderSteamInputSendsToSteam)
{
    ASSERT_TRUE(StartOnPad("steam_input=1", "101:0:13"));
    CGamepadDevice* engines = Gamepad_Get(0);
    ASSERT_NE(engines, nullptr);
    Call("InputVibrateConstant", {Value(0.5), Value(0), Value(1000)});
    engines->SetVibration(0.125f, 0.25f);
    ClearOutput();
    VibrationFrame(20);
    const auto calls = SteamCalls("steam_input_trigger_vibration");
    ASSERT_EQ(calls.size(), 1u) << Output();
    EXPECT_EQ(Numbers(calls[0]), (std::vector<double>{101, 65535 * 0.5, 65535 * 0.5}));
    EXPECT_EQ(engines->VibrationLeft(), 0.125f);
    EXPECT_EQ(engines->VibrationRight(), 0.25f);
}

// The mix reads each event's outputs where the event holds them after its
// update, also when the update moved them.
TEST_F(VibrationTest, AnUpdateThatGrowsItsEventStillHasItsOutputsMixed)
{
    ASSERT_TRUE(StartOnPad());
    Call("InputVibrateConstant", {Value(1), Value(0), Value(10000)});
    const Value event = Element(Field(Element(Field(Vibration(), "__playerArray"), 0), "__eventArray"), 0);
    Value update;
    MakeMethod(&update.v, GrowingUpdate, nullptr);
    SetField(event, "__Update", update);
    RecordVibration();
    VibrationFrame(20);
    ASSERT_EQ(VibrationCalls().size(), 1u);
    EXPECT_EQ(VibrationCalls()[0].left, 0.25);
    EXPECT_EQ(VibrationCalls()[0].right, 0.75);
    EXPECT_EQ(Number(Field(event, "grown_95")), 95) << "the update ran on the event";
}

// The mix adds the events' outputs in queue order as the script's additions
// do, whatever their kind: an output of another kind between reals (and the
// reals after it), or first in the queue, gives the sum the script's own
// arithmetic gives, and one that cannot be added, or is not there, raises.
TEST_F(VibrationTest, OutputsOfEveryKindAreMixedAsTheScriptAddsThem)
{
    ASSERT_TRUE(StartOnPad());
    struct Case {
        const char* what;
        std::function<Value()> value; // null: the member is removed
        int place;                     // of the event that holds it, among three
        const char* raises;            // a part of the error's text, or null
    };
    const Case cases[] = {
        {"an int64", [] { return kit::integer(3); }, 1, nullptr},
        {"an int64 first in the queue", [] { return kit::integer(3); }, 0, nullptr},
        {"a bool", [] { return Value(true); }, 1, nullptr},
        {"a real last in the queue", [] { return Value(0.0625); }, 2, nullptr},
        {"an array", [] { return MakeArray({Value(1)}); }, 1, "incorrect type array"},
        {"a missing output", nullptr, 1, "__outputLeft"},
    };
    Value still;
    MakeMethod(&still.v, StillUpdate, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call("InputVibrateStop");
        std::vector<Value> events;
        for (int e = 0; e < 3; ++e) {
            Call("InputVibrateConstant", {Value(1), Value(0), Value(10000)});
            const Value queue = Field(Element(Field(Vibration(), "__playerArray"), 0), "__eventArray");
            events.push_back(Element(queue, e));
            SetField(events[e], "__Update", still);
            SetField(events[e], "__outputLeft", Value(0.25 * (e + 1)));
            SetField(events[e], "__outputRight", Value(0.125 * (e + 1)));
        }
        if (c.value) {
            SetField(events[c.place], "__outputLeft", c.value());
        } else {
            InScope([&] { kit::struct_remove(events[c.place], Value::String("__outputLeft")); });
        }
        RecordVibration();
        SetFrameTime(20);
        // The player's mix, then the pad's output, as the frame runs them.
        const Value player = Element(Field(Vibration(), "__playerArray"), 0);
        const Value update = Field(player, "__Update");
        Value result;
        std::string raised;
        try {
            CallMethod(Object_AsInstance(player.v.pObj), Object_AsInstance(GlobalObject), &result.v, 0, &update.v,
                       nullptr);
        } catch (const ZQQVLException& e) {
            raised = e.Message();
        }
        if (c.raises != nullptr) {
            EXPECT_NE(raised.find(c.raises), std::string::npos) << raised;
            continue;
        }
        ASSERT_TRUE(raised.empty()) << raised;
        CallMethodOf(Element(Field(Vibration(), "__deviceArray"), 0), "__Update");
        Value left = 0.0;
        InScope([&] {
            for (const Value& event : events) left = left + Field(event, "__outputLeft");
        });
        ASSERT_EQ(VibrationCalls().size(), 1u);
        EXPECT_EQ(VibrationCalls()[0].left, Number(left));
        EXPECT_EQ(VibrationCalls()[0].right, 0.125 + 0.25 + 0.375);
    }
}


// The mix makes the update of an event of the library's own classes on the
// cells it holds for the event, where the event's own update would work on
// reals. Frame by frame it must leave the event as that update, called on a
// twin of the event, leaves the twin: over an envelope's phases and the
// events' ends, with a member of another kind or none, a curve the built-ins
// read, an update that is not the class's (the event's own or one its class
// was given), and an event whose table grew.
TEST_F(VibrationScenarioTest, TheMixLeavesEachEventAsItsOwnUpdateLeavesATwin)
{
    AddCurves();
    ASSERT_TRUE(StartOnPad());
    const Value one = Builtin("animcurve_get", {Builtin("asset_get_index", {Str("ac_one")})});
    const Value two = Builtin("animcurve_get", {Builtin("asset_get_index", {Str("ac_two")})});
    const Value asset = Builtin("asset_get_index", {Str("ac_one")});
    Value still;
    MakeMethod(&still.v, StillUpdate, nullptr);
    struct Case {
        const char* what;
        char kind; // c(onstant), a(dsr), u(curve), p(ulse)
        // Set on both twins before the third frame (null: none); a member
        // without a value is removed, and "grown" gives many new members.
        const char* member;
        std::function<Value()> value;
        bool onClass = false; // set on the class the twins share, and put back after
    };
    const Case cases[] = {
        {"a constant event", 'c', nullptr, nullptr},
        {"an envelope", 'a', nullptr, nullptr},
        {"a curve event", 'u', nullptr, nullptr},
        {"a pulse", 'p', nullptr, nullptr},
        {"a constant event's duration as a numeric string", 'c', "__duration", [] { return Str("90"); }},
        {"an envelope's phase as an int64", 'a', "__phase", [] { return kit::integer(1); }},
        {"an envelope's output as a bool", 'a', "__outputLeft", [] { return Value(true); }},
        {"an envelope's release as an array", 'a', "__release", [] { return MakeArray({Value(1)}); }},
        {"a curve event's curve of two channels", 'u', "__curve", [&] { return two; }},
        {"a curve event's curve as the asset's number", 'u', "__curve", [&] { return asset; }},
        {"a curve event's time as an int64", 'u', "__time", [] { return kit::integer(5); }},
        {"a pulse's repeats as an int64", 'p', "__repeats", [] { return kit::integer(3); }},
        {"a pulse without its time", 'p', "__time", nullptr},
        {"a grown pulse", 'p', "grown", nullptr},
        {"an event's own update", 'a', "__Update", [&] { return still; }},
        {"an update its class was given", 'u', "__Update", [&] { return still; }, true},
    };
    const auto make = [&](char kind) {
        Value event;
        InScope([&] {
            switch (kind) {
            case 'c': event = kit::New(game::__InputVibrateClassConstant, 0.5, 0.25, 90.0, false); break;
            case 'a':
                event = kit::New(game::__InputVibrateClassADSR, 0.75, 0.5, -0.25, 30.0, 20.0, 10.0, 30.0, false);
                break;
            case 'u': event = kit::New(game::__InputVibrateClassCurve, 0.5, one, 0.5, 90.0, false); break;
            default: event = kit::New(game::__InputVibrateClassPulse, 0.75, -0.5, 2.0, 90.0, false); break;
            }
        });
        Keep(event);
        return event;
    };
    // The members the updates change or read, each as its kind and, for a
    // number, its exact bits.
    const auto state = [](const Value& event) {
        std::ostringstream out;
        for (const char* name : {"__time", "__timeInPhase", "__phase", "__outputLeft", "__outputRight"}) {
            const Value v = Field(event, name);
            out << name << ' ' << v.Kind();
            if (v.Kind() == KIND_NUMBER || v.Kind() == KIND_INT64 || v.Kind() == KIND_BOOL) out << ' ' << v.v.v64;
            out << "; ";
        }
        return out.str();
    };
    SetFrameTime(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call("InputVibrateStop");
        const Value player = Element(Field(Vibration(), "__playerArray"), 0);
        const Value mixed = make(c.kind);
        const Value twin = make(c.kind);
        Builtin("array_push", {Field(player, "__eventArray"), mixed});
        const Value holder = c.onClass ? Builtin("static_get", {mixed}) : Value();
        const Value classUpdate = c.onClass ? Field(holder, "__Update") : Value();
        for (int frame = 0; frame < 8; ++frame) {
            if (frame == 2 && c.member != nullptr) {
                for (const Value& event : {mixed, twin}) {
                    if (std::string(c.member) == "grown") {
                        for (int i = 0; i < 40; ++i) SetField(event, ("grown_" + std::to_string(i)).c_str(), Value(i));
                    } else if (c.onClass) {
                        SetField(holder, c.member, c.value());
                    } else if (c.value) {
                        SetField(event, c.member, c.value());
                    } else {
                        InScope([&] { kit::struct_remove(event, Value::String(c.member)); });
                    }
                }
            }
            const std::string expected = UpdateOf(twin);
            std::string raised;
            try {
                Value result;
                const Value update = Field(player, "__Update");
                CallMethod(Object_AsInstance(player.v.pObj), Object_AsInstance(GlobalObject), &result.v, 0, &update.v,
                           nullptr);
            } catch (const ZQQVLException& e) {
                raised = e.Message();
            }
            if (expected.rfind("raised ", 0) == 0) {
                EXPECT_EQ("raised " + raised, expected) << "frame " << frame;
                break;
            }
            ASSERT_TRUE(raised.empty()) << "frame " << frame << ": " << raised;
            EXPECT_EQ(state(mixed), state(twin)) << "frame " << frame;
            // The mix drops the event on the frame its update ends.
            const bool ended = expected.rfind("ended ", 0) == 0;
            EXPECT_EQ(Length(Field(player, "__eventArray")), ended ? 0 : 1) << "frame " << frame;
            if (ended) break;
        }
        if (c.onClass) SetField(holder, "__Update", classUpdate);
    }
}

} // namespace
