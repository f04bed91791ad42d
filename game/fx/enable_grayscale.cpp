// The script asset enable_grayscale: shows the room's "DeathFilter" layer,
// the picture without colour while the player is dead.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::enable_grayscale {

namespace {

kit::Builtin layer_set_visible{"layer_set_visible"};

} // namespace

} // namespace fx::enable_grayscale

// qvl_Script_enable_grayscale()
kit::Value Script_enable_grayscale(kit::Args)
{
    using namespace kit;
    kit::line(1);
    fx::enable_grayscale::layer_set_visible("DeathFilter"_s, true);
    return Value();
}

} // namespace game
