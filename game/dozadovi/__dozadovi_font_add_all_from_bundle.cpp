// The game's font assets made font records when the library starts: which
// fonts are added, what the engine knows of each, and the glyph grid, glyph
// map and kerning map built from a font information struct.

#include <cmath>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// Walks the project's font assets and hands each one that is not skipped down a chain of three
// functions. The middle one asks the engine for the font's name, texture group, glyph information,
// Krutidev tag and space height. The last one turns these into a font record whose grid has one
// column per glyph, with maps beside it for finding a column by code point and a kerning amount by
// character pair. The character tables must exist before this runs, since each glyph's
// bidirectional class is looked up in them. Materials come from a shared cache, and errors while
// reading a font end in the library's fatal error.
Value Script___dozadovi_font_add_all_from_bundle(Args)
{
    line(1);
    Value ids = asset_get_ids(asset_font);
    const int32_t count = ids.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value id = ids[Value(i)];
        if (!font_exists(id)) continue;
        line(2);
        bool skip = false;
        Value tags = asset_get_tags(id, asset_font);
        const int32_t tag_count = tags.ArrayLength();
        for (int32_t t = 0; t < tag_count; ++t) {
            // The tag is lowered before the comparison, so "Dozadovi Skip" excludes a font just as
            // "dozadovi skip" does.
            if (string_lower(tags[Value(t)]) == "dozadovi skip"_s) {
                skip = true;
                break;
            }
        }
        line(3);
        // String positions count from 1, so this takes the first nine characters, the full length
        // of the prefix: a font named "__newfont3" is left out too.
        if (string_copy(font_get_name(id), 1, 9) == "__newfont"_s) skip = true;
        line(4);
        if (!skip) __dozadovi_font_add_from_bundle(id);
    }
    return undefined;
}

// __dozadovi_font_add_from_bundle(font): what the engine knows of one font asset.
Value Script___dozadovi_font_add_from_bundle(Args args)
{
    Value s = statics([](const Value& s) {
        s[_font_to_texture_group_map] = __dozadovi_system()[__font_to_texture_group_map];
    });
    Value font = args[0];
    line(1);
    // The map is keyed by the plain number of the font, hence real(). A font without an entry
    // gives undefined, which the readiness test further on takes as ready.
    Value texture_group = ds_map_find_value(s[_font_to_texture_group_map], real(font));
    line(2);
    Value name = font_get_name(font);
    line(3);
    Value uvs = font_get_uvs(asset_get_index(name));
    line(4);
    Value info = font_get_info(font);
    line(5);
    Value is_krutidev = __dozadovi_asset_is_krutidev(font, asset_font);
    line(6);
    // string_height measures with the current draw font, so the font is selected just for the
    // measurement and the previous one put back; otherwise later drawing would change font.
    Value old_font = draw_get_font();
    draw_set_font(font);
    Value space_height = string_height(" "_s);
    draw_set_font(old_font);
    line(7);
    return __dozadovi_font_add_from_info(name, texture_group, uvs, info, space_height, is_krutidev, true);
}

