// seq_menu_sprs_draw(rec): the record's small sprites, each with a soft
// shadow 2 pixels to the lower right, placed so that the middle of the
// sprite's bounding box lands on the item's position whatever the sprite's
// origin and the item's scale.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_sprs_draw(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    const Value rec = args[0];
    line(1);
    const Value list = struct_get(rec, "sprs"_s);
    if (list.IsUndefined()) return Value();
    line(2);
    for (Value i = 0; i < array_length(list); i += 1) {
        const Value item = list[i];
        const Value sprite = item[spr], frame = item[fr], ix = item[x], iy = item[y], scale = item[s];
        if (!sprite_exists(sprite).Truth()) continue;
        line(3);
        const Value ox =
            ((sprite_get_bbox_left(sprite) + sprite_get_bbox_right(sprite) + 1) / 2 - sprite_get_xoffset(sprite)) *
            scale;
        const Value oy =
            ((sprite_get_bbox_top(sprite) + sprite_get_bbox_bottom(sprite) + 1) / 2 - sprite_get_yoffset(sprite)) *
            scale;
        line(4);
        draw_sprite_ext(sprite, frame, ix - ox + 2, iy - oy + 2, scale, scale, 0, kShadowGrey, 0.5);
        line(5);
        draw_sprite_ext(sprite, frame, ix - ox, iy - oy, scale, scale, 0, kWhite, 1);
    }
    return Value();
}

} // namespace game
