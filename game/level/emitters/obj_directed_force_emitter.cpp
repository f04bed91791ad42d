// obj_directed_force_emitter: an invisible force field. Every frame it
// drives the movable actors inside its mask along its facing toward its cap
// speed (the player, until it floats, more gently and never falling faster
// than 2), and while its signal is on it throws its effect pieces along the
// facing from its mouth, one batch per pause of the base emitter.

#include "game/level/emitters/EmitterNames.h"

namespace game {

namespace level::emitters::force {

const kit::Script& NoSpawnFn = anon_40_520_40_qvl_Object_obj_directed_force_emitter_Create_0;
const kit::Script& EvenBurstFn = anon_40_560_40_qvl_Object_obj_directed_force_emitter_Create_0;
const kit::Script& RandomBurstFn = anon_40_1022_40_qvl_Object_obj_directed_force_emitter_Create_0;
const kit::Script& SingleRandomFn = anon_40_1488_40_qvl_Object_obj_directed_force_emitter_Create_0;
const kit::Script& SweepFn = anon_40_1872_40_qvl_Object_obj_directed_force_emitter_Create_0;
const kit::Script& PushFn = anon_40_2680_40_qvl_Object_obj_directed_force_emitter_Create_0;

// The player's gentler push: its step is the field's divided by this, and
// more so while down is held.
constexpr double kPlayerEase = 2.5, kPlayerEaseDown = 4;
// The player in the field falls no faster than this.
constexpr double kPlayerFallCap = 2;

// One piece at (px, py), flying along the facing at a speed drawn after
// its place.
void Emit(const Value& px, const Value& py)
{
    const Value s = random_range(min_speed, max_speed);
    inst_create_momentum(px, py, Value(depth) - 1, fx_obj, image_angle, s, 1 - Value(spd_damping), undefined);
}

// A point of the rectangle the mouth's ends span, x drawn first.
void EmitAtRandom()
{
    const Value px = random_range(min(x_begin, x_end), max(x_begin, x_end));
    const Value py = random_range(min(top, bottom), max(top, bottom));
    Emit(px, py);
}

} // namespace level::emitters::force

void Object_obj_directed_force_emitter_PreCreate_0()
{
    using namespace level::emitters;
    line(1);
    event_inherited();
    line(2);
    spd_ramp = 1;
    spd_max = 5;
    spd_damping = 0;
    min_speed = 1;
}

void Object_obj_directed_force_emitter_Create_0()
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    line(3);
    // The mouth: as long as the sprite is high, through the origin, across
    // the facing.
    const Value h = Value(sprite_height) / 2, across = Value(image_angle) + 90;
    x_begin = Value(x) - lengthdir_x(h, across);
    x_end = Value(x) + lengthdir_x(h, across);
    top = Value(y) - lengthdir_y(h, across);
    bottom = Value(y) + lengthdir_y(h, across);
    line(4);
    iterator = 1 / Value(fx_count);
    param = 0;
    visible = false;
    line(5);
    Spawn = method(NoSpawnFn);
    const Value type = emitter_type;
    if (type == 0) {
        Spawn = method(EvenBurstFn);
    } else if (type == 1) {
        Spawn = method(RandomBurstFn);
    } else if (type == 2) {
        Spawn = method(SingleRandomFn);
    } else if (type == 3) {
        Spawn = method(SweepFn);
    }
    line(6);
    list_length = 0;
    main_func = method(PushFn);
    line(7);
    AddToOnWakeEvents(Spawn);
    AddToAlwaysUpdateEvents(main_func);
    line(8);
    xspd = lengthdir_x(spd_ramp, image_angle);
    xspd_max = lengthdir_x(spd_max, image_angle);
    yspd = lengthdir_y(spd_ramp, image_angle);
    yspd_max = lengthdir_y(spd_max, image_angle);
}

void Object_obj_directed_force_emitter_Step_0()
{
    using namespace level::emitters;
    line(1);
    event_inherited();
}

// Spawn for an emitter_type the field does not know: nothing.
kit::Value Script_anon_40_520_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    return kit::Value();
}

// Spawn, type 0: fx_count pieces dividing the mouth into equal parts, none
// at its ends.
kit::Value Script_anon_40_560_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    line(1);
    for (Value i = 1; i <= Value(fx_count); i += 1) {
        const Value t = i / (Value(fx_count) + 1);
        const Value py = parametric_approach(top, bottom, t);
        const Value px = parametric_approach(x_begin, x_end, t);
        Emit(px, py);
    }
    return Value();
}

// Spawn, type 1: fx_count pieces at random points.
kit::Value Script_anon_40_1022_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    line(1);
    for (Value i = 0; i < Value(fx_count); i += 1) EmitAtRandom();
    return Value();
}

// Spawn, type 2: one piece at a random point.
kit::Value Script_anon_40_1488_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    line(1);
    EmitAtRandom();
    return Value();
}

// Spawn, type 3: one piece at the sweep's place, which then moves one step
// along the mouth and turns at its ends.
kit::Value Script_anon_40_1872_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    line(1);
    const Value py = parametric_approach(top, bottom, param);
    const Value px = parametric_approach(x_begin, x_end, param);
    Emit(px, py);
    line(2);
    const Value d = Value(iterator) * iterator_direction;
    if (Value(param) + d >= 1) iterator_direction = -1;
    if (Value(param) + d <= 0) iterator_direction = 1;
    param += d;
    return Value();
}

// main_func(): the push of everything tagged to be moved by blowers that
// the field's mask meets.
kit::Value Script_anon_40_2680_40_qvl_Object_obj_directed_force_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::force;
    // One list every force field shares, made by the first push of any.
    const Value s = statics([](const Value& st) { st[found_holders] = ds_list_create(); });
    const Value list = s[found_holders];
    line(1);
    ds_list_clear(list);
    line(2);
    list_length = instance_place_list(x, y, get_moved_by_blowers(), list, false);
    line(3);
    for (Value i = 0; i < Value(list_length); i += 1) {
        with(ds_list_find_value(list, i), [&] {
            const Value field = other;
            const bool is_player = Value(object_index) == Value(obj_tumbo);
            if (!is_player || Value(floating).Truth()) {
                hspd = approach(hspd, field[xspd_max], abs_of(field[xspd]));
                vspd = approach(vspd, field[yspd_max], abs_of(field[yspd]));
            } else if (Value(state) == Value(actor_state_normal) && !Value(grounded).Truth()) {
                const double k = Value(j_down).Truth() ? kPlayerEaseDown : kPlayerEase;
                hspd = approach(hspd, field[xspd_max], abs_of(field[xspd]) / k);
                vspd = approach(vspd, field[yspd_max], abs_of(field[yspd]) / k);
                // min(2, max(cap, vspd)): with a cap above 2 the bounds cross
                // and the result is 2.
                vspd = clamp(vspd, field[yspd_max], kPlayerFallCap);
                if (Value(vspd) <= 0) floating = true;
            }
        });
    }
    return Value();
}

} // namespace game
