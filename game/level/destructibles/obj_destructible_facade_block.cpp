// The facade block obj_destructible_facade_block: a breakable block that
// wears one tile of a tile set, so a weak spot hides in a wall. It breaks as
// the plain block does; a pound ploughs on through it while down is held.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::facade_block {

using namespace level::destructibles;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_facade_block_Create_0;

// The tile is centred on the 16 x 16 block.
constexpr double kHalfTile = 8;

} // namespace level::facade_block

void Object_obj_destructible_facade_block_PreCreate_0()
{
    using namespace level::facade_block;
    line(1);
    event_inherited();
    line(2);
    tileset = noone;
    tile_id = 0;
}

void Object_obj_destructible_facade_block_Create_0()
{
    using namespace level::facade_block;
    line(1);
    event_inherited();
    line(2);
    ini_team = 2;
    ini_ispeed = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    line(3);
    on_hit = method(OnHitFn);
    line(4);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// Draw: the tile, no sprite and no squash.
void Object_obj_destructible_facade_block_Draw_0()
{
    using namespace level::facade_block;
    line(1);
    draw_tile(tileset, tile_id, 0, Value(x) - kHalfTile, Value(y) - kHalfTile);
}

// on_hit(dir): the standard hit, the pound's rule keyed to down.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_facade_block_Create_0(kit::Args args)
{
    using namespace level::facade_block;
    line(1);
    StandardHit(args[0], j_down);
    return Value();
}

} // namespace game
