// The torv water functions that the swimming and skimming work builds: until
// then each raises an error naming itself, so that nothing reaches them
// unnoticed. No torv water surface is placed in a room before they exist.

#include "game/kit/Kit.h"
#include "game/kit/Try.h"
#include "game/level/WaterNames.h"

namespace game {

namespace level::water_torv_stand_ins {

[[noreturn]] void NotBuilt(const char* name)
{
    kit::Throw(kit::Value::String(std::string(name) + "() is not built yet: torv water surfaces need it"));
}

} // namespace level::water_torv_stand_ins

kit::Value Script_water_torv_join(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_join");
}

kit::Value Script_water_torv_phase(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_phase");
}

kit::Value Script_water_torv_phase_all(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_phase_all");
}

kit::Value Script_water_torv_ends(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_ends");
}

kit::Value Script_water_torv_arcpt(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_arcpt");
}

kit::Value Script_water_torv_prog(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_prog");
}

kit::Value Script_water_torv_along(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_along");
}

kit::Value Script_water_torv_heading(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_heading");
}

kit::Value Script_water_torv_step(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_step");
}

kit::Value Script_water_torv_local(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_local");
}

kit::Value Script_water_torv_world(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_world");
}

kit::Value Script_water_torv_quad(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_quad");
}

kit::Value Script_water_torv_submit(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_submit");
}

kit::Value Script_water_torv_pools(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_pools");
}

kit::Value Script_water_torv_bind(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_bind");
}

kit::Value Script_water_torv_drops(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_drops");
}

kit::Value Script_water_torv_render(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_render");
}

kit::Value Script_water_torv_stencil(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_stencil");
}

kit::Value Script_water_torv_burst(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_burst");
}

kit::Value Script_water_torv_splash(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_splash");
}

// The swimming states ask it in every water: until torv water exists,
// every water swims at the plain speed and acceleration.
kit::Value Script_water_torv_fast(kit::Args)
{
    return kit::ConstArray(1, 1);
}

kit::Value Script_water_torv_flow(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_flow");
}

kit::Value Script_water_torv_out(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_out");
}

kit::Value Script_water_torv_hop(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("water_torv_hop");
}

kit::Value Script_grind_water_splash(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("grind_water_splash");
}

// skim_can(water): only a torv surface can be skimmed, so any other water
// (or none) already has its answer, noone; the water entry asks on every
// entry.
kit::Value Script_skim_can(kit::Args args)
{
    using namespace level;
    const Value water = args[0];
    if (water.Truth() && instance_exists(water).Truth() && water[object_index].get() == Value(obj_water_torv)) {
        level::water_torv_stand_ins::NotBuilt("skim_can");
    }
    return noone;
}

kit::Value Script_skim_depth(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_depth");
}

kit::Value Script_skim_cross(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_cross");
}

kit::Value Script_skim_from_top(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_from_top");
}

kit::Value Script_skim_near(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_near");
}

kit::Value Script_skim_left(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_left");
}

kit::Value Script_skim_on(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_on");
}

kit::Value Script_skim_spray(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_spray");
}

kit::Value Script_skim_sound(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_sound");
}

} // namespace game
