// The value slider: its travel range, SetDefault, holding a direction
// against a python3 model of the steps, dragging with its snapping, the
// focused live edit with its accept and back, and a slider nobody set up.

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/ui/widgets_remap/RemapWidgetsGame.h"

namespace remap_widgets_test::slider {

namespace {

using namespace kit;

Var ref_var_min{"ref_var_min"}, ref_var_max{"ref_var_max"}, ref_var_incr{"ref_var_incr"}, has_focus{"has_focus"},
    confirmed{"confirmed"}, param_t_value{"param_t_value"}, new_param_t_value{"new_param_t_value"},
    min_x_pos{"min_x_pos"}, max_x_pos{"max_x_pos"}, moved{"moved"}, on_moved_callback{"on_moved_callback"},
    SetValue{"SetValue"}, SetDefault{"SetDefault"}, GetXPos{"GetXPos"}, GetValue{"GetValue"}, Slide{"Slide"},
    Drag{"Drag"}, Drop{"Drop"}, Tick{"Tick"}, AdjustPos{"AdjustPos"}, reset_focus{"reset_focus"}, x{"x"},
    sprite_width{"sprite_width"};
Builtin make_method{"method"}, sprite_get_width{"sprite_get_width"};
Builtin setter{"clipboard_set_text"}, feedback{"highscore_clear"}, focus_back{"show_info"};

// What the recorders saw.
std::vector<double> SetCalls;
int Moved = 0, FocusBack = 0, Saves = 0;

void F_Setter(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetCalls.push_back(argc > 0 ? RValue_AsReal(args[0]) : NAN);
    result.kind = KIND_UNDEFINED;
}
void F_Feedback(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++Moved;
    result.kind = KIND_UNDEFINED;
}
void F_FocusBack(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++FocusBack;
    result.kind = KIND_UNDEFINED;
}
void F_SaveAsync(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++Saves;
    result.InitReal(900 + Saves);
}

constexpr int32_t kKeyLeft = 37, kKeyRight = 39, kKeyBackspace = 8, kKeyZ = 90;

class SliderTest : public RemapWidgetsGame {
protected:
    void SetUp() override
    {
        RemapWidgetsGame::SetUp();
        SetCalls.clear();
        Moved = FocusBack = Saves = 0;
        Fake("clipboard_set_text", F_Setter);
        Fake("highscore_clear", F_Feedback);
        Fake("show_info", F_FocusBack);
        Fake("buffer_save_async", F_SaveAsync);
    }
    void TearDown() override
    {
        // The stand-in sequence instance is the test's: the slider leaves it
        // before the game ends.
        if (sequenced_ != nullptr) {
            sequenced_->m_pSequenceInstance = nullptr;
            sequenced_->m_Instflags &= ~INSTANCE_FLAG_IN_SEQUENCE;
        }
        RemapWidgetsGame::TearDown();
    }

    // A slider in the room at (128, 72), with the range 0 .. 2 and a step,
    // the recorders as its setter and feedback, set to a value.
    Value Slider(double step, double value)
    {
        const Value slider = Make(game::obj_ui_slider, 128, 72);
        RunAs(slider, [&] {
            ref_var_min = 0;
            ref_var_max = 2;
            ref_var_incr = step;
            SetValue = make_method(undefined, setter.id());
            SetDefault(value);
            on_moved_callback = make_method(undefined, feedback.id());
        });
        return slider;
    }
    // The slider as a sequence holds it, the sequence instance a struct
    // whose reset_focus is a recorder.
    void InSequence(const Value& slider)
    {
        Value holder;
        Run([&] { holder = Struct({{reset_focus, make_method(undefined, focus_back.id())}}); });
        sequenced_ = InstanceById(static_cast<int32_t>(slider.Real()));
        sequenced_->m_pSequenceInstance = holder.v.pObj;
        sequenced_->m_Instflags |= INSTANCE_FLAG_IN_SEQUENCE;
    }
    double Read(const Value& slider, const Var& name)
    {
        double out = NAN;
        RunAs(slider, [&] { out = Value(name).Real(); });
        return out;
    }
    void Call(const Value& slider, const Var& method, const Value& argument = Value())
    {
        RunAs(slider, [&] {
            if (argument.IsUndefined()) {
                method();
            } else {
                method(argument);
            }
        });
    }
    // Holds a key until the navigation cluster reads it (or lets it go).
    bool Hold(int32_t key, double x)
    {
        PressKey(key);
        return FramesUntil([&] { return ClusterX() == x; });
    }
    bool Let(int32_t key)
    {
        ReleaseKey(key);
        return FramesUntil([&] { return ClusterX() == 0; });
    }
    double ClusterX()
    {
        double out = NAN;
        Run([&] { out = game::InputX(0).Real(); });
        return out;
    }

