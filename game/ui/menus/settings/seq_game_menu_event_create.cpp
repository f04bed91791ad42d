// The settings menu's create: its whole menu state, the getters and setters
// the sliders are bound to (they read and write the save data), the onion
// cursors' methods, set_focus (the highlighted row carried out) and
// lang_step (the next or previous language applied and saved).

#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::create {

// The save data the settings live in.
Value SaveData()
{
    // The struct is looked up on each call and written in place. Save is a separate call, made in
    // set_focus and lang_step.
    return static_get(SaveFile)[save];
}

} // namespace settings_menu::create

// Sets up the state that the layout, slider and picker code share, so it has to run before them.
// Order matters inside it too: tokens must exist before slider_rows is worked out, and
// menu_text_names before menu_labels is sized.
kit::Value Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    const Value languages = lang;
    const Value from_stats_page = stats_menu;
    line(2);
    seqid_ref = create::SaveData();
    flattened_status = false;
    line(3);
    seqid_music_volume_min = 0;
    seqid_music_volume_max = 2;
    // From 0 to 2 in steps of 0.025 makes 80 steps, against 8 for ss_strength with its 0.25.
    seqid_music_volume_incr = 0.025;
    seqid_sfx_volume_min = 0;
    seqid_sfx_volume_max = 2;
    seqid_sfx_volume_incr = 0.025;
    seqid_ss_strength_min = 0;
    seqid_ss_strength_max = 2;
    seqid_ss_strength_incr = 0.25;
    line(4);
    selected_id = 0;
    element_has_focus = false;
    line(5);
    // Gives -1 when the language in use isn't listed. The picker then shows the first entry, and
    // one step forward gives (-1 + 1 + n) % n = 0, which applies that entry.
    language_code_pos = array_get_index(languages[isoname], Value(QV)[selected_lang][language_code]);
    line(6);
    reset_focus = method(anon_40_1_40_qvl_Script_seq_game_menu_event_create);
    set_music_volume = method(anon_40_2_40_qvl_Script_seq_game_menu_event_create);
    set_sfx_volume = method(anon_40_3_40_qvl_Script_seq_game_menu_event_create);
    set_ss_strength = method(anon_40_4_40_qvl_Script_seq_game_menu_event_create);
    get_music_volume = method(anon_40_5_40_qvl_Script_seq_game_menu_event_create);
    get_sfx_volume = method(anon_40_6_40_qvl_Script_seq_game_menu_event_create);
    get_ss_strength = method(anon_40_7_40_qvl_Script_seq_game_menu_event_create);
    pause_onion_bounce = method(anon_40_8_40_qvl_Script_seq_game_menu_event_create);
    align_onion_to_selection = method(anon_40_9_40_qvl_Script_seq_game_menu_event_create);
    set_focus = method(anon_40_10_40_qvl_Script_seq_game_menu_event_create);
    line(7);
    lockout_time = 0;
    // A slider's bare token names its object on self; with this root in front it names the group
    // track that holds the bar and handle.
    token_root = "seqid_"_s;
    // A row's place here is its number, and selected_id, slider_rows and mouse_row all count in
    // it. The names and text tokens below keep the same order, with the two prompts at 5 and 6.
    // Layout code relies on 0 for the language, 4 for the key bindings and 5 for the back prompt,
    // so a new order has to be carried through there as well.
    tokens = Array("language_select"_s, "music_volume"_s, "sfx_volume"_s, "ss_strength"_s, "keybinds_menu"_s);
    menu_text_names = Array("seqid_language_select"_s, "seqid_music_volume"_s, "seqid_sfx_volume"_s,
                            "seqid_ss_strength"_s, "seqid_keybinds_menu"_s, "seqid_keybinds_cancel"_s,
                            "seqid_keybinds_accept"_s);
    menu_text_tokens = Array("language_label"_s, "settings.music_volume"_s, "settings.sfx_volume"_s,
                             "settings.ss_strength"_s, "settings.keybinds.enter_menu"_s, "settings.back"_s,
                             "settings.keybinds.accept"_s);
    line(8);
    // Row 4 is the key-binding row, which set_focus sends to stats_more_open while stats are on
    // and stats_binds isn't set.
    if (stats_on().Truth()) menu_text_tokens[Value(4)] = "ui.stats_more"_s;
    line(9);
    if (from_stats_page.Truth()) selected_id = 4;
    line(10);
    // Blank labels, as many as there are names, so an index found in menu_text_names is valid
    // before any text arrives.
    menu_labels = array_create(array_length(menu_text_names), ""_s);
    line(11);
    txt_layer = -1;
    seq_layer = -1;
    splat_sel = -1;
    splat_t = 0;
    splat_ang = 0;
    menu_parts = Array();
    line(12);
    slider_tokens = Array("music_volume"_s, "sfx_volume"_s, "ss_strength"_s);
    {
        const Value rows = Array();
        const Value n = array_length(slider_tokens);
        // Finds each slider's row in tokens, which gives 1, 2 and 3 here.
        for (Value i = 0; i < n; i += 1) array_push(rows, array_get_index(tokens, slider_tokens[i].get()));
        slider_rows = rows;
    }
    line(13);
    const Value n = array_length(slider_tokens);
    // -1 means no value seen yet and keeps the first frame from popping the handles.
    slider_prev = array_create(n, -1);
    slider_pop = array_create(n, 1);
    slider_sq = array_create(n, 0);
    // Undefined until PresentSliders records each slider's y, so that the wobble is added to a
    // fixed base and doesn't build up.
    slider_by = array_create(n, undefined);
    slider_ph = 0;
    slider_wr = 0.4;
    slider_fast = 0;
    line(14);
    mouse_row = -1;
    mouse_prompt = 0;
    mouse_used = false;
    drag_slider = -1;
    mouse_lang = 0;
    prompt_hover = 0;
    line(15);
    // PlaceRows moves labels and PresentSliders moves sliders by this same amount, which keeps the
    // two in step.
    row_drop = 7;
    track_y = Struct({});
    lang_pop = 1;
    lang_arrow = 0;
    // Left, right, top, bottom and half the name's width. The hit test uses the box of the frame
    // before, so an array must be here before the picker first fills it.
    lang_box = ConstArray(0, 0, 0, 0, 0);
    line(16);
    lang_step = method(anon_40_12_40_qvl_Script_seq_game_menu_event_create);
    return Value();
}

