// obj_water: a water pool stretched to its size in the room. It is passive:
// the game manager's water renderer draws it from the members set here and
// from its own sprite, scale and bounding box.

#include "game/level/pools/PoolNames.h"

namespace game {

void Object_obj_water_Create_0()
{
    using namespace level::pools;
    line(1);
    image_alpha = 0.5;
    line(2);
    const Value h = Value(image_yscale) * 8 - 12;
    line(3);
    xscale = Value(image_xscale) / 2;
    line(4);
    yscale = h / 8 / 2;
}

// Draw: nothing; the renderer draws the pool.
void Object_obj_water_Draw_0()
{
    kit::line(1);
}

} // namespace game
