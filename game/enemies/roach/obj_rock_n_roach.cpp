// obj_rock_n_roach: a roach that paces a stretch of floor or ceiling from
// where it was placed, pausing and turning at each end; one placed upside
// down lets go when the player is about to pass beneath it and falls curled
// up, hurting on the way down. Its curled half (kicked, rolling, dying) is in
// obj_rock_n_roach_ball.cpp.

#include "game/enemies/seal/BallNames.h"

namespace game {

namespace enemies::roach {

using namespace balls;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& IdleFn = anon_40_2_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& MoveFn = anon_40_3_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& DropFn = anon_40_4_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& HitStateFn = anon_40_5_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& CeilingDropCheckFn = anon_40_6_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& OnHitFn = anon_40_7_40_qvl_Object_obj_rock_n_roach_Create_0;

// The frame rate the pause's seconds are given at.
constexpr double kFramesPerSecond = 60;
// The walking speeds: on a floor, and on a ceiling (or any scale not above 0.5).
constexpr double kFloorSpeed = 2, kCeilingSpeed = 1, kFloorAnimation = 1.5;
// The drop: where the player will be this many frames ahead, within this
// many pixels of the roach, below it by less than this many tiles.
constexpr double kLookAhead = 15, kDropReach = 32, kDropTiles = 8;
// The fall: gravity and its cap.
constexpr double kDropGravity = 0.3, kDropCap = 5;

} // namespace enemies::roach

void Object_obj_rock_n_roach_PreCreate_0()
{
    using namespace enemies::roach;
    line(1);
    event_inherited();
    line(2);
    leash_dist = 0;
    idle_move_time = 0;
}

void Object_obj_rock_n_roach_Create_0()
{
    using namespace enemies::roach;
    line(1);
    event_inherited();
    line(2);
    if (struct_get(id, "owning_seal"_s).IsUndefined()) owning_seal = noone;
    line(3);
    leash_dist = TileToDist(leash_dist);
    line(4);
    ini_x = xstart;
    ini_xscale = image_xscale;
    hurt_sprite = spr_rock_n_roach_hurt;
    line(5);
    parent_ini = ini;
    ini = method(IniFn);
    ini();
    line(6);
    idle_move_time = Value(idle_move_time) * kFramesPerSecond;
    line(7);
    idle_state = method(IdleFn);
    generate_binding_with_sdata("idle_state"_s, spr_rock_n_roach_idle, true);
    move_state = method(MoveFn);
    generate_binding_with_sdata("move_state"_s, spr_rock_n_roach_walk);
    line(8);
    ini_state = idle_state;
    line(9);
    drop_state = method(DropFn);
    hit_state = method(HitStateFn);
    line(10);
    AddToUpdateEvents(method(CeilingDropCheckFn));
    line(11);
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
}

// ini(): the actor's re-initialisation from the idle sprite, then the
// stretch from the start and the speed of its kind.
kit::Value Script_anon_40_1_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    line(1);
    sprite_index = idle_sprite;
    line(2);
    parent_ini();
    line(3);
    leash_x_max = Value(ini_x) + Value(leash_dist) * ini_xscale;
    target_x = leash_x_max;
    idle_time = 0;
    line(4);
    spd = yscale ? kFloorSpeed : kCeilingSpeed;
    return kit::Value();
}

// idle_state(): the pause at an end of the stretch, then a turn and the
// walk to the other end.
kit::Value Script_anon_40_2_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    line(1);
    set_sprite_data();
    animate_actor();
    line(2);
    idle_time += 1;
    if (idle_time >= idle_move_time) {
        idle_time = 0;
        state = move_state;
        xscale = -Value(xscale);
        target_x = xscale == ini_xscale ? Value(leash_x_max) : Value(ini_x);
    }
    return kit::Value();
}

// move_state(): the walk to target_x, x only: no gravity, no solids.
kit::Value Script_anon_40_3_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    line(1);
    set_sprite_data();
    line(2);
    // The floor roach animates half again as fast as its walk sprite. The
    // speed is taken from the state's own sprite data each frame: set_sprite_data
    // sets it only when the sprite changes, and scaling last frame's value
    // would compound into an ever faster animation.
    if (spd > 1) ispeed = Value(state)[ispeed] * kFloorAnimation;
    line(3);
    animate_actor();
    line(4);
    if (x != target_x) {
        xscale = sign(Value(target_x) - x);
        x = approach(x, target_x, spd);
    } else {
        state = idle_state;
    }
    return kit::Value();
}

// drop_state(): the curled fall, hurting while airborne, through any ground
// the roach starts inside; it stays curled where it lands.
kit::Value Script_anon_40_4_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    line(1);
    sprite_index = spr_rock_n_roach_ball;
    line(2);
    vspd = clamp(Value(vspd) + kDropGravity, -kDropCap, kDropCap);
    line(3);
    check_grounded(undefined);
    line(4);
    if (!grounded) {
        create_hitbox(x, y, idle_sprite, undefined, undefined, integer(kEnemyTeam), undefined);
    } else {
        destroy_hitbox();
    }
    line(5);
    if (place_meeting(x, y, get_ground_types()).Truth()) {
        y += vspd;
    } else {
        collide(undefined, undefined);
    }
    return kit::Value();
}

// The ceiling-drop check, each frame: a ceiling roach that is not curled
// drops when the player is about to pass below it with no solid between.
kit::Value Script_anon_40_6_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    line(1);
    if (yscale != -1) return kit::Value();
    const Value current = state;
    if (current == Value(drop_state) || current == Value(hit_state)) return kit::Value();
    if (!instance_exists(obj_tumbo).Truth()) return kit::Value();
    line(2);
    bool trigger = false;
    const Value below = TileToDist(kDropTiles);
    with(obj_tumbo, [&] {
        const Value ahead = Value(x) + Value(hspd) * kLookAhead;
        const Value rx = other[x], ry = other[y];
        trigger = abs_of(ahead - rx) < kDropReach && Value(y) > ry && Value(y) < ry + below;
    });
    line(3);
    if (trigger && collision_line(x, y, x, Value(obj_tumbo)[y], obj_solid, false, true) == Value(noone)) {
        state = drop_state;
    }
    return kit::Value();
}

} // namespace game
