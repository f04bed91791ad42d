// The key-binding menu headless on the sample game: its rows' icons and the
// flip row without a gamepad, the rows' glyphs on a PS4-type pad, the row layout against a python3 model, the
// keyboard's navigation past the flip row, a confirm's rebinding and its
// ignore list (also from a save that lacks verbs), a captured key swapped in,
// the gamepad swaps and the scheme flip, Escape, the blinking question mark,
// closing, the prompt bar, and the saved file read back by python3 and
// imported again on a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/input/InputNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/input/VirtualPad.h"
#include "tests/game/ui/menus/keybinds/KeybindGame.h"

namespace keybind_test {

namespace keybind_menu_test {

namespace {

using namespace kit;

Var jump{"jump"}, action{"action"}, cancel{"cancel"}, flip_scheme{"flip_scheme"}, sprite_index{"sprite_index"},
    visible{"visible"}, Tick{"Tick"}, remap_button{"remap_button"}, remap_nav_cluster{"remap_nav_cluster"},
    seqid_onion_left{"seqid_onion_left"}, seqid_onion_right{"seqid_onion_right"}, posx{"posx"}, posy{"posy"},
    imageindex{"imageindex"}, menu_labels{"menu_labels"}, menu_text_names{"menu_text_names"}, tokens{"tokens"},
    glyph_x{"glyph_x"}, selected_id{"selected_id"}, lockout_time{"lockout_time"},
    element_has_focus{"element_has_focus"}, binding{"binding"}, gp_bindings{"gp_bindings"},
    kb_bindings{"kb_bindings"}, show_flipped{"show_flipped"}, bind_shake{"bind_shake"}, closing{"closing"},
    close_menu{"close_menu"}, elementID{"elementID"}, items{"items"}, str{"str"}, x{"x"}, y{"y"}, col{"col"},
    sh{"sh"}, save{"save"}, reverse_binds_enabled{"reverse_binds_enabled"}, selected_lang{"selected_lang"},
    settings{"settings"}, keybinds{"keybinds"}, get_width{"get_width"}, cam_w_orig{"cam_w_orig"},
    prompt_box{"prompt_box"}, accept_box{"accept_box"}, prompt_hover{"prompt_hover"}, sprs{"sprs"},
    Save{"Save"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_h_orig{"cam_h_orig"},
    splat{"splat"}, set_focus{"set_focus"}, reset_focus{"reset_focus"}, headPosition{"headPosition"};
// The binding sets' export names of the direction verbs and pause.
Var v_up{"up"}, v_down{"down"}, v_left{"left"}, v_right{"right"}, v_pause{"pause"};
GlobalVar seq_menu_draw{"seq_menu_draw"}, small_font{"small_font"}, current_time{"current_time"};
Builtin layer_sequence_get_instance{"layer_sequence_get_instance"}, is_method{"is_method"}, method_get_self{"method_get_self"}, array_length{"array_length"},
    is_struct{"is_struct"}, is_string{"is_string"}, ord{"ord"}, string_of{"string"},
    layer_sequence_get_x{"layer_sequence_get_x"}, sprite_exists{"sprite_exists"},
    sprite_get_bbox_left{"sprite_get_bbox_left"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    variable_struct_get_names{"variable_struct_get_names"}, variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
static_get{"static_get"}, gamepad_test_mapping{"gamepad_test_mapping"};

// The verbs, in the game's configuration.
constexpr double kVerbUp = 0, kVerbDown = 1, kVerbLeft = 2, kVerbRight = 3, kVerbAccept = 4, kVerbCancel = 5,
                 kVerbAction = 6, kVerbSpecial = 7, kVerbPause = 8, kVerbJump = 9;
// The gamepad types of an Xbox and a PS4 pad.
constexpr double kXbox = 2, kPs4 = 3;
const char* const kTokens[] = {"jump", "action", "cancel", "flip_scheme"};

bool IsNumberOrRef(const Value& v)
{
    const uint32_t k = v.Kind();
    return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_REF;
}

Value SaveData()
{
    return Value(static_get(game::SaveFile))[save];
}

class KeybindMenuTest : public KeybindGame {
protected:
    // Confirms the selected row with the accept key and runs frames until
    // the rebinding it starts runs.
    void Confirm()
    {
        Tap(kEnter);
        for (int i = 0; i < 5 && !Rebinding(); ++i) RunFrames(1);
        ASSERT_TRUE(Rebinding()) << "the confirm started a rebinding";
        // The menu sees it from its next frame on.
        RunFrames(1);
    }
    bool Rebinding()
    {
        bool on = false;
        OnManager([&] { on = game::InputDeviceGetRebinding(game::InputPlayerGetDevice()).Truth(); });
        return on;
    }
    // Runs the lockout out, so the next input navigates.
    void Settle() { RunFrames(8); }
    // The glyphs the jump, action and cancel rows show.
    std::vector<double> RowGlyphs()
    {
        std::vector<double> out;
        OnMenu([&] {
            for (const Var* row : {&jump, &action, &cancel}) out.push_back(Value(Value(*row)[sprite_index]).Real());
        });
        return out;
    }

    // Detached before the game fixture shuts the game down.
    input_test::VirtualPs4Pad pad_;
};

// ---- the step -----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* wide_token; // a row given a long label, or nullptr
    bool shifts;            // whether the columns move right
};

TEST_F(KeybindMenuTest, TheStepWiresTheRowsTheLayoutPutsLabelsAndGlyphsWhereTheModelDoesAndTheRowsFollowAPs4Pad)
{
    Open();
    const Value menu = Menu();
    OnMenu([&] {
        // The step alone (the end step hides the flip row on the keyboard):
        // no pads, so player 0 is put on the keyboard, and the flip row
        // shows the no-gamepad sprite.
        game::seq_game_keybinds_menu_event_step();
        EXPECT_EQ(game::InputPlayerGetDevice().Real(), -1);
        EXPECT_EQ(Value(Value(flip_scheme)[sprite_index]).Real(), 418);
        // Each row shows its verb's icon.
        const std::pair<const Var*, double> rows[] = {{&jump, kVerbJump}, {&action, kVerbAction}, {&cancel, kVerbCancel}};
        for (const auto& [row, verb] : rows) {
            EXPECT_TRUE(Value(Value(*row)[sprite_index]) == game::InputIconGet(verb)) << row->name();
            EXPECT_TRUE(method_get_self(Value(*row)[Tick]) == menu);
        }
        EXPECT_TRUE(Value(Value(jump)[Tick]) == Value(remap_button));
        EXPECT_TRUE(Value(Value(flip_scheme)[Tick]) == Value(remap_nav_cluster));
        EXPECT_EQ(Value(seqid_onion_left[posy]).Real(), 10000);
        EXPECT_EQ(Value(seqid_onion_right[posy]).Real(), 10000);
        EXPECT_EQ(Value(seqid_onion_left[imageindex]).Real(), 3);
        EXPECT_EQ(Value(seqid_onion_right[imageindex]).Real(), 3);
        // The rows' labels in the current language, one per row.
        EXPECT_EQ(Text(Value(menu_labels)[Value(0)]),
                  Text(Value(Value(Value(Value(game::QV)[selected_lang])[settings])[keybinds])[jump]));
        // A binding the icon tables have no sprite for shows the placeholder.
        game::InputBindingSet(false, kVerbJump, 135, 0);
        const Value icon = game::InputIconGet(kVerbJump);
        ASSERT_FALSE(IsNumberOrRef(icon) && sprite_exists(icon).Truth()) << Text(icon);
        game::seq_game_keybinds_menu_event_step();
        EXPECT_EQ(Value(Value(jump)[sprite_index]).Real(), 528);
        game::InputBindingsReset(false);
        // set_focus: focus, the cursors' first frames, the sequence from its start.
        set_focus();
        EXPECT_TRUE(Value(element_has_focus).Truth());
        EXPECT_EQ(Value(seqid_onion_left[imageindex]).Real(), 0);
        EXPECT_EQ(Value(seqid_onion_right[imageindex]).Real(), 1);
        EXPECT_EQ(Value(layer_sequence_get_instance(elementID)[headPosition]).Real(), 0);
        reset_focus();
        EXPECT_FALSE(Value(element_has_focus).Truth());
    });
    const LayoutCase cases[] = {
        {"the shipped labels", nullptr, false},
        {"a wide action label", "action", true},
        // On the keyboard the flip row is hidden and does not widen the column.
        {"a wide flip label on the keyboard", "flip_scheme", false},
    };
    std::vector<Value> shipped;
    OnManager([&] {
        const Value table = Value(Value(Value(game::QV)[selected_lang])[settings])[keybinds];
        for (const char* token : kTokens) shipped.push_back(variable_struct_get(table, Value::String(token)));
    });
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnManager([&] {
            const Value table = Value(Value(Value(game::QV)[selected_lang])[settings])[keybinds];
            for (int i = 0; i < 4; ++i) {
                const bool wide = c.wide_token != nullptr && std::string(c.wide_token) == kTokens[i];
                variable_struct_set(table, Value::String(kTokens[i]),
                                    wide ? Value("A label far too wide to leave the glyphs where they stand"_s)
                                         : shipped[i]);
            }
        });
        RunFrames(1);
        std::ostringstream json;
        std::vector<double> label_x, glyph;
        OnMenu([&] {
            const Value tag = string_of("[{0}]"_s, small_font);
            json << "{\"tokens\": [\"jump\", \"action\", \"cancel\", \"flip_scheme\"], \"keyboard\": true, ";
            json << "\"view_w\": " << Value(Value(game::QV)[cam_w_orig]).Real() << ", ";
            json << "\"sx\": " << layer_sequence_get_x(elementID).Real() << ", \"widths\": [";
            for (int i = 0; i < 4; ++i) {
                const Value w = game::dozadovi(tag + Value(menu_labels)[Value(i)])[get_width]();
                json << (i ? ", " : "") << w.Real();
            }
            json << "], \"middles\": [";
            for (int i = 0; i < 4; ++i) {
                const Value s = Value(variable_struct_get(self, Value::String(kTokens[i])))[sprite_index];
                json << (i ? ", " : "");
                // The flip row's glyph is hidden (-1) by the last glyph pass.
                if (sprite_exists(s).Truth() && s != Value(game::spr_solid)) {
                    json << (sprite_get_bbox_left(s) + sprite_get_bbox_right(s) + 1).Real() / 2;
                } else {
                    json << "null";
                }
                const Value track = variable_struct_get(self, Value(menu_text_names)[Value(i)]);
                label_x.push_back(Value(track[posx]).Real());
                EXPECT_EQ(Value(track[posy]).Real(), -52 + 24 * i);
                glyph.push_back(Value(Value(glyph_x)[Value(i)]).Real());
            }
            json << "]}";
        });
        std::istringstream model(config_test::RunPython({LH_KEYBIND_TESTS "/keybind_layout_model.py", json.str()}));
        for (int i = 0; i < 4; ++i) {
            double want_label = 0, want_glyph = 0;
            model >> want_label >> want_glyph;
            EXPECT_NEAR(label_x[i], want_label, 1e-3) << "row " << i;
            EXPECT_NEAR(glyph[i], want_glyph, 1e-3) << "row " << i;
        }
        std::string word;
        double shift = -1;
        model >> word >> shift;
        EXPECT_EQ(shift > 0, c.shifts) << json.str();
    }

    // The rows follow the device in use: on the keyboard the key caps of
    // the verbs' keys; once hot swap hands player 0 a PS4-type pad, the
    // PlayStation glyphs of the verbs' pad bindings, not the Xbox ones.
    const double verbs[] = {kVerbJump, kVerbAction, kVerbCancel};
    const std::vector<double> keys = RowGlyphs();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i], 0) << "row " << i;
        EXPECT_EQ(keys[i], BindingIcon(verbs[i], false, 0)) << "row " << i;
    }

