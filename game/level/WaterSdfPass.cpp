// The renderer's pass of each frame: the surfaces, records and stencil
// marks prepared, then one quad over the view drawn with the water shader
// where the stencil is 1, the animation clock advanced. While the torv render
// path draws the liquid it takes the whole frame.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_sdf_pass {

using namespace level;

GlobalVar application_surface{"application_surface"}, delta_time{"delta_time"};
Builtin gpu_get_tex_mip_enable{"gpu_get_tex_mip_enable"}, gpu_set_tex_mip_enable{"gpu_set_tex_mip_enable"},
    layer_exists{"layer_exists"}, draw_surface_ext{"draw_surface_ext"};

constexpr int kStencilKeep = 1, kStencilEqual = 3;
// One frame of a 60-frames-a-second clock, in microseconds.
constexpr double kFrameMicroseconds = 16667;

// 1 when the room's "DeathFilter" layer exists and shows.
int Grayscale()
{
    // The existence test comes first and short-circuits, so the visibility of the layer is asked
    // only in a room that has one; a room without it draws in colour.
    return layer_exists("DeathFilter"_s).Truth() && layer_get_visible("DeathFilter"_s).Truth() ? 1 : 0;
}

} // namespace level::water_sdf_pass

// RenderSDF(view x, view y)
kit::Value Script_anon_40_13_40_qvl_Script_WaterControls(kit::Args args)
{
    using namespace level::water_sdf_pass;
    const Value view_x = args[0], view_y = args[1];
    line(1);
    const bool debug = Value(debug_water_surface_texture).Truth();
    line(2);
    // This return comes before any graphics state is changed, so nothing needs restoring on that
    // path, and the timer below is not advanced by this method either.
    if (water_torv_lowres(pool_type).Truth()) return water_torv_render(self, view_x, view_y);
    line(3);
    const Value w = surface_get_width(application_surface), h = surface_get_height(application_surface);
    line(4);
    // The caller's mipmap setting is kept here and put back after the draw; a return added in
    // between would leave mipmapping off for whatever is drawn next.
    const Value mip = gpu_get_tex_mip_enable();
    gpu_set_tex_mip_enable(0);
    line(5);
    {
        // The corners go bottom right, top right, bottom left, top left, the order a triangle
        // strip needs to cover the rectangle. With the view at (100, 50) and a 480 by 270 camera
        // they are (580, 320), (580, 50), (100, 320), (100, 50).
        const Value qv = QV;
        const Value vb = vbuff, right = view_x + qv[cam_w], low = view_y + qv[cam_h];
        vertex_begin(vb, vFormat);
        vertex_position(vb, right, low);
        vertex_position(vb, right, view_y);
        vertex_position(vb, view_x, low);
        vertex_position(vb, view_x, view_y);
        vertex_end(vb);
    }
    line(6);
    self[WriteToSurface](view_x, view_y);
    line(7);
    const bool torv = water_torv_on(pool_type).Truth();
    // Torv water that gets this far was turned down by water_torv_lowres: the float surface format
    // is unsupported or water_torv_alt is set.
    const Value shader = torv ? Value(shd_water_torv) : Value(shd_water);
    line(8);
    // Looked up every frame: the two shaders share the names.
    const Value u_ShaderData = shader_get_sampler_index(shader, "u_ShaderData"_s);
    const Value u_PoolData = shader_get_sampler_index(shader, "u_PoolData"_s);
    const Value u_GeyserData = shader_get_sampler_index(shader, "u_GeyserData"_s);
    const Value u_DropsData = shader_get_sampler_index(shader, "u_DropsData"_s);
    const Value u_v2Dimensions = shader_get_uniform(shader, "u_v2Dimensions"_s);
    const Value u_camPos = shader_get_uniform(shader, "u_camPos"_s);
    const Value u_screenDim = shader_get_uniform(shader, "u_screenDim"_s);
    const Value u_Timer = shader_get_uniform(shader, "u_Timer"_s);
    const Value is_grayscale = shader_get_uniform(shader, "is_grayscale"_s);
    const Value surface_cap_col = shader_get_uniform(shader, "surface_cap_col"_s);
    const Value surface_bot_col = shader_get_uniform(shader, "surface_bot_col"_s);
    const Value body_col = shader_get_uniform(shader, "body_col"_s);
    const Value u_glow_dist = shader_get_uniform(shader, "glow_dist"_s);
    const Value surface_glow_col = shader_get_uniform(shader, "surface_glow_col"_s);
    const Value u_slots = shader_get_uniform(shader, "slots"_s);
    const Value u_sdf_mode = shader_get_uniform(shader, "u_sdf_mode"_s);
    line(9);
    // Only the pixels the marks left at 1 are drawn.
    gpu_set_stencil_pass(kStencilKeep);
    // With a reference of 1, equality passes only on marked pixels. Both outcomes keep the stencil
    // value, so drawing the quad does not alter the marks.
    gpu_set_stencil_func(kStencilEqual);
    gpu_set_stencil_fail(kStencilKeep);
    gpu_set_stencil_ref(1);
    line(10);
    // The shader has to be current before the textures and uniforms below are set, since they
    // apply to the active shader.
    shader_set(shader);
    line(11);
    texture_set_stage(u_ShaderData, surface_get_texture(surface));
    texture_set_stage(u_PoolData, surface_get_texture(pool_surf));
    line(12);
    if (torv) water_torv_bind(self);
    line(13);
    texture_set_stage(u_GeyserData, surface_get_texture(geyser_surf));
    texture_set_stage(u_DropsData, surface_get_texture(drops_surf));
    line(14);
    {
        const Value qv = QV;
        // This is the length of one parameter row in numbers, not bytes: 16 slots of 4 give 64,
        // and WriteWaterGeysers starts its row at 2 * 64 * bytes_per_param.
        shader_set_uniform_f(u_slots, Value(slots) * channel_params);
        shader_set_uniform_f(u_v2Dimensions, qv[cam_w], qv[cam_h]);
        shader_set_uniform_f(u_screenDim, w, h);
        shader_set_uniform_f(u_camPos, qv[cam_x], qv[cam_y]);
        shader_set_uniform_f(u_Timer, timer);
        shader_set_uniform_i(is_grayscale, Grayscale());
        shader_set_uniform_i(u_sdf_mode, sdf_mode);
        shader_set_uniform_f_array(surface_cap_col, self[get_s_cap_col]());
        shader_set_uniform_f_array(surface_bot_col, self[get_s_bot_col]());
        shader_set_uniform_f_array(body_col, self[get_body_col]());
        shader_set_uniform_f(u_glow_dist, glow_dist);
        shader_set_uniform_f_array(surface_glow_col, self[get_glow_col]());
    }
    line(15);
    // The -1 means no base texture; the shader reads from the samplers bound above.
    vertex_submit(vbuff, kTriangleStrip, -1);
    line(16);
    shader_reset();
    line(17);
    // Later draws would otherwise still be limited to the marked pixels.
    gpu_set_stencil_enable(false);
    line(18);
    if (debug) {
        // With blending off, the geyser surface's transparent texels overwrite the picture too, so
        // its whole extent shows.
        gpu_set_blendenable(false);
        if (Value(pool_type) == Value(obj_water)) {
            const Value qv = QV;
            // The size of one application surface pixel in room units: a 480 wide camera on a 1920
            // wide surface gives 0.25. It serves as both the scale and a one-pixel inset from the
            // camera's corner.
            const Value sx = Value(qv[cam_w]) / w, sy = Value(qv[cam_h]) / h;
            draw_surface_ext(geyser_surf, Value(qv[cam_x]) + sx, Value(qv[cam_y]) + sy, sx, sy, 0, 16777215, 1);
        }
        gpu_set_blendenable(true);
    }
    line(19);
    gpu_set_tex_mip_enable(mip);
    line(20);
    // The slime's waves run at 0.8 of the water's.
    const Value step = Value(delta_time) / kFrameMicroseconds;
    // Scaling by elapsed time keeps the speed independent of the frame rate: 33334 microseconds
    // advance water by 2 and other liquids by 1.6. The quad above was drawn with the value before
    // this step.
    timer += Value(pool_type) == Value(obj_water) ? step : step * 0.8;
    return Value();
}

} // namespace game
