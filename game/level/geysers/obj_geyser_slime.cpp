// The slime geyser obj_geyser_slime: the water geyser's twin with its own
// methods. Its column hits the player instead of carrying it, its trigger's
// signal is named by `signal_type`, a triggered column holds at full
// height while the trigger is on, it starts over at its base in every step
// of the player's revival, it throws drops only with the player near and
// its eruption has its own sound.

#include "game/level/geysers/GeyserNames.h"

namespace game {

namespace level::geyser_slime {

using namespace level::geysers;

const kit::Script& RotateFn = anon_40_197_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& PressedFn = anon_40_1668_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& NotPressedFn = anon_40_1740_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& RoomIniFn = anon_40_1810_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& PlayerRezFn = anon_40_1922_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& PressureFn = anon_40_2202_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& AwaitingFn = anon_40_2452_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& LaunchingFn = anon_40_3267_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& RetreatingFn = anon_40_3915_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& UpdateFn = anon_40_4210_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& MoveInGeyserFn = anon_40_4388_40_qvl_Object_obj_geyser_slime_Create_0;
const kit::Script& ReleaseDropsFn = anon_40_5474_40_qvl_Object_obj_geyser_slime_Create_0;

// The corners of the drawing quad stand this far beside the box.
constexpr double kAcross = 16;
// The player's hit comes from below.
constexpr double kHitDirection = 90;
// Drops are thrown only with the player this near the column's box.
constexpr double kDropReach = 512;
// A drop leaves this far towards the base from the column's point.
constexpr double kDropLower = 3;

} // namespace level::geyser_slime

// Variable definitions.
void Object_obj_geyser_slime_PreCreate_0()
{
    using namespace level::geyser_slime;
    line(1);
    event_inherited();
    line(2);
    top_max_time = 1;
    time_to_max_pressure = 3;
    trigger_button = noone;
    signal_type = "pressed"_s;
    max_time_before_auto_erupt = 0;
    grow_speed = 20;
    shrink_speed = 10;
}

void Object_obj_geyser_slime_Create_0()
{
    using namespace level::geyser_slime;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    line(3);
    level::geysers::rotate = method(RotateFn);
    SetUpColumn(kAcross);
    line(12);
    on_signal = signal_type;
    line(13);
    const Value bus = static_get(Signals)[AddBus](string_of("geyser:{0}"_s, id));
    SignalBus = bus;
    bus[AddSignalType]("pressed"_s, method(PressedFn), method(NotPressedFn));
    line(14);
    RoomIni = method(RoomIniFn);
    player_rez = method(PlayerRezFn);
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

// Begin Step: the update is queued; while the player is revived the geyser
// asks to be reset.
void Object_obj_geyser_slime_Step_1()
{
    using namespace level::geyser_slime;
    line(1);
    event_inherited();
    line(2);
    const Value rez = player_rez;
    with(obj_tumbo, [&] {
        if (Value(death_state) == integer(REZ)) array_push(Value(QV)[player_respawn_cbs], rez);
    });
}

// The debug outline of the collision box.
void Object_obj_geyser_slime_Draw_0()
{
    using namespace level::geyser_slime;
    line(1);
    DrawOutline();
}

// rotate(dx, dy, add_pos = false): the offset turned by the placed angle.
kit::Value Script_anon_40_197_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args args)
{
    using namespace level::geyser_slime;
    line(1);
    return RotateOffset(args[0], args[1], args.opt(2, false));
}

// "pressed": the column stands at full height in an eruption.
kit::Value Script_anon_40_1668_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    return EruptionAtFullHeight();
}

// "!pressed": outside an eruption.
kit::Value Script_anon_40_1740_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    return !InState(launching_state);
}

// RoomIni(): the trigger's bus, once the room's instances exist.
kit::Value Script_anon_40_1810_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    ResolveTrigger();
    return Value();
}

// player_rez(): the column drops to its base and the build-up starts over.
kit::Value Script_anon_40_1922_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    state = pressure_build_up_state;
    current_t = 0;
    cap_top = bottom;
    return Value();
}

// pressure_build_up_state(): the base fills for time_to_max_pressure seconds.
kit::Value Script_anon_40_2202_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    current_t += FrameSeconds();
    line(2);
    if (Value(current_t) >= Value(time_to_max_pressure)) {
        current_t = 0;
        state = awaiting_trigger_state;
    }
    return Value();
}

// awaiting_trigger_state(): on the trigger's signal, or at once without a
// trigger, the eruption starts, heard when the column is in view.
kit::Value Script_anon_40_2452_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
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
    line(5);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w], ch = manager[cam_h];
    if (rectangle_in_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, cx, cy, cx + cw, cy + ch) !=
        Value(0)) {
        PlatterPlay("geyser"_s);
    } else if (Value(room) == integer(kLoudRoom) &&
               point_in_rectangle(x, y, cx - 32, cy - 32, cx + cw + 32, cy + ch + 64).Truth()) {
        PlayOnce("geyser"_s, 100);
    }
    return Value();
}

// launching_state(): the column rises; at full height it counts only while
// the trigger is off, and sinks after top_max_time seconds of that.
kit::Value Script_anon_40_3267_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    move_in_geyser();
    line(2);
    MoveCap(top, approach_top_spd);
    line(3);
    bool end = false;
    line(4);
    const bool at_top = Value(cap_top) == Value(top);
    if (at_top) {
        bool run = true;
        if (HasTrigger()) run = !TriggerReads(on_signal);
        if (run) current_t += FrameSeconds();
    }
    line(5);
    if (at_top) end = Value(current_t) >= Value(top_max_time);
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
kit::Value Script_anon_40_3915_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    level::geysers::RetreatStep();
    return kit::Value();
}

// Update(): the collision box follows the column, then the state runs.
kit::Value Script_anon_40_4210_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    level::geysers::UpdateColumn();
    return kit::Value();
}

// move_in_geyser(): the player in the column is hit from below; every other
// actor there is carried along the axis.
kit::Value Script_anon_40_4388_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    // One list every slime geyser shares, made by the first call of any.
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(1);
    ds_list_clear(list);
    line(2);
    const int32_t n = FindInColumn(list);
    line(3);
    const Value geyser = self;
    for (int32_t i = 0; i < n; ++i) {
        const Value inst = ds_list_find_value(list, i);
        if (Value(inst[object_index]) != Value(obj_tumbo)) {
            PushActor(inst);
            continue;
        }
        with(inst, [&] {
            hit_owner = geyser;
            on_hit(kHitDirection);
        });
    }
    line(4);
    ds_list_clear(list);
    return Value();
}

// release_drops(): with the player near, one drop from the column's top,
// carrying the geyser's own horizontal speed.
kit::Value Script_anon_40_5474_40_qvl_Object_obj_geyser_slime_Create_0(kit::Args)
{
    using namespace level::geyser_slime;
    line(1);
    if (distance_to_object(obj_tumbo) > kDropReach) return Value();
    line(2);
    const Value full = Value(bottom) - top;
    // A column of no full height gives its drops at the geyser's position.
    const Value t = full != Value(0) ? (Value(bottom) - cap_top) / full : Value(0);
    line(3);
    const Value drop = ThrowDrop(obj_slime_node, t, kDropLower);
    line(4);
    if (drop == Value(noone)) return Value();
    const Value moving = hspeed;
    with(drop, [&] { hspeed = moving; });
    return Value();
}

} // namespace game
