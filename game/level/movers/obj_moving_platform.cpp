// The moving platform obj_moving_platform: a piece of floor that slides
// along a straight run, back and forth or once, set every update from its
// run parameter `percent`, and carries what stands on it. A button's signal
// can start, stop or turn it; portals re-anchor its run through `Reset`;
// while the player revives it is put back as the room placed it. It keeps
// out of the actor framework's phases: its own Begin Step queues its move
// in the game manager's always phase, so it is never culled and moves even
// through hit-stops.

#include "game/level/movers/PlatformNames.h"

namespace game {

namespace level::moving_platform {

using namespace level::movers;

const kit::Script& ResetFn = anon_40_1_40_qvl_Object_obj_moving_platform_Create_0;
const kit::Script& SimulateXFn = anon_40_2_40_qvl_Object_obj_moving_platform_Create_0;
const kit::Script& SimulateYFn = anon_40_3_40_qvl_Object_obj_moving_platform_Create_0;
const kit::Script& MoveFn = anon_40_4_40_qvl_Object_obj_moving_platform_Create_0;
const kit::Script& RespawnResetFn = anon_40_5_40_qvl_Object_obj_moving_platform_Create_0;

// A platform that moves more than this many pixels in the update it passes
// an end of its run throws its riders.
constexpr double kLaunchDistance = 3;
// The event kind of Create for event_perform.
constexpr double kCreateEvent = 0;

// Whether a run takes any time at all: a duration of 0 or less would make
// the step infinite, so such a platform stays at the start of its run.
bool Runs()
{
    return Value(move_duration_seconds) > 0;
}

// One step of the run at the current direction of travel.
Value StepLength()
{
    if (!Runs()) return 0;
    return Value(1) / (kUpdatesPerSecond * Value(factor) * Value(move_duration_seconds));
}

// The end of the run and the mode by the movement type, measured from the
// platform's current place (the start of the run).
void ApplyMovementType()
{
    const int64_t type = Value(movement_type).Int();
    const int64_t axis = Value(movement_axis).Int();
    const Value d = distance;
    if (type == 0) {
        if (axis & 1) ending_x = Value(starting_x) + d;
        if (axis & 2) ending_y = Value(starting_y) + d;
    } else if (type == 2 || type == 3) {
        if (axis & 1) ending_x = Value(x) + d / 2;
        if (axis & 2) ending_y = Value(y) + d / 2;
        mode = Value(modes)[in];
    } else if (type == 4 || type == 5) {
        ending_x = Value(x) + d / 2;
        ending_y = Value(y) + d / 2;
        mode = Value(modes)[in];
    }
}

// The signal of the platform's button, when it has one on a bus.
bool SignalActive()
{
    const Value button = button_inst;
    if (!variable_instance_exists(button, "SignalBus"_s).Truth()) return false;
    return button[SignalBus][GetSignalStatus](trigger).Truth();
}

// The mode and direction a trigger type gives while its signal is active
// (or not).
void SetByTrigger(bool active)
{
    const int64_t type = Value(trigger_type).Int();
    const Value m = modes;
    if (type == 0) {
        mode = m[inout];
    } else if (type == 2) {
        mode = active ? m[in] : m[out];
        factor = active ? 1 : -1;
    } else if (type == 1) {
        mode = active ? m[out] : m[in];
        factor = active ? -1 : 1;
    }
}

// The trigger rule: how far `percent` goes in this update.
void Advance()
{
    if (!Value(button_inst).Truth()) {
        percent += StepLength();
        return;
    }
    if (SignalActive()) {
        percent += StepLength();
        SetByTrigger(true);
        return;
    }
    SetByTrigger(false);
    if (Value(mode) != Value(modes)[inout]) percent += StepLength();
}

// The ends of the run: a bounce in mode inout, a rest at the end otherwise.
// Whether an end was passed in this update.
bool KeepWithinRun()
{
    bool passed = false;
    const bool inout_mode = Value(mode) == Value(modes)[inout];
    if (Value(percent) > 1) {
        passed = true;
        if (inout_mode) {
            factor = -1;
            percent = Value(1) - (Value(percent) - 1);
        } else {
            percent = 1;
            finished = true;
        }
    }
    if (Value(percent) < 0) {
        passed = true;
        if (inout_mode) {
            factor = 1;
            percent = -Value(percent);
        } else {
            percent = 0;
            finished = true;
        }
    }
    return passed;
}

} // namespace level::moving_platform

void Object_obj_moving_platform_PreCreate_0()
{
    using namespace level::moving_platform;
    line(1);
    event_inherited();
    line(2);
    movement_axis = integer(2);
    movement_type = integer(0);
    distance = -6;
    move_duration_seconds = 1;
    button_inst = noone;
    trigger = "!pressed"_s;
    trigger_type = integer(0);
}

void Object_obj_moving_platform_Create_0()
{
    using namespace level::moving_platform;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    ignore_owp = false;
    finished = false;
    distance = TileToDist(distance);
    line(3);
    starting_x = x;
    starting_y = y;
    ending_x = x;
    ending_y = y;
    line(4);
    modes = Struct({{in, 0}, {out, 1}, {inout, 2}});
    mode = Value(modes)[inout];
    ini_ispeed = 0;
    percent = 0;
    factor = 1;
    line(5);
    Reset = method(ResetFn);
    simulate_last_move_x = method(SimulateXFn);
    simulate_last_move_y = method(SimulateYFn);
    line(6);
    ApplyMovementType();
    line(7);
    move_func = method(MoveFn);
    respawn_reset = method(RespawnResetFn);
    line(8);
    // The respawn reset runs this Create again on every frame of a revival:
    // the line is given once per instance.
    if (!Runs() && !variable_instance_exists(id, "duration_reported"_s).Truth()) {
        duration_reported = true;
        show_debug_message(string_of("obj_moving_platform {0}: move_duration_seconds {1} is not positive; it stays at the start of its run"_s,
                                     id, move_duration_seconds));
    }
}

// Begin Step: the move for this frame's always phase, the respawn reset on
// every frame of the player's revival, and the position before the move.
void Object_obj_moving_platform_Step_1()
{
    using namespace level::moving_platform;
    line(1);
    const Value manager = QV;
    array_push(manager[always_update_cbs], move_func);
    line(2);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == REZ) {
        array_push(manager[player_respawn_cbs], respawn_reset);
    }
    line(3);
    if (Value(pause_frames) <= 0) {
        x_last = x;
        y_last = y;
    }
}

