// obj_destructible_block: a block that a hit starts dying, as far as the
// level-complete screen knocks its blocks away; the block parent does the
// dying and the death.

#include "game/ui/levelclear/LevelClearNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_destructible_block_Create_0()
{
    using namespace level_clear;
    line(1);
    event_inherited();
    line(2);
    on_hit = method(anon_40_1_40_qvl_Object_obj_destructible_block_Create_0);
}

// on_hit(dir): the block starts its death.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_block_Create_0(kit::Args)
{
    using namespace level_clear;
    line(1);
    KillActor(false);
    return Value();
}

} // namespace game
