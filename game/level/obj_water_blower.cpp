// obj_water_blower: an underwater current along one of the four axes. It
// snaps its facing to an axis, makes a bubble every tenth of a second from
// a random point of its mouth (the segment through its origin across its
// facing, as long as its sprite is high), drives the bubbles whose origin is
// inside its box along the stream and keeps its own bubbles young while they
// are there, and publishes the stream's velocities for the player's swim and
// plane states and for drifting things. All is computed once, in Create.

#include <cmath>

#include "game/level/pools/PoolNames.h"

namespace game {

namespace level::pools::blower {

const kit::Script& MainUpdateFn = anon_40_1016_40_qvl_Object_obj_water_blower_Create_0;
const kit::Script& SpawnFn = anon_40_1244_40_qvl_Object_obj_water_blower_Create_0;
const kit::Script& MainFn = anon_40_1633_40_qvl_Object_obj_water_blower_Create_0;

// Bubbles a second, whatever the room says; how far ahead of the mouth a
// bubble starts; a kept bubble's frame once it is older than the limit.
constexpr double kBubblesPerSecond = 10, kSpawnAhead = 8, kAgeLimit = 6, kYoungFrame = 2;

// The facing on an axis: remainders up to 45 round down, above round up;
// the angle is first brought up by a turn, so -360 to 0 come out between 0
// and 360 (and anything lower stays below 0).
double SnapFacing(const Value& angle)
{
    const double a = std::fmod(std::floor(angle.Real()) + 360, 360);
    const double r = std::fmod(a, 90);
    return r > 45 ? a + (90 - r) : a - r;
}

} // namespace level::pools::blower

// Variable definitions.
void Object_obj_water_blower_PreCreate_0()
{
    using namespace level::pools;
    line(1);
    event_inherited();
    line(2);
    bubble_speed = 2;
    tumbo_speed_incr = 0.2;
}

void Object_obj_water_blower_Create_0()
{
    using namespace level::pools;
    using namespace level::pools::blower;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    line(3);
    const double facing = SnapFacing(image_angle);
    image_angle = facing;
    line(4);
    const Value h = Value(sprite_height) / 2;
    const double across = facing + 90;
    x_begin = Value(x) - lengthdir_x(h, across);
    x_end = Value(x) + lengthdir_x(h, across);
    top = Value(y) - lengthdir_y(h, across);
    bottom = Value(y) + lengthdir_y(h, across);
    line(5);
    fx_obj = obj_bubble;
    fx_count = kBubblesPerSecond;
    tumbo_speed_max = Value(bubble_speed) + 1;
    line(6);
    bubble_hspd = lengthdir_x(bubble_speed, facing);
    bubble_vspd = lengthdir_y(bubble_speed, facing);
    xspd = lengthdir_x(tumbo_speed_incr, facing);
    xspd_max = lengthdir_x(tumbo_speed_max, facing);
    yspd = lengthdir_y(tumbo_speed_incr, facing);
    yspd_max = lengthdir_y(tumbo_speed_max, facing);
    line(7);
    // The framework's resets do nothing for the blower.
    ini = NoOpFunction;
    line(8);
    main_update = method(MainUpdateFn);
    Spawn = method(SpawnFn);
    main_func = method(MainFn);
    line(9);
    AddToUpdateEvents(main_update);
    AddToOnWakeEvents(Spawn);
    AddToAlwaysUpdateEvents(main_func);
}

// main_update: sleep until the next bubble is due.
kit::Value Script_anon_40_1016_40_qvl_Object_obj_water_blower_Create_0(kit::Args)
{
    using namespace level::pools;
    line(1);
    pause_frames = floor_of(1 / Value(fx_count) * game_get_speed(0));
    return kit::Value();
}

// Spawn: one bubble at a random point of the mouth, a little ahead of it.
kit::Value Script_anon_40_1244_40_qvl_Object_obj_water_blower_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::blower;
    line(1);
    const Value t = random(1);
    line(2);
    const Value px = parametric_approach(x_begin, x_end, t);
    const Value py = parametric_approach(top, bottom, t);
    line(3);
    instance_create_depth(px + lengthdir_x(kSpawnAhead, image_angle), py + lengthdir_y(kSpawnAhead, image_angle),
                          Value(depth) - 1, fx_obj, Struct({{extended_life, true}}));
    return kit::Value();
}

// main_func: the bubbles whose origin lies in the box move with the stream;
// those a blower made stay young while they do.
kit::Value Script_anon_40_1633_40_qvl_Object_obj_water_blower_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::blower;
    const Value list = statics([](const Value& s) { s[c_list] = ds_list_create(); })[c_list];
    line(1);
    ds_list_clear(list);
    line(2);
    const Value n = instance_place_list(x, y, obj_bubble, list, false);
    line(3);
    for (int64_t i = 0; Value(i) < n; ++i) {
        const Value b = ds_list_find_value(list, i);
        if (!point_in_rectangle(b[x], b[y], bbox_left, bbox_top, bbox_right, bbox_bottom).Truth()) continue;
        if (Value(b[extended_life]).Truth() && Value(b[iindex]) > kAgeLimit) b[iindex] = kYoungFrame;
        b[hspd] = bubble_hspd;
        b[vspd] = bubble_vspd;
    }
    return kit::Value();
}

// Draw: only in the debug view, the sprite and a blue line across the mouth.
void Object_obj_water_blower_Draw_0()
{
    using namespace level::pools;
    line(1);
    if (!hitbox_visible.get().Truth()) return;
    line(2);
    draw_self();
    line(3);
    draw_line_colour(x_begin, top, x_end, bottom, kBlue, kBlue);
}

} // namespace game