    pad_.Attach();
    // Pads are looked at once the first second has passed.
    RunFrames(70);
    OnManager([&] { gamepad_test_mapping(input_test::kPs4PadSlot, Value::String(input_test::kPs4Mapping)); });
    // Hot swap waits for half a second without input on the device in use;
    // then a shoulder button, activity that no menu verb reads.
    RunFrames(35);
    pad_.SetButton(input_test::kPs4Shoulder, true);
    RunFrames(3);
    pad_.SetButton(input_test::kPs4Shoulder, false);
    RunFrames(2);
    double device = -2, type = -2;
    OnManager([&] {
        device = game::InputPlayerGetDevice(0).Real();
        type = game::InputPlayerGetGamepadType(0).Real();
    });
    ASSERT_EQ(device, input_test::kPs4PadSlot) << "hot swap gave player 0 the pad";
    ASSERT_EQ(type, kPs4);

    const std::vector<double> pad = RowGlyphs();
    bool differs_from_xbox = false;
    for (size_t i = 0; i < pad.size(); ++i) {
        const double glyph = BindingIcon(verbs[i], true, kPs4);
        EXPECT_GE(glyph, 0) << "row " << i;
        EXPECT_EQ(pad[i], glyph) << "row " << i;
        EXPECT_NE(pad[i], keys[i]) << "row " << i;
        differs_from_xbox = differs_from_xbox || glyph != BindingIcon(verbs[i], true, kXbox);
    }
    EXPECT_TRUE(differs_from_xbox) << "the PlayStation glyphs, not the Xbox ones";
}

