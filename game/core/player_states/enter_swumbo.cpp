// Least form of enter_swumbo until the swole form is built: the player keeps
// its normal form, and the call is no error.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_enter_swumbo(kit::Args)
{
    return kit::Value();
}

} // namespace game
