// The room code of rm_run_train, the side-scroll room of the subway train:
// the two falling walls past the train's release point come down until they
// stand on the floor, their tops a wall's height above it.

#include "game/level/destructibles/OnewayNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::train_room {

using namespace kit;

// The floor's top.
constexpr double kFloor = 192;
constexpr double kWallHeight = 64;

void FallToTheFloor()
{
    line(1);
    level::oneway::variable_endd = kFloor - kWallHeight;
}

} // namespace level::train_room

void RoomCC_rm_run_train_0_PreCreate() { level::train_room::FallToTheFloor(); }
void RoomCC_rm_run_train_1_PreCreate() { level::train_room::FallToTheFloor(); }

} // namespace game
