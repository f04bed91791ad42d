// Least form until the swimming states are built: a named function that the
// water entry can already store as the actor's state; calling it does
// nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_actor_state_swim(kit::Args)
{
    return kit::Value();
}

} // namespace game
