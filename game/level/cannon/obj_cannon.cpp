// obj_cannon: the cannon the player climbs into and is shot out of. Its
// launch cycle runs in the always phase, so it goes on through the hit-stop
// it sets itself every step: 25 steps, the shot in the 11th. Between shots
// it travels its leg along the travel curve's channels and turns its barrel
// in the main phase, which that hit-stop holds. Its own bus reports a player
// inside (or, set so, a launch running) as "pressed".

#include "game/level/cannon/CannonNames.h"

namespace game {

namespace level::cannon {

const kit::Script& IniFn = anon_40_583_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& MainUpdateFn = anon_40_799_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& FireFn = anon_40_2294_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& PressedWhileLoadedFn = anon_40_3011_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& PressedWhileLaunchingFn = anon_40_3061_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& MoveFn = anon_40_4381_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& AwaitFn = anon_40_5004_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& InFn = anon_40_5258_40_qvl_Object_obj_cannon_Create_0;
const kit::Script& OutFn = anon_40_6574_40_qvl_Object_obj_cannon_Create_0;

// The launch cycle's length and the run in which the player leaves.
constexpr double kFireRun = 11, kLastRun = 24, kFiringFrames = 15;

// The button's reading: false without a button. The cannon asks the
// instance's own SignalBus, so a cannon that names itself (button_inst =
// self, which room code stores as the instance, not as a reference) reads
// its own bus. A button that keeps no bus, or is gone, reads as never
// pressed, and says so once.
Value ButtonReading()
{
    if (!Value(button_inst).Truth()) return false;
    Value bus = undefined;
    with(button_inst, [&] { bus = struct_get_from_hash(self, SignalBus); });
    if (is_nullish(bus)) {
        if (!Value(button_bus_reported).Truth()) {
            button_bus_reported = true;
            show_debug_message(string_of(
                "obj_cannon {0}: button_inst {1} keeps no SignalBus; it reads as never pressed"_s, id, button_inst));
        }
        return false;
    }
    return bus[GetSignalStatus](trigger);
}

// What both travel states do last: a whole turn re-bases the angle (or turns
// a swing back), and a swing that came back to 0 turns forward again.
void TurningBookkeeping()
{
    if (rotation_percent >= 1) {
        if (Value(continuous_turn).Truth()) {
            rotation_percent = turn_amt;
            working_angle = Value(iangle) % 360;
        } else {
            rfactor = -sign(turn_amt);
        }
    }
    if (rotation_percent == 0) rfactor = sign(turn_amt);
    if (rotation_percent < 0) rotation_percent = -Value(rotation_percent);
}

// Starts a rest before next, or goes straight on without one.
void ArriveThen(const Value& next)
{
    if (wait_period != 0) {
        wait_timer = wait_period;
        state = await_state;
        next_state = next;
    } else {
        state = next;
    }
}

} // namespace level::cannon

void Object_obj_cannon_PreCreate_0()
{
    using namespace level::cannon;
    line(1);
    event_inherited();
    line(2);
    fire_speed = 5;
    movement_axis = integer(0);
    movement_type = integer(0);
    distance = 0;
    period = 1;
    wait_period = 0;
    rotations_per_period = 1;
    rotation_amt = 360;
    continuous_turn = true;
    button_inst = noone;
    trigger = "pressed"_s;
    signal_on_enter = true;
    moves_both_ways = false;
}

void Object_obj_cannon_Create_0()
{
    using namespace level::cannon;
    line(1);
    event_inherited();
    line(2);
    depth = Value(depth) - 400;
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    line(3);
    starting_angle = image_angle;
    working_angle = image_angle;
    ignore_cull_test = true;
    period = Value(period) * 60;
    rotation_percent = 0;
    wait_period = Value(wait_period) * 60;
    // A leg of one step or less has no turning steps to share a turn among
    // (and none at all has no travel step): such a cannon keeps its place
    // and angle rather than divide by nothing.
    const bool known_type = movement_type == 0 || movement_type == 2 || movement_type == 3 ||
                            movement_type == 4 || movement_type == 5;
    stays_put = !known_type || period <= 1;
    button_bus_reported = false;
    if (!known_type) {
        show_debug_message(string_of("obj_cannon {0}: movement_type {1} is no travel shape; it stays where it is placed"_s,
                                     id, movement_type));
    } else if (period <= 1) {
        show_debug_message(string_of("obj_cannon {0}: period {1} steps is one step or less; it stays where it is placed"_s,
                                     id, period));
    }
    turn_amt = Value(stays_put).Truth() ? Value(0) : Value(rotations_per_period) / (Value(period) - 1);
    line(4);
    parent_ini = ini;
    ini = method(IniFn);
    line(5);
    main_update = method(MainUpdateFn);
    line(6);
    mouth_offset = Value(sprite_width) - sprite_xoffset;
    line(7);
    fire_ze_cannons = method(FireFn);
    line(8);
    AddToAlwaysUpdateEvents(main_update);
    line(9);
    distance = TileToDist(distance);
    starting_x = x;
    starting_y = y;
    ending_x = x;
    ending_y = y;
    mv_curves = animcurve_get(ac_travel);
    curve_x = undefined;
    curve_y = undefined;
    line(10);
    const Value bus = static_get(Signals)[AddBus](string_of("cannon:{0}"_s, id));
    SignalBus = bus;
    bus[AddSignalType]("pressed"_s, Value(signal_on_enter).Truth() ? method(PressedWhileLoadedFn)
                                                                   : method(PressedWhileLaunchingFn));
    line(11);
    cannon_rot = animcurve_get_channel(mv_curves, "Linear"_s);
    ini_ispeed = 0;
    line(12);
    const Value axis = movement_axis;
    const bool along_x = (axis.Int64() & 1) != 0, along_y = (axis.Int64() & 2) != 0;
    if (movement_type == 0) {
        curve_x = animcurve_get_channel(mv_curves, "Linear"_s);
        curve_y = curve_x;
        if (along_x) ending_x = Value(starting_x) + distance;
        if (along_y) ending_y = Value(starting_y) + distance;
    } else if (movement_type == 2 || movement_type == 3) {
        curve_x = animcurve_get_channel(mv_curves, "Sine"_s);
        curve_y = curve_x;
        if (along_x) ending_x = Value(x) + Value(distance) / 2;
        if (along_y) ending_y = Value(y) + Value(distance) / 2;
    } else if (movement_type == 4 || movement_type == 5) {
        curve_x = animcurve_get_channel(mv_curves, "Cosine"_s);
        curve_y = animcurve_get_channel(mv_curves, "Sine"_s);
        ending_x = Value(x) + Value(distance) / 2;
        ending_y = Value(y) + Value(distance) / 2;
    }
    line(13);
    move_func = method(MoveFn);
    wait_timer = 0;
    await_state = method(AwaitFn);
    rfactor = 1;
    in_state = method(InFn);
    out_state = method(OutFn);
    ini_state = out_state;
    next_state = out_state;
    AddToUpdateEvents(move_func);
    line(14);
    ispeed = 0;
    iindex = 0;
    poof_t = -1;
    loaded = false;
    launching = false;
    timr = 0;
    iangle = 0;
    percent = 0;
}

// Draw: the muzzle puff 8 pixels past the mouth, shadow first, then the
// actor's drawing over it.
void Object_obj_cannon_Draw_0()
{
    using namespace level::cannon;
    line(1);
    if (poof_t >= 0) {
        const Value reach = Value(mouth_offset) + 8;
        const Value mx = Value(x) + lengthdir_x(reach, iangle), my = Value(y) + lengthdir_y(reach, iangle);
        const Value f = floor(poof_t);
        draw_sprite_ext(spr_cannon_poof, f, mx + 2, my + 2, 1, 1, iangle, 0x151515, 0.5);
        draw_sprite_ext(spr_cannon_poof, f, mx, my, 1, 1, iangle, 0xFFFFFF, ialpha);
    }
    line(2);
    event_inherited();
}

// ini(): the actor's reset, then the aim back to where it was placed.
kit::Value Script_anon_40_583_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    parent_ini();
    line(2);
    working_angle = starting_angle;
    iangle = starting_angle;
    percent = 0;
    rotation_percent = 0;
    return Value();
}

