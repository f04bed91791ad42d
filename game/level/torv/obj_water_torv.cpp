// The torv water surface obj_water_torv: a band of water placed as a
// rotated, scaled rectangle. Every surface shares one precise mask; a bent
// one (sweep not 0) keeps only its arc and lays a chain of straight pieces
// along it, which carry the water; a skimmable one offers the arc-piece
// interface on a skim line under its top, with the rail parameters a skim
// rides by.

#include <cstdint>
#include <numbers>

#include "game/level/rails/RailNames.h"
#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::object {

using namespace level::torv;

const kit::Script& AtFn = anon_40_1_40_qvl_Object_obj_water_torv_Create_0;
const kit::Script& ProjectFn = anon_40_2_40_qvl_Object_obj_water_torv_Create_0;
const kit::Script& TouchFn = anon_40_3_40_qvl_Object_obj_water_torv_Create_0;
const kit::Script& SkimFromFn = anon_40_4_40_qvl_Object_obj_water_torv_Create_0;

Builtin string_of{"string"};

// No piece of a bend turns more than this many degrees or covers more of
// the outer edge than this many pixels; each is this much longer, so that
// neighbours overlap.
constexpr double kPieceTurn = 8, kPieceEdge = 32, kPieceOverlap = 2;
// The skim line lies this far under the top.
constexpr double kSkimIn = 10;
// The fling overrides' "none".
constexpr double kNoFlingAngle = -1;

// The mask every surface collides with: the surface sprite's whole image.
void MakeMask()
{
    if (variable_global_exists("water_torv_mask"_s).Truth()) return;
    water_torv_mask = sprite_duplicate(spr_water_surface);
    sprite_collision_mask(water_torv_mask, false, 1, 0, 0, 0, 0, 0, 0);
}

// The mask of a bend's owner: one transparent pixel, which collides with
// nothing.
void MakeNoMask()
{
    if (variable_global_exists("water_torv_nomask"_s).Truth()) return;
    const Value s = surface_create(1, 1);
    surface_set_target(s);
    draw_clear_alpha(0, 0);
    surface_reset_target();
    water_torv_nomask = sprite_create_from_surface(s, 0, 0, 1, 1, false, false, 0, 0);
    surface_free(s);
    sprite_collision_mask(water_torv_nomask, false, 0, 0, 0, 0, 0, 0, 0);
}

// A bend: the arc's members, then its pieces from the start end to the far
// end, each centred half a thickness under the top arc at its middle. P is
// the top-start corner, a the heading in radians, h the half-thickness.
void LayBend(const Value& p, const Value& a, const Value& h)
{
    MakeNoMask();
    wd_arc = true;
    const Value k = sign_of(sweep) / max_of(1, radius);
    const Value sw = degtorad(sweep);
    const Value r_out = Value(sweep) > 0 ? Value(radius) + h * 2 : Value(radius);
    const Value n = max_of(ceil_of(abs_of(sweep) / kPieceTurn), ceil_of(r_out * abs_of(sw) / kPieceEdge));
    const Value seg = r_out * abs_of(sw) / n + kPieceOverlap;
    wd_ax = p[0] - sin_of(a) / k;
    wd_ay = p[1] - cos_of(a) / k;
    wd_R = max_of(1, radius);
    wd_T = h * 2;
    const int64_t count = n.Int64();
    const Value me = id, sy = abs_of(image_yscale);
    for (int64_t i = 0; i < count; ++i) {
        const Value theta = a + sw * (static_cast<double>(i) + 0.5) / n;
        const Value qx = p[0] + (sin_of(theta) - sin_of(a)) / k;
        const Value qy = p[1] + (cos_of(theta) - cos_of(a)) / k;
        const bool wl = i == 0 && Value(warble_left).Truth();
        const bool wr = i == count - 1 && Value(warble_right).Truth();
        const Value piece = instance_create_layer(
            qx + h * sin_of(theta), qy + h * cos_of(theta), layer, obj_water_torv,
            Struct({{image_angle, radtodeg(theta)},
                    {image_xscale, seg / 8},
                    {image_yscale, sy},
                    {warble_top, warble_top},
                    {warble_bottom, warble_bottom},
                    {warble_left, wl},
                    {warble_right, wr},
                    {skim_top, false},
                    {sweep, 0},
                    {wd_owner, me}}));
        if (i == 0) wd_first = piece;
        if (i == count - 1) wd_last = piece;
    }
    mask_index = water_torv_nomask;
}

// A bend against its skim line: the line lies skim_in inside the top
// edge, so under a hump (negative sweep) it needs a radius beyond skim_in,
// or its curvature is 1/0 or turns the wrong way.
bool SkimLineFits()
{
    return !(Value(sweep) < 0 && max_of(1, radius) <= Value(kSkimIn));
}

