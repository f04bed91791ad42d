// The room code of rm_run_destructibles, the recorded runs' destructibles
// room: the one-way blocks' other open sides (the first open to the left,
// towards the player, one keeps the default top), the steel region and the
// region on the button, the multiblock region that throws five onions when
// it breaks, the button kept down for good once pressed (the run's Swumbo
// punches it, and the triggered region and the triggered multiblock hanging
// above it come down), the falling walls' target heights; and
// the level's onions two short of the cap: the two of the multiblock
// region's onions the run takes leave it one short, so that the onion above
// the steel, taken on a jump after the normal form's punches at it, turns
// the player into Swumbo.

#include <limits>

#include "game/core/ManagerNames.h"
#include "game/level/OnionNames.h"
#include "game/level/destructibles/MultiblockNames.h"
#include "game/level/destructibles/OnewayNames.h"
#include "game/level/destructibles/RegionNames.h"
#include "game/level/gates/GatesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::destructibles_room {

using namespace kit;

// The room's button, read by the region and the multiblock on it.
constexpr int32_t kButton = 104031;
// Two short of the onion count at which a collected onion makes Swumbo.
constexpr double kOnionsBeforeSwumbo = 497;

void OpenSide(const char* side)
{
    line(1);
    level::oneway::open = Value::String(side);
}

void FallTo(double target)
{
    line(1);
    level::oneway::variable_endd = target;
}

void LiquidBox()
{
    using namespace core::update;
    line(1);
    sprite_index = spr_solid;
    line(2);
    visible = false;
}

} // namespace level::destructibles_room

using namespace level::destructibles_room;

void Room_rm_run_destructibles_Create()
{
    line(1);
    const Value level = Value(QV)[core::manager::data];
    level[level::onions::onions] = kOnionsBeforeSwumbo;
}

void RoomCC_rm_run_destructibles_0_PreCreate() { OpenSide("left"); }
void RoomCC_rm_run_destructibles_1_PreCreate() { OpenSide("down"); }
void RoomCC_rm_run_destructibles_2_PreCreate() { OpenSide("right"); }

// The multiblock region: five onions at speed 1 when its body breaks.
void RoomCC_rm_run_destructibles_3_PreCreate()
{
    using namespace level::regions;
    line(1);
    on_destroy_callback = spawn_dropped_onions;
    line(2);
    args_list = ConstArray(5, 1);
}

void RoomCC_rm_run_destructibles_4_PreCreate()
{
    using namespace level::regions;
    line(1);
    is_steel = true;
}

void RoomCC_rm_run_destructibles_5_PreCreate()
{
    line(1);
    level::gates::on_time = std::numeric_limits<double>::infinity();
}

void RoomCC_rm_run_destructibles_6_PreCreate()
{
    using namespace level::regions;
    line(1);
    trigger_inst = instance_ref(kButton);
}

// The triggered multiblock: a row of three tiles of the room's tile set.
void RoomCC_rm_run_destructibles_7_PreCreate()
{
    using namespace level::multiblock;
    line(1);
    signal_bus = instance_ref(kButton);
    line(2);
    tileset = ts_destructible;
    tiles = ConstArray(415, 416, 417);
}

void RoomCC_rm_run_destructibles_8_PreCreate() { FallTo(96); }
void RoomCC_rm_run_destructibles_9_PreCreate() { FallTo(176); }

// The water and the slime pool have no look of their own yet: the block
// mask gives them their box, stretched over their pits, and nothing draws.
void RoomCC_rm_run_destructibles_10_PreCreate() { LiquidBox(); }
void RoomCC_rm_run_destructibles_11_PreCreate() { LiquidBox(); }

} // namespace game
