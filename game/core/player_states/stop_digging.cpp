// stop_digging(hole = noone): the player comes out of the ground, at the
// hole's exit or where it stands. The autoholes forget the dive, effects
// mark the way out, the surface view comes back unless an autohole that
// keeps the underground was used, and the player launches: the swole form
// as a cannon ball, the normal form in a dash.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_stop_digging(kit::Args args)
{
    using namespace player_dig;
    const Value hole = args.opt(0, noone);
    const bool has_hole = hole != Value(noone);
    line(1);
    with(obj_autohole, [] { entered = false; });
    line(2);
    destroy_hitbox();
    line(3);
    with(obj_tumbo, [] { from_cannon = false; });
    line(4);
    PlatterPlay("digdive"_s);
    PlatterStop(snd_loop_053);
    line(5);
    if (has_hole) {
        x = hole[x];
        y = hole[y] - 16;
    }
    line(6);
    Value exit = noone;
    if (has_hole && hole[object_index] == Value(obj_hole_dir)) {
        exit = hole;
        x = hole[x] + hole[exit_x] * 16;
        y = hole[y] + hole[exit_y] * 16;
    }
    const bool directional = exit != Value(noone);
    line(7);
    dig = false;
    line(8);
    screenpause(10);
    screenshake(5, 2);
    line(9);
    for (double angle : kImpactAngles) {
        const Value impact = MakeImpact();
        if (!instance_exists(impact).Truth()) continue;
        impact[direction] = angle;
        impact[speed] = 0.9;
    }
    line(10);
    ThrowRockFan(x, y - 32, depth - 1);
    line(11);
    Value autohole = instance_place(x, y, obj_autohole);
    if (autohole == Value(noone) && has_hole && hole[object_index] == Value(obj_autohole)) autohole = hole;
    if (autohole != Value(noone) && !autohole[toggle_layer].get().Truth()) keep_dig_layers = true;
    line(12);
    if (!keep_dig_layers.get().Truth()) ShowSurface();
    line(13);
    keep_dig_layers = false;
    line(14);
    create_hurtbox(x, y, spr_idle, integer(0));
    line(15);
    if (is_swole.get().Truth()) {
        sprite_index = spr_swumbo_override;
        create_hitbox(x, y, spr_swumbo_override, integer(2), point_direction(0, 0, hspd, vspd));
        y -= 16;
        vspd = -4;
        if (directional) {
            x += exit[exit_x] * 16;
            y += 16 + exit[exit_y] * 16;
            hspd = exit[exit_x] * exit[launch];
            vspd = exit[exit_y] * exit[launch];
        }
        state = Value(swumbo_state_cannon_ball);
    } else {
        line(16);
        if (directional) {
            tumbo_dash(exit[exit_ang]);
            hspd = exit[exit_x] * exit[launch];
            vspd = exit[exit_y] * exit[launch];
            dash_timer = exit[lock];
        } else {
            tumbo_dash(90);
        }
    }
    line(17);
    pop_dash = true;
    return Value();
}

} // namespace game
