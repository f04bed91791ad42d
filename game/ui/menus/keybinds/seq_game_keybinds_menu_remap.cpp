// The key-binding menu's two row actions, run as the selected glyph's Tick
// while a rebinding runs: remap_button gives the captured binding to the
// row's verb and swaps the verbs that held the old and the new binding, so
// no verb loses its input; remap_nav_cluster swaps the gamepad's d-pad and
// face buttons between menu navigation and the action verbs.

#include <limits>

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace keybind_menu::remap {

inline Var dpad{"dpad"}, buttons{"buttons"}, nav_menu_cluster{"nav_menu_cluster"};

// Pops entries off a copy of find entries from the end, giving each one's
// slot the target; at most `limit` of them.
void MoveSlots(const Value& side, const Value& target, bool g, int limit)
{
    for (int moved = 0; moved < limit && array_length(side) > Value(0); ++moved) {
        const Value entry = array_pop(side);
        InputBindingSet(g, entry[verbIndex], target, entry[alternate]);
    }
}

// The feedback of a finished action: the rebinding ends, the bindings reach
// the save data, and the sounds, splat and glyph shake play.
void Finish()
{
    PlatterPlay("combo_stab_no_voice"_s);
    splat_t = 0;
    bind_juice();
}

} // namespace keybind_menu::remap

// remap_button()
kit::Value Script_anon_40_6_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    using namespace keybind_menu::remap;
    line(1);
    const Value device = InputPlayerGetDevice();
    const Value result = InputDeviceGetRebindingResult(device);
    const bool g = device > Value(kKeyboardMouse);
    line(2);
    if (!result.IsUndefined()) {
        line(3);
        const Value a = variable_clone(InputBindingFind(g, binding));
        const Value b = variable_clone(InputBindingFind(g, result));
        line(4);
        if (Value(binding) != result) {
            // The smaller side gives up only its last slot; the other side
            // moves whole.
            const bool a_single = array_length(a) < array_length(b);
            const Value single = a_single ? a : b;
            const Value single_target = a_single ? result : Value(binding);
            const Value whole = a_single ? b : a;
            const Value whole_target = a_single ? Value(binding) : result;
            line(5);
            MoveSlots(single, single_target, g, 1);
            line(6);
            MoveSlots(whole, whole_target, g, std::numeric_limits<int>::max());
        }
        line(7);
        InputDeviceStopAllRebinding();
        InputVerbConsumeAll();
        dump_bindings();
        stats_setting("remap"_s);
        Finish();
    }
    line(8);
    if (keyboard_check_pressed(27).Truth()) {
        InputDeviceStopAllRebinding();
        InputVerbConsumeAll();
    }
    return Value();
}

// remap_nav_cluster(): the flip, done on the first call after its confirm.
kit::Value Script_anon_40_7_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    using namespace keybind_menu::remap;
    const Value st = statics([](const Value& t) {
        t[left] = Struct({{dpad, 32783}, {buttons, 32771}});
        t[right] = Struct({{dpad, 32784}, {buttons, 32770}});
        t[up] = Struct({{dpad, 32781}, {buttons, 32772}});
        t[down] = Struct({{dpad, 32782}, {buttons, 32769}});
        t[nav_menu_cluster] = Struct({{dpad, "dpad"_s}, {buttons, "buttons"_s}});
    });
    line(1);
    const Value names = st[nav_menu_cluster];
    const bool flipped = Value(show_flipped).Truth();
    const Value from = flipped ? names[dpad] : names[buttons];
    const Value to = flipped ? names[buttons] : names[dpad];
    line(2);
    const Value dirs = Array(st[left], st[right], st[up], st[down]);
    const Value verbs = ConstArray(kVerbLeft, kVerbRight, kVerbUp, kVerbDown);
    const bool g = InputPlayerGetDevice() > Value(kKeyboardMouse);
    for (Value i = 0; i < 4; i += 1) {
        line(3);
        const Value d = dirs[i];
        const Value v = verbs[i];
        // Found before slot 1 is written, so a slot that held the button
        // already moves to the other cluster too.
        const Value users = variable_clone(InputBindingFind(g, variable_struct_get(d, from)));
        line(4);
        InputBindingSet(g, v, variable_struct_get(d, from), 1);
        line(5);
        const Value n = array_length(users);
        for (Value k = 0; k < n; k += 1) {
            const Value u = users[k];
            InputBindingSet(g, u[verbIndex], variable_struct_get(d, to), u[alternate]);
        }
    }
    line(6);
    show_flipped = !flipped;
    const Value saved = Value(static_get(SaveFile))[save];
    saved[reverse_binds_enabled] = Value(show_flipped);
    line(7);
    stats_setting(Value(show_flipped).Truth() ? "flip:on"_s : "flip:off"_s);
    line(8);
    InputDeviceStopAllRebinding();
    dump_bindings();
    Finish();
    return Value();
}

} // namespace game
