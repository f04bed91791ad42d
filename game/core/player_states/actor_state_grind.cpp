// The script file actor_state_grind: the player's state while it grinds a
// straight or moving rail. It keeps no place along the rail: each frame it
// looks for the rail under itself, is carried by the rail's own movement,
// drives sideways at the grind speed and leaves when the rail runs out, on
// a jump or against a wrecking ball.

#include "game/level/rails/RailNames.h"

namespace game {

namespace player_grind {

using namespace level::rails;

inline Var collide_x{"collide_x"}, xinst{"xinst"}, yinst{"yinst"};

// First frame of the looping part of the grind animation.
constexpr double kLoopFrame = 5;
// The speed during the mount frames, the gain per frame after them and the
// grind speed itself.
constexpr double kMountSpeed = 2, kGain = 2, kGrindSpeed = 4;
// Dust: a puff when timr passes this, this far below the origin.
constexpr double kDustPeriod = 5, kDustDrop = 18;
// The grind hitbox's and the jump hitbox's flags and hit directions.
constexpr double kGrindFlags = 3, kGrindDir = 270, kJumpFlags = 0, kJumpDir = 90;
// The hop off the rail; the drop against a wrecking ball.
constexpr double kHop = -4, kDrop = -1;

// Leaving with a hop: the loop stops, the hop sounds, the animation starts over.
void HopOff()
{
    GrindStop(snd_grind_line);
    GrindPlay("grind_mount"_s);
    GrindPlay("jump"_s);
    iindex = 0;
    loop_me = false;
    vspd = kHop;
    state = Value(actor_state_normal);
}

void JumpHitbox()
{
    create_hitbox(x, y, spr_hitbox_jump, integer(kJumpFlags), kJumpDir, 0, false);
}

bool IsWreckingBall(const Value& inst)
{
    return !inst.IsUndefined() && inst != Value(noone) && instance_exists(inst).Truth() &&
           inst[object_index] == Value(obj_wrecking_ball);
}

bool TouchesWreckingBall(const Value& c)
{
    const bool hit = IsWreckingBall(c[xinst]);
    return hit || IsWreckingBall(c[yinst]);
}

// Carried by the rail's last movement: sideways against the walls, up or
// down unless rising would push the player into a ceiling it is not in yet.
void FollowRail(const Value& r, const Value& old_mask)
{
    const Value mx = r[simulate_last_move_x]();
    const Value my = r[simulate_last_move_y]();
    const Value h = hspd, v = vspd;
    hspd = mx;
    vspd = 0;
    collide();
    hspd = h;
    vspd = v;
    bool stuck = false;
    if (my < 0) {
        mask_index = old_mask;
        const Value solids = get_solid_types("one-way"_s);
        stuck = !place_meeting(x, y, solids).Truth() && place_meeting(x, Value(y) + my, solids).Truth();
        mask_index = spr_grind_mask;
    }
    if (!stuck) y += my;
}

} // namespace player_grind

// actor_state_grind(): one frame on a straight rail.
kit::Value Script_actor_state_grind(kit::Args)
{
    using namespace player_grind;
    line(1);
    sprite_index = spr_tumbo_grind;
    line(2);
    create_hitbox(x, y, sprite_index, integer(kGrindFlags), kGrindDir, 0);
    line(3);
    if (loop_me) iindex = max(iindex, kLoopFrame);
    line(4);
    if (Value(iindex) >= kLoopFrame) {
        loop_me = true;
        hspd += Value(xscale) * kGain;
        hspd = clamp(hspd, -kGrindSpeed, kGrindSpeed);
    } else {
        hspd = Value(xscale) * kMountSpeed;
    }
    line(5);
    ignore_owp = true;
    line(6);
    timr += 1;
    if (Value(timr) > kDustPeriod) {
        timr = 0;
        instance_create_depth(x, Value(y) + kDustDrop, depth, obj_dust);
    }
    line(7);
    const Value old_mask = mask_index;
    mask_index = spr_grind_mask;
    const Value r = instance_place(x, y, obj_rail);
    line(8);
    if (r != Value(noone)) FollowRail(r, old_mask);
    line(9);
    mask_index = old_mask;
    line(10);
    vspd = 0;
    const Value c = collide_bounce(1, 1);
    line(11);
    if (c[collide_x].get().Truth()) xscale = -Value(xscale);
    line(12);
    if (r == Value(noone)) {
        HopOff();
        hspd += Value(xscale) * kGain;
        JumpHitbox();
    }
    line(13);
    if (TouchesWreckingBall(c)) {
        GrindStop(snd_grind_line);
        vspd = kDrop;
        state = Value(actor_state_normal);
    }
    line(14);
    animate_actor();
    line(15);
    if (j_jump_pressed) {
        HopOff();
        destroy_hitbox();
        if (abs(hspd) >= kGrindSpeed) JumpHitbox();
    }
    return Value();
}

} // namespace game
