// The torv render pass: while torv water is present (and the drop field's
// float format is supported) it takes a water renderer's whole frame. The
// water is drawn into a surface of its own, a pixel larger than the camera
// each way, through a camera placed at the floored view position, with
// blending off; the surface then goes onto the frame at that position with
// filtering off, so the water's pixels sit on whole room pixels however the
// view moves. The drops reach the shader through the drop field.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::torv_render {

using namespace level;

Var cam{"cam"}, vb{"vb"}, u{"u"}, torv_surf{"torv_surf"}, drop_field{"drop_field"}, id{"id"}, tm{"tm"},
    block_asm{"asm"};
// The members of the handle struct (cam above and timer, slots of the
// renderer's names are members of it as well).
Var data{"data"}, pool{"pool"}, geyser{"geyser"}, drops{"drops"}, dims{"dims"}, screen{"screen"}, gray{"gray"},
    cap{"cap"}, bot{"bot"}, body{"body"}, glow{"glow"}, glow_c{"glow_c"}, mode{"mode"}, field{"field"}, k{"k"},
    blend{"blend"}, bias{"bias"};
GlobalVar water_torv_drop{"water_torv_drop"}, delta_time{"delta_time"};
Builtin variable_struct_exists{"variable_struct_exists"}, vertex_create_buffer{"vertex_create_buffer"},
    camera_create{"camera_create"}, camera_set_view_pos{"camera_set_view_pos"},
    camera_set_view_size{"camera_set_view_size"}, camera_apply{"camera_apply"},
    gpu_get_tex_mip_enable{"gpu_get_tex_mip_enable"}, gpu_set_tex_mip_enable{"gpu_set_tex_mip_enable"},
    gpu_get_alphatestenable{"gpu_get_alphatestenable"}, gpu_get_texfilter{"gpu_get_texfilter"},
    gpu_set_texfilter{"gpu_set_texfilter"}, layer_exists{"layer_exists"}, draw_surface{"draw_surface"},
    draw_tilemap{"draw_tilemap"}, tilemap_get_x{"tilemap_get_x"}, tilemap_get_y{"tilemap_get_y"},
    layer_get_x{"layer_get_x"}, layer_get_y{"layer_get_y"}, event_perform{"event_perform"};

constexpr int kStencilAlways = 8, kStencilReplace = 3, kStencilEqual = 3, kStencilKeep = 1;
constexpr int kEventDraw = 8;
// One frame of a 60-frames-a-second clock, in microseconds.
constexpr double kFrameMicroseconds = 16667;

// A surface member of controls freed when it exists at another height than
// the camera's (the renderer's own upkeep only looks at the width).
void FreeIfOtherHeight(const Value& controls, const Var& member, const Value& ch)
{
    if (surface_exists(controls[member]).Truth() && surface_get_height(controls[member]) != ch) {
        surface_free(controls[member]);
    }
}

} // namespace level::torv_render

