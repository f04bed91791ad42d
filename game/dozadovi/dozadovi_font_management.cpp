// Managing the fonts the library knows: existence, deletion, duplicates,
// renames, the default font's getter, glyph ranges, character tests, scale,
// forced filtering, remaps, alignment offsets and style families.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// dozadovi_font_exists(font)
Value Script_dozadovi_font_exists(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    return ds_map_exists(s[_font_data_map], args[0]);
}

// dozadovi_font_delete(font): a name that is not registered is no error.
Value Script_dozadovi_font_delete(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value font = args[0];
    if (!ds_map_exists(s[_font_data_map], font)) return undefined;
    line(2);
    ds_map_find_value(s[_font_data_map], font)[__destroy]();
    line(3);
    ds_map_delete(s[_font_data_map], font);
    return undefined;
}

// dozadovi_font_duplicate(source, name)
Value Script_dozadovi_font_duplicate(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value source = __dozadovi_get_font_data(args[0]);
    Value name = args[1];
    line(2);
    if (ds_map_exists(s[_font_data_map], name)) {
        __dozadovi_error("Font \""_s + string(name) + "\" already exists"_s);
        return undefined;
    }
    line(3);
    Value font = New(__dozadovi_class_font, name, ds_grid_width(source[__glyph_data_grid]), source[__render_type],
                     false, source[__texels_valid]);
    line(4);
    source[__copy_to](font, true);
    return undefined;
}

// dozadovi_font_rename(old, new): the record moves to the new name and takes
// it, so that destroying it later removes its own entry; the default font follows.
Value Script_dozadovi_font_rename(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value old_name = args[0];
    Value new_name = args[1];
    Value record = __dozadovi_get_font_data(old_name);
    line(2);
    ds_map_set(s[_font_data_map], new_name, record);
    line(3);
    ds_map_delete(s[_font_data_map], old_name);
    record[__name] = new_name;
    line(4);
    Value state = __dozadovi_system()[__state];
    if (state[__default_font] == old_name) state[__default_font] = new_name;
    return undefined;
}

Value Script_dozadovi_font_get_default(Args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    return s[_dozadovi_state][__default_font];
}

// dozadovi_font_get_glyph_ranges(font, hexadecimal = false): the runs of
// consecutive code points, ascending; a font without glyphs has none.
Value Script_dozadovi_font_get_glyph_ranges(Args args)
{
    line(1);
    const bool hexadecimal = args.opt(1, false).Truth();
    line(2);
    Value font = __dozadovi_get_font_data(args[0]);
    Value codes = ds_map_keys_to_array(font[__glyphs_map]);
    array_sort(codes, true);
    Value result = ConstArray();
    const int32_t count = codes.ArrayLength();
    if (count == 0) return result;
    auto append = [&](const Value& first, const Value& last) {
        if (hexadecimal) {
            array_push(result, Array(string(ptr(first)), string(ptr(last))));
        } else {
            array_push(result, Array(first, last));
        }
    };
    line(3);
    Value start = codes[Value(0)];
    Value previous = start;
    line(4);
    for (int32_t i = 1; i < count; ++i) {
        Value code = codes[Value(i)];
        if (code > previous + 1) {
            append(start, previous);
            start = code;
        }
        previous = code;
    }
    line(5);
    append(start, previous);
    return result;
}

// dozadovi_font_has_character(font, character)
Value Script_dozadovi_font_has_character(Args args)
{
    line(1);
    Value font = __dozadovi_get_font_data(args[0]);
    return ds_map_exists(font[__glyphs_map], ord(args[1]));
}

// dozadovi_font_get_remap(font): the target, or the font's own name; not followed further.
Value Script_dozadovi_font_get_remap(Args args)
{
    line(1);
    Value font = __dozadovi_get_font_data(args[0]);
    Value remap = font[__remap];
    return is_undefined(remap) ? args[0] : remap;
}

// dozadovi_font_set_remap(font, target): a change flushes every cached text.
Value Script_dozadovi_font_set_remap(Args args)
{
    line(1);
    Value font = __dozadovi_get_font_data(args[0]);
    Value target = args[1];
    if (font[__remap] == target) return undefined;
    line(2);
    font[__remap] = target;
    dozadovi_flush_everything();
    return undefined;
}

// dozadovi_font_scale(font, scale): the glyph geometry, the scale and the height.
Value Script_dozadovi_font_scale(Args args)
{
    line(1);
    Value font = __dozadovi_get_font_data(args[0]);
    Value scale = args[1];
    Value grid = font[__glyph_data_grid];
    line(2);
    ds_grid_multiply_region(grid, 0, GLYPH_OFFSET_X, ds_grid_width(grid) - 1, GLYPH_SCALE, scale);
    line(3);
    font[__scale] *= scale;
    font[__height] *= scale;
    return undefined;
}

// dozadovi_font_force_bilinear_filtering(font, state): every glyph moves to
// its material's sibling with that filtering.
Value Script_dozadovi_font_force_bilinear_filtering(Args args)
{
    line(1);
    Value font = __dozadovi_get_font_data(args[0]);
    Value state = args[1];
    line(2);
    if (font[__bilinear] == state) return undefined;
    line(3);
    font[__bilinear] = state;
    line(4);
    Value grid = font[__glyph_data_grid];
    const int32_t count = ds_grid_width(grid).Int();
    for (int32_t i = 0; i < count; ++i) {
        Value material = ds_grid_get(grid, i, GLYPH_MATERIAL);
        ds_grid_set(grid, i, GLYPH_MATERIAL, material[__duplicate_material_with_new_bilinear](state));
    }
    return undefined;
}

// dozadovi_font_set_halign_offset(font, halign, offset)
Value Script_dozadovi_font_set_halign_offset(Args args)
{
    line(1);
    Value halign = args[1];
    if (halign == "pin_left"_s) {
        halign = 3;
    } else if (halign == "pin_centre"_s || halign == "pin_center"_s) {
        halign = 4;
    } else if (halign == "pin_right"_s) {
        halign = 5;
    } else if (halign == "fa_justify"_s) {
        halign = 6;
    }
    line(2);
    const int32_t index = halign.Int();
    line(3);
    Value font = __dozadovi_get_font_data(args[0]);
    Value offsets = font[__halign_offset_array];
    offsets[Value(index)] = args[2];
    return undefined;
}

// dozadovi_font_set_valign_offset(font, valign, offset)
Value Script_dozadovi_font_set_valign_offset(Args args)
{
    line(1);
    const int32_t index = args[1].Int();
    line(2);
    Value font = __dozadovi_get_font_data(args[0]);
    Value offsets = font[__valign_offset_array];
    offsets[Value(index)] = args[2];
    return undefined;
}

// dozadovi_font_set_style_family(regular, bold, italic, bold_italic): the
// registered fonts among the four carry the family; the others are skipped.
Value Script_dozadovi_font_set_style_family(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value family[4];
    for (int i = 0; i < 4; ++i) family[i] = is_string(args[i]) ? args[i] : Value(undefined);
    line(2);
    for (int i = 0; i < 4; ++i) {
        Value font = ds_map_find_value(s[_font_data_map], family[i]);
        if (!is_struct(font)) continue;
        font[__style_regular] = family[0];
        font[__style_bold] = family[1];
        font[__style_italic] = family[2];
        font[__style_bold_italic] = family[3];
    }
    return undefined;
}

} // namespace game
