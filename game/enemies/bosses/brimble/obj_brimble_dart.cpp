// obj_brimble_dart: the one attacker of the Brimble fight that enters from
// the left; it darts straight across to the right.

#include "game/enemies/bosses/brimble/BrimbleAttacker.h"

namespace game {

void Object_obj_brimble_dart_Create_0()
{
    using namespace enemies::brimble_parts::attacker;
    AttackerCreate(anon_40_1_40_qvl_Object_obj_brimble_dart_Create_0);
}

// fly_state(): one frame of the flight.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_dart_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts::attacker;
    Fly(kDart);
    return kit::Value();
}

} // namespace game
