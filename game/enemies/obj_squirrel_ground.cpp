// obj_squirrel_ground: a squirrel whose pause and the phase of its patrol
// timer come from where it was placed, so that a group of them is not in
// step; it may walk a set distance left of its start, or (distance 0)
// stand and only turn round at that interval.

#include "game/enemies/GroundEnemyNames.h"

namespace game {

namespace enemies::squirrel_ground {

using namespace ground;

const kit::Script& StandFlipFn = anon_40_1_40_qvl_Object_obj_squirrel_ground_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_squirrel_ground_Create_0;

constexpr double kHashX = 7, kHashY = 13, kHashMod = 97;
constexpr double kWaitSpread = 60, kShiftSteps = 4, kShiftStep = 8;

} // namespace enemies::squirrel_ground

void Object_obj_squirrel_ground_PreCreate_0()
{
    using namespace enemies::squirrel_ground;
    line(1);
    event_inherited();
    line(2);
    wait_time = -1;
    walk_dist = -1;
}

void Object_obj_squirrel_ground_Create_0()
{
    using namespace enemies::squirrel_ground;
    line(1);
    event_inherited();
    line(2);
    // The remainder keeps the dividend's sign, as the script's mod does.
    const Value h = (Value(x) * kHashX + Value(y) * kHashY) % Value(kHashMod);
    line(3);
    wait_base = wait_time < 0 ? h % Value(kWaitSpread) + kWaitSpread : Value(wait_time);
    line(4);
    timr_start = h % max(wait_base, 1);
    line(5);
    if (walk_dist >= 0) {
        tar_left = tar_start - walk_dist;
    } else {
        tar_left = tar_left - (h % Value(kShiftSteps)) * kShiftStep;
    }
    line(6);
    stand_flip = method(StandFlipFn);
    if (walk_dist == 0) ini_state = stand_flip;
    line(7);
    ground_ini = ini;
    ini = method(IniFn);
    line(8);
    timr = timr_start;
    wait = wait_base;
}

// stand_flip: stands where it is and turns round once its timer passes
// the wait.
kit::Value Script_anon_40_1_40_qvl_Object_obj_squirrel_ground_Create_0(kit::Args)
{
    using namespace enemies::squirrel_ground;
    line(1);
    timr += 1;
    line(2);
    if (timr > wait) {
        timr = 0;
        xscale = -Value(xscale);
    }
    line(3);
    animate_actor();
    return kit::Value();
}

// ini: the framework's reset, then this squirrel's own timer phase and
// pause again.
kit::Value Script_anon_40_2_40_qvl_Object_obj_squirrel_ground_Create_0(kit::Args)
{
    using namespace enemies::squirrel_ground;
    line(1);
    ground_ini();
    line(2);
    timr = timr_start;
    wait = wait_base;
    return kit::Value();
}

} // namespace game
