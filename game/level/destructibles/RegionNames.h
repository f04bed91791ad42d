#pragma once
// The names the destructible regions' sources share: their variable
// definitions and the fields they hand to the pieces they make, the tile
// map built-ins they call, and the scan of the cells under a region,
// declared once here on top of the updating objects' names.

#include <cstdint>

#include "game/core/UpdateNames.h"

namespace game::level::regions {

using namespace core::update;

// ---- the regions' variable definitions and fields ----------------------------------------
inline Var layer_id{"layer_id"}, is_steel{"is_steel"}, trigger_inst{"trigger_inst"},
    on_destroy_callback{"on_destroy_callback"}, args_list{"args_list"}, tilemap{"tilemap"}, t_width{"t_width"},
    t_height{"t_height"}, block_type{"block_type"}, rowt{"rowt"}, colt{"colt"}, row_off{"row_off"},
    col_off{"col_off"}, spawned{"spawned"}, tiles{"tiles"}, tileset{"tileset"}, signal_bus{"signal_bus"};

// ---- the tile record ---------------------------------------------------------------------
inline Var tile_id{"tile_id"}, row_pos{"row_pos"}, col_pos{"col_pos"};

// ---- built-in variables --------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, layer_tilemap_get_id{"layer_tilemap_get_id"},
    tilemap_get{"tilemap_get"}, tilemap_set{"tilemap_set"}, tilemap_get_tileset{"tilemap_get_tileset"},
    tilemap_get_tile_width{"tilemap_get_tile_width"}, tilemap_get_tile_height{"tilemap_get_tile_height"},
    script_execute_ext{"script_execute_ext"};

// Steps 1 and 2 of both regions' Create, on self: the tile map of layer_id,
// no tile size yet, and the object of the pieces: triggered when
// trigger_inst names an instance, else steel when is_steel is set, else
// plain. In obj_destructable_region_scan.cpp.
void BeginRegion(const Value& triggered, const Value& steel, const Value& plain);

// Steps 3 to 5 of both regions' Create, on self: the tile size and the cells the region's box covers (rowt, colt,
// row_off, col_off). False, with a debug line naming the region's object,
// when there is nothing to scan: a layer without a tile map, or a tile map
// whose tiles have no size. In obj_destructable_region_scan.cpp.
bool PrepareRegionScan(const ConstString& object_name);

// Step 6's loop over the covered cells, columns outer and rows inner:
// every cell that holds a tile is emptied and handed to visit with its cell
// coordinates, its place in the region (i, j) and its tile data.
template <class Visit>
void ScanRegionCells(const Visit& visit)
{
    const int32_t columns = Value(rowt).Int(), rows = Value(colt).Int();
    const Value map = tilemap;
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const Value cx = Value(i) + row_off, cy = Value(j) + col_off;
            const Value data = tilemap_get(map, cx, cy);
            if (!data.Truth()) continue;
            tilemap_set(map, 0, cx, cy);
            visit(cx, cy, i, j, data);
        }
    }
}

} // namespace game::level::regions
