// Least form of the onion an onion block lets out, obj_onion_block_onion,
// until the collectibles build it: an instance with an ini that does
// nothing, so that the framework's actor creation can start it.

#include "game/level/destructibles/DestructibleNames.h"

namespace game {

void Object_obj_onion_block_onion_Create_0()
{
    using namespace level::destructibles;
    line(1);
    event_inherited();
    line(2);
    ini = method(anon_40_1_40_qvl_Object_obj_onion_block_onion_Create_0);
}

// ini(): nothing to set up yet.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_block_onion_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
