// actor_state_dash: the straight flight tumbo_dash starts. The speeds stay as
// the dash start set them; each frame a hitbox is made in front along them,
// and the dash ends in the normal state when time runs out, its hitbox is
// spent, a vertical move is blocked or jump is pressed, or turns into a
// ground pound when it heads down.

#include "game/core/player_states/PoundDashNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::player_pound_dash::dash_state {

// Whether the float may start once the dash is over.
inline bool CopterAllowed()
{
    return tune.get()[spawn_copter] > 0;
}

} // namespace core::player_pound_dash::dash_state

kit::Value Script_actor_state_dash(kit::Args)
{
    using namespace core::player_pound_dash;
    using namespace core::player_pound_dash::dash_state;
    line(1);
    const Value g = instance_place(x, y, obj_geyser);
    const bool in_geyser = g != Value(noone);
    if (in_geyser) {
        dash_timer = dash_timer_max;
        if (vspd < 0) dash_timer = dash_timer_vert_max;
    }
    if (in_geyser && vspd > 0) {
        destroy_hitbox();
        state = Value(actor_state_ground_pound);
        return Value();
    }
    line(2);
    if (hspd != 0 || vspd != 0) {
        if (abs_of(hspd) >= abs_of(vspd)) {
            xscale = sign(hspd);
            sprite_index = spr_tumbo_dash;
            create_hitbox(x, y, spr_tumbo_dash, integer(1), Value(90) - 90 * Value(xscale), undefined, false);
            if (vspd == 0 && punch_dig(xscale, 0).Truth()) return Value();
        } else if (vspd < 0) {
            sprite_index = spr_tumbo_dash_up;
            create_hitbox(x, y, spr_tumbo_dash_up, integer(1), 90, undefined, false);
            if ((hit_dash.get().Truth() || pop_dash.get().Truth()) &&
                punch_dig(0, -1, !hit_dash.get().Truth()).Truth()) {
                return Value();
            }
        } else {
            destroy_hitbox();
            state = Value(actor_state_ground_pound);
            return Value();
        }
    }
    line(3);
    bool hit = false;
    with(my_hitbox, [&] { hit = is_dead.get().Truth(); });
    line(4);
    if (hit) {
        destroy_hitbox();
        vspd = max(vspd / 2, 0);
        state = Value(actor_state_normal);
        copter_hold = CopterAllowed() && j_jump_held.get().Truth();
        return Value();
    }
    line(5);
    const Value c = collide_bounce(0, 0);
    if (c[collide_y].get().Truth()) {
        destroy_hitbox();
        state = Value(actor_state_normal);
    }
    line(6);
    ispeed = 0.3;
    line(7);
    const Value t = dash_timer;
    dash_timer -= 1;
    if (t <= 0) {
        destroy_hitbox();
        vspd = vspd / 2;
        state = Value(actor_state_normal);
        copter_hold = CopterAllowed() && j_jump_held.get().Truth();
    }
    line(8);
    if (j_down.get().Truth() && j_action_pressed.get().Truth()) {
        destroy_hitbox();
        floating = false;
        PlatterPlay("punch"_s);
        iindex = 0;
        ispeed = 0.3;
        vspd += grav;
        state = Value(actor_state_ground_pound);
    } else if (j_jump_pressed.get().Truth()) {
        line(9);
        state = Value(actor_state_normal);
        ispeed = 0.15;
        timrp = 0;
        vspd = -3;
        destroy_hitbox();
        copter_hold = CopterAllowed();
    }
    line(10);
    animate_actor();
    return Value();
}

} // namespace game
