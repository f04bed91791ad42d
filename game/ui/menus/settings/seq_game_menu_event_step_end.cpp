// The settings menu's end step: the whole frame of the menu in its order.
// This source holds the order, the pointer on rows and prompts, selection,
// choice, the input lockout and closing; the sliders, the language picker
// and the layout with its drawing record are shares of their own.

#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::frame {

constexpr double kLockout = 7;
constexpr double kClosing = 100000;
// Mouse choice stops at this lockout: only the close sets one so long.
constexpr double kMouseLockout = 1000;

void PunchSound()
{
    PlatterPlay("punch"_s, false, 0.6);
}

Value SelectedToken()
{
    return tokens[Value(selected_id)].get();
}

// Step 13: the pointer's drag, row choice, and the steps of the selected
// slider or language.
void MouseChoice(bool hook, const Value& hover_slider)
{
    line(30);
    if (Value(drag_slider) != Value(-1)) {
        const Value dragged = SliderAt(drag_slider);
        dragged[Drag](InputMouseRoomX());
        if (!InputMouseCheck(1).Truth()) {
            dragged[Drop]();
            drag_slider = -1;
        }
        return;
    }
    if (hook || Value(element_has_focus).Truth() || !(Value(lockout_time) < Value(kMouseLockout))) return;
    line(31);
    const Value row = mouse_row;
    if (row != Value(-1) && row != Value(selected_id) && InputMouseMoved().Truth()) {
        selected_id = row;
        PunchSound();
    }
    line(32);
    if (row != Value(-1) && InputMousePressed(1).Truth()) {
        mouse_used = true;
        selected_id = row;
        if (hover_slider != Value(-1)) {
            drag_slider = hover_slider;
            SliderAt(hover_slider)[Drag](InputMouseRoomX());
        } else if (Value(mouse_lang) != Value(0)) {
            lang_step(mouse_lang);
        } else if (Value(tokens[row].get()) == Value("keybinds_menu"_s)) {
            PlatterPlay(snd_coin, false, 0.5);
            set_focus();
        }
    }
    line(33);
    const Value si = array_get_index(slider_rows, selected_id);
    if (si != Value(-1) && Value(drag_slider) == Value(-1)) SliderAt(si)[Slide]();
    line(34);
    if (SelectedToken() == Value("language_select"_s)) {
        const Value dir = InputPressed(kRight, undefined) - InputPressed(kLeft, undefined);
        if (dir != Value(0)) lang_step(dir);
    }
}

enum class Navigation { Ran, Closing };

// Step 14: keys and gamepad move, accept and cancel; or the focused
// element's tick. Closing back to the title ends the frame.
Navigation Navigate(bool hook)
{
    line(40);
    if (Value(element_has_focus).Truth()) {
        variable_struct_get(self, SelectedToken())[Tick]();
        return Navigation::Ran;
    }
    if (hook) return Navigation::Ran;
    const Value before = lockout_time;
    lockout_time -= 1;
    if (before > Value(0)) return Navigation::Ran;
    line(41);
    const Value v = InputY(0, undefined);
    const Value dy = round_of(abs_of(v)) * sign_of(v);
    line(42);
    const bool accept = InputPressedMany(Array(kAccept, kAction), undefined).Truth() ||
                        (!Value(mouse_used).Truth() && Value(mouse_prompt) == Value(1));
    line(43);
    const Value n = array_length(tokens);
    selected_id = (selected_id + dy + n) % n;
    line(44);
    const bool cancel = InputPressedMany(Array(kCancel, kPause), undefined).Truth() ||
                        (!Value(mouse_used).Truth() && Value(mouse_prompt) == Value(-1));
    if (cancel) {
        if (instance_exists(MAIN_MENU).Truth()) {
            line(45);
            if (Value(FADER)[state] == Value(0)) {
                lockout_time = kClosing;
                // The menu wipe: its sounds, the slime over the view and the
                // fader closing, and once the screen is closed the slime at
                // rest, the callback, and the screen opening again. It also
                // settles a fader that is opening with nothing waiting on
                // it, which fade_out alone would refuse, leaving this menu
                // locked for good.
                seq_menu_wipe(method(anon_40_1_40_qvl_Script_seq_game_menu_event_step_end));
                return Navigation::Closing;
            }
        } else {
            line(46);
            const Value manager = QV;
            manager[DestroySettingsMenu]();
        }
    }
    line(47);
    if (dy != Value(0) || accept) {
        PunchSound();
        lockout_time = kLockout;
    }
    line(48);
    if (accept) {
        PlatterPlay(snd_coin, false, 0.5);
        set_focus();
    }
    line(49);
    // A confirm or a back is kept from whatever shows next (the row's
    // element, another menu, the page beneath). Consuming on every frame
    // would also release a held direction, and a held direction is to step
    // the selection every eighth frame and the slider on its own timing.
    if (accept || cancel) InputVerbConsumeAll(undefined);
    return Navigation::Ran;
}

} // namespace settings_menu::frame

