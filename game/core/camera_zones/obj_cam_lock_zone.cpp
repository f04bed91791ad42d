// obj_cam_lock_zone: an area of the level that, while the player is in it,
// takes the game manager's follow dead zone over step by step until the
// camera rests on the view centred on the zone, and lets it go step by step
// when the player leaves. A trigger can arm it or switch it off, it can
// switch itself off once left, and a respawn undoes every switch.

#include "game/core/camera_zones/ZoneNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::camera_zones {

namespace {

const kit::Script& ResetFn = anon_40_1_40_qvl_Object_obj_cam_lock_zone_Create_0;
const kit::Script& LockCallback = anon_40_1_40_qvl_Object_obj_cam_lock_zone_Step_1;

// The weight rises over 40 frames and falls over 25.
constexpr double kFadeIn = 0.025, kFadeOut = 0.04;
// The dead zone's half size at full weight.
constexpr double kHalfHold = 1;

// The trigger's "pressed", or undefined when the zone has no trigger to
// read: none, one that is gone, or one without a signal bus (which the
// zone treats as none, with one debug line).
Value TriggerPressed()
{
    const Value trigger = trigger_inst;
    if (trigger == Value(noone) || !instance_exists(trigger).Truth()) return Value();
    const Value signals = static_get(Signals);
    const Value bus = signals[GetBus](trigger);
    if (bus == Value(signals[NullBus])) {
        if (!SaidBefore(kSaidNoBus)) {
            show_debug_message(string_of("{0}: trigger {1} has no SignalBus; the zone works without it"_s, id, trigger));
        }
        return Value();
    }
    return bus[GetSignalStatus]("pressed"_s).Truth();
}

} // namespace

} // namespace core::camera_zones

void Object_obj_cam_lock_zone_PreCreate_0()
{
    using namespace core::camera_zones;
    line(1);
    event_inherited();
    line(2);
    trigger_inst = noone;
    trigger_turns_on = false;
    destroy_on_exit = false;
}

void Object_obj_cam_lock_zone_Create_0()
{
    using namespace core::camera_zones;
    line(1);
    armed = false;
    amt = 0;
    was_in = false;
    gone = false;
    line(2);
    reset = method(ResetFn);
    zone_said = integer(0);
}

// reset(): a new life of the player; one who comes back inside a zone
// without an arming trigger has the lock at once.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_lock_zone_Create_0(kit::Args)
{
    using namespace core::camera_zones;
    line(1);
    armed = false;
    was_in = false;
    gone = false;
    amt = 0;
    line(2);
    if (!trigger_turns_on.get().Truth() && place_meeting(x, y, obj_tumbo).Truth()) amt = 1;
    return Value();
}

// Begin Step: the respawn hook, the trigger, the player's presence, the
// weight, and the lock queued while the zone has weight.
void Object_obj_cam_lock_zone_Step_1()
{
    using namespace core::camera_zones;
    line(1);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == Value(integer(REZ))) {
        array_push(Value(QV)[player_respawn_cbs], reset);
    }
    line(2);
    // The zone's own flags are read once and followed here as they change.
    bool is_gone = static_cast<bool>(gone);
    if (!is_gone) {
        const Value pressed = TriggerPressed();
        if (!pressed.IsUndefined()) {
            if (trigger_turns_on) {
                if (pressed.Truth()) armed = true;
                if (!armed) return;
            } else if (pressed.Truth()) {
                gone = true;
                is_gone = true;
            }
        }
    }
    line(3);
    bool inside = false;
    if (!is_gone) {
        const Value player = instance_place(x, y, obj_tumbo);
        inside = player != Value(noone) && player[death_state] == Value(integer(ALIVE));
    }
    line(4);
    // A zone at rest outside stays at 0: no approach to make.
    Value weight = amt;
    if (inside) {
        weight = approach(weight, 1, kFadeIn);
        amt = weight;
    } else if (weight > Value(0)) {
        weight = approach(weight, 0, kFadeOut);
        amt = weight;
    }
    line(5);
    if (inside) was_in = true;
    line(6);
    if (destroy_on_exit && was_in && !inside && weight <= Value(0)) {
        gone = true;
        is_gone = true;
    }
    line(7);
    if (is_gone && weight <= Value(0)) return;
    line(8);
    if (weight > Value(0)) {
        if (inside) ClaimFrame();
        array_push(Value(QV)[always_update_cbs], method(LockCallback));
    }
}

// The lock, run by the manager: each margin blended from where it stands
// toward the one that holds the follower on the view centred on the zone,
// by the eased weight; the follower's look-ahead, which the manager adds
// later in its step, is taken out in advance so a moving player does not
// push the view off its rest.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_lock_zone_Step_1(kit::Args)
{
    using namespace core::camera_zones;
    line(1);
    if (!instance_exists(obj_tumbo_cam).Truth()) return Value();
    const Value p = obj_tumbo_cam;
    const Value qv = QV;
    line(2);
    const Value a = amt;
    const Value w = a * a * (Value(3) - Value(2) * a);
    line(3);
    const Value cw = qv[cam_w], ch = qv[cam_h];
    const Value tx = clamp((Value(bbox_left) + Value(bbox_right)) / Value(2) - cw / Value(2), 0, Value(room_width) - cw);
    const Value ty =
        clamp((Value(bbox_top) + Value(bbox_bottom)) / Value(2) - ch / Value(2), 0, Value(room_height) - ch);
    line(4);
    Value kx = 0, ky = 0;
    if (qv[pause_frames] < Value(0)) {
        kx = clamp(power(-(p[x] - p[xprevious]), 3), -kLookAhead, kLookAhead);
        ky = clamp(power(-(p[y] - p[yprevious]), 3), -kLookAhead, kLookAhead);
    }
    line(5);
    const Value ox = tx + cw / Value(2) - p[x];
    const Value oy = ty + ch / Value(2) - p[y];
    line(6);
    const Value dl = ox + Value(kHalfHold) + kx - qv[cam_deadzone_left];
    const Value dr = -ox + Value(kHalfHold) - kx - qv[cam_deadzone_right];
    const Value dt = oy + Value(kHalfHold) + ky - qv[cam_deadzone_top];
    const Value db = -oy + Value(kHalfHold) - ky - qv[cam_deadzone_bottom];
    line(7);
    qv[shift_deadzone](dl * w, dr * w, dt * w, db * w);
    return Value();
}

} // namespace game
