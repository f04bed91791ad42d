// obj_cam_zone_torv: a shift zone of two modes. As a look-at zone (`lock`)
// it takes the camera over while the player is inside and slides it, along
// a cubic Hermite ease that starts at the camera's own velocity, onto a view
// that frames the zone; on the way out it slides back onto a view that
// follows the player and then hands the camera back. As a blended zone it
// shifts the dead zone as its parent does, scaled by how deep the player is.

#include "game/core/camera_zones/ZoneNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::camera_zones {

namespace {

const kit::Script& FrameFn = anon_40_1_40_qvl_Object_obj_cam_zone_torv_Create_0;
const kit::Script& SlideFn = anon_40_2_40_qvl_Object_obj_cam_zone_torv_Create_0;
const kit::Script& LetGoFn = anon_40_3_40_qvl_Object_obj_cam_zone_torv_Create_0;
const kit::Script& LockStepFn = anon_40_4_40_qvl_Object_obj_cam_zone_torv_Create_0;
const kit::Script& BlendCallback = anon_40_1_40_qvl_Object_obj_cam_zone_torv_Step_1;

// The zone's own copy of the manager's default dead zone, the anchor's
// height above the zone's bottom and the manager's look-at approach factor.
constexpr double kDeadLeft = 16, kDeadRight = 16, kDeadUp = 0, kDeadDown = 24;
constexpr double kAnchorRise = 8, kLookAtRate = 0.35;
// Zone states.
constexpr double kIdle = 0, kFraming = 1, kReturning = 2;
constexpr double kFramesPerSecond = 60;

// Whether another look-at zone is framing the player now.
bool LockedOut()
{
    const Value me = id;
    bool out = false;
    with(obj_cam_zone_torv, [&] {
        if (Value(id) == me) return true;
        if (lock.get().Truth() && Value(st) == Value(kFraming)) {
            out = true;
            return false;
        }
        return true;
    });
    return out;
}

// The return follow: a camera position that follows the player as the
// manager's follow camera would, from the zone's own dead zone and the
// follower's rates.
void ReturnFollow()
{
    if (!instance_exists(obj_tumbo).Truth()) return;
    const Value player = obj_tumbo, qv = QV;
    const Value cw = qv[cam_w], ch = qv[cam_h];
    line(30);
    const Value px = player[x], py = player[y];
    const Value dx = px - Value(lpx), dy = py - Value(lpy);
    lpx = px;
    lpy = py;
    line(31);
    const Value ax = clamp(power(dx, 3), -kLookAhead, kLookAhead);
    const Value ay = clamp(power(dy, 3), -kLookAhead, kLookAhead);
    line(32);
    const Value cx = fx, cy = fy;
    Value wx = cx, wy = cy;
    const Value half_w = cw / Value(2), half_h = ch / Value(2);
    if (px < cx + half_w - Value(kDeadLeft) - ax) wx = px - (half_w - Value(kDeadLeft) - ax);
    if (px > cx + half_w + Value(kDeadRight) - ax) wx = px - (half_w + Value(kDeadRight) - ax);
    if (py < cy + half_h - Value(kDeadUp) - ay) wy = py - (half_h - Value(kDeadUp) - ay);
    if (py > cy + half_h + Value(kDeadDown) - ay) wy = py - (half_h + Value(kDeadDown) - ay);
    line(33);
    // Without a follower to ask for rates the follow position stays, as the
    // manager's own camera stands still without one.
    if (!instance_exists(obj_tumbo_cam).Truth() ||
        !variable_instance_exists(Value(obj_tumbo_cam)[id], "get_speed"_s).Truth()) {
        if (!SaidBefore(kSaidNoCamera)) {
            show_debug_message(string_of("{0}: no camera follower to return along; the view stays"_s, id));
        }
        return;
    }
    const Value spd = Value(obj_tumbo_cam)[get_speed](dx, dy, player[state]);
    line(34);
    fx = lerp(cx, clamp(wx, 0, Value(room_width) - cw), min(spd[x] * qv[scroll_mult], 1));
    fy = lerp(cy, clamp(wy, 0, Value(room_height) - ch), min(spd[y], 1));
}

// The blended shift: the parent's, faded in from the zone's edges.
void BlendedShift()
{
    if (has_target) return;
    if (instance_place(x, y, obj_tumbo) == Value(noone) || !KnownDirection()) return;
    const Value player = obj_tumbo;
    line(40);
    if (!Value(mapping)[Value(view_direction)](player[vspd], player[hspd]).Truth()) return;
    line(41);
    ClaimFrame();
    line(42);
    amt = 1;
    line(43);
    if (Value(blend) > Value(0)) {
        const Value px = player[x];
        const Value depth = min(px - Value(bbox_left), Value(bbox_right) + Value(1) - px);
        amt = min(amt, clamp(depth / Value(blend), 0, 1));
    }
    line(44);
    if (Value(blend_y) > Value(0)) {
        const Value py = player[y];
        const Value depth = min(py - Value(bbox_top), Value(bbox_bottom) + Value(1) - py);
        amt = min(amt, clamp(depth / Value(blend_y), 0, 1));
    }
    line(45);
    array_push(Value(QV)[always_update_cbs], method(BlendCallback));
}

} // namespace

} // namespace core::camera_zones

