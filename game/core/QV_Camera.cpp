// The game manager's camera: the stack of camera states and the stack of
// look-at positions the per-step follow reads, the dead zones with their two
// marker instances, and the cursor camera object.

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_camera {

namespace {

using namespace core::manager;

Var hspd{"hspd"}, vspd{"vspd"}, mouse_x{"mouse_x"}, mouse_y{"mouse_y"}, sprite_index{"sprite_index"};

Builtin draw_sprite_ext{"draw_sprite_ext"};

// The last element of a stack, or the fallback while it is empty.
Value LastOr(const Value& stack, const Value& fallback)
{
    const Value last = array_last(stack);
    return is_nullish(last) ? fallback : last;
}

// Both markers' extents and the horizontal one's x from the dead zones.
void PlaceMarkerSizes()
{
    const Value h = horizontal_dz, v = vertical_dz;
    h[x] = cam_x + cam_w / Value(2) - cam_deadzone_left;
    h[image_xscale] = (cam_deadzone_left + cam_deadzone_right) / Value(16);
    h[image_yscale] = cam_h / Value(16);
    v[y] = cam_y + cam_h / Value(2) - cam_deadzone_top;
    v[image_xscale] = cam_w / Value(16);
    v[image_yscale] = (cam_deadzone_top + cam_deadzone_bottom) / Value(16);
}

} // namespace

} // namespace core::manager_camera

// is_starting_deadzone(): every extent at its default.
kit::Value Script_anon_40_5_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    return Value(cam_deadzone_bottom) == Value(def_cam_dzb) && Value(cam_deadzone_top) == Value(def_cam_dzt) &&
           Value(cam_deadzone_left) == Value(def_cam_dzl) && Value(cam_deadzone_right) == Value(def_cam_dzr);
}

// shift_deadzone(left, right, top, bottom): the extents grow by the
// arguments; the markers follow, all but horizontal_dz.y and vertical_dz.x.
kit::Value Script_anon_40_6_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_camera;
    line(1);
    cam_deadzone_left += args[0];
    cam_deadzone_right += args[1];
    cam_deadzone_top += args[2];
    cam_deadzone_bottom += args[3];
    line(2);
    PlaceMarkerSizes();
    return Value();
}

// set_deadzones(left, right, top, bottom): the markers stay.
kit::Value Script_anon_40_7_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_camera;
    line(1);
    cam_deadzone_left = args[0];
    cam_deadzone_right = args[1];
    cam_deadzone_top = args[2];
    cam_deadzone_bottom = args[3];
    return Value();
}

// revert_deadzones(): the defaults, and both markers placed whole.
kit::Value Script_anon_40_8_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    cam_deadzone_bottom = def_cam_dzb;
    cam_deadzone_top = def_cam_dzt;
    cam_deadzone_left = def_cam_dzl;
    cam_deadzone_right = def_cam_dzr;
    line(2);
    const Value h = horizontal_dz, v = vertical_dz;
    h[x] = cam_x + cam_w / Value(2) - cam_deadzone_left;
    h[y] = cam_y;
    h[image_xscale] = (cam_deadzone_left + cam_deadzone_right) / Value(16);
    h[image_yscale] = cam_h / Value(16);
    v[x] = cam_x;
    v[y] = cam_y + cam_h / Value(2) - cam_deadzone_top;
    v[image_xscale] = cam_w / Value(16);
    v[image_yscale] = (cam_deadzone_top + cam_deadzone_bottom) / Value(16);
    return Value();
}

// zero_deadzones(): the markers stay.
kit::Value Script_anon_40_9_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    cam_deadzone_left = 0;
    cam_deadzone_right = 0;
    cam_deadzone_top = 0;
    cam_deadzone_bottom = 0;
    return Value();
}

// SetSideScrollMode(on, all = false, target = obj_tumbo_cam)
kit::Value Script_anon_40_13_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_camera;
    const Value on = args[0], all = args.opt(1, false), to = args.opt(2, obj_tumbo_cam);
    line(1);
    if (on) {
        PushNewCameraState(integer(SIDE_SCROLL), to);
        return Value();
    }
    line(2);
    while (true) {
        if (GetCameraState()[mode] != integer(SIDE_SCROLL)) break;
        PopCameraState();
        if (!all) break;
    }
    return Value();
}

