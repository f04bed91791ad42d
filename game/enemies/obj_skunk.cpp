// obj_skunk: sits still until the player comes near, then runs away from
// it leaving stink clouds behind, and at walls and ledges stops, stretches,
// waits and runs back; it patrols like that for good.

#include "game/enemies/GroundEnemyNames.h"

namespace game {

namespace enemies::skunk {

using namespace ground;

const kit::Script& IdleFn = anon_40_1_40_qvl_Object_obj_skunk_Create_0;
const kit::Script& RunFn = anon_40_2_40_qvl_Object_obj_skunk_Create_0;
const kit::Script& TurnFn = anon_40_3_40_qvl_Object_obj_skunk_Create_0;

constexpr double kSightBelow = 16, kPopOutTries = 8, kFallCap = 5;
constexpr double kLedgeReach = 2, kLedgeHalfWidth = 1, kLedgeDepth = 6;
constexpr double kCloudBehind = 16, kCloudUp = 10;

// Falls by the parent's gravity up to its cap; runs or stands by hspd.
void Fall()
{
    vspd = min(Value(vspd) + grav, kFallCap);
}

void ShowAnimated(const Value& sprite)
{
    sprite_index = sprite;
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
}

} // namespace enemies::skunk

void Object_obj_skunk_PreCreate_0()
{
    using namespace enemies::skunk;
    line(1);
    event_inherited();
    line(2);
    sight_w = 80;
}

void Object_obj_skunk_Create_0()
{
    using namespace enemies::skunk;
    line(1);
    event_inherited();
    line(2);
    idle_sprite = spr_skunk_idle;
    run_sprite = spr_skunk_run;
    hurt_sprite = spr_skunk_hurt;
    mask_index = idle_sprite;
    run_spd = 2.5;
    sight_h = 80;
    puff_rate = 6;
    puff_t = 0;
    turn_wait = 20;
    turn_t = 0;
    line(3);
    gnd = array_concat(get_ground_types(), get_one_way_solids());
    gummy_hurt_scale = 0.25;
    line(4);
    idle_state = method(IdleFn);
    run_state = method(RunFn);
    turn_state = method(TurnFn);
    ini_state = idle_state;
}

// idle_state: watches a box far higher above it than below for the
// player, then turns its back on it and runs.
kit::Value Script_anon_40_1_40_qvl_Object_obj_skunk_Create_0(kit::Args)
{
    using namespace enemies::skunk;
    line(1);
    ShowAnimated(idle_sprite);
    line(2);
    if (!instance_exists(obj_tumbo).Truth()) return kit::Value();
    const Value seen = collision_rectangle(Value(x) - sight_w, Value(y) - sight_h, Value(x) + sight_w,
                                           Value(y) + kSightBelow, obj_tumbo, false, true);
    if (seen == Value(noone)) return kit::Value();
    line(3);
    // With the player exactly level in x the facing stays.
    const Value d = sign(Value(x) - Value(obj_tumbo)[x]);
    if (d != 0) xscale = d;
    puff_t = 0;
    state = run_state;
    return kit::Value();
}

// run_state: out of the ground, the run, a turn at a wall or a ledge, and
// a cloud behind it every puff_rate frames while it is seen.
kit::Value Script_anon_40_2_40_qvl_Object_obj_skunk_Create_0(kit::Args)
{
    using namespace enemies::skunk;
    line(1);
    ShowAnimated(run_sprite);
    line(2);
    for (int i = 0; i < kPopOutTries && place_meeting(x, y, gnd).Truth(); ++i) y -= 1;
    line(3);
    Fall();
    hspd = Value(xscale) * run_spd;
    line(4);
    collide(undefined, undefined);
    line(5);
    const bool on_ground = place_meeting(x, Value(y) + 1, gnd).Truth();
    bool turn = hspd == 0;
    line(6);
    if (!turn && on_ground) {
        const Value probe = xscale < 0 ? Value(bbox_left) - kLedgeReach : Value(bbox_right) + kLedgeReach;
        const Value below = collision_rectangle(probe - kLedgeHalfWidth, Value(bbox_bottom) + 1,
                                                probe + kLedgeHalfWidth, Value(bbox_bottom) + kLedgeDepth, gnd,
                                                false, true);
        turn = below == Value(noone);
    }
    line(7);
    if (turn) {
        turn_t = turn_wait;
        AddGummy(0.8, 1.2, 4, 6);
        AddGummy(1, 1, 6);
        state = turn_state;
        return kit::Value();
    }
    line(8);
    puff_t += 1;
    if (puff_t >= puff_rate) {
        puff_t = 0;
        if (in_camera_view().Truth()) {
            const Value cloud = create_actor_instance(Value(x) - Value(xscale) * kCloudBehind, Value(y) - kCloudUp,
                                                      layer, obj_dust_stinky, undefined);
            cloud[depth] = Value(depth) + 1;
        }
    }
    return kit::Value();
}

// turn_state: stands turn_wait frames, then runs the other way.
kit::Value Script_anon_40_3_40_qvl_Object_obj_skunk_Create_0(kit::Args)
{
    using namespace enemies::skunk;
    line(1);
    ShowAnimated(idle_sprite);
    line(2);
    Fall();
    hspd = 0;
    collide(undefined, undefined);
    line(3);
    turn_t -= 1;
    if (turn_t <= 0) {
        xscale = -Value(xscale);
        state = run_state;
    }
    return kit::Value();
}

} // namespace game