// reset_focus()
kit::Value Script_anon_40_1_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    element_has_focus = false;
    return Value();
}

// set_music_volume(v): heard at once; saved when the slider is confirmed.
kit::Value Script_anon_40_2_40_qvl_Script_seq_game_menu_event_create(kit::Args args)
{
    using namespace settings_menu;
    const Value v = args[0];
    line(1);
    create::SaveData()[music_gain] = v;
    line(2);
    // Storing the gain and telling the player are separate steps; without this call the new volume
    // would be stored but not passed on.
    static_get(SoundPlayer)[SetMusicGain](v);
    return Value();
}

// set_sfx_volume(v)
kit::Value Script_anon_40_3_40_qvl_Script_seq_game_menu_event_create(kit::Args args)
{
    using namespace settings_menu;
    const Value v = args[0];
    line(1);
    create::SaveData()[sfx_gain] = v;
    line(2);
    static_get(SoundPlayer)[SetSFXGain](v);
    return Value();
}

// set_ss_strength(v): the screen shake reads the factor on its next shake.
kit::Value Script_anon_40_4_40_qvl_Script_seq_game_menu_event_create(kit::Args args)
{
    using namespace settings_menu;
    line(1);
    create::SaveData()[screenshake_factor] = args[0];
    return Value();
}

// get_music_volume()
kit::Value Script_anon_40_5_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    return create::SaveData()[music_gain];
}

// get_sfx_volume()
kit::Value Script_anon_40_6_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    return create::SaveData()[sfx_gain];
}

// get_ss_strength()
kit::Value Script_anon_40_7_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    return create::SaveData()[screenshake_factor];
}

// pause_onion_bounce(): both onions held on their resting frame.
kit::Value Script_anon_40_8_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    seqid_onion_left[imageindex] = 3;
    seqid_onion_right[imageindex] = 3;
    return Value();
}