// main_update(): the puff's frames, and one run of the launch cycle.
kit::Value Script_anon_40_799_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    iindex = 0;
    line(2);
    if (poof_t >= 0) {
        poof_t = Value(poof_t) + sprite_get_speed(spr_cannon_poof) / game_get_speed(0);
        if (poof_t >= sprite_get_number(spr_cannon_poof)) poof_t = -1;
    }
    line(3);
    if (Value(launching).Truth()) {
        loaded = false;
        timr = Value(timr) + 1;
        if (timr == kFireRun) {
            line(4);
            PlatterPlay("cannon"_s);
            poof_t = 0;
            // A room without the "decals" layer gets the effect at the
            // cannon's depth rather than a runtime error mid-shot.
            const Value mx = Value(x) + lengthdir_x(mouth_offset, iangle);
            const Value my = Value(y) + lengthdir_y(mouth_offset, iangle);
            if (layer_exists("decals"_s).Truth()) {
                instance_create_layer(mx, my, "decals"_s, obj_impact);
            } else {
                instance_create_depth(mx, my, depth, obj_impact);
            }
            screenpause(4);
            screenshake(12, 6);
            line(5);
            const Value spd = fire_speed, ang = iangle, cannon = id;
            with(obj_tumbo, [&] {
                ispeed = 0.5;
                hspd = lengthdir_x(spd, ang);
                vspd = lengthdir_y(spd, ang);
                ialpha = 1;
                timr2 = 0;
                last_cannon = cannon;
                state = Value(is_swole).Truth() ? Value(swumbo_state_cannon_ball) : Value(actor_state_cannon_ball);
                create_hitbox(x, y, spr_cannonball_hitbox, integer(2), point_direction(0, 0, hspd, vspd), integer(0),
                              false);
            });
        }
        line(6);
        iindex = timr < kFiringFrames ? 1 : 2;
        if (timr > kLastRun) {
            timr = 0;
            launching = false;
        }
        line(7);
        Value{QV}[pause_frames] = 1;
    }
    line(8);
    animate_actor();
    return Value();
}

