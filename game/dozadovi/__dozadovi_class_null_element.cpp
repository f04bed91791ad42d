// The null text element that build() returns: it answers the element's
// method names (and the typewriter's) with the library's error that tells
// the caller to set an element up before drawing it, not on the result of
// its drawing; its two region methods quietly do nothing.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

// __dozadovi_class_null_element()
Value Script___dozadovi_class_null_element(Args)
{
    statics([](const Value& s) {
        s[__error] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_null_element);
        const Var* const misuse[] = {
            &draw, &starting_format, &align, &blend, &gradient, &fog, &flash, &origin, &transform, &skew,
            &scale_to_box, &wrap, &fit_to_box, &pin_guide_width, &line_height, &line_spacing, &padding, &bezier,
            &right_to_left};
        for (const Var* name : misuse) s[*name] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_null_element);
        s[region_detect] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_null_element);
        s[region_set_active] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_null_element);
        const Var* const more_misuse[] = {
            &region_get_active, &__update_bbox_matrix, &get_left, &get_top, &get_right, &get_bottom, &get_width,
            &get_height, &get_bbox, &get_bbox_revealed, &page, &get_page, &get_pages, &get_page_count,
            &on_last_page, &get_wrapped, &get_text, &get_glyph_data, &get_glyph_count, &get_line_count, &reveal,
            &get_reveal, &animation_tick_speed, &animation_speed, &get_animation_speed, &is_animated,
            &animation_sync, &animation_wave, &animation_shake, &animation_rainbow, &animation_wobble,
            &animation_pulse, &animation_wheel, &animation_cycle, &animation_jitter, &animation_blink, &sdf_shadow,
            &sdf_outline, &sdf_feather, &build, &flush, &get_events, &template_, &ignore_command_tags, &z, &get_z,
            &overwrite, &debug_draw_bbox, &typewriter_off, &typewriter_reset, &typewriter_in, &typewriter_out,
            &typewriter_skip, &typewriter_sound, &typewriter_sound_per_char, &typewriter_function,
            &typewriter_pause, &typewriter_unpause, &typewriter_ease, &get_typewriter_state,
            &get_typewriter_paused, &get_typewriter_pos};
        for (const Var* name : more_misuse) {
            s[*name] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_null_element);
        }
    });
    return undefined;
}

// __error()
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_null_element(Args)
{
    line(1);
    return __dozadovi_error("Cannot call text element methods using the result from .draw()\n"
                            "This can occur in two situations:\n"
                            "  1. dozadovi().draw().method();\n"
                            "  2. t = dozadovi().draw(); t.method()\n"
                            "\n"
                            "Instead use:\n"
                            "  1. dozadovi().method().draw();\n"
                            "  2. t = dozadovi(); t.method(); t.draw();"_s);
}

// region_detect(), region_set_active(): nothing to detect or highlight.
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_null_element(Args)
{
    line(1);
    return undefined;
}

// Every other method: the misuse error, through the struct's own __error.
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_null_element(Args)
{
    line(1);
    self[__error]();
    return undefined;
}

} // namespace game
