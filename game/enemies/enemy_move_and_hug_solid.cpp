// The solid-hugging crawl: along floors, up walls, across ceilings and
// round inner and outer corners, one side of the body always on the
// surface, turning a quarter at each corner. No gravity and no actor
// collision: line probes along and into the surface decide each step.

#include "game/enemies/EnemyNames.h"

namespace game {

namespace enemies::hug {

// Moves the instance by length along angle.
void MoveAlong(const Value& length, const Value& angle)
{
    x += lengthdir_x(length, angle);
    y += lengthdir_y(length, angle);
}

// Turns the box to lie as the enemy does on its surface.
void TurnBox(const Value& box, const Value& yscale_now, const Value& angle)
{
    with(box, [&] {
        image_yscale = yscale_now;
        image_angle = angle;
    });
}

} // namespace enemies::hug

kit::Value Script_enemy_move_and_hug_solid(kit::Args)
{
    using namespace enemies;
    using namespace enemies::hug;
    line(1);
    sprite_index = walk_sprite;
    ispeed = Value(wlkspd) * sprite_get_speed(sprite_index);
    line(2);
    hspd = lengthdir_x(wlkspd, direction);
    vspd = lengthdir_y(wlkspd, direction);
    line(3);
    image_angle = direction;
    line(4);
    const Value inward = Value(direction) - Value(90) * image_yscale;
    const Value foot = abs_of(sprite_get_bbox_bottom(sprite_index) * image_yscale - sprite_yoffset);
    const Value half = abs_of(sprite_get_bbox_right(sprite_index) * image_xscale - sprite_xoffset);
    const Value fx = lengthdir_x(foot, inward), fy = lengthdir_y(foot, inward);
    // A mask whose bottom lies on the origin has no length to scale the
    // probe by; the probe then points inward at its full length.
    Value nx, ny;
    if (foot == Value(0)) {
        nx = lengthdir_x(wlkspd, inward);
        ny = lengthdir_y(wlkspd, inward);
    } else {
        nx = Value(wlkspd) * fx / foot;
        ny = Value(wlkspd) * fy / foot;
    }
    const Value ax = lengthdir_x(half, direction), ay = lengthdir_y(half, direction);
    const Value px = x + fx, py = y + fy;
    const Value ground = get_ground_types();
    line(5);
    const Value h = hspd, v = vspd;
    const Value ahead = collision_line(px + h, py + v, px + h + nx, py + v + ny, ground, false, true);
    const Value behind = collision_line(px - h, py - v, px - h + nx, py - v + ny, ground, false, true);
    const Value wall = collision_line(x, y, x + ax + h, y + ay + v, ground, false, true);
    const bool found_ahead = ahead != Value(noone), found_wall = wall != Value(noone);
    line(6);
    if (found_wall) {
        const Value d = distance_to_object(wall);
        direction += Value(90) * image_yscale;
        image_angle = direction;
        const Value d2 = distance_to_object(wall);
        MoveAlong(d2, Value(direction) - Value(90) * image_yscale);
        const Value r = Value(wlkspd) - d;
        if (r > Value(0)) MoveAlong(r, direction);
    } else if (found_ahead) {
        // The straight step is made below.
    } else if (behind != Value(noone)) {
        x += Value(2) * h + ax;
        y += Value(2) * v + ay;
        direction -= Value(90) * image_yscale;
        image_angle = direction;
        const Value d = distance_to_object(behind);
        MoveAlong(d, Value(direction) - Value(90) * image_yscale);
        MoveAlong(half + Value(1), direction);
    } else {
        x += h;
        y += v;
    }
    line(7);
    iangle = direction;
    line(8);
    if (found_ahead && !found_wall) {
        x += h;
        y += v;
    }
    line(9);
    const Value ys = image_yscale, facing = direction;
    TurnBox(my_hurtbox, ys, facing);
    TurnBox(my_hitbox, ys, facing);
    line(10);
    update_bboxes();
    animate_actor();
    return Value();
}

} // namespace game
