// The settings menu's language picker in its end step: its hit box (the
// previous frame's), the chosen language's name in its own font under the
// row's label, and an arrow each side, the one of the last change popping.

#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::picker {

constexpr double kWhite = 16777215;
// How far past the box's edges the pointer still counts, across and up.
constexpr double kSlackX = 14, kSlackY = 8;

// The middle of a line of text in that font, lifted for the shadowed small
// font whose glyphs sit high in their line.
Value LineMiddle(const Value& top, const Value& height, const Value& font)
{
    const Value lift = font == Value("fnt_small_shadow"_s) ? Value(5) : Value(0);
    return top + height / Value(2) - lift;
}

} // namespace settings_menu::picker

kit::Value settings_menu::ShownLanguage()
{
    // The language in use may be missing from the list: the picker then
    // shows the first until the first change.
    const Value pos = language_code_pos;
    return pos < Value(0) ? Value(0) : pos;
}

void settings_menu::LanguageHitTest(const Value& mx, const Value& my)
{
    using namespace settings_menu::picker;
    line(1);
    const Value box = lang_box;
    const Value left = box[0];
    if (!point_in_rectangle(mx, my, left - kSlackX, Value(box[2]) - kSlackY, Value(box[1]) + kSlackX,
                            Value(box[3]) + kSlackY)
             .Truth()) {
        return;
    }
    line(2);
    mouse_row = 0;
    if (InputMousePressed(1).Truth()) mouse_lang = mx < left + kSlackX ? Value(-1) : Value(1);
}

kit::Value settings_menu::LanguagePicker(const Value& ox, const Value& oy, const Value& items_list)
{
    using namespace settings_menu::picker;
    line(1);
    const Value pos = ShownLanguage();
    const Value code = Value(lang[isoname])[pos];
    const Value lfont = get_localized_small_font(code);
    const Value lname = Value(loc_dict[language_name])[pos];
    line(2);
    const Value e = dozadovi(string_of("[{0}]"_s, lfont) + lname, undefined);
    const Value hw = Value(e[get_width]()) / Value(2);
    const Value lh = e[get_height]();
    line(3);
    const Value lt = seqid_language_select;
    const Value lx = ox + lt[posx];
    const Value ly = oy + lt[posy] + Value(12);
    line(4);
    array_push(items_list, Struct({{str, string_of("[{0}][fa_center][fa_top]"_s, lfont) + lname},
                                   {x, lx},
                                   {y, ly},
                                   {col, kWhite},
                                   {sh, 2}}));
    line(5);
    lang_pop = lerp(lang_pop, 1, 0.25);
    line(6);
    const Value font = small_font;
    const Value label_h = dozadovi(string_of("[{0}]A"_s, font), undefined)[get_height]();
    const Value a1 = LineMiddle(oy + lt[posy], label_h, font);
    const Value a2 = LineMiddle(ly, lh, lfont);
    line(7);
    const Value aw = max_of(hw, 40) + Value(18);
    const Value amid = (a1 + a2) / Value(2);
    line(8);
    lang_box = Array(lx - aw, lx + aw, min_of(ly, amid - Value(10)), ly + lh, hw);
    line(9);
    const Value arrow = lang_arrow;
    const Value pop = lang_pop;
    return Array(Struct({{spr, spr_menu_009},
                         {fr, 0},
                         {x, lx - aw},
                         {y, amid},
                         {s, arrow == Value(-1) ? pop : Value(1)}}),
                 Struct({{spr, spr_menu_009},
                         {fr, 5},
                         {x, lx + aw},
                         {y, amid},
                         {s, arrow == Value(1) ? pop : Value(1)}}));
}

} // namespace game
