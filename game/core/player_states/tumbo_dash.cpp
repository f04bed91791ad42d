// tumbo_dash(dir): a straight dash along the axis nearest dir, facing it when
// it is horizontal, at the dash speed and for the dash time; a cannon the
// player stands in that is not firing takes the player instead.

#include "game/core/player_states/PoundDashNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_dash(kit::Args args)
{
    using namespace core::player_pound_dash;
    Value dir = args[0];
    line(1);
    // One turn added is not enough below -360, where the remainder stays
    // negative and the snap then turns the wrong way (-500 would dash down,
    // not left): a negative remainder gets its turn after the division.
    dir = floor(dir) % 360;
    if (dir < 0) dir += 360;
    line(2);
    const Value r = dir % 90;
    if (r > 45) {
        dir += Value(90) - r;
    } else {
        dir -= r;
    }
    line(3);
    if (dir == 0) xscale = 1;
    if (dir == 180) xscale = -1;
    line(4);
    hspd = lengthdir_x(dash_spd, dir);
    vspd = lengthdir_y(dash_spd, dir);
    line(5);
    dash_timer = dir == 90 ? Value(dash_timer_vert_max) : Value(dash_timer_max);
    line(6);
    const Value c = instance_place(x, y, obj_cannon);
    if (c != Value(noone) && !c[launching].get().Truth()) {
        enter_cannon(c);
        return Value();
    }
    line(7);
    if (grounded.get().Truth() && !place_meeting(x, y - 1, get_ground_types()).Truth()) y -= 1;
    line(8);
    grounded = false;
    hit_dash = false;
    pop_dash = false;
    line(9);
    state = Value(actor_state_dash);
    return Value();
}

} // namespace game
