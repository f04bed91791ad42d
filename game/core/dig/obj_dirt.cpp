// obj_dirt: the puff of dirt the digging player leaves behind, as a least
// form: it plays its sprite once and goes.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

// Animation End.
void Object_obj_dirt_Other_7()
{
    using namespace player_dig;
    line(1);
    instance_destroy();
}

} // namespace game
