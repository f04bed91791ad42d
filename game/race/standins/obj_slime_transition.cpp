// The slime wipe's growth as far as the race's exit needs it: while its
// death_state is 0 its Update runs on the manager's main list, and the dark
// wipe changes to the level-complete room, once. It ends at the next room's
// start.

#include "game/race/RaceNames.h"

namespace game {

void Object_obj_slime_transition_Create_0()
{
    using namespace race;
    line(1);
    death_state = 4;
    dark = false;
    gone = false;
    xscale = 1;
    yscale = 1;
    i_xscale = 1;
    i_yscale = 1;
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_slime_transition_Create_0);
}

void Object_obj_slime_transition_Step_1()
{
    using namespace race;
    line(1);
    if (death_state == 0) array_push(Value(QV)[main_update_cbs], Update);
}

void Object_obj_slime_transition_Other_4()
{
    using namespace race;
    line(1);
    instance_destroy();
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_slime_transition_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    if (dark && !gone) {
        gone = true;
        room_goto(rm_lvl_clear);
    }
    return Value();
}

} // namespace game
