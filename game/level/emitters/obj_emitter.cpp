// obj_emitter: the base of the effect emitters rooms place. It keeps the
// emitter alive only while its global signal is on and its running time is
// not used up, and paces batches with the framework's pause counter: each
// main phase arms the pause to the next batch, and a kind that registered
// its Spawn for the wake-up phase makes one batch each time the pause runs
// out. The base makes no pieces itself.

#include "game/level/emitters/EmitterNames.h"

namespace game {

namespace level::emitters {

const kit::Script& SetAliveFromSignalFn = anon_40_387_40_qvl_Object_obj_emitter_Create_0;
const kit::Script& MainUpdateFn = anon_40_591_40_qvl_Object_obj_emitter_Create_0;
const kit::Script& IniFn = anon_40_1120_40_qvl_Object_obj_emitter_Create_0;

} // namespace level::emitters

void Object_obj_emitter_PreCreate_0()
{
    using namespace level::emitters;
    line(1);
    event_inherited();
    line(2);
    signal_name = "off"_s;
    emitter_type = integer(0);
    sprite = noone;
    fx_obj = noone;
    fx_count = 1;
    period = 1;
    duration = 0;
    min_speed = 0;
    max_speed = 1;
    spd_damping = 0.1;
}

void Object_obj_emitter_Create_0()
{
    using namespace level::emitters;
    line(1);
    event_inherited();
    // Without a game manager the root has destroyed the instance already.
    if (!Value(QV_exists).Truth()) return;
    line(2);
    // Nothing to throw: the emitter goes at the next clean-up. The rest of
    // the event (and the kind's) still runs on the marked instance.
    if (Value(fx_obj) == noone) instance_destroy();
    // The kinds and the pacing divide by fx_count: a room that gives 0 gets
    // one piece a batch, and is told so once.
    if (Value(fx_count) == 0) {
        show_debug_message(string_of("{0} {1}: fx_count 0 emits as fx_count 1"_s, object_get_name(object_index), id));
        fx_count = 1;
    }
    line(3);
    duration_clock = 0;
    is_finished = false;
    iterator_direction = 1;
    line(4);
    SetAliveFromSignal = method(SetAliveFromSignalFn);
    main_update = method(MainUpdateFn);
    ini = method(IniFn);
    line(5);
    AddToAlwaysUpdateEvents(SetAliveFromSignal);
    AddToSelfDeathEvents(SetAliveFromSignal);
    AddToUpdateEvents(main_update);
}

// Step: the signal's status, for others to read. The framework's Step
// (the squash queue) is not run.
void Object_obj_emitter_Step_0()
{
    using namespace level::emitters;
    line(1);
    is_active = static_get(Signals)[GetSignalStatus](signal_name);
}

// SetAliveFromSignal(): alive while the signal is on and the running time
// lasts, else dead.
kit::Value Script_anon_40_387_40_qvl_Object_obj_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    line(1);
    if (static_get(Signals)[GetSignalStatus](signal_name).Truth() && !Value(is_finished).Truth()) {
        death_state = integer(ALIVE);
    } else {
        death_state = integer(DEAD);
    }
    return Value();
}

// main_update(): the pause to the next batch, and one step's length of
// running time (so the time runs once per batch, not once per step).
kit::Value Script_anon_40_591_40_qvl_Object_obj_emitter_Create_0(kit::Args)
{
    using namespace level::emitters;
    line(1);
    const Value dt = game_get_speed(1) / Value(1000000);
    line(2);
    Value p = period;
    if (Value(emitter_type) > 1) p = Value(period) / fx_count;
    line(3);
    pause_frames = floor_of(p * game_get_speed(0));
    line(4);
    const Value clock = duration_clock;
    if (clock < duration || !(clock >= duration)) {
        duration_clock += dt;
    } else {
        is_finished = Value(duration) != 0;
    }
    return Value();
}

// ini(): no room-start reset.
kit::Value Script_anon_40_1120_40_qvl_Object_obj_emitter_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
