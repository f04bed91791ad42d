// Least form until the cannons are built: the normal form's cannon-ball
// flight, one of the states a bumper may replace, hands the player straight
// back to the normal state.

#include "game/core/player_states/SwoleNames.h"

namespace game {

kit::Value Script_actor_state_cannon_ball(kit::Args)
{
    using namespace player_swole;
    line(1);
    state = Value(actor_state_normal);
    return Value();
}

} // namespace game
