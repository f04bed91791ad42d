// The room code of rm_run_water, the recorded runs' water room: the pool's
// box; the arc rail that dips into the pool and rises onto the first
// skimmable surface; the two skimmable straight surfaces, the second laid
// at a slant across the first one's line; the arc surface by the room's
// end; and, up out of the way, a surface whose skim line would be bent
// tighter than it can be, which the room must play on with.

#include "game/level/rails/RailNames.h"
#include "game/level/torv/TorvNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_room {

using namespace kit;

inline Var sprite_index{"sprite_index"};

// The arc rail: a gentle bend up from under the water to the first
// surface's skim line.
constexpr double kRailSweep = 30, kRailRadius = 200;
// The arc surface: a quarter turn on a radius of four tiles.
constexpr double kArcSweep = 90, kArcRadius = 64;
// The surface that cannot be skimmed: a hump bent round a radius no wider
// than its skim line's depth.
constexpr double kBadSweep = -90, kBadRadius = 10;

void Skimmable()
{
    using namespace level::torv;
    line(1);
    skim_top = true;
}

} // namespace level::water_room

using namespace level::water_room;

// The pool: its box is the water surface sprite's, 8 by 8 about its centre,
// stretched by its scale.
void RoomCC_rm_run_water_0_PreCreate()
{
    line(1);
    sprite_index = spr_water_surface;
}

void RoomCC_rm_run_water_1_PreCreate()
{
    using namespace level::rails;
    line(1);
    sweep = kRailSweep;
    radius = kRailRadius;
}

void RoomCC_rm_run_water_2_PreCreate() { Skimmable(); }
void RoomCC_rm_run_water_3_PreCreate() { Skimmable(); }

void RoomCC_rm_run_water_4_PreCreate()
{
    using namespace level::torv;
    line(1);
    sweep = kArcSweep;
    radius = kArcRadius;
}

void RoomCC_rm_run_water_5_PreCreate()
{
    using namespace level::torv;
    line(1);
    skim_top = true;
    sweep = kBadSweep;
    radius = kBadRadius;
}

} // namespace game
