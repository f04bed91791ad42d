// Least form until the cannons are built: a named function the swole normal
// state calls with the cannon it overlaps; it loads nothing.

#include "game/core/player_states/SwoleNames.h"

namespace game {

kit::Value Script_swumbo_enter_cannon(kit::Args)
{
    return kit::Value();
}

} // namespace game