    CInstance* sequenced_ = nullptr;
};

std::string Fixed(double v)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.6f", v);
    return out;
}

TEST_F(SliderTest, ARoomSliderTravelsInsideItsMarginsAndSetDefaultPlacesTheKnob)
{
    const Value slider = Slider(0.025, 1.5);
    double w1 = 0, w2 = 0, width = 0;
    Run([&] {
        w1 = sprite_get_width(475).Real();
        w2 = sprite_get_width(477).Real();
    });
    width = Read(slider, sprite_width);
    const double margin = (w1 - 3) / 2 + w2 / 2;
    EXPECT_DOUBLE_EQ(Read(slider, min_x_pos), 128 - width / 2 + margin);
    EXPECT_DOUBLE_EQ(Read(slider, max_x_pos), 128 + width / 2 - margin);

    EXPECT_DOUBLE_EQ(Read(slider, param_t_value), 0.75);
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.75);
    const double lo = Read(slider, min_x_pos), hi = Read(slider, max_x_pos);
    double knob = 0, value = 0;
    RunAs(slider, [&] {
        knob = GetXPos().Real();
        value = GetValue().Real();
    });
    EXPECT_DOUBLE_EQ(knob, lo + (hi - lo) * 0.75);
    EXPECT_DOUBLE_EQ(value, 1.5);
    Call(slider, SetDefault, Value(3.0));
    EXPECT_DOUBLE_EQ(Read(slider, param_t_value), 1.0);
    Call(slider, SetDefault, Value(-1.0));
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.0);
    EXPECT_TRUE(SetCalls.empty() && Moved == 0 && Saves == 0) << "SetDefault calls nothing and saves nothing";

    // AdjustPos completes the range of a slider a sequence placed; each
    // call shifts it again.
    Call(slider, AdjustPos);
    EXPECT_DOUBLE_EQ(Read(slider, min_x_pos), lo + 128 - width / 2);
    EXPECT_DOUBLE_EQ(Read(slider, max_x_pos), hi + 128 + width / 2);
}

TEST_F(SliderTest, HoldingADirectionStepsAsTheModelSaysAndLettingGoSavesOnce)
{
    const Value slider = Slider(0.025, 1.0);
    ASSERT_TRUE(Hold(kKeyRight, 1));
    std::ostringstream got;
    constexpr int kFrames = 75;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const size_t before = SetCalls.size();
        Call(slider, Slide);
        if (SetCalls.size() > before) got << frame << " " << Fixed(SetCalls.back()) << "\n";
        ASSERT_TRUE(RunFrames(1));
    }
    const std::string model = config_test::RunPython(
        {LH_SLIDER_MODEL, "0.5", "0.025", std::to_string(kFrames)});
    EXPECT_EQ(got.str(), model);
    EXPECT_EQ(Moved, static_cast<int>(SetCalls.size())) << "the feedback with every step";
    EXPECT_EQ(Saves, 0) << "nothing is saved while held";

    ASSERT_TRUE(Let(kKeyRight));
    Call(slider, Slide);
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(Read(slider, confirmed), 1.0);
    Call(slider, Slide);
    EXPECT_EQ(Saves, 1) << "a second frame at rest saves nothing more";

    // At the end, holding on commits nothing, and letting go saves nothing.
    Call(slider, SetDefault, Value(2.0));
    SetCalls.clear();
    Moved = 0;
    ASSERT_TRUE(Hold(kKeyRight, 1));
    for (int frame = 0; frame < 8; ++frame) Call(slider, Slide);
    ASSERT_TRUE(Let(kKeyRight));
    Call(slider, Slide);
    EXPECT_TRUE(SetCalls.empty());
    EXPECT_EQ(Moved, 0);
    EXPECT_EQ(Saves, 1);
}

TEST_F(SliderTest, DraggingSnapsToWholeStepsTiesToEvenAndDropSavesOnlyAChange)
{
    const Value slider = Slider(0.25, 1.0);
    const double lo = Read(slider, min_x_pos), hi = Read(slider, max_x_pos);
    struct Case {
        double travel; // of the track, from its start
        double t;
    };
    const Case cases[] = {{-0.5, 0}, {1.5, 1}, {0.375, 0.5}, {0.625, 0.5}, {0.125, 0}, {0.875, 1}, {0.3, 0.25}};
    for (const Case& c : cases) {
        Call(slider, Drag, Value(lo + (hi - lo) * c.travel));
        EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), c.t) << c.travel;
        EXPECT_DOUBLE_EQ(Read(slider, param_t_value), c.t) << "a drag commits at once";
    }
    EXPECT_EQ(Saves, 0);
    Call(slider, Drop);
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(Read(slider, moved), 0.0);
    // A drag that lands on the same step changes nothing, and its drop saves nothing.
    const size_t calls = SetCalls.size();
    Call(slider, Drag, Value(lo + (hi - lo) * 0.3));
    Call(slider, Drop);
    EXPECT_EQ(SetCalls.size(), calls);
    EXPECT_EQ(Saves, 1);
}

