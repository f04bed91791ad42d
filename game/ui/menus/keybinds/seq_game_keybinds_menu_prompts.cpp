// The key-binding menu's prompt bar along the bottom of the unscaled view:
// the accept prompt at the left (text, then the accept verb's icon), the
// back prompt at the right (text, then the cancel verb's icon). A hovered
// prompt waves and takes the splat from the selected row; a change of hover
// restarts the splat with a sound and a burst of bits; the hit rectangles
// are left for the next frame's pointer test.

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace keybind_menu::prompts {

// The smallest height the bar makes room for, and the side margin.
constexpr double kMinIconHeight = 16, kMargin = 16;

Value HalfWidth(const Value& icon, bool is_sprite)
{
    return is_sprite ? Value(sprite_get_width(icon)) / 2 : Value(0);
}

Value TextItem(const Value& text, const Value& at_x, const Value& py, const Value& yoff, bool hovered)
{
    return Struct({{str, FontTag() + "[fa_center][fa_middle]"_s + (hovered ? Value("[wave]"_s) : Value(""_s)) + text},
                   {x, at_x},
                   {y, py + yoff},
                   {col, hovered ? kPink : kWhite},
                   {sh, hovered ? 4 : 2}});
}

Value IconItem(const Value& icon, const Value& at_x, const Value& py)
{
    return Struct({{spr, icon}, {fr, 0}, {x, at_x}, {y, py}, {s, 1}});
}

} // namespace keybind_menu::prompts

void keybind_menu::PromptBar(const Frame& f, const Value& glyph_sprs)
{
    using namespace keybind_menu::prompts;
    line(60);
    const Value manager = QV;
    const Value w = manager[cam_w_orig];
    const Value cx = manager[cam_x] + (manager[cam_w] - w) / 2;
    const Value cy = manager[cam_y] + (manager[cam_h] - manager[cam_h_orig]) / 2 + manager[cam_h_orig];
    line(61);
    const Value back_icon = InputIconGet(kVerbCancel), accept_icon = InputIconGet(kVerbAccept);
    const bool back_is_sprite = IsSprite(back_icon), accept_is_sprite = IsSprite(accept_icon);
    line(62);
    const Value hb = back_is_sprite ? sprite_get_height(back_icon) : Value(kMinIconHeight);
    const Value ha = accept_is_sprite ? sprite_get_height(accept_icon) : Value(kMinIconHeight);
    const Value py = cy - 3 - max_of(hb, ha, kMinIconHeight) / 2;
    line(63);
    const Value back_text = seq_menu_lookup("settings.back"_s);
    const Value accept_text = seq_menu_lookup("settings.keybinds.accept"_s);
    const Value wb = dozadovi(FontTag() + back_text)[get_width]();
    const Value wa = dozadovi(FontTag() + accept_text)[get_width]();
    line(64);
    const Value bx = cx + w - kMargin - HalfWidth(back_icon, back_is_sprite);
    const Value tb = bx - (back_is_sprite ? HalfWidth(back_icon, true) + 4 : Value(0)) - wb / 2;
    const Value ta = cx + kMargin + wa / 2;
    const Value ax = cx + kMargin + wa + 4 + HalfWidth(accept_icon, accept_is_sprite);
    line(65);
    const Value list = Value(seq_menu_draw)[items];
    const Value yoff = Value(small_font) == Value("fnt_small_shadow"_s) ? Value(5) : Value(0);
    const Value hover = prompt_hover;
    array_push(list, TextItem(back_text, tb, py, yoff, hover == Value(-1)));
    array_push(list, TextItem(accept_text, ta, py, yoff, hover == Value(1)));
    line(66);
    if (hover != Value(0) && Value(selected_id) < array_length(tokens)) {
        const Value row_item = list[Value(selected_id)];
        row_item[str] = string_replace_all(row_item[str], "[wave]"_s, ""_s);
        row_item[col] = kWhite;
        row_item[sh] = 2;
        const Value the_splat = variable_struct_get(seq_menu_draw, "splat"_s);
        if (is_struct(the_splat).Truth()) {
            the_splat[x] = hover == Value(-1) ? tb : ta;
            the_splat[y] = py;
        }
    }
    line(67);
    if (hover != Value(hover_was)) {
        splat_t = 1;
        splat_ang = (splat_ang + choose(90, 180, 270)) % Value(360);
        PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
        line(68);
        if (hover == Value(-1)) {
            slime_bits_spawn(menu_parts, tb, py);
        } else if (hover == Value(1)) {
            slime_bits_spawn(menu_parts, ta, py);
        } else {
            const Value trk = Member(token_root + Value(tokens)[Value(selected_id)]);
            slime_bits_spawn(menu_parts, f.sx + trk[posx], f.sy + trk[posy] + 8);
        }
    }
    line(69);
    hover_was = hover;
    line(70);
    const Value record = seq_menu_draw;
    record[sprs] = array_concat(glyph_sprs, Array(IconItem(back_icon, bx, py), IconItem(accept_icon, ax, py)));
    line(71);
    prompt_box = Array(tb - wb / 2 - 4, py - 11, cx + w, py + 11);
    accept_box = Array(cx, py - 11, ax + 12, py + 11);
}

} // namespace game