// PushNewCameraState(mode, target = obj_tumbo_cam): {old_state, old_look}.
kit::Value Script_anon_40_14_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_camera;
    const Value new_mode = args[0], to = args.opt(1, obj_tumbo_cam);
    line(1);
    revert_deadzones();
    line(2);
    const Value state = Struct({{mode, new_mode}, {target, to}});
    line(3);
    const Value old = LastOr(qv_cam_state_stack, default_cam_state);
    const Value look = LastOr(fixed_pos, default_cam_pos);
    line(4);
    camera_mode = new_mode;
    array_push(qv_cam_state_stack, state);
    line(5);
    if (old[mode] == integer(LOOK_AT) && new_mode == integer(FOLLOW)) {
        cam_xtar += cam_w / Value(2);
        cam_ytar += cam_h / Value(2);
    }
    line(6);
    return Struct({{old_state, old}, {old_look, look}});
}

// PopCameraState(): the state popped (the default while none is pushed); a
// look-at state takes its position with it.
kit::Value Script_anon_40_15_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    revert_deadzones();
    line(2);
    Value state = array_length(qv_cam_state_stack) > Value(0) ? array_pop(qv_cam_state_stack) : Value(default_cam_state);
    line(3);
    if (state[mode] == integer(LOOK_AT)) PopLookatPos();
    return state;
}

// PushLookat(x = cam_x, y = cam_y)
kit::Value Script_anon_40_16_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_camera;
    const Value at_x = args.opt(0, cam_x), at_y = args.opt(1, cam_y);
    line(1);
    array_push(fixed_pos, Struct({{x, at_x}, {y, at_y}}));
    cam_xtar = at_x;
    cam_ytar = at_y;
    line(2);
    return PushNewCameraState(integer(LOOK_AT), noone);
}

// PopLookatPos()
kit::Value Script_anon_40_17_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    revert_deadzones();
    line(2);
    return array_length(fixed_pos) > Value(0) ? array_pop(fixed_pos) : Value(default_cam_pos);
}

// LookatStart(): the level's start position (the very struct) as look-at.
kit::Value Script_anon_40_18_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    array_push(fixed_pos, default_cam_pos);
    PushNewCameraState(integer(LOOK_AT), noone);
    return Value();
}

// IsUsingDefault()
kit::Value Script_anon_40_19_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    return array_last(qv_cam_state_stack).IsUndefined();
}

// ResetCamera(): both stacks emptied in place.
kit::Value Script_anon_40_20_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    array_resize(qv_cam_state_stack, 0);
    array_resize(fixed_pos, 0);
    return Value();
}

// GetCameraState(): the current state, given its look-at position (and a
// look-at state its target noone) in the stored struct itself.
kit::Value Script_anon_40_21_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_camera;
    line(1);
    const Value state = LastOr(qv_cam_state_stack, default_cam_state);
    line(2);
    state[fixed_pos] = LastOr(fixed_pos, default_cam_pos);
    line(3);
    if (state[mode] == integer(LOOK_AT)) state[target] = noone;
    return state;
}

// The dead-zone markers draw their band only while the switch is on.
void Object_obj_deadzone_horz_Draw_0()
{
    using namespace core::manager_camera;
    line(1);
    if (draw_dead_zones) draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, 16777215, 0.3);
}

void Object_obj_deadzone_vert_Draw_0()
{
    using namespace core::manager_camera;
    line(1);
    if (draw_dead_zones) draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, 16777215, 0.3);
}

// The cursor camera sits on the mouse pointer.
void Object_obj_cursor_cam_Step_0()
{
    using namespace core::manager_camera;
    line(1);
    hspd = 0;
    vspd = 0;
    line(2);
    x = mouse_x;
    y = mouse_y;
}

} // namespace game
