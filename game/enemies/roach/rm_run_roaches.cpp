// The room code of rm_run_roaches, the recorded runs' roach room: the
// level's onions, enough that the hits the run takes cost onions and never
// the player's life; the roach hanging from the ceiling over the start, which
// paces a short stretch of it; and the roach pacing the floor behind the
// seal, which names that seal as its own, so that the seal's hits count on it
// once it is curled. The seal and the vine chomper take no settings: both
// are as they are placed.

#include "game/core/ManagerNames.h"
#include "game/enemies/seal/BallNames.h"
#include "game/level/OnionNames.h"

namespace game {

namespace enemies::roach_room {

using namespace balls;

// Onions to lose: a hit scatters half of them, and one with none left kills.
constexpr double kOnions = 200;

// The seal behind whose back the second roach paces.
constexpr int32_t kSeal = 112102;

} // namespace enemies::roach_room

using namespace enemies::roach_room;

void Room_rm_run_roaches_Create()
{
    line(1);
    const Value level = Value(QV)[core::manager::data];
    level[level::onions::onions] = kOnions;
}

// The ceiling roach: two tiles of the ceiling, half a second at each end.
void RoomCC_rm_run_roaches_0_PreCreate()
{
    line(1);
    leash_dist = 1;
    line(2);
    idle_move_time = 0.5;
}

// The seal's roach: three tiles of floor behind the seal, a second at each
// end.
void RoomCC_rm_run_roaches_1_PreCreate()
{
    line(1);
    owning_seal = instance_ref(kSeal);
    line(2);
    leash_dist = 1;
    line(3);
    idle_move_time = 1;
}

} // namespace game