// water_torv_render(controls, view x, view y)
kit::Value Script_water_torv_render(kit::Args args)
{
    using namespace level::torv_render;
    const Value controls = args[0], view_x = args[1], view_y = args[2];
    line(1);
    const Value st = statics([](const Value& s) {
        s[cam] = camera_create();
        s[vb] = vertex_create_buffer();
        const auto sampler = [](const char* name) {
            return shader_get_sampler_index(shd_water_torv, Value::String(name));
        };
        const auto uniform = [](const char* name) { return shader_get_uniform(shd_water_torv, Value::String(name)); };
        s[u] = Struct({{data, sampler("u_ShaderData")},
                       {pool, sampler("u_PoolData")},
                       {geyser, sampler("u_GeyserData")},
                       {drops, sampler("u_DropsData")},
                       {dims, uniform("u_v2Dimensions")},
                       {cam, uniform("u_camPos")},
                       {screen, uniform("u_screenDim")},
                       {timer, uniform("u_Timer")},
                       {gray, uniform("is_grayscale")},
                       {cap, uniform("surface_cap_col")},
                       {bot, uniform("surface_bot_col")},
                       {body, uniform("body_col")},
                       {glow, uniform("glow_dist")},
                       {glow_c, uniform("surface_glow_col")},
                       {slots, uniform("slots")},
                       {mode, uniform("u_sdf_mode")},
                       {field, uniform("u_drop_field")},
                       {k, uniform("u_drop_k")},
                       {blend, uniform("u_drop_blend")},
                       {bias, uniform("u_drop_bias")}});
    });
    const Value h = st[u];
    line(2);
    const Value qv = QV;
    const Value cw = qv[cam_w], ch = qv[cam_h];
    const Value x0 = std::floor(view_x.Real()), y0 = std::floor(view_y.Real());
    const Value W = cw + 1, H = ch + 1;
    line(3);
    if (!variable_struct_exists(controls, "torv_surf"_s).Truth()) controls[torv_surf] = -1;
    line(4);
    if (surface_exists(controls[torv_surf]).Truth() &&
        (surface_get_width(controls[torv_surf]) != W || surface_get_height(controls[torv_surf]) != H)) {
        surface_free(controls[torv_surf]);
    }
    line(5);
    if (!surface_exists(controls[torv_surf]).Truth()) controls[torv_surf] = surface_create(W, H);
    line(6);
    const Value mip = gpu_get_tex_mip_enable();
    gpu_set_tex_mip_enable(0);
    line(7);
    FreeIfOtherHeight(controls, pool_surf, ch);
    FreeIfOtherHeight(controls, geyser_surf, ch);
    line(8);
    controls[GetSurface]();
    line(9);
    gpu_set_blendenable(false);
    controls[BuildPoolsBuffer](view_x, view_y);
    controls[BuildGeysersBuffer](view_x, view_y);
    water_torv_drops(controls, view_x, view_y);
    gpu_set_blendenable(true);
    line(10);
    surface_set_target(controls[torv_surf]);
    const Value camera = st[cam];
    camera_set_view_pos(camera, x0, y0);
    camera_set_view_size(camera, W, H);
    camera_apply(camera);
    line(11);
    draw_clear_alpha(0, 0);
    line(12);
    gpu_set_stencil_enable(true);
    gpu_set_stencil_ref(1);
    draw_clear_stencil(0);
    gpu_set_stencil_func(kStencilAlways);
    gpu_set_stencil_pass(kStencilReplace);
    gpu_set_colourwriteenable(false, false, false, false);
    line(13);
    controls[WriteWaterPools]();
    controls[WriteWaterDrops]();
    controls[WriteWaterGeysers]();
    line(14);
    if (Value(controls[use_stencil_test]).Truth()) {
        gpu_set_stencil_ref(0);
        // Tile pixels that fail the alpha test cut no hole.
        const Value alpha_test = gpu_get_alphatestenable();
        gpu_set_alphatestenable(true);
        array_foreach(controls[tilemasks], method(self, anon_40_1_40_qvl_Script_water_torv_render));
        gpu_set_alphatestenable(alpha_test);
        array_foreach(controls[masks], method(self, anon_40_2_40_qvl_Script_water_torv_render));
    }
    line(15);
    gpu_set_colourwriteenable(true, true, true, true);
    line(16);
    buffer_seek(controls[buffer], kSeekStart, 0);
    buffer_set_surface(controls[buffer], controls[surface], 0);
    line(17);
    gpu_set_stencil_pass(kStencilKeep);
    gpu_set_stencil_func(kStencilEqual);
    gpu_set_stencil_fail(kStencilKeep);
    gpu_set_stencil_ref(1);
    line(18);
    gpu_set_blendenable(false);
    shader_set(shd_water_torv);
    line(19);
    texture_set_stage(h[data], surface_get_texture(controls[surface]));
    texture_set_stage(h[pool], surface_get_texture(controls[pool_surf]));
    water_torv_bind(controls);
    texture_set_stage(h[geyser], surface_get_texture(controls[geyser_surf]));
    texture_set_stage(h[drops], surface_get_texture(controls[drop_field]));
    line(20);
    const Value d = water_torv_drop;
    shader_set_uniform_f(h[slots], Value(controls[slots]) * controls[channel_params]);
    shader_set_uniform_f_array(h[dims], Array(cw, ch));
    shader_set_uniform_f_array(h[screen], Array(cw, ch));
    shader_set_uniform_f_array(h[cam], Array(x0, y0));
    shader_set_uniform_f(h[timer], controls[timer]);
    shader_set_uniform_i(h[gray], layer_exists("DeathFilter"_s).Truth() && layer_get_visible("DeathFilter"_s).Truth());
    shader_set_uniform_i(h[mode], controls[sdf_mode]);
    // The drops come from the field in this pass.
    shader_set_uniform_i(h[field], 1);
    shader_set_uniform_f(h[k], d[k]);
    shader_set_uniform_f(h[blend], d[blend]);
    shader_set_uniform_f(h[bias], d[bias]);
    shader_set_uniform_f_array(h[cap], controls[get_s_cap_col]());
    shader_set_uniform_f_array(h[bot], controls[get_s_bot_col]());
    shader_set_uniform_f_array(h[body], controls[get_body_col]());
    shader_set_uniform_f(h[glow], controls[glow_dist]);
    shader_set_uniform_f_array(h[glow_c], controls[get_glow_col]());
    line(21);
    const Value quad = st[vb];
    vertex_begin(quad, controls[vFormat]);
    vertex_position(quad, x0 + W, y0 + H);
    vertex_position(quad, x0 + W, y0);
    vertex_position(quad, x0, y0 + H);
    vertex_position(quad, x0, y0);
    vertex_end(quad);
    vertex_submit(quad, kTriangleStrip, -1);
    line(22);
    shader_reset();
    gpu_set_stencil_enable(false);
    gpu_set_blendenable(true);
    surface_reset_target();
    line(23);
    const Value filter = gpu_get_texfilter();
    gpu_set_texfilter(false);
    draw_surface(controls[torv_surf], x0, y0);
    gpu_set_texfilter(filter);
    gpu_set_tex_mip_enable(mip);
    line(24);
    controls[timer] = Value(controls[timer]) + Value(delta_time) / kFrameMicroseconds;
    return Value();
}

