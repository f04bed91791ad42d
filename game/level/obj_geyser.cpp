// The water geyser obj_geyser: a column of water on a base that builds up
// pressure, waits for its trigger (or goes on at once without one), rises,
// holds and sinks back, over and over. While it moves or stands it carries
// the actors of the "movedby:blowers" objects along its axis and throws off
// a drop every second step. Its own bus reports "pressed" while the column
// stands at full height in an eruption and "!pressed" outside eruptions.
// The water renderer draws the column from the members kept here; the
// geyser itself draws only a debug outline.

#include "game/level/geysers/GeyserNames.h"

namespace game {

namespace level::geyser {

using namespace level::geysers;

const kit::Script& RotateFn = anon_40_197_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& PressedFn = anon_40_1658_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& NotPressedFn = anon_40_1730_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& RoomIniFn = anon_40_1800_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& PressureFn = anon_40_2086_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& AwaitingFn = anon_40_2336_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& LaunchingFn = anon_40_2907_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& RetreatingFn = anon_40_3508_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& UpdateFn = anon_40_3803_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& MoveInGeyserFn = anon_40_3981_40_qvl_Object_obj_geyser_Create_0;
const kit::Script& ReleaseDropsFn = anon_40_5001_40_qvl_Object_obj_geyser_Create_0;

// The corners of the drawing quad stand this far beside the box.
constexpr double kAcross = 8;
// A drop leaves this far below the column's top.
constexpr double kDropBelowTop = 10;

} // namespace level::geyser

// Variable definitions.
void Object_obj_geyser_PreCreate_0()
{
    using namespace level::geyser;
    line(1);
    event_inherited();
    line(2);
    top_max_time = 1;
    time_to_max_pressure = 3;
    trigger_button = noone;
    enabled_on_press = true;
    max_time_before_auto_erupt = 0;
    grow_speed = 20;
    shrink_speed = 10;
}

void Object_obj_geyser_Create_0()
{
    using namespace level::geyser;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    line(3);
    level::geysers::rotate = method(RotateFn);
    SetUpColumn(kAcross);
    line(12);
    if (Value(enabled_on_press).Truth()) {
        on_signal = "pressed"_s;
        off_signal = "!pressed"_s;
    } else {
        on_signal = "!pressed"_s;
        off_signal = "pressed"_s;
    }
    line(13);
    const Value bus = static_get(Signals)[AddBus](string_of("geyser:{0}"_s, id));
    SignalBus = bus;
    bus[AddSignalType]("pressed"_s, method(PressedFn), method(NotPressedFn));
    line(14);
    RoomIni = method(RoomIniFn);
    TriggerBus = noone;
    line(15);
    pressure_build_up_state = method(PressureFn);
    awaiting_trigger_state = method(AwaitingFn);
    launching_state = method(LaunchingFn);
    retreating_state = method(RetreatingFn);
    state = pressure_build_up_state;
    Update = method(UpdateFn);
    move_in_geyser = method(MoveInGeyserFn);
    release_drops = method(ReleaseDropsFn);
}

// The debug outline of the collision box.
void Object_obj_geyser_Draw_0()
{
    using namespace level::geyser;
    line(1);
    DrawOutline();
}

// rotate(dx, dy, add_pos = false): the offset turned by the placed angle.
kit::Value Script_anon_40_197_40_qvl_Object_obj_geyser_Create_0(kit::Args args)
{
    using namespace level::geyser;
    line(1);
    return RotateOffset(args[0], args[1], args.opt(2, false));
}

// "pressed": the column stands at full height in an eruption.
kit::Value Script_anon_40_1658_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    return EruptionAtFullHeight();
}

// "!pressed": outside an eruption.
kit::Value Script_anon_40_1730_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    return !InState(launching_state);
}

// RoomIni(): the trigger's bus, once the room's instances exist.
kit::Value Script_anon_40_1800_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    ResolveTrigger();
    return Value();
}

// pressure_build_up_state(): the base fills for time_to_max_pressure seconds.
kit::Value Script_anon_40_2086_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    current_t += FrameSeconds();
    line(2);
    if (Value(current_t) >= Value(time_to_max_pressure)) {
        current_t = 0;
        state = awaiting_trigger_state;
    }
    return Value();
}

// awaiting_trigger_state(): on the trigger's on_signal, or at once without
// a trigger, the eruption starts.
kit::Value Script_anon_40_2336_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    current_t += FrameSeconds();
    line(2);
    bool go = false;
    line(3);
    if (HasTrigger()) {
        go = TriggerReads(on_signal);
    } else {
        go = Value(current_t) >= Value(max_time_before_auto_erupt);
    }
    line(4);
    if (!go) return Value();
    current_t = 0;
    state = launching_state;
    if (Value(room) != integer(kLoudRoom)) return Value();
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y];
    if (point_in_rectangle(x, y, cx - 32, cy - 32, cx + manager[cam_w] + 32, cy + manager[cam_h] + 64).Truth()) {
        PlayOnce("splash"_s, 100, 1, random_range(0.5, 0.65));
    }
    return Value();
}

// launching_state(): the column rises and holds; a trigger's off_signal, or
// top_max_time seconds at full height, ends the eruption.
kit::Value Script_anon_40_2907_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    move_in_geyser();
    line(2);
    MoveCap(top, approach_top_spd);
    line(3);
    bool end = false;
    line(4);
    const bool at_top = Value(cap_top) == Value(top);
    if (at_top) current_t += FrameSeconds();
    line(5);
    if (HasTrigger()) {
        end = TriggerReads(off_signal);
    } else if (at_top) {
        end = Value(current_t) >= Value(top_max_time);
    }
    line(6);
    if (end) {
        current_t = 0;
        state = retreating_state;
    }
    line(7);
    if (Value(drop_trigger)[Tick]().Truth()) release_drops();
    return Value();
}

// retreating_state(): the column sinks to its base, then builds up again.
kit::Value Script_anon_40_3508_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    level::geysers::RetreatStep();
    return kit::Value();
}

// Update(): the collision box follows the column, then the state runs.
kit::Value Script_anon_40_3803_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    level::geysers::UpdateColumn();
    return kit::Value();
}

// move_in_geyser(): the actors in the column are driven along its axis,
// the swole player excepted.
kit::Value Script_anon_40_3981_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    // One list every water geyser shares, made by the first call of any.
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(1);
    ds_list_clear(list);
    line(2);
    const int32_t n = FindInColumn(list);
    line(3);
    for (int32_t i = 0; i < n; ++i) {
        const Value inst = ds_list_find_value(list, i);
        if (Value(inst[object_index]) == Value(obj_tumbo) && Value(inst[is_swole]).Truth()) continue;
        PushActor(inst);
    }
    line(4);
    ds_list_clear(list);
    return Value();
}

// release_drops(): one drop from just below the column's top, flung
// outwards along the column.
kit::Value Script_anon_40_5001_40_qvl_Object_obj_geyser_Create_0(kit::Args)
{
    using namespace level::geyser;
    line(1);
    if (!InState(retreating_state) && !InState(launching_state)) return Value();
    line(2);
    const Value full = Value(bottom) - top;
    // A column of no full height gives its drops at the geyser's position
    // rather than at an infinite distance.
    const Value t = full != Value(0) ? (Value(bottom) - (Value(cap_top) + kDropBelowTop)) / full : Value(0);
    line(3);
    ThrowDrop(obj_water_node, t, 0);
    return Value();
}

} // namespace game
