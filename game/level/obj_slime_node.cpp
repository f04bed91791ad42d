// The slime drop obj_slime_node: the water drop's twin for slime. It
// shrinks in a straight line to nothing in 120 steps and ends after them,
// falls without a speed limit, ages 3 for each contact with a wall or
// floor, and keeps its horizontal fling in flight. It is not removed when
// made inside a wall: there both contacts hit every step, so it stays put
// and ages quickly. The slime renderer draws it.

#include "game/level/geysers/GeyserNames.h"

namespace game {

namespace level::slime_node {

using namespace level::geysers;

const kit::Script& SetScaleFn = anon_40_375_40_qvl_Object_obj_slime_node_Create_0;

// The drop's life in steps, over which it shrinks to nothing.
constexpr double kLife = 120;
// What one contact with a solid adds to the age.
constexpr double kContactAge = 3;
// A floor keeps this much of the fling across it.
constexpr double kFloorFriction = 0.7;

} // namespace level::slime_node

// Variable definitions.
void Object_obj_slime_node_PreCreate_0()
{
    using namespace level::slime_node;
    line(1);
    event_inherited();
    line(2);
    fdamping = 0;
    fhspd = 0;
    fvspd = 0;
    vspd = 0;
    timr = 0;
    grav = random_range(0.1, 0.2);
    scaling_f = 1;
}

void Object_obj_slime_node_Create_0()
{
    using namespace level::slime_node;
    line(1);
    vspd = 0;
    grav = random_range(0.1, 0.2);
    timr = 0;
    line(2);
    image_xscale = random_range(0.8, 1.4);
    image_yscale = image_xscale;
    line(3);
    f = Value(image_xscale) / kLife;
    line(4);
    SetScale = method(SetScaleFn);
    line(5);
    fhspd = 0;
    fvspd = 0;
    fdamping = 0;
}

// SetScale(scale): both scales, and the shrink that takes them to nothing
// over the drop's life.
kit::Value Script_anon_40_375_40_qvl_Object_obj_slime_node_Create_0(kit::Args args)
{
    using namespace level::slime_node;
    line(1);
    image_xscale = args[0];
    image_yscale = image_xscale;
    line(2);
    f = Value(image_xscale) / kLife;
    return Value();
}

// Begin Step: age, fall, shrink, end of life, contacts, move.
void Object_obj_slime_node_Step_1()
{
    using namespace level::slime_node;
    line(1);
    timr += 1;
    line(2);
    vspd += grav;
    line(3);
    image_xscale = Value(image_xscale) - f;
    image_yscale = image_xscale;
    line(4);
    if (Value(timr) > Value(kLife)) instance_destroy();
    line(5);
    if (instance_place(x, Value(y) + fvspd + vspd, SolidObject()) != Value(noone)) {
        vspd = 0;
        fvspd = 0;
        fhspd = Value(fhspd) * kFloorFriction;
        timr += kContactAge;
    }
    line(6);
    if (instance_place(Value(x) + fhspd, y, SolidObject()) != Value(noone)) {
        fhspd = 0;
        timr += kContactAge;
    }
    line(7);
    x += fhspd;
    y += Value(fvspd) + vspd;
    line(8);
    fvspd = Value(fvspd) * fdamping;
}

// Draw: nothing; the slime renderer draws the drops.
void Object_obj_slime_node_Draw_0() {}

} // namespace game
