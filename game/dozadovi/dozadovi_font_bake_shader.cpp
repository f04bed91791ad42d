// Font baking: every glyph of a raster font drawn into a cell of its own on
// a surface, that surface run once through an effect shader onto a second,
// the result made a sprite, and a new font registered whose glyphs point
// into it. The five presets choose a bake shader, set its uniforms and give
// the room the effect needs around each glyph.

#include <algorithm>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {


// A colour argument of the presets: a name from the colour table (its low
// 24 bits) or a number used as it is.
Value BakeColour(const Value& colour)
{
    if (!is_string(colour)) return colour;
    Value found = variable_struct_get(__dozadovi_config_colours(), colour);
    if (is_undefined(found)) __dozadovi_error("Colour \""_s + colour + "\" not recognised"_s);
    return integer(found.Int64() & 0xFFFFFF);
}

// Sets the preset's uniforms on the shader, which keeps them until the bake
// sets the shader again for its pass.
template <class Uniforms>
void WithShader(const ShaderAsset& shader, const Uniforms& set_uniforms)
{
    shader_set(shader);
    set_uniforms();
    shader_reset();
}

void SetColourUniform(const ConstString& uniform, const Value& colour)
{
    shader_set_uniform_f(shader_get_uniform(shader_current(), uniform), colour_get_red(colour) / 255,
                         colour_get_green(colour) / 255, colour_get_blue(colour) / 255);
}

// The bake shaders, by their place in the game's shader table.
constexpr ShaderAsset kOutlineAndShadow1{17};
constexpr ShaderAsset kOutlineAndShadow3{18};
constexpr ShaderAsset kOutlineAndShadow2{19};
constexpr ShaderAsset kShadowOnly{20};
constexpr ShaderAsset kOutline4Dir{21};
constexpr ShaderAsset kOutline8Dir2px{22};
constexpr ShaderAsset kOutline8Dir{23};
constexpr ShaderAsset kShadow{24};

// Whether the shader is one of the presets', each of which gives an empty
// texel, and any texel whose neighbourhood is empty, as the page was cleared
// (white, alpha 0).
bool KeepsEmptyTexels(const Value& shader)
{
    for (const ShaderAsset& preset : {kOutlineAndShadow1, kOutlineAndShadow3, kOutlineAndShadow2, kShadowOnly,
                                      kOutline4Dir, kOutline8Dir2px, kOutline8Dir, kShadow}) {
        if (shader == Value(preset)) return true;
    }
    return false;
}

// The pass of the first page through the shader onto the second (its
// target). The cells fill a band at the top of the page: under a preset's
// shader the rows out of an effect's reach of the band come out as they were
// cleared, so only the band and, for a sampler that wraps, the page's last
// rows run through it. Each row drawn is drawn by the
// same quad as in a whole pass, so its pixels are those a whole pass makes.
void PassThroughShader(const Value& surface_a, const Value& shader, const Value& texture_size,
                       const Value& page_height, const Value& used, const Value& reach)
{
    if (!KeepsEmptyTexels(shader) || used + reach * 2 >= page_height) {
        draw_surface(surface_a, 0, 0);
        return;
    }
    Value saved_scissor = gpu_get_scissor();
    gpu_set_scissor(0, 0, texture_size, used + reach);
    draw_surface(surface_a, 0, 0);
    gpu_set_scissor(0, page_height - reach, texture_size, reach);
    draw_surface(surface_a, 0, 0);
    gpu_set_scissor(saved_scissor);
}

// The height of the bake's pages: the cells' band, an effect's reach below
// it and, for a sampler that wraps, above its top row, in the fewest rows of
// a power of two (so a cell's texture coordinates stay exact), never more
// than the texture size. The pages are texture-size wide, so the cells lie
// where a square page would have them; a page of a few glyph rows in place
// of a square one keeps a dozen baked fonts from holding tens of megabytes
// each of empty texels.
Value PageHeight(const Value& texture_size, const Value& used, const Value& reach)
{
    Value height = 1;
    while (height < texture_size && used + reach * 2 >= height) height = height * 2;
    return height < texture_size ? height : texture_size;
}

} // namespace

