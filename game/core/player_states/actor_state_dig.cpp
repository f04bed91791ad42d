// Least form of actor_state_dig, the digging state, until the digging states
// are built: the camera follower maps its speed by this name; running it does
// nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_actor_state_dig(kit::Args)
{
    return kit::Value();
}

} // namespace game
