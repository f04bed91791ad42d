// Least form until the issue that builds it: a named function that the
// player's states call or store; calling it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_actor_state_grind(kit::Args)
{
    return kit::Value();
}

} // namespace game
