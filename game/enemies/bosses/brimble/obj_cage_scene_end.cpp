// obj_cage_scene_end: made once when the Brimble boss's cage scene is over.
// It completes the level as a broken cage does and, from its first step,
// fades the screen out to the credits.

#include "game/enemies/bosses/brimble/BrimbleNames.h"

namespace game {

void Object_obj_cage_scene_end_Create_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    const Value manager = QV;
    manager[level_complete] = true;
}

// Step: the fade out, asked for every step; the fader takes the first
// request and ignores the others while it runs.
void Object_obj_cage_scene_end_Step_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    fade_out(undefined, undefined, method(anon_40_1_40_qvl_Object_obj_cage_scene_end_Create_0));
}

// Once the screen is dark: the fade back in and the credits.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cage_scene_end_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    fade_in();
    line(2);
    room_goto(rm_credits);
    return kit::Value();
}

} // namespace game
