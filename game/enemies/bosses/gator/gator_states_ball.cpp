// The master gator's airborne and rolled-up states: the dive into the
// pool, the leap out of it to the top of the view with its wind-up, the
// cannonball drop (thrown back out when it falls into the pool), the dazed
// slide to one end of the arena that switches a side's trigger on, and
// the harmed tumble that bounces round the view after a heavy blow.

#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::ball {

const kit::Script& CannonResetFn = anon_40_1_40_qvl_Script_gator_state_cannon;
const kit::Script& DazeResetFn = anon_40_1_40_qvl_Script_gator_state_cannon_daze;
const kit::Script& HarmResetFn = anon_40_1_40_qvl_Script_gator_state_harm;
const kit::Script& JumpExitResetFn = anon_40_1_40_qvl_Script_gator_state_jump_exit;

// The cannonball: its fall, the depth in the pool that throws it back out
// and the throw.
constexpr double kCannonFall = 4, kPoolDepth = 48, kThrowSpeed = 3, kGroundFrom = 60, kGroundTo = 10000;
constexpr double kDown = 270;
// The dazed slide: its top speed and easing, poofs every few moving frames.
constexpr double kDazeTime = 60, kDashTop = 2.4, kDashEase = 0.12, kPoofEvery = 4, kPoofBack = 14;
constexpr double kPoofDriftMin = 0.4, kPoofDriftMax = 1;
// The harmed tumble: the view's margin, the rebound factor, the speed cap.
constexpr double kMargin = 9, kRebound = 1.1, kCapBase = 4.4, kCapPerHit = 1.1, kSpin = 0.8;
constexpr double kBounceGain = 0.7, kGainMin = 0.6, kGainMax = 1.2, kHarmPause = 4;
constexpr double kHurtTime = 180;
// The dive: gravity, its limit, the depth that counts as in the pool and
// the liquid's brake; the camera lowered this many tiles.
constexpr double kGravity = 0.3, kFallCap = 5, kDiveTiles = 3, kBrake = 0.6, kCameraDrop = 1.5;
// The leap: its glide speed, the wind-up's distance from the view's top.
constexpr double kGlide = 3, kWindUpTiles = 1, kWindUp = 60;

// An x of a fixed arena instance; the gator's own when the room has none.
Value FixedX(int64_t fixed_id)
{
    const Value marker = instance_ref(static_cast<int32_t>(fixed_id));
    return IsLive(marker) ? Value(marker[x]) : Value(x);
}

// A side's trigger flag, kept on only while its trigger reports "pressed".
Value TriggerStatus(int64_t fixed_id)
{
    // A room without this trigger reads as not pressed, so the slide drops that side's flag on its
    // first frame.
    const Value trigger = instance_ref(static_cast<int32_t>(fixed_id));
    if (!IsLive(trigger)) return false;
    return Value(trigger[SignalBus])[GetSignalStatus]("pressed"_s);
}

} // namespace enemies::gator::ball

