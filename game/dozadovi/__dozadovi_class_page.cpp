// A page of a text model: what is shown at one time. It owns one vertex
// buffer per material its glyphs use (made while the generator writes them,
// closed when it ends, frozen once drawn in a later frame), the page's
// layout results, and on request a grid of each glyph's code and box. Every
// buffer and grid is listed for the library tick, which frees them when the
// page is collected without having been flushed.

#include <algorithm>
#include <cmath>

#include "game/dozadovi/DozadoviModel.h"
#include "game/kit/Shaders.h"
#include "game/kit/VertexSubmit.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dozadovi_class_page {

// A quad in the page buffers' format: six vertices of 44 bytes.
constexpr double kQuadBytes = 6 * 44;
// The most a page's first buffer starts with; a larger page grows it.
constexpr double kLargestFirstBuffer = 16 << 20;

// Takes a handle out of a pair of collection lists, when it is listed.
void Unlist(const Value& refs, const Value& ids, const Value& handle)
{
    const Value index = __dozadovi_array_find_index(ids, handle);
    if (index >= 0) {
        array_delete(refs, index, 1);
        array_delete(ids, index, 1);
    }
}

// The uniform handles the submit's statics hold, kept here too by the same
// init (which runs again for a new game's statics): a handle never changes
// once looked up.
struct Handles {
    Value u_fRenderType;
    Value u_vTexel;
    Value u_fSDFRange;
    Value u_fSDFThicknessOffset;
    Value u_fSecondDraw;
};
Handles handles;

} // namespace dozadovi_class_page

// __dozadovi_class_page()
Value Script___dozadovi_class_page(Args)
{
    statics([](const Value& s) {
        s[__dozadovi_state] = __dozadovi_system()[__state];
        s[__gc_vbuff_refs] = __dozadovi_system()[__cache_state][__gc_vbuff_refs];
        s[__gc_vbuff_ids] = __dozadovi_system()[__cache_state][__gc_vbuff_ids];
        s[__gc_grid_refs] = __dozadovi_system()[__cache_state][__gc_grid_refs];
        s[__gc_grid_ids] = __dozadovi_system()[__cache_state][__gc_grid_ids];
        s[__submit] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_page);
        s[__freeze] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_page);
        s[__get_line_data] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_page);
        s[__get_glyph_data] = method(undefined, anon_40_4_40_qvl_Script___dozadovi_class_page);
        s[__get_vertex_buffer] = method(undefined, anon_40_5_40_qvl_Script___dozadovi_class_page);
        s[__ensure_glyph_grid] = method(undefined, anon_40_6_40_qvl_Script___dozadovi_class_page);
        s[__finalize_vertex_buffers] = method(undefined, anon_40_7_40_qvl_Script___dozadovi_class_page);
        s[__flush] = method(undefined, anon_40_8_40_qvl_Script___dozadovi_class_page);
    });
    line(1);
    __text = ""_s;
    __glyph_grid = undefined;
    __created_frame = Value(__dozadovi_state)[__frames];
    __frozen = undefined;
    __character_count = 0;
    __glyph_start = undefined;
    __glyph_end = undefined;
    __glyph_count = 0;
    __line_start = undefined;
    __line_end = undefined;
    __line_count = 0;
    __line_data_array = undefined;
    __width = 0;
    __height = 0;
    __min_x = 0;
    __min_y = 0;
    __max_x = 0;
    __max_y = 0;
    __vertex_buffer_array = ConstArray();
    __texture_to_vertex_buffer_dict = Struct({});
    __char_events = Struct({});
    __line_events = Struct({});
    __region_array = ConstArray();
    return undefined;
}