// fire_ze_cannons(): starts the cycle (a call during one only squashes again).
kit::Value Script_anon_40_2294_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    launching = true;
    line(2);
    AddGummy(0.5, 2, 5, 6);
    AddGummy(1.5, 0.8, 4);
    return Value();
}

// "pressed" with signal_on_enter: a player is inside.
kit::Value Script_anon_40_3011_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    return loaded;
}

// "pressed" without it: the launch cycle runs.
kit::Value Script_anon_40_3061_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    return launching;
}

// move_func(): place and aim from what the last step's state left, then the
// state, then percent back into its leg.
kit::Value Script_anon_40_4381_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    if (Value(stays_put).Truth()) return Value();
    line(2);
    const Value cx = animcurve_channel_evaluate(curve_x, percent);
    const Value cy = animcurve_channel_evaluate(curve_y, percent);
    line(3);
    x = parametric_approach(starting_x, ending_x, cx);
    y = parametric_approach(starting_y, ending_y, cy);
    line(4);
    const Value r = animcurve_channel_evaluate(cannon_rot, rotation_percent);
    iangle = (Value(working_angle) + Value(rotation_amt) * r) % 360;
    line(5);
    state();
    line(6);
    percent = clamp(percent, 0, 1);
    return Value();
}

// await_state(): the rest counts down; at 1 the next leg starts.
kit::Value Script_anon_40_5004_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    wait_timer = Value(wait_timer) - 1;
    line(2);
    if (wait_timer == 1) state = next_state;
    return Value();
}

// in_state(): towards the end, as the button allows.
kit::Value Script_anon_40_5258_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    const bool pressed = ButtonReading().Truth();
    const bool both_ways = Value(moves_both_ways).Truth();
    line(2);
    if (pressed || !both_ways) {
        percent = Value(percent) + Value(1) / period;
    } else if (Value(button_inst).Truth()) {
        percent = Value(percent) - Value(1) / period;
    }
    line(3);
    if (percent < 1) {
        if (!both_ways || pressed) rotation_percent = Value(rotation_percent) + Value(turn_amt) * rfactor;
    } else if (!pressed || both_ways) {
        line(4);
        percent = 1;
        ArriveThen(out_state);
    }
    line(5);
    TurningBookkeeping();
    return Value();
}

// out_state(): back towards the start, unless a released button holds it.
kit::Value Script_anon_40_6574_40_qvl_Object_obj_cannon_Create_0(kit::Args)
{
    using namespace level::cannon;
    line(1);
    const bool released = Value(button_inst).Truth() && !ButtonReading().Truth();
    const bool both_ways = Value(moves_both_ways).Truth();
    line(2);
    percent = Value(percent) - Value(1) / period;
    line(3);
    if (percent > 0) {
        if (!both_ways || !released) rotation_percent = Value(rotation_percent) + Value(turn_amt) * rfactor;
    } else if (!released || both_ways) {
        line(4);
        percent = 0;
        ArriveThen(in_state);
    }
    line(5);
    TurningBookkeeping();
    return Value();
}

} // namespace game
