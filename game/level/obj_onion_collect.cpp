// The collect sparkles obj_onion_collect and obj_onion_collect_big (its
// child, which differs only in its sprite): moved to "decals", played once
// at a random angle with a shadow, then gone.

#include "game/level/OnionNames.h"

namespace game {

namespace level::onion_collect {

using namespace level::onions;

const kit::Script& SparkleUpdateFn = anon_40_1_40_qvl_Object_obj_onion_collect_Create_0;

} // namespace level::onion_collect

void Object_obj_onion_collect_Create_0()
{
    using namespace level::onion_collect;
    line(1);
    event_inherited();
    line(2);
    layer = layer_get_id("decals"_s);
    Update = method(SparkleUpdateFn);
    ispeed = 0.2;
    iindex = 0;
    dir = 0;
    spd = 0;
    hspd = 0;
    vspd = 0;
    line(3);
    iangle = random_range(0, 360);
}

// Draw: a black half-alpha shadow 2 pixels right and down, then the sparkle.
void Object_obj_onion_collect_Draw_0()
{
    using namespace level::onion_collect;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x + 2, y + 2, image_xscale, image_yscale, iangle, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, image_xscale, image_yscale, iangle, image_blend, image_alpha);
}

// Update(): one pass of the animation, then the sparkle removes itself.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_collect_Create_0(kit::Args)
{
    using namespace level::onion_collect;
    line(1);
    if (animate_actor().Truth()) instance_destroy();
    return Value();
}

} // namespace game
