// The player state actor_state_ground_pound as far as the actor framework compares with it: a
// named function that the player's states replace with the state itself.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_actor_state_ground_pound(kit::Args)
{
    return kit::Value();
}

} // namespace game
