// What the rival's knock-back, falls, finish pose, saxophone, water effects
// and drawing will do, in their least forms until they come: a fall after a
// bad row ends at once, there is no finish pose and no knock-back, hits are
// refused, the saxophone, the splashes and the drawing do nothing.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

void FallStep()
{
    hl = 0;
}

void KnockStep() {}

void FinishPose() {}

void StartTumble() {}

} // namespace game::race::rival

namespace game {

void Object_obj_shadow_Draw_0() {}

void Object_obj_shadow_Draw_73() {}

// sax_note(pitch, long)
kit::Value Script_anon_40_23950_40_qvl_Object_obj_shadow_Create_0(kit::Args)
{
    return kit::Value();
}

// sax_fall()
kit::Value Script_anon_40_24324_40_qvl_Object_obj_shadow_Create_0(kit::Args)
{
    return kit::Value();
}

// sax_play(play)
kit::Value Script_anon_40_24551_40_qvl_Object_obj_shadow_Create_0(kit::Args)
{
    return kit::Value();
}

// on_hit(dir): the hit is refused (it fails, as a true answer says).
kit::Value Script_anon_40_25620_40_qvl_Object_obj_shadow_Create_0(kit::Args)
{
    return kit::Value(true);
}

// water_fx()
kit::Value Script_anon_40_29011_40_qvl_Object_obj_shadow_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