// ---- navigation and rebinding on the keyboard ------------------------------------------------------

TEST_F(KeybindMenuTest, OnTheKeyboardTheFlipRowIsNeverSelectedNorShown)
{
    Open();
    // Up from the first row skips the flip row to the third; down from the
    // third skips it to the first.
    Tap(kUp);
    EXPECT_EQ(MenuNumber(selected_id), 2);
    Settle();
    Tap(kDown);
    EXPECT_EQ(MenuNumber(selected_id), 0);
    Settle();
    // A navigation that starts on the flip row without a move goes forward.
    OnMenu([&] { selected_id = 3; });
    RunFrames(1);
    EXPECT_EQ(MenuNumber(selected_id), 0);
    OnMenu([&] {
        const Value list = Value(seq_menu_draw)[items];
        EXPECT_EQ(Text(Value(list[Value(3)])[str]), "") << "the flip row's label is blanked";
        const Value glyph = flip_scheme;
        EXPECT_EQ(Value(glyph[sprite_index]).Real(), -1);
        EXPECT_FALSE(Value(glyph[visible]).Truth());
    });
}

// The ignore list's bindings by the rebinding handler's keys: a text by the
// code of its first letter.
std::set<std::string> IgnoreKeys(const std::vector<Value>& lists)
{
    std::set<std::string> out;
    for (const Value& list : lists) {
        const int n = list.ArrayLength();
        for (int i = 0; i < n; ++i) {
            const Value b = list[Value(i)];
            out.insert(Text(is_string(b).Truth() ? ord(b) : b));
        }
    }
    return out;
}

