// obj_dirt: a clod of dirt the digging player throws up. It turns at a
// random angle, animates and shrinks away within 27 updates; a clod born
// outside the camera view goes at once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::dirt {

using namespace kit;

Var Update{"Update"}, xscale{"xscale"}, yscale{"yscale"}, ispeed{"ispeed"}, iindex{"iindex"}, iangle{"iangle"},
    x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_blend{"image_blend"}, image_alpha{"image_alpha"};

Builtin event_inherited{"event_inherited"}, instance_destroy{"instance_destroy"}, lerp{"lerp"},
    random_range{"random_range"}, draw_sprite_ext{"draw_sprite_ext"};

} // namespace fx::dirt

void Object_obj_dirt_Create_0()
{
    using namespace fx::dirt;
    line(1);
    if (!in_camera_view().Truth()) {
        instance_destroy(self, false);
        return;
    }
    line(2);
    event_inherited();
    line(3);
    Update = method(anon_40_193_40_qvl_Object_obj_dirt_Create_0);
    line(4);
    yscale = 1;
    xscale = 1;
    ispeed = 0.2;
    iindex = 0;
    iangle = random_range(0, 360);
}

kit::Value Script_anon_40_193_40_qvl_Object_obj_dirt_Create_0(kit::Args)
{
    using namespace fx::dirt;
    line(1);
    xscale = lerp(xscale, 0, 0.07);
    line(2);
    // From the xscale just shrunk, so yscale stays 93 % of it.
    yscale = lerp(xscale, 0, 0.07);
    line(3);
    if (xscale <= 0.15) instance_destroy();
    line(4);
    animate_actor();
    return Value();
}

void Object_obj_dirt_Draw_0()
{
    using namespace fx::dirt;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

} // namespace game