// __dozadovi_font_add_from_info(name, texture_group, uvs, info, space_height, is_krutidev, from_bundle)
Value Script___dozadovi_font_add_from_info(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    Value name = args[0];
    Value texture_group = args[1];
    Value info = args[3];
    Value space_height = args[4];
    const bool krutidev = args[5].Truth();
    Value from_bundle = args[6];

    line(1);
    // Records are found by name, so adding a name again replaces its record. The old one is
    // destroyed here, before the new one is constructed.
    Value registered = ds_map_find_value(s[_font_data_map], name);
    if (!is_undefined(registered)) {
        __dozadovi_trace("Warning! A font for \""_s, name,
                         "\" has already been added. Destroying the old font and creating a new one"_s);
        registered[__destroy]();
    }
    line(2);
    Value state = __dozadovi_system()[__state];
    // The first font to get here while no default is set becomes the default; later fonts leave it
    // alone.
    if (is_undefined(state[__default_font])) state[__default_font] = name;

    line(3);
    try_catch(
        [&] {
            line(4);
            Value bidi_map = __dozadovi_system()[__glyph_data][__bidi_map];
            Value font_texture = info[texture];
            Value glyph_struct = info[glyphs];
            Value ascender = info[ascenderOffset];

            line(5);
            Value names = variable_struct_get_names(glyph_struct);
            const int32_t count = names.ArrayLength();

            line(6);
            bool texels_valid = true;
            // A texture that is not loaded can report a size or texel size of 1. The texture is
            // only queried when its group is not ready, and a single such value is enough to
            // distrust its texel sizes.
            if (!__dozadovi_texture_group_get_ready(texture_group) &&
                (texture_get_width(font_texture) == 1 || texture_get_height(font_texture) == 1 ||
                 texture_get_texel_width(font_texture) == 1 || texture_get_texel_height(font_texture) == 1)) {
                texels_valid = false;
                __dozadovi_trace("Font \""_s, name, "\" texture not ready, possibly a dynamic texture"_s);
            }
            line(7);
            // With a texel size of 1 the UVs below stay in pixels: a glyph at x 64 gets 64, where
            // a 1024-wide page would give 0.0625. The flag stored in the grid tells the two apart.
            Value tw = texels_valid ? texture_get_texel_width(font_texture) : Value(1);
            Value th = texels_valid ? texture_get_texel_height(font_texture) : Value(1);

            line(8);
            const bool sdf = info[sdfEnabled].get().Truth();
            Value range = undefined;
            Value thickness_offset = undefined;
            double pad = 0;
            double line_adjust = 0;
            if (sdf) {
                // The range covers the spread on both sides of the edge. A spread of 8 gives a
                // range of 16, a pad of -16 and a line adjustment of -14; fonts without SDF keep 0
                // for both and an undefined range.
                range = 2 * info[sdfSpread];
                thickness_offset = 0;
                pad = -range.Real();
                line_adjust = 2 - range.Real();
            }

            line(9);
            Value font = New(__dozadovi_class_font, name, count, sdf ? 2 : 0, from_bundle, texels_valid);
            line(10);
            if (krutidev) font[__is_krutidev] = true;
            line(11);
            // The filtering setting is read from the record, so the record has to be made first.
            // Fonts with the same texture, type, range, offset and filtering get the same
            // material, which keeps the name of the font that asked first.
            Value material =
                __dozadovi_get_material(name, font_texture, sdf ? 2 : 0, range, thickness_offset, font[__bilinear]);

            line(12);
            Value grid = font[__glyph_data_grid];
            Value glyphs_map = font[__glyphs_map];
            Value kerning_map = font[__kerning_map];
            // Columns are glyphs and rows are properties, so a value shared by the whole font is
            // filled in along its row at once.
            ds_grid_set_region(grid, 0, GLYPH_SCALE, count - 1, GLYPH_SCALE, 1);
            ds_grid_set_region(grid, 0, GLYPH_MATERIAL, count - 1, GLYPH_MATERIAL, material);
            ds_grid_set_region(grid, 0, GLYPH_TEXELS_VALID, count - 1, GLYPH_TEXELS_VALID, texels_valid);

            line(13);
            for (int32_t i = 0; i < count; ++i) {
                Value g = variable_struct_get(glyph_struct, names[Value(i)]);
                int64_t cp = g[char_].get().Int64();
                Value bidi = GlyphBidiClass(bidi_map, cp);
                // Class 0, which the character tables give to the space, is exempt from the shift,
                // so the space can still be found under 32 below. Other glyphs move by the offset
                // and take class 5, the class of the block U+0900 to U+097F.
                if (krutidev && bidi != 0) {
                    bidi = 5;
                    cp += DOZADOVI_KRUTIDEV_OFFSET;
                }
                // Glyphs without kerning pairs have no such member.
                Value pairs = struct_get_from_hash(g, kerning);
                if (is_array(pairs)) {
                    // The array is flat, code point then amount, so six elements hold three pairs.
                    const int32_t pair_count = pairs.ArrayLength() / 2;
                    for (int32_t j = 0; j < pair_count; ++j) {
                        Value other_cp = pairs[Value(2 * j)];
                        if (other_cp > 0) {
                            // The glyph's own code point, after any Krutidev shift, fills the high
                            // 16 bits and the other one the low 16: 65 with 86 gives 65 * 65536 +
                            // 86 = 4259926. A lookup must build its key in the same order.
                            const int64_t key = ((cp & 0xFFFF) << 16) | (other_cp.Int64() & 0xFFFF);
                            ds_map_set(kerning_map, integer(key), pairs[Value(2 * j + 1)]);
                        }
                    }
                }
                Value gx = g[x], gy = g[y], gw = g[w], gh = g[h];
                // Half the pad moves an SDF glyph back by its spread, on both axes: an offset of 3
                // with a spread of 8 becomes -5.
                Value x_offset = g[offset] + 0.5 * pad;
                Value y_offset = 0.5 * pad;
                Value left = gx * tw;
                Value top = gy * th;
                Value right = left + gw * tw;
                Value bottom = top + gh * th;
                ds_grid_set(grid, i, GLYPH_CHAR, chr(integer(cp)));
                ds_grid_set(grid, i, GLYPH_CODEPOINT, integer(cp));
                ds_grid_set(grid, i, GLYPH_BIDI_CLASS, bidi);
                ds_grid_set(grid, i, GLYPH_OFFSET_X, x_offset);
                ds_grid_set(grid, i, GLYPH_OFFSET_Y, y_offset - ascender);
                ds_grid_set(grid, i, GLYPH_WIDTH, gw);
                ds_grid_set(grid, i, GLYPH_HEIGHT, gh);
                ds_grid_set(grid, i, GLYPH_ADVANCE, g[shift]);
                // The bearing negates the raw offset, without the SDF pad that went into the x
                // offset.
                ds_grid_set(grid, i, GLYPH_NEG_BEARING, -Value(g[offset]));
                ds_grid_set(grid, i, GLYPH_U_LEFT, left);
                ds_grid_set(grid, i, GLYPH_U_RIGHT, right);
                ds_grid_set(grid, i, GLYPH_V_TOP, top);
                ds_grid_set(grid, i, GLYPH_V_BOTTOM, bottom);
                // The map holds the column number, so columns must not be reordered without
                // rebuilding it. If two glyphs end on the same code point, the later one is found.
                ds_map_set(glyphs_map, integer(cp), i);
            }

            // The font's line is as tall as its tallest glyph, the same for
            // every glyph: the engine's glyphs are each only as tall as they
            // reach below the line's top, and a line height of each glyph's
            // own would centre the letters that reach below the baseline
            // higher than the rest of their line.
            const Value tallest = count > 0 ? grid_get_max(grid, 0, GLYPH_HEIGHT, count - 1, GLYPH_HEIGHT) : Value(0);
            // This has to follow the loop, which fills in the heights. For SDF the adjustment
            // takes off the padding: a tallest glyph of 40 with a spread of 8 gives a line of 26.
            ds_grid_set_region(grid, 0, GLYPH_LINE_HEIGHT, count - 1, GLYPH_LINE_HEIGHT, tallest + line_adjust);

            line(14);
            Value space = ds_map_find_value(glyphs_map, 32);
            Value space_glyph_height = ds_grid_get(grid, space, GLYPH_HEIGHT);
            // A height measured by the caller wins; the glyph's own height serves only when none
            // was given.
            if (is_undefined(space_height)) space_height = space_glyph_height;
            font[__height] = space_height;

            line(15);
            // A space glyph of no height gives no scale to correct by.
            if (space_glyph_height > 0) {
                // A font size of 24 over a space height of 16 gives 1.5, which is rounded up to a
                // scaling of 2. A ratio of 1 or less leaves the font as it is.
                Value scale = info[size] / space_glyph_height;
                if (scale > 1) {
                    __dozadovi_trace("Warning! Font \""_s, name, "\" may have been scaled during compilation (font size = "_s,
                                     info[size], ", space height = "_s, space_glyph_height, ", scaling factor = "_s, scale,
                                     "). Check that the font is rendering correctly. If it is not, try setting "
                                     "DOZADOVI_ATTEMPT_FONT_SCALING_FIX to <false>"_s);
                    dozadovi_font_scale(name, std::ceil(scale.Real()));
                }
            }
        },
        [&](const Value& error) {
            // The caught error is traced first, because the fatal error after it does not return.
            __dozadovi_trace(error);
            __dozadovi_error("There was an error whilst reading \""_s, name,
                             "\"\nPlease reimport the font into Corvane and reset character ranges\nIf this issue "
                             "persists, please report it"_s);
        });
    return undefined;
}

} // namespace game