// dozadovi_font_bake_shader(source, new_name, shader, border, left_pad, top_pad,
//                           right_pad, bottom_pad, advance_delta, filter, texture_size, effects_baked)
Value Script_dozadovi_font_bake_shader(Args args)
{
    Value s = statics([](const Value& s) {
        s[_font_data_map] = __dozadovi_system()[__font_data_map];
        s[_vertex_format] = undefined;
    });
    Value source_name = args[0];
    Value new_name = args[1];
    Value shader = args[2];
    Value border = args[3];
    Value left_pad = args[4];
    Value top_pad = args[5];
    Value right_pad = args[6];
    Value bottom_pad = args[7];
    Value advance_delta = args[8];
    Value filter = args[9];
    Value texture_size = args.opt(10, 2048);
    Value effects_baked = args.opt(11, false);

    line(3);
    if (!is_string(source_name) || !is_string(new_name)) {
        __dozadovi_error("Fonts should be specified using their name as a string.\n(Input was an invalid datatype)"_s);
    }
    if (source_name == new_name) __dozadovi_error("Source font and new font cannot share the same name"_s);
    Value source = ds_map_find_value(s[_font_data_map], source_name);
    if (!is_struct(source)) {
        __dozadovi_error("Source font \""_s + source_name + "\" not found\n\""_s + new_name +
                         "\" will not be available"_s);
    }
    if (source[__render_type] == 1) __dozadovi_error("Source font cannot already have effects baked into it"_s);
    if (source[__render_type] == 2) __dozadovi_error("Source font cannot be an SDF font"_s);

    line(4);
    source[__ensure_material_textures_fetched]();
    source[__ensure_texel_data]();

    line(5);
    Value source_grid = source[__glyph_data_grid];
    const int32_t n = ds_grid_width(source_grid).Int();

    line(6);
    Value font = New(__dozadovi_class_font, new_name, n, undefined, false, true);
    line(7);
    source[__copy_to](font, false);
    line(8);
    font[__bilinear] = filter;
    font[__runtime] = true;
    line(9);
    if (effects_baked) font[__render_type] = 1;

    line(10);
    Value grid = font[__glyph_data_grid];
    Value batches = ds_map_create();
    Value x = 0, y = 0, row_height = 0;

    line(11);
    for (int32_t i = 0; i < n; ++i) {
        Value material = ds_grid_get(source_grid, i, GLYPH_MATERIAL);
        Value texture = material[__texture];
        if (is_undefined(texture)) continue;
        if (!texture_is_ready(texture)) {
            __dozadovi_error(string("Font \"{0}\" texture {1} not ready.\nIs the source graphic in an unloaded or "
                                    "unfetched dynamic texture group?\nMaterial debug name:\"{2}\"\nMaterial "
                                    "key:\"{3}\""_s,
                                    source_name, string(texture), material[__debug_font_name], material[__key]));
        }
        Value w = ds_grid_get(source_grid, i, GLYPH_WIDTH);
        Value h = ds_grid_get(source_grid, i, GLYPH_HEIGHT);
        Value u_left = ds_grid_get(source_grid, i, GLYPH_U_LEFT);
        Value v_top = ds_grid_get(source_grid, i, GLYPH_V_TOP);
        Value u_right = ds_grid_get(source_grid, i, GLYPH_U_RIGHT);
        Value v_bottom = ds_grid_get(source_grid, i, GLYPH_V_BOTTOM);
        Value cell_width = w + border + left_pad + right_pad;
        Value cell_height = h + border + top_pad + bottom_pad;

        // A cell that starts a new row is tested in that row, so no cell
        // lands past the bottom (or, wider than the page, past the right) of
        // the surface.
        if (x + cell_width >= texture_size) {
            x = 0;
            y = y + row_height;
            row_height = 0;
        }
        if (y + cell_height >= texture_size || x + cell_width >= texture_size) {
            __dozadovi_error("No space left on "_s + string(texture_size) + "x"_s + string(texture_size) +
                             " texture page\nPlease increase the size of the texture page"_s);
        }

        Value key = string(texture);
        Value batch = ds_map_find_value(batches, key);
        if (is_undefined(batch)) {
            if (is_undefined(s[_vertex_format])) {
                vertex_format_begin();
                vertex_format_add_position();
                vertex_format_add_color();
                vertex_format_add_texcoord();
                s[_vertex_format] = vertex_format_end();
            }
            Value buffer = vertex_create_buffer();
            vertex_begin(buffer, s[_vertex_format]);
            batch = Struct({{__vertex_buffer, buffer}, {__texture, texture}});
            ds_map_set(batches, key, batch);
        }
        Value buffer = batch[__vertex_buffer];

        Value left = left_pad + x, top = top_pad + y;
        Value right = left + w, bottom = top + h;
        auto corner = [&](const Value& px, const Value& py, const Value& u, const Value& v) {
            vertex_position(buffer, px, py);
            vertex_colour(buffer, 0xFFFFFF, 1);
            vertex_texcoord(buffer, u, v);
        };
        corner(left, top, u_left, v_top);
        corner(right, top, u_right, v_top);
        corner(left, bottom, u_left, v_bottom);
        corner(right, top, u_right, v_top);
        corner(right, bottom, u_right, v_bottom);
        corner(left, bottom, u_left, v_bottom);

        ds_grid_set(grid, i, GLYPH_U_LEFT, x);
        ds_grid_set(grid, i, GLYPH_V_TOP, y);
        ds_grid_set(grid, i, GLYPH_U_RIGHT, x + w + left_pad + right_pad);
        ds_grid_set(grid, i, GLYPH_V_BOTTOM, y + h + top_pad + bottom_pad);

        x = x + cell_width;
        row_height = cell_height > row_height ? cell_height : row_height;
    }

    line(12);
    // An effect reaches no farther from a glyph than the room its cell
    // leaves around it; a texel more for a filtered sampler.
    Value reach = border + left_pad + top_pad + right_pad + bottom_pad + 2;
    Value page_height = PageHeight(texture_size, y + row_height, reach);
    Value surface_a = surface_create(texture_size, page_height);
    surface_set_target(surface_a);
    draw_clear_alpha(0xFFFFFF, 0);
    gpu_set_blendenable(false);
    Value records = ds_map_values_to_array(batches);
    const int32_t batch_count = records.ArrayLength();
    for (int32_t b = 0; b < batch_count; ++b) {
        Value record = records[Value(b)];
        Value buffer = record[__vertex_buffer];
        vertex_end(buffer);
        vertex_submit(buffer, pr_trianglelist, record[__texture]);
        vertex_delete_buffer(buffer);
    }
    ds_map_destroy(batches);

    line(13);
    Value surface_b = surface_create(texture_size, page_height);
    gpu_set_blendenable(true);
    surface_reset_target();

    line(14);
    Value texture_a = surface_get_texture(surface_a);
    surface_set_target(surface_b);
    draw_clear_alpha(0xFFFFFF, 0);
    Value saved_filter = gpu_get_tex_filter();
    gpu_set_tex_filter(filter);
    gpu_set_blendenable(false);
    shader_set(shader);
    shader_set_uniform_f(shader_get_uniform(shader, "u_vTexel"_s), texture_get_texel_width(texture_a),
                         texture_get_texel_height(texture_a));
    PassThroughShader(surface_a, shader, texture_size, page_height, y + row_height, reach);
    shader_reset();
    gpu_set_tex_filter(saved_filter);
    gpu_set_blendenable(true);
    surface_reset_target();

    line(15);
    surface_free(surface_a);
    Value sprite = sprite_create_from_surface(surface_b, 0, 0, texture_size, page_height, false, false, 0, 0);
    font[__source_sprite] = sprite;
    surface_free(surface_b);

    line(16);
    Value material = __dozadovi_get_material(new_name, __dozadovi_sprite_get_texture_index(sprite, 0),
                                             font[__render_type], undefined, undefined, font[__bilinear]);

    line(17);
    const int32_t last = n - 1;
    ds_grid_add_region(grid, 0, GLYPH_OFFSET_X, last, GLYPH_OFFSET_X, -left_pad);
    ds_grid_add_region(grid, 0, GLYPH_OFFSET_Y, last, GLYPH_OFFSET_Y, -top_pad);
    ds_grid_add_region(grid, 0, GLYPH_WIDTH, last, GLYPH_WIDTH, left_pad + right_pad);
    ds_grid_add_region(grid, 0, GLYPH_HEIGHT, last, GLYPH_HEIGHT, top_pad + bottom_pad);
    ds_grid_add_region(grid, 0, GLYPH_LINE_HEIGHT, last, GLYPH_LINE_HEIGHT, top_pad + bottom_pad);
    ds_grid_add_region(grid, 0, GLYPH_ADVANCE, last, GLYPH_ADVANCE, advance_delta);
    ds_grid_set_region(grid, 0, GLYPH_MATERIAL, last, GLYPH_MATERIAL, material);

    line(18);
    Value uvs = sprite_get_uvs(sprite, 0);
    Value l = uvs[Value(0)], t = uvs[Value(1)], r = uvs[Value(2)], b = uvs[Value(3)];

    line(19);
    ds_grid_multiply_region(grid, 0, GLYPH_U_LEFT, last, GLYPH_U_RIGHT, 1 / texture_size);
    ds_grid_multiply_region(grid, 0, GLYPH_V_TOP, last, GLYPH_V_BOTTOM, 1 / page_height);
    ds_grid_multiply_region(grid, 0, GLYPH_U_LEFT, last, GLYPH_U_RIGHT, r - l);
    ds_grid_multiply_region(grid, 0, GLYPH_V_TOP, last, GLYPH_V_BOTTOM, b - t);
    ds_grid_add_region(grid, 0, GLYPH_U_LEFT, last, GLYPH_U_RIGHT, l);
    ds_grid_add_region(grid, 0, GLYPH_V_TOP, last, GLYPH_V_BOTTOM, t);

    line(20);
    ds_grid_set_region(grid, 0, GLYPH_TEXELS_VALID, last, GLYPH_TEXELS_VALID, true);
    return undefined;
}

