// The player state tumbo_state_dead as far as the actor framework compares with it: a
// named function that the player's states replace with the state itself.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_state_dead(kit::Args)
{
    return kit::Value();
}

} // namespace game
