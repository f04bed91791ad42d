// The punching-bag minigame room's placed instances with code: a parallax
// control, a geyser raised by a placed button, and a liquid adjuster that
// lowers a placed liquid when the minigame's controller triggers it.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_minigame_punching_0_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_minigame_punching_1_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); trigger_button = instance_ref(101030);
    line(2); top_max_time = 0.1;
    line(3); time_to_max_pressure = 0;
    line(4); shrink_speed = 30;
}

void RoomCC_rm_minigame_punching_2_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); target = instance_ref(101022);
    line(2); tile_amount = -8;
    line(3); time_duration = 2.5;
    line(4); trigger = MG_punching_controller;
}

} // namespace game