// align_onion_to_selection(): the splat marks the selection; the onions stay
// out of view.
kit::Value Script_anon_40_9_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    seqid_onion_left[posy] = 10000;
    seqid_onion_right[posy] = 10000;
    return Value();
}

// set_focus(): the highlighted row carried out.
kit::Value Script_anon_40_10_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    line(1);
    // Three kinds of row are handled: key bindings change the menu, a slider is confirmed and
    // saved, and the language row opens its picker. Of these, the language row alone takes the
    // focus.
    const Value t = tokens[Value(selected_id)].get();
    if (t == Value("keybinds_menu"_s)) {
        line(2);
        // With stats on, the row opens the further stats until stats_binds is set. The flag is
        // cleared before the key-binding menu opens, so the next visit starts over.
        if (stats_on().Truth() && !Value(stats_binds).Truth()) {
            stats_more_open();
            return Value();
        }
        line(3);
        if (instance_exists(MAIN_MENU).Truth()) {
            // From the title the wipe covers the change of menu; a fade in
            // progress refuses it until it is done.
            if (Value(FADER)[state] == Value(0)) {
                stats_binds = false;
                // Nothing in this method sets the lockout back, as the wipe's callback puts
                // another menu in place of this one.
                lockout_time = 100000;
                seq_menu_wipe(method(anon_40_11_40_qvl_Script_anon_40_10_40_qvl_Script_seq_game_menu_event_create));
            }
            return Value();
        }
        line(4);
        stats_binds = false;
        const Value manager = QV;
        manager[CreateSettingsMenu](0, 0, seq_game_keybinds_menu);
        return Value();
    }
    line(5);
    if (array_get_index(slider_tokens, t) != Value(-1)) {
        // PresentSliders picks the flag up, clears it and starts the squash with its sound. The
        // setters write values straight into the save data, so the save below needs no value
        // handed over.
        variable_struct_get(self, t)[confirmed] = true;
        static_get(SaveFile)[Save]();
        return Value();
    }
    line(6);
    if (t == Value("language_select"_s)) {
        element_has_focus = true;
        // RowItems reads this flag to swap the row's label for the language name.
        language_select[has_focus] = true;
        layer_sequence_get_instance(elementID)[headPosition] = 0;
    }
    return Value();
}

// The wipe's callback: the key-binding menu in place of this one.
kit::Value Script_anon_40_11_40_qvl_Script_anon_40_10_40_qvl_Script_seq_game_menu_event_create(kit::Args)
{
    using namespace settings_menu;
    // Called later by the wipe, it does what step 4 of set_focus does directly when there is no
    // main menu.
    line(1);
    const Value manager = QV;
    manager[CreateSettingsMenu](0, 0, seq_game_keybinds_menu);
    return Value();
}

// lang_step(dir): the previous or next language applied, saved and
// reported; the picker's arrow on that side pops and the splat replays.
kit::Value Script_anon_40_12_40_qvl_Script_seq_game_menu_event_create(kit::Args args)
{
    using namespace settings_menu;
    const Value dir = args[0];
    line(1);
    const Value codes = lang[isoname];
    const Value n = array_length(codes);
    line(2);
    // dir is -1 or 1, the values the picker compares lang_arrow with. With 5 languages, position 4
    // and dir 1 give 0, and position 0 with dir -1 gives 4.
    language_code_pos = (language_code_pos + dir + n) % n;
    line(3);
    const Value code = codes[Value(language_code_pos)];
    // Comes before the save, so that the save is made with the new language in use.
    change_language(code);
    line(4);
    static_get(SaveFile)[Save]();
    line(5);
    stats_setting("lang:"_s + code);
    line(6);
    lang_arrow = dir;
    // Each frame the picker closes a quarter of the gap to 1, so the arrow's scale goes 1.375,
    // then about 1.28, and settles.
    lang_pop = 1.5;
    // Differs from the key MoveSplat last stored, so the splat plays again although the selected
    // row is the same.
    splat_sel = -2;
    return Value();
}

} // namespace game
