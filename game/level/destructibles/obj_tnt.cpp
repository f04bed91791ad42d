// The wooden TNT block obj_tnt: any hit lights it, its fuse is its
// animation speed, which grows every update until it passes 1; then the
// screen pauses and shakes, the touching chain-reaction blocks light, an
// explosion and splinters are left and the block dies as blocks do. An
// explosion that finds it unlit blows it up at once.

#include "game/level/destructibles/TntNames.h"

namespace game {

namespace level::tnt_wood {

using namespace level::tnt;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_tnt_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_tnt_Create_0;
const kit::Script& ExplodeFn = anon_40_3_40_qvl_Object_obj_tnt_Create_0;
const kit::Script& IniFn = anon_40_4_40_qvl_Object_obj_tnt_Create_0;

// A hit's owner as the hit framework left it: an instance that still exists.
bool OwnerIs(const Value& owner, const Value& object)
{
    return instance_exists(owner).Truth() && owner[object_index] == object;
}

} // namespace level::tnt_wood

void Object_obj_tnt_Create_0()
{
    using namespace level::tnt_wood;
    line(1);
    event_inherited();
    line(2);
    AddToUpdateEvents(method(UpdateFn));
    line(3);
    PutOut();
    blown = false;
    line(4);
    on_hit = method(OnHitFn);
    specialized_death_event = method(ExplodeFn);
    line(5);
    AddToInitializeEvents(method(IniFn));
    AddToSelfDyingEvents(specialized_death_event);
    AddToSelfDeathEvents(on_dead_standard);
}

// The update: a lit fuse burns, the warning frames tick, a spent fuse blows
// the block (its dying callback is the blast), and the art animates at the
// fuse's speed.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tnt_Create_0(kit::Args)
{
    using namespace level::tnt_wood;
    line(1);
    if (ignite) ispeed += kWoodFuseStep;
    line(2);
    if (Value(iindex) > kWarningFrame) PlayOnce("tick"_s);
    line(3);
    if (Value(ispeed) > 1) {
        screenpause(kBlastPause);
        screenshake(kShakeTime, kShakeMagnitude);
        KillActor();
    }
    line(4);
    animate_actor();
    return Value();
}

// on_hit(dir): a lit block lets every further hit pass; otherwise it lights.
// The player, with the underground layer hidden, is refused (the hit counts
// as landed) and the hurtbox stays; the player with it shown is sent
// digging; an explosion blows the block at once.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tnt_Create_0(kit::Args)
{
    using namespace level::tnt_wood;
    line(1);
    if (ignite) {
        const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
        res[skip_hit] = true;
        return res;
    }
    line(2);
    ignite = true;
    line(3);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
    line(4);
    PlatterPlay("coin_sweat"_s);
    line(5);
    ly_id = layer_get_id("TilesUnderground"_s);
    line(6);
    hspd = -Value(hspd);
    vspd = -Value(vspd);
    line(7);
    const Value owner = hit_owner;
    if (OwnerIs(owner, obj_tumbo)) {
        if (layer_get_visible(ly_id).Truth()) {
            const Value player = obj_tumbo;
            player[state] = Value(actor_state_dig);
        } else {
            const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
            res[hit_fail] = true;
            res[force_hit] = true;
            return res;
        }
    } else if (OwnerIs(owner, obj_explosion)) {
        line(8);
        KillActor();
    }
    line(9);
    destroy_hurtbox();
    return Value();
}

// specialized_death_event(): the blast, as the block's dying callback. It
// blows once; while a squash of the block still plays, the following dying
// updates only wait for it with the standard dying step.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tnt_Create_0(kit::Args)
{
    using namespace level::tnt_wood;
    if (!blown) {
        blown = true;
        line(1);
        destroy_hurtbox();
        line(2);
        LightTouchingChainBlocks(false);
        line(5);
        instance_create_depth(x, y, depth, obj_explosion);
        line(6);
        static_get(DebrisTypes)[fx::debris::WoodDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    }
    line(7);
    on_dying_standard();
    return Value();
}

// The initialize callback: unlit, at rest, whole.
kit::Value Script_anon_40_4_40_qvl_Object_obj_tnt_Create_0(kit::Args)
{
    using namespace level::tnt_wood;
    line(1);
    PutOut();
    blown = false;
    return Value();
}

} // namespace game
