// The water renderer's masks: the room's tile layers that cut the liquid
// out (rebuilt at each room start), the instances and objects gameplay code
// adds and removes, and the switch that turns both off for a room.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_masks {

using namespace level;

Var allow_list{"allow_list"}, predicate{"predicate"}, id{"id"};
Builtin array_resize{"array_resize"}, array_filter{"array_filter"}, array_contains{"array_contains"},
    layer_get_name{"layer_get_name"}, string_starts_with{"string_starts_with"}, is_array{"is_array"};

} // namespace level::water_masks

// Reload(): tilemasks from the game manager's working_tiles, less the layers
// named "tbkg_...", which never mask water.
kit::Value Script_anon_40_1_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_masks;
    line(1);
    const Value tiles = Value(QV)[working_tiles];
    line(2);
    array_resize(tilemasks, 0);
    line(3);
    if (!is_array(tiles).Truth()) return Value();
    for (int32_t i = 0; i < tiles.ArrayLength(); ++i) {
        const Value entry = tiles[i];
        if (!string_starts_with(layer_get_name(entry[layer_id]), "tbkg_"_s).Truth()) array_push(tilemasks, entry);
    }
    return Value();
}

// ClearMasks(allow list = []): keeps the masks whose first instance is in
// the list, itself or by its object.
kit::Value Script_anon_40_2_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_masks;
    line(1);
    const Value allowed = args.opt(0, Array());
    line(2);
    const Value filter = Struct({{allow_list, allowed}});
    filter[predicate] = method(filter, anon_40_1_40_qvl_Script_anon_40_2_40_qvl_Script_WaterControls);
    line(3);
    masks = array_filter(masks, filter[predicate]);
    return Value();
}

// The keep test of one mask entry, run on the filter struct. An entry that
// designates nothing is dropped, and so is one naming an instance that has
// been destroyed: that instance is never visited again.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_2_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_masks;
    line(1);
    const Value m = args[0];
    if (IsDestroyedInstance(m)) return false;
    Value keep = false;
    with(m, [&] {
        line(2);
        const Value list = other[allow_list];
        keep = array_contains(list, Value(id)).Truth() || array_contains(list, Value(object_index)).Truth();
        return false; // only the first instance is asked
    });
    return keep;
}

// AddMask(mask): appended, duplicates and all.
kit::Value Script_anon_40_3_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_masks;
    line(1);
    array_push(masks, args[0]);
    return Value();
}

// SetStencilTesting(enabled)
kit::Value Script_anon_40_4_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_masks;
    line(1);
    use_stencil_test = args[0];
    return Value();
}

} // namespace game
