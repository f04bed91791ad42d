// Least form until the player's states are built: a named function that
// callers can already store and compare; calling it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_state_hurt(kit::Args)
{
    return kit::Value();
}

} // namespace game
