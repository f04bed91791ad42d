// seq_menu_icon_spr(inst, list): an icon instance becomes a sprite item of
// the menu's record. The instance itself is hidden so the glyph is drawn
// once, with the menu's texts; the item holds the middle of the glyph's
// bounding box for an instance drawn with a top-left origin, the
// convention the prompt placement uses too.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

// A glyph may come as text (a key's name) or nothing at all, which
// sprite_exists would refuse with an error: only a number or an asset
// reference can name a sprite.
kit::Value menu_draw::PromptGlyph(double verb)
{
    using namespace kit;
    const Value g = InputIconGet(verb, undefined, undefined);
    const uint32_t kind = g.Kind();
    const bool may_be_sprite = kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_REF;
    return may_be_sprite && sprite_exists(g).Truth() ? g : Value(-1);
}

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