// __submit(second_draw)
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_page(Args args)
{
    using dozadovi_class_page::handles;
    statics([](const Value& s) {
        s[_u_fRenderType] = handles.u_fRenderType = shader_get_uniform(__dozadovi_text_shader, "u_fRenderType"_s);
        s[_u_vTexel] = handles.u_vTexel = shader_get_uniform(__dozadovi_text_shader, "u_vTexel"_s);
        s[_u_fSDFRange] = handles.u_fSDFRange = shader_get_uniform(__dozadovi_text_shader, "u_fSDFRange"_s);
        s[_u_fSDFThicknessOffset] = handles.u_fSDFThicknessOffset =
            shader_get_uniform(__dozadovi_text_shader, "u_fSDFThicknessOffset"_s);
        s[_u_fSecondDraw] = handles.u_fSecondDraw = shader_get_uniform(__dozadovi_text_shader, "u_fSecondDraw"_s);
    });
    const bool second_draw = args[0].Truth();
    line(1);
    if (__frozen != true && __created_frame < __dozadovi_state[__frames]) self[__freeze]();
    line(2);
    const Value records = __vertex_buffer_array;
    const int32_t count = records.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        // The record is read where the list holds it: a copy would count a
        // reference in an object read nowhere else here.
        const Value material = records[Value(i)][__material];
        const Value buffer = records[Value(i)][__vertex_buffer];
        const Value bilinear = material[__bilinear];
        Value old_filter;
        if (!is_undefined(bilinear)) {
            old_filter = gpu_get_tex_filter();
            gpu_set_tex_filter(bilinear);
        }
        auto submit = [&] { kit::vertex_submit(buffer, pr_trianglelist, material[__texture]); };
        auto second = [&] {
            if (!second_draw) return;
            kit::shader_set_uniform_f(handles.u_fSecondDraw, 1);
            submit();
            kit::shader_set_uniform_f(handles.u_fSecondDraw, 0);
        };
        const Value type = material[__render_type];
        if (type == 0) {
            kit::shader_set_uniform_f(handles.u_fRenderType, 0);
            submit();
        } else if (type == 2) {
            kit::shader_set_uniform_f(handles.u_fRenderType, 2);
            kit::shader_set_uniform_f(handles.u_vTexel, material[__texel_width], material[__texel_height]);
            kit::shader_set_uniform_f(handles.u_fSDFRange, nullish(material[__sdf_pxrange], 0));
            kit::shader_set_uniform_f(handles.u_fSDFThicknessOffset,
                                      Value(__dozadovi_state)[__sdf_thickness_offset] +
                                          nullish(material[__sdf_thickness_offset], 0));
            submit();
            second();
        } else if (type == 1) {
            kit::shader_set_uniform_f(handles.u_fRenderType, 1);
            submit();
            second();
        }
        if (!is_undefined(bilinear)) gpu_set_tex_filter(old_filter);
    }
    return undefined;
}

// __freeze()
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_page(Args)
{
    line(1);
    if (__frozen == true) return undefined;
    const Value records = __vertex_buffer_array;
    const int32_t count = records.ArrayLength();
    for (int32_t i = 0; i < count; ++i) vertex_freeze(Value(records[Value(i)])[__vertex_buffer]);
    __frozen = true;
    return undefined;
}

// __get_line_data(index)
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_page(Args args)
{
    line(1);
    const double last = Value(__line_count).Real() - 1;
    const double index = std::trunc(std::clamp(args[0].Real(), 0.0, std::max(last, 0.0)));
    return Value(__line_data_array)[Value(index)];
}

// __get_glyph_data(index)
Value Script_anon_40_4_40_qvl_Script___dozadovi_class_page(Args args)
{
    line(1);
    const Value grid = __glyph_grid;
    const Value index = args[0];
    if (index < 0) {
        const Value edge = ds_grid_get(grid, 0, 1);
        return Struct({{unicode, 0},
                       {left, edge},
                       {top, ds_grid_get(grid, 0, 2)},
                       {right, edge},
                       {bottom, ds_grid_get(grid, 0, 4)},
                       {y_offset, ds_grid_get(grid, 0, 5)}});
    }
    line(2);
    const double column = std::trunc(std::min(index.Real(), Value(__glyph_count).Real() - 1));
    return Struct({{unicode, ds_grid_get(grid, column, 0)},
                   {left, ds_grid_get(grid, column, 1)},
                   {top, ds_grid_get(grid, column, 2)},
                   {right, ds_grid_get(grid, column, 3)},
                   {bottom, ds_grid_get(grid, column, 4)},
                   {y_offset, ds_grid_get(grid, column, 5)}});
}

