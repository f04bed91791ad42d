// obj_cone_emitter: throws effect pieces out of one point into a fan of
// directions, with an optional sound per batch. The room shapes the fan
// with the placed sprite (the origin is the apex, image_angle the middle,
// half the height against the width the opening); the emitter then hides
// it. It never emits by itself: each call of its Spawn, by another object,
// makes one batch, whatever its signal or running time say.

#include <cmath>

#include "game/level/emitters/EmitterNames.h"

namespace game {

namespace level::emitters::cone {

const kit::Script& NoSpawnFn = anon_40_840_40_qvl_Object_obj_cone_emitter_Create_0;
const kit::Script& FanFn = anon_40_875_40_qvl_Object_obj_cone_emitter_Create_0;
const kit::Script& RandomBurstFn = anon_40_1523_40_qvl_Object_obj_cone_emitter_Create_0;
const kit::Script& SingleRandomFn = anon_40_2148_40_qvl_Object_obj_cone_emitter_Create_0;
const kit::Script& SweepFn = anon_40_2681_40_qvl_Object_obj_cone_emitter_Create_0;

// The batch's sound, once per call.
void PlayBatchSound()
{
    if (Value(fx_sound) != ""_s) PlatterPlay(fx_sound, false, 1 + Value(fx_gain_boost));
}

// One piece from the apex along direction a, starting with the emitter's
// sprite when it has one.
void Emit(const Value& a)
{
    const Value vars = Struct({});
    if (Value(sprite).Truth()) vars[sprite_index] = sprite;
    inst_create_momentum(x, y, Value(depth) - 1, fx_obj, a, random_range(min_speed, max_speed),
                         1 - Value(spd_damping), vars);
}

} // namespace level::emitters::cone

void Object_obj_cone_emitter_PreCreate_0()
{
    using namespace level::emitters;
    line(1);
    event_inherited();
    line(2);
    fx_sound = ""_s;
    fx_gain_boost = 0;
}

void Object_obj_cone_emitter_Create_0()
{
    using namespace level::emitters;
    using namespace level::emitters::cone;
    line(1);
    event_inherited();
    line(2);
    dwidth = sprite_width;
    dheight = Value(sprite_height) / 2;
    anchor_c_clockwise = darctan2(dheight, dwidth) + Value(image_angle);
    anchor_clockwise = darctan2(-Value(dheight), dwidth) + Value(image_angle);
    line(3);
    duration_clock = 0;
    is_active = false;
    is_finished = false;
    line(4);
    const Value n = fx_count;
    iterator = (Value(anchor_c_clockwise) - anchor_clockwise) / n;
    emitter_angle = Value(anchor_clockwise) + Value(iterator) * std::trunc(n.Real() / 2);
    iterator_direction = 1;
    line(5);
    if (Value(duration) <= 0) duration = infinity;
    line(6);
    // The geometry is taken; the mask keeps a bounding box for others'
    // rectangle tests. The engine's sprite index takes -1 for no sprite
    // (noone, -4, names no sprite and is refused).
    sprite_index = -1;
    mask_index = spr_cone_emitter_mask;
    line(7);
    Spawn = method(NoSpawnFn);
    const Value type = emitter_type;
    if (type == 0) {
        Spawn = method(FanFn);
    } else if (type == 1) {
        Spawn = method(RandomBurstFn);
    } else if (type == 2) {
        Spawn = method(SingleRandomFn);
    } else if (type == 3) {
        Spawn = method(SweepFn);
    }
}

void Object_obj_cone_emitter_Draw_0()
{
    using namespace level::emitters;
    line(1);
    draw_self();
}

// Spawn for an emitter_type the cone does not know: nothing.
kit::Value Script_anon_40_840_40_qvl_Object_obj_cone_emitter_Create_0(kit::Args)
{
    return kit::Value();
}

// Spawn, type 0: the fan, fx_count directions dividing the cone into equal
// angles, none along its edges.
kit::Value Script_anon_40_875_40_qvl_Object_obj_cone_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::cone;
    line(1);
    PlayBatchSound();
    line(2);
    for (Value i = 1; i <= Value(fx_count); i += 1) {
        Emit(parametric_approach(anchor_clockwise, anchor_c_clockwise, i / (Value(fx_count) + 1)));
    }
    return Value();
}

// Spawn, type 1: fx_count pieces in random directions of the cone.
kit::Value Script_anon_40_1523_40_qvl_Object_obj_cone_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::cone;
    line(1);
    PlayBatchSound();
    line(2);
    for (Value i = 0; i < Value(fx_count); i += 1) Emit(random_range(anchor_clockwise, anchor_c_clockwise));
    return Value();
}

// Spawn, type 2: one piece in a random direction of the cone.
kit::Value Script_anon_40_2148_40_qvl_Object_obj_cone_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::cone;
    line(1);
    PlayBatchSound();
    line(2);
    Emit(random_range(anchor_clockwise, anchor_c_clockwise));
    return Value();
}

// Spawn, type 3: one piece along the sweep, which then turns one step and
// comes back at the edges.
kit::Value Script_anon_40_2681_40_qvl_Object_obj_cone_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::cone;
    line(1);
    PlayBatchSound();
    line(2);
    Emit(emitter_angle);
    line(3);
    const Value d = Value(iterator) * iterator_direction;
    if (Value(emitter_angle) + d >= anchor_c_clockwise) iterator_direction = -1;
    if (Value(emitter_angle) + d <= anchor_clockwise) iterator_direction = 1;
    emitter_angle += d;
    image_angle = emitter_angle;
    return Value();
}

} // namespace game
