// The wrecking ball obj_wrecking_ball: a heavy ball on a springy rope from a
// fixed point or a mount instance. One free node stands for the ball's
// centre and swings under strong gravity; its velocity moves the ball
// through the level. A row of light nodes from the mount to the ball's top
// only shows the chain, solved stiffly while the ball is near the camera.

#include "game/level/movers/WreckNames.h"

namespace game {

namespace level::wrecking_ball {

using namespace level::wreck;

const kit::Script& VerletFn = anon_40_1_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& NodeUpdateFn = anon_40_2_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& NodeResetFn = anon_40_3_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& NodeXSpdFn = anon_40_4_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& NodeYSpdFn = anon_40_5_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& NodeSolveFn = anon_40_6_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& IniFn = anon_40_7_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& UpdateFn = anon_40_8_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& OnHitFn = anon_40_9_40_qvl_Object_obj_wrecking_ball_Create_0;
const kit::Script& OnHitOtherFn = anon_40_10_40_qvl_Object_obj_wrecking_ball_Create_0;

// The chain's spacing; the rope's stiffness and passes; the chain's
// stiffness (above 1: each pair over-corrects by half) and passes.
constexpr double kNodeSpacing = 6, kRopeStiffness = 0.2, kChainStiffness = 1.5;
constexpr int kRopePasses = 3, kChainPasses = 10;
// The node kinds: the chain's light nodes and the swing's heavy one.
constexpr double kChainDrag = 0.98, kChainGrav = 0.1, kSwingGrav = 0.35;
// Settling: below this speed the swing is damped, below the second it stops
// when it hangs within the angle of straight down.
constexpr double kDampBelow = 0.2, kDamping = 0.9, kStopBelow = 0.05, kStopAngle = 2;
// The speed limit on each axis before the move; the ridden ball's landing
// bounce.
constexpr double kMaxSpeed = 10, kRiddenBounce = 0.3;
// The hitbox is the ball's own sprite at this size, a strong attack.
constexpr double kHitboxScale = 1.5;
constexpr int64_t kStrongHit = 2;

// The node type's work, shared by its methods and by the ball's update,
// which runs it on every node every update.
void NodeUpdate(const Value& n)
{
    const Value vx = (Value(n[x]) - n[xprevious]) * n[drag], vy = (Value(n[y]) - n[yprevious]) * n[drag];
    n[xprevious] = n[x];
    n[yprevious] = n[y];
    if (!n[pinned]) {
        n[x] += vx;
        n[y] += vy + n[grav];
    }
}

void NodeReset(const Value& n)
{
    n[x] = n[xstart];
    n[y] = n[ystart];
    n[xprevious] = n[x];
    n[yprevious] = n[y];
}

// A rope between two nodes: it only pulls, never pushes, and only once the
// nodes lie further apart than the rope by the script's comparison. Two
// nodes at one spot have no direction to be pulled along, so they are left
// alone (a rope shorter than nothing would otherwise divide by their
// distance).
void NodeSolve(const Value& a, const Value& o, const Value& r, const Value& s)
{
    const Value dx = Value(o[x]) - a[x], dy = Value(o[y]) - a[y];
    const Value d = point_distance(a[x], a[y], o[x], o[y]);
    if (!(d > r) || d <= Value(0)) return;
    const Value diff = (r - d) / d;
    const Value p = s * diff * 0.5;
    if (!a[pinned]) {
        a[x] -= dx * p;
        a[y] -= dy * p;
    }
    if (!o[pinned]) {
        o[x] += dx * p;
        o[y] += dy * p;
    }
}

Value NewNode(const Value& nx, const Value& ny, bool is_pinned, double node_drag, double node_grav)
{
    return New(Value(verlet), nx, ny, is_pinned, node_drag, node_grav);
}

// The solid types without the balls themselves: a ball keeps clear of the
// level but meets other balls only through its own contact step.
Value WithoutBalls(const Value& types)
{
    Value kept = Array();
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value t = types[i];
        if (t != obj_wrecking_ball) array_push(kept, t);
    }
    return kept;
}

// The mount point this update: the mount instance's position while it
// lives; a mount that is gone leaves the last point it had.
void FollowMount()
{
    const Value m = mount_obj;
    if (m == noone) return;
    if (instance_exists(m).Truth()) {
        last_mount_x = m[x];
        last_mount_y = m[y];
    }
    const Value mv = mount_verlet;
    mv[x] = last_mount_x;
    mv[y] = last_mount_y;
}

// The ball near the camera: the box from its centre to its mount against
// the view grown by half its size on every side.
bool InView()
{
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w], ch = manager[cam_h];
    const Value hw = cw * 0.5, hh = ch * 0.5;
    const Value mv = mount_verlet;
    const Value r = rectangle_in_rectangle(x, y, mv[x], mv[y], cx - hw, cy - hh, cx + cw + hw, cy + ch + hh);
    return r != 0;
}

