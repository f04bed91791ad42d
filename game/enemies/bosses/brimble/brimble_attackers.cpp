// The three attackers the Brimble boss sends across the view: plain enemies
// that fly straight across at a steady speed with their contact hitbox,
// and are removed by the boss's off-camera check once they have left.

#include "game/enemies/bosses/brimble/BrimbleNames.h"

namespace game {

namespace enemies::bosses::brimble {

void SetUpAttacker(double hspeed_across)
{
    event_inherited();
    // Kept apart from hspd, which the actor's ini puts back to 0.
    fly_spd = hspeed_across;
    AddToUpdateEvents(method(anon_40_1_40_qvl_Object_obj_object_083_Create_0));
}

} // namespace enemies::bosses::brimble

void Object_obj_object_083_Create_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    enemies::bosses::brimble::SetUpAttacker(-enemies::bosses::brimble::kAttackerSpeed);
}

void Object_obj_object_126_Create_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    enemies::bosses::brimble::SetUpAttacker(-enemies::bosses::brimble::kAttackerSpeed);
}

void Object_obj_object_033_Create_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    enemies::bosses::brimble::SetUpAttacker(enemies::bosses::brimble::kAttackerSpeed);
}

// The flight: hspd each frame, the animation on.
kit::Value Script_anon_40_1_40_qvl_Object_obj_object_083_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    x += fly_spd;
    line(2);
    animate_actor();
    return kit::Value();
}

} // namespace game
