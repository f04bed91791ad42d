// obj_shadow_hold, the hold marker: an area where the rival waits for the
// player, fast-forwards or leaps over; its box is the area, and it has no
// code beyond its settings.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

void HoldPreCreate()
{
    line(1);
    event_inherited();
    line(2);
    margin = 32;
    pose = "idle"_s;
    ff_rate = 4;
    always_ff = false;
    leap = true;
}

} // namespace game::race::rival

namespace game {

void Object_obj_shadow_hold_PreCreate_0()
{
    race::rival::HoldPreCreate();
}

} // namespace game
