// The script asset disable_grayscale: hides the room's "DeathFilter" layer
// again.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::disable_grayscale {

namespace {

kit::Builtin layer_set_visible{"layer_set_visible"};

} // namespace

} // namespace fx::disable_grayscale

// qvl_Script_disable_grayscale()
kit::Value Script_disable_grayscale(kit::Args)
{
    using namespace kit;
    kit::line(1);
    fx::disable_grayscale::layer_set_visible("DeathFilter"_s, false);
    return Value();
}

} // namespace game
