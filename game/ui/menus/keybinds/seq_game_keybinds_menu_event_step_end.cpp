// The key-binding menu's end step: the whole of its frame after the step.
// The rows are laid out, the pointer and the verbs read, the selection
// moved (the flip row skipped on the keyboard), the menu closed, a
// rebinding of the selected row's verb started, or the rebinding under way
// driven through the row's Tick; then the text effects and the drawing
// items. Its step begin and asynchronous system event do nothing.

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace keybind_menu::step_end {

constexpr double kLockout = 7;
// The gamepad button the Input library names "start".
constexpr double kStartButton = 32778;

void PunchSound()
{
    PlatterPlay("punch"_s, false, 0.6);
}

Value SelectedToken()
{
    return Value(tokens)[Value(selected_id)];
}

// A binding set's list for one verb as the ignore list takes it. A save
// written before a verb existed, or edited by hand, may lack the verb's
// member (or the whole set): such a list adds nothing, where concatenating
// its undefined would stop the confirm with an error.
Value BindingList(const Var& set, const Var& verb)
{
    const Value bindings = set;
    if (!is_struct(bindings).Truth()) return Array();
    const Value list = struct_get_from_hash(bindings, verb);
    return is_array(list).Truth() ? list : Array();
}

// The prompt under the pointer: -1 the back prompt (it wins where the two
// overlap), 1 the accept prompt, else 0.
Value HoveredPrompt()
{
    const Value mx = InputMouseRoomX(), my = InputMouseRoomY();
    const Value back = prompt_box, accept = accept_box;
    if (point_in_rectangle(mx, my, back[0], back[1], back[2], back[3]).Truth()) return -1;
    if (point_in_rectangle(mx, my, accept[0], accept[1], accept[2], accept[3]).Truth()) return 1;
    return 0;
}

// Step 5.9: the selected row's verb goes into rebinding on player 0's
// device.
void StartRebinding()
{
    line(30);
    PlatterPlay(snd_coin, false, 0.5);
    PlatterPlay(snd_impact);
    line(31);
    const Value token = SelectedToken();
    const Value device = InputPlayerGetDevice();
    line(32);
    if (token == Value("flip_scheme"_s) && device == Value(kNoDevice)) return;
    line(33);
    binding = InputBindingGet(device > Value(kKeyboardMouse), variable_struct_get(verb_map, token));
    line(34);
    const Value ignore = array_concat(ConstArray(kStartButton), BindingList(gp_bindings, up),
                                      BindingList(gp_bindings, down), BindingList(gp_bindings, left),
                                      BindingList(gp_bindings, right), BindingList(kb_bindings, up),
                                      BindingList(kb_bindings, down), BindingList(kb_bindings, left),
                                      BindingList(kb_bindings, right), BindingList(kb_bindings, pause),
                                      ConstArray(1, 2, 3));
    line(35);
    InputDeviceSetRebinding(device, true, ignore);
}

} // namespace keybind_menu::step_end

kit::Value Script_seq_game_keybinds_menu_event_step_end(kit::Args)
{
    using namespace keybind_menu;
    using namespace keybind_menu::step_end;
    line(1);
    if (Value(flattened_status) != Value(true)) return Value();
    line(2);
    element_has_focus = InputDeviceGetRebinding(InputPlayerGetDevice());
    const bool focus = Value(element_has_focus).Truth();
    if (!focus) {
        InputDeviceStopAllRebinding();
        pause_onion_bounce();
    }
    line(3);
    const Frame f = LayoutRows();
    line(4);
    const Value last = seq_menu_mouse_last();
    line(5);
    Value row = focus ? Value(-1) : seq_menu_mouse_row(f.sx, f.sy, array_length(tokens));
    if (f.keyboard_mode && row != Value(-1) && Value(tokens)[row] == Value("flip_scheme"_s)) row = -1;
    line(6);
    const Value hovered = HoveredPrompt();
    line(7);
    const bool back_click =
        !focus && (InputMousePressed(2).Truth() || (InputMousePressed(1).Truth() && hovered == Value(-1)));
    const bool accept_click = !focus && InputMousePressed(1).Truth() && hovered == Value(1);
    line(8);
    prompt_hover = last.Truth() && !focus ? hovered : Value(0);
    if (!focus) {
        line(9);
        const Value locked = lockout_time;
        lockout_time -= 1;
        if (!locked.Truth()) {
            line(10);
            Value dy = InputY(0);
            dy = round_of(abs_of(dy)) * sign_of(dy);
            line(11);
            const bool confirm = InputPressedMany(ConstArray(kVerbAccept, kVerbAction)).Truth() || accept_click;
            line(12);
            const Value n = array_length(tokens);
            selected_id = (selected_id + dy + n) % n;
            line(13);
            if (f.keyboard_mode && SelectedToken() == Value("flip_scheme"_s)) {
                const Value step = dy != Value(0) ? dy : Value(1);
                selected_id = (selected_id + step + n) % n;
            }
            line(14);
            if (row != Value(-1) && row != Value(selected_id) && InputMouseMoved().Truth()) {
                selected_id = row;
                PunchSound();
            }
            line(15);
            if (InputPressedMany(ConstArray(kVerbCancel, kVerbPause)).Truth() || back_click) close_menu();
            line(16);
            if (Value(closing).Truth()) return Value();
            line(17);
            if (dy != Value(0) || confirm) {
                PunchSound();
                lockout_time = kLockout;
            }
            if (confirm) StartRebinding();
        }
    } else {
        line(18);
        Value(Member(SelectedToken()))[Tick]();
    }
    line(19);
    seq_menu_fx(token_root + SelectedToken(), focus);
    line(20);
    if (is_struct(seq_menu_draw).Truth()) {
        const Value glyphs = GlyphPass(f);
        line(21);
        PromptBar(f, glyphs);
    }
    return Value();
}

kit::Value Script_seq_game_keybinds_menu_event_step_begin(kit::Args)
{
    return kit::Value();
}

kit::Value Script_seq_game_keybinds_menu_event_async_system(kit::Args)
{
    return kit::Value();
}

} // namespace game
