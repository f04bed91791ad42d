// seq_menu_fx(sel_name, focus): one frame of a menu's text effects. The
// rows become text items (the selected one waves and turns pink, blinking
// while it has focus), the splat springs onto the selected row with a sound
// and a burst of bits whenever it moves or focus is gained, and the frame's
// record replaces whatever record was published before.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_draw::fx {

using namespace kit;

// The splat's scale splat_t frames after a restart: a linear grow over four
// frames, then a damped spring from 1.5 that settles at 1.
Value SplatScale(const Value& t)
{
    if (t < 5) return t / 5;
    const Value u = t - 5;
    return Value(1) + Value(0.5) * exp_of(Value(-0.3) * u) * cos_of(Value(1.1) * u);
}

// The effect layer: made once per room, one depth above the menu's
// sequence, with an invisible sprite so the room draws it every frame.
void EnsureEffectLayer()
{
    if (layer_get_id("seq_fx_txt"_s) != Value(-1)) return;
    const Value fx_layer = layer_create(layer_get_depth(seq_layer) - 1, "seq_fx_txt"_s);
    layer_script_begin(fx_layer, seq_menu_fx_draw);
    const Value placeholder = layer_sprite_create(fx_layer, 0, 0, spr_solid);
    layer_sprite_alpha(placeholder, 0);
}

} // namespace menu_draw::fx

kit::Value Script_seq_menu_fx(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    using namespace menu_draw::fx;
    const Value sel_name = args[0];
    const Value focus = args[1];
    line(1);
    const Value menu_layer = Value(QV)[pause_menu_layer];
    if (!layer_exists(menu_layer).Truth() || !layer_sequence_exists(menu_layer, elementID).Truth()) return Value();
    line(2);
    const Value sx = layer_sequence_get_x(elementID);
    const Value sy = layer_sequence_get_y(elementID);
    seq_layer = layer_get_element_layer(elementID);
    line(3);
    EnsureEffectLayer();
    line(4);
    const Value list = Array();
    const Value names = menu_text_names;
    const Value labels = menu_labels;
    // Every row's markup starts the same: formatted once a frame.
    const Value row_markup = string_of("[{0}][fa_center][fa_top]"_s, small_font);
    for (Value i = 0; i < array_length(names); i += 1) {
        const Value name = names[i];
        const Value t = TrackOf(name);
        Value text_str = row_markup;
        Value colour = kWhite;
        Value shadow = 2;
        if (name == sel_name) {
            text_str = text_str + "[wave]"_s;
            colour = kPink;
            if (focus.Truth() && div(current_time, 120) % Value(2) == Value(0)) colour = kWhite;
            shadow = 4;
        }
        array_push(list, Struct({{str, text_str + labels[i]},
                                 {x, sx + t[posx]},
                                 {y, sy + t[posy]},
                                 {col, colour},
                                 {sh, shadow}}));
    }
    line(5);
    slime_bits_update(menu_parts);
    line(6);
    if (Value(splat_sel) != sel_name) {
        PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
        splat_sel = sel_name;
        splat_t = 0;
    }
    line(7);
    if (focus.Truth() && !fx_focus) splat_t = 0;
    fx_focus = focus;
    line(8);
    const Value t = TrackOf(sel_name);
    const Value px = sx + t[posx];
    const Value py = sy + t[posy] + 8;
    line(9);
    if (Value(splat_t) == Value(0)) {
        splat_ang = (splat_ang + choose(90, 180, 270)) % Value(360);
        splat_fr = irandom(2);
        slime_bits_spawn(menu_parts, px, py);
    }
    line(10);
    splat_t += 1;
    const Value k = SplatScale(splat_t);
    line(11);
    seq_menu_draw = Struct({{items, list},
                            {seq_layer, seq_layer},
                            {el, elementID},
                            {parts, menu_parts},
                            {splat, Struct({{x, px}, {y, py}, {s, k}, {ang, splat_ang}, {fr, splat_fr}})}});
    return Value();
}

} // namespace game
