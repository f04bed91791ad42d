// The spreading of the drop records over the drops surface: the drop
// propagation shader drawn over the whole surface ceil(log2(camera width))
// times, each pass reading the last one's result from one surface and
// writing the other, its step doubling; drops_surf names the surface
// written last.
//
// A field with no record anywhere spreads to nothing: every pass writes
// zero from zero. While both surfaces are known to hold that, the passes'
// draws would leave every texel as it is, so they are left out until a
// drop is drawn or either surface is written by anything else; the handles
// are exchanged as ever.

#include <cmath>
#include <cstdint>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game::level {

namespace water_drop_propagation {

GlobalVar view_current{"view_current"};
Builtin gpu_get_blendenable{"gpu_get_blendenable"}, gpu_get_stencil_enable{"gpu_get_stencil_enable"},
    gpu_get_ztestenable{"gpu_get_ztestenable"}, gpu_get_cullmode{"gpu_get_cullmode"},
    gpu_get_colourwriteenable{"gpu_get_colourwriteenable"}, shader_is_compiled{"shader_is_compiled"};

// Whether each pass's rectangle of W x H replaces every texel of both
// surfaces with what the shader writes: nothing blends, tests, culls or
// masks it, and it covers them.
bool PassesOverwrite(const Value& a, const Value& b, const Value& W, const Value& H)
{
    if (gpu_get_blendenable().Truth() || gpu_get_stencil_enable().Truth() || gpu_get_ztestenable().Truth()) {
        return false;
    }
    if (gpu_get_cullmode() != Value(0)) return false;
    const Value writes = gpu_get_colourwriteenable();
    for (int i = 0; i < 4; ++i) {
        if (!Value(writes[i]).Truth()) return false;
    }
    for (const Value* s : {&a, &b}) {
        if (surface_get_width(*s) > W || surface_get_height(*s) > H) return false;
    }
    return shader_is_compiled(shd_drop_propagation).Truth();
}

} // namespace water_drop_propagation

void PropagateDrops(bool dropsDrawn)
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
    // drops_surf holds what its clear leaves; with no record drawn since,
    // passes that overwrite leave both surfaces zero, and when the
    // ping-pong surface is zero already they change nothing.
    const bool overwrite = !dropsDrawn && n > 0 && PassesOverwrite(source, target, W, H);
    const bool still = overwrite && Holds(target, Held::NoRecord);
    // Passes that overwrite write no depth or stencil: a cleared surface
    // stays as cleared.
    const Held target_after = Holds(target, Held::ClearedTransparent) ? Held::ClearedTransparent : Held::NoRecord;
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
        if (!still) {
            surface_set_target(target);
            gpu_set_alphatestenable(false);
            texture_set_stage(s_surface, surface_get_texture(source));
            shader_set_uniform_f(f_factor, static_cast<double>(int64_t{1} << i));
            draw_rectangle(0, 0, W, H, false);
            surface_reset_target();
        }
        const Value written = target;
        target = source;
        source = written;
    }
    line(7);
    gpu_set_alphatestenable(true);
    shader_reset();
    // Passes that may not overwrite could carry what the ping-pong surface
    // held into drops_surf from the second pass on.
    if (!dropsDrawn && (overwrite || n < 2)) NoteHeld(drops_surf, Held::ClearedTransparent);
    if (overwrite) NoteHeld(drops_ping_pong_surf, target_after);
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
