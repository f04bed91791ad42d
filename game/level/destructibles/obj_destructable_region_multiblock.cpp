// The multiblock region obj_destructable_region_multiblock: a placement box
// over a tile layer that, when the room creates it, erases every tile under
// it and makes one multiblock (plain, steel or triggered) that draws them
// and breaks as one body, running the room's callback when it dies. It does
// nothing afterwards and is never drawn.

#include "game/level/destructibles/RegionNames.h"

namespace game {

namespace level::region_multiblock {

using namespace level::regions;

const kit::Script& DeathCallbackFn = anon_40_1_40_qvl_Object_obj_destructable_region_multiblock_Create_0;

} // namespace level::region_multiblock

void Object_obj_destructable_region_multiblock_PreCreate_0()
{
    using namespace level::region_multiblock;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    layer_id = "Tiles_1"_s;
    is_steel = false;
    trigger_inst = noone;
    on_destroy_callback = undefined;
    args_list = Array();
    has_solid = true;
}

void Object_obj_destructable_region_multiblock_Create_0()
{
    using namespace level::region_multiblock;
    line(1);
    spawned = noone;
    BeginRegion(obj_destructible_triggered_multiblock, obj_destructible_steel_multiblock,
                obj_destructible_multiblock);
    if (!PrepareRegionScan("obj_destructable_region_multiblock"_s)) return;
    tiles = Array();
    line(5);
    const Value records = tiles;
    const Value half_w = Value(rowt) / 2, half_h = Value(colt) / 2;
    ScanRegionCells([&](const Value&, const Value&, int32_t i, int32_t j, const Value& data) {
        array_push(records, Struct({{tile_id, data}, {row_pos, Value(i) - half_w}, {col_pos, Value(j) - half_h}}));
    });
    line(6);
    tileset = tilemap_get_tileset(tilemap);
    signal_bus = trigger_inst;
    line(7);
    spawned = instance_create_layer(x, y, layer, block_type,
                                    Struct({{tileset, tileset},
                                            {image_xscale, image_xscale},
                                            {image_yscale, image_yscale},
                                            {tiles, tiles},
                                            {signal_bus, signal_bus},
                                            {on_destroy_callback, on_destroy_callback},
                                            {args_list, args_list},
                                            {ignore_cull_test, ignore_cull_test},
                                            {has_solid, has_solid}}));
    line(8);
    if (!Value(on_destroy_callback).IsUndefined()) {
        const Value made = spawned;
        made[AddToSelfDeathEvents](method(self, DeathCallbackFn));
    }
}

void Object_obj_destructable_region_multiblock_Draw_0() {}

// The multiblock's death callback, bound to the region: the region's
// callback with the region's arguments, both read as they are now. The
// framework files a component bound to the instance it is filed on, so the
// callback may run as the multiblock: the region is then the one that
// spawned it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructable_region_multiblock_Create_0(kit::Args)
{
    using namespace level::region_multiblock;
    line(1);
    Value region = self;
    if (Value(object_index) != Value(obj_destructable_region_multiblock)) {
        const Value block = id;
        region = noone;
        with(obj_destructable_region_multiblock, [&] {
            if (Value(spawned) == block) region = id;
        });
    }
    with(region, [] { script_execute_ext(on_destroy_callback, args_list); });
    return Value();
}

} // namespace game
