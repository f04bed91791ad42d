// The key-binding menu's create: the menu state on its sequence instance
// struct and the small methods it keeps there (focus, the onion cursors,
// saving the binding sets, the confirmation feedback and closing), then the
// text-effect state. Its destroy and clean-up do nothing.

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    stats_hold = false;
    line(2);
    const Value saved = Value(static_get(SaveFile))[save];
    seqid_ref = saved;
    flattened_status = false;
    // The save is read once: later changes to it are the menu's own.
    show_flipped = saved[reverse_binds_enabled];
    gp_bindings = saved[gp_bindings];
    kb_bindings = saved[kb_bindings];
    line(3);
    selected_id = 0;
    element_has_focus = false;
    line(4);
    reset_focus = method(anon_40_1_40_qvl_Script_seq_game_keybinds_menu_event_create);
    pause_onion_bounce = method(anon_40_2_40_qvl_Script_seq_game_keybinds_menu_event_create);
    align_onion_to_selection = method(anon_40_3_40_qvl_Script_seq_game_keybinds_menu_event_create);
    set_focus = method(anon_40_4_40_qvl_Script_seq_game_keybinds_menu_event_create);
    line(5);
    binding = 0;
    dump_bindings = method(anon_40_5_40_qvl_Script_seq_game_keybinds_menu_event_create);
    remap_button = method(anon_40_6_40_qvl_Script_seq_game_keybinds_menu_event_create);
    remap_nav_cluster = method(anon_40_7_40_qvl_Script_seq_game_keybinds_menu_event_create);
    line(6);
    bind_shake = 0;
    glyph_x = Array();
    bind_juice = method(anon_40_8_40_qvl_Script_seq_game_keybinds_menu_event_create);
    lockout_time = 0;
    line(7);
    token_root = "seqid_keybinds_"_s;
    tokens = Array("jump"_s, "action"_s, "cancel"_s, "flip_scheme"_s);
    verb_map = Struct({{jump, kVerbJump}, {action, kVerbAction}, {cancel, kVerbCancel}, {flip_scheme, kVerbSpecial}});
    line(8);
    closing = false;
    close_menu = method(anon_40_9_40_qvl_Script_seq_game_keybinds_menu_event_create);
    line(9);
    prompt_box = Array(0, 0, 0, 0);
    accept_box = Array(0, 0, 0, 0);
    prompt_hover = 0;
    hover_was = 0;
    line(10);
    menu_text_names = Array("seqid_keybinds_jump"_s, "seqid_keybinds_action"_s, "seqid_keybinds_cancel"_s,
                            "seqid_keybinds_flip_scheme"_s);
    menu_text_tokens = Array("settings.keybinds.jump"_s, "settings.keybinds.action"_s, "settings.keybinds.cancel"_s,
                             "settings.keybinds.flip_scheme"_s);
    line(11);
    seq_menu_fx_init();
    return Value();
}

// reset_focus()
kit::Value Script_anon_40_1_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    element_has_focus = false;
    return Value();
}

// pause_onion_bounce(): both onion cursors rest on their third frame.
kit::Value Script_anon_40_2_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    seqid_onion_left[imageindex] = 3;
    seqid_onion_right[imageindex] = 3;
    return Value();
}

// align_onion_to_selection(): this menu shows no onion cursor, so both are
// kept out of view.
kit::Value Script_anon_40_3_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    seqid_onion_left[posy] = 10000;
    seqid_onion_right[posy] = 10000;
    return Value();
}

// set_focus(): the cursors' first frames, and the sequence restarted.
kit::Value Script_anon_40_4_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    element_has_focus = true;
    line(2);
    seqid_onion_left[imageindex] = 0;
    seqid_onion_right[imageindex] = 1;
    line(3);
    layer_sequence_get_instance(elementID)[headPosition] = 0;
    return Value();
}

// dump_bindings(): both sets exported afresh into the save data in memory;
// writing the file is the save data's own business.
kit::Value Script_anon_40_5_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    kb_bindings = InputBindingsExport(false);
    line(2);
    gp_bindings = InputBindingsExport(true);
    line(3);
    const Value saved = Value(static_get(SaveFile))[save];
    saved[kb_bindings] = kb_bindings;
    saved[gp_bindings] = gp_bindings;
    return Value();
}

// bind_juice(): the confirmation sound, and the selected glyph shakes.
kit::Value Script_anon_40_8_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
    line(2);
    bind_shake = 14;
    return Value();
}

// close_menu(): from the title, behind the slime wipe (once: a request while
// closing or while a fade runs is dropped); from the pause menu, at once.
kit::Value Script_anon_40_9_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    if (instance_exists(MAIN_MENU).Truth()) {
        line(2);
        if (!Value(closing).Truth() && Value(Value(FADER)[state]) == Value(0)) {
            closing = true;
            lockout_time = 100000;
            line(3);
            InputDeviceStopAllRebinding();
            line(4);
            seq_menu_wipe(method(anon_40_10_40_qvl_Script_anon_40_9_40_qvl_Script_seq_game_keybinds_menu_event_create));
        }
        return Value();
    }
    line(5);
    const Value manager = QV;
    manager[DestroySettingsMenu]();
    return Value();
}

// The wipe's callback: the screen is covered, the menu goes.
kit::Value Script_anon_40_10_40_qvl_Script_anon_40_9_40_qvl_Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    using namespace keybind_menu;
    line(1);
    const Value manager = QV;
    manager[DestroySettingsMenu]();
    return Value();
}

kit::Value Script_seq_game_keybinds_menu_event_destroy(kit::Args)
{
    return kit::Value();
}

kit::Value Script_seq_game_keybinds_menu_event_clean_up(kit::Args)
{
    return kit::Value();
}

} // namespace game
