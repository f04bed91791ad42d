// seq_menu_fx_draw(): the begin script of the effect layer. In the
// ordinary Draw event it draws the published record when that record has a
// splat (the settings menu's own layer draws the others): the bits, the
// splat, the texts and the small sprites, without depth testing so that the
// texts' depths never hide them. A record whose sequence has gone is
// dropped.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_draw {

using namespace kit;

// Each text's shadow element trails the text's animation clock by eight
// sixtieths of a second's worth of the last frame, so a waving row's
// shadow follows its letters.
void DrawRecordTexts(const Value& d)
{
    const Value list = d[items];
    const Value n = array_length(list);
    for (Value i = 0; i < n; i += 1) {
        const Value item = list[i];
        const Value text_str = item[str];
        const Value body = dozadovi(text_str);
        const Value shadow = dozadovi(text_str, "sh"_s);
        shadow[set_animation_time](Value(body[get_animation_time]()) - Value(8) * delta_time / 16666);
        shadow[blend](0, 0.5);
        shadow[z](gpu_get_depth());
        const Value offset = item[sh];
        shadow[draw](Value(item[x]) + offset, Value(item[y]) + offset);
        body[blend](item[col], 1);
        body[z](gpu_get_depth());
        body[draw](item[x], item[y]);
    }
    seq_menu_sprs_draw(d);
}

Value RecordToDraw(bool with_splat)
{
    line(1);
    if (Value(event_type) != Value(8) || Value(event_number) != Value(0)) return Value();
    line(2);
    const Value d = seq_menu_draw;
    if (!is_struct(d).Truth()) return Value();
    line(3);
    if (struct_get(d, "splat"_s).IsUndefined() == with_splat) return Value();
    line(4);
    if (!layer_sequence_exists(d[seq_layer], d[el]).Truth()) {
        seq_menu_draw = undefined;
        return Value();
    }
    return d;
}

} // namespace menu_draw

kit::Value Script_seq_menu_fx_draw(kit::Args)
{
    using namespace kit;
    using namespace menu_draw;
    const Value d = RecordToDraw(true);
    if (d.IsUndefined()) return Value();
    const Value sp = d[splat];
    line(5);
    gpu_set_ztestenable(false);
    line(6);
    slime_bits_draw(d[parts]);
    line(7);
    draw_sprite_ext(spr_menu_364, sp[fr], Value(sp[x]) + 2, Value(sp[y]) + 2, sp[s], sp[s], sp[ang], kShadowGrey, 0.5);
    line(8);
    draw_sprite_ext(spr_menu_364, sp[fr], sp[x], sp[y], sp[s], sp[s], sp[ang], kWhite, 1);
    line(9);
    DrawRecordTexts(d);
    line(11);
    gpu_set_ztestenable(true);
    return Value();
}

} // namespace game
