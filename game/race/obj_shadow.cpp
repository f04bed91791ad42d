// obj_shadow, the race rival, as far as the HUD and the bounce blocks read
// it: its race position, not known (0) until the race decides it, and its
// flight and knock-back fields (fly, kx, ky, kt), all 0. The rival's running
// and its position rules come with the race.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace race::shadow {

kit::Var place{"place"}, fly{"fly"}, kx{"kx"}, ky{"ky"}, kt{"kt"};

} // namespace race::shadow

void Object_obj_shadow_Create_0()
{
    using namespace race::shadow;
    kit::line(1);
    place = 0;
    fly = 0;
    kx = 0;
    ky = 0;
    kt = 0;
}

} // namespace game