// The tile-mask drawer: a visible tile layer cuts its tiles out, drawn at
// their place in the room, unless a reactive block that owns the tilemap
// draws it itself; the block's Draw event runs in either case.
kit::Value Script_anon_40_1_40_qvl_Script_water_torv_render(kit::Args args)
{
    using namespace level::torv_render;
    const Value m = args[0];
    line(1);
    if (!layer_get_visible(m[layer_id]).Truth()) return Value();
    line(2);
    Value o = noone;
    const Value map = m[tilemap];
    with(obj_block_react, [&] {
        if (Value(tm) == map) o = id;
    });
    line(3);
    if (o == noone || !Value(o[block_asm]).Truth()) {
        draw_tilemap(map, Value(tilemap_get_x(map)) + layer_get_x(m[layer_id]),
                     Value(tilemap_get_y(map)) + layer_get_y(m[layer_id]));
    }
    line(4);
    if (o != noone) with(o, [&] { event_perform(kEventDraw, 0); });
    return Value();
}

// The mask drawer: the Draw event of every visible instance the mask
// designates. An entry naming an instance that has been destroyed
// designates nothing.
kit::Value Script_anon_40_2_40_qvl_Script_water_torv_render(kit::Args args)
{
    using namespace level::torv_render;
    const Value m = args[0];
    line(1);
    if (IsDestroyedInstance(m)) return Value();
    with(m, [&] {
        if (Value(visible).Truth()) event_perform(kEventDraw, 0);
    });
    return Value();
}

} // namespace game