TEST_F(SliderTest, ASliderNobodySetUpNeitherDividesByItsStepNorByItsRange)
{
    const Value slider = Make(game::obj_ui_slider, 128, 72);
    const double lo = Read(slider, min_x_pos), hi = Read(slider, max_x_pos);
    EXPECT_EQ(RunOn(InstanceById(int32_t(slider.Real())), [&] { Drag(lo + (hi - lo) * 0.25); }), "");
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.25) << "without a step the knob follows the pointer";
    EXPECT_EQ(RunOn(InstanceById(int32_t(slider.Real())), [&] { SetDefault(1.5); }), "");
    EXPECT_DOUBLE_EQ(Read(slider, param_t_value), 0.0) << "an empty range puts the knob at its start";
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.0);
}

TEST_F(SliderTest, FocusedTheLiveValueMovesAcceptKeepsAndSavesBackReverts)
{
    const Value slider = Slider(0.025, 1.0);
    // Not focused, or not in a sequence, Tick does nothing, not even consume.
    PressKey(kKeyZ);
    ASSERT_TRUE(FramesUntil([&] {
        bool held = false;
        Run([&] { held = game::InputCheck(4).Truth(); });
        return held;
    }));
    RunAs(slider, [] { has_focus = true; });
    Call(slider, Tick);
    bool stillHeld = false;
    Run([&] { stillHeld = game::InputCheck(4).Truth(); });
    EXPECT_TRUE(stillHeld) << "a slider outside a sequence leaves the verbs";
    ReleaseKey(kKeyZ);
    ASSERT_TRUE(RunFrames(2));

    InSequence(slider);
    // Left lowers the live value at once and the setting follows each frame.
    ASSERT_TRUE(Hold(kKeyLeft, -1));
    Call(slider, Tick);
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.475);
    EXPECT_DOUBLE_EQ(Read(slider, param_t_value), 0.5) << "the committed value waits";
    ASSERT_FALSE(SetCalls.empty());
    EXPECT_DOUBLE_EQ(SetCalls.back(), 0.95);
    EXPECT_EQ(Moved, 1);
    const size_t setCalls = SetCalls.size();
    Call(slider, Tick);
    EXPECT_EQ(SetCalls.size(), setCalls + 1) << "every focused frame";
    ASSERT_TRUE(Let(kKeyLeft));

    // Back restores the committed value on the same frame and gives the focus back.
    PressKey(kKeyBackspace);
    ASSERT_TRUE(FramesUntil([&] {
        bool held = false;
        Run([&] { held = game::InputCheck(5).Truth(); });
        return held;
    }));
    Call(slider, Tick);
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.5);
    EXPECT_DOUBLE_EQ(SetCalls.back(), 1.0);
    EXPECT_EQ(Read(slider, has_focus), 0.0);
    EXPECT_EQ(FocusBack, 1);
    EXPECT_EQ(Saves, 0);
    ReleaseKey(kKeyBackspace);
    ASSERT_TRUE(RunFrames(2));

    // The lockout kept its count when left was let go (one of its four
    // frames spent): a new press waits out the other three.
    RunAs(slider, [] { has_focus = true; });
    ASSERT_TRUE(Hold(kKeyRight, 1));
    int ticks = 0;
    while (Read(slider, new_param_t_value) == 0.5 && ticks < 10) {
        Call(slider, Tick);
        ++ticks;
    }
    EXPECT_EQ(ticks, 4);
    ASSERT_TRUE(Let(kKeyRight));
    EXPECT_DOUBLE_EQ(Read(slider, new_param_t_value), 0.525);

    // Accept keeps the live value, confirms and saves.
    PressKey(kKeyZ);
    bool accepted = false;
    for (int i = 0; i < 10 && !accepted; ++i) {
        ASSERT_TRUE(RunFrames(1));
        Call(slider, Tick);
        accepted = Read(slider, has_focus) == 0.0;
    }
    ASSERT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(Read(slider, param_t_value), 0.525);
    EXPECT_EQ(Read(slider, confirmed), 1.0);
    EXPECT_EQ(FocusBack, 2);
    EXPECT_EQ(Saves, 1);
    EXPECT_DOUBLE_EQ(SetCalls.back(), 1.05);
    ReleaseKey(kKeyZ);
    ASSERT_TRUE(RunFrames(1));
}

} // namespace

} // namespace remap_widgets_test::slider
