// The key-binding menu's rows, laid out every frame: labels right-aligned
// 20 pixels left of the sequence's origin (all shifted right together when
// the widest would leave the unscaled view), glyphs 20 pixels right of it;
// then the glyph pass, which places the glyphs beside their labels, hides
// what the keyboard does not offer, shakes the selected glyph after a
// binding change, blinks a question mark in place of the glyph being
// rebound, and hands the glyphs to the text-effect layer as sprite items.

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace keybind_menu::rows {

constexpr double kGap = 40;
// Where a glyph without a sprite is taken to have its middle.
constexpr double kNoSpriteMiddle = 8;

Value LabelWidth(const Value& i)
{
    return dozadovi(FontTag() + Value(menu_labels)[i])[get_width]();
}

// A glyph counts as having a sprite unless its sprite is missing or the
// no-gamepad placeholder.
bool HasSprite(const Value& sprite)
{
    return IsSprite(sprite) && sprite != Value(spr_solid);
}

Value MiddleX(const Value& sprite)
{
    return (sprite_get_bbox_left(sprite) + sprite_get_bbox_right(sprite) + 1) / 2;
}

Value MiddleY(const Value& sprite)
{
    return (sprite_get_bbox_top(sprite) + sprite_get_bbox_bottom(sprite) + 1) / 2;
}

bool IsFlipRow(const Value& i)
{
    return Value(tokens)[i] == Value("flip_scheme"_s);
}

} // namespace keybind_menu::rows

keybind_menu::Frame keybind_menu::LayoutRows()
{
    using namespace keybind_menu::rows;
    line(40);
    const Value checker = variable_struct_get(self, "spr_checker_16x16"_s);
    if (!checker.IsUndefined()) checker[posy] = 100000;
    line(41);
    Frame f;
    f.sx = layer_sequence_get_x(elementID);
    f.sy = layer_sequence_get_y(elementID);
    line(42);
    const Value names = menu_text_names;
    const Value n = array_length(names);
    for (Value i = 0; i < n; i += 1) Member(names[i])[posy] = Value(-52) + Value(24) * i;
    line(43);
    f.keyboard_mode = InputPlayerGetDevice() <= Value(kKeyboardMouse);
    line(44);
    Value w_max = 0;
    for (Value i = 0; i < n; i += 1) {
        if (f.keyboard_mode && IsFlipRow(i)) continue;
        w_max = max_of(w_max, LabelWidth(i));
    }
    const Value half_view = Value(Value(QV)[cam_w_orig]) / 2;
    const Value shift = max_of(0, w_max + kGap / 2 - (half_view - 6));
    line(45);
    for (Value i = 0; i < n; i += 1) {
        const Value w = LabelWidth(i);
        Member(names[i])[posx] = shift - kGap / 2 - w / 2;
        const Value sprite = Value(Member(Value(tokens)[i]))[sprite_index];
        const Value middle = HasSprite(sprite) ? MiddleX(sprite) : Value(kNoSpriteMiddle);
        glyph_x[i] = f.sx + shift + kGap / 2 - middle;
    }
    return f;
}

kit::Value keybind_menu::GlyphPass(const Frame& f)
{
    using namespace keybind_menu::rows;
    line(50);
    const Value list = Value(seq_menu_draw)[items];
    line(51);
    const Value yoff = Value(small_font) == Value("fnt_small_shadow"_s) ? Value(5) : Value(0);
    line(52);
    const Value glyph_sprs = Array();
    line(53);
    if (Value(bind_shake) > Value(0)) bind_shake -= 1;
    const Value names = menu_text_names;
    const Value n = array_length(names);
    const Value h = dozadovi(FontTag() + "A"_s)[get_height]();
    const bool focus = Value(element_has_focus).Truth();
    for (Value i = 0; i < n; i += 1) {
        line(54);
        const Value inst = Member(Value(tokens)[i]);
        const Value txt = Member(names[i]);
        const Value ty = f.sy + txt[posy] + h / 2 - yoff;
        line(55);
        const Value sprite = inst[sprite_index];
        const bool has = HasSprite(sprite);
        if (has) inst[y] = ty - MiddleY(sprite);
        line(56);
        const bool selected = i == Value(selected_id);
        const Value shake = Value(bind_shake) > Value(0) && selected ? irandom_range(-2, 2) : Value(0);
        const bool has_item = i < array_length(list);
        inst[x] = Value(glyph_x)[i] + shake;
        if (has_item) {
            const Value item = list[i];
            item[x] = item[x] + shake;
        }
        line(57);
        if (f.keyboard_mode && IsFlipRow(i)) {
            inst[sprite_index] = -1;
            if (has_item) {
                const Value item = list[i];
                item[str] = ""_s;
            }
        }
        line(58);
        if (focus && selected) {
            const Value half = has ? MiddleX(sprite) : Value(kNoSpriteMiddle);
            inst[sprite_index] = -1;
            if (div(current_time, 200) % Value(2) == Value(0)) {
                array_push(list, Struct({{str, FontTag() + "[fa_center][fa_middle][scale,2]?"_s},
                                         {x, inst[x] + half},
                                         {y, ty + Value(2) * yoff},
                                         {col, kPink},
                                         {sh, 2}}));
            }
        }
        line(59);
        seq_menu_icon_spr(inst, glyph_sprs);
    }
    return glyph_sprs;
}

} // namespace game
