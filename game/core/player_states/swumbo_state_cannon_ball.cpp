// swumbo_state_cannon_ball: the swole form's flight. Like the normal form's
// (actor_state_cannon_ball) it is caught, times out, swims and dives, but it
// carries an attack area of its own every frame, turns any action press into
// a punch, an upward punch or a ground pound, and, in a flight it did not
// fire itself (out of the ground or at its spawn), lands on a hole below.

#include "game/core/player_states/CannonNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_state_cannon_ball(kit::Args)
{
    using namespace player_cannon;
    line(1);
    destroy_hurtbox();
    line(2);
    sprite_index = swole_ball_sprite;
    line(3);
    create_hitbox(x, y, swole_ball_sprite, kSwoleHitFlags, point_direction(0, 0, hspd, vspd));
    line(4);
    timr2 += 1;
    timr += 1;
    line(5);
    if (timr > 5) {
        visible = true;
        timr = 0;
        instance_create_depth(x - xscale, y, depth, obj_dust);
    }
    line(6);
    LeaveFiringCannon();
    line(7);
    CatchByCannon(swumbo_enter_cannon);
    line(8);
    TimeOut(swumbo_state_normal);
    line(9);
    if (is_swimming().Truth()) {
        destroy_hitbox();
        on_enter_swim(true);
    }
    line(10);
    BounceOffRoomEdges();
    line(11);
    if (j_action_pressed.get().Truth()) {
        StartAttackOutOfFlight();
        if (j_left.get().Truth() && !j_right.get().Truth()) xscale = -1;
        if (j_right.get().Truth() && !j_left.get().Truth()) xscale = 1;
        if (j_down.get().Truth()) {
            state = Value(swumbo_state_ground_pound);
        } else if (j_up.get().Truth()) {
            state = Value(swumbo_state_punch_up);
        } else {
            state = Value(swumbo_state_punch);
        }
    }
    line(12);
    check_grounded();
    line(13);
    collide_no_grav();
    line(14);
    animate_actor();
    line(15);
    const bool fired = from_cannon.get().Truth();
    const Value hole = instance_place(x, y + 1, obj_hole);
    if (fired && hole != Value(noone)) {
        visible = true;
        // start_digging itself refuses a directional hole that does not open
        // downwards; the frame ends either way.
        start_digging(hole);
        return Value();
    }
    line(16);
    const Value exit_opening = instance_place(x, y + 1, obj_exit_opening);
    if (fired && exit_opening != Value(noone)) {
        visible = true;
        hspd = 0;
        vspd = 4;
        x = CentreX(exit_opening);
        state = Value(tumbo_state_exit_dig);
        ImpactBurst(depth - 1);
        return Value();
    }
    line(17);
    const Value auto_hole = instance_place(x, y + 1, obj_autohole);
    if (fired && auto_hole != Value(noone)) {
        AutoholeDive(auto_hole, swumbo_state_autodig);
        return Value();
    }
    line(18);
    if (!fired && vspd > 0 &&
        (hole != Value(noone) || exit_opening != Value(noone) || auto_hole != Value(noone))) {
        timr2 = 0;
        destroy_hitbox();
        state = Value(swumbo_state_normal);
    }
    return Value();
}

} // namespace game