// The skim line and the rail parameters, with the piece's methods. P and a
// as for the bend; w the half-length.
void LaySkimLine(const Value& p, const Value& a, const Value& w)
{
    skim_in = kSkimIn;
    skim_sx = p[0] + sin_of(a) * skim_in;
    skim_sy = p[1] + cos_of(a) * skim_in;
    skim_a0 = image_angle;
    arc_k = 0;
    len = w * 2;
    if (Value(sweep) != 0) {
        arc_k = Value(1) / (max_of(1, radius) * sign_of(sweep) + skim_in);
        len = abs_of(degtorad(sweep) / arc_k);
    }
    lap = Value(arc_k) == 0 ? Value(len) : min_of(len, 2 * std::numbers::pi / abs_of(arc_k));
    grab_angle = 0;
    top_speed = 7;
    rail_accel = 1;
    slope_grav = 0.1;
    stick_speed = 2;
    fling_angle = 20;
    fling_speed = 6;
    fling_scale = 1;
    lock = 0;
    tr_head = 0;
    tr_dir = 1;
    tr_od = 0;
    starting_x = x;
    starting_y = y;
    px = x;
    py = y;
    pa = image_angle;
    pt = 0;
    pd = 0;
    at = method(AtFn);
    project = method(ProjectFn);
    touch = method(TouchFn);
    skim_from = method(SkimFromFn);
}

} // namespace level::torv::object

void Object_obj_water_torv_PreCreate_0()
{
    using namespace level::torv::object;
    line(1);
    event_inherited();
    line(2);
    warble_top = true;
    warble_bottom = true;
    warble_left = true;
    warble_right = true;
    skim_top = false;
    sweep = 0;
    radius = 64;
    skim_fling_angle = -1;
    skim_fling_speed = -1;
}

void Object_obj_water_torv_Create_0()
{
    using namespace level::torv::object;
    line(1);
    event_inherited();
    line(2);
    MakeMask();
    line(3);
    mask_index = water_torv_mask;
    line(4);
    const Value me = id;
    const Value w = HalfLength(me), h = HalfThickness(me);
    const Value p = water_torv_world(me, -w, -h);
    const Value a = degtorad(image_angle);
    line(5);
    if (Value(sweep) != 0) LayBend(p, a, h);
    line(6);
    if (Value(skim_top).Truth()) {
        if (SkimLineFits()) {
            LaySkimLine(p, a, w);
        } else {
            show_debug_message("obj_water_torv "_s + string_of(me) + " cannot be skimmed: a skim line under a hump of sweep "_s +
                               string_of(sweep) + " needs a radius above "_s + string_of(kSkimIn) + ", not "_s +
                               string_of(radius));
            skim_top = false;
        }
    }
}

// at(d): the skim line at position d.
kit::Value Script_anon_40_1_40_qvl_Object_obj_water_torv_Create_0(kit::Args args)
{
    level::rails::SkimAt(args[0]);
    return kit::Value();
}

// project(qx, qy, near): the nearest point of the skim line, on the turn
// near `near`.
kit::Value Script_anon_40_2_40_qvl_Object_obj_water_torv_Create_0(kit::Args args)
{
    level::rails::SkimProject(args[0], args[1], args.count() > 2 ? args[2] : kit::Value());
    return kit::Value();
}

// touch(qx, qy): project, on the far end's turn when the first try misses.
kit::Value Script_anon_40_3_40_qvl_Object_obj_water_torv_Create_0(kit::Args args)
{
    level::rails::SkimTouch(args[0], args[1]);
    return kit::Value();
}

// skim_from(src): a rider coming from another rail keeps that rail's
// riding parameters on this surface, under this surface's fling overrides.
kit::Value Script_anon_40_4_40_qvl_Object_obj_water_torv_Create_0(kit::Args args)
{
    using namespace level::torv::object;
    const Value src = args[0];
    line(1);
    if (instance_exists(src).Truth() && src != Value(id) &&
        variable_instance_exists(src, "fling_speed"_s).Truth()) {
        top_speed = src[top_speed];
        rail_accel = src[rail_accel];
        slope_grav = src[slope_grav];
        stick_speed = src[stick_speed];
        fling_angle = src[fling_angle];
        fling_speed = src[fling_speed];
        fling_scale = src[fling_scale];
        lock = src[lock];
    }
    line(2);
    if (Value(skim_fling_angle) != kNoFlingAngle) fling_angle = skim_fling_angle;
    line(3);
    if (Value(skim_fling_speed) >= 0) fling_speed = skim_fling_speed;
    return kit::Value();
}

} // namespace game
