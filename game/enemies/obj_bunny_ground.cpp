// obj_bunny_ground: a bunny that hops only while the player is near, after
// a settling spell in which it hops wherever the player is. Its rest and
// hop length come from where it stands, so a group of them is not in step.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::bunny_ground {

using namespace critters;

const kit::Script& JumpFn = anon_40_1_40_qvl_Object_obj_bunny_ground_Create_0;
const kit::Script& FarStateFn = anon_40_2_40_qvl_Object_obj_bunny_ground_Create_0;
const kit::Script& IniFn = anon_40_3_40_qvl_Object_obj_bunny_ground_Create_0;

constexpr double kSettleFrames = 120;
constexpr double kNearX = 320, kNearY = 240;

} // namespace enemies::bunny_ground

void Object_obj_bunny_ground_PreCreate_0()
{
    using namespace enemies::bunny_ground;
    line(1);
    event_inherited();
    line(2);
    hop_wait = -1;
    hop_dist = -1;
}

void Object_obj_bunny_ground_Create_0()
{
    using namespace enemies::bunny_ground;
    line(1);
    event_inherited();
    line(2);
    const Value h = (x * 7 + y * 13) % 97;
    line(3);
    hop_timer_max = hop_wait < 1 ? h % 30 + 35 : Value(hop_wait);
    line(4);
    hop_start = h % hop_timer_max + 1;
    line(5);
    hop_spd = hop_dist < 0 ? (h % 4 - 1.5) * 0.2 + 2 : hop_dist * 0.0375;
    line(6);
    jump = method(JumpFn);
    settle = kSettleFrames;
    far_state = method(FarStateFn);
    ini_state = far_state;
    line(7);
    ground_ini = ini;
    ini = method(IniFn);
    line(8);
    hop_timer = hop_start;
}

// jump(dir): take-off toward dir at this bunny's own hop speed.
kit::Value Script_anon_40_1_40_qvl_Object_obj_bunny_ground_Create_0(kit::Args args)
{
    using namespace enemies::bunny_ground;
    const Value dir = args[0];
    line(1);
    vspd = -Value(jump_height);
    hspd = dir * hop_spd;
    xscale = dir;
    grounded = false;
    return kit::Value();
}

// far_state(): the hop while settling or while the player is near; frozen
// in place otherwise.
kit::Value Script_anon_40_2_40_qvl_Object_obj_bunny_ground_Create_0(kit::Args)
{
    using namespace enemies::bunny_ground;
    line(1);
    if (settle > 0) {
        settle = settle - 1;
        bunny_state_hop();
        return kit::Value();
    }
    line(2);
    if (instance_exists(obj_tumbo).Truth()) {
        const Value player = Value(obj_tumbo);
        if (abs(x - player[x]) > kNearX || abs(y - player[y]) > kNearY) return kit::Value();
    }
    line(3);
    bunny_state_hop();
    return kit::Value();
}

// ini(): the bunny's re-initialisation, then its own first countdown and a
// fresh settling spell.
kit::Value Script_anon_40_3_40_qvl_Object_obj_bunny_ground_Create_0(kit::Args)
{
    using namespace enemies::bunny_ground;
    line(1);
    ground_ini();
    line(2);
    hop_timer = hop_start;
    settle = kSettleFrames;
    return kit::Value();
}

} // namespace game
