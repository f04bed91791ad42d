// The spreading of the drop records over the drops surface: the drop
// propagation shader drawn over the whole surface ceil(log2(camera width))
// times, each pass reading the last one's result from one surface and
// writing the other, its step doubling; drops_surf names the surface
// written last.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game::level {

namespace water_drop_propagation {

GlobalVar view_current{"view_current"};

} // namespace water_drop_propagation

void PropagateDrops()
{
    using namespace water_drop_propagation;
    line(4);
    Value target = drops_ping_pong_surf, source = drops_surf;
    const Value qv = QV;
    const Value W = qv[cam_w], H = qv[cam_h];
    // A camera one pixel wide (or none) needs no pass.
    const int n = W.Real() > 1 ? static_cast<int>(std::ceil(std::log2(W.Real()))) : 0;
    const Value view = view_current;
    const Value w = view_get_wport(view), h = view_get_hport(view);
    line(5);
    const Value shader = shd_drop_propagation;
    const Value f_factor = shader_get_uniform(shader, "f_factor"_s);
    const Value s_surface = shader_get_sampler_index(shader, "s_surface"_s);
    const Value v2_camera_dims = shader_get_uniform(shader, "v2_camera_dims"_s);
    const Value v2_viewport_dims = shader_get_uniform(shader, "v2_viewport_dims"_s);
    shader_set(shader);
    shader_set_uniform_f_array(v2_camera_dims, Array(W, H));
    shader_set_uniform_f_array(v2_viewport_dims, Array(w, h));
    line(6);
    for (int i = 0; i < n; ++i) {
        surface_set_target(target);
        gpu_set_alphatestenable(false);
        texture_set_stage(s_surface, surface_get_texture(source));
        shader_set_uniform_f(f_factor, static_cast<double>(int64_t{1} << i));
        draw_rectangle(0, 0, W, H, false);
        surface_reset_target();
        const Value written = target;
        target = source;
        source = written;
    }
    line(7);
    gpu_set_alphatestenable(true);
    shader_reset();
    line(8);
    // An odd number of passes ends on the ping-pong surface: the members
    // trade handles so that drops_surf names the surface written last.
    if (target == Value(drops_surf)) {
        const Value written = drops_ping_pong_surf;
        drops_ping_pong_surf = drops_surf;
        drops_surf = written;
    }
}

} // namespace game::level
