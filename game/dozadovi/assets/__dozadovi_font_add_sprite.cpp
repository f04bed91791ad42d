// Sprite fonts made drawable by the library: the engine's sprite font is
// made as its built-ins make it, then a font record is built from the
// sprite's frames and registered under the sprite's name and the engine
// font's name.

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_font_add_sprite(sprite, first, proportional, separation)
Value Script___dozadovi_font_add_sprite(Args args)
{
    line(1);
    // The engine font has to exist first, because the shared step reads the glyph list back out of
    // it. The caller gets that engine font, not the library's record.
    Value font = font_add_sprite(args[0], args[1], args[2], args[3]);
    line(2);
    __dozadovi_font_add_sprite_common(args[0], font, args[2], args[3]);
    return font;
}

// __dozadovi_font_add_sprite_ext(sprite, characters, proportional, separation)
Value Script___dozadovi_font_add_sprite_ext(Args args)
{
    line(1);
    // Which frame each listed character got is read back from the finished font, so the shared
    // step needs neither the character list nor a first character.
    Value font = font_add_sprite_ext(args[0], args[1], args[2], args[3]);
    line(2);
    __dozadovi_font_add_sprite_common(args[0], font, args[2], args[3]);
    return font;
}

// __dozadovi_font_add_sprite_common(sprite, font, proportional, separation)
Value Script___dozadovi_font_add_sprite_common(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    Value sprite = args[0];
    Value font = args[1];
    const bool proportional = args[2].Truth();
    Value separation = args[3];

    line(2);
    Value info = font_get_info(font);
    Value sprite_name = sprite_get_name(sprite);
    Value glyph_struct = info[glyphs];
    // A name's index in this list becomes that glyph's column in the record's grid.
    Value names = variable_struct_get_names(glyph_struct);
    const int32_t count = names.ArrayLength();
    // A font without a space glyph has no height to take: refused before
    // anything is destroyed or registered, so no half-built record is left.
    bool has_space = false;
    for (int32_t i = 0; i < count && !has_space; ++i) has_space = names[Value(i)].get() == " "_s;
    if (!has_space) {
        __dozadovi_error("Sprite font for \""_s, sprite_name,
                         "\" has no space glyph\nInclude a space among the characters the sprite's frames cover"_s);
    }

    line(3);
    // The lookup is by sprite name, so adding the same sprite again replaces its record although
    // the engine font passed in is a new one.
    Value registered = ds_map_find_value(s[_font_data_map], sprite_name);
    if (!is_undefined(registered)) {
        __dozadovi_trace("Warning! A spritefont for "_s, "\""_s + sprite_name + "\""_s,
                         " has already been added. Destroying the old spritefont and creating a new one"_s);
        registered[__destroy]();
    }
    line(4);
    const bool krutidev = __dozadovi_asset_is_krutidev(sprite, asset_sprite).Truth();
    line(5);
    Value bidi_map = __dozadovi_system()[__glyph_data][__bidi_map];
    line(6);
    Value state = __dozadovi_system()[__state];
    // The system starts with a fallback name here, so a sprite font becomes the default only once
    // that name has been set to undefined.
    if (is_undefined(state[__default_font])) state[__default_font] = sprite_name;
    line(7);
    Value sprite_width = sprite_get_width(sprite);
    Value sprite_height = sprite_get_height(sprite);
    Value sprite_frames = sprite_get_info(sprite)[frames];
    Value x_origin = sprite_get_xoffset(sprite);
    Value y_origin = sprite_get_yoffset(sprite);
    const int32_t frame_count = sprite_frames.ArrayLength();

    line(9);
    Value record = New(__dozadovi_class_font, sprite_name, count, 0, undefined, true);
    Value glyphs_map = record[__glyphs_map];
    Value grid = record[__glyph_data_grid];
    line(10);
    if (krutidev) record[__is_krutidev] = true;
    line(11);
    // Columns are glyphs and rows are the GLYPH_ fields. A region includes both corners, hence
    // count - 1. These two rows hold one value for all glyphs, so the loop below leaves them out.
    ds_grid_set_region(grid, 0, GLYPH_SCALE, count - 1, GLYPH_SCALE, 1);
    ds_grid_set_region(grid, 0, GLYPH_TEXELS_VALID, count - 1, GLYPH_TEXELS_VALID, true);
    line(12);
    // This second key leads to the same record, so a change made through one name shows through
    // the other.
    ds_map_set(s[_font_data_map], font_get_name(font), record);

    line(13);
    for (int32_t i = 0; i < count; ++i) {
        Value n = names[Value(i)];
        int64_t c = ord(n).Int64();
        // For a sprite font this member is the number of the frame that draws the character, not a
        // character code.
        Value f = Value(variable_struct_get(glyph_struct, n))[char_];
        if (c == 32) {
            Value advance;
            if (proportional) {
                // A space may have no frame of its own, its number then lying past the last frame.
                // The sprite's bounding box stands in, with 1 added because both edges are
                // inclusive: edges 2 and 9 with separation 1 give 1 + 9 - 2 + 1 = 9.
                advance = f >= frame_count ? 1 + sprite_get_bbox_right(sprite) - sprite_get_bbox_left(sprite) + separation
                                           : Value(Value(sprite_frames[f])[crop_width]) + separation;
            } else {
                advance = sprite_width + separation;
            }
            ds_grid_set(grid, i, GLYPH_CHAR, n);
            ds_grid_set(grid, i, GLYPH_CODEPOINT, integer(32));
            ds_grid_set(grid, i, GLYPH_BIDI_CLASS, integer(0));
            ds_grid_set(grid, i, GLYPH_OFFSET_X, -x_origin);
            ds_grid_set(grid, i, GLYPH_OFFSET_Y, -y_origin);
            ds_grid_set(grid, i, GLYPH_WIDTH, advance);
            ds_grid_set(grid, i, GLYPH_HEIGHT, sprite_height);
            ds_grid_set(grid, i, GLYPH_LINE_HEIGHT, sprite_height);
            ds_grid_set(grid, i, GLYPH_ADVANCE, advance);
            ds_grid_set(grid, i, GLYPH_NEG_BEARING, 0.0);
            // Frame 0 supplies the material because the space's own frame may not exist. The zero
            // texture coordinates below give it an empty area, so nothing of that frame shows.
            ds_grid_set(grid, i, GLYPH_MATERIAL, __dozadovi_sprite_get_material(sprite, 0));
            ds_grid_set(grid, i, GLYPH_U_LEFT, 0.0);
            ds_grid_set(grid, i, GLYPH_U_RIGHT, 0.0);
            ds_grid_set(grid, i, GLYPH_V_TOP, 0.0);
            ds_grid_set(grid, i, GLYPH_V_BOTTOM, 0.0);
        } else {
            Value frame = sprite_frames[f];
            Value material = __dozadovi_sprite_get_material(sprite, f);
            Value r = sprite_get_uvs(sprite, f);
            // Proportional glyphs drop the blank margin left of the crop; the others keep their
            // place in a full-width cell. With sprite width 16, crop width 6, crop offset 5,
            // separation 1 and origin 0, the proportional glyph gets offset 0 and advance 7, the
            // other offset 5 and advance 17.
            Value frame_offset = proportional ? Value(0) : Value(frame[x_offset]);
            Value advance = (proportional ? Value(frame[crop_width]) : sprite_width) + separation;
            Value bidi = GlyphBidiClass(bidi_map, c);
            // The shift changes c itself, so the codepoint field and the map key below both use
            // the shifted value, while GLYPH_CHAR keeps the original character. Glyphs of class 0
            // stay unshifted.
            if (krutidev && bidi != 0) {
                bidi = integer(5);
                c += DOZADOVI_KRUTIDEV_OFFSET;
            }
            ds_grid_set(grid, i, GLYPH_CHAR, n);
            ds_grid_set(grid, i, GLYPH_CODEPOINT, integer(c));
            ds_grid_set(grid, i, GLYPH_BIDI_CLASS, bidi);
            ds_grid_set(grid, i, GLYPH_OFFSET_X, frame_offset - x_origin);
            ds_grid_set(grid, i, GLYPH_OFFSET_Y, Value(frame[y_offset]) - y_origin);
            ds_grid_set(grid, i, GLYPH_WIDTH, frame[crop_width]);
            ds_grid_set(grid, i, GLYPH_HEIGHT, frame[crop_height]);
            // The line height is the whole sprite's, not the crop's, so it is the same for every
            // glyph.
            ds_grid_set(grid, i, GLYPH_LINE_HEIGHT, sprite_height);
            ds_grid_set(grid, i, GLYPH_ADVANCE, advance);
            ds_grid_set(grid, i, GLYPH_NEG_BEARING, -frame_offset);
            ds_grid_set(grid, i, GLYPH_MATERIAL, material);
            ds_grid_set(grid, i, GLYPH_U_LEFT, r[Value(0)]);
            ds_grid_set(grid, i, GLYPH_V_TOP, r[Value(1)]);
            ds_grid_set(grid, i, GLYPH_U_RIGHT, r[Value(2)]);
            ds_grid_set(grid, i, GLYPH_V_BOTTOM, r[Value(3)]);
        }
        // Maps the codepoint to its grid column, the way back from a character to its fields.
        ds_map_set(glyphs_map, integer(c), i);
    }
    line(14);
    // The space branch never shifts its code, so key 32 is there in a krutidev font too, and its
    // height is the full sprite height.
    record[__height] = ds_grid_get(grid, ds_map_find_value(glyphs_map, 32), GLYPH_HEIGHT);
    return font;
}

} // namespace game