std::set<std::string> HandlerIgnoreKeys()
{
    std::set<std::string> out;
    const Value handler = game::InputDeviceGetRebinding(-1);
    const Value names = variable_struct_get_names(handler[game::input::__rebindingIgnoreStruct]);
    for (int i = 0; i < names.ArrayLength(); ++i) out.insert(Text(names[Value(i)]));
    return out;
}

TEST_F(KeybindMenuTest, AConfirmRebindsTheRowsVerbAndTheCapturedKeySwapsWithTheVerbThatHeldIt)
{
    Open();
    CaptureStats();
    const std::string accept_before = Bindings(false, kVerbAccept);
    ASSERT_EQ(Bindings(false, kVerbJump), "90|32") << "Z and space";
    Confirm();
    OnMenu([&] {
        EXPECT_TRUE(Value(element_has_focus).Truth());
        EXPECT_TRUE(Value(binding) == game::InputBindingGet(false, kVerbJump));
        const Value gp = gp_bindings, kb = kb_bindings;
        const std::set<std::string> want = IgnoreKeys(
            {ConstArray(32778), gp[v_up], gp[v_down], gp[v_left], gp[v_right], kb[v_up],
             kb[v_down], kb[v_left], kb[v_right], kb[v_pause], ConstArray(1, 2, 3)});
        EXPECT_EQ(HandlerIgnoreKeys(), want);
        EXPECT_EQ(want.count("27"), 1u) << "Escape, the pause key, is never captured";
    });
    // X is the action key: jump and accept (which shared Z) move to X, and
    // action takes Z (letters are kept as their key codes).
    Tap(kX);
    RunFrames(1);
    EXPECT_FALSE(Rebinding());
    EXPECT_EQ(Bindings(false, kVerbJump), "88|32");
    EXPECT_EQ(Bindings(false, kVerbAccept), "88" + accept_before.substr(2));
    EXPECT_EQ(Bindings(false, kVerbAction), "90");
    OnMenu([&] {
        EXPECT_GT(Value(bind_shake).Real(), 0);
        EXPECT_LT(Value(bind_shake).Real(), 14);
        // The save data holds the fresh exports.
        EXPECT_TRUE(Value(SaveData()[kb_bindings]) == Value(kb_bindings));
        EXPECT_TRUE(Value(SaveData()[gp_bindings]) == Value(gp_bindings));
        EXPECT_EQ(Text(Value(Value(kb_bindings)[action])[Value(0)]), "90");
    });
    const std::vector<std::string> events = StatsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "setting:remap"), events.end());
}

