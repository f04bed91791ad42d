// The room code of rm_run_small_enemies, the recorded runs' small-enemies
// room: the level's onions, enough that the hits the run takes cost onions
// and never the player's life; the pool's water, which has no look of its
// own yet (the block mask gives it its box over the pit, and nothing draws
// it); and the two snakes' patrol bounds, kept inside the walls they live
// between.

#include "game/core/ManagerNames.h"
#include "game/core/UpdateNames.h"
#include "game/enemies/GroundEnemyNames.h"
#include "game/level/OnionNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace enemies::small_enemies_room {

using namespace kit;

// Onions to lose: a hit scatters half of them, and one with none left kills.
constexpr double kOnions = 200;

// Half the room between the walls for each snake: 32 pixels either way of
// its start.
constexpr double kSnakeReach = 32;

void SnakeBounds()
{
    using namespace enemies::ground;
    line(1);
    bounds_left = -kSnakeReach;
    line(2);
    bounds_right = kSnakeReach;
}

} // namespace enemies::small_enemies_room

using namespace enemies::small_enemies_room;

void Room_rm_run_small_enemies_Create()
{
    line(1);
    const Value level = Value(QV)[core::manager::data];
    level[level::onions::onions] = kOnions;
}

void RoomCC_rm_run_small_enemies_0_PreCreate()
{
    using namespace core::update;
    line(1);
    sprite_index = spr_solid;
    line(2);
    visible = false;
}

void RoomCC_rm_run_small_enemies_1_PreCreate() { SnakeBounds(); }
void RoomCC_rm_run_small_enemies_2_PreCreate() { SnakeBounds(); }

} // namespace game
