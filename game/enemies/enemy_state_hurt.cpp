// The dying phase: five frames frozen in the hurt sprite, then the launch
// away from the hit into the dead phase.

#include "game/enemies/EnemyNames.h"

namespace game {

namespace enemies::hurt {

// The player's facing, which turns a hit from above or below sideways; with
// no player in the room the launch has nothing to lean on.
Value PlayerXscale()
{
    if (!instance_exists(obj_tumbo).Truth()) return Value(0);
    return Value(obj_tumbo)[xscale];
}

} // namespace enemies::hurt

kit::Value Script_enemy_state_hurt(kit::Args)
{
    using namespace enemies;
    using namespace enemies::hurt;
    line(1);
    timr += 1;
    sprite_index = hurt_sprite;
    line(2);
    if (timr > 4) {
        timr = 0;
        iindex = 2;
        line(3);
        if (death_dir == 0) {
            vspd = -4;
            hspd = 6;
        } else if (death_dir == 90) {
            vspd = -8;
            hspd = hspd + Value(2) * PlayerXscale();
        } else if (death_dir == 180) {
            vspd = -4;
            hspd = -6;
        } else if (death_dir == 270) {
            vspd = 8;
            hspd = hspd + Value(2) * PlayerXscale();
        }
        line(4);
        if (super_dead) {
            hspd = hspd * Value(2);
            vspd = vspd * Value(2);
            screenshake(8, 2);
            screenpause(8);
        }
        line(5);
        death_state = integer(DEAD);
        line(6);
        collide_enemy_death();
    }
    line(7);
    destroy_hitbox();
    destroy_hurtbox();
    animate_actor();
    return Value();
}

} // namespace game
