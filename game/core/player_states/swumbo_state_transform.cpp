// Least form of swumbo_state_transform, the swole form's transformation state,
// until the swole form is built: the player's main update stores it when the
// form runs out of onions; running it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_state_transform(kit::Args)
{
    return kit::Value();
}

} // namespace game
