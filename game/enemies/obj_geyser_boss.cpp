// Least form of the boss fight's geyser until the master gator's arena is
// built: an actor whose state is the state it builds pressure in, so that a
// creator's check for a finished eruption ends it in its first forced
// movement.

#include "game/enemies/AirEnemyNames.h"

namespace game {

void Object_obj_geyser_boss_Create_0()
{
    using namespace enemies::air;
    line(1);
    event_inherited();
    line(2);
    pressure_build_up_state = method(anon_40_1_40_qvl_Object_obj_geyser_boss_Create_0);
    state = pressure_build_up_state;
    ini_state = pressure_build_up_state;
    line(3);
    // What the water's drawing reads of every geyser: a column of no height
    // at the geyser's own position.
    origin = Struct({{x, 0}, {y, 0}});
    bottom = y;
    cap_top = y;
}

// pressure_build_up_state(): nothing builds up in the least form.
kit::Value Script_anon_40_1_40_qvl_Object_obj_geyser_boss_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
