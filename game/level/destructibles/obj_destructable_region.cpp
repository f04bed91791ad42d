// The destructible region obj_destructable_region: a placement box over a
// tile layer that, when the room creates it, erases every tile under it and
// puts a facade block (plain, steel or triggered) drawing that tile in its
// cell. It does nothing afterwards and is never drawn.

#include "game/level/destructibles/RegionNames.h"

namespace game {

namespace level::region {

using namespace level::regions;

// Facade blocks are one 16-pixel tile with their origin at the centre.
constexpr double kHalfBlock = 8;

} // namespace level::region

void Object_obj_destructable_region_PreCreate_0()
{
    using namespace level::region;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    layer_id = "Tiles_1"_s;
    is_steel = false;
    trigger_inst = noone;
    has_solid = true;
}

void Object_obj_destructable_region_Create_0()
{
    using namespace level::region;
    BeginRegion(obj_destructible_triggered_facade_block, obj_destructible_steel_facade_block,
                obj_destructible_facade_block);
    if (!PrepareRegionScan("obj_destructable_region"_s)) return;
    line(6);
    ScanRegionCells([&](const Value& cx, const Value& cy, int32_t, int32_t, const Value& data) {
        instance_create_layer(cx * t_width + kHalfBlock, cy * t_height + kHalfBlock, layer, block_type,
                              Struct({{tileset, tilemap_get_tileset(tilemap)},
                                      {tile_id, data},
                                      {signal_bus, trigger_inst},
                                      {ignore_cull_test, ignore_cull_test},
                                      {has_solid, has_solid}}));
    });
}

void Object_obj_destructable_region_Draw_0() {}

} // namespace game