// The chain's ten stiff passes from the mount down to the ball's top.
void SolveChain()
{
    const Value nodes = verlets;
    const int32_t n = nodes.ArrayLength();
    const Value rest = node_rest_length;
    for (int pass = 0; pass < kChainPasses; ++pass) {
        for (int32_t k = 1; k < n; ++k) NodeSolve(nodes[k - 1], nodes[k], rest, Value(kChainStiffness));
    }
}

void DrawLinks(const Value& nodes, bool odd)
{
    const int32_t n = nodes.ArrayLength();
    for (int32_t k = 1; k < n; ++k) {
        if ((k % 2 == 1) != odd) continue;
        const Value a = nodes[k - 1], b = nodes[k];
        draw_sprite_ext(kChainLink, odd ? 0 : 1, a[x], a[y], 1, 1, point_direction(a[x], a[y], b[x], b[y]) + 90,
                        kWhite, 1);
    }
}

} // namespace level::wrecking_ball

// Variable definitions: the mount (a point, or an instance that overrides
// it), and three settings rooms set but the ball never reads.
void Object_obj_wrecking_ball_PreCreate_0()
{
    using namespace level::wrecking_ball;
    line(1);
    event_inherited();
    line(2);
    mount_x = 0;
    mount_y = 0;
    chain_length = 10;
    mass = 100;
    mount_obj = noone;
    has_drag = true;
    ignore_owp = true;
}

void Object_obj_wrecking_ball_Create_0()
{
    using namespace level::wrecking_ball;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
    ini_team = integer(2);
    has_ini_hurtbox = true;
    has_ini_hitbox = false;
    rider = noone;
    hit_cd = 0;
    roll = 0;
    roll_t = 0;
    safe_x = x;
    safe_y = y;
    line(3);
    ball_sol = WithoutBalls(get_solid_types("one-way"_s));
    ball_gnd = WithoutBalls(get_solid_types());
    last_hb = noone;
    node_rest_length = kNodeSpacing;
    line(4);
    // The chain follows from the geometry, measured from the ball's box
    // before the mount instance's position is copied.
    const Value free_length = Value(mount_obj) != noone ? distance_to_object(mount_obj)
                                                        : distance_to_point(mount_x, mount_y);
    chain_count = floor_of(free_length / node_rest_length) - 2;
    // A small ball placed right at its mount would get a rope of negative
    // length; the rope is at least nothing long.
    rope_len = max(Value(chain_count) * node_rest_length + sprite_width, 0);
    chain_count += 1 + floor_of(Value(sprite_width) / (Value(node_rest_length) * 2));
    line(5);
    rectify = 0.7;
    verlet = method(undefined, VerletFn);
    line(6);
    if (Value(mount_obj) != noone && instance_exists(mount_obj).Truth()) {
        mount_x = Value(mount_obj)[x];
        mount_y = Value(mount_obj)[y];
    }
    last_mount_x = mount_x;
    last_mount_y = mount_y;
    line(7);
    mount_verlet = NewNode(mount_x, mount_y, true, 1, 0);
    verlets = Array(mount_verlet);
    line(8);
    parent_ini = ini;
    ini = method(IniFn);
    line(9);
    const Value free_nodes = Value(chain_count) - 2;
    for (Value i = 1; i <= free_nodes; ++i) {
        array_push(verlets, NewNode(mount_x, Value(mount_y) + i * node_rest_length, false, kChainDrag, kChainGrav));
    }
    line(10);
    on_ball = NewNode(x, y, true, 1, 0);
    array_push(verlets, on_ball);
    self_verlet = NewNode(x, y, false, 1, kSwingGrav);
    line(11);
    AddToUpdateEvents(method(UpdateFn));
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
}

