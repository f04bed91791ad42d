// One renderer's preparation of the frame's water pass: its surfaces made,
// the pool, geyser and drop records drawn, the stencil marked 1 where its
// liquid's shapes lie and reset to 0 under its masks, and the parameter
// buffer copied into its parameter surface.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_composition {

using namespace level;

Builtin draw_tilemap{"draw_tilemap"}, event_perform{"event_perform"};

constexpr int kStencilAlways = 8, kStencilReplace = 3;
constexpr int kEventDraw = 8;

} // namespace level::water_composition

// WriteToSurface(view x, view y)
kit::Value Script_anon_40_12_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_composition;
    const Value view_x = args[0], view_y = args[1];
    line(1);
    self[GetSurface]();
    line(2);
    // Blending off: a record replaces what lies below it.
    gpu_set_blendenable(false);
    line(3);
    self[BuildPoolsBuffer](view_x, view_y);
    self[BuildGeysersBuffer](view_x, view_y);
    self[BuildDropsBuffer](view_x, view_y);
    line(4);
    gpu_set_blendenable(true);
    line(5);
    gpu_set_stencil_enable(true);
    gpu_set_stencil_ref(1);
    draw_clear_stencil(0);
    gpu_set_stencil_func(kStencilAlways);
    gpu_set_stencil_pass(kStencilReplace);
    gpu_set_colourwriteenable(false, false, false, false);
    line(6);
    self[WriteWaterPools]();
    self[WriteWaterDrops]();
    self[WriteWaterGeysers]();
    line(7);
    if (Value(use_stencil_test).Truth()) {
        gpu_set_stencil_ref(0);
        array_foreach(tilemasks, method(self, anon_40_1_40_qvl_Script_anon_40_12_40_qvl_Script_WaterControls));
        array_foreach(masks, method(self, anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Script_WaterControls));
    }
    line(8);
    gpu_set_colourwriteenable(true, true, true, true);
    line(9);
    buffer_seek(buffer, kSeekStart, 0);
    buffer_set_surface(buffer, surface, 0);
    return Value();
}

// A tile mask: its tilemap drawn at (0, 0) while its layer is visible.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_12_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_composition;
    line(1);
    const Value element = args[0];
    if (layer_get_visible(element[layer_id]).Truth()) draw_tilemap(element[tilemap], 0, 0);
    return Value();
}

// A mask: the Draw event of each visible instance it designates. An entry
// naming an instance that has been destroyed designates nothing.
kit::Value Script_anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_composition;
    line(1);
    const Value element = args[0];
    if (IsDestroyedInstance(element)) return Value();
    with(element, [&] {
        if (Value(visible).Truth()) event_perform(kEventDraw, 0);
    });
    return Value();
}

} // namespace game
