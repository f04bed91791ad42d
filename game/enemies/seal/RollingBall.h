#pragma once
// What the kicked rock roach and the seal's ball share once they roll free:
// the frame of their free physics (hits wearing off, the player riding,
// shoving and knocking them, gravity, the bounce off solids with its squash,
// the roll down to a stop or off a ledge) and the launch a counted hit gives
// them. Each step is told once here; where the ball differs (it floats in
// water and picks its sprite by its hitbox) the step branches on its kind.

#include "game/enemies/seal/BallNames.h"

namespace game::enemies::balls {

enum class Roller { Roach, SealBall };

// The free physics' numbers.
inline constexpr double kWearOffDelay = 60, kWearOffPeriod = 30;
inline constexpr double kGravity = 0.08, kFallCap = 5, kRestFall = 1.5, kRidePress = 2;
inline constexpr double kFriction = 0.8, kFloorBounce = 0.54, kStopSpeed = 0.01, kFastSpeed = 1.5;
inline constexpr double kLedgePull = 0.03, kLedgeSpeed = 3, kProbeBelow = 2;
inline constexpr double kWaterDrift = 0.4, kFloatSpeed = -0.8, kFloatStep = 0.2;
inline constexpr double kRiderPull = 0.5, kRiderPullBase = 0.3;
// The squash pairs: narrow and tall is 1 / 1.2 by 1.2.
inline constexpr double kSquash = 1.2, kSquashInverse = 0.8333333333333334;

// Whether the squash queue holds no running step (one that is no array counts as empty).
inline bool SquashIdle()
{
    const Value queue = gummies;
    return !queue.IsArray() || array_length(queue) == 0;
}

// The running steps of the squash queue.
inline double SquashSteps()
{
    const Value queue = gummies;
    return queue.IsArray() ? array_length(queue).Real() : 0;
}

// One frame of the free physics, self the roach or the ball.
inline void RollFrame(Roller kind)
{
    const bool roach = kind == Roller::Roach;
    line(1);
    timr -= 1;
    if (timr <= 0) {
        timr = kWearOffPeriod;
        hits = max(Value(hits) - Value(1), 0);
    }
    const Value player = Player();
    const bool present = player != Value(noone);
    line(2);
    if (present && grounded && player[bbox_bottom] <= Value(y)) {
        const Value me = id;
        bool lift = false;
        with(player, [&] {
            lift = roach ? place_meeting(x, Value(y) - 1, get_ground_types()).Truth()
                         : place_meeting(x, Value(y) - 1, me).Truth();
        });
        if (lift) player[y] = player[y] - Value(1);
    }
    line(3);
    const Value carrier = instance_place(x, Value(y) - 1, obj_tumbo);
    const bool touching = carrier != Value(noone);
    line(4);
    if (present && touching && player[bbox_bottom] <= Value(y)) {
        const Value ride = carrier[hspd];
        if (grounded) {
            hspd = ride;
            if (ride != 0) {
                carrier[x] = approach(carrier[x], x, abs_of(ride) * kRiderPull + kRiderPullBase);
            }
        } else {
            vspd = kRidePress;
            hspd = ride;
        }
    }
    line(5);
    if (present && touching && player[bbox_bottom] > Value(y)) {
        const Value top = player[bbox_top];
        if (top < Value(bbox_bottom) && top > Value(y)) vspd = min(-1, player[vspd] - Value(2));
        hspd = player[hspd];
    }
    line(6);
    Value hfactor = kFriction, vfactor = kFloorBounce;
    const bool water = !roach && Value(in_water) != Value(noone);
    if (water) {
        hfactor = abs_of(hspd) > kWaterDrift ? kFriction : 1.0;
        vfactor = 1;
        vspd = approach(vspd, kFloatSpeed, kFloatStep);
        hspd *= hfactor;
        grounded = false;
    } else if (check_grounded(undefined).Truth() && vspd < kRestFall) {
        vspd = min(vspd, 0);
    } else {
        vspd = clamp(Value(vspd) + kGravity, -kFallCap, kFallCap);
    }
    line(7);
    if (abs_of(hspd) < kStopSpeed) hspd = 0;
    line(8);
    const Value contact = collide_bounce(hfactor, vfactor);
    line(9);
    if (contact[collide_x].get().Truth() && SquashIdle()) {
        AddGummy(kSquashInverse, kSquash, 1);
        AddGummy(kSquash, kSquashInverse, 4);
    }
    line(10);
    if (contact[collide_y].get().Truth() && SquashIdle()) {
        AddGummy(kSquash, kSquashInverse, 1);
        AddGummy(kSquashInverse, kSquash, 4);
    }
    line(11);
    if (!water && !touching && (grounded || contact[collide_y].get().Truth())) {
        const Value ground = get_ground_types();
        const Value probe = Value(bbox_bottom) + kProbeBelow;
        if (collision_line(x, y, x, probe, ground, true, true) != Value(noone)) {
            hspd *= hfactor;
        } else {
            const Value left = collision_line(bbox_left, y, bbox_left, probe, ground, true, true);
            const Value right = collision_line(bbox_right, y, bbox_right, probe, ground, true, true);
            if (right == Value(noone)) hspd = approach(hspd, kLedgeSpeed, kLedgePull);
            if (left == Value(noone)) hspd = approach(hspd, -kLedgeSpeed, kLedgePull);
        }
    }
    line(12);
    if (abs_of(hspd) > kFastSpeed) {
        if (roach) {
            sprite_index = spr_rock_n_roach_ball;
        } else {
            sprite_index = hitbox_exists().Truth() ? Value(spr_seal_ball_attack) : Value(spr_seal_ball);
        }
        ispeed = sprite_get_speed(sprite_index);
        animate_actor();
    } else {
        destroy_hitbox();
        animate_actor(hspd);
        sprite_index = roach ? Value(spr_rock_n_roach_ball) : Value(spr_seal_ball_roll);
    }
    line(13);
    if (!grounded) mask_index = spr_generic_mask;
}

// Whether the attacker is a player ground-pounding, in either form. An
// attacker gone since its hit, or one without a state, is not.
inline bool AttackerPounds(const Value& attacker)
{
    if (!IsLive(attacker)) return false;
    const Value its = struct_get(attacker, "state"_s);
    return its == Value(actor_state_ground_pound) || its == Value(swumbo_state_ground_pound);
}

// The launch of a counted hit at speed s in direction dir: a hit straight up
// or down goes sideways away from the attacker, flattened; one straight
// sideways hops, stretched; the impact effect flies back opposite to the
// new motion.
inline void Launch(const Value& s, const Value& dir, bool squash, const Value& hop, const Value& damping)
{
    const Value attacker = hit_owner;
    line(14);
    hspd = lengthdir_x(s, dir);
    if (hspd == 0) {
        xgum = 1.5;
        ygum = 0.2;
        if (squash) {
            AddGummy(0.5, 1.5, 7);
            AddGummy(1, 1, 3);
        }
        // An attacker gone since its hit leaves no side to fly away from.
        if (IsLive(attacker)) hspd = s * sign(Value(x) - attacker[x]);
    }
    line(15);
    vspd = lengthdir_y(s, dir);
    if (vspd == 0) {
        xgum = 0.2;
        ygum = 1.5;
        if (squash) {
            AddGummy(1.5, 0.5, 7);
            AddGummy(1, 1, 3);
        }
        vspd = hop;
    }
    line(16);
    inst_create_momentum(x, y, Value(depth) - Value(1), obj_impact, point_direction(hspd, vspd, 0, 0), 2, damping,
                         undefined);
}

// The attacker's attack area, if any, spent: it hits nothing more.
inline void SpendAttackerHitbox()
{
    const Value attacker = hit_owner;
    if (!IsLive(attacker)) return;
    const Value box = struct_get(attacker, "my_hitbox"_s);
    if (IsLive(box)) box[is_dead] = true;
}

// The impact debris burst behind the roller.
inline void ImpactBurst()
{
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + Value(1));
}

// The drawing depth the player's layer gives, or undefined without a player.
inline Value PlayerLayerDepth()
{
    const Value player = Player();
    if (player == Value(noone)) return Value();
    return layer_get_depth(player[layer]);
}

} // namespace game::enemies::balls
