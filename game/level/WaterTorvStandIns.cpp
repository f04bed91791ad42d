// The skim functions that the skimming work builds: until then each raises
// an error naming itself, so that nothing reaches them unnoticed, except the
// few the arc grind state and the water entry call on every rail or pool,
// which answer as if no water could be skimmed.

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

// The arc grind state asks it every frame off the water: until torv water
// exists, a rail never enters any that could be skimmed.
kit::Value Script_grind_water_splash(kit::Args)
{
    return false;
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
