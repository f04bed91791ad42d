// The script asset TileToDist: tiles to pixels, in the tile unit of the
// reactive tile set (the game's 16-pixel grid), read once per run.

#include "game/core/TileToDist.h"

#include "game/kit/Kit.h"
#include "game/kit/ScriptStatics.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::tile_to_dist {

namespace {

using namespace kit;

Var tile_width{"tile_width"};

Builtin tileset_get_info{"tileset_get_info"};

} // namespace

} // namespace core::tile_to_dist

// qvl_Script_TileToDist(tiles)
kit::Value Script_TileToDist(kit::Args args)
{
    using namespace core::tile_to_dist;
    const Value s = statics([](const Value& s) {
        line(1);
        s[tile_width] = tileset_get_info(ts_reactive)[tile_width];
    });
    line(2);
    return s[tile_width] * args[0];
}

namespace core {

// The width read where the script keeps it, and the same product.
kit::Value tile_distance(const kit::Value& tiles)
{
    using namespace core::tile_to_dist;
    static const kit::ScriptStatics of{game::TileToDist};
    if (const Cell* width = of.Peek(tile_width)) [[likely]] return Value::Copy(*width) * tiles;
    return of.Call(tiles);
}

} // namespace core

} // namespace game
