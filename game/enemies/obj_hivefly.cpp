// obj_hivefly: a small flyer that loops for ever below where it was placed,
// one pixel a frame with its heading turning 2 degrees a frame, paying the
// player no heed; the rest of its life is the enemy parent's.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::hivefly {

using namespace air;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_hivefly_Create_0;

// Degrees the heading turns each frame: a full turn in 180 frames.
constexpr double kTurnRate = 2;
constexpr double kAnimationScale = 0.5;

} // namespace enemies::hivefly

void Object_obj_hivefly_Create_0()
{
    using namespace enemies::hivefly;
    line(1);
    event_inherited();
    line(2);
    ini_state = hivefly_state_fly_circle;
    hurt_sprite = spr_hivefly_hurt;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    fly_timer = 0;
}

// ini(): the enemy's re-initialisation, then the loop from its start.
kit::Value Script_anon_40_1_40_qvl_Object_obj_hivefly_Create_0(kit::Args)
{
    using namespace enemies::hivefly;
    line(1);
    parent_ini();
    line(2);
    fly_timer = 0;
    return kit::Value();
}

kit::Value Script_hivefly_state_fly_circle(kit::Args)
{
    using namespace enemies::hivefly;
    line(1);
    sprite_index = spr_hivefly;
    line(2);
    fly_timer += kTurnRate;
    line(3);
    hspd = dcos(fly_timer);
    vspd = dsin(fly_timer);
    line(4);
    // Straight up or down the heading gives no side to face.
    if (hspd != 0) xscale = sign(hspd);
    line(5);
    ispeed = abs_of(hspd) * kAnimationScale;
    line(6);
    collide(undefined, undefined);
    line(7);
    animate_actor();
    return kit::Value();
}

} // namespace game
