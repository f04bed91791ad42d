// Least form of the slime drop obj_slime_node until the liquids are built:
// its variable definitions give the size-and-life factor the slime renderer
// reads (a creator's variable struct may override it, as it will the real
// drop's), and it lasts one step.

#include "game/core/MovementNames.h"
#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

// Variable definitions.
void Object_obj_slime_node_PreCreate_0()
{
    using namespace kit;
    line(1);
    level::scaling_f = 1;
}

// End Step: the drop is gone by the next step.
void Object_obj_slime_node_Step_2()
{
    kit::line(1);
    core::movement::instance_destroy();
}

} // namespace game
