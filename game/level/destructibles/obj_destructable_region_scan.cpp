// What both destructible regions do before they turn tiles into pieces:
// find the tile map and the cells their box covers.

#include "game/level/destructibles/RegionNames.h"

namespace game::level::regions {

void BeginRegion(const Value& triggered, const Value& steel, const Value& plain)
{
    line(1);
    tilemap = layer_tilemap_get_id(layer_id);
    t_width = 0;
    t_height = 0;
    line(2);
    if (trigger_inst != noone) {
        block_type = triggered;
    } else if (is_steel) {
        block_type = steel;
    } else {
        block_type = plain;
    }
}

bool PrepareRegionScan(const ConstString& object_name)
{
    line(3);
    if (Value(tilemap) == -1) {
        show_debug_message(string_of("{0} {1}: layer {2} holds no tile map; no tile is turned into pieces"_s,
                                     Value(object_name), id, layer_id));
        return false;
    }
    line(4);
    t_width = tilemap_get_tile_width(tilemap);
    t_height = tilemap_get_tile_height(tilemap);
    if (Value(t_width) <= 0 || Value(t_height) <= 0) {
        show_debug_message(string_of("{0} {1}: the tiles of layer {2} have no size; no tile is turned into pieces"_s,
                                     Value(object_name), id, layer_id));
        return false;
    }
    line(5);
    // The engine's box of whole-pixel collisions holds its last column and
    // row: a box n tiles wide spans n × t_width pixels from its left edge to
    // one past its right.
    rowt = div(Value(bbox_right) + 1 - bbox_left, t_width);
    colt = div(Value(bbox_bottom) + 1 - bbox_top, t_height);
    row_off = div(bbox_left, t_width);
    col_off = div(bbox_top, t_height);
    return true;
}

} // namespace game::level::regions
