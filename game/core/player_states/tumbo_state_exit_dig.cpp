// The player state tumbo_state_exit_dig as far as the player object compares
// with it: a named function that the digging states replace.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_state_exit_dig(kit::Args)
{
    return kit::Value();
}

} // namespace game
