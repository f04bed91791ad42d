// actor_state_cannon: the normal form waits hidden in a cannon, riding along
// while the cannon holds it loaded, until an action press with no solid over
// the player asks the cannon to fire. The swole form's wait differs in its
// pose, its floating loop and the frozen frame a press adds.

#include "game/core/player_states/CannonNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_cannon {

void WaitInCannon(const Value& wait_sprite, const Value& float_loop, bool normal_form)
{
    line(1);
    // Every frame, so a box another source gave the player meanwhile goes.
    destroy_hitbox();
    destroy_hurtbox();
    line(2);
    PlatterStop(float_loop);
    line(3);
    sprite_index = wait_sprite;
    visible = false;
    if (normal_form) skip_draw = true;
    line(4);
    const Value cannon = instance_place(x, y, obj_cannon);
    line(5);
    if (cannon == Value(noone)) return;
    if (cannon[loaded].get().Truth()) {
        x = cannon[x];
        y = cannon[y];
    }
    line(6);
    const Value blocker = instance_place(x, y, obj_solid);
    line(7);
    if (j_action_pressed.get().Truth() && blocker == Value(noone)) {
        with(obj_tumbo, [] { from_cannon = true; });
        line(8);
        cannon[fire_ze_cannons]();
        line(9);
        if (normal_form) {
            const Value manager = Value(QV);
            manager[pause_frames] = manager[pause_frames] + 1;
        }
    }
}

} // namespace player_cannon

kit::Value Script_actor_state_cannon(kit::Args)
{
    using namespace player_cannon;
    WaitInCannon(normal_wait_sprite, normal_float_loop, true);
    return Value();
}

} // namespace game
