// obj_bee_bucket: the bucket a bumbler bee drops. It falls through
// everything, breaks on the player, is gone once it has fallen out of the
// view, and in the Brimble fight, once the boss's "pressed" signal is on,
// sinks into slime to become a one-shot geyser drifting left.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::bee_bucket {

using namespace air;

const kit::Script& FallFn = anon_40_1_40_qvl_Object_obj_bee_bucket_Create_0;
const kit::Script& OnHitOtherFn = anon_40_2_40_qvl_Object_obj_bee_bucket_Create_0;
const kit::Script& AlwaysFn = anon_40_3_40_qvl_Object_obj_bee_bucket_Create_0;
const kit::Script& OnDeathFn = anon_40_4_40_qvl_Object_obj_bee_bucket_Create_0;
const kit::Script& GeyserEndFn = anon_40_5_40_qvl_Object_obj_bee_bucket_Create_0;

constexpr double kFallMax = 3, kFallGain = 0.1;
// How deep the bucket must have sunk into the slime, and how far below the
// view it may fall before it goes.
constexpr double kSinkDepth = 8, kBelowView = 16;
constexpr double kGeyserDrift = -2;
constexpr double kBreakDir = 90;

} // namespace enemies::bee_bucket

void Object_obj_bee_bucket_PreCreate_0()
{
    using namespace enemies::bee_bucket;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
}

void Object_obj_bee_bucket_Create_0()
{
    using namespace enemies::bee_bucket;
    line(1);
    event_inherited();
    line(2);
    ini_state = method(FallFn);
    on_hit_other = method(OnHitOtherFn);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    on_death_callback = method(OnDeathFn);
}

// The fall: gaining 0.1 a frame up to 3 pixels a frame, through everything.
kit::Value Script_anon_40_1_40_qvl_Object_obj_bee_bucket_Create_0(kit::Args)
{
    using namespace enemies::bee_bucket;
    line(1);
    vspd = approach(vspd, kFallMax, kFallGain);
    line(2);
    y += vspd;
    line(3);
    animate_actor();
    return kit::Value();
}

// on_hit_other(hurtbox, flags, hit_dir): landing on the player breaks the
// bucket without adding to the combo; the hitbox keeps its default results.
kit::Value Script_anon_40_2_40_qvl_Object_obj_bee_bucket_Create_0(kit::Args args)
{
    using namespace enemies::bee_bucket;
    const Value hurtbox = args[0];
    line(1);
    const Value struck = hurtbox[owner];
    if (IsLive(struck) && struck[object_index] == Value(obj_tumbo)) {
        combo_added = 0;
        death_dir = kBreakDir;
        KillActor();
    }
    return kit::Value();
}

// The always check: the geyser in slime while the boss is pressed, and the
// end below the view.
kit::Value Script_anon_40_3_40_qvl_Object_obj_bee_bucket_Create_0(kit::Args)
{
    using namespace enemies::bee_bucket;
    line(1);
    // Without the Brimble boss in the room no bucket becomes a geyser; a
    // boss without a bus answers through the null bus.
    if (instance_exists(obj_boss_brimble).Truth() &&
        static_get(Signals)[GetBus](Value(obj_boss_brimble)[id])[GetSignalStatus]("pressed"_s).Truth()) {
        const Value pool = instance_place(x, Value(y) - kSinkDepth, obj_slime_pool);
        if (pool != noone) {
            const Value geyser = instance_create_layer(
                x, pool[bbox_top] + TileToDist(1), layer, obj_geyser_boss,
                Struct({{time_to_max_pressure, 0}, {top_max_time, 1}, {grow_speed, 20}, {image_yscale, 10},
                        {shrink_speed, 5}}));
            geyser[hspeed] = kGeyserDrift;
            instance_destroy();
            with(geyser, [] { AddToForcedMovementEvents(method(GeyserEndFn)); });
            return kit::Value();
        }
    }
    line(2);
    const Value manager = Value(QV);
    if (Value(y) > manager[cam_y] + manager[cam_h] + kBelowView) instance_destroy();
    return kit::Value();
}

// on_death_callback(): the broken bucket goes at once when its death ends.
kit::Value Script_anon_40_4_40_qvl_Object_obj_bee_bucket_Create_0(kit::Args)
{
    using namespace enemies::bee_bucket;
    line(1);
    destroy_hitbox();
    destroy_hurtbox();
    line(2);
    instance_destroy();
    return kit::Value();
}

// The geyser's end, bound to the geyser: once its cycle is back to building
// pressure, its one eruption is over.
kit::Value Script_anon_40_5_40_qvl_Object_obj_bee_bucket_Create_0(kit::Args)
{
    using namespace enemies::bee_bucket;
    line(1);
    if (Value(state) == Value(pressure_build_up_state)) instance_destroy();
    return kit::Value();
}

} // namespace game
