// obj_frog: a hopping critter, higher and quicker than the bunny: 7 up and
// 2.1 sideways every 30 frames on the ground, turning on every hop.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::frog {

using namespace critters;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_frog_Create_0;
const kit::Script& JumpFn = anon_40_2_40_qvl_Object_obj_frog_Create_0;

constexpr double kHopSpeed = 2.1;

} // namespace enemies::frog

void Object_obj_frog_PreCreate_0()
{
    using namespace enemies::frog;
    line(1);
    event_inherited();
    DeclareBounds();
}

void Object_obj_frog_Create_0()
{
    using namespace enemies::frog;
    line(1);
    event_inherited();
    line(2);
    ini_state = bunny_state_hop;
    hurt_sprite = spr_frog_hurt;
    hop = spr_frog_hop;
    jump_height = 7;
    hop_timer_max = 30;
    hop_timer = hop_timer_max;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    jump = method(JumpFn);
}

// ini(): the actor's re-initialisation, then the hop sprite and a full rest.
kit::Value Script_anon_40_1_40_qvl_Object_obj_frog_Create_0(kit::Args)
{
    using namespace enemies::frog;
    line(1);
    parent_ini();
    line(2);
    sprite_index = hop;
    line(3);
    hop_timer = hop_timer_max;
    return kit::Value();
}

// jump(dir): take-off toward dir (+1 right, -1 left).
kit::Value Script_anon_40_2_40_qvl_Object_obj_frog_Create_0(kit::Args args)
{
    using namespace enemies::frog;
    const Value dir = args[0];
    line(1);
    vspd = -Value(jump_height);
    hspd = dir * kHopSpeed;
    xscale = dir;
    grounded = false;
    return kit::Value();
}

} // namespace game
