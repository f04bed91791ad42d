// obj_fishpig_force_missile: a trigger on the fishpig boss's path. The
// first time the boss touches it, the boss stops for one forced missile and
// then rides on; the trigger is spent from then on.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

using namespace enemies::bosses::fishpig;

void Object_obj_fishpig_force_missile_Create_0()
{
    line(1);
    fired = false;
}

// Collision with the boss. A dying boss falling through an armed trigger is
// left to its fall: forcing a shot there would end its death and send it
// back along its path.
void Object_obj_fishpig_force_missile_Collision_obj_boss_fishpig()
{
    line(1);
    if (Value(fired).Truth()) return;
    bool dying = false;
    with(other, [&] { dying = Value(state) == Value(dying_like_a_pig); });
    if (dying) return;
    line(2);
    fired = true;
    with(other, [] {
        shots_fired = Value(current_max_shots) - 1;
        iindex = 0;
        state = forced_fire_state;
    });
}

} // namespace game
