// One torv water surface as one quad record, and lists of quad records
// drawn into a surface. A record carries the four corners of the area to
// draw, the surface's shape packed into four numbers for the water shader
// (a box in the surface's own frame, or the arc of the curved surface a
// segment belongs to) and its depth. Every number of a shape record is an
// integer multiple plus a remainder kept below 2^24, so that it passes the
// vertex attribute's 32-bit floats exactly.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::torv_quads {

using namespace level;

Var wd_join{"wd_join"}, wd_owner{"wd_owner"}, wd_first{"wd_first"}, wd_last{"wd_last"}, wd_ax{"wd_ax"},
    wd_ay{"wd_ay"}, wd_R{"wd_R"}, wd_T{"wd_T"}, sweep{"sweep"}, warble_top{"warble_top"},
    warble_bottom{"warble_bottom"}, warble_left{"warble_left"}, warble_right{"warble_right"};
Builtin dcos{"dcos"}, dsin{"dsin"};

double Num(const Var& v) { return Value(v).Real(); }
double Num(const Value& v) { return v.Real(); }

// Whether self has the member (variable_instance_exists on self): a member
// the surface's own code sets is a script variable of self's, found where
// it lives.
bool Has(const Var& member) { return member.Peek() != nullptr; }

// A member of self naming an instance that still lives.
bool LiveMember(const Var& member)
{
    return Has(member) && instance_exists(member).Truth();
}

// Round to the nearest integer, halves to the even neighbour.
double RoundEven(double v) { return std::nearbyint(v); }

// The warble mask of another instance.
int64_t FlagsOf(const Value& instance)
{
    int64_t f = 0;
    with(instance, [&] { f = water_torv_flags().Int64(); });
    return f;
}

double Step(double d) { return water_torv_step(d).Real(); }

// One vertex as the renderer's default format lays it out: the 3-D
// position, the custom four floats, the texture coordinate.
struct Vertex {
    float x, y, z;
    float s0, s1, s2, s3;
    float u, v;
};
static_assert(sizeof(Vertex) == 36, "nine floats, nothing between");

// The corner of each of a quad's six vertices (the triangles 0, 1, 2 and
// 2, 3, 0), and each corner's texture coordinate: fixed for every call.
constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};

} // namespace level::torv_quads

// water_torv_quad(view x, view y, outset): self's quad record, placed
// relative to (view x, view y), grown by outset beyond each warbling side.
kit::Value Script_water_torv_quad(kit::Args args)
{
    using namespace level::torv_quads;
    const double view_x = args[0].Real(), view_y = args[1].Real(), outset = args[2].Real();
    line(1);
    const int64_t f = water_torv_flags().Int64();
    const double top = static_cast<double>(f & 1), bottom = static_cast<double>((f >> 1) & 1),
                 left = static_cast<double>((f >> 2) & 1), right = static_cast<double>((f >> 3) & 1);
    line(2);
    const double hw = 4 * std::fabs(Num(image_xscale)), hh = 4 * std::fabs(Num(image_yscale));
    line(3);
    const double angle = Num(image_angle);
    const double c = dcos(angle).Real(), s = dsin(angle).Real();
    line(4);
    const double lx = Num(x) - view_x, ly = Num(y) - view_y;
    line(5);
    // The box sits inside a warbling side (so the waves have room above it)
    // and beyond any other.
    const double L = left != 0 ? -hw + 12 : -hw - 16;
    const double R = right != 0 ? hw - 12 : hw + 16;
    const double T = top != 0 ? -hh + 12.5 : -hh - 16;
    const double B = bottom != 0 ? hh - 12 : hh + 16;
    line(6);
    const double mx = (L + R) / 2, my = (T + B) / 2;
    line(7);
    const double a = angle - 360 * std::floor(angle / 360);
    const double a2 = std::fmod(RoundEven(2 * a), 720);
    line(8);
    const Value ph = water_torv_phase();
    const double u = mx + hw;
    line(9);
    double shape[4];
    shape[0] = lx + mx * c + my * s + 4096 + 8192 * Step(Num(ph[0]) + u);
    shape[1] = ly - mx * s + my * c + 4096 + 8192 * Step(-Num(ph[1]) - u);
    shape[2] = static_cast<double>(f) * 4096 + std::max(1.0, (R - L) / 2);
    shape[3] = a2 * 4096 + std::max(1.0, (B - T) / 2);
    line(10);
    if (Has(wd_owner)) {
        const Value owner = wd_owner;
        bool arc = false;
        if (instance_exists(owner).Truth()) with(owner, [&] { arc = Has(wd_R); });
        if (arc) {
            with(owner, [&] {
                line(11);
                double wl = Num(warble_left), wr = Num(warble_right);
                line(12);
                if (LiveMember(wd_first)) wl = static_cast<double>((FlagsOf(wd_first) >> 2) & 1);
                line(13);
                if (LiveMember(wd_last)) wr = static_cast<double>((FlagsOf(wd_last) >> 3) & 1);
                line(14);
                const double k = Num(warble_top) + 2 * Num(warble_bottom) + 4 * wl + 8 * wr;
                line(15);
                const double oa = Num(image_angle);
                const double d = std::fmod(RoundEven(oa - 360 * std::floor(oa / 360)), 360);
                line(16);
                const Value po = water_torv_phase();
                line(17);
                const double w = std::clamp(RoundEven(Num(sweep)), -359.0, 359.0);
                shape[0] = Num(wd_ax) - view_x + 4096 + 8192 * Step(Num(po[0]));
                shape[1] = Num(wd_ay) - view_y + 4096 + 8192 * d;
                shape[2] = Num(wd_R) + 4096 * k + 65536 * (1 + Step(Num(po[1])));
                shape[3] = Num(wd_T) + 4096 * w + 1474560;
            });
        }
    }
    line(18);
    const int64_t j = Has(wd_join) ? Value(wd_join).Int64() : 0;
    line(19);
    // A warbling side moves out by the outset, a joined one by a pixel, so
    // that the join leaves no seam against the pool.
    const double x0 = -hw - left * outset - static_cast<double>((j >> 2) & 1);
    const double x1 = hw + right * outset + static_cast<double>((j >> 3) & 1);
    const double y0 = -hh - top * outset - static_cast<double>(j & 1);
    const double y1 = hh + bottom * outset + static_cast<double>((j >> 1) & 1);
    line(20);
    const auto corner = [&](double px, double py) {
        return ConstArray(lx + px * c + py * s, ly - px * s + py * c);
    };
    return Array(corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1),
                 ConstArray(shape[0], shape[1], shape[2], shape[3]), depth);
}

