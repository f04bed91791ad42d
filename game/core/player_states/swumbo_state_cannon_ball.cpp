// Least form until the cannons are built: the swole form's cannon-ball
// flight hands the player straight back to the swole normal state.

#include "game/core/player_states/SwoleNames.h"

namespace game {

kit::Value Script_swumbo_state_cannon_ball(kit::Args)
{
    using namespace player_swole;
    line(1);
    state = Value(swumbo_state_normal);
    return Value();
}

} // namespace game
