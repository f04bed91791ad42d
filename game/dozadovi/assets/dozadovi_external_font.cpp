// Fonts the game describes at run time: a glyph sheet on one sprite frame
// and a description of where each glyph lies, turned into the font
// information an asset font has and built as the game's font assets are.
// Every font that did not come from the font assets counts as external.

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::external_font {

// Whether a registered record came from the game's font assets.
inline bool FromBundle(const Value& record)
{
    Value from_bundle = record[__from_bundle];
    return !is_undefined(from_bundle) && from_bundle.Truth();
}

} // namespace dz::external_font

// dozadovi_external_font_add(sprite, frame, description, font_name, krutidev)
Value Script_dozadovi_external_font_add(Args args)
{
    Value sprite = args[0];
    Value description = args[2];
    Value font_name = args[3];
    line(1);
    Value krutidev = args.opt(4, false);
    line(2);
    Value frame = Value(sprite_get_info(sprite)[frames])[Value(real(args[1]).Int())];
    Value page = frame[texture];
    line(3);
    texture_prefetch(page);
    line(4);
    Value tw = texture_get_width(page);
    Value th = texture_get_height(page);
    Value region = Array(frame[x] / tw, frame[y] / th, frame[w] / tw, frame[h] / th);
    line(5);
    if (is_undefined(font_name)) font_name = struct_get(description, "name"_s);
    line(6);
    Value info = Struct({
        {texture, page},
        {glyphs, Struct({})},
        {ascenderOffset, struct_get(description, "ascenderOffset"_s)},
        {sdfEnabled, struct_get(description, "usesSDF"_s)},
        {sdfSpread, struct_get(description, "sdfSpread"_s)},
        {size, struct_get(description, "size"_s)},
    });
    line(7);
    Value source_glyphs = struct_get(description, "glyphs"_s);
    Value info_glyphs = info[glyphs];
    Value names = variable_struct_get_names(source_glyphs);
    const int32_t count = names.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value glyph = variable_struct_get(source_glyphs, names[Value(i)]);
        Value copy = variable_clone(glyph);
        Value code = copy[character];
        variable_struct_remove(copy, "character"_s);
        copy[char_] = code;
        variable_struct_set(info_glyphs, chr(code), copy);
    }
    line(8);
    __dozadovi_font_add_from_info(font_name, undefined, region, info, struct_get(description, "lineHeight"_s), krutidev,
                                  false);
    line(9);
    return font_name;
}

// dozadovi_external_font_exists(font_name)
Value Script_dozadovi_external_font_exists(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value font_name = args[0];
    if (!ds_map_exists(s[_font_data_map], font_name)) return false;
    line(2);
    return !dz::external_font::FromBundle(ds_map_find_value(s[_font_data_map], font_name));
}

// dozadovi_external_font_remove(font_name)
Value Script_dozadovi_external_font_remove(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value font_name = args[0];
    if (!ds_map_exists(s[_font_data_map], font_name)) {
        __dozadovi_trace(string("Warning! Font \"{0}\" has already been removed"_s, font_name));
        return undefined;
    }
    line(2);
    Value record = ds_map_find_value(s[_font_data_map], font_name);
    if (dz::external_font::FromBundle(record)) {
        __dozadovi_error(
            string("Cannot remove font \"{0}\"\nIt was not added using `dozadovi_external_font_add()`"_s, font_name));
    }
    line(3);
    record[__destroy]();
    dozadovi_refresh_everything();
    return undefined;
}

} // namespace game
