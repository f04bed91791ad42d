// WaterControls, the renderer of a room's liquid pools, geysers and drops,
// as the game manager holds it until the liquids issue builds it: it keeps
// the pool and drop object types it is given and draws nothing.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_controls {

namespace {

using namespace kit;

Var pool_type{"pool_type"}, drop_type{"drop_type"}, stencil_testing{"stencil_testing"}, RenderSDF{"RenderSDF"},
    SetStencilTesting{"SetStencilTesting"}, Reload{"Reload"}, ClearMasks{"ClearMasks"};

} // namespace

} // namespace level::water_controls

// qvl_Script_WaterControls(pool type = obj_water, drop type = obj_water_node)
kit::Value Script_WaterControls(kit::Args args)
{
    using namespace level::water_controls;
    statics([](const Value& s) {
        line(1);
        s[RenderSDF] = method(undefined, anon_40_1_40_qvl_Script_WaterControls);
        s[SetStencilTesting] = method(undefined, anon_40_2_40_qvl_Script_WaterControls);
        s[Reload] = method(undefined, anon_40_3_40_qvl_Script_WaterControls);
        s[ClearMasks] = method(undefined, anon_40_3_40_qvl_Script_WaterControls);
    });
    line(2);
    pool_type = args.opt(0, obj_water);
    drop_type = args.opt(1, obj_water_node);
    stencil_testing = true;
    return Value();
}

// RenderSDF(view x, view y): nothing to draw yet.
kit::Value Script_anon_40_1_40_qvl_Script_WaterControls(kit::Args)
{
    return kit::Value();
}

// SetStencilTesting(on)
kit::Value Script_anon_40_2_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_controls;
    line(1);
    stencil_testing = args[0];
    return Value();
}

// Reload(), ClearMasks(): no masks are kept yet.
kit::Value Script_anon_40_3_40_qvl_Script_WaterControls(kit::Args)
{
    return kit::Value();
}

} // namespace game