TEST_F(KeybindMenuTest, AConfirmFromASaveLackingVerbsStillStartsTheRebinding)
{
    Open();
    // A save written before its binding sets had these verbs. The frames
    // are locked out while the accept key goes down, and the end step is
    // then run here, where a script error it raises fails the test (in a
    // frame it would end the game through the crash page).
    OnMenu([&] {
        gp_bindings = Struct({});
        kb_bindings = Struct({{v_up, ConstArray(38)}});
        lockout_time = 1000;
    });
    PressKey(kEnter);
    bool pressed = false;
    for (int i = 0; i < 3 && !pressed; ++i) {
        RunFrames(1);
        OnMenu([&] { pressed = game::InputPressed(kVerbAccept).Truth(); });
    }
    ASSERT_TRUE(pressed);
    OnMenu([&] {
        lockout_time = 0;
        game::seq_game_keybinds_menu_event_step_end();
    });
    ReleaseKey(kEnter);
    ASSERT_TRUE(Rebinding());
    OnMenu([&] { EXPECT_EQ(HandlerIgnoreKeys(), (std::set<std::string>{"1", "2", "3", "38", "32778"})); });
}

TEST_F(KeybindMenuTest, WhileRebindingAQuestionMarkBlinksAndEscapeCancelsThenCancelClosesAtOnce)
{
    Open();
    const std::string jump_before = Bindings(false, kVerbJump);
    Confirm();
    int shown = 0, hidden = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        OnMenu([&] {
            const Value list = Value(seq_menu_draw)[items];
            bool mark = false;
            for (int i = 0; i < list.ArrayLength(); ++i) {
                const Value item = list[Value(i)];
                const std::string text = Text(item[str]);
                if (text.size() >= 10 && text.compare(text.size() - 10, 10, "[scale,2]?") == 0) {
                    mark = true;
                    EXPECT_EQ(Value(item[col]).Real(), 13533951);
                }
            }
            const bool on = static_cast<int64_t>(Value(current_time).Real()) / 200 % 2 == 0;
            EXPECT_EQ(mark, on) << "current_time " << Value(current_time).Real();
            (on ? shown : hidden) += 1;
            EXPECT_EQ(Value(Value(jump)[sprite_index]).Real(), -1) << "the glyph is hidden";
        });
    }
    EXPECT_GT(shown, 5);
    EXPECT_GT(hidden, 5);
    ASSERT_TRUE(Rebinding());
    Tap(kEscape);
    EXPECT_FALSE(Rebinding());
    EXPECT_EQ(Bindings(false, kVerbJump), jump_before);
    EXPECT_EQ(Pages(), 1) << "the menu stays open";
    OnMenu([&] { EXPECT_EQ(Value(bind_shake).Real(), 0); });
    // Without the title's menu (as from the pause menu) cancel closes at once.
    Settle();
    Tap(kBack);
    EXPECT_EQ(Pages(), 0);
}

