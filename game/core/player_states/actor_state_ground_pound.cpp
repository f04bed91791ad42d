// actor_state_ground_pound: the dive straight down with an attack area under
// the player. Before it falls further each frame the dive asks what it runs
// into (a cannon, a geyser, a rail, a hole, an exit opening, an autohole, a
// spring), lets jump or a wind area cancel it, and hands a hit or a landing
// to tumbo_groundpound_hit.

#include <cmath>

#include "game/core/player_states/AutoholeEntry.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::player_pound_dash::ground_pound {

// The geyser's stream as a quarter turn: 0 right, 1 up, 2 down the dive's
// way, 3 left, 4 right again above 315 degrees; both divisions truncate
// towards zero.
inline double GeyserQuarter(const Value& angle)
{
    return std::trunc(std::trunc(angle.Real() + 45) / 90);
}

// The rail caught by the dive: the player rides it from its top.
inline void MountRail(const Value& r)
{
    xgum = 2;
    ygum = 0.3;
    with(my_hitbox, [] { Update(); });
    ignore_owp = true;
    PlatterPlay("grind_mount"_s);
    PlatterPlay(snd_grind_line);
    sprite_index = spr_tumbo_grind;
    y = r[bbox_top] - 22;
    screenpause(1);
    screenshake(5, 6);
    destroy_hitbox();
    iindex = 0;
    state = Value(actor_state_grind);
}

} // namespace core::player_pound_dash::ground_pound

kit::Value Script_actor_state_ground_pound(kit::Args)
{
    using namespace core::player_pound_dash;
    using namespace core::player_pound_dash::ground_pound;
    line(1);
    gp_frames += 1;
    line(2);
    const Value contact = collide_bounce(0, 0);
    line(3);
    const Value manager = Value(QV);
    with(manager[follow_target], [&] {
        if (object_index == Value(obj_tumbo_cam)) manager[shift_deadzone](0, 0, 32, -32);
    });
    line(4);
    if (!hitbox_exists().Truth()) create_hitbox(x, y, spr_tumbo_groundpound, integer(1), 90);
    line(5);
    sprite_index = spr_tumbo_groundpound;
    line(6);
    const Value c = instance_place(x, y, obj_cannon);
    if (c != Value(noone) && !c[launching].get().Truth()) {
        timr2 = 0;
        enter_cannon(c);
        destroy_hitbox();
        return Value();
    }
    line(7);
    const Value g = instance_place(x, y, obj_geyser);
    if (g != Value(noone)) {
        const double q = GeyserQuarter(g[image_angle]);
        if (q != 2) {
            if (q != 0 && !contact[collide_x].get().Truth()) {
                tumbo_dash(q * 90 + 90);
            } else {
                state = Value(actor_state_normal);
            }
            return Value();
        }
    }
    line(8);
    Value r = instance_place(x, y, obj_rail);
    const Value v = vspd;
    with(my_hitbox, [&] {
        if (r == Value(noone)) r = instance_place(x, y + v + 1, obj_rail);
    });
    if (r != Value(noone)) {
        MountRail(r);
        return Value();
    }
    line(9);
    Value h = instance_place(x, y + 1, obj_hole);
    if (h != Value(noone) && h[object_index] == Value(obj_hole_dir) && h[enter_dir] != "down"_s) h = noone;
    if (h != Value(noone)) {
        start_digging(h);
        return Value();
    }
    line(10);
    const Value e = instance_place(x, y + 1, obj_exit_opening);
    if (e != Value(noone)) {
        hspd = 0;
        vspd = 4;
        x = (e[bbox_left] + e[bbox_right]) * 0.5;
        static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, depth - 1);
        state = Value(tumbo_state_exit_dig);
        return Value();
    }
    line(11);
    const Value a = instance_place(x, y + 1, obj_autohole);
    if (a != Value(noone) && !AutoholeBlocked(a)) {
        if (a[direction] != 270) return Value();
        EnterAutohole(a, tumbo_state_autodig);
        return Value();
    }
    line(12);
    if (check_spring().Truth() || my_hitbox == Value(noone)) return Value();
    line(13);
    const Value w = instance_place(x, y, obj_directed_force_emitter);
    const bool in_wind = w != Value(noone);
    if ((j_jump_pressed.get().Truth() && !j_action_pressed.get().Truth()) ||
        (in_wind && !j_action_held.get().Truth())) {
        destroy_hitbox();
        if (!in_wind && gp_frames > 8) vspd = -tune.get()[gp_cancel];
        floating = true;
        xgum = 1.4;
        ygum = 0.6;
        timrgp = 0;
        PlatterPlay("jump"_s);
        state = Value(actor_state_normal);
        return Value();
    }
    line(14);
    const bool dead = my_hitbox.get()[is_dead].get().Truth();
    const bool landed = check_grounded(false).Truth();
    if (dead || landed) {
        tumbo_groundpound_hit();
        return Value();
    }
    line(15);
    hspd = 0;
    vspd = approach(vspd, 6, max(0, vspd) + 0.5);
    if (iindex >= 7) iindex = 4;
    animate_actor();
    check_grounded();
    if (is_swimming().Truth()) {
        timrgp = 0;
        destroy_hitbox();
        on_enter_swim();
        enter_swimdash();
    }
    return Value();
}

} // namespace game
