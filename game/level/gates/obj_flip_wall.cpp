// The flip wall obj_flip_wall: a panel hinged at one corner of its box that
// a button's signal swings between upright (shut) and flat (open), or, in
// any mode but "flip", slides out of and back into its hinge edge. An
// upright solid holds while it is fully shut, a flat one while it is fully
// open; rising from flat it throws whoever stands in its sweep towards the
// hinge side, and closing it shoves what is inside out of its box. It
// bypasses the phase runner: its Begin Step queues its tick (and, while the
// player respawns, its reset) with the game manager.

#include "game/level/gates/GateCommon.h"

namespace game {

namespace level::flip_wall {

using namespace level::gates;

const kit::Script& SetSolidFn = anon_40_1_40_qvl_Object_obj_flip_wall_Create_0;
const kit::Script& SetFlatFn = anon_40_2_40_qvl_Object_obj_flip_wall_Create_0;
const kit::Script& ResetFn = anon_40_3_40_qvl_Object_obj_flip_wall_Create_0;
const kit::Script& ShoveFn = anon_40_4_40_qvl_Object_obj_flip_wall_Create_0;
const kit::Script& UnstickFn = anon_40_5_40_qvl_Object_obj_flip_wall_Create_0;
const kit::Script& TickFn = anon_40_6_40_qvl_Object_obj_flip_wall_Create_0;

// A panel cell, and how deep a player is lifted out of the flat panel at most.
constexpr double kCell = 16;
constexpr int kMaxLiftSteps = 32;
// The rival's knock-back: six times the player's launch, over 12 frames;
// 121/144 is the knock-back's weight once the rival has counted to 11.
constexpr double kRivalScale = 6, kRivalFrames = 12, kRivalWeightAt11 = 121.0 / 144.0;

bool FlipMode()
{
    return Value(mode) == Value("flip"_s);
}

// The side to throw to: dir when given, else away from the box's middle.
Value SideOf(const Value& dir, const Value& px, const Value& left, const Value& width)
{
    if (dir != 0) return dir;
    return px < left + width / 2 ? Value(-1) : Value(1);
}

} // namespace level::flip_wall

void Object_obj_flip_wall_PreCreate_0()
{
    using namespace level::flip_wall;
    line(1);
    event_inherited();
    line(2);
    button_inst = noone;
    trigger = "pressed"_s;
    flip_time = 0.12;
    start_shut = false;
    flip_dir = "up"_s;
    mode = "flip"_s;
    hinge = "left"_s;
    latch = true;
    shove_x = 6;
    shove_y = 3;
    lock = 12;
    hide = false;
}

void Object_obj_flip_wall_Create_0()
{
    using namespace level::flip_wall;
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    w = sprite_width;
    h = sprite_height;
    line(3);
    const Value solids = SolidsLayer();
    line(4);
    my_solid = instance_create_layer(x, y, solids, obj_solid,
                                     Struct({{image_xscale, image_xscale}, {image_yscale, image_yscale}}));
    line(5);
    sgx = Value(hinge) == Value("right"_s) ? -1 : 1;
    sgy = Value(flip_dir) == Value("down"_s) ? -1 : 1;
    hx = Value(sgx) > 0 ? Value(bbox_left) : Value(bbox_left) + w;
    hy = Value(sgy) > 0 ? Value(bbox_top) + h : Value(bbox_top);
    line(6);
    flat_solid = noone;
    if (FlipMode()) {
        flat_solid = instance_create_layer(Value(hx) + Value(sgx) * h / 2, Value(hy) + Value(sgy) * 8, solids, obj_solid,
                                           Struct({{image_xscale, Value(h) / kCell}, {image_yscale, 1}}));
    }
    line(7);
    set_solid = method(SetSolidFn);
    set_flat = method(SetFlatFn);
    reset = method(ResetFn);
    reset();
    shove = method(ShoveFn);
    unstick = method(UnstickFn);
    tick = method(TickFn);
}

// Begin Step: the tick, and the reset on every frame of the player's respawn.
void Object_obj_flip_wall_Step_1()
{
    using namespace level::flip_wall;
    line(1);
    QueueTickAndRespawnReset();
}

// Draw: a sliding wall as 16-pixel cells up to its drawn length; a flipping
// one flat, upright or at one of the two tilts.
void Object_obj_flip_wall_Draw_0()
{
    using namespace level::flip_wall;
    line(1);
    const Value pos = t;
    if (Value(hide).Truth() && pos <= 0) return;
    const Value left = bbox_left, top = bbox_top, width = w, height = h;
    line(2);
    if (!FlipMode()) {
        const Value vis = round(height * pos);
        if (vis <= 0) return;
        const bool up = Value(flip_dir) == Value("up"_s);
        const Value y0 = up ? top + height - vis : top;
        for (Value i = 0; i < width; i += kCell) {
            const Value pw = min(kCell, width - i);
            for (Value j = 0; j < vis; j += kCell) {
                const Value ph = min(kCell, vis - j);
                const bool end = up ? j == 0 : j + ph >= vis;
                const Value src = up ? kCell - ph : Value(0);
                draw_sprite_part(spr_flip_wall_segment, end ? 1 : 0, 0, src, pw, ph, left + i, y0 + j);
            }
        }
        return;
    }
    line(3);
    const int32_t n = max(1, round(height / kCell)).Int();
    const int f = pos >= 1 ? 3 : pos <= 0 ? 0 : pos < 0.5 ? 1 : 2;
    const Value gx = sgx, gy = sgy, px0 = hx, py0 = hy;
    for (int32_t i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        if (f == 0) {
            const Value sub = !last ? Value(0) : gx <= 0 ? Value(3) : Value(4);
            const Value px = gx <= 0 ? px0 - kCell * (i + 1) : px0 + kCell * i;
            const Value py = gy <= 0 ? py0 - kCell : py0;
            draw_sprite(spr_flip_wall_segment, sub, px, py);
        } else if (f == 3) {
            const Value sub = !last ? Value(0) : gy <= 0 ? Value(2) : Value(1);
            const Value px = gx <= 0 ? px0 - kCell : px0;
            const Value py = gy <= 0 ? py0 + kCell * i : py0 - kCell * (i + 1);
            draw_sprite(spr_flip_wall_segment, sub, px, py);
        } else {
            const double a = f == 1 ? 14 : 8, b = f == 1 ? -8 : -14;
            draw_sprite_ext(spr_flip_wall_tilted, (f - 1) * 2 + (last ? 1 : 0), px0 + gx * (i * a), py0 + gy * (i * b), gx,
                            gy, 0, kWhite, 1);
        }
    }
}

// set_solid(on): the upright solid.
kit::Value Script_anon_40_1_40_qvl_Object_obj_flip_wall_Create_0(kit::Args args)
{
    using namespace level::flip_wall;
    line(1);
    SwitchSolid(my_solid, args[0].Truth());
    return Value();
}

// set_flat(on): the flat solid; switched on, it lifts a player standing in
// it out, away from the hinge line's solid side.
kit::Value Script_anon_40_2_40_qvl_Object_obj_flip_wall_Create_0(kit::Args args)
{
    using namespace level::flip_wall;
    line(1);
    if (Value(flat_solid) == noone) return Value();
    line(2);
    const Value flat = flat_solid;
    if (!args[0].Truth()) {
        instance_deactivate_object(flat);
        return Value();
    }
    line(3);
    instance_activate_object(flat);
    const Value lift = sign(sgy);
    with(obj_tumbo, [&] {
        for (int i = 0; i < kMaxLiftSteps && place_meeting(x, y, flat).Truth(); ++i) y -= lift;
    });
    return Value();
}

// reset(): at rest in the starting position, the latch cleared.
kit::Value Script_anon_40_3_40_qvl_Object_obj_flip_wall_Create_0(kit::Args)
{
    using namespace level::flip_wall;
    line(1);
    shut = start_shut;
    t = Value(shut).Truth() ? 1 : 0;
    hold = 1;
    fired = false;
    line(2);
    set_solid(shut);
    set_flat(!Value(shut).Truth());
    return Value();
}

// shove(x1, y1, x2, y2, dir): the bumpable player in the rectangle is thrown
// with a spring; the rival there, unless flying, is knocked back.
kit::Value Script_anon_40_4_40_qvl_Object_obj_flip_wall_Create_0(kit::Args args)
{
    using namespace level::flip_wall;
    const Value x1 = args[0], y1 = args[1], x2 = args[2], y2 = args[3], dir = args[4];
    line(1);
    const Value left = bbox_left, width = w, sx = shove_x, sy = shove_y, frames = lock;
    const Value p = collision_rectangle(x1, y1, x2, y2, obj_tumbo, false, true);
    if (p != noone) {
        with(p, [&] {
            if (!tumbo_can_bump().Truth()) return;
            const Value d = SideOf(dir, x, left, width);
            tumbo_bump(d * sx, -sy, frames, undefined);
            PlatterPlay("spring"_s);
        });
    }
    line(2);
    const Value r = collision_rectangle(x1, y1, x2, y2, obj_shadow, false, true);
    if (r != noone && r[fly] == 0) {
        const Value d = SideOf(dir, r[x], left, width);
        r[kx] = d * sx * kRivalScale;
        r[ky] = -sy * kRivalScale;
        r[kt] = kRivalFrames;
    }
    return Value();
}

// unstick(dir): a player overlapping the wall is moved out of it, towards
// dir first, then the other way (turned round), then upwards; a rival in
// the wall's box is knocked just past its side.
kit::Value Script_anon_40_5_40_qvl_Object_obj_flip_wall_Create_0(kit::Args args)
{
    using namespace level::flip_wall;
    const Value dir = args[0];
    line(1);
    const Value wall = id, left = bbox_left, top = bbox_top, width = w, height = h;
    const int max_steps = (width + height + 16).Int();
    with(obj_tumbo, [&] {
        if (!place_meeting(x, y, wall).Truth()) return;
        line(2);
        const Value d = SideOf(dir, x, left, width);
        const Value solids = get_solid_types();
        const Value sx = x, sy = y;
        line(3);
        const Value tries[3][2] = {{d, Value(0)}, {-d, Value(0)}, {Value(0), Value(-1)}};
        int taken = -1;
        for (int k = 0; k < 3 && taken < 0; ++k) {
            x = sx;
            y = sy;
            for (int i = 0; i < max_steps && place_meeting(x, y, wall).Truth(); ++i) {
                x += tries[k][0];
                y += tries[k][1];
            }
            if (!place_meeting(x, y, wall).Truth() && !place_meeting(x, y, solids).Truth()) taken = k;
        }
        line(4);
        if (taken == 1) hspd = -Value(hspd);
        line(5);
        if (taken < 0) {
            x = sx;
            y = sy;
        }
    });
    line(6);
    const Value r = collision_rectangle(left, top, left + width - 1, top + height - 1, obj_shadow, false, true);
    if (r != noone && r[fly] == 0) {
        const Value d = SideOf(dir, r[x], left, width);
        const Value base = r[x] - r[kx] * sqr(r[kt] / kRivalFrames);
        const Value need = d < 0 ? (left - (r[bbox_right] + 1 - r[x])) - base : (left + width + (r[x] - r[bbox_left])) - base;
        r[kx] = d * max(Value(shove_x) * kRivalScale, d * need / kRivalWeightAt11);
        r[ky] = -Value(shove_y) * kRivalScale;
        r[kt] = kRivalFrames;
    }
    return Value();
}

// tick(): the signal (latched when asked) picks the side; the panel swings
// one step towards it, switching its solids and throwing at the ends.
kit::Value Script_anon_40_6_40_qvl_Object_obj_flip_wall_Create_0(kit::Args)
{
    using namespace level::flip_wall;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(hold) > 0) {
        hold -= 1;
        return Value();
    }
    line(3);
    bool on = SignalOn();
    line(4);
    if (Value(latch).Truth()) {
        if (on) fired = true;
        on = Value(fired).Truth();
    }
    line(5);
    const Value t0 = t;
    const bool was_shut = t0 >= 1;
    line(6);
    shut = on ? !Value(start_shut).Truth() : Value(start_shut).Truth();
    line(7);
    const Value s = Value(shut).Truth() ? 1 : -1;
    t = clamp(t0 + s / max(1, Value(flip_time) * 60), 0, 1);
    const Value now = t;
    line(8);
    if (now > 0 && t0 <= 0) {
        set_flat(false);
    } else if (now <= 0 && (t0 > 0 || FlipMode())) {
        set_flat(true);
    }
    line(9);
    const Value gx = sgx, gy = sgy, px0 = hx, py0 = hy, height = h;
    if (FlipMode() && Value(shut).Truth() && t0 <= 0 && now > 0) {
        const Value top = gy > 0 ? py0 - height : py0 - 2;
        const Value bottom = gy > 0 ? py0 + 2 : py0 + height;
        const Value far = px0 + gx * height;
        shove(min(px0, far), top, max(px0, far), bottom, -gx);
    }
    line(10);
    if (now >= 1 && !was_shut) {
        const Value dir = FlipMode() ? -gx : Value(0);
        const Value left = bbox_left, top = bbox_top;
        shove(left, top, left + w - 1, top + h - 1, dir);
        set_solid(true);
        unstick(dir);
        if (OriginInView()) screenshake(3, 6);
    } else if (now < 1 && was_shut) {
        line(11);
        set_solid(false);
    }
    return Value();
}

} // namespace game
