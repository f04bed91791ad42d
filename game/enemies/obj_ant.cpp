// obj_ant: an ant that paces a short leash from where it was placed and
// carries on its back whatever carriable object it stands in, easing a new
// load on over 8 frames; it lets go when it is hit or the load starts to
// die, and its ini gives back the load it was placed with.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::ant {

using namespace air;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_ant_Create_0;
const kit::Script& CarryFn = anon_40_2_40_qvl_Object_obj_ant_Create_0;
const kit::Script& IdleFn = anon_40_3_40_qvl_Object_obj_ant_Create_0;
const kit::Script& MoveFn = anon_40_4_40_qvl_Object_obj_ant_Create_0;
const kit::Script& OnHitFn = anon_40_5_40_qvl_Object_obj_ant_Create_0;
const kit::Script& OnHitOtherFn = anon_40_6_40_qvl_Object_obj_ant_Create_0;

// The easing: the share of the distance closed each frame on each axis, and
// the progress a frame (8 frames from 0 to 1).
constexpr double kEaseX = 0.35, kEaseY = 0.15, kCarryStep = 0.125;
// The load sits this far below the top of the ant's box.
constexpr double kLoadSink = 2;
constexpr int64_t kPlayerTeam = 2;

inline bool Carrying()
{
    return IsLive(carrying_obj);
}

} // namespace enemies::ant

void Object_obj_ant_PreCreate_0()
{
    using namespace enemies::ant;
    line(1);
    event_inherited();
    line(2);
    leash_dist = 8;
    idle_time = 2;
}

void Object_obj_ant_Create_0()
{
    using namespace enemies::ant;
    line(1);
    event_inherited();
    line(2);
    idle_sprite = sprite_index;
    hurt_sprite = idle_sprite;
    line(3);
    leash_dist = TileToDist(leash_dist);
    line(4);
    carrying_obj = instance_place(x, y, get_carriable_types());
    ini_carry = carrying_obj;
    line(5);
    carry_t = 1;
    line(6);
    // The ant's own contact rule is in place before its first ini makes its
    // hitbox: the enemy's standard one would break the block it stands in
    // at once.
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    line(7);
    parent_ini = ini;
    ini = method(IniFn);
    ini();
    line(8);
    AddToPreUpdateEvents(method(CarryFn));
    line(9);
    state_idle = method(IdleFn);
    state_move = method(MoveFn);
    ini_state = state_idle;
}

// ini(): the actor's re-initialisation, the load the ant was placed with
// given back and put in place at once, and the leash from the start.
kit::Value Script_anon_40_1_40_qvl_Object_obj_ant_Create_0(kit::Args)
{
    using namespace enemies::ant;
    line(1);
    sprite_index = idle_sprite;
    line(2);
    parent_ini();
    line(3);
    if (carrying_obj != ini_carry) {
        const Value load = carrying_obj;
        if (IsLive(load)) load[held] = false;
        carrying_obj = ini_carry;
    }
    line(4);
    carry_t = 1;
    line(5);
    ini_x = xstart;
    ini_xscale = xscale;
    leash_x_max = ini_x + leash_dist * ini_xscale;
    target_x = leash_x_max;
    spd = 1;
    timr = 0;
    return kit::Value();
}

// The carry step, before the state moves the ant: a dying load let go, a
// new one taken up where the ant stands, the load eased or put on its back.
kit::Value Script_anon_40_2_40_qvl_Object_obj_ant_Create_0(kit::Args)
{
    using namespace enemies::ant;
    line(1);
    if (Carrying() && Value(carrying_obj)[death_state] != 0) {
        const Value load = carrying_obj;
        load[held] = false;
        carrying_obj = noone;
    }
    line(2);
    if (!Carrying()) {
        carrying_obj = instance_place(x, y, get_carriable_types());
        const Value found = carrying_obj;
        if (found != noone && found[death_state] != 0) carrying_obj = noone;
        carry_t = 0;
    }
    line(3);
    if (Carrying()) {
        const Value load = carrying_obj;
        const Value tx = x;
        const Value ty = Value(bbox_top) - load[sprite_yoffset] + kLoadSink;
        load[held] = true;
        if (carry_t < 1) {
            load[x] = lerp(load[x], tx, kEaseX);
            load[y] = lerp(load[y], ty, kEaseY);
        } else {
            load[x] = tx;
            load[y] = ty;
        }
    }
    line(4);
    carry_t = min(carry_t + kCarryStep, 1);
    return kit::Value();
}

// state_idle(): stands for idle_time seconds, then turns and walks to the
// other end of its leash.
kit::Value Script_anon_40_3_40_qvl_Object_obj_ant_Create_0(kit::Args)
{
    using namespace enemies::ant;
    line(1);
    sprite_index = Carrying() ? Value(spr_ant_idle_carry) : Value(idle_sprite);
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    line(2);
    timr += 1;
    if (timr >= Value(idle_time) * game_get_speed(0)) {
        xscale = -Value(xscale);
        timr = 0;
        state = state_move;
        target_x = xscale == ini_xscale ? Value(leash_x_max) : Value(ini_x);
    }
    return kit::Value();
}

// state_move(): walks to target_x at spd, then stands again.
kit::Value Script_anon_40_4_40_qvl_Object_obj_ant_Create_0(kit::Args)
{
    using namespace enemies::ant;
    line(1);
    sprite_index = Carrying() ? Value(spr_ant_walk_carry) : Value(spr_ant_walk);
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    line(2);
    if (x != target_x) {
        xscale = sign(target_x - x);
        x = approach(x, target_x, spd);
    } else {
        state = state_idle;
    }
    return kit::Value();
}

// on_hit(hit): the load is let go, then the enemy's own hit handling.
kit::Value Script_anon_40_5_40_qvl_Object_obj_ant_Create_0(kit::Args args)
{
    using namespace enemies::ant;
    const Value hit = args[0];
    line(1);
    if (Carrying()) {
        const Value load = carrying_obj;
        load[held] = false;
    }
    line(2);
    return parent_on_hit(hit);
}

// on_hit_other(hurtbox, flags, hit_dir): the hitbox's default results, never
// a success on the player's team; no combo handling.
kit::Value Script_anon_40_6_40_qvl_Object_obj_ant_Create_0(kit::Args args)
{
    using namespace enemies::ant;
    const Value hurtbox = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    if (hurtbox[team] == Value(kPlayerTeam)) res[hit_success] = false;
    return res;
}

} // namespace game
