// Superfonts: fonts game code assembles at run time from glyphs of other
// registered fonts. Glyphs are copied a whole grid column at a time; a
// font's grid only grows, and removing a glyph only unmaps its column.

#include <algorithm>

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::super {

// Arguments from the first'th on, as a new array.
inline Value ArgumentsFrom(const Args& args, int first)
{
    const int count = std::max(0, args.count() - first);
    Value selection = array_create(count);
    for (int i = 0; i < count; ++i) selection[Value(i)] = args[first + i];
    return selection;
}

// Every code point of every range of a work array, in order.
template <class Visit>
void ForEachCodePoint(const Value& work, const Visit& visit)
{
    const int32_t ranges = work.ArrayLength();
    for (int32_t r = 0; r < ranges; ++r) {
        Value range = work[Value(r)];
        Value first = range[Value(0)];
        Value last = range[Value(1)];
        Value steps = 1 + last - first;
        for (Value k = 0; k < steps; k += 1) visit(first + k);
    }
}

// Property 7 of every glyph of the target, and its height, become the larger
// of the two fonts' heights.
inline void SpreadHeight(const Value& target, const Value& source)
{
    Value height = std::max(target[__height].get().Real(), source[__height].get().Real());
    target[__height] = height;
    Value grid = target[__glyph_data_grid];
    ds_grid_set_region(grid, 0, GLYPH_LINE_HEIGHT, ds_grid_width(grid) - 1, GLYPH_LINE_HEIGHT, height);
}

} // namespace dz::super

// dozadovi_super_create(name)
Value Script_dozadovi_super_create(Args args)
{
    line(1);
    Value font = New(__dozadovi_class_font, args[0], 1, undefined, false, false);
    line(2);
    font[__runtime] = true;
    font[__superfont] = true;
    return undefined;
}

// dozadovi_super_glyph_copy_all(target, source, overwrite)
Value Script_dozadovi_super_glyph_copy_all(Args args)
{
    line(1);
    Value target = __dozadovi_get_font_data(args[0]);
    Value source = __dozadovi_get_font_data(args[1]);
    line(2);
    Value keys = ds_map_keys_to_array(source[__glyphs_map]);
    const int32_t count = keys.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        __dozadovi_glyph_duplicate(source[__glyphs_map], source[__glyph_data_grid], target[__glyphs_map],
                                   target[__glyph_data_grid], keys[Value(i)], args[2]);
    }
    line(3);
    dz::super::SpreadHeight(target, source);
    return undefined;
}

// dozadovi_super_glyph_copy(target, source, overwrite, ...glyphs)
Value Script_dozadovi_super_glyph_copy(Args args)
{
    line(1);
    Value target = __dozadovi_get_font_data(args[0]);
    Value source = __dozadovi_get_font_data(args[1]);
    line(2);
    Value work = __dozadovi_prepare_super_work_array(dz::super::ArgumentsFrom(args, 3));
    line(4);
    Value overwrite = args[2];
    dz::super::ForEachCodePoint(work, [&](const Value& glyph) {
        __dozadovi_glyph_duplicate(source[__glyphs_map], source[__glyph_data_grid], target[__glyphs_map],
                                   target[__glyph_data_grid], glyph, overwrite);
    });
    line(5);
    // The target's height grows with the glyphs as copy_all's does, so text
    // laid out in it is spaced for its tallest source.
    dz::super::SpreadHeight(target, source);
    return undefined;
}

// __dozadovi_prepare_super_work_array(selection): one [first, last] range
// per character, number or range of the selection; other values are skipped.
Value Script___dozadovi_prepare_super_work_array(Args args)
{
    line(1);
    Value selection = args[0];
    Value work = array_create(0);
    line(2);
    const int32_t count = selection.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value element = selection[Value(i)];
        if (is_string(element)) {
            const int32_t length = string_length(element).Int();
            for (int32_t p = 1; p <= length; ++p) {
                Value c = ord(string_char_at(element, p));
                array_push(work, Array(c, c));
            }
            element = undefined;
        }
        if (is_numeric(element)) element = Array(element, element);
        if (is_array(element)) array_push(work, element);
    }
    return work;
}

// __dozadovi_glyph_duplicate(source_map, source_grid, target_map, target_grid, glyph, overwrite)
Value Script___dozadovi_glyph_duplicate(Args args)
{
    Value source_map = args[0], source_grid = args[1], target_map = args[2], target_grid = args[3];
    Value glyph = args[4];
    line(1);
    Value source_column = ds_map_find_value(source_map, glyph);
    if (is_undefined(source_column)) {
        __dozadovi_trace("Warning! Glyph "_s, glyph, " ("_s, chr(glyph), ") not found in source font"_s);
        return undefined;
    }
    line(2);
    Value target_column = ds_map_find_value(target_map, glyph);
    if (is_undefined(target_column)) {
        line(3);
        target_column = ds_grid_width(target_grid);
        ds_map_set(target_map, glyph, target_column);
        ds_grid_resize(target_grid, target_column + 1, GLYPH_PROPERTY_COUNT);
    } else if (!args[5].Truth()) {
        return undefined;
    }
    line(5);
    ds_grid_set_grid_region(target_grid, source_grid, source_column, 0, source_column, GLYPH_PROPERTY_COUNT - 1,
                            target_column, 0);
    return undefined;
}

// dozadovi_super_glyph_delete(font, ...glyphs)
Value Script_dozadovi_super_glyph_delete(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(2);
    Value font = args[0];
    Value record = ds_map_find_value(s[_font_data_map], font);
    if (is_undefined(record)) __dozadovi_error("Font \""_s + string(font) + "\" not found"_s);
    line(3);
    Value work = __dozadovi_prepare_super_work_array(dz::super::ArgumentsFrom(args, 1));
    line(4);
    Value glyphs_map = record[__glyphs_map];
    dz::super::ForEachCodePoint(work, [&](const Value& glyph) { ds_map_delete(glyphs_map, glyph); });
    return undefined;
}

// dozadovi_super_clear(font)
Value Script_dozadovi_super_clear(Args args)
{
    line(1);
    Value record = __dozadovi_get_font_data(args[0]);
    record[__clear]();
    return undefined;
}

} // namespace game
