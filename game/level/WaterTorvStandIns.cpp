// The torv water render functions still to be built: until then each
// raises an error naming itself, so that nothing reaches them unnoticed.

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

} // namespace game
