// The player state tumbo_state_spawn as far as the player object needs it: a
// named state in which the player waits, until the spawn state replaces it.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_state_spawn(kit::Args)
{
    return kit::Value();
}

} // namespace game
