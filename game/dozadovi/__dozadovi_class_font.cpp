// The font record every font of the library becomes: its glyph map, its
// glyph data grid of 17 properties per glyph, its kerning map and drawing
// options, entered in the registry under its name; and its five methods.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_class_font(name, glyph_count, render_type, from_bundle, texels_valid)
Value Script___dozadovi_class_font(Args args)
{
    Value s = statics([](const Value& s) {
        s[__copy_to] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_font);
        s[__clear] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_font);
        s[__ensure_material_textures_fetched] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_font);
        s[__ensure_texel_data] = method(undefined, anon_40_4_40_qvl_Script___dozadovi_class_font);
        s[__destroy] = method(undefined, anon_40_5_40_qvl_Script___dozadovi_class_font);
        s[_font_data_map] = __dozadovi_system()[__font_data_map];
    });
    line(1);
    __name = args[0];
    __render_type = args[2];
    __from_bundle = args[3];
    __texels_valid = args[4];
    line(2);
    ds_map_set(s[_font_data_map], __name, self);
    line(3);
    __glyph_data_grid = ds_grid_create(args[1], GLYPH_PROPERTY_COUNT);
    __glyphs_map = ds_map_create();
    __kerning_map = ds_map_create();
    __is_krutidev = false;
    __bilinear = __render_type == 2 ? Value(true) : Value(undefined);
    __superfont = false;
    __runtime = false;
    __source_sprite = undefined;
    __remap = undefined;
    __scale = 1;
    __height = 0;
    __halign_offset_array = array_create(7, 0);
    __valign_offset_array = array_create(3, 0);
    __style_regular = undefined;
    __style_bold = undefined;
    __style_italic = undefined;
    __style_bold_italic = undefined;
    return undefined;
}

// __copy_to(target, copy_styles): this font's data into another record; the
// target keeps its own glyph map and grid (now holding copies), its name and
// its from-bundle flag; handles, arrays and the remap are shared.
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_font(Args args)
{
    line(1);
    Value target = args[0];
    const bool copy_styles = args[1].Truth();
    Value names = variable_struct_get_names(self);
    const int32_t count = names.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value name = names[Value(i)];
        if (name == "__glyphs_map"_s) {
            line(2);
            ds_map_copy(target[__glyphs_map], __glyphs_map);
        } else if (name == "__glyph_data_grid"_s) {
            line(3);
            ds_grid_copy(target[__glyph_data_grid], __glyph_data_grid);
        } else if (name == "__name"_s || name == "__from_bundle"_s) {
            // the target's own
        } else if (name == "__style_regular"_s || name == "__style_bold"_s || name == "__style_italic"_s ||
                   name == "__style_bold_italic"_s) {
            if (copy_styles) variable_struct_set(target, name, variable_struct_get(self, name));
        } else {
            line(4);
            variable_struct_set(target, name, variable_struct_get(self, name));
        }
    }
    return undefined;
}

// __clear(): empties a superfont; any other font refuses.
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_font(Args)
{
    line(1);
    if (__superfont != true) __dozadovi_error("Cannot clear non-superfont fonts"_s);
    line(2);
    ds_map_clear(__glyphs_map);
    __height = 0;
    __texels_valid = false;
    return undefined;
}

// __ensure_material_textures_fetched(): asks for every glyph's texture.
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_font(Args)
{
    line(1);
    Value grid = __glyph_data_grid;
    const int32_t count = ds_grid_width(grid).Int();
    for (int32_t i = 0; i < count; ++i) {
        // A superfont's columns that never received a glyph hold no material.
        Value material = ds_grid_get(grid, i, GLYPH_MATERIAL);
        if (!is_struct(material)) continue;
        Value texture = material[__texture];
        if (!is_undefined(texture)) texture_prefetch(texture);
    }
    return undefined;
}

// __ensure_texel_data(): glyphs still holding texel positions get normalised
// texture coordinates once their texture is resident, each exactly once.
Value Script_anon_40_4_40_qvl_Script___dozadovi_class_font(Args)
{
    line(1);
    if (__texels_valid == true) return undefined;
    Value grid = __glyph_data_grid;
    const int32_t n = ds_grid_width(grid).Int();
    line(2);
    if (!ds_grid_value_exists(grid, 0, GLYPH_TEXELS_VALID, n - 1, GLYPH_TEXELS_VALID, false)) {
        __texels_valid = true;
        return undefined;
    }
    line(3);
    bool all_valid = true;
    for (int32_t i = 0; i < n; ++i) {
        if (ds_grid_get(grid, i, GLYPH_TEXELS_VALID)) continue;
        // A superfont's column 0 (and any column no glyph was copied to)
        // holds no material and nothing to convert.
        Value material = ds_grid_get(grid, i, GLYPH_MATERIAL);
        if (!is_struct(material)) continue;
        Value texture = material[__texture];
        if (!is_undefined(texture) && texture_is_ready(texture)) {
            ds_grid_set(grid, i, GLYPH_TEXELS_VALID, true);
            Value tw = texture_get_texel_width(texture);
            Value th = texture_get_texel_height(texture);
            ds_grid_set(grid, i, GLYPH_U_LEFT, ds_grid_get(grid, i, GLYPH_U_LEFT) * tw);
            ds_grid_set(grid, i, GLYPH_V_TOP, ds_grid_get(grid, i, GLYPH_V_TOP) * th);
            ds_grid_set(grid, i, GLYPH_U_RIGHT, ds_grid_get(grid, i, GLYPH_U_RIGHT) * tw);
            ds_grid_set(grid, i, GLYPH_V_BOTTOM, ds_grid_get(grid, i, GLYPH_V_BOTTOM) * th);
        } else {
            all_valid = false;
        }
    }
    line(4);
    if (all_valid) __texels_valid = true;
    return undefined;
}

// __destroy(): frees the record's map, grid and sprite and takes it out of
// the registry. A sprite a duplicate shares stays while a registered font
// still draws from it; the last one deletes it.
Value Script_anon_40_5_40_qvl_Script___dozadovi_class_font(Args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    ds_map_destroy(__glyphs_map);
    ds_grid_destroy(__glyph_data_grid);
    ds_map_delete(s[_font_data_map], __name);
    // A sprite font is registered under its engine font's name too: no key
    // may be left leading to the freed map and grid.
    Value keys = ds_map_keys_to_array(s[_font_data_map]);
    const int32_t key_count = keys.ArrayLength();
    for (int32_t i = 0; i < key_count; ++i) {
        Value key = keys[Value(i)];
        if (Value(ds_map_find_value(s[_font_data_map], key)) == self) ds_map_delete(s[_font_data_map], key);
    }
    line(2);
    Value sprite = __source_sprite;
    if (!is_undefined(sprite)) {
        bool shared = false;
        Value fonts = ds_map_values_to_array(s[_font_data_map]);
        const int32_t count = fonts.ArrayLength();
        for (int32_t i = 0; i < count && !shared; ++i) {
            Value font = fonts[Value(i)];
            shared = is_struct(font) && font != self && Value(font[__source_sprite]) == sprite;
        }
        if (!shared) sprite_delete(sprite);
        __source_sprite = undefined;
    }
    return undefined;
}

} // namespace game