// __get_vertex_buffer(material)
Value Script_anon_40_5_40_qvl_Script___dozadovi_class_page(Args args)
{
    Value s = statics([](const Value& s) { s[_vertex_format] = undefined; });
    const Value material = args[0];
    line(1);
    const Value record = struct_get(__texture_to_vertex_buffer_dict, material[__key]);
    if (!is_undefined(record)) return record[__vertex_buffer];
    line(2);
    if (is_undefined(s[_vertex_format])) {
        vertex_format_begin();
        vertex_format_add_position_3d();
        vertex_format_add_normal();
        vertex_format_add_colour();
        vertex_format_add_texcoord();
        vertex_format_add_custom(2, 2);
        s[_vertex_format] = vertex_format_end();
    }
    line(3);
    // The page's first buffer has room for a quad of every glyph of the
    // page (up to a bound), so that a page of one material is written
    // without regrowing it.
    const Value count = __glyph_count;
    const double glyphs = is_undefined(count) ? 0 : count.Real();
    const bool first = Value(__vertex_buffer_array).ArrayLength() == 0 && glyphs > 0;
    const Value buffer =
        first ? vertex_create_buffer_ext(std::min(glyphs * dozadovi_class_page::kQuadBytes,
                                                dozadovi_class_page::kLargestFirstBuffer))
              : vertex_create_buffer();
    vertex_begin(buffer, s[_vertex_format]);
    line(4);
    array_push(__gc_vbuff_refs, weak_ref_create(self));
    array_push(__gc_vbuff_ids, buffer);
    line(5);
    const Value entry = Struct({{__vertex_buffer, buffer}, {__material, material}});
    array_push(__vertex_buffer_array, entry);
    variable_struct_set(__texture_to_vertex_buffer_dict, material[__key], entry);
    return buffer;
}

// __ensure_glyph_grid()
Value Script_anon_40_6_40_qvl_Script___dozadovi_class_page(Args)
{
    line(1);
    if (is_undefined(__glyph_grid)) {
        __glyph_grid = ds_grid_create(__glyph_count, 6);
        array_push(__gc_grid_refs, weak_ref_create(self));
        array_push(__gc_grid_ids, __glyph_grid);
    }
    return __glyph_grid;
}

// __finalize_vertex_buffers(freeze)
Value Script_anon_40_7_40_qvl_Script___dozadovi_class_page(Args args)
{
    const Value freeze = args[0];
    line(1);
    const Value records = __vertex_buffer_array;
    const int32_t count = records.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        const Value buffer = Value(records[Value(i)])[__vertex_buffer];
        vertex_end(buffer);
        if (freeze) vertex_freeze(buffer);
    }
    __frozen = freeze;
    return undefined;
}

// __flush()
Value Script_anon_40_8_40_qvl_Script___dozadovi_class_page(Args)
{
    line(1);
    const Value records = __vertex_buffer_array;
    const int32_t count = records.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        const Value buffer = Value(records[Value(i)])[__vertex_buffer];
        vertex_delete_buffer(buffer);
        dozadovi_class_page::Unlist(__gc_vbuff_refs, __gc_vbuff_ids, buffer);
    }
    line(2);
    __texture_to_vertex_buffer_dict = Struct({});
    array_resize(__vertex_buffer_array, 0);
    line(3);
    if (!is_undefined(__glyph_grid)) {
        dozadovi_class_page::Unlist(__gc_grid_refs, __gc_grid_ids, __glyph_grid);
        ds_grid_destroy(__glyph_grid);
        __glyph_grid = undefined;
    }
    return undefined;
}

} // namespace game
