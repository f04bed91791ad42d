// The pool stage of a water renderer while torv water is present: every
// pool instance near the view (torv surfaces and plain pools alike, curved
// surfaces left to their segments) as two quad records, one grown for the
// glow and one not, drawn into the first pool surface in visiting order and
// into a second one with each list reversed; the shader reads both, so
// that where quads overlap it sees the first and the last one visited.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::torv_pools {

using namespace level;

Var wd_arc{"wd_arc"}, pool_surf2{"pool_surf2"}, vb2{"vb2"};
Builtin variable_struct_exists{"variable_struct_exists"}, vertex_create_buffer{"vertex_create_buffer"};

} // namespace level::torv_pools

// water_torv_pools(controls, view x, view y)
kit::Value Script_water_torv_pools(kit::Args args)
{
    using namespace level::torv_pools;
    const Value controls = args[0], view_x = args[1], view_y = args[2];
    line(1);
    const Value st = statics([](const Value& s) { s[vb2] = vertex_create_buffer(); });
    line(2);
    if (!variable_struct_exists(controls, "pool_surf2"_s).Truth()) controls[pool_surf2] = -1;
    line(3);
    const Value qv = QV;
    if (surface_exists(controls[pool_surf2]).Truth() &&
        (surface_get_width(controls[pool_surf2]) != qv[cam_w] ||
         surface_get_height(controls[pool_surf2]) != qv[cam_h])) {
        surface_free(controls[pool_surf2]);
    }
    line(4);
    if (!surface_exists(controls[pool_surf2]).Truth()) {
        controls[pool_surf2] = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba32Float);
    }
    line(5);
    const double x0 = std::floor(view_x.Real()), y0 = std::floor(view_y.Real());
    const Value lists = Array(Array(), Array());
    line(6);
    const double m = Value(controls[glow_dist]).Real() + 32;
    const Value left = x0 - m, top = y0 - m, right = x0 + Value(qv[cam_w]).Real() + m,
                low = y0 + Value(qv[cam_h]).Real() + m;
    line(7);
    for (int i = 0; i < 2; ++i) {
        const Value outset = i == 0 ? Value(controls[glow_dist]) + 8 : Value(0);
        const Value list = lists[i];
        with(controls[pool_type], [&] {
            // Strict: a box that only touches the rectangle stays out.
            if (!(Value(bbox_right) > left && Value(bbox_left) < right && Value(bbox_bottom) > top &&
                  Value(bbox_top) < low)) {
                return;
            }
            // A curved surface is drawn by its segments.
            if (wd_arc.Peek() != nullptr) return;
            array_push(list, water_torv_quad(x0, y0, outset));
        });
    }
    line(8);
    water_torv_submit(controls[pools_vbuff], controls[default_format], controls[pool_surf], lists, false);
    line(9);
    water_torv_submit(st[vb2], controls[default_format], controls[pool_surf2], lists, true);
    return Value();
}

// water_torv_bind(controls): the drop-field switch off and the second pool
// surface bound, for the shader set now (the torv water shader).
kit::Value Script_water_torv_bind(kit::Args args)
{
    using namespace level::torv_pools;
    const Value controls = args[0];
    line(1);
    shader_set_uniform_i(shader_get_uniform(shd_water_torv, "u_drop_field"_s), 0);
    line(2);
    if (variable_struct_exists(controls, "pool_surf2"_s).Truth() && surface_exists(controls[pool_surf2]).Truth()) {
        texture_set_stage(shader_get_sampler_index(shd_water_torv, "u_PoolData2"_s),
                          surface_get_texture(controls[pool_surf2]));
    }
    return Value();
}

} // namespace game
