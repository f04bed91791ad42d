// The mega block obj_destructible_block_mega: a sprite-drawn block that
// only strong attacks break. A normal-form attack bounces off it; from an
// attacker standing on the block the refusal still counts as landed, so a
// pound on top of it ends there.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::mega_block {

using namespace level::destructibles;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_destructible_block_mega_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_destructible_block_mega_Create_0;

} // namespace level::mega_block

void Object_obj_destructible_block_mega_Create_0()
{
    using namespace level::mega_block;
    line(1);
    event_inherited();
    line(2);
    Update = method(UpdateFn);
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    line(3);
    on_hit = method(OnHitFn);
    line(4);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// Update(): the sprite's frames (still while ispeed is 0).
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_block_mega_Create_0(kit::Args)
{
    using namespace level::mega_block;
    line(1);
    animate_actor();
    return Value();
}

// on_hit(dir): the strong hit, a refusal from on top counted as landed.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_block_mega_Create_0(kit::Args args)
{
    using namespace level::mega_block;
    line(1);
    return StrongHit(args[0], true);
}

} // namespace game
