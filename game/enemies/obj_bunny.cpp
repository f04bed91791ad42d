// obj_bunny: a critter that hops to and fro where it is placed, resting 50
// frames between hops of 4 up and 2 sideways.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::bunny {

using namespace critters;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_bunny_Create_0;
const kit::Script& JumpFn = anon_40_2_40_qvl_Object_obj_bunny_Create_0;

constexpr double kHopSpeed = 2;

} // namespace enemies::bunny

void Object_obj_bunny_PreCreate_0()
{
    using namespace enemies::bunny;
    line(1);
    event_inherited();
    DeclareBounds();
}

void Object_obj_bunny_Create_0()
{
    using namespace enemies::bunny;
    line(1);
    event_inherited();
    line(2);
    ini_state = bunny_state_hop;
    idle_sprite = spr_bunny;
    hurt_sprite = spr_bunny_hurt;
    jump_height = 4;
    hop_timer_max = 50;
    hop_timer = hop_timer_max;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    jump = method(JumpFn);
}

// ini(): the actor's re-initialisation, then the bunny's own sprite and a
// full rest before the first hop.
kit::Value Script_anon_40_1_40_qvl_Object_obj_bunny_Create_0(kit::Args)
{
    using namespace enemies::bunny;
    line(1);
    parent_ini();
    line(2);
    sprite_index = idle_sprite;
    hop_timer = hop_timer_max;
    return kit::Value();
}

// jump(dir): take-off toward dir (+1 right, -1 left).
kit::Value Script_anon_40_2_40_qvl_Object_obj_bunny_Create_0(kit::Args args)
{
    using namespace enemies::bunny;
    const Value dir = args[0];
    line(1);
    vspd = -Value(jump_height);
    hspd = kHopSpeed * dir;
    xscale = dir;
    grounded = false;
    return kit::Value();
}

} // namespace game
