// Least form until the enemies' shared states are built: a named function
// that enemy objects can already store and the framework can register.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_enemy_state_patrol(kit::Args)
{
    return kit::Value();
}

} // namespace game
