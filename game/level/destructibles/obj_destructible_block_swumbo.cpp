// The Swumbo block obj_destructible_block_swumbo: the mega block's strong
// hit on a block that carriers (ants) may hold and move; its solid follows
// it every update, so it blocks wherever it is carried. Its ini lets go of
// the carrier's hold and puts the solid back on the block.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::swumbo_block {

using namespace level::destructibles;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_destructible_block_swumbo_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_destructible_block_swumbo_Create_0;
const kit::Script& IniFn = anon_40_3_40_qvl_Object_obj_destructible_block_swumbo_Create_0;
const kit::Script& FollowFn = anon_40_4_40_qvl_Object_obj_destructible_block_swumbo_Create_0;

// The block's solid onto the block, and the boxes after it.
void SolidOntoBlock()
{
    const Value bx = x, by = y;
    with(my_solid, [&] {
        x = bx;
        y = by;
    });
    update_bboxes();
}

} // namespace level::swumbo_block

void Object_obj_destructible_block_swumbo_Create_0()
{
    using namespace level::swumbo_block;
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
    block_ini = ini;
    ini = method(IniFn);
    line(5);
    AddToUpdateEvents(method(FollowFn));
    line(6);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// Update(): the sprite's frames (still while ispeed is 0).
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_block_swumbo_Create_0(kit::Args)
{
    using namespace level::swumbo_block;
    line(1);
    animate_actor();
    return Value();
}

// on_hit(dir): the strong hit, a refusal from on top counted as landed.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_block_swumbo_Create_0(kit::Args args)
{
    using namespace level::swumbo_block;
    line(1);
    return StrongHit(args[0], true);
}

// ini(): the block parent's, no longer held, the solid on the block.
kit::Value Script_anon_40_3_40_qvl_Object_obj_destructible_block_swumbo_Create_0(kit::Args)
{
    using namespace level::swumbo_block;
    line(1);
    block_ini();
    line(2);
    held = false;
    line(3);
    SolidOntoBlock();
    return Value();
}

// The solid follower, every update while alive.
kit::Value Script_anon_40_4_40_qvl_Object_obj_destructible_block_swumbo_Create_0(kit::Args)
{
    using namespace level::swumbo_block;
    line(1);
    SolidOntoBlock();
    return Value();
}

} // namespace game
