// The water drop obj_water_node: a short-lived particle of spray. It is
// flung by its creator, falls under its own gravity, stops short of walls
// and floors (each contact ages it), shrinks every step and ends after its
// life, at once or (with `shrink`) over 15 shrinking steps. A drop that
// enters a slime pool turns into a slime drop. It draws nothing itself:
// the water renderer draws every drop from its position, size, scaling_f,
// box and depth.
//
// Destroying itself does not end the event that does it: the rest of the
// event still runs on the destroyed instance, as the engine keeps it valid
// to the event's end.

#include "game/level/geysers/GeyserNames.h"

namespace game {

namespace level::water_node {

using namespace level::geysers;

const kit::Script& SetScaleFn = anon_40_480_40_qvl_Object_obj_water_node_Create_0;

// Falling speed is kept within this many pixels per step either way.
constexpr double kMaxFall = 6;
// The final shrink takes this many steps.
constexpr double kShrinkSteps = 15;
// A floor keeps this much of the fling across it.
constexpr double kFloorFriction = 0.7;

} // namespace level::water_node

// Variable definitions.
void Object_obj_water_node_PreCreate_0()
{
    using namespace level::water_node;
    line(1);
    event_inherited();
    line(2);
    scaling_f = 1;
}

void Object_obj_water_node_Create_0()
{
    using namespace level::water_node;
    line(1);
    if (instance_place(x, y, SolidObject()) != Value(noone)) instance_destroy();
    line(2);
    vspd = 0;
    grav = random_range(0.1, 0.2);
    timr = 0;
    line(3);
    image_xscale = random_range(0.8, 1.4) * Value(image_xscale);
    image_yscale = image_xscale;
    line(4);
    f = Value(1) - Value(1) / (Value(27) + Value(3) * scaling_f);
    line(5);
    SetScale = method(SetScaleFn);
    line(6);
    timr_max = max(30, Value(scaling_f) * 6);
    line(7);
    // A creator's `shrink` stays.
    if (!variable_instance_exists(id, "shrink"_s).Truth()) shrink = false;
    line(8);
    shrink_t = 0;
    shrink_s = 1;
    fhspd = 0;
    fvspd = 0;
    fdamping = 0;
}

// SetScale(scale): both scales.
kit::Value Script_anon_40_480_40_qvl_Object_obj_water_node_Create_0(kit::Args args)
{
    using namespace level::water_node;
    line(1);
    image_xscale = args[0];
    image_yscale = image_xscale;
    return Value();
}

// Begin Step: age, fall, shrink, end of life, contacts, slime, move. The
// members are read once into locals and written back where the next
// statement (a query of the drop's box, the copy into a slime drop) needs
// them: drops are many.
void Object_obj_water_node_Step_1()
{
    using namespace level::water_node;
    line(1);
    Value age = Value(timr) + 1;
    line(2);
    Value fall = Value(vspd) + grav;
    if (fall < Value(-kMaxFall)) fall = -kMaxFall;
    if (fall > Value(kMaxFall)) fall = kMaxFall;
    line(3);
    const Value scale = Value(image_xscale) * f;
    image_xscale = scale;
    image_yscale = scale;
    line(4);
    if (age > Value(timr_max)) {
        if (Value(shrink).Truth()) {
            if (Value(shrink_t) == Value(0)) shrink_s = scale;
            shrink_t += 1;
            SetScale(Value(shrink_s) * (Value(1) - Value(shrink_t) / kShrinkSteps));
            if (Value(shrink_t) >= Value(kShrinkSteps)) instance_destroy();
        } else {
            instance_destroy();
        }
    }
    line(5);
    const Value px = x, py = y;
    Value fh = fhspd, fv = fvspd;
    if (instance_place(px, py + fv + fall, SolidObject()) != Value(noone)) {
        fall = 0;
        fv = 0;
        fh = fh * kFloorFriction;
        age += 1;
    }
    line(6);
    if (instance_place(px + fh, py, SolidObject()) != Value(noone)) {
        fh = 0;
        age += 1;
    }
    timr = age;
    vspd = fall;
    line(7);
    // Most rooms hold no slime: then there is nothing to look for.
    if (instance_exists(obj_slime_pool).Truth() && instance_place(px, py, obj_slime_pool) != Value(noone)) {
        fhspd = fh;
        fvspd = fv;
        instance_create_depth(px, py, depth, obj_slime_node, self);
        instance_destroy();
    }
    line(8);
    x = px + fh;
    y = py + (fv + fall);
    line(9);
    const Value damping = fdamping;
    fvspd = fv * damping;
    fhspd = fh * damping;
}

// Draw: nothing; the water renderer draws the drops.
void Object_obj_water_node_Draw_0() {}

} // namespace game