// ---- the gamepad set ------------------------------------------------------------------------------

struct SwapCase {
    const char* name;
    double row;
    double verb;
    double captured;
    // Slot 0 of jump, accept, action and cancel afterwards.
    double jump, accept, action, cancel;
};

// Every gamepad binding of the ten verbs, slot by slot.
std::string GamepadSet()
{
    std::string out;
    for (double verb = 0; verb < 10; ++verb) {
        for (int slot = 0; slot < 2; ++slot) {
            const Value b = game::InputBindingGet(true, verb, slot);
            out += (b.IsUndefined() ? std::string("-") : Text(b)) + (slot ? ";" : ",");
        }
    }
    return out;
}

TEST_F(KeybindMenuTest, OnTheGamepadSetRebindsSwapTheVerbsAndTwoFlipsRestoreTheScheme)
{
    Open();
    const SwapCase cases[] = {
        {"jump from A to X", 0, kVerbJump, 32771, 32771, 32771, 32769, 32770},
        {"cancel from B to A", 2, kVerbCancel, 32769, 32770, 32770, 32771, 32769},
        {"jump to the button it has", 0, kVerbJump, 32769, 32769, 32769, 32771, 32770},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnMenu([&] {
            game::InputBindingsReset(true);
            // No pads here: the gamepad set is reached by putting player 0
            // on gamepad 0 between frames, as a connected pad would be.
            game::InputPlayerSetDevice(0);
            selected_id = c.row;
            bind_shake = 0;
            binding = game::InputBindingGet(true, c.verb);
            game::InputDeviceSetRebinding(0, true, Array());
            game::InputDeviceGetRebinding(0)[game::input::__rebindingResult] = c.captured;
            remap_button();
            // (Stopping every capture reaches only the pads connected: the
            // test's own capture on the unconnected pad 0 is ended here.)
            game::InputDeviceSetRebinding(0, false);
            EXPECT_EQ(game::InputBindingGet(true, kVerbJump).Real(), c.jump);
            EXPECT_EQ(game::InputBindingGet(true, kVerbAccept).Real(), c.accept);
            EXPECT_EQ(game::InputBindingGet(true, kVerbAction).Real(), c.action);
            EXPECT_EQ(game::InputBindingGet(true, kVerbCancel).Real(), c.cancel);
            EXPECT_EQ(Value(bind_shake).Real(), 14) << "the feedback plays, changed or not";
            EXPECT_EQ(Value(Value(Value(gp_bindings)[jump])[Value(0)]).Real(), c.jump);
            game::InputPlayerSetDevice(-1);
        });
    }
    OnManager([] { game::InputBindingsReset(true); });
    CaptureStats();
    std::string defaults;
    OnMenu([&] {
        game::InputPlayerSetDevice(0);
        defaults = GamepadSet();
        remap_nav_cluster();
        EXPECT_TRUE(Value(show_flipped).Truth());
        EXPECT_TRUE(Value(SaveData()[reverse_binds_enabled]).Truth());
        // The face buttons now steer the menus; the actions are on the d-pad.
        const double slot1[][2] = {{kVerbLeft, 32771}, {kVerbRight, 32770}, {kVerbUp, 32772}, {kVerbDown, 32769}};
        for (const auto& [verb, button] : slot1) EXPECT_EQ(game::InputBindingGet(true, verb, 1).Real(), button);
        const double slot0[][2] = {{kVerbAction, 32783}, {kVerbCancel, 32784}, {kVerbSpecial, 32781},
                                   {kVerbAccept, 32782}, {kVerbJump, 32782}, {kVerbPause, 32778}};
        for (const auto& [verb, button] : slot0) EXPECT_EQ(game::InputBindingGet(true, verb, 0).Real(), button);
        EXPECT_EQ(Value(Value(Value(SaveData()[gp_bindings])[v_left])[Value(1)]).Real(), 32771);
        remap_nav_cluster();
        EXPECT_FALSE(Value(show_flipped).Truth());
        EXPECT_FALSE(Value(SaveData()[reverse_binds_enabled]).Truth());
        EXPECT_EQ(GamepadSet(), defaults);
        game::InputPlayerSetDevice(-1);
    });
    const std::vector<std::string> events = StatsEvents();
    std::vector<std::string> flips;
    for (const std::string& e : events) {
        if (e.rfind("setting:flip", 0) == 0) flips.push_back(e);
    }
    EXPECT_EQ(flips, (std::vector<std::string>{"setting:flip:on", "setting:flip:off"}));
}

