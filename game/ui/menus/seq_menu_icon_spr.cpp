// seq_menu_icon_spr(inst, list): an icon instance becomes a sprite item of
// the menu's record. The instance itself is hidden so the glyph is drawn
// once, with the menu's texts; the item holds the middle of the glyph's
// bounding box for an instance drawn with a top-left origin, the
// convention the prompt placement uses too.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_icon_spr(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    const Value inst = args[0];
    const Value list = args[1];
    line(1);
    if (!instance_exists(inst).Truth()) return Value();
    line(2);
    const Value sprite = inst[sprite_index];
    line(3);
    inst[visible] = false;
    line(4);
    if (sprite_exists(sprite).Truth() && sprite != Value(spr_solid)) {
        const Value mid_x = (sprite_get_bbox_left(sprite) + sprite_get_bbox_right(sprite) + 1) / 2;
        const Value mid_y = (sprite_get_bbox_top(sprite) + sprite_get_bbox_bottom(sprite) + 1) / 2;
        array_push(list, Struct({{spr, sprite},
                                 {fr, inst[image_index]},
                                 {x, inst[x] + mid_x},
                                 {y, inst[y] + mid_y},
                                 {s, 1}}));
    }
    return Value();
}

} // namespace game