// dozadovi_font_bake_outline_4dir(source, new_name, colour, filter, texture_size)
Value Script_dozadovi_font_bake_outline_4dir(Args args)
{
    line(1);
    Value colour = BakeColour(args[2]);
    WithShader(kOutline4Dir, [&] { SetColourUniform("u_vOutlineColor"_s, colour); });
    dozadovi_font_bake_shader(args[0], args[1], kOutline4Dir, 2, 1, 1, 1, 1, 1, args[3], args[4], false);
    return undefined;
}

// dozadovi_font_bake_outline_8dir(source, new_name, colour, filter, texture_size)
Value Script_dozadovi_font_bake_outline_8dir(Args args)
{
    line(1);
    Value colour = BakeColour(args[2]);
    WithShader(kOutline8Dir, [&] { SetColourUniform("u_vOutlineColor"_s, colour); });
    dozadovi_font_bake_shader(args[0], args[1], kOutline8Dir, 2, 1, 1, 1, 1, 1, args[3], args[4], false);
    return undefined;
}

// dozadovi_font_bake_outline_8dir_2px(source, new_name, colour, filter, texture_size)
Value Script_dozadovi_font_bake_outline_8dir_2px(Args args)
{
    line(1);
    Value colour = BakeColour(args[2]);
    WithShader(kOutline8Dir2px, [&] { SetColourUniform("u_vOutlineColor"_s, colour); });
    dozadovi_font_bake_shader(args[0], args[1], kOutline8Dir2px, 2, 2, 2, 2, 2, 2, args[3], args[4], false);
    return undefined;
}

