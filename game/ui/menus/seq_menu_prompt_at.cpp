// seq_menu_prompt_at(x): which prompt of the bottom row the pointer is
// over: -1 cancel, 1 accept, 0 neither. Both boxes reach to the edges of
// the base-width area the prompts are placed in, and cancel is tested
// first, so it wins where they overlap.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_draw::prompt_at {

using namespace kit;

// Half the width of a prompt's label.
Value HalfLabelWidth(const Value& name)
{
    return Value(dozadovi(FontTag() + LabelOfTrack(name))[get_width]()) / 2;
}

} // namespace menu_draw::prompt_at

kit::Value Script_seq_menu_prompt_at(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    using namespace menu_draw::prompt_at;
    const Value sx = args[0];
    line(1);
    const Value mx = InputMouseRoomX(), my = InputMouseRoomY();
    line(2);
    const Value qv = QV;
    const Value left = Value(qv[cam_x]) + (Value(qv[cam_w]) - qv[cam_w_orig]) / 2;
    line(3);
    const Value cancel_track = seqid_keybinds_cancel, accept_track = seqid_keybinds_accept;
    const Value cancel_icon = Value(cancel_track[cancel_ui])[instanceID];
    const Value accept_icon = Value(accept_track[accept_ui])[instanceID];
    line(4);
    const Value ui = sprite_exists(cancel_icon[sprite_index]).Truth() ? cancel_icon : accept_icon;
    line(5);
    if (!sprite_exists(ui[sprite_index]).Truth()) return 0;
    line(6);
    const Value icon_spr = ui[sprite_index];
    const Value mid = Value(ui[y]) + (sprite_get_bbox_top(icon_spr) + sprite_get_bbox_bottom(icon_spr) + 1) / 2;
    if (abs_of(my - mid) > Value(11)) return 0;
    line(7);
    const Value cw = HalfLabelWidth("seqid_keybinds_cancel"_s);
    const Value aw = HalfLabelWidth("seqid_keybinds_accept"_s);
    line(8);
    if (mx >= sx + cancel_track[posx] - cw - 4 && mx <= left + qv[cam_w_orig]) return -1;
    line(9);
    if (sprite_exists(accept_icon[sprite_index]).Truth() && mx >= left && mx <= sx + accept_track[posx] + aw + 28) {
        return 1;
    }
    return 0;
}

} // namespace game
