#pragma once
// The attack the snake and the swordfish share: they patrol, watch a
// rectangle for the player, wind up with a stretch, dash at a multiple of
// their walking speed for a fixed nominal distance, slow back down and
// patrol again, with a cool-down of patrolling frames between checks. Each
// step is told once here; the points where the swordfish differs (a water
// enemy without gravity that only looks ahead) are the branches on its kind.

#include "game/enemies/GroundEnemyNames.h"

namespace game::enemies::ground {

enum class Dasher { Snake, Swordfish };

inline constexpr double kDashCooldown = 30;
inline constexpr double kSlowDownStep = 0.2;
inline constexpr double kGroundProbeDown = 5;

// The Create event's values after the parent's, in their order; the tile
// width comes from TileToDist, so the reach and TileToDist's own tiles can
// never disagree.
inline void SetUpDasher(Dasher kind, const Value& idle, const Value& walk, const Value& hurt, double walk_speed,
                        double speed_factor, double tiles, const Value& ini_fn, const Value& main_fn,
                        const Value& dash_fn, const Value& charge_fn, const Value& always_fn)
{
    idle_sprite = idle;
    walk_sprite = walk;
    hurt_sprite = hurt;
    wlkspd = walk_speed;
    hspd = wlkspd;
    ini_state = enemy_state_patrol;
    dash_dist = 0;
    dash_spd = speed_factor;
    orig_off = Value(sprite_width) - sprite_get_xoffset(idle_sprite);
    block_size = TileToDist(1);
    max_dash_dist = Value(tiles) * block_size + orig_off;
    has_ini_hitbox = false;
    dash_timeout_max = kDashCooldown;
    dash_timeout = 0;
    hit_x_offset = Value(dash_spd) * 3;
    tar_start = x;
    tar_left = tar_start + bounds_left;
    tar_right = tar_start + bounds_right;
    parent_ini = ini;
    if (kind == Dasher::Snake) ispeed = 0.3;
    ini = ini_fn;
    main_func = main_fn;
    enemy_dash = dash_fn;
    enemy_dash_charge_up = charge_fn;
    AddToUpdateEvents(main_func);
    AddToAlwaysUpdateEvents(always_fn);
}

// ini: the framework's reset, then the dash forgotten; the snake keeps its
// facing, the swordfish always starts off to the right.
inline void DasherIni(Dasher kind)
{
    parent_ini();
    dash_dist = 0;
    sprite_index = idle_sprite;
    visible = true;
    if (kind == Dasher::Snake) {
        hspd = Value(wlkspd) * xscale;
    } else {
        hspd = wlkspd;
        xscale = 1;
    }
    dash_timeout = 0;
}

// main_func: the wall turn, the animation speed, the facing that follows
// the motion, the watch rectangle, and while patrolling the cool-down and
// the look for the player.
inline void DasherMain(Dasher kind)
{
    const bool snake = kind == Dasher::Snake;
    line(1);
    if (in_collision) {
        xscale = -Value(xscale);
        hspd = Value(xscale) * wlkspd;
    }
    line(2);
    ispeed = snake ? sprite_get_speed(sprite_index) * hspd : sprite_get_speed(sprite_index);
    line(3);
    const Value way = sign(hspd);
    if (way != 0) xscale = way;
    line(4);
    if (snake) {
        start_x = Value(bbox_left) - max_dash_dist;
        end_x = Value(bbox_right) + max_dash_dist;
    } else if (xscale > 0.5) {
        start_x = bbox_right;
        end_x = Value(bbox_right) + max_dash_dist;
    } else {
        start_x = Value(bbox_left) - max_dash_dist;
        end_x = bbox_left;
    }
    line(5);
    if (Value(state) == Value(ini_state)) {
        // The dash's hitbox goes as soon as the swordfish patrols again.
        if (!snake) destroy_hitbox();
        const Value timeout = dash_timeout;
        dash_timeout -= 1;
        if (timeout <= 0) {
            const Value top = snake ? Value(bbox_top) - TileToDist(2) : Value(bbox_top);
            const Value seen =
                collision_rectangle(start_x, top, end_x, bbox_bottom, obj_tumbo, false, true);
            if (seen != Value(noone)) {
                state = enemy_dash_charge_up;
                if (snake) xscale = sign(seen[x] - x) > 0.5 ? 1 : -1;
                dash_timeout = dash_timeout_max;
                AddGummy(0.7, 2, 10);
                dash_dist = 0;
            }
        }
    }
    line(6);
    if (!snake) {
        x = round(x);
        y = round(y);
    }
}

// enemy_dash_charge_up: the wind-up sprite until the whole stretch queue
// has played, then the dash speed in the facing direction.
inline void DasherChargeUp(const Value& windup_sprite)
{
    line(1);
    sprite_index = windup_sprite;
    line(2);
    if (array_length(gummies) == 0) {
        hspd = Value(wlkspd) * dash_spd * xscale;
        state = enemy_dash;
    }
    line(3);
    animate_actor();
}

// enemy_dash: the hitbox, the move with bounces, the nominal distance or
// the slow-down, and the end of the dash.
inline void DasherDash(Dasher kind)
{
    const bool snake = kind == Dasher::Snake;
    line(1);
    if (!hitbox_exists().Truth()) {
        create_hitbox(x, y, snake ? Value(walk_sprite) : Value(sprite_index), undefined, undefined, integer(1),
                      undefined);
        const Value box = my_hitbox;
        box[destroy_on_hit] = false;
    }
    line(2);
    collide_bounce(1, 1);
    line(3);
    if (dash_dist < max_dash_dist) {
        dash_dist += Value(wlkspd) * dash_spd;
        if (snake) sprite_index = walk_sprite;
    } else {
        hspd = approach(hspd, Value(xscale) * wlkspd, kSlowDownStep);
        if (snake) sprite_index = idle_sprite;
    }
    line(4);
    bool over = abs_of(hspd) == Value(wlkspd);
    if (snake && !over) {
        over = instance_place(Value(x) + Value(xscale) * sprite_width, Value(y) + kGroundProbeDown,
                              get_ground_types()) == Value(noone);
    }
    if (over) {
        if (snake) hspd = wlkspd;
        if (x < tar_left) {
            xscale = 1;
        } else if (x > tar_right) {
            xscale = -1;
        }
        const Value way = sign(hspd);
        if (way != 0 && way != sign(xscale)) hspd = -Value(hspd);
        dash_dist = 0;
        if (!snake) sprite_index = walk_sprite;
        state = ini_state;
    }
    line(5);
    animate_actor();
}

} // namespace game::enemies::ground
