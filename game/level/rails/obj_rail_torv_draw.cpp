// The arc rail's drawing: a 10-px band along the piece, kept in a vertex
// buffer and drawn through the rail shader with a half-transparent shadow
// copy first; or, with a look of 0 or less, the plain sprite (straight) or
// two passes of thick segments (arc). The buffers of rails that are gone
// are freed by a sweep of the game-wide registry after new rails appear.

#include <cmath>
#include <numbers>

#include "game/level/rails/RailNames.h"

namespace game {

namespace level::rails::draw {

using namespace level::rails;

// The band reaches this far to the riding side and this far to the other.
constexpr double kRideSide = -2, kFarSide = 8;
// An arc is sampled this far apart, and one turn is overdrawn by this much.
constexpr double kStripStep = 4, kOverlap = 4;
// The shadow lies this far down and right, at this alpha.
constexpr double kShadowOffset = 2, kShadowAlpha = 0.5;
// The plain drawing's segments: their step, width and distance off the line.
constexpr double kPlainStep = 2, kPlainWidth = 6, kPlainOff = 3;
constexpr double kShadowColour = 0x151515, kRailColour = 0xB7AD9B, kWhite = 0xFFFFFF;
// A trail this far behind counts as none.
constexpr double kFarTrail = 100000;
// Primitive type of a triangle strip; no texture.
constexpr double kTriangleStrip = 5, kNoTexture = -1;

void Vertex(const Value& buffer, const Value& vx, const Value& vy, const Value& alpha)
{
    vertex_position(buffer, vx, vy);
    vertex_colour(buffer, kWhite, alpha);
    vertex_texcoord(buffer, 0, 0);
}

void PlainArc()
{
    const struct {
        double off, colour;
        bool shadow;
    } passes[] = {{kShadowOffset, kShadowColour, true}, {0, kRailColour, false}};
    for (const auto& pass : passes) {
        draw_set_alpha(pass.shadow ? Value(kShadowAlpha) : Value(ialpha));
        PieceAt(0);
        Value lx = px, ly = py;
        for (double t = kPlainStep; Value(t) <= Value(len) + 1; t += kPlainStep) {
            PieceAt(min(t, len));
            const Value side = Value(pa) - 90;
            const Value dx = lengthdir_x(kPlainOff, side), dy = lengthdir_y(kPlainOff, side);
            draw_line_width_colour(lx + pass.off + dx, ly + pass.off + dy, Value(px) + pass.off + dx,
                                   Value(py) + pass.off + dy, kPlainWidth, pass.colour, pass.colour);
            lx = px;
            ly = py;
        }
    }
    draw_set_alpha(1);
}

// The sweep: entries of rails that are gone lose their buffers and leave.
void SweepRegistry()
{
    rail_vb_sweep = false;
    const Value keep = Array();
    const Value list = rail_vbs;
    for (int32_t i = 0; i < array_length(list).Int(); ++i) {
        const Value e = list[Value(i)];
        if (instance_exists(e[who]).Truth()) {
            array_push(keep, e);
        } else if (e[vb][main_] != Value(-1)) {
            const Value record = e[vb];
            vertex_delete_buffer(record[main_]);
            vertex_delete_buffer(record[sh]);
            record[main_] = -1;
            record[sh] = -1;
        }
    }
    rail_vbs = keep;
}

} // namespace level::rails::draw

void Object_obj_rail_torv_Draw_0()
{
    using namespace level::rails::draw;
    line(1);
    const Value cam = view_get_camera(0);
    const Value cx = camera_get_view_x(cam), cy = camera_get_view_y(cam);
    line(2);
    if (!(Value(x) + ex1 >= cx && Value(x) + ex0 <= cx + camera_get_view_width(cam) && Value(y) + ey1 >= cy &&
          Value(y) + ey0 <= cy + camera_get_view_height(cam))) {
        return;
    }
    line(3);
    if (Value(look) <= 0) {
        if (Value(arc_k) == 0) {
            event_inherited();
            return;
        }
        PlainArc();
        return;
    }
    line(4);
    const double a0_ = Value(image_angle).Real() * std::numbers::pi / 180;
    Value ox = Value(x) + off_x, oy = Value(y) + off_y;
    if (Value(arc_k) != 0) {
        ox = Value(x) - std::sin(a0_) / Value(arc_k).Real();
        oy = Value(y) - std::cos(a0_) / Value(arc_k).Real();
    }
    line(5);
    Value od = kFarTrail;
    if (Value(tr_od) > kNoTrail && instance_exists(obj_tumbo).Truth()) {
        od = min(Value(obj_tumbo)[rail_od] - tr_od, kFarTrail);
    }
    line(6);
    if (rail_vb_sweep) SweepRegistry();
    line(7);
    const Value record = vb;
    if (record[main_] == Value(-1)) {
        record[main_] = vertex_create_buffer();
        record[sh] = vertex_create_buffer();
        array_push(rail_vbs, Struct({{who, id}, {vb, record}}));
        record[a_] = -1;
    }
    line(8);
    if (record[a_] != Value(ialpha) || record[x] != Value(x) || record[y] != Value(y)) {
        strip(record[sh], kShadowOffset, kShadowAlpha);
        strip(record[main_], 0, ialpha);
        record[a_] = ialpha;
        record[x] = x;
        record[y] = y;
    }
    line(9);
    shader_set(shd_rails);
    line(10);
    const Value h = u_h;
    shader_set_uniform_f(h[time_], Value(current_time) / 1000);
    shader_set_uniform_f(h[o_], ox, oy);
    shader_set_uniform_f(h[a0], a0_);
    shader_set_uniform_f(h[k_], arc_k);
    shader_set_uniform_f(h[len], len);
    shader_set_uniform_f(h[cap], abs(sweep) < 360 ? 1 : 0);
    shader_set_uniform_f(h[tr], tr_head, tr_dir, od);
    shader_set_uniform_f(h[look], look);
    shader_set_uniform_f(h[sh], kShadowOffset, kShadowOffset);
    line(11);
    vertex_submit(record[sh], kTriangleStrip, kNoTexture);
    line(12);
    shader_set_uniform_f(h[sh], 0, 0);
    vertex_submit(record[main_], kTriangleStrip, kNoTexture);
    line(13);
    shader_reset();
}

// strip(buffer, off, alpha): the band along the piece, a vertex pair a
// sample; an arc every 4 px and once at its end, one turn at most plus the
// overlap; a straight rail one quad from 1 px before its start to 1 px past
// its end.
kit::Value Script_anon_40_5_40_qvl_Object_obj_rail_torv_Create_0(kit::Args args)
{
    using namespace level::rails::draw;
    const Value buffer = args[0], off = args[1], alpha = args[2];
    line(1);
    vertex_begin(buffer, rail_vf);
    line(2);
    const bool arc = Value(arc_k) != 0;
    const Value step = arc ? Value(kStripStep) : Value(len) + 2;
    Value t = arc ? Value(0) : Value(-1);
    const Value end = arc ? min(len, Value(lap) + kOverlap) : Value(len) + 1;
    line(3);
    while (true) {
        PieceAt(min(t, end));
        const Value side = Value(pa) - 90;
        Vertex(buffer, Value(px) + off + lengthdir_x(kRideSide, side), Value(py) + off + lengthdir_y(kRideSide, side),
               alpha);
        Vertex(buffer, Value(px) + off + lengthdir_x(kFarSide, side), Value(py) + off + lengthdir_y(kFarSide, side),
               alpha);
        if (t >= end) break;
        t += step;
    }
    line(4);
    vertex_end(buffer);
    return Value();
}

} // namespace game