// verlet(x, y, pinned = false, drag = 0.999, grav = 0.1): a node at rest
// where it is made.
kit::Value Script_anon_40_1_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args args)
{
    using namespace level::wrecking_ball;
    line(1);
    statics([](const Value& s) {
        s[Update] = method(undefined, NodeUpdateFn);
        s[Reset] = method(undefined, NodeResetFn);
        s[XSpd] = method(undefined, NodeXSpdFn);
        s[YSpd] = method(undefined, NodeYSpdFn);
        s[SolveConstraint] = method(undefined, NodeSolveFn);
    });
    line(2);
    x = args[0];
    y = args[1];
    xprevious = x;
    yprevious = y;
    xstart = x;
    ystart = y;
    pinned = args.opt(2, false);
    drag = args.opt(3, 0.999);
    grav = args.opt(4, 0.1);
    return Value();
}

// Update(): one integration step; a pinned node only records its position.
kit::Value Script_anon_40_2_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    NodeUpdate(Value(kit::self));
    return Value();
}

// Reset(): back where it was made, with no velocity.
kit::Value Script_anon_40_3_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    NodeReset(Value(kit::self));
    return Value();
}

kit::Value Script_anon_40_4_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    return (Value(x) - xprevious) * drag;
}

kit::Value Script_anon_40_5_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    return (Value(y) - yprevious) * drag;
}

// SolveConstraint(other, rest, stiffness = 1).
kit::Value Script_anon_40_6_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args args)
{
    using namespace level::wrecking_ball;
    line(1);
    NodeSolve(Value(kit::self), args[0], args[1], args.opt(2, 1.0));
    return Value();
}

// ini(): the actor's reset, the chain hanging straight down again, the
// swing at rest, and the hitbox: the ball's sprite at one and a half times
// its size, a strong attack that is kept when it strikes.
kit::Value Script_anon_40_7_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    parent_ini();
    line(2);
    const Value nodes = verlets;
    const int32_t n = nodes.ArrayLength();
    for (int32_t i = 0; i < n; ++i) NodeReset(nodes[i]);
    line(3);
    NodeReset(self_verlet);
    line(4);
    xscale = Value(xscale) * kHitboxScale;
    yscale = Value(yscale) * kHitboxScale;
    create_hitbox(x, y, sprite_index, integer(kStrongHit), 0, integer(0), false);
    xscale = Value(xscale) / kHitboxScale;
    yscale = Value(yscale) / kHitboxScale;
    return Value();
}

