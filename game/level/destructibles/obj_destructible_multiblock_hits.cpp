// The multiblocks' hits: the plain body breaks as a facade block does, the
// steel body as a steel block does (strong hits only), and the triggered
// body lets every attack pass as if it were not there. One hit breaks a
// whole body.

#include "game/level/destructibles/DestructibleHits.h"
#include "game/level/destructibles/MultiblockNames.h"

namespace game {

// on_hit(dir) of the plain body: the facade's hit, whose ground pound ends
// on the body unless the player holds down.
kit::Value Script_anon_40_3_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args args)
{
    kit::line(1);
    level::destructibles::StandardHit(args[0], level::destructibles::j_down);
    return kit::Value();
}

// on_hit(dir) of the steel body: the strong hit.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_steel_multiblock_Create_0(kit::Args args)
{
    kit::line(1);
    return level::destructibles::StrongHit(args[0], false);
}

// on_hit(dir) of the triggered body: the attack skips it and feeds no combo.
kit::Value Script_anon_40_4_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    res[should_combo] = false;
    return res;
}

} // namespace game
