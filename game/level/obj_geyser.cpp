// Least form of the water geyser until the geysers are built: the swole
// form's water entry raises one and registers the function that ends it
// once it is building pressure, which this one always is.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::geyser_stand_in {

using namespace kit;

Var pressure_build_up_state{"pressure_build_up_state"}, state{"state"};
Builtin event_inherited{"event_inherited"};

} // namespace level::geyser_stand_in

void Object_obj_geyser_Create_0()
{
    using namespace level::geyser_stand_in;
    line(1);
    event_inherited();
    line(2);
    pressure_build_up_state = method(anon_40_1_40_qvl_Object_obj_geyser_Create_0);
    state = pressure_build_up_state;
}

// pressure_build_up_state(): nothing builds up in the least form.
kit::Value Script_anon_40_1_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
