// The settings menu's step: once the sequence has tracks, they become
// members of the menu, the three sliders are bound to their settings and
// their feedback, and the language row becomes a focusable element with the
// picker as its Tick; then, every frame, the texts in the current language
// and the prompts' glyphs. Its step begin does nothing.

#include "game/ui/menus/MenuDrawNames.h"
#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::step {

// The member named by a prefix, a token and a suffix.
Value MemberNamed(const Value& prefix, const Value& token, const Value& suffix)
{
    return variable_struct_get(self, prefix + token + suffix);
}

// A slider's range, step, setter and shown value from the menu state.
void BindSlider(const Value& token)
{
    line(3);
    const Value group = MemberNamed(token_root, token, ""_s);
    const Value bar = group[obj_ui_slider_track];
    const Value slider = bar[instanceID];
    line(4);
    slider[seq_inst_ui_slider] = bar;
    slider[seq_inst_ui_slider_handle] = group[obj_ui_slider_handle_track].get();
    line(5);
    slider[ref_var_min] = MemberNamed(token_root, token, "_min"_s);
    slider[ref_var_max] = MemberNamed(token_root, token, "_max"_s);
    slider[ref_var_incr] = MemberNamed(token_root, token, "_incr"_s);
    line(6);
    slider[AdjustPos](bar[scalex].get());
    line(7);
    slider[SetValue] = MemberNamed("set_"_s, token, ""_s);
    line(8);
    slider[SetDefault](MemberNamed("get_"_s, token, ""_s)());
    line(9);
    variable_struct_set(self, token, slider);
}

// A prompt's icon instance shows the verb's glyph while the prompt is shown.
void ShowGlyph(const Value& icon, double verb, bool shown)
{
    // The glyph is asked for also while the prompt stays hidden.
    const Value g = menu_draw::PromptGlyph(verb);
    icon[sprite_index] = shown ? g : Value(-1);
}

} // namespace settings_menu::step

kit::Value Script_seq_game_menu_event_step(kit::Args)
{
    using namespace settings_menu;
    line(1);
    if (!Value(flattened_status).Truth() && is_array(activeTracks).Truth() &&
        array_length(activeTracks) >= Value(1)) {
        line(2);
        flattened_status = new_sequence_instance_flatten();
        const Value sliders = slider_tokens;
        for (Value i = 0; i < array_length(sliders); i += 1) step::BindSlider(sliders[i]);
        line(10);
        language_select = subtext_renderer[instanceID];
        line(11);
        language_select[Tick] = method(anon_40_1_40_qvl_Script_seq_game_menu_event_step);
        line(12);
        seqid_music_volume[obj_ui_slider_track][instanceID][on_moved_callback] =
            method(anon_40_2_40_qvl_Script_seq_game_menu_event_step);
        seqid_sfx_volume[obj_ui_slider_track][instanceID][on_moved_callback] =
            method(anon_40_3_40_qvl_Script_seq_game_menu_event_step);
        seqid_ss_strength[obj_ui_slider_track][instanceID][on_moved_callback] =
            method(anon_40_4_40_qvl_Script_seq_game_menu_event_step);
    }
    line(13);
    if (!Value(flattened_status).Truth()) return Value();
    line(14);
    {
        // Each text keyframe's key looked up afresh, in array order.
        const Value callbacks = text_callbacks;
        const Value count = array_length(callbacks);
        for (Value i = 0; i < count; i += 1) callbacks[i]();
    }
    line(15);
    seq_menu_fx_labels();
    line(16);
    step::ShowGlyph(seqid_keybinds_cancel[cancel_ui][instanceID].get(), kCancel, true);
    line(17);
    const bool on_keybinds = Value(tokens[Value(selected_id)].get()) == Value("keybinds_menu"_s);
    step::ShowGlyph(seqid_keybinds_accept[accept_ui][instanceID].get(), kAccept, on_keybinds);
    return Value();
}

// The language row's Tick (self the menu): left, right and a click on the
// row pick, accept applies, back leaves the language as it is.
kit::Value Script_anon_40_1_40_qvl_Script_seq_game_menu_event_step(kit::Args)
{
    using namespace settings_menu;
    line(1);
    Value pos = ShownLanguage();
    pos -= InputPressed(kLeft, undefined);
    pos += InputPressed(kRight, undefined);
    line(2);
    if (!Value(mouse_used).Truth() && Value(mouse_row) == Value(0) && InputMousePressed(1).Truth()) pos += 1;
    line(3);
    const Value n = array_length(lang[isoname]);
    if (pos >= n) pos = 0;
    if (pos < Value(0)) pos = n - 1;
    language_code_pos = pos;
    line(4);
    const bool confirm = InputPressed(kAccept, undefined).Truth() ||
                         (!Value(mouse_used).Truth() && Value(mouse_prompt) == Value(1));
    line(5);
    const bool back = InputPressedMany(Array(kCancel, kPause), undefined).Truth() ||
                      (!Value(mouse_used).Truth() && Value(mouse_prompt) == Value(-1));
    line(6);
    if (confirm || back) {
        language_select[has_focus] = false;
        element_has_focus = false;
        if (confirm) change_language(Value(lang[isoname])[pos]);
    }
    return Value();
}

// The music slider's feedback.
kit::Value Script_anon_40_2_40_qvl_Script_seq_game_menu_event_step(kit::Args)
{
    using namespace settings_menu;
    line(1);
    PlatterPlay("combo_stab_no_voice"_s);
    return Value();
}

// The effects slider's feedback.
kit::Value Script_anon_40_3_40_qvl_Script_seq_game_menu_event_step(kit::Args)
{
    using namespace settings_menu;
    line(1);
    PlatterPlay("combo_stab_no_voice"_s);
    return Value();
}

// The screen-shake slider's feedback: a shake as strong as the new value.
kit::Value Script_anon_40_4_40_qvl_Script_seq_game_menu_event_step(kit::Args)
{
    using namespace settings_menu;
    line(1);
    PlatterPlay(snd_digdive);
    line(2);
    const Value v = seqid_ss_strength[obj_ui_slider_track][instanceID][GetValue]();
    screenshake(10, Value(2) * v);
    return Value();
}

kit::Value Script_seq_game_menu_event_step_begin(kit::Args)
{
    return kit::Value();
}

} // namespace game
