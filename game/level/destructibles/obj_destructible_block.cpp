// The plain breakable block obj_destructible_block: a solid square that the
// first successful attack breaks. It swells, throws impact and rock debris,
// stops blocking at once, and once the swell has played is counted, hidden
// and finished by the block parent's standard callbacks. Its ini (room
// start, the player's respawn) makes it whole again.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::destructible_block {

using namespace level::destructibles;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_block_Create_0;

} // namespace level::destructible_block

void Object_obj_destructible_block_Create_0()
{
    using namespace level::destructible_block;
    line(1);
    event_inherited();
    line(2);
    ini_ispeed = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    line(3);
    on_hit = method(OnHitFn);
    line(4);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// on_hit(dir): the standard hit; a player's pound goes on through it only
// while the action button is held.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_block_Create_0(kit::Args args)
{
    using namespace level::destructible_block;
    line(1);
    StandardHit(args[0], j_action_held);
    return Value();
}

} // namespace game
