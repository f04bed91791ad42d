// Least form of tumbo_collect_end, the end of the collect sequence, until the
// collect sequence is built: the player's kill calls it when a death interrupts
// a collect; it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_collect_end(kit::Args)
{
    return kit::Value();
}

} // namespace game