// The update, once per update in the framework's main phase.
kit::Value Script_anon_40_8_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    using namespace level::wrecking_ball;
    line(1);
    if (Value(hit_cd) > 0) hit_cd -= 1;
    line(2);
    // The instance's own displacement since the last update becomes part
    // of the swing's velocity: the node's previous position stays.
    const Value sv = self_verlet;
    sv[x] = x;
    sv[y] = y;
    line(3);
    FollowMount();
    line(4);
    NodeUpdate(sv);
    line(5);
    const bool in_view = InView();
    line(6);
    const Value nodes = verlets;
    const int32_t n = nodes.ArrayLength();
    if (in_view) {
        for (int32_t i = 0; i < n; ++i) NodeUpdate(nodes[i]);
    }
    line(7);
    const Value rope = rope_len;
    for (int pass = 0; pass < kRopePasses; ++pass) NodeSolve(nodes[0], sv, rope, Value(kRopeStiffness));
    line(8);
    const Value mv = mount_verlet;
    image_angle = point_direction(x, y, mv[x], mv[y]) - 90;
    iangle = image_angle;
    line(9);
    const Value half = Value(sprite_width) / 2;
    const Value top = on_ball;
    top[x] = sv[x] + lengthdir_x(half, Value(image_angle) + 90);
    top[y] = sv[y] + lengthdir_y(half, Value(image_angle) + 90);
    line(10);
    if (in_view) SolveChain();
    line(11);
    if (in_view && n >= 3) {
        const Value last = nodes[n - 2];
        const Value to_x = top[x] + lengthdir_x(node_rest_length, Value(image_angle) + 90);
        const Value to_y = top[y] + lengthdir_y(node_rest_length, Value(image_angle) + 90);
        last[x] = lerp(last[x], to_x, 0.5);
        last[y] = lerp(last[y], to_y, 0.5);
    }
    line(12);
    hspd = (sv[x] - sv[xprevious]) * sv[drag];
    vspd = (sv[y] - sv[yprevious]) * sv[drag];
    line(13);
    if (point_distance(0, 0, hspd, vspd) < kDampBelow) {
        hspd = Value(hspd) * kDamping;
        vspd = Value(vspd) * kDamping;
        if (point_distance(0, 0, hspd, vspd) < kStopBelow && abs_of(angle_difference(image_angle, 0)) < kStopAngle) {
            hspd = 0;
            vspd = 0;
        }
    }
    line(14);
    BallAgainstBalls();
    line(15);
    Standing standing = FindStandingPlayer();
    line(16);
    hspd = clamp(hspd, -kMaxSpeed, kMaxSpeed);
    vspd = clamp(vspd, -kMaxSpeed, kMaxSpeed);
    line(17);
    HopAndLaunch(standing);
    line(18);
    const Value landing = standing.player != noone ? Value(kRiddenBounce) : Value(rectify);
    const Value moved = collide_wreckingball(rectify, ball_sol, ball_gnd, landing);
    line(19);
    if (Value(moved[collide_x]).Truth() || Value(moved[collide_y]).Truth() || Value(moved[pushed]).Truth()) {
        sv[x] = x;
        sv[xprevious] = Value(x) - hspd;
        sv[y] = y;
        sv[yprevious] = Value(y) - vspd;
    }
    line(20);
    if (place_meeting(x, y, ball_sol).Truth()) {
        x = safe_x;
        y = safe_y;
        hspd = 0;
        vspd = 0;
        sv[x] = x;
        sv[y] = y;
        sv[xprevious] = x;
        sv[yprevious] = y;
    } else {
        safe_x = x;
        safe_y = y;
    }
    line(21);
    BalanceAndRoll(standing);
    line(22);
    DecayRoll();
    line(23);
    PushLiftCrush();
    line(24);
    HitboxKindAndSpin();
    line(25);
    animate_actor(undefined);
    update_bboxes();
    return Value();
}

kit::Value Script_anon_40_9_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args args)
{
    using namespace level::wrecking_ball;
    line(1);
    return BallOnHit(args[0]);
}

// The ball's own hitbox strikes: nothing more to do.
kit::Value Script_anon_40_10_40_qvl_Object_obj_wrecking_ball_Create_0(kit::Args)
{
    return kit::Value();
}

// Draw: the chain's links, the frame-0 ones first, then the ball over them
// with the actor's shadow.
void Object_obj_wrecking_ball_Draw_0()
{
    using namespace level::wrecking_ball;
    line(1);
    const Value nodes = verlets;
    DrawLinks(nodes, true);
    line(2);
    DrawLinks(nodes, false);
    line(3);
    event_inherited();
}

} // namespace game
