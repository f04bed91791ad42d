// The placed instances of rm_run_dig, the recorded runs' dig room: a hole
// entered from its side by a punch, the exit opening and its room exit
// (both shown by the hole's sprite, which gives them their masks; the exit
// leads to the run's second room, found by name as it is not a shipped
// room) and the autodigger that turns the node path upwards (a quarter turn).

#include "game/core/CoreNames.h"
#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_run_dig_0_PreCreate()
{
    using namespace player_dig;
    line(1);
    enter_dir = "right"_s;
}

void RoomCC_rm_run_dig_1_PreCreate()
{
    using namespace player_dig;
    line(1);
    sprite_index = spr_hole;
}

void RoomCC_rm_run_dig_2_PreCreate()
{
    using namespace player_dig;
    line(1);
    sprite_index = spr_hole;
    line(2);
    next_room = core::asset_get_index("rm_run_dig_next"_s);
}

void RoomCC_rm_run_dig_3_PreCreate()
{
    using namespace player_dig;
    line(1);
    off_direction = integer(1);
    on_direction = integer(1);
}

} // namespace game
