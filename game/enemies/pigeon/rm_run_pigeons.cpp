// The room code of rm_run_pigeons, the recorded runs' pigeon room: the
// level's onions, enough that the pigeons' and eggs' hits the run takes
// cost onions and never the player's life.

#include "game/core/ManagerNames.h"
#include "game/level/OnionNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace enemies::pigeon_room {

// Onions to lose: a hit scatters half of them, and one with none left kills.
constexpr double kOnions = 200;

} // namespace enemies::pigeon_room

void Room_rm_run_pigeons_Create()
{
    using namespace kit;
    using namespace enemies::pigeon_room;
    line(1);
    const Value level = Value(QV)[core::manager::data];
    level[level::onions::onions] = kOnions;
}

} // namespace game
