// seq_menu_place_prompts(x, y): the prompt row along the bottom of the
// camera's base-size area, centred in the camera whatever its current size:
// the accept label at the left with its icon after it, the cancel label at
// the right with its icon after it, both icons centred on one band and the
// labels' frames centred on it too (lower by the font's x-height offset).

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_draw::place_prompts {

using namespace kit;

inline Var _xheight_off{"_xheight_off"}, fnt_small_shadow{"fnt_small_shadow"},
    fnt_small_shadow_jp{"fnt_small_shadow_jp"};

// How far a label's frame middle lies below the icon band's middle, by font.
void MakeXheightOffsets(const Value& statics_struct)
{
    statics_struct[_xheight_off] = Struct({{fnt_small_shadow, 5}, {fnt_small_shadow_jp, 5}});
}

// The bounding-box width and height of an icon's sprite; 0 without one.
Value BoxWidth(const Value& sprite, bool present)
{
    return present ? sprite_get_bbox_right(sprite) - sprite_get_bbox_left(sprite) + 1 : Value(0);
}
Value BoxHeight(const Value& sprite, bool present)
{
    return present ? sprite_get_bbox_bottom(sprite) - sprite_get_bbox_top(sprite) + 1 : Value(0);
}

} // namespace menu_draw::place_prompts

kit::Value Script_seq_menu_place_prompts(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    using namespace menu_draw::place_prompts;
    const Value sx = args[0], sy = args[1];
    line(1);
    const Value st = statics([](const Value& init) { MakeXheightOffsets(init); });
    line(2);
    const Value qv = QV;
    const Value xoff = (Value(qv[cam_w]) - qv[cam_w_orig]) / 2;
    const Value yoff = (Value(qv[cam_h]) - qv[cam_h_orig]) / 2;
    line(3);
    const Value left = Value(qv[cam_x]) + xoff + 16;
    const Value right = Value(qv[cam_x]) + xoff + qv[cam_w_orig] - 16;
    const Value bottom = Value(qv[cam_y]) + yoff + qv[cam_h_orig];
    line(4);
    const Value xh = nullish(variable_struct_get(st[_xheight_off], small_font), 0);
    line(5);
    const Value tag = FontTag();
    line(6);
    const Value cancel_track = seqid_keybinds_cancel, accept_track = seqid_keybinds_accept;
    const Value cancel_icon = Value(cancel_track[cancel_ui])[instanceID];
    const Value accept_icon = Value(accept_track[accept_ui])[instanceID];
    const Value cancel_spr = cancel_icon[sprite_index], accept_spr = accept_icon[sprite_index];
    const bool has_cancel = sprite_exists(cancel_spr).Truth(), has_accept = sprite_exists(accept_spr).Truth();
    line(7);
    const Value cancel_w = BoxWidth(cancel_spr, has_cancel);
    const Value cancel_h = BoxHeight(cancel_spr, has_cancel);
    const Value accept_h = BoxHeight(accept_spr, has_accept);
    line(8);
    Value band = max_of(cancel_h, accept_h);
    if (band <= Value(0)) band = 16;
    line(9);
    const Value mid = bottom - 3 - band / 2;
    line(10);
    const Value cw = dozadovi(tag + LabelOfTrack("seqid_keybinds_cancel"_s))[get_width]();
    const Value icon_x = right - cancel_w;
    if (has_cancel) {
        cancel_icon[x] = icon_x - sprite_get_bbox_left(cancel_spr);
        cancel_icon[y] = mid - cancel_h / 2 - sprite_get_bbox_top(cancel_spr);
    }
    const Value gap = has_cancel ? Value(4) : Value(0);
    cancel_track[posx] = icon_x - gap - cw / 2 - sx;
    cancel_track[posy] = mid + xh - Value(cancel_track[frameSizeY]) / 2 - sy;
    line(11);
    const Value aw = dozadovi(tag + LabelOfTrack("seqid_keybinds_accept"_s))[get_width]();
    accept_track[posx] = left + aw / 2 - sx;
    accept_track[posy] = mid + xh - Value(accept_track[frameSizeY]) / 2 - sy;
    if (has_accept) {
        accept_icon[x] = left + aw + 4 - sprite_get_bbox_left(accept_spr);
        accept_icon[y] = mid - accept_h / 2 - sprite_get_bbox_top(accept_spr);
    }
    return Value();
}

} // namespace game
