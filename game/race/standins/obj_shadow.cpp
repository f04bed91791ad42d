// The race rival's fields that the race objects read, until its playback
// comes: not finished, its start and race times, no result yet, an empty
// lick table and lick functions that play nothing.

#include "game/race/RaceNames.h"

namespace game {

namespace race::shadow_standin {

const kit::Script& NoteFn = anon_40_1_40_qvl_Object_obj_shadow_PreCreate_0;
const kit::Script& FallFn = anon_40_2_40_qvl_Object_obj_shadow_PreCreate_0;
const kit::Script& PlayFn = anon_40_3_40_qvl_Object_obj_shadow_PreCreate_0;

} // namespace race::shadow_standin

void Object_obj_shadow_PreCreate_0()
{
    using namespace race;
    using namespace race::shadow_standin;
    line(1);
    done = false;
    place = 0;
    t0 = 0;
    tv = -1;
    won = undefined;
    sax_licks = Array();
    sax_note = method(NoteFn);
    sax_fall = method(FallFn);
    sax_play = method(PlayFn);
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_shadow_PreCreate_0(kit::Args)
{
    return kit::Value();
}

kit::Value Script_anon_40_2_40_qvl_Object_obj_shadow_PreCreate_0(kit::Args)
{
    return kit::Value();
}

kit::Value Script_anon_40_3_40_qvl_Object_obj_shadow_PreCreate_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
