// obj_nonty_mole_underground: the mole's body in the underground world. It
// walks its stretch of tunnel and back, squashing and turning at each end
// or at a wall, and hurts the player on contact; a linked surface mole is
// marked dead with it.

#include "game/enemies/mole/MoleNames.h"

namespace game {

namespace enemies::mole::underground {

using namespace mole;

const kit::Script& DeathFn = anon_40_1_40_qvl_Object_obj_nonty_mole_underground_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_nonty_mole_underground_Create_0;
const kit::Script& MoveFn = anon_40_3_40_qvl_Object_obj_nonty_mole_underground_Create_0;
const kit::Script& TurnFn = anon_40_4_40_qvl_Object_obj_nonty_mole_underground_Create_0;

constexpr double kWalkSpeed = 1;

// The attack area's hit direction along the facing: 0 right, 180 left.
Value FacingDirection()
{
    return darctan2(0, xscale);
}

} // namespace enemies::mole::underground

void Object_obj_nonty_mole_underground_PreCreate_0()
{
    using namespace enemies::mole::underground;
    line(1);
    event_inherited();
    line(2);
    surface_body = noone;
    leash_dist = 5;
}

void Object_obj_nonty_mole_underground_Create_0()
{
    using namespace enemies::mole::underground;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    has_ini_hurtbox = false;
    idle_sprite = spr_nonty_mole_underground_idle;
    hurt_sprite = spr_nonty_mole_underground_hurt;
    leash_dist = TileToDist(leash_dist);
    max_hits = 1;
    line(3);
    if (surface_body != noone) AddToSelfDeathEvents(method(DeathFn));
    line(4);
    ini_x = xstart;
    ini_xscale = image_xscale;
    line(5);
    parent_ini = ini;
    ini = method(IniFn);
    line(6);
    move_state = method(MoveFn);
    turn_around_state = method(TurnFn);
    ini_state = move_state;
}

// The death callback: the surface mole marked dead and frozen with it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_nonty_mole_underground_Create_0(kit::Args)
{
    using namespace enemies::mole::underground;
    line(1);
    if (!ActivateLinkedBody(surface_body)) return kit::Value();
    const Value body = surface_body;
    line(2);
    body[death_state] = integer(DEAD);
    line(3);
    instance_deactivate_object(body);
    return kit::Value();
}

// ini(): back at the start facing as placed, walking to the far end, with
// a vulnerable area of its own mask.
kit::Value Script_anon_40_2_40_qvl_Object_obj_nonty_mole_underground_Create_0(kit::Args)
{
    using namespace enemies::mole::underground;
    line(1);
    parent_ini();
    line(2);
    xscale = ini_xscale;
    line(3);
    leash_x_max = ini_x + leash_dist * ini_xscale;
    target_x = leash_x_max;
    spd = kWalkSpeed;
    timr = 0;
    line(4);
    const Value box = my_hitbox;
    box[hit_dir] = FacingDirection();
    line(5);
    create_hurtbox(x, y, spr_nonty_mole_underground_mask, integer(kMoleTeam));
    return kit::Value();
}

// move_state(): walking to target_x; arriving there or meeting a wall
// starts the squash of a turn. The turn itself reverses the facing, once,
// so after a wall the mole walks back toward the end it came from.
kit::Value Script_anon_40_3_40_qvl_Object_obj_nonty_mole_underground_Create_0(kit::Args)
{
    using namespace enemies::mole::underground;
    line(1);
    const Value walls = get_wall_types();
    line(2);
    const Value move = Value(spd) * xscale;
    const Value blocked = instance_place(x + move, y, walls);
    line(3);
    animate_actor();
    line(4);
    bool turn = blocked != noone;
    line(5);
    if (!turn) {
        x = approach(x, target_x, spd);
        turn = x == target_x;
    }
    line(6);
    if (turn) {
        AddGummy(0.5, 1.3, 8);
        state = turn_around_state;
    }
    return kit::Value();
}

// turn_around_state(): once the squash has played, the stretch back, the
// facing reversed and the other end made the target.
kit::Value Script_anon_40_4_40_qvl_Object_obj_nonty_mole_underground_Create_0(kit::Args)
{
    using namespace enemies::mole::underground;
    line(1);
    if (array_length(gummies) > 0) return kit::Value();
    line(2);
    AddGummy(1.6, 0.8, 4);
    AddGummy(1, 1, 6);
    xscale = -Value(xscale);
    image_xscale = xscale;
    const Value box = my_hitbox;
    box[hit_dir] = FacingDirection();
    line(3);
    if (target_x == ini_x) {
        target_x = leash_x_max;
    } else if (target_x == leash_x_max) {
        target_x = ini_x;
    }
    line(4);
    state = move_state;
    return kit::Value();
}

} // namespace game
