// The steel facade block obj_destructible_steel_facade_block: a facade that
// only strong attacks break (the Swumbo form's and explosions); the normal
// form's attacks fail on it and digging never gets through.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::steel_facade_block {

using namespace level::destructibles;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_steel_facade_block_Create_0;

constexpr double kHalfTile = 8;

} // namespace level::steel_facade_block

void Object_obj_destructible_steel_facade_block_PreCreate_0()
{
    using namespace level::steel_facade_block;
    line(1);
    event_inherited();
    line(2);
    tileset = noone;
    tile_id = 0;
}

void Object_obj_destructible_steel_facade_block_Create_0()
{
    using namespace level::steel_facade_block;
    line(1);
    event_inherited();
    line(2);
    ini_team = 2;
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    line(3);
    on_hit = method(OnHitFn);
    line(4);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

void Object_obj_destructible_steel_facade_block_Draw_0()
{
    using namespace level::steel_facade_block;
    line(1);
    draw_tile(tileset, tile_id, 0, Value(x) - kHalfTile, Value(y) - kHalfTile);
}

// on_hit(dir): the strong hit.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_steel_facade_block_Create_0(kit::Args args)
{
    using namespace level::steel_facade_block;
    line(1);
    return StrongHit(args[0], false);
}

} // namespace game
