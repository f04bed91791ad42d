// The arc rail obj_rail_torv: a rail laid as a circular arc or a straight
// segment by a few parameters, on top of the straight rail. Here: its
// parameters, its set-up into an arc piece with its bound methods, extents,
// drawing resources, trail and onions, and its own side of grinding: the
// update that hands a straight-rail grinder over onto it and prepares a
// ground-pound catch, and the grind contact. Its drawing is in
// obj_rail_torv_draw.cpp.

#include <cmath>
#include <numbers>

#include "game/level/rails/RailNames.h"

namespace game {

namespace level::rails {

// The onions the rail holds take the first slots, the missing ones are made
// with the reveal settings, the rest destroyed; slot i stands one tile
// height off the riding side at the middle of the i-th tile along the rail.
void LayOutOnions()
{
    const int64_t n = Value(has_onions).Truth() ? div(len, width).Int64() : 0;
    if (!Value(has_onions).Truth()) {
        spawned_onions = true;
        RemoveComponent(onion_spawning_component);
    }
    for (int64_t i = 0; i < std::max<int64_t>(n, Value(onions).ArrayLength()); ++i) {
        if (i >= n) {
            const Value o = Value(onions)[Value(i)];
            if (instance_exists(o).Truth()) instance_destroy(o);
            continue;
        }
        if (i >= Value(onions).ArrayLength()) {
            const Value o = create_actor_instance(x, y, layer, obj_onion_triggered, Struct({{spawned, true}}));
            o[reveal_ispeed] = 0.8;
            o[reveal_signal] = "in_combo"_s;
            o[hide_signal] = "!in_combo"_s;
            o[duration_max_seconds] = 0;
            o[increases_combo] = true;
            o[revive_state] = integer(0);
            o[dies_on_hidden] = true;
            o[death_state] = integer(4);
            onions[Value(i)] = o;
        }
        PieceAt(Value(width) / 2 + Value(width) * Value(static_cast<double>(i)));
        const Value ox = Value(px) + lengthdir_x(height, Value(pa) + 90);
        const Value oy = Value(py) + lengthdir_y(height, Value(pa) + 90);
        with(Value(onions)[Value(i)], [&] {
            x = ox;
            y = oy;
            xstart = ox;
            ystart = oy;
        });
    }
    array_resize(onions, n);
}

} // namespace level::rails

namespace level::rails::arc {

using namespace level::rails;

const kit::Script& AtFn = anon_40_1_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& ProjectFn = anon_40_2_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& TouchFn = anon_40_3_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& ViewTestFn = anon_40_4_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& StripFn = anon_40_5_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& UpdateFn = anon_40_7_40_qvl_Object_obj_rail_torv_Create_0;
const kit::Script& GpCallbackFn = anon_40_8_40_qvl_Object_obj_rail_torv_Create_0;

// An arc laid with `edge` on the outer side sits on a circle this much wider.
constexpr double kEdgeWiden = 6;
// The trail falls this far behind per step while no arc rail is ridden.
constexpr double kTrailFade = 4;
// The onion hit-stop, in steps.
constexpr double kOnionPause = 14;
// A straight-rail grinder is level with this rail's top within this much,
// and over it from this far left of its box to this far right.
constexpr double kLevelSlack = 0.5, kOverLeft = 7, kOverRight = 5;
// A transfer takes a projection from this far before the start to this far
// past the end, and no farther than this from the feet.
constexpr double kBeforeStart = 5, kPastEnd = 6, kFeetReach = 6;
// Within this much of a loop's seam a catch starts at the seam.
constexpr double kSeam = 2;

// The uniform names of the rail shader, in the order of the handle record.
constexpr const char* kUniforms[] = {"u_time", "u_o", "u_a0", "u_k", "u_len", "u_cap", "u_tr", "u_look", "u_sh"};

bool IsGrindState(const Value& s)
{
    return s == Value(actor_state_grind) || s == Value(swumbo_state_grind);
}

// T1 to T14: a straight-rail grinder that has run onto this rail is handed
// over onto it. Self is the player, rail this rail.
void Transfer(const Value& rail)
{
    if (variable_instance_exists(id, "rail_left"_s).Truth() && Value(rail_left) == rail) return;
    grind_torv_gp();
    if (Value(state) == Value(actor_state_grind_torv)) return;
    const Value feet = Value(y) + kRideOffset;
    const bool on = abs(feet - rail[bbox_top]) < kLevelSlack && Value(x) >= rail[bbox_left] - kOverLeft &&
                    Value(x) <= rail[bbox_right] + kOverRight;
    const Value c = lengthdir_x(1, rail[image_angle]);
    if (on && rail[arc_k] == 0 && abs(c) > 0.2) {
        const Value q = rail[y] + rail[off_y] +
                        (Value(x) - rail[x] - rail[off_x]) / c * lengthdir_y(1, rail[image_angle]);
        rail[project](x, q);
    } else {
        rail[project](x, feet, 0);
    }
    if (rail[pt] < -kBeforeStart || rail[pt] > rail[len] + kPastEnd) return;
    if (!on && rail[pd] > kFeetReach) return;
    torv_rail = rail;
    rail_prev = noone;
    rail_t = clamp(rail[pt], 0, rail[len]);
    rail_dir = lengthdir_x(1, rail[pa]) * xscale < 0 ? -1 : 1;
    if (IsLoop(rail) && (Value(rail_t) < kSeam || Value(rail_t) > rail[len] - kSeam)) {
        rail_t = Value(rail_dir) > 0 ? Value(0) : Value(rail[len]);
    }
    rail_spd = abs(hspd);
    if (!variable_instance_exists(id, "rail_od"_s).Truth()) rail_od = 0;
    state = Value(actor_state_grind_torv);
    GrindStop(snd_grind_line);
    GrindPlay(grind_torv_snd(rail));
    rail[at](rail_t);
    x = RideX(rail);
    y = RideY(rail);
    iangle = rail[pa];
}

// P1 to P7: a player not grinding has a ground-pound catch prepared and
// what is left of an earlier ride cleared. Self is the player.
void Prepare()
{
    const Value s = state;
    rail_gp = s == Value(actor_state_ground_pound) || s == Value(swumbo_state_ground_pound);
    rail_qx = x;
    rail_qy = s == Value(actor_state_ground_pound) ? Value(y) + vspd : Value(y);
    // The game manager runs the callback later in the step, when the player
    // may already be gone: it is bound to a record of the player's id, not
    // to the player, and looks before it calls.
    if (rail_gp) array_push(Value(QV)[hitbox_update_cbs], method(Struct({{who, id}}), GpCallbackFn));
    rail_left = noone;
    rail_paused = false;
    if (grounded) skim_ok = false;
    if (variable_instance_exists(id, "torv_rail"_s).Truth() && Value(torv_rail) != Value(noone)) {
        if (grind_torv_snd(torv_rail) == Value(snd_grind_line)) GrindStop(snd_grind_line);
        torv_rail = noone;
        iangle = 0;
        loop_me = false;
        GrindStop(snd_grind_arc);
    }
}

} // namespace level::rails::arc

void Object_obj_rail_torv_PreCreate_0()
{
    using namespace level::rails::arc;
    line(1);
    event_inherited();
    line(2);
    top_speed = 4;
    rail_accel = 0.3;
    slope_grav = 0.15;
    stick_speed = 2;
    fling_angle = 33.6901;
    fling_speed = 7.2111;
    fling_scale = 0.4;
    lock = 0;
    sweep = 0;
    radius = 48;
    look = 2;
    has_onions = false;
    edge = 0;
    grab_angle = 30;
}

void Object_obj_rail_torv_Create_0()
{
    using namespace level::rails::arc;
    line(1);
    event_inherited();
    line(2);
    if (Value(distance) == 0) RemoveComponent(standard_rail_component);
    line(3);
    iangle = image_angle;
    line(4);
    arc_k = 0;
    len = abs(sprite_width);
    line(5);
    if (Value(sweep) != 0) {
        const Value r = Value(edge) != 0 && Value(sweep) < 0 ? Value(radius) + kEdgeWiden : Value(radius);
        len = max(1, r * std::abs(Value(sweep).Real()) * std::numbers::pi / 180);
        arc_k = Value(sweep).Real() * std::numbers::pi / 180 / Value(len).Real();
    }
    line(6);
    off_x = 0;
    off_y = 0;
    if (Value(sprite_width) < 0 && Value(sweep) == 0) {
        off_x = lengthdir_x(sprite_width, image_angle);
        off_y = lengthdir_y(sprite_width, image_angle);
    }
    line(7);
    px = x;
    py = y;
    pa = image_angle;
    pt = 0;
    pd = 0;
    line(8);
    at = method(AtFn);
    project = method(ProjectFn);
    touch = method(TouchFn);
    line(9);
    lap = Value(arc_k) != 0 ? min(len, 2 * std::numbers::pi / std::abs(Value(arc_k).Real())) : Value(len);
    line(10);
    PieceExtents();
    line(11);
    AddToAlwaysUpdateEvents(method(ViewTestFn));
    line(12);
    if (!variable_global_exists("rail_vf"_s).Truth()) {
        vertex_format_begin();
        vertex_format_add_position();
        vertex_format_add_colour();
        vertex_format_add_texcoord();
        rail_vf = vertex_format_end();
        rail_vbs = Array();
    }
    line(13);
    rail_vb_sweep = true;
    line(14);
    vb = Struct({{main_, -1}, {sh, -1}, {x, x}, {y, y}, {a_, -1}});
    line(15);
    const Var* members[] = {&time_, &o_, &a0, &k_, &len, &cap, &tr, &look, &sh};
    const Value handles = Struct({});
    for (size_t i = 0; i < std::size(kUniforms); ++i) {
        handles[*members[i]] = shader_get_uniform(shd_rails, Value::String(kUniforms[i]));
    }
    u_h = handles;
    line(16);
    strip = method(StripFn);
    line(17);
    tr_head = 0;
    tr_dir = 1;
    tr_od = kNoTrail;
    line(18);
    LayOutOnions();
    line(19);
    on_hit = method(OnHitFn);
    line(20);
    AddToUpdateEvents(method(UpdateFn));
}

// at(d): the piece at position d.
kit::Value Script_anon_40_1_40_qvl_Object_obj_rail_torv_Create_0(kit::Args args)
{
    using namespace level::rails::arc;
    PieceAt(args[0]);
    return Value();
}

// project(qx, qy, near): the nearest point of the piece, on the turn near
// `near`.
kit::Value Script_anon_40_2_40_qvl_Object_obj_rail_torv_Create_0(kit::Args args)
{
    using namespace level::rails::arc;
    PieceProject(args[0], args[1], args.count() > 2 ? args[2] : Value());
    return Value();
}

// touch(qx, qy): project, on the far end's turn when the first try misses.
kit::Value Script_anon_40_3_40_qvl_Object_obj_rail_torv_Create_0(kit::Args args)
{
    using namespace level::rails::arc;
    PieceTouch(args[0], args[1]);
    return Value();
}

// The view test: the rail keeps updating while any part of one lap is near
// the camera, wherever its origin lies.
kit::Value Script_anon_40_4_40_qvl_Object_obj_rail_torv_Create_0(kit::Args)
{
    using namespace level::rails::arc;
    line(1);
    const Value q = QV, pad = cull_padding;
    const Value cx = q[cam_x], cy = q[cam_y];
    ignore_cull_test = rectangle_in_rectangle(Value(x) + ex0, Value(y) + ey0, Value(x) + ex1, Value(y) + ey1,
                                              cx - pad[x], cy - pad[y], cx + q[cam_w] + pad[x],
                                              cy + q[cam_h] + pad[y]) > 0;
    return Value();
}

// on_hit(): the grind contact; during a combo the first contact starts the
// reveal of the rail's onions, with one hit-stop a ride.
kit::Value Script_anon_40_6_40_qvl_Object_obj_rail_torv_Create_0(kit::Args)
{
    using namespace level::rails::arc;
    line(1);
    ridden = false;
    line(2);
    const Value owner = hit_owner;
    if (!instance_exists(owner).Truth() || owner[object_index] != Value(obj_tumbo)) return Value();
    const Value s = owner[state];
    if (!IsGrindState(s) && s != Value(actor_state_grind_torv)) return Value();
    line(3);
    touch_point_x = owner[x];
    line(4);
    ridden = true;
    line(5);
    if (!Value(spawned_onions).Truth() && static_get(Signals)[GetSignalStatus]("in_combo"_s).Truth()) {
        const bool paused =
            variable_instance_exists(owner, "rail_paused"_s).Truth() && owner[rail_paused].get().Truth();
        if (!paused) screenpause(kOnionPause);
        owner[rail_paused] = true;
        spawned_onions = true;
    }
    return Value();
}

// The main update: the trail fades while no arc rail is ridden; a
// straight-rail grinder near the rail is handed over, a player who does not
// grind has its catch prepared.
kit::Value Script_anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(kit::Args)
{
    using namespace level::rails::arc;
    line(1);
    iangle = image_angle;
    line(2);
    update_bboxes();
    line(3);
    const bool player = instance_exists(obj_tumbo).Truth();
    if (Value(tr_od) > kNoTrail && player && Value(obj_tumbo)[state] != Value(actor_state_grind_torv)) {
        tr_od = max(Value(tr_od) - kTrailFade, kNoTrail);
    }
    line(4);
    if (!player) return Value();
    line(5);
    const Value p = obj_tumbo, q = QV;
    const bool near = p[x] >= Value(x) + ex0 - q[cam_w] && p[x] <= Value(x) + ex1 + q[cam_w] &&
                      p[y] >= Value(y) + ey0 - q[cam_h] && p[y] <= Value(y) + ey1 + q[cam_h];
    if (!near && instance_find(obj_rail_torv, 0) != Value(id)) return Value();
    line(6);
    const Value rail = id;
    with(obj_tumbo, [&] {
        line(7);
        const Value s = state;
        if (IsGrindState(s)) {
            Transfer(rail);
        } else if (s != Value(actor_state_grind_torv)) {
            Prepare();
        }
    });
    return Value();
}

// The pending ground-pound catch, run by the game manager: self is a record
// of the player's id.
kit::Value Script_anon_40_8_40_qvl_Object_obj_rail_torv_Create_0(kit::Args)
{
    using namespace level::rails::arc;
    line(1);
    const Value player = who;
    if (instance_exists(player).Truth()) with(player, [] { grind_torv_gp(); });
    return Value();
}

} // namespace game
