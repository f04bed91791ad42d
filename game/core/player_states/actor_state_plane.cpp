// The player state actor_state_plane: flying the plane. The direction input
// sets a target speed (plus an air current's push, capped in length) that
// the speeds approach; the nose leans with the climb, the engine's pitch
// follows the flying speed, exhaust puffs trail behind, and action lunges
// into the plane punch.

#include "game/core/player_states/PlaneNames.h"

namespace game {

namespace player_plane::flight {

// The lunge along the nose, with its attack area, into the plane punch.
inline void Lunge()
{
    ispeed = kPunchFrameSpeed;
    sprite_index = spr_tumbo_plane_punch;
    iindex = 0;
    xgum = kLungeGum;
    ygum = kLungeGum;
    PlatterPlay("punch"_s);
    const Value boost = Value(planespd) * kLungeFactor;
    hspd += lengthdir_x(boost, iangle);
    vspd += lengthdir_y(boost, iangle);
    create_hitbox(x, y, spr_tumbo_plane_punch, 1);
    state = Value(actor_state_plane_punch);
}

// Whether a puff is due: the period shrinks with the steering speed. A plane
// that cannot steer (a speed of 0 or less) has no period, so it leaves no
// exhaust rather than dividing by it.
inline bool ExhaustDue()
{
    const Value speed = planespd;
    return speed > 0 && Value(timr) > kExhaustPeriod / speed;
}

} // namespace player_plane::flight

// actor_state_plane(): one frame of the flight.
kit::Value Script_actor_state_plane(kit::Args)
{
    using namespace player_plane;
    using namespace player_plane::flight;
    line(1);
    if (j_action_pressed.get().Truth()) {
        Lunge();
        return undefined;
    }
    line(2);
    const Value pitch_span = Value(motor_p_max) - Value(motor_p_min);
    const Value speed_share = clamp(point_distance(0, 0, hspd, vspd) / kPitchFullSpeed, 0, 1);
    motor_p = lerp(motor_p, Value(motor_p_min) + pitch_span * speed_share, kPitchEase);
    line(3);
    timr += 1;
    if (ExhaustDue()) {
        timr = 0;
        PlatterPlay(snd_motor2, false, 1, motor_p);
        const Value puff = instance_create_depth(Value(x) - kExhaustBehind, y, depth, obj_plane_exhaust);
        puff[hspeed] = kExhaustDrift;
    }
    line(4);
    xscale = 1;
    yscale = 1;
    line(5);
    const Value current = instance_place(x, y, obj_water_blower);
    Value push_x = 0, push_y = 0;
    if (current != Value(noone)) {
        push_x = current[xspd_max];
        push_y = current[yspd_max];
    }
    line(6);
    const Value target_h = Value(j_hor) * Value(planespd) + push_x;
    const Value target_v = Value(j_ver) * Value(planespd) + push_y;
    line(7);
    const Value scale = min(1, kMaxTarget / max(kMinLength, point_distance(0, 0, target_h, target_v)));
    line(8);
    const double accel_h = Value(j_hor) != 0 ? kAccelHeld : kAccelFree;
    const double accel_v = Value(j_ver) != 0 ? kAccelHeld : kAccelFree;
    line(9);
    hspd = approach(hspd, target_h * scale, accel_h);
    vspd = approach(vspd, target_v * scale, accel_v);
    line(10);
    iangle = approach(iangle, clamp(-Value(vspd) * kLeanPerSpeed, -kMaxLean, kMaxLean), kLeanRate);
    line(11);
    const Value angle = iangle;
    with(my_hitbox, [&] { image_angle = angle; });
    line(12);
    collide_no_grav();
    line(13);
    animate_actor();
    return undefined;
}

} // namespace game
