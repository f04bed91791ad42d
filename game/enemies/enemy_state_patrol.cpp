// The patrol: walk between two turn points, idle at each for wait frames,
// and stop and turn where the ground ends in front.

#include "game/enemies/EnemyNames.h"

namespace game {

namespace enemies::patrol {

// Idles on a turn point until wait frames have passed, then walks off
// facing facing.
void AtTurnPoint(double facing)
{
    if (timr > wait) {
        timr = 0;
        xscale = facing;
        sprite_index = walk_sprite;
        hspd = Value(facing) * wlkspd;
    } else {
        hspd = 0;
        timr += 1;
        sprite_index = idle_sprite;
    }
}

} // namespace enemies::patrol

kit::Value Script_enemy_state_patrol(kit::Args)
{
    using namespace enemies;
    using namespace enemies::patrol;
    line(1);
    if (x == tar_right) {
        AtTurnPoint(-1);
    } else if (x == tar_left) {
        AtTurnPoint(1);
    }
    line(2);
    animate_actor();
    line(3);
    collide(undefined, undefined);
    line(4);
    const Value waters = get_water_types();
    bool ground = place_meeting(x, y, waters[0]).Truth() || place_meeting(x, y, waters[1]).Truth();
    if (!ground) {
        ground = instance_place(x + Value(xscale) * sprite_width, y + Value(5), get_ground_types()) != Value(noone);
    }
    line(5);
    if (!ground) {
        hspd = 0;
        sprite_index = idle_sprite;
        if (xscale) {
            tar_right = x;
        } else {
            tar_left = x;
        }
    }
    return Value();
}

} // namespace game