void Object_obj_cam_zone_torv_PreCreate_0()
{
    using namespace core::camera_zones;
    line(1);
    event_inherited();
    line(2);
    blend = 32;
    blend_y = 0;
    lock = false;
    lock_time = 0.5;
}

void Object_obj_cam_zone_torv_Create_0()
{
    using namespace core::camera_zones;
    line(1);
    event_inherited();
    line(2);
    st = kIdle;
    t = 0;
    look = undefined;
    cs = undefined;
    sx = 0;
    sy = 0;
    vx = 0;
    vy = 0;
    fx = 0;
    fy = 0;
    lpx = 0;
    lpy = 0;
    line(3);
    frame = method(FrameFn);
    slide = method(SlideFn);
    let_go = method(LetGoFn);
    lock_step = method(LockStepFn);
}

// frame(): the view's top-left that shows the zone as if the player stood
// at its anchor and the shifted dead zone held the player at its edge.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_zone_torv_Create_0(kit::Args)
{
    using namespace core::camera_zones;
    const Value qv = QV;
    const Value cw = qv[cam_w], ch = qv[cam_h];
    line(1);
    const Value l = cw / Value(2) - Value(kDeadLeft) - Value(left);
    const Value r = cw / Value(2) + Value(kDeadRight) + Value(right);
    const Value tp = ch / Value(2) - Value(kDeadUp) - Value(top);
    const Value bt = ch / Value(2) + Value(kDeadDown) + Value(bottom);
    line(2);
    Value c = (l + r) / Value(2);
    if (Value(view_direction) == Value(0)) c = min(l, r);
    if (Value(view_direction) == Value(2)) c = core::update::max(l, r);
    line(3);
    const Value zx = Value(x) + Value(sprite_width) / Value(2);
    const Value zy = Value(y) + Value(sprite_height) - Value(kAnchorRise);
    line(4);
    return Struct({{x, clamp(zx - c, 0, Value(room_width) - cw)},
                   {y, clamp(zy - core::update::max(tp, bt), 0, Value(room_height) - ch)}});
}

// slide(n): a slide into state n from the camera as it stands and moves
// now; the first one pushes the zone's look-at state and point.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cam_zone_torv_Create_0(kit::Args args)
{
    using namespace core::camera_zones;
    const Value n = args[0];
    const Value qv = QV;
    line(1);
    if (Value(st) == Value(kIdle)) {
        qv[PushLookat](qv[cam_x], qv[cam_y]);
        look = array_last(qv[fixed_pos]);
        cs = array_last(qv[qv_cam_state_stack]);
    }
    line(2);
    st = n;
    t = 0;
    sx = qv[cam_x];
    fx = qv[cam_x];
    sy = qv[cam_y];
    fy = qv[cam_y];
    vx = qv[cam_x] - qv[cam_x_prev];
    vy = qv[cam_y] - qv[cam_y_prev];
    line(3);
    if (instance_exists(obj_tumbo).Truth()) {
        const Value player = obj_tumbo;
        lpx = player[x];
        lpy = player[y];
    }
    return Value();
}