// ---- closing ------------------------------------------------------------------------------------

TEST_F(KeybindMenuTest, FromTheTitleCloseWaitsForTheWipeAndASecondRequestIsDropped)
{
    Open(true);
    OnMenu([&] {
        close_menu();
        EXPECT_TRUE(Value(closing).Truth());
        EXPECT_EQ(Value(lockout_time).Real(), 100000);
        lockout_time = 5;
        close_menu();
        EXPECT_EQ(Value(lockout_time).Real(), 5) << "a close while closing does nothing";
    });
    EXPECT_EQ(Pages(), 1) << "the menu stays while the wipe covers the screen";
    for (int i = 0; i < 300 && Pages() != 0; ++i) RunFrames(1);
    EXPECT_EQ(Pages(), 0);
}

// ---- the prompt bar ------------------------------------------------------------------------------

// The model's lines by name: "py 130.0000" gives {"py", {130}}.
std::map<std::string, std::vector<double>> ModelLines(const std::string& output)
{
    std::map<std::string, std::vector<double>> out;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        double v = 0;
        while (words >> v) out[name].push_back(v);
    }
    return out;
}

std::vector<double> Numbers(const Value& array)
{
    std::vector<double> out;
    for (int i = 0; i < array.ArrayLength(); ++i) out.push_back(Value(array[Value(i)]).Real());
    return out;
}