// dozadovi_font_bake_shadow(source, new_name, dx, dy, colour, alpha, advance_delta, filter)
Value Script_dozadovi_font_bake_shadow(Args args)
{
    line(1);
    Value dx = args[2], dy = args[3];
    Value colour = BakeColour(args[4]);
    Value alpha = args[5];
    WithShader(kShadow, [&] {
        shader_set_uniform_f(shader_get_uniform(shader_current(), "u_vShadowDelta"_s), dx, dy);
        shader_set_uniform_f(shader_get_uniform(shader_current(), "u_vShadowColor"_s), colour_get_red(colour) / 255,
                             colour_get_green(colour) / 255, colour_get_blue(colour) / 255, alpha);
    });
    const auto room = [](const Value& d) { return d > 0 ? d : Value(0); };
    dozadovi_font_bake_shader(args[0], args[1], kShadow, 2, room(-dx), room(-dy), room(dx), room(dy), args[6], args[7],
                              2048, false);
    return undefined;
}

// dozadovi_font_bake_outline_and_shadow(source, new_name, dx, dy, outline_mode, advance_delta, filter, texture_size)
Value Script_dozadovi_font_bake_outline_and_shadow(Args args)
{
    line(1);
    Value dx = args[2], dy = args[3];
    Value mode = args[4];
    ShaderAsset shader = kShadowOnly;
    double o = 0;
    if (mode == 1) {
        shader = kOutlineAndShadow1;
        o = 1;
    } else if (mode == 2) {
        shader = kOutlineAndShadow2;
        o = 1;
    } else if (mode == 3) {
        shader = kOutlineAndShadow3;
        o = 2;
    }
    WithShader(shader,
               [&] { shader_set_uniform_f(shader_get_uniform(shader_current(), "u_vShadowDelta"_s), dx, dy); });
    const auto room = [](const Value& d) { return d > 0 ? d : Value(0); };
    dozadovi_font_bake_shader(args[0], args[1], shader, 2, o + room(-dx), o + room(-dy), o + room(dx), o + room(dy),
                              args[5], args[6], args[7], true);
    return undefined;
}

} // namespace game
