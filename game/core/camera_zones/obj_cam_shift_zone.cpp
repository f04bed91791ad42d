// obj_cam_shift_zone: an area of the level that, while the player stands in
// it and moves the way its direction test asks, shifts the game manager's
// follow dead zone so the view shows more of the level one way. The first
// zone to act in a frame claims it for every shift zone after it.

#include "game/core/camera_zones/ZoneNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::camera_zones {

namespace {

const kit::Script& ShowLeftTest = anon_40_1_40_qvl_Object_obj_cam_shift_zone_Create_0;
const kit::Script& ShowBelowTest = anon_40_2_40_qvl_Object_obj_cam_shift_zone_Create_0;
const kit::Script& ShowRightTest = anon_40_3_40_qvl_Object_obj_cam_shift_zone_Create_0;
const kit::Script& ShowAboveTest = anon_40_4_40_qvl_Object_obj_cam_shift_zone_Create_0;
const kit::Script& SetDirectionFn = anon_40_5_40_qvl_Object_obj_cam_shift_zone_Create_0;
const kit::Script& ShiftCallback = anon_40_1_40_qvl_Object_obj_cam_shift_zone_Step_1;

// An upward look holds while the player falls no faster than this.
constexpr double kFallRelease = 3.5;

} // namespace

bool SaidBefore(int64_t fault)
{
    const int64_t said = Value(zone_said).Int64();
    if ((said & fault) != 0) return true;
    zone_said = integer(said | fault);
    return false;
}

bool KnownDirection()
{
    const Value d = view_direction;
    return d == Value(0) || d == Value(1) || d == Value(2) || d == Value(3);
}

void ClaimFrame()
{
    with(obj_cam_shift_zone, [] { has_target = true; });
}

void FollowAlong()
{
    const Value follow = variable_follow;
    if (!instance_exists(follow).Truth()) {
        show_debug_message(string_of("{0}: the instance it follows is gone; it stays where it is"_s, id));
        variable_follow = noone;
        return;
    }
    x = follow[x] - Value(sprite_width) / Value(2);
    y = follow[y] - Value(sprite_height) / Value(2);
}

} // namespace core::camera_zones

void Object_obj_cam_shift_zone_PreCreate_0()
{
    using namespace core::camera_zones;
    line(1);
    event_inherited();
    line(2);
    view_direction = integer(0);
    variable_x_offset = 0;
    variable_follow = noone;
    variable_up_offset = 0;
    variable_down_offset = 0;
}

void Object_obj_cam_shift_zone_Create_0()
{
    using namespace core::camera_zones;
    line(1);
    mapping = Array(method(ShowLeftTest), method(ShowBelowTest), method(ShowRightTest), method(ShowAboveTest));
    line(2);
    set_direction = method(SetDirectionFn);
    line(3);
    // A direction outside 0-3 sets no offsets: they stay 0.
    left = 0;
    right = 0;
    top = 0;
    bottom = 0;
    set_direction(view_direction);
    line(4);
    has_target = false;
    zone_said = integer(0);
    if (!KnownDirection()) {
        show_debug_message(string_of("{0}: view_direction {1} is none of 0-3; the zone never shifts"_s, id,
                                     view_direction));
    }
}

// Direction 0, more to the left: holds unless the player moves right.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_shift_zone_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    line(1);
    return sign(args[1]) <= Value(0);
}

// Direction 1, more below: holds unless the player moves up.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cam_shift_zone_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    line(1);
    return sign(args[0]) >= Value(0);
}

// Direction 2, more to the right: holds unless the player moves left.
kit::Value Script_anon_40_3_40_qvl_Object_obj_cam_shift_zone_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    line(1);
    return sign(args[1]) >= Value(0);
}

// Direction 3, more above: holds until the player falls fast.
kit::Value Script_anon_40_4_40_qvl_Object_obj_cam_shift_zone_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    line(1);
    return sign(args[0] - Value(kFallRelease)) <= Value(0);
}

// set_direction(direction): the four margins' shifts from the offsets as
// they are now; a direction outside 0-3 changes nothing.
kit::Value Script_anon_40_5_40_qvl_Object_obj_cam_shift_zone_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    const Value d = args[0];
    const Value xoff = variable_x_offset, up = variable_up_offset, down = variable_down_offset;
    line(1);
    if (d == Value(0)) {
        left = Value(-16) - xoff;
        right = Value(32) + xoff;
        top = up;
        bottom = down;
    } else if (d == Value(1)) {
        line(2);
        left = 0;
        right = 0;
        top = Value(40) + down;
        bottom = Value(-48) - down;
    } else if (d == Value(2)) {
        line(3);
        left = Value(32) + xoff;
        right = Value(-16) - xoff;
        top = up;
        bottom = down;
    } else if (d == Value(3)) {
        line(4);
        left = 0;
        right = 0;
        top = Value(-16) - up;
        bottom = Value(32) + up;
    }
    return Value();
}

// Begin Step: the first zone in the player's way that passes its test
// claims the frame and queues its shift; then the zone rides along with
// the instance it follows.
void Object_obj_cam_shift_zone_Step_1()
{
    using namespace core::camera_zones;
    line(1);
    if (!has_target && instance_place(x, y, obj_tumbo) != Value(noone) && KnownDirection()) {
        line(2);
        const Value test = Value(mapping)[Value(view_direction)];
        const Value player = obj_tumbo;
        if (test(player[vspd], player[hspd]).Truth()) {
            line(3);
            ClaimFrame();
            array_push(Value(QV)[always_update_cbs], method(ShiftCallback));
        }
    }
    line(4);
    Follow();
}

// The shift, read when the manager runs it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_shift_zone_Step_1(kit::Args)
{
    using namespace core::camera_zones;
    line(1);
    const Value qv = QV;
    qv[shift_deadzone](left, right, top, bottom);
    return Value();
}

void Object_obj_cam_shift_zone_Step_2()
{
    using namespace core::camera_zones;
    line(1);
    has_target = false;
}

} // namespace game
