// The Brimble arena rm_brimble's placed instances: its exit on to the
// second part of world 1's first level, its parallax control, one piece
// exempt from culling, a camera shift zone, the boss, and the liquid
// adjuster that raises the pool as the boss signals.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace rooms::brimble {

using namespace kit;

inline const Var ignore_cull_test{"ignore_cull_test"}, view_direction{"view_direction"},
    variable_down_offset{"variable_down_offset"}, variable_x_offset{"variable_x_offset"},
    moves_n_tiles{"moves_n_tiles"};

// The pool the adjuster raises.
constexpr int32_t kPool = 100947;

} // namespace rooms::brimble

void RoomCC_rm_brimble_0_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); next_room = rm_w1_l1_01;
}

void RoomCC_rm_brimble_1_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); v_percent = 1;
    line(2); h_percent = 1;
}

void RoomCC_rm_brimble_2_PreCreate()
{
    using namespace rooms::brimble;
    line(1); ignore_cull_test = true;
}

void RoomCC_rm_brimble_3_PreCreate()
{
    using namespace rooms::brimble;
    line(1); view_direction = 0;
    line(2); variable_down_offset = -90;
    line(3); variable_x_offset = 100;
}

void RoomCC_rm_brimble_4_PreCreate()
{
    using namespace rooms::brimble;
    line(1); moves_n_tiles = 6;
}

void RoomCC_rm_brimble_5_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    using namespace rooms::brimble;
    line(1); ignore_cull_test = true;
    line(2); target = instance_ref(kPool);
    line(3); tile_amount = 7;
    line(4); trigger = obj_boss_brimble;
    line(5); time_duration = 3;
}

} // namespace game
