// The metal TNT block obj_tnt_triggered: lit by a press of its button that
// follows a moment in which the button was seen released, or by a strong
// hit that is not the player's digging; its fuse lasts fuse_time seconds.
// Its blast pauses and shakes the screen, lights the touching
// chain-reaction blocks and leaves an explosion (whose combo rule the room
// chooses) and metal debris; then it dies as blocks do.

#include "game/level/destructibles/TntNames.h"

namespace game {

namespace level::tnt_metal {

using namespace level::tnt;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_tnt_triggered_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_tnt_triggered_Create_0;
const kit::Script& IniFn = anon_40_3_40_qvl_Object_obj_tnt_triggered_Create_0;

// The default fuse: 100 updates.
constexpr double kDefaultFuseSeconds = 1.6666666666666667;
// A fuse of no length (or less) blows in the update that lights it.
constexpr double kNoFuse = 2;

} // namespace level::tnt_metal

void Object_obj_tnt_triggered_PreCreate_0()
{
    using namespace level::tnt_metal;
    line(1);
    event_inherited();
    line(2);
    trigger_button = noone;
    fuse_time = kDefaultFuseSeconds;
    triggers_combo = true;
}

void Object_obj_tnt_triggered_Create_0()
{
    using namespace level::tnt_metal;
    line(1);
    event_inherited();
    line(2);
    // A fuse of zero seconds would divide by zero, and a negative one would
    // never burn down: either means no fuse at all.
    if (Value(fuse_time) > 0) {
        fuse_p = Value(1) / (Value(fuse_time) * kUpdatesPerSecond);
    } else {
        show_debug_message(
            string_of("obj_tnt_triggered {0}: fuse_time {1} is not above 0; it blows as soon as it is lit"_s, id,
                      fuse_time));
        fuse_p = kNoFuse;
    }
    line(3);
    AddToUpdateEvents(method(UpdateFn));
    line(4);
    PutOut();
    ignore_cull_test = true;
    was_in_off_state = false;
    line(5);
    on_hit = method(OnHitFn);
    line(6);
    AddToInitializeEvents(method(IniFn));
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// The update: the button is watched until it lights the block (a press
// seen after a release); a lit fuse burns, the warning frames tick, and a
// spent fuse blows the block once, moving it on to dying.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tnt_triggered_Create_0(kit::Args)
{
    using namespace level::tnt_metal;
    line(1);
    if (!ignite && trigger_button) {
        const bool status = static_get(Signals)[GetBus](trigger_button)[GetSignalStatus]("pressed"_s).Truth();
        if (!was_in_off_state) was_in_off_state = !status;
        if (was_in_off_state && status) {
            destroy_hurtbox();
            ignite = true;
        }
    }
    line(2);
    if (ignite) {
        ignore_cull_test = true;
        ispeed += fuse_p;
    }
    line(3);
    if (Value(iindex) > kWarningFrame) PlayOnce("tick"_s);
    line(4);
    if (Value(ispeed) > 1) {
        instance_deactivate_object(my_solid);
        destroy_hurtbox();
        screenpause(kBlastPause);
        screenshake(kShakeTime, kShakeMagnitude);
        LightTouchingChainBlocks(true);
        instance_create_depth(x, y, depth, obj_explosion, Struct({{triggers_combo, triggers_combo}}));
        static_get(DebrisTypes)[fx::debris::MetalDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
        death_state = integer(DYING);
    }
    line(5);
    animate_actor();
    return Value();
}

// on_hit(dir): only a strong hit lights the block, and never the player's
// digging.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tnt_triggered_Create_0(kit::Args)
{
    using namespace level::tnt_metal;
    line(1);
    if (Value(hit_flags) != 2) return true;
    line(2);
    const Value owner = hit_owner;
    if (instance_exists(owner).Truth() && owner[object_index] == Value(obj_tumbo) &&
        owner[state] == Value(actor_state_dig))
        return true;
    line(3);
    ignite = true;
    destroy_hurtbox();
    return Value();
}

// The initialize callback: unlit, at rest; what was seen of the button stays.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tnt_triggered_Create_0(kit::Args)
{
    using namespace level::tnt_metal;
    line(1);
    PutOut();
    return Value();
}

} // namespace game