TEST_F(KeybindMenuTest, ThePromptsStandWhereTheModelPutsThemAndTheHoveredOneTakesTheSplat)
{
    Open();
    RunFrames(1);
    std::ostringstream json;
    OnMenu([&] {
        const Value qv = game::QV;
        const Value tag = string_of("[{0}]"_s, small_font);
        auto icon = [&](double verb) {
            const Value i = game::InputIconGet(verb);
            if (!IsNumberOrRef(i) || !sprite_exists(i).Truth()) return std::string("null");
            std::ostringstream s;
            s << "[" << sprite_get_width(i).Real() << ", " << sprite_get_height(i).Real() << "]";
            return s.str();
        };
        json << "{\"cam_x\": " << Value(qv[cam_x]).Real() << ", \"cam_y\": " << Value(qv[cam_y]).Real()
             << ", \"cam_w\": " << Value(qv[cam_w]).Real() << ", \"cam_h\": " << Value(qv[cam_h]).Real()
             << ", \"view_w\": " << Value(qv[cam_w_orig]).Real() << ", \"view_h\": " << Value(qv[cam_h_orig]).Real()
             << ", \"wb\": " << game::dozadovi(tag + game::seq_menu_lookup("settings.back"_s))[get_width]().Real()
             << ", \"wa\": "
             << game::dozadovi(tag + game::seq_menu_lookup("settings.keybinds.accept"_s))[get_width]().Real()
             << ", \"back_icon\": " << icon(kVerbCancel) << ", \"accept_icon\": " << icon(kVerbAccept) << "}";
    });
    const auto want =
        ModelLines(config_test::RunPython({LH_KEYBIND_TESTS "/keybind_prompt_model.py", json.str()}));
    const double py = want.at("py")[0], tb = want.at("tb")[0], ta = want.at("ta")[0];
    auto expect_near_all = [](const std::vector<double>& got, const std::vector<double>& model, const char* what) {
        ASSERT_EQ(got.size(), model.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], model[i], 1e-3) << what << " " << i;
    };
    Value back_box;
    OnMenu([&] {
        back_box = prompt_box;
        expect_near_all(Numbers(prompt_box), want.at("back"), "the back prompt's rectangle");
        expect_near_all(Numbers(accept_box), want.at("accept"), "the accept prompt's rectangle");
        const Value list = Value(seq_menu_draw)[items];
        ASSERT_EQ(list.ArrayLength(), 6) << "four rows and the two prompts";
        const Value back = list[Value(4)], accept = list[Value(5)];
        EXPECT_NEAR(Value(back[x]).Real(), tb, 1e-3);
        EXPECT_NEAR(Value(accept[x]).Real(), ta, 1e-3);
        const double lift = Text(small_font) == "fnt_small_shadow" ? 5 : 0;
        EXPECT_NEAR(Value(back[y]).Real(), py + lift, 1e-3);
        // Nothing hovered: both prompts plain white.
        for (const Value& item : {back, accept}) {
            EXPECT_EQ(Value(item[col]).Real(), 16777215);
            EXPECT_EQ(Value(item[sh]).Real(), 2);
        }
        const Value icons = Value(seq_menu_draw)[sprs];
        const int n = icons.ArrayLength();
        ASSERT_GE(n, 2);
        EXPECT_NEAR(Value(Value(icons[Value(n - 2)])[x]).Real(), want.at("bx")[0], 1e-3);
        EXPECT_NEAR(Value(Value(icons[Value(n - 1)])[x]).Real(), want.at("ax")[0], 1e-3);
    });

    // The pointer on the back prompt: it waves pink with the splat, and the
    // selected row loses its highlight.
    const std::vector<double> box = Numbers(back_box);
    MoveMouseToRoom((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    for (int i = 0; i < 5 && MenuNumber(prompt_hover) != -1; ++i) RunFrames(1);
    ASSERT_EQ(MenuNumber(prompt_hover), -1);
    OnMenu([&] {
        const Value list = Value(seq_menu_draw)[items];
        const Value back = list[Value(4)], row = list[Value(0)];
        EXPECT_NE(Text(back[str]).find("[wave]"), std::string::npos);
        EXPECT_EQ(Value(back[col]).Real(), 13533951);
        EXPECT_EQ(Value(back[sh]).Real(), 4);
        EXPECT_EQ(Text(row[str]).find("[wave]"), std::string::npos);
        EXPECT_EQ(Value(row[col]).Real(), 16777215);
        EXPECT_NEAR(Value(Value(Value(seq_menu_draw)[splat])[x]).Real(), tb, 1e-3);
    });
    // A left click there closes the menu (no title menu: at once).
    PressMouse(1);
    RunFrames(1);
    ReleaseMouse(1);
    for (int i = 0; i < 5 && Pages() != 0; ++i) RunFrames(1);
    EXPECT_EQ(Pages(), 0);
}

// ---- the saved file --------------------------------------------------------------------------------

TEST_F(KeybindMenuTest, TheSavedFileKeepsARebindAndAFlipAndARestartImportsThem)
{
    Open();
    Confirm();
    Tap(kQ);
    RunFrames(1);
    ASSERT_EQ(Bindings(false, kVerbJump), "81|32");
    OnMenu([&] {
        game::InputPlayerSetDevice(0);
        remap_nav_cluster();
        game::InputPlayerSetDevice(-1);
        Value(static_get(game::SaveFile))[Save]();
    });
    FinishSaves();
    const std::string saved = SavePath();
    EXPECT_EQ(config_test::RunPython({LH_KEYBIND_TESTS "/saved_bindings.py", saved}),
              "kb jump 81,32\ngp left -32785,32771\ngp jump 32782\nflipped True\n");
    Stop();
    ASSERT_TRUE(BootSample());
    EXPECT_EQ(Bindings(false, kVerbJump), "81|32");
    EXPECT_EQ(Bindings(true, kVerbLeft), "-32785|32771");
    OnManager([&] { EXPECT_TRUE(Value(SaveData()[reverse_binds_enabled]).Truth()); });
}

} // namespace

} // namespace keybind_menu_test

} // namespace keybind_test
