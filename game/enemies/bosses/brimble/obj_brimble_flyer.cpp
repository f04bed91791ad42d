// obj_brimble_flyer: an attacker of the Brimble fight; it flies in from the
// right at a steady pace, bobbing gently.

#include "game/enemies/bosses/brimble/BrimbleAttacker.h"

namespace game {

void Object_obj_brimble_flyer_Create_0()
{
    using namespace enemies::brimble_parts::attacker;
    AttackerCreate(anon_40_1_40_qvl_Object_obj_brimble_flyer_Create_0);
}

// fly_state(): one frame of the flight.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_flyer_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts::attacker;
    Fly(kFlyer);
    return kit::Value();
}

} // namespace game
