// Least form of the straight rail until the grind rails are built: a masked
// instance that answers its last step's movement with its own mvx and mvy
// (0 until something moves it).

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::rail_stand_in {

using namespace kit;

Var mvx{"mvx"}, mvy{"mvy"}, simulate_last_move_x{"simulate_last_move_x"},
    simulate_last_move_y{"simulate_last_move_y"};

} // namespace level::rail_stand_in

void Object_obj_rail_Create_0()
{
    using namespace level::rail_stand_in;
    line(1);
    mvx = 0;
    mvy = 0;
    line(2);
    simulate_last_move_x = method(anon_40_1_40_qvl_Object_obj_rail_Create_0);
    simulate_last_move_y = method(anon_40_2_40_qvl_Object_obj_rail_Create_0);
}

// simulate_last_move_x()
kit::Value Script_anon_40_1_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rail_stand_in;
    return mvx;
}

// simulate_last_move_y()
kit::Value Script_anon_40_2_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rail_stand_in;
    return mvy;
}

} // namespace game
