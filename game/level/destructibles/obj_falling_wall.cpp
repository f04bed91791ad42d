// The falling wall obj_falling_wall: an actor that waits where it was placed
// until something else sets its mve, then eases towards its target height a
// tenth of the way a frame, kicking up dig debris, and lands once with a
// shake, a burst of dig debris and three impact puffs along its foot. Its
// ini puts it back at its start, ready to be released again.

#include "game/level/destructibles/OnewayNames.h"

namespace game {

namespace level::falling_wall {

using namespace level::oneway;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_falling_wall_Create_0;
const kit::Script& UpdateFn = anon_40_2_40_qvl_Object_obj_falling_wall_Create_0;

// The share of the remaining distance covered each frame, the distance at
// which the wall snaps onto its target, and the frames between debris
// bursts while it moves.
constexpr double kEase = 0.1, kSnap = 0.5, kTrailFrames = 5;

void Debris(const Var& kind, const Value& at_x, const Value& at_y)
{
    static_get(DebrisTypes)[kind][fx::debris::CreateAt](at_x, at_y, Value(depth) - 1);
}

} // namespace level::falling_wall

// Variable definitions: the target height; the look (sprite_index) is the
// object's own sprite unless the room gives another.
void Object_obj_falling_wall_PreCreate_0()
{
    using namespace level::falling_wall;
    line(1);
    event_inherited();
    line(2);
    variable_endd = 0;
}

void Object_obj_falling_wall_Create_0()
{
    using namespace level::falling_wall;
    line(1);
    event_inherited();
    line(2);
    mve = false;
    lnd = false;
    timr = 0;
    has_ini_hurtbox = false;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    line(4);
    AddToUpdateEvents(method(UpdateFn));
}

// ini(): waiting again, then the actor's own reset, which puts the wall
// back at its start.
kit::Value Script_anon_40_1_40_qvl_Object_obj_falling_wall_Create_0(kit::Args)
{
    using namespace level::falling_wall;
    line(1);
    mve = false;
    lnd = false;
    timr = 0;
    line(2);
    parent_ini();
    return Value();
}

// The update: the eased slide while released, then the landing, once, in
// the frame the wall stands at its target (released or not).
kit::Value Script_anon_40_2_40_qvl_Object_obj_falling_wall_Create_0(kit::Args)
{
    using namespace level::falling_wall;
    line(1);
    if (Value(mve) == Value(true) && !Value(lnd).Truth()) {
        timr += 1;
        if (Value(timr) > kTrailFrames) {
            Debris(fx::debris::DigDebris, x, y);
            timr = 0;
        }
        y = lerp(y, variable_endd, kEase);
        if (abs_of(Value(y) - variable_endd) < kSnap) y = variable_endd;
    }
    line(2);
    if (Value(y) == Value(variable_endd) && !Value(lnd).Truth()) {
        lnd = true;
        screenshake(5, 5);
        Debris(fx::debris::DigDebris, x, y);
        // The puffs along the wall's foot: its middle, its right edge, its left.
        Debris(fx::debris::ImpactDebris, Value(x) + Value(sprite_width) / 2, y);
        Debris(fx::debris::ImpactDebris, Value(x) + sprite_width, y);
        Debris(fx::debris::ImpactDebris, x, y);
    }
    return Value();
}

} // namespace game
