// The corner bumper obj_corner_bumper: a solid wedge whose slope throws a
// bumpable player out along its normal, then cools down for eight frames;
// the bump swells, flashes white, sounds, shakes the view and leaves an
// impact. It bypasses the phase runner: its Begin Step queues its tick with
// the game manager.

#include "game/level/gates/GatesNames.h"

namespace game {

namespace level::corner_bumper {

using namespace level::gates;

const kit::Script& TickFn = anon_40_1_40_qvl_Object_obj_corner_bumper_Create_0;

constexpr double kCoolFrames = 8;
// How far a player is pushed along the normal at most before the launch.
constexpr int kMaxPushSteps = 40;
// The tint of a bumper that shows the object's own sprite (light cyan), and
// its shadow's dark grey.
constexpr double kNoArtTint = 16777088, kShadowColour = 1381653;

// The sprite a bumper draws: its own, or, when it has none (art noone on an
// object without a sprite), its mask, so that it still shows.
Value DrawnSprite()
{
    const Value own = sprite_index;
    return sprite_exists(own).Truth() ? own : Value(mask_index);
}

} // namespace level::corner_bumper

void Object_obj_corner_bumper_PreCreate_0()
{
    using namespace level::corner_bumper;
    line(1);
    event_inherited();
    line(2);
    launch_spd = 6;
    lock = 12;
    art = spr_corner_bumper;
}

void Object_obj_corner_bumper_Create_0()
{
    using namespace level::corner_bumper;
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    if (Value(art) != noone) sprite_index = art;
    mask_index = kWedgeMask;
    line(3);
    my_solid = instance_create_layer(x, y, layer, obj_solid,
                                     Struct({{mask_index, kWedgeMask},
                                             {image_xscale, image_xscale},
                                             {image_yscale, image_yscale},
                                             {image_angle, image_angle},
                                             {visible, false}}));
    line(4);
    nx = lengthdir_x(1, Value(image_angle) + 45);
    ny = lengthdir_y(1, Value(image_angle) + 45);
    cool = 0;
    flash = 0;
    line(5);
    tick = method(TickFn);
    line(6);
    if (!sprite_exists(sprite_index).Truth()) {
        show_debug_message(string_of("obj_corner_bumper {0}: no sprite to draw, drawing its mask"_s, id));
    }
}

// Begin Step: the tick, queued for the game manager's Step.
void Object_obj_corner_bumper_Step_1()
{
    using namespace level::corner_bumper;
    line(1);
    array_push(Value(QV)[premain_update_cbs], tick);
}

void Object_obj_corner_bumper_Draw_0()
{
    using namespace level::corner_bumper;
    line(1);
    const Value spr = DrawnSprite();
    const Value art_w = sprite_get_width(spr);
    const Value ratio = art_w > 0 ? sprite_get_width(mask_index) / art_w : Value(1);
    line(2);
    const Value xs = Value(image_xscale) * ratio * xgum;
    const Value ys = Value(image_yscale) * ratio * ygum;
    line(3);
    const Value colour = Value(art) != noone ? kWhite : kNoArtTint;
    line(4);
    const Value f = flash;
    const Value sub = f >= 7 ? Value(1) : f >= 5 ? Value(2) : f > 0 ? Value(3) : Value(0);
    line(5);
    draw_sprite_ext(spr, sub, Value(x) + 2, Value(y) + 2, xs, ys, image_angle, kShadowColour, 0.5);
    line(6);
    draw_sprite_ext(spr, sub, x, y, xs, ys, image_angle, colour, 1);
    line(7);
    if (f > 0) {
        gpu_set_fog(true, kWhite, 0, 1);
        draw_sprite_ext(spr, sub, x, y, xs, ys, image_angle, kWhite, f / 8);
        gpu_set_fog(false, 0, 0, 1);
    }
}

// tick(): count down; a ready bumper throws a bumpable player that touches
// its slope from the front.
kit::Value Script_anon_40_1_40_qvl_Object_obj_corner_bumper_Create_0(kit::Args)
{
    using namespace level::corner_bumper;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(cool) > 0) cool -= 1;
    if (Value(flash) > 0) flash -= 1;
    line(3);
    if (Value(cool) > 0) return Value();
    line(4);
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    line(5);
    Value can = false;
    with(obj_tumbo, [&] { can = tumbo_can_bump(); });
    if (!can.Truth()) return Value();
    line(6);
    const Value player = Value(obj_tumbo);
    const Value cx = (player[bbox_left] + player[bbox_right]) / 2;
    const Value cy = (player[bbox_top] + player[bbox_bottom]) / 2;
    if (!((cx - x) * nx + (cy - y) * ny > 0)) return Value();
    line(7);
    const Value me = id, ux = nx, uy = ny;
    Value touch = false;
    with(obj_tumbo, [&] {
        touch = place_meeting(Value(x) + hspd, Value(y) + vspd, me);
        if (!touch.Truth()) touch = place_meeting(Value(x) - ux * 2, Value(y) - uy * 2, me);
    });
    if (!touch.Truth()) return Value();
    line(8);
    const Value speed = launch_spd, frames = lock;
    with(obj_tumbo, [&] {
        for (int i = 0; i < kMaxPushSteps && place_meeting(x, y, me).Truth(); ++i) {
            x += ux;
            y += uy;
        }
        tumbo_bump(ux * speed, uy * speed, frames, undefined);
    });
    line(9);
    cool = kCoolFrames;
    flash = kCoolFrames;
    line(10);
    AddGummy(1.4, 1.4, 1, 3);
    line(11);
    PlatterPlay(kBumpSound);
    line(12);
    screenshake(2, 2);
    line(13);
    instance_create_depth(Value(x) + nx * sprite_width * 0.25, Value(y) + ny * sprite_height * 0.25,
                          Value(depth) - 1, obj_impact);
    return Value();
}

} // namespace game