// Reset(x, y): the run re-anchored at (x, y), measured again from there.
kit::Value Script_anon_40_1_40_qvl_Object_obj_moving_platform_Create_0(kit::Args args)
{
    using namespace level::moving_platform;
    line(1);
    factor = 1;
    percent = 0;
    line(2);
    starting_x = args[0];
    ending_x = args[0];
    x = args[0];
    line(3);
    starting_y = args[1];
    ending_y = args[1];
    y = args[1];
    line(4);
    ApplyMovementType();
    return Value();
}

// simulate_last_move_x(): the horizontal displacement of one step at the
// current percent, moving nothing.
kit::Value Script_anon_40_2_40_qvl_Object_obj_moving_platform_Create_0(kit::Args)
{
    using namespace level::moving_platform;
    line(1);
    const Value s = StepLength();
    return parametric_approach(starting_x, ending_x, percent) -
           parametric_approach(starting_x, ending_x, Value(percent) - s);
}

// simulate_last_move_y(): the same vertically.
kit::Value Script_anon_40_3_40_qvl_Object_obj_moving_platform_Create_0(kit::Args)
{
    using namespace level::moving_platform;
    line(1);
    const Value s = StepLength();
    return parametric_approach(starting_y, ending_y, percent) -
           parametric_approach(starting_y, ending_y, Value(percent) - s);
}

// move_func(): the update's move. The riders are found where the platform
// stood, its position follows percent with an update's delay, and the riders
// are carried (and thrown at a fast end) once the run has advanced.
kit::Value Script_anon_40_4_40_qvl_Object_obj_moving_platform_Create_0(kit::Args)
{
    using namespace level::moving_platform;
    line(1);
    const int64_t riders = FindRiders();
    line(2);
    x = parametric_approach(starting_x, ending_x, percent);
    y = parametric_approach(starting_y, ending_y, percent);
    line(3);
    const Value dx = Value(x) - xprevious, dy = Value(y) - yprevious;
    line(4);
    Advance();
    line(5);
    const bool passed = KeepWithinRun();
    line(6);
    const bool launch = passed && point_distance(0, 0, dx, dy) > kLaunchDistance;
    CarryRiders(riders, dx, dy, launch);
    return Value();
}

// The respawn reset: the platform as after its first Create, at its placed
// position.
kit::Value Script_anon_40_5_40_qvl_Object_obj_moving_platform_Create_0(kit::Args)
{
    using namespace level::moving_platform;
    line(1);
    x = xstart;
    y = ystart;
    line(2);
    distance = Value(distance) / TileToDist(1);
    line(3);
    event_perform(kCreateEvent, 0);
    return Value();
}

} // namespace game
