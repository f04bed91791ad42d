// The room code of rm_run_liquids, the recorded runs' liquids room: the free
// geyser under the player's start, quick to build up so that the run begins
// with a ride; the geyser that the first button lets go; the slime geyser
// on its own cycle; the slime pool in its pit and the adjuster that raises
// it a tile while the second button is down; the force field lifting
// whatever walks into it; the water pool with its blower (placed in the
// room, as is the coconut above it); the two cone emitters spraying drops
// up beside the path to the slime pump.

#include "game/level/emitters/EmitterNames.h"
#include "game/level/geysers/GeyserNames.h"
#include "game/level/pools/PoolNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::liquids_room {

using namespace kit;

// The buttons: the first lets the second geyser go, the second raises the
// slime.
constexpr int32_t kGeyserButton = 124011, kSlimeButton = 124031;
// The slime pool the adjuster raises.
constexpr int32_t kSlimePool = 124032;

inline Var target_v{"target"};

// Pools have no look of their own: the block mask gives them their box,
// stretched over their pits, for the liquids' renderer and collisions.
void LiquidBox()
{
    line(1);
    core::update::sprite_index = spr_solid;
}

// The emitters' common settings: always on, with drops for pieces.
void SprayDrops(double count, double every, double slow, double fast)
{
    using namespace level::emitters;
    line(1);
    signal_name = "on"_s;
    fx_obj = obj_water_node;
    line(2);
    fx_count = count;
    period = every;
    min_speed = slow;
    max_speed = fast;
}

} // namespace level::liquids_room

using namespace level::liquids_room;

// The free geyser: builds up for a second, then holds its top two.
void RoomCC_rm_run_liquids_0_PreCreate()
{
    using namespace level::geysers;
    line(1);
    time_to_max_pressure = 1;
    top_max_time = 2;
}

// The button geyser: ready at once, it waits for its button.
void RoomCC_rm_run_liquids_1_PreCreate()
{
    using namespace level::geysers;
    line(1);
    time_to_max_pressure = 0;
    trigger_button = instance_ref(kGeyserButton);
    top_max_time = 2;
}

// The slime geyser: its own cycle, a little quicker than the default.
void RoomCC_rm_run_liquids_2_PreCreate()
{
    using namespace level::geysers;
    line(1);
    time_to_max_pressure = 2;
}

void RoomCC_rm_run_liquids_3_PreCreate() { LiquidBox(); }

// The adjuster: the slime pool up a tile over a second while the button
// is down.
void RoomCC_rm_run_liquids_4_PreCreate()
{
    using namespace level::pools;
    line(1);
    target_v = instance_ref(kSlimePool);
    tile_amount = 1;
    time_duration = 1;
    line(2);
    trigger = instance_ref(kSlimeButton);
}

// The force field, facing up: a stream of drops marks it.
void RoomCC_rm_run_liquids_5_PreCreate() { SprayDrops(2, 0.25, 1, 2); }

void RoomCC_rm_run_liquids_6_PreCreate() { LiquidBox(); }

void RoomCC_rm_run_liquids_7_PreCreate() { SprayDrops(3, 0.5, 3, 4); }
void RoomCC_rm_run_liquids_8_PreCreate() { SprayDrops(4, 0.75, 2, 5); }

} // namespace game
