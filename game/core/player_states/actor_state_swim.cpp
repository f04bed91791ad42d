// Least form of actor_state_swim, the normal form's swimming state, until the
// water states are built: the player's main update compares with it; running it
// does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_actor_state_swim(kit::Args)
{
    return kit::Value();
}

} // namespace game
