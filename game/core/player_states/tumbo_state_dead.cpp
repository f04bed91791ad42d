// The script asset tumbo_state_dead: the player's dying update, run once a
// frame while it is dying and gameplay is not frozen. The body tumbles and
// bounces inside the view for death_timer frames; then the onions held are
// lost, the screen jolts once more, the player is dead and the death
// particle controller takes the death on to the game manager.

#include "game/core/player_states/DeathNames.h"

namespace game {

namespace core::tumbo_state_dead {

// The state a dying player holds, so no ordinary state runs for it.
const kit::Script& NoState = anon_40_1_40_qvl_Script_tumbo_state_dead;

} // namespace core::tumbo_state_dead

// qvl_Script_tumbo_state_dead(), with self the player.
kit::Value Script_tumbo_state_dead(kit::Args)
{
    using namespace core::player_death;
    using core::tumbo_state_dead::NoState;
    line(1);
    if (brimble_outro().Truth()) {
        brimble_plane_rescue();
        return Value();
    }
    line(2);
    state = Value(NoState);
    line(3);
    sprite_index = dead_sprite;
    ispeed = 0;
    iindex = 0;
    line(4);
    vspd += Value(grav) * Value(1.2);
    line(5);
    hspd = approach(hspd, 0, 0.1);
    line(6);
    iangle += sign_of(hspd) * Value(90);
    line(7);
    arena_collide_bounce();
    line(8);
    animate_actor();
    line(9);
    if (Value(death_timer) > Value(0)) {
        death_timer -= 1;
        return Value();
    }
    line(10);
    hspd = 0;
    vspd = 0;
    line(11);
    const Value manager = Value(QV);
    const Value record = manager[data];
    record[onions] = 0;
    record[FlushCurrentOnionsCashedOut]();
    record[FlushLevelOnionsCollected]();
    record[FlushOnionsSpawned]();
    record[FlushTotalOnionsCollected]();
    line(12);
    screenpause(10);
    screenshake(15, 5);
    line(13);
    PlatterPlay(hurt_sound);
    line(14);
    manager[clear_callbacks]();
    line(15);
    death_state = integer(DEAD);
    line(16);
    instance_create_layer(x, y, layer, obj_death_particle_controller);
    return Value();
}

// The state of a dying player: nothing.
kit::Value Script_anon_40_1_40_qvl_Script_tumbo_state_dead(kit::Args)
{
    return kit::Value();
}

} // namespace game
