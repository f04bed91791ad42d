// actor_state_cannon_ball: the normal form flies as a cannon ball, straight
// and without gravity, bouncing off solids and the room's edges. Another
// cannon may catch it after its first frames, the flight times out into the
// normal state, water takes it, down and action dive out of it, and a flight
// the player fired itself goes into a hole, exit opening or autohole below.

#include "game/core/player_states/CannonNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_cannon {

void CatchByCannon(const kit::Script& entry)
{
    if (timr2 <= kCatchFrames) return;
    const Value cannon = instance_place(x, y, obj_cannon);
    if (cannon == Value(noone) || cannon == Value(last_cannon) || cannon[launching].get().Truth()) return;
    timr2 = 0;
    entry(cannon);
    destroy_hitbox();
}

void BounceOffRoomEdges()
{
    // Strict tests: a player exactly on an edge keeps its speed.
    if (x < 0 || x > room_width) hspd = -hspd;
    if (y < 0 || y > room_height) vspd = -vspd;
}

void LeaveFiringCannon()
{
    if (!place_meeting(x, y, last_cannon).Truth()) last_cannon = noone;
}

Value CentreX(const Value& box)
{
    return (box[bbox_left] + box[bbox_right]) * 0.5;
}

void ImpactBurst(const Value& at_depth)
{
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, at_depth);
}

void TimeOut(const kit::Script& normal_state)
{
    if (timr2 <= kFlightFrames) return;
    timr2 = 0;
    destroy_hitbox();
    state = Value(normal_state);
}

void StartAttackOutOfFlight()
{
    timr2 = 0;
    timr = 0;
    destroy_hitbox();
    floating = false;
    PlatterPlay("punch"_s);
    iindex = 0;
    ispeed = 0.3;
    vspd += grav;
}

void AutoholeDive(const Value& auto_hole, const kit::Script& dig_state)
{
    visible = true;
    if (auto_hole[direction] != 270) return;
    auto_hole[entered] = true;
    hspd = 0;
    vspd = 4;
    x = CentreX(auto_hole);
    y = auto_hole[bbox_bottom];
    state = Value(dig_state);
    ImpactBurst(depth - 1);
}

} // namespace player_cannon

kit::Value Script_actor_state_cannon_ball(kit::Args)
{
    using namespace player_cannon;
    line(1);
    destroy_hurtbox();
    line(2);
    sprite_index = normal_ball_sprite;
    xscale = 1;
    line(3);
    timr2 += 1;
    timr += 1;
    line(4);
    if (timr > 2) {
        visible = true;
        timr = 0;
        instance_create_depth(x, y, depth, obj_dust);
    }
    line(5);
    LeaveFiringCannon();
    line(6);
    CatchByCannon(enter_cannon);
    line(7);
    TimeOut(actor_state_normal);
    line(8);
    if (is_swimming().Truth()) {
        destroy_hitbox();
        on_enter_swim();
    }
    line(9);
    const Value heading = point_direction(0, 0, hspd, vspd);
    with(my_hitbox, [&] { image_angle = heading; });
    line(10);
    BounceOffRoomEdges();
    line(11);
    if (j_down.get().Truth() && j_action_pressed.get().Truth()) {
        StartAttackOutOfFlight();
        state = Value(actor_state_ground_pound);
    }
    line(12);
    check_grounded();
    line(13);
    collide_bounce();
    line(14);
    animate_actor();
    line(15);
    Value hole = instance_place(x, y + 1, obj_hole);
    if (hole != Value(noone) && hole[object_index] == Value(obj_hole_dir) && hole[enter_dir] != "down"_s) hole = noone;
    if (from_cannon.get().Truth() && hole != Value(noone)) {
        visible = true;
        start_digging(hole);
        return Value();
    }
    line(16);
    const Value exit_opening = instance_place(x, y + 1, obj_exit_opening);
    if (from_cannon.get().Truth() && exit_opening != Value(noone)) {
        visible = true;
        hspd = 0;
        vspd = 4;
        x = CentreX(exit_opening);
        ImpactBurst(depth);
        state = Value(tumbo_state_exit_dig);
        return Value();
    }
    line(17);
    const Value auto_hole = instance_place(x, y + 1, obj_autohole);
    if (from_cannon.get().Truth() && auto_hole != Value(noone)) AutoholeDive(auto_hole, tumbo_state_autodig);
    return Value();
}

} // namespace game