kit::Value Script_gator_state_cannon(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::ball;
    // hit_pool outlives the frame and picks the phase: false while the ball falls, true once the
    // pool has thrown it back out. The reset is bound to these values, so the bare name it assigns
    // is this hit_pool and not a variable of the boss.
    const Value s = statics([](const Value& st) {
        st[hit_pool] = false;
        st[reset] = method(st, CannonResetFn);
    });
    line(1);
    set_sprite_data();
    animate_actor();
    line(2);
    const Value qv = QV;
    if (!s[hit_pool].get().Truth()) {
        create_hitbox(x, y, Value(state)[sprite], integer(kHeavyFlags), kDown, integer(kEnemyTeam), false);
        // The fall speed is set afresh on each frame, with no gravity. A vspd of 0 after collide()
        // therefore means the ball was stopped by something below, which is what the landing test
        // relies on.
        vspd = kCannonFall;
        collide();
        if (vspd == 0) {
            destroy_hitbox();
            PlatterPlay("gspin"_s);
            state = daze_binding;
            image_angle = iangle.get();
            s[hit_pool] = false;
            // The camera state is popped only when the view is away from the level's starting
            // corner.
            if (qv[cam_x] != qv[level_cam_start_x] || qv[cam_y] != qv[level_cam_start_y]) qv[PopCameraState]();
            // With no side already switched on, the slide heads for the farther one. In a room 640
            // wide, a landing at x 200 gives sign(320 - 200) = 1, so the gator faces right and
            // raises the right flag. A landing at the exact centre gives 0 and goes left. If a
            // flag is already up, facing and flags stay as they were.
            if (!left_triggered && !right_triggered) {
                if (sign(Value(room_width) / 2 - x) == 1) {
                    xscale = 1;
                    right_triggered = true;
                } else {
                    xscale = -1;
                    left_triggered = true;
                }
            }
        }
        line(3);
        // The mask is tested 48 pixels above the gator, so touching the surface is not enough: the
        // pool must still be met that much higher up before the throw starts.
        if (place_meeting(x, Value(y) - kPoolDepth, obj_slime_pool).Truth()) {
            xscale = sign(Value(room_width) / 2 - x);
            hspd = kThrowSpeed * Value(xscale);
            vspd = -kThrowSpeed;
            s[hit_pool] = true;
        }
    } else {
        line(4);
        // Thrown out, the gator looks straight down from 60 to 10000 pixels below its origin. Any
        // solid on that line means it is over ground again, and it stops and turns idle. Until
        // then it keeps flying and bouncing.
        if (collision_line(x, Value(y) + kGroundFrom, x, Value(y) + kGroundTo, obj_solid, false, true) !=
            Value(noone)) {
            vspd = 0;
            hspd = 0;
            qv[PopCameraState]();
            // Cleared before leaving, since the value survives the state: the next cannonball must
            // begin with the fall.
            s[hit_pool] = false;
            state = idle_binding;
        } else {
            collide_bounce();
        }
    }
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_cannon(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    hit_pool = false;
    return kit::Value();
}

kit::Value Script_gator_state_cannon_daze(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::ball;
    const Value s = statics([](const Value& st) {
        st[timer] = 0;
        st[time_max] = kDazeTime;
        st[dust_t] = 0;
        st[dash_spd] = 0;
        st[reset] = method(st, DazeResetFn);
    });
    line(1);
    set_sprite_data();
    animate_actor();
    destroy_hitbox();
    line(2);
    screenshake(1, 1);
    line(3);
    if (left_triggered) left_triggered = TriggerStatus(kLeftTriggerId);
    if (right_triggered) right_triggered = TriggerStatus(kRightTriggerId);
    line(4);
    // Each frame closes 12% of the gap to the top speed: from 0 the slide runs at 0.288, then
    // about 0.541, and nears 2.4 without a jump.
    s[dash_spd] = lerp(s[dash_spd], kDashTop, kDashEase);
    line(5);
    // Facing alone picks the end, so xscale must hold its value for the whole slide. If the marker
    // is missing, the end is the gator's own x and the slide stays where it is.
    const Value end = xscale > 0.5 ? FixedX(kRightDashEndId) : FixedX(kLeftDashEndId);
    x = approach(x, end, s[dash_spd]);
    line(6);
    if (Value(x) != Value(xprevious)) {
        // dust_t advances on moving frames only, so poofs come at counts 0, 4, 8 and so on, placed
        // behind the movement.
        if (s[dust_t] % kPoofEvery == 0) {
            const Value d = sign(Value(x) - xprevious);
            const Value poof = instance_create_depth(x - kPoofBack * d, bbox_bottom, Value(depth) - 1, obj_dust);
            const Value drift = -d * random_range(kPoofDriftMin, kPoofDriftMax);
            // The drift is worked out beforehand because inside the with block x and xprevious
            // would be the poof's own.
            with(poof, [&] { hspeed = drift; });
        }
        s[dust_t] = s[dust_t] + 1;
    }
    line(7);
    // The angle follows the facing: xscale 1 gives 0 (right), xscale -1 gives 180 (left).
    create_hitbox(x, y, Value(state)[sprite], integer(kHeavyFlags), 90 - 90 * Value(xscale), integer(kEnemyTeam),
                  false);
    line(8);
    // Panic shortens the rest at the end of the slide: a multiplier of 1.5 turns the 60 frames
    // into 40.
    const Value m = is_panicked ? 1 / Value(panicked_multi) : Value(1);
    line(9);
    // No movement this step means the end is reached. Both side flags drop at once, while the
    // gator stays dazed, its hitbox still out, until the timer has run.
    if (Value(x) == Value(xprevious)) {
        left_triggered = false;
        right_triggered = false;
        if (s[timer] >= s[time_max] * m) {
            destroy_hitbox();
            iangle = 0;
            image_angle = 0;
            // Puts the timer and the slide speed back to 0, so the next daze eases in from rest
            // instead of starting at the speed this one ended with.
            s[reset]();
            state = idle_binding;
        } else {
            s[timer] = s[timer] + 1;
        }
    }
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_cannon_daze(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    timer = 0;
    dash_spd = 0;
    return kit::Value();
}

kit::Value Script_gator_state_harm(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::ball;
    statics([](const Value& st) {
        st[timer] = 0;
        st[hurt_time] = kHurtTime;
        st[reset] = method(st, HarmResetFn);
    });
    line(1);
    sprite_index = hurt_sprite.get();
    starts_combo = true;
    destroy_hitbox();
    line(2);
    const Value qv = QV;
    const Value left = qv[cam_x] + kMargin, right = qv[cam_x] + qv[cam_w] - kMargin;
    const Value top = qv[cam_y] + kMargin, bottom = qv[cam_y] + qv[cam_h] - kMargin;
    // Past the margin, the gator is first moved back inside and then its speed is pointed inwards.
    // Taking the absolute value instead of flipping the sign keeps it heading in, even if it is
    // still over the edge on the next frame.
    if (bbox_left < left) {
        x += left - bbox_left;
        hspd = abs_of(hspd);
    }
    if (bbox_right > right) {
        x -= Value(bbox_right) - right;
        hspd = -abs_of(hspd);
    }
    if (bbox_top < top) {
        y += top - bbox_top;
        vspd = abs_of(vspd);
    }
    if (bbox_bottom > bottom) {
        y -= Value(bbox_bottom) - bottom;
        vspd = -abs_of(vspd);
    }
    line(3);
    const Value moved = arena_collide_bounce(kRebound, kRebound);
    line(4);
    if (moved[collide_x].get().Truth() || moved[collide_y].get().Truth()) {
        // Harder bounces sound louder. A vspd of 1.5 gives 1.5 * 2 / 3 = 1 and a gain of 0.7; the
        // clamp holds the gain between 0.42 and 0.84.
        PlatterPlay("e_bounce"_s, false, kBounceGain * clamp(abs_of(vspd) * 2 / 3, kGainMin, kGainMax));
    }
    line(5);
    // Speed times its absolute value is a square that keeps its sign: hspd 2 turns the gator by
    // 3.2 a frame, -2 by -3.2.
    iangle += kSpin * Value(hspd) * abs_of(hspd);
    line(6);
    // The cap rises with the health lost: 2 points down allow 4.4 + 2.2 = 6.6. Both parts of the
    // speed are then scaled by the same factor, which keeps the direction of flight.
    const Value cap = kCapBase + kCapPerHit * (Value(starting_hp) - hp);
    const Value speed = point_distance(0, 0, hspd, vspd);
    if (speed > cap) {
        hspd *= cap / speed;
        vspd *= cap / speed;
    }
    line(7);
    const Value before = harm_bounce_timer;
    harm_bounce_timer -= 1;
    // The test uses the value from before the decrement, so a timer of 1 still gives this frame of
    // tumbling and the state ends on the next one.
    if (before <= 0) {
        vspd = kCannonFall;
        hspd = 0;
        pause_frames = kHarmPause;
        iangle = 0;
        starts_combo = can_start_combo.get();
        state = idle_binding;
    }
    line(8);
    if (Value(harm_bounce_timer) % 4 == 0) instance_create_depth(x, y, Value(depth) + 1, obj_dust);
    line(9);
    animate_actor();
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_harm(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    timer = 0;
    return kit::Value();
}

kit::Value Script_gator_state_jump_enter(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::ball;
    line(1);
    set_sprite_data();
    ignore_owp = true;
    line(2);
    // Entered with the idle state's hop of -5, the gator rises for 16 frames before gravity turns
    // it down.
    vspd = clamp(Value(vspd) + kGravity, -kFallCap, kFallCap);
    line(3);
    collide();
    animate_actor();
    line(4);
    if (y > Value(ystart) + TileToDist(kDiveTiles)) {
        ignore_owp = false;
        // Below the depth line the brake beats gravity. From 5 the speed goes 3, 1.98, 1.37,
        // 1.0008, 0.78, so the fifth braked frame drops under 1 and hands over to swimming.
        vspd *= kBrake;
        if (vspd < 1) {
            const Value qv = QV;
            qv[PushLookat](qv[cam_x], qv[cam_y] + TileToDist(kCameraDrop));
            vspd = 0;
            state = swim_trash_binding;
        }
    }
    return kit::Value();
}

kit::Value Script_gator_state_jump_exit(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::ball;
    const Value s = statics([](const Value& st) {
        st[timer] = kWindUp;
        st[timer_max] = kWindUp;
        st[reset] = method(st, JumpExitResetFn);
    });
    line(1);
    // An arena without a spawner gives the leap nothing to aim at: the
    // gator rises straight up.
    const Value spawner = instance_nearest(x, y, obj_trash_spawner);
    const Value aim_x = IsLive(spawner) ? Value(spawner[x]) : Value(x);
    // Straight under the target the sign is 0, which would flatten the sprite's facing, so the old
    // facing is kept.
    if (sign(aim_x - x) != 0) xscale = sign(aim_x - x);
    line(2);
    const Value qv = QV;
    x = approach(x, aim_x, kGlide);
    y = approach(y, qv[cam_y], kGlide);
    line(3);
    set_sprite_data();
    ignore_owp = true;
    line(4);
    if (y <= qv[cam_y] + TileToDist(kWindUpTiles)) {
        ignore_owp = false;
        hspd = 0;
        vspd = 0;
        // k climbs from 0 towards 1 as the timer runs down, widening and flattening the gator: at
        // 30 of 60 frames left, k is 0.5, xgum 1.5 and ygum 0.75.
        const Value k = 1 - s[timer] / s[timer_max];
        ispeed *= 1 + k;
        xgum = 1 + k;
        ygum = 1 - 0.5 * k;
        if (xscale == 0) xscale = 1;
        s[timer] = s[timer] - 1;
        if (s[timer] <= 0) {
            xgum = 0.5;
            ygum = 2;
            AddGummy(0.5, 2, 1, 10);
            // Refilled here because the timer is remembered between leaps; left at 0, the next
            // wind-up would end on its first frame.
            s[timer] = s[timer_max];
            state = cannon_binding;
        }
    }
    line(5);
    animate_actor();
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_jump_exit(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    // This timer counts down, so its reset fills it rather than zeroing it.
    timer = timer_max.get();
    return kit::Value();
}

} // namespace game
