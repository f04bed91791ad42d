// The bounce block obj_bounce_block: a square or wedge-shaped solid that
// launches the player off its faces and turns on a timer. Here: its
// defaults, its set-up with the invisible solid it owns, the turn state's
// reset, the face nearest a point, the Begin Step that hands the per-frame
// work to the game manager, and the drawing (shadow, art, hit flash and the
// warning blink before a turn). The per-frame work itself is in
// obj_bounce_block_launch.cpp.

#include "game/level/blocks/BlockNames.h"

namespace game {

namespace level::bounce_block {

using namespace level::blocks;

const kit::Script& ResetFn = anon_40_775_40_qvl_Object_obj_bounce_block_Create_0;
const kit::Script& FaceFn = anon_40_1039_40_qvl_Object_obj_bounce_block_Create_0;
const kit::Script& BatFn = anon_40_1400_40_qvl_Object_obj_bounce_block_Create_0;
const kit::Script& TickFn = anon_40_2421_40_qvl_Object_obj_bounce_block_Create_0;

constexpr double kTicksPerSecond = 60;
constexpr double kShadowColour = 0x151515, kWhite = 0xFFFFFF;
// The player's death state while it is being revived.
constexpr double kReviving = 3;

} // namespace level::bounce_block

void Object_obj_bounce_block_PreCreate_0()
{
    using namespace level::bounce_block;
    line(1);
    event_inherited();
    line(2);
    period = 2;
    warn = 0.5;
    min_spd = 5;
    lock = 10;
    art = spr_bounce_block;
    shape = "square"_s;
    turn = 45;
    art_wedge = spr_bounce_wedge;
    fly = 0;
    offset = 0;
}

void Object_obj_bounce_block_Create_0()
{
    using namespace level::bounce_block;
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    line(3);
    wedge = Value(Value(shape) == "wedge"_s);
    line(4);
    mask_index = wedge ? Value(spr_bounce_wedge_mask) : Value(spr_bounce_mask);
    line(5);
    const Value a = wedge ? Value(art_wedge) : Value(art);
    sprite_index = a == noone ? Value(mask_index) : a;
    line(6);
    spring_spd = sqrt(TileToDist(8) * 0.2);
    line(7);
    start_angle = image_angle;
    iangle = image_angle;
    line(8);
    my_solid = instance_create_layer(x, y, layer, obj_solid,
                                     Struct({{mask_index, mask_index},
                                             {image_xscale, image_xscale},
                                             {image_yscale, image_yscale},
                                             {image_angle, image_angle},
                                             {visible, false}}));
    line(9);
    reset = method(ResetFn);
    reset();
    face = method(FaceFn);
    bat = method(BatFn);
    tick = method(TickFn);
}

// Begin Step: the tick queued for the manager's premain pass; while the
// player is being revived, the reset as well (the respawn list runs first).
void Object_obj_bounce_block_Step_1()
{
    using namespace level::bounce_block;
    line(1);
    const Value manager = Value(QV);
    array_push(manager[premain_update_cbs], tick);
    line(2);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == kReviving) {
        array_push(manager[player_respawn_cbs], reset);
    }
}

// Draw: shadow, art at the hit's sub-image, then a white silhouette while
// flashing or on the blink of the warning before a turn.
void Object_obj_bounce_block_Draw_0()
{
    using namespace level::bounce_block;
    line(1);
    const bool warning = period > 0 && timr >= (Value(period) - warn) * kTicksPerSecond;
    line(2);
    Value angle = iangle;
    if (warning) angle += sin(Value(timr) * 0.9) * 8;
    line(3);
    const Value s = sprite_get_width(mask_index) / sprite_get_width(sprite_index);
    const Value xs = Value(image_xscale) * s * xgum, ys = Value(image_yscale) * s * ygum;
    line(4);
    const Value img = flash >= 5 ? 1 : flash >= 3 ? 2 : flash > 0 ? 3 : 0;
    line(5);
    draw_sprite_ext(sprite_index, img, Value(x) + 2, Value(y) + 2, xs, ys, angle, kShadowColour, 0.5);
    line(6);
    draw_sprite_ext(sprite_index, img, x, y, xs, ys, angle, kWhite, 1);
    line(7);
    const bool blink = warning && (div(timr, 4) % Value(2)) != 0;
    if (flash > 0 || blink) {
        gpu_set_fog(true, kWhite, 0, 1);
        const Value overlay = flash > 0 ? Value(flash) / 6 : Value(0.7);
        draw_sprite_ext(sprite_index, img, x, y, xs, ys, angle, kWhite, overlay);
        gpu_set_fog(false, 0, 0, 1);
    }
}

// reset(): back to the start angle, the cycle restarted, no cool-down or flash.
kit::Value Script_anon_40_775_40_qvl_Object_obj_bounce_block_Create_0(kit::Args)
{
    using namespace level::bounce_block;
    line(1);
    image_angle = start_angle;
    iangle = image_angle;
    Value{my_solid}[image_angle] = image_angle;
    line(2);
    timr = -round(Value(offset) * kTicksPerSecond);
    line(3);
    cool = 0;
    flash = 0;
    return Value();
}

// face(px, py): the outward unit direction [ux, uy] of the face nearest the
// point; for a wedge, undefined behind (or on) its slope.
kit::Value Script_anon_40_1039_40_qvl_Object_obj_bounce_block_Create_0(kit::Args args)
{
    using namespace level::bounce_block;
    const Value px = args[0], py = args[1];
    line(1);
    if (wedge) {
        const Value d = Value(image_angle) + 45;
        const Value ux = lengthdir_x(1, d), uy = lengthdir_y(1, d);
        line(2);
        if ((px - x) * ux + (py - y) * uy <= 0) return Value();
        return Array(ux, uy);
    }
    line(3);
    const Value d = Value(image_angle) + round((point_direction(x, y, px, py) - image_angle) / 90) * 90;
    return Array(lengthdir_x(1, d), lengthdir_y(1, d));
}

} // namespace game
