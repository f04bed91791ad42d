// obj_brimble_swooper: an attacker of the Brimble fight; it comes in fast
// from the right, swooping up and down.

#include "game/enemies/bosses/brimble/BrimbleAttacker.h"

namespace game {

void Object_obj_brimble_swooper_Create_0()
{
    using namespace enemies::brimble_parts::attacker;
    AttackerCreate(anon_40_1_40_qvl_Object_obj_brimble_swooper_Create_0);
}

// fly_state(): one frame of the flight.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_swooper_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts::attacker;
    Fly(kSwooper);
    return kit::Value();
}

} // namespace game
