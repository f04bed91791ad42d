// swumbo_state_cannon: the swole form waits hidden in a cannon in its flight
// pose (see actor_state_cannon); its firing press freezes no frame.

#include "game/core/player_states/CannonNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_state_cannon(kit::Args)
{
    using namespace player_cannon;
    WaitInCannon(swole_ball_sprite, swole_float_loop, false);
    return Value();
}

} // namespace game
