// The drop field of the torv render pass: a camera-sized 16-bit float
// surface into which every drop near the view adds its share through the
// drop-field shader, one square per drop, blended additively from zero.
// The water shader then reads the drops from the sum.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::torv_drops {

using namespace level;

Var drop_field{"drop_field"}, vb{"vb"}, k{"k"};
GlobalVar water_torv_drop{"water_torv_drop"};
Builtin variable_struct_exists{"variable_struct_exists"}, vertex_create_buffer{"vertex_create_buffer"},
    gpu_set_blendmode_ext{"gpu_set_blendmode_ext"}, gpu_set_blendmode{"gpu_set_blendmode"};

// Blend factor one, for source and destination; the normal blend mode.
constexpr int kBlendOne = 2, kBlendNormal = 0;

// One vertex as the renderer's default format lays it out.
struct Vertex {
    float x, y, z;
    float cx, cy, r, w;
    float u, v;
};
static_assert(sizeof(Vertex) == 36, "nine floats, nothing between");

constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};

} // namespace level::torv_drops

// water_torv_drops(controls, view x, view y)
kit::Value Script_water_torv_drops(kit::Args args)
{
    using namespace level::torv_drops;
    const Value controls = args[0], view_x = args[1], view_y = args[2];
    line(1);
    const Value d = water_torv_drop;
    line(2);
    const Value st = statics([](const Value& s) { s[vb] = vertex_create_buffer(); });
    const Value buf = st[vb];
    line(3);
    if (!variable_struct_exists(controls, "drop_field"_s).Truth()) controls[drop_field] = -1;
    line(4);
    const Value qv = QV;
    if (surface_exists(controls[drop_field]).Truth() &&
        (surface_get_width(controls[drop_field]) != qv[cam_w] ||
         surface_get_height(controls[drop_field]) != qv[cam_h])) {
        surface_free(controls[drop_field]);
    }
    line(5);
    if (!surface_exists(controls[drop_field]).Truth()) {
        controls[drop_field] = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba16Float);
    }
    line(6);
    const double x0 = std::floor(view_x.Real()), y0 = std::floor(view_y.Real());
    const Value W = qv[cam_w], H = qv[cam_h];
    line(7);
    surface_set_target(controls[drop_field]);
    draw_clear_alpha(0, 0);
    line(8);
    int n = 0;
    vertex_begin(buf, controls[default_format]);
    line(9);
    with(controls[drop_type], [&] {
        const double r = Value(sprite_width).Real() / 2;
        const double h = std::fabs(r) + 6 * Value(d[k]).Real();
        const double cx = std::floor(Value(x).Real() - x0), cy = std::floor(Value(y).Real() - y0);
        // A square that only touches an edge of the field is still drawn.
        if (Value(cx + h) < Value(0) || Value(cy + h) < Value(0) || Value(cx - h) > W || Value(cy - h) > H) return;
        const float px[4] = {static_cast<float>(cx - h), static_cast<float>(cx + h), static_cast<float>(cx + h),
                             static_cast<float>(cx - h)};
        const float py[4] = {static_cast<float>(cy - h), static_cast<float>(cy - h), static_cast<float>(cy + h),
                             static_cast<float>(cy + h)};
        Vertex vertices[6];
        for (int i = 0; i < 6; ++i) {
            const int c = kOrder[i];
            vertices[i] = Vertex{px[c], py[c], 0, static_cast<float>(cx), static_cast<float>(cy),
                                 static_cast<float>(r), 0, 0, 0};
        }
        if (!vertex_append(buf, vertices, sizeof(Vertex), 6)) {
            for (const Vertex& v : vertices) {
                vertex_position_3d(buf, v.x, v.y, v.z);
                vertex_float4(buf, v.cx, v.cy, v.r, v.w);
                vertex_texcoord(buf, v.u, v.v);
            }
        }
        ++n;
    });
    line(10);
    vertex_end(buf);
    line(11);
    if (n != 0) {
        gpu_set_blendenable(true);
        gpu_set_blendmode_ext(kBlendOne, kBlendOne);
        shader_set(shd_drop_field);
        shader_set_uniform_f(shader_get_uniform(shd_drop_field, "u_k"_s), d[k]);
        vertex_submit(buf, kTriangleList, -1);
        shader_reset();
        gpu_set_blendmode(kBlendNormal);
        gpu_set_blendenable(false);
    }
    line(12);
    surface_reset_target();
    return Value();
}

} // namespace game
