// obj_shadow, the race rival, as far as the HUD reads it: its race position,
// not known (0) until the race decides it. The rival's running and its
// position rules come with the race.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace race::shadow {

kit::Var place{"place"};

} // namespace race::shadow

void Object_obj_shadow_Create_0()
{
    using namespace race::shadow;
    kit::line(1);
    place = 0;
}

} // namespace game