kit::Value Script_seq_game_menu_event_step_end(kit::Args)
{
    using namespace settings_menu;
    using namespace settings_menu::frame;
    if (!Value(flattened_status).Truth()) return Value();
    line(1);
    if (!Value(element_has_focus).Truth()) pause_onion_bounce();
    line(2);
    PlaceRows();
    Value ox = layer_sequence_get_x(elementID), oy = layer_sequence_get_y(elementID);
    LiftKeybindRow(oy);
    line(3);
    const bool hook = stats_menu_hook().Truth();
    line(4);
    if (Value(stats_binds).Truth()) set_focus();
    line(5);
    const Value mx = InputMouseRoomX(), my = InputMouseRoomY();
    mouse_used = false;
    mouse_lang = 0;
    line(6);
    mouse_row = seq_menu_mouse_row(ox, oy, array_length(tokens), 4);
    line(7);
    LanguageHitTest(mx, my);
    line(8);
    const Value hover_slider = SliderHitTest(mx, my);
    line(9);
    seq_menu_place_prompts(ox, oy);
    line(10);
    mouse_prompt = seq_menu_mouse_prompt(ox, oy);
    line(11);
    prompt_hover = seq_menu_mouse_last().Truth() && !Value(element_has_focus).Truth() &&
                           Value(drag_slider) == Value(-1)
                       ? seq_menu_prompt_at(ox, oy)
                       : Value(0);
    line(12);
    if (Value(mouse_prompt) == Value(1) && SelectedToken() != Value("keybinds_menu"_s)) mouse_prompt = 0;
    line(13);
    MouseChoice(hook, hover_slider);
    line(14);
    if (Navigate(hook) == Navigation::Closing) return Value();
    line(15);
    align_onion_to_selection();
    line(16);
    PresentSliders();
    line(17);
    const Value hover = Value(prompt_hover);
    const Value hover_name = hover == Value(-1)  ? Value("seqid_keybinds_cancel"_s)
                             : hover == Value(1) ? Value("seqid_keybinds_accept"_s)
                                                 : token_root + SelectedToken();
    const Value key = hover != Value(0) ? Value(100) + hover : Value(selected_id);
    line(18);
    ox = layer_sequence_get_x(elementID);
    oy = layer_sequence_get_y(elementID);
    // A menu closed in this frame (back to the pause page, or on to the
    // key-binding menu) has run its destroy event, which released its text
    // layer; the layer made again here goes with the menu's clean-up when
    // its element leaves at the end of the stage, before anything draws.
    EnsureTextLayer();
    line(19);
    seq_menu_place_prompts(ox, oy);
    line(20);
    const Value list = RowItems(ox, oy, hover_name);
    const Value sprites = LanguagePicker(ox, oy, list);
    line(21);
    seq_menu_icon_spr(seqid_keybinds_cancel[cancel_ui][instanceID].get(), sprites);
    seq_menu_icon_spr(seqid_keybinds_accept[accept_ui][instanceID].get(), sprites);
    seq_menu_draw =
        Struct({{items, list}, {sprs, sprites}, {seq_layer, seq_layer}, {el, elementID}, {parts, menu_parts}});
    slime_bits_update(menu_parts);
    line(22);
    MoveSplat(ox, oy, hover_name, key);
    return Value();
}

// settings_back_to_main_menu (self the menu): run by the menu wipe under
// the closed screen, between putting the slime back to rest and opening the
// screen again: the menu gone and the main menu one page back.
kit::Value Script_anon_40_1_40_qvl_Script_seq_game_menu_event_step_end(kit::Args)
{
    using namespace settings_menu;
    line(2);
    const Value manager = QV;
    manager[DestroySettingsMenu]();
    line(3);
    with(MAIN_MENU, [&] {
        page_idx -= 1;
        // Its splats were retired when the settings opened: the page it
        // comes back to stamps a fresh one behind the selected entry.
        splat_started = false;
        const Value qv = QV;
        qv[cam_x] = 0;
        qv[PopCameraState]();
    });
    return Value();
}

} // namespace game
