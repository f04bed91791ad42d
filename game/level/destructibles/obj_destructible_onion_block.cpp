// The onion block obj_destructible_onion_block: a block with an onion in
// it. It breaks as the facade block does (a pound ploughs on while down is
// held) and lets the onion out where it stood; a geyser rising into it
// breaks it from below.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::onion_block {

using namespace level::destructibles;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_onion_block_Create_0;
const kit::Script& GeyserWatchFn = anon_40_2_40_qvl_Object_obj_destructible_onion_block_Create_0;

// The geysers that break the block: object 102 and its children (the
// boss's geysers among them).
inline constexpr kit::ObjectAsset kGeyser = obj_geyser_slime;
// The onion the block holds.
inline constexpr kit::ObjectAsset kOnion = obj_onion_block_onion;
// A geyser hits from below.
constexpr double kUp = 90;

} // namespace level::onion_block

void Object_obj_destructible_onion_block_Create_0()
{
    using namespace level::onion_block;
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
    AddToUpdateEvents(method(GeyserWatchFn));
    line(5);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// on_hit(dir): the facade's hit, then the onion at the block's place.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_onion_block_Create_0(kit::Args args)
{
    using namespace level::onion_block;
    line(1);
    if (death_state != 0) return Value();
    line(2);
    StandardHit(args[0], j_down);
    line(3);
    create_actor_instance(x, y, layer, kOnion, undefined);
    return Value();
}

// The geyser watch: a geyser overlapping the block breaks it upward.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_onion_block_Create_0(kit::Args)
{
    using namespace level::onion_block;
    line(1);
    const Value g = instance_place(x, y, kGeyser);
    line(2);
    if (g != noone) {
        hit_owner = g;
        hit_team = kGeyserTeam;
        on_hit(kUp);
    }
    return Value();
}

} // namespace game
