// swumbo_enter_cannon(cannon): the swole form gets into a cannon; its impact
// effect goes on the "decals" layer.

#include "game/core/player_states/CannonNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_enter_cannon(kit::Args args)
{
    using namespace player_cannon;
    const Value cannon = args[0];
    EnterCannon(cannon, Value(swumbo_state_cannon), true);
    return Value();
}

} // namespace game