// water_torv_submit(vertex buffer, format, surface, lists, reverse): the
// records of lists[0] and then lists[1] (each backwards when reverse is
// true) drawn as one triangle list into the surface, cleared to opaque
// black first; the target is put back after.
kit::Value Script_water_torv_submit(kit::Args args)
{
    using namespace level::torv_quads;
    const Value vb = args[0], format = args[1], target = args[2], lists = args[3];
    const bool reverse = args[4].Truth();
    line(2);
    surface_set_target(target);
    line(3);
    draw_clear_alpha(0, 1);
    line(4);
    vertex_begin(vb, format);
    line(5);
    for (int i = 0; i < 2; ++i) {
        const Value list = lists[i];
        const int32_t n = list.ArrayLength();
        for (int32_t jj = 0; jj < n; ++jj) {
            const Value q = list[reverse ? n - 1 - jj : jj];
            const Value shape = q[4];
            const float z = static_cast<float>(Num(q[5]));
            const float s0 = static_cast<float>(Num(shape[0])), s1 = static_cast<float>(Num(shape[1])),
                        s2 = static_cast<float>(Num(shape[2])), s3 = static_cast<float>(Num(shape[3]));
            Vertex vertices[6];
            float cx[4], cy[4];
            for (int ci = 0; ci < 4; ++ci) {
                const Value p = q[ci];
                cx[ci] = static_cast<float>(Num(p[0]));
                cy[ci] = static_cast<float>(Num(p[1]));
            }
            for (int k = 0; k < 6; ++k) {
                const int ci = kOrder[k];
                vertices[k] = Vertex{cx[ci], cy[ci], z, s0, s1, s2, s3, kU[ci], kV[ci]};
            }
            // The six vertices in one append; a format of another layout
            // takes the writers one attribute at a time.
            if (!vertex_append(vb, vertices, sizeof(Vertex), 6)) {
                for (const Vertex& v : vertices) {
                    vertex_position_3d(vb, v.x, v.y, v.z);
                    vertex_float4(vb, v.s0, v.s1, v.s2, v.s3);
                    vertex_texcoord(vb, v.u, v.v);
                }
            }
        }
    }
    line(6);
    vertex_end(vb);
    line(7);
    vertex_submit(vb, kTriangleList, -1);
    line(8);
    surface_reset_target();
    return Value();
}

} // namespace game
