// The player state swumbo_state_ground_pound: the swole dive. It falls at a
// fixed speed with a fresh attack area every frame, asks what lies below
// (a cannon, a rail, a dig hole, an exit opening, an autohole) and lands
// with a shockwave; action turns it into a side punch, jump into a jump.

#include "game/core/player_states/AutoholeEntry.h"
#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::ground_pound {

// The dive's fall speed, from its first frame.
constexpr double kFallSpeed = 6;
// The landing's rebound and the sprite frame the landing holds.
constexpr double kLandRebound = -2, kLandFrame = 5;
// The directions of the landing's two impact decals and their speed.
constexpr double kDecalDirs[] = {120, 50};
constexpr double kDecalSpeed = 0.9;

// The rail met by the dive: the player rides it from its top.
inline void MountRail(const Value& r)
{
    xgum = 2;
    ygum = 0.3;
    // The dive's attack area acts at once; the cannon step of this frame may
    // have removed it already.
    with(my_hitbox, [] { Update(); });
    PlatterPlay("grind_mount"_s);
    PlatterPlay(snd_grind_line);
    sprite_index = spr_tumbo_grind;
    y = r[bbox_top] - 22;
    screenpause(4);
    screenshake(5, 6);
    destroy_hitbox();
    iindex = 0;
    state = Value(swumbo_state_grind);
}

// The landing's shockwave: the rebound, two decals, the shake and a pause.
inline void Land()
{
    PlatterPlay("grounded"_s);
    iindex = kLandFrame;
    ispeed = 0;
    for (double d : kDecalDirs) {
        const Value inst = instance_create_layer(x, Value(y) + 16, "decals"_s, obj_impact);
        if (instance_exists(inst).Truth()) {
            inst[dir] = d;
            inst[spd] = kDecalSpeed;
        }
    }
    vspd = kLandRebound;
    screenshake(10, 5);
    screenpause(4);
    destroy_hitbox();
    state = Value(swumbo_state_normal);
    timrgp = 0;
}

// What both cancels do first.
inline void Cancel()
{
    destroy_hitbox();
    vspd = -tune.get()[gp_cancel];
    xgum = 1.4;
    ygum = 0.6;
    timrgp = 0;
}

} // namespace player_swole::ground_pound

// swumbo_state_ground_pound(): one frame of the swole dive.
kit::Value Script_swumbo_state_ground_pound(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::ground_pound;
    using core::player_pound_dash::ground_pound::AutoholeBlocked;
    using core::player_pound_dash::ground_pound::EnterAutohole;
    line(1);
    destroy_hitbox();
    ignore_owp = false;
    line(2);
    if (!hitbox_exists().Truth()) create_hitbox(x, y, spr_swumbo_groundpound, kSwoleHitFlags, 90);
    line(3);
    sprite_index = spr_swumbo_groundpound;
    line(4);
    const Value c = instance_place(x, y, obj_cannon);
    if (c != Value(noone) && !c[launching].get().Truth()) {
        timr2 = 0;
        enter_cannon(c);
        destroy_hitbox();
    }
    line(5);
    const Value r = instance_place(x, Value(y) + 1, obj_rail);
    if (r != Value(noone)) {
        MountRail(r);
        return Value();
    }
    line(6);
    Value h = instance_place(x, Value(y) + 1, obj_hole);
    if (h != Value(noone) && h[object_index] == Value(obj_hole_dir) && h[enter_dir] != "down"_s) h = noone;
    if (h != Value(noone)) {
        start_digging(h);
        return Value();
    }
    line(7);
    const Value e = instance_place(x, Value(y) + 1, obj_exit_opening);
    if (e != Value(noone)) {
        hspd = 0;
        vspd = 4;
        x = (e[bbox_left] + e[bbox_right]) * 0.5;
        state = Value(tumbo_state_exit_dig);
        static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, depth - 1);
        return Value();
    }
    line(8);
    const Value a = instance_place(x, Value(y) + 1, obj_autohole);
    if (a != Value(noone) && !AutoholeBlocked(a)) {
        if (a[direction] != 270) return Value();
        EnterAutohole(a, swumbo_state_autodig);
        return Value();
    }
    line(9);
    if (check_grounded(false).Truth()) {
        Land();
    } else {
        hspd = 0;
        vspd = kFallSpeed;
    }
    line(10);
    if (j_action_pressed && !grounded) {
        Cancel();
        iindex = 0;
        ispeed = 0.4;
        PlatterPlay("jump"_s);
        state = Value(swumbo_state_punch);
        return Value();
    }
    line(11);
    if (j_jump_pressed && !grounded) {
        Cancel();
        floating = true;
        PlatterPlay("jump"_s);
        state = Value(swumbo_state_normal);
        return Value();
    }
    line(12);
    check_spring();
    line(13);
    if (animate_actor().Truth()) iindex = Value(image_number) - 2;
    line(14);
    collide();
    line(15);
    if (Value(vspd) == 0) grounded = true;
    line(16);
    if (is_swimming().Truth()) on_enter_swim(true);
    return Value();
}

} // namespace game
