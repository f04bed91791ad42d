// The torv water functions that the swimming and skimming work builds: until
// then each raises an error naming itself, so that nothing reaches them
// unnoticed, except the few the arc grind state calls on every rail and the
// water entry on every entry, which answer as if no water could be skimmed.
// No torv water surface is placed in a room before they exist.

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

// The arc grind state asks it every frame off the water: until torv water
// exists, a rail never enters any that could be skimmed.
kit::Value Script_grind_water_splash(kit::Args)
{
    return false;
}

// skim_can(water): the water entry asks on every entry into water or slime,
// so it answers, for every water, that none can be skimmed (noone); only a
// torv surface could be, and no room holds one until skimming exists.
kit::Value Script_skim_can(kit::Args)
{
    return kit::noone;
}

kit::Value Script_skim_depth(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_depth");
}

// The arc grind state asks it on water pieces only, which no room holds yet:
// no skim hands the rider on.
kit::Value Script_skim_cross(kit::Args)
{
    return kit::noone;
}

kit::Value Script_skim_from_top(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_from_top");
}

kit::Value Script_skim_near(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_near");
}

// Every way off an arc piece tells it; until skims exist there is nothing to
// remember.
kit::Value Script_skim_left(kit::Args)
{
    return kit::Value();
}

kit::Value Script_skim_on(kit::Args)
{
    level::water_torv_stand_ins::NotBuilt("skim_on");
}

// Called on water pieces only: nothing to spray before skims exist.
kit::Value Script_skim_spray(kit::Args)
{
    return kit::Value();
}

// The arc grind state calls it every frame: until skims exist the grind loop
// never takes the skimming setting.
kit::Value Script_skim_sound(kit::Args)
{
    return kit::Value();
}

} // namespace game
