// Least form until the swole form is built: a named function the onion
// pickup calls when the level's count has reached 499; the player keeps its
// normal form.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// enter_swumbo()
kit::Value Script_enter_swumbo(kit::Args)
{
    return kit::Value();
}

} // namespace game