// let_go(): the zone's camera state and look-at point out of the manager's
// stacks, wherever they lie.
kit::Value Script_anon_40_3_40_qvl_Object_obj_cam_zone_torv_Create_0(kit::Args)
{
    using namespace core::camera_zones;
    const Value qv = QV;
    line(1);
    const Value states = qv[qv_cam_state_stack];
    const Value at = array_get_index(states, cs);
    if (at >= Value(0)) array_delete(states, at, 1);
    line(2);
    const Value points = qv[fixed_pos];
    const Value look_at = array_get_index(points, look);
    if (look_at >= Value(0)) array_delete(points, look_at, 1);
    line(3);
    st = kIdle;
    return Value();
}

// lock_step(): entry and exit, then the slide while the zone holds a state.
kit::Value Script_anon_40_4_40_qvl_Object_obj_cam_zone_torv_Create_0(kit::Args)
{
    using namespace core::camera_zones;
    const Value qv = QV;
    line(1);
    // The state is read once and again only after a slide has set it.
    Value now = st;
    if (now != Value(kIdle) && !array_contains(qv[qv_cam_state_stack], cs).Truth()) {
        st = kIdle;
        now = kIdle;
    }
    line(2);
    bool inside = false;
    if (instance_place(x, y, obj_tumbo) != Value(noone)) {
        const Value player = obj_tumbo;
        inside = player[death_state] == Value(integer(ALIVE)) && player[state] != Value(tumbo_state_spawn);
    }
    line(3);
    if (inside) {
        if (!LockedOut()) {
            ClaimFrame();
            if (now != Value(kFraming)) {
                slide(kFraming);
                now = st;
            }
        }
    } else if (now == Value(kFraming)) {
        line(4);
        slide(kReturning);
        now = st;
    }
    line(5);
    if (now == Value(kIdle)) return Value();
    const Value time = core::update::max(1, Value(lock_time) * Value(kFramesPerSecond));
    line(6);
    if (Value(st) == Value(kReturning) && Value(t) >= time) {
        let_go();
        return Value();
    }
    line(7);
    if (array_last(qv[qv_cam_state_stack]) != Value(cs)) {
        t = 0;
        sx = qv[cam_x];
        fx = qv[cam_x];
        sy = qv[cam_y];
        fy = qv[cam_y];
        vx = 0;
        vy = 0;
        return Value();
    }
    line(8);
    t += 1;
    Value cx, cy;
    if (Value(st) == Value(kFraming)) {
        const Value view = frame();
        cx = view[x];
        cy = view[y];
    } else {
        ReturnFollow();
        cx = fx;
        cy = fy;
    }
    line(9);
    const Value k = min(1, Value(t) / time);
    const Value k2 = k * k, k3 = k2 * k;
    const Value a = Value(2) * k3 - Value(3) * k2 + Value(1);
    const Value b = (k3 - Value(2) * k2 + k) * time;
    line(10);
    const Value nx = clamp(Value(sx) * a + Value(vx) * b + cx * (Value(1) - a), 0, Value(room_width) - qv[cam_w]);
    const Value ny = clamp(Value(sy) * a + Value(vy) * b + cy * (Value(1) - a), 0, Value(room_height) - qv[cam_h]);
    line(11);
    const Value point = look;
    point[x] = qv[cam_x] + (nx - qv[cam_x]) / Value(kLookAtRate);
    point[y] = qv[cam_y] + (ny - qv[cam_y]) / Value(kLookAtRate);
    return Value();
}

// Begin Step: the look-at zone's step or the blended shift, then the ride
// along with the followed instance.
void Object_obj_cam_zone_torv_Step_1()
{
    using namespace core::camera_zones;
    line(1);
    if (lock) {
        lock_step();
    } else {
        line(2);
        BlendedShift();
    }
    line(3);
    Follow();
}

// The blended shift, read when the manager runs it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cam_zone_torv_Step_1(kit::Args)
{
    using namespace core::camera_zones;
    line(1);
    const Value a = amt;
    const Value qv = QV;
    qv[shift_deadzone](Value(left) * a, Value(right) * a, Value(top) * a, Value(bottom) * a);
    return Value();
}

} // namespace game
