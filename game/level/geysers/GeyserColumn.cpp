// What the water and the slime geyser have in common: the column's set-up
// from the unrotated box, the turn of an offset, the counters, the push of
// one actor, the search of the column and the throw of one drop. Each
// geyser keeps its own methods; these are the statements they share.

#include "game/level/geysers/GeyserNames.h"

namespace game::level::geysers {

namespace {

// The corners of the drawing quad stand this far above the column's top.
constexpr double kQuadAbove = 16;
// The axis reaches this far past the full column.
constexpr double kCapBeyond = 4;
// The push's constant step away from the axis.
constexpr double kSideStep = 0.2;
// A drop leaves within this many pixels of the axis (or half the width).
constexpr double kDropSpread = 4;
constexpr double kMicrosecondsPerSecond = 1000000;

} // namespace

Value RotateOffset(const Value& dx, const Value& dy, const Value& add_pos)
{
    const Value v = matrix_transform_vertex(rot_mat, dx, dy, 0);
    Value rx = v[0], ry = v[1];
    if (add_pos.Truth()) {
        rx += x;
        ry += y;
    }
    return Struct({{member_x, rx}, {member_y, ry}});
}

void SetUpColumn(double across)
{
    line(4);
    const Value g = game_get_speed(0);
    approach_top_spd = TileToDist(grow_speed) / g;
    approach_bottom_spd = TileToDist(shrink_speed) / g;
    line(5);
    const Value placed_angle = image_angle;
    rot_mat = matrix_build(0, 0, 0, 0, 0, image_angle, 1, 1, 1);
    line(6);
    // The box read below is that of the unrotated, scaled geyser.
    image_angle = 0;
    mask_index = sprite_index;
    width = sprite_width;
    height = sprite_height;
    spr_width = sprite_get_width(sprite_index);
    line(7);
    const Value left = Value(bbox_left) - x, right = Value(bbox_right) - x;
    const Value above = Value(bbox_top) - y - kQuadAbove, base = Value(bbox_bottom) - y;
    tl = RotateOffset(left - across, above, false);
    tr = RotateOffset(right + across, above, false);
    bl = RotateOffset(left - across, base, false);
    br = RotateOffset(right + across, base, false);
    origin = RotateOffset(left + Value(width) / 2, base, false);
    cap = RotateOffset(0, Value(y) - bbox_top + kCapBeyond, false);
    push_force = RotateOffset(0, approach_top_spd, false);
    line(8);
    bottom = bbox_bottom;
    top = bbox_top;
    cap_top = bottom;
    line(9);
    image_angle = placed_angle;
    line(10);
    // A placed wait before the first eruption has no effect.
    max_time_before_auto_erupt = 0;
    current_t = 0;
    line(11);
    drop_trigger = New(Value(Clock), 2);
}

Value FrameSeconds()
{
    return Value(delta_time) / kMicrosecondsPerSecond;
}

void MoveCap(const Value& to, const Value& step)
{
    cap_top = approach(cap_top, to, step);
}

bool HasTrigger()
{
    return Value(trigger_button).Truth();
}

bool TriggerReads(const Value& signal)
{
    const Value bus = TriggerBus;
    // A geyser made after its room started never resolved its trigger.
    if (!bus.IsStruct()) return false;
    return Value(bus[GetSignalStatus](signal)).Truth();
}

int32_t FindInColumn(const Value& list)
{
    return instance_place_list(x, y, get_moved_by_blowers(), list, false).Int();
}

void PushActor(const Value& inst)
{
    const Value c = cap, pf = push_force;
    const Value side = sign(Value(c[member_x]) * (Value(inst[y]) - y) - Value(c[member_y]) * (Value(inst[x]) - x));
    const Value d = point_distance(0, 0, pf[member_x], pf[member_y]);
    // A column that does not rise (grow_speed 0) has no direction to step
    // aside from: no side term then.
    Value nx = 0, ny = 0;
    if (d.Truth()) {
        nx = Value(pf[member_x]) / d;
        ny = Value(pf[member_y]) / d;
    }
    const Value to_v = -Value(pf[member_y]), to_h = -Value(pf[member_x]);
    with(inst, [&] {
        const Value dv = abs_of(to_v - vspd);
        vspd = approach(vspd, to_v, abs_of(vspd) + dv / 2) - nx * side * kSideStep;
        const Value dh = abs_of(to_h - hspd);
        hspd = approach(hspd, to_h, abs_of(hspd) + dh / 2) - ny * side * kSideStep;
    });
}

Value ThrowDrop(const Value& object, const Value& t, double lower)
{
    const Value c = cap;
    const Value m = min(kDropSpread, Value(sprite_width) * 0.5);
    const Value along_x = Value(x) - Value(c[member_x]) * t;
    const Value rx = random_range(along_x + m, along_x - m);
    const Value drop = instance_create_depth(rx, Value(y) - Value(c[member_y]) * t + lower, Value(depth) - 1, object);
    const Value a = Value(image_angle) + random_range(80, 100);
    // A drop made inside a wall has removed itself in its Create.
    if (!instance_exists(drop).Truth()) return noone;
    with(drop, [&] {
        SetScale(random_range(0.7, 1.1));
        const Value s = random_range(1.7, 2.5);
        fhspd = lengthdir_x(s, a);
        fvspd = lengthdir_y(s, a);
        fdamping = 0.99;
        timr = 0;
        vspd = 0;
        hspd = 0;
    });
    return drop;
}

bool InState(const Value& which)
{
    return Value(state) == Value(which);
}

bool EruptionAtFullHeight()
{
    return InState(launching_state) && Value(cap_top) == Value(top);
}

void ResolveTrigger()
{
    if (Value(trigger_button) != Value(noone)) TriggerBus = Value(trigger_button)[SignalBus];
}

void RetreatStep()
{
    line(1);
    move_in_geyser();
    line(2);
    MoveCap(bottom, approach_bottom_spd);
    line(3);
    if (Value(drop_trigger)[Tick]().Truth()) release_drops();
    line(4);
    if (Value(cap_top) == Value(bottom)) state = pressure_build_up_state;
}

void UpdateColumn()
{
    line(1);
    image_yscale = (Value(bottom) - cap_top) / spr_width;
    line(2);
    mask_index = -1;
    line(3);
    state();
}

void DrawOutline()
{
    if (!Value(hitbox_visible).Truth()) return;
    draw_rectangle_colour(bbox_left, bbox_top, bbox_right, bbox_bottom, 255, 255, 255, 255, true);
}

} // namespace game::level::geysers
