// The speed-stars effect's burst, which the finish line calls, playing
// nothing until the effect itself comes.

#include "game/race/RaceNames.h"

namespace game {

void Object_obj_speed_stars_Create_0()
{
    using namespace race;
    line(1);
    burst = method(anon_40_1_40_qvl_Object_obj_speed_stars_Create_0);
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_speed_stars_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
