// The key-remap buttons: the root's column and its clean-up, the labels, the
// navigation flip on the gamepad bindings (two flips restore them, a verb
// bound twice moves in both slots), a flipped scheme from the save file, and
// the buttons drawn.

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/ui/widgets_remap/RemapWidgetsGame.h"

namespace remap_widgets_test::buttons {

namespace {

using namespace kit;

Var action{"action"}, jump{"jump"}, cancel{"cancel"}, move_cluster{"move_cluster"}, input_verb{"input_verb"},
    is_control_cluster{"is_control_cluster"}, is_flipped{"is_flipped"}, text_token{"text_token"},
    on_press_cb{"on_press_cb"}, remap_nav_cluster{"remap_nav_cluster"}, x{"x"}, y{"y"}, save{"save"},
    reverse_binds_enabled{"reverse_binds_enabled"}, selected_lang{"selected_lang"}, settings{"settings"},
    keybinds{"keybinds"}, flip_scheme{"flip_scheme"};
Builtin instance_exists{"instance_exists"}, instance_destroy{"instance_destroy"}, static_get{"static_get"},
    is_struct{"is_struct"}, variable_struct_get_names{"variable_struct_get_names"}, array_length{"array_length"},
    variable_instance_exists{"variable_instance_exists"};

// The gamepad bindings of the verbs up to jump, as text: "a b|c|..." with
// "_" for an empty slot.
std::string GamepadBindings()
{
    std::string out;
    for (int verb = 0; verb < 10; ++verb) {
        if (verb) out += "|";
        for (int slot = 0; slot < 3; ++slot) {
            const Value b = game::InputBindingGet(true, verb, slot, 0);
            if (b.IsUndefined()) continue;
            if (slot) out += " ";
            out += std::to_string(static_cast<int>(b.Real()));
        }
    }
    return out;
}

const char* const kDefaults =
    "-32786 32781|32786 32782|-32785 32783|32785 32784|32769|32770|32771|32772|32778|32769";
const char* const kFlipped =
    "-32786 32772|32786 32769|-32785 32771|32785 32770|32782|32784|32783|32781|32778|32782";

class RemapButtonsTest : public RemapWidgetsGame {
protected:
    Value Root(double rx, double ry) { return Make(game::obj_ui_remap_root, rx, ry); }
    Value Of(const Value& instance, const Var& name)
    {
        Value out;
        RunAs(instance, [&] { out = Value(name); });
        return out;
    }
    std::string Bindings()
    {
        std::string out;
        Run([&] { out = GamepadBindings(); });
        return out;
    }
    bool Has(const Value& instance, const char* name)
    {
        bool has = false;
        Run([&] { has = variable_instance_exists(instance, Value::String(name)).Truth(); });
        return has;
    }
    void Flip(const Value& button)
    {
        RunAs(button, [] { remap_nav_cluster(); });
    }
};

TEST_F(RemapButtonsTest, TheRootMakesFourLabelledButtonsDownItsColumnAndDestroysThem)
{
    const Value root = Root(40, 30);
    struct Row {
        const Var& name;
        double dy;
        double verb;
        bool cluster;
        const Var& label;
    };
    const Row rows[] = {{action, 0, 6, false, action},
                        {jump, 24, 9, false, jump},
                        {cancel, 48, 5, false, cancel},
                        {move_cluster, 72, 5, true, flip_scheme}};
    Value labels;
    Run([&] { labels = Value(Value(Value(game::QV)[selected_lang])[settings])[keybinds]; });
    std::vector<Value> buttons;
    for (const Row& r : rows) {
        const Value button = Of(root, r.name);
        buttons.push_back(button);
        EXPECT_EQ(Of(button, x).Real(), 40);
        EXPECT_EQ(Of(button, y).Real(), 30 + r.dy);
        EXPECT_EQ(Of(button, input_verb).Real(), r.verb);
        EXPECT_EQ(Of(button, is_control_cluster).Truth(), r.cluster);
        EXPECT_FALSE(Of(button, is_flipped).Truth());
        std::string want, got;
        Run([&] {
            want = Text(labels[r.label]);
            got = Text(Of(button, text_token));
        });
        EXPECT_EQ(got, want) << r.name.name();
    }
    EXPECT_TRUE(Of(buttons[3], on_press_cb).Truth()) << "the cluster button carries its flip";
    EXPECT_FALSE(Has(buttons[0], "on_press_cb")) << "only the cluster button has one";

    // Drawn for a frame each (label, icon and the base widget's Draw).
    // (Run here first, where an error is the test's to report.)
    for (const Value& button : buttons) RunAs(button, [] { game::Object_obj_ui_button_remap_Draw_0(); });
    ASSERT_TRUE(RunFrames(1));

    Run([&] { instance_destroy(root); });
    ASSERT_TRUE(RunFrames(1));
    for (const Value& button : buttons) {
        bool exists = true;
        Run([&] { exists = instance_exists(button).Truth(); });
        EXPECT_FALSE(exists);
    }
}

// Drawn before any other widget was made (the button does not run the base
// widget's Create), it still draws: the base's debug outline switch reads as
// off until a widget sets it.
TEST_F(RemapButtonsTest, AButtonForAnotherVerbKeepsAnEmptyLabelAndDrawsAlone)
{
    Value button;
    Run([&] { button = Make(game::obj_ui_button_remap, 8, 8, Struct({{input_verb, integer(4)}})); });
    bool emptyStruct = false;
    Run([&] {
        const Value label = Of(button, text_token);
        emptyStruct = is_struct(label).Truth() && array_length(variable_struct_get_names(label)).Real() == 0;
    });
    EXPECT_TRUE(emptyStruct);
    EXPECT_FALSE(Has(button, "on_press_cb"));
    ASSERT_TRUE(RunFrames(1)); // its label is that struct's text before the icon
}

TEST_F(RemapButtonsTest, TwoFlipsRestoreTheBindingsAndAVerbBoundTwiceMovesInBothSlots)
{
    const Value root = Root(40, 30);
    const Value cluster = Of(root, move_cluster);
    ASSERT_EQ(Bindings(), kDefaults);
    Flip(cluster);
    EXPECT_EQ(Bindings(), kFlipped);
    EXPECT_TRUE(Of(cluster, is_flipped).Truth());
    Flip(cluster);
    EXPECT_EQ(Bindings(), kDefaults);
    EXPECT_FALSE(Of(cluster, is_flipped).Truth());

    Run([] { game::InputBindingSet(true, 6, 32771, 2, 0); }); // action on face west twice
    Flip(cluster);
    std::string action;
    Run([&] {
        action = std::to_string(int(game::InputBindingGet(true, 6, 0, 0).Real())) + " " +
                 std::to_string(int(game::InputBindingGet(true, 6, 2, 0).Real()));
    });
    EXPECT_EQ(action, "32783 32783");
}

TEST_F(RemapButtonsTest, ASavedFlippedSchemeStartsTheButtonFlippedSoItsFirstFlipRestores)
{
    // The save file's bindings as a flip left them, and its flag.
    Flip(Of(Root(0, 0), move_cluster));
    ASSERT_EQ(Bindings(), kFlipped);
    Run([&] {
        Value(static_get(game::SaveFile)[save])[reverse_binds_enabled] = true;
        instance_destroy(game::obj_ui_remap_root);
    });
    ASSERT_TRUE(RunFrames(1));

    const Value cluster = Of(Root(0, 0), move_cluster);
    EXPECT_TRUE(Of(cluster, is_flipped).Truth());
    Flip(cluster);
    EXPECT_EQ(Bindings(), kDefaults) << "the first press goes back to the d-pad scheme";
    ASSERT_TRUE(RunFrames(1)); // drawn with the d-pad scheme's icon
}

} // namespace

} // namespace remap_widgets_test::buttons
