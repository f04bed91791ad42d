// obj_squirrel: a small walker on the shared patrol at a pixel a frame,
// with the parent's wait at each turn point.

#include "game/enemies/GroundEnemyNames.h"

namespace game {

namespace enemies::squirrel {

using namespace ground;

constexpr double kWalkSpeed = 1;

} // namespace enemies::squirrel

void Object_obj_squirrel_PreCreate_0()
{
    using namespace enemies::squirrel;
    line(1);
    event_inherited();
    line(2);
    bounds_left = 100;
    bounds_right = 0;
}

void Object_obj_squirrel_Create_0()
{
    using namespace enemies::squirrel;
    line(1);
    event_inherited();
    line(2);
    ini_state = enemy_state_patrol;
    hurt_sprite = spr_squirrel_hurt;
    walk_sprite = spr_squirrel_walk;
    idle_sprite = spr_squirrel_idle;
    wlkspd = kWalkSpeed;
    line(3);
    tar_start = x;
    tar_left = tar_start + bounds_left;
    tar_right = tar_start + bounds_right;
}

} // namespace game
