// The room code of rm_run_moles, the recorded runs' two-world mole room:
// the level's onions, enough that the mole's strikes cost onions and never
// the player's life; and the linked pair, a surface mole digging a short
// stretch over the dip in the ground (so the hole it leaves drops into the
// dip) and its underground body walking the tunnel below, each naming the
// other by its placed id.

#include "game/core/ManagerNames.h"
#include "game/enemies/mole/MoleNames.h"
#include "game/level/OnionNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace enemies::mole::moles_room {

using namespace mole;

constexpr int32_t kSurfaceMole = 109601;
constexpr int32_t kUndergroundMole = 109602;

// Onions to lose: a hit scatters half of them, and one with none left kills.
constexpr double kOnions = 200;

// The surface mole's stretch in tiles, kept over the dip.
constexpr double kSurfaceLeash = 3;

} // namespace enemies::mole::moles_room

void Room_rm_run_moles_Create()
{
    using namespace enemies::mole::moles_room;
    line(1);
    const Value level = Value(QV)[core::manager::data];
    level[level::onions::onions] = kOnions;
}

void RoomCC_rm_run_moles_0_PreCreate()
{
    using namespace enemies::mole::moles_room;
    line(1);
    underground_body = instance_ref(kUndergroundMole);
    line(2);
    leash_dist = kSurfaceLeash;
}

void RoomCC_rm_run_moles_1_PreCreate()
{
    using namespace enemies::mole::moles_room;
    line(1);
    surface_body = instance_ref(kSurfaceMole);
}

} // namespace game
