// The water renderer's geometry surfaces: each of pools, geysers and drops
// cleared and drawn as one quad per instance whose six vertices carry the
// instance's record of four numbers as their colour, so that every pixel
// under an instance's quad holds its record (the drops then spread, see
// WaterDropPropagation.cpp). While torv water is present the torv pools pass
// builds the pools surface instead.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_geometry {

using namespace level;


// The four corners of a quad in surface pixels, top-left, top-right,
// bottom-right, bottom-left.
struct Corners {
    double x[4], y[4];
};

// The six vertices of one quad (two clockwise triangles), each with the
// instance's depth, its record and the corner's texture coordinate.
void WriteQuad(const Value& vb, const Corners& c, const Value& z, const double (&record)[4])
{
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    static constexpr double kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    for (const int k : kOrder) {
        vertex_position_3d(vb, c.x[k], c.y[k], z);
        vertex_float4(vb, record[0], record[1], record[2], record[3]);
        vertex_texcoord(vb, kU[k], kV[k]);
    }
}

// One kind's pass: target set and cleared, a quad per instance of the
// object written by quad (run with the instance as self), submitted. The
// number of quads. A target known to hold what its clear leaves (cleared)
// with no instance to draw would come out as it is: only the buffer is
// begun and ended then.
template <class Quad>
int DrawRecords(const Var& target, double clearAlpha, Held cleared, const Var& vbuffMember, const Value& object,
                const Quad& quad)
{
    if (Holds(target, cleared)) {
        int instances = 0;
        with(object, [&] { ++instances; });
        if (instances == 0) {
            const Value vb = vbuffMember;
            vertex_begin(vb, default_format);
            vertex_end(vb);
            return 0;
        }
    }
    surface_set_target(target);
    draw_clear_alpha(0, clearAlpha);
    const Value vb = vbuffMember;
    vertex_begin(vb, default_format);
    // Every instance is written, in view or not: quads outside the view fall
    // outside the camera-sized target.
    int quads = 0;
    with(object, [&] {
        quad(vb);
        ++quads;
    });
    vertex_end(vb);
    vertex_submit(vb, kTriangleList, -1);
    surface_reset_target();
    if (quads == 0) NoteHeld(target, cleared);
    return quads;
}

double Num(const Var& v) { return Value(v).Real(); }

} // namespace level::water_geometry

// BuildPoolsBuffer(view x, view y): each pool's box raised at the top by the
// glow distance and 16 pixels; its record the floored offset from the view
// and the box's half width and half height.
kit::Value Script_anon_40_6_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_geometry;
    const Value view_x = args[0], view_y = args[1];
    line(1);
    if (water_torv_on(pool_type).Truth()) return water_torv_pools(self, view_x, view_y);
    line(2);
    const double vx = view_x.Real(), vy = view_y.Real();
    const double ox = std::floor(vx), oy = std::floor(vy), raise = Num(glow_dist) + 16;
    DrawRecords(pool_surf, 1, Held::ClearedOpaque, pools_vbuff, pool_type, [&](const Value& vb) {
        const double left = Num(bbox_left), right = Num(bbox_right), top = Num(bbox_top), low = Num(bbox_bottom);
        const double record[4] = {std::floor(Num(x) - vx), std::floor(Num(y) - vy), (right - left) / 2,
                                  (low - top) / 2};
        const Corners c = {{left - ox, right - ox, right - ox, left - ox},
                           {top - oy - raise, top - oy - raise, low - oy, low - oy}};
        WriteQuad(vb, c, depth, record);
    });
    return Value();
}

// BuildGeysersBuffer(view x, view y): each geyser's rotated box from its
// corner members; its record the floored offset, the floored angle and the
// column's height.
kit::Value Script_anon_40_7_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_geometry;
    const Value view_x = args[0], view_y = args[1];
    line(1);
    const double vx = view_x.Real(), vy = view_y.Real();
    const double ox = std::floor(vx), oy = std::floor(vy);
    DrawRecords(geyser_surf, 0, Held::ClearedTransparent, geysers_vbuff, geyser_type, [&](const Value& vb) {
        line(2);
        const double px = Num(x), py = Num(y);
        const double record[4] = {std::floor(px - vx), std::floor(py - vy), std::floor(Num(image_angle)),
                                  std::fabs(Value(Value(bottom) - Value(cap_top)).Real())};
        const Value corner[4] = {tl, tr, br, bl};
        Corners c{};
        for (int i = 0; i < 4; ++i) {
            c.x[i] = px + Value(corner[i][member_x]).Real() - ox;
            c.y[i] = py + Value(corner[i][member_y]).Real() - oy;
        }
        WriteQuad(vb, c, depth, record);
    });
    return Value();
}

// BuildDropsBuffer(view x, view y): each drop's box grown by its reach; its
// record the floored offset, half its sprite's width and its scale; then the
// records are spread over the surface.
kit::Value Script_anon_40_8_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_geometry;
    const Value view_x = args[0], view_y = args[1];
    line(1);
    const double vx = view_x.Real(), vy = view_y.Real();
    const double ox = std::floor(vx), oy = std::floor(vy);
    // The clear's alpha of -1 is clamped to 0 by draw_clear_alpha.
    const int drops = DrawRecords(drops_surf, -1, Held::ClearedTransparent, drops_vbuff, drop_type, [&](const Value& vb) {
        line(2);
        const double half = Num(sprite_width) / 2, scale = Num(scaling_f);
        const double g = half * std::max(1.0, 0.3 * scale);
        const double left = Num(bbox_left), right = Num(bbox_right), top = Num(bbox_top), low = Num(bbox_bottom);
        const double record[4] = {std::floor(Num(x) - vx), std::floor(Num(y) - vy), half, scale};
        const Corners c = {{left - g - ox, right + g - ox, right + g - ox, left - g - ox},
                           {top - g - oy, top - g - oy, low + g - oy, low + g - oy}};
        WriteQuad(vb, c, depth, record);
    });
    line(3);
    level::PropagateDrops(drops > 0);
    return Value();
}

} // namespace game
