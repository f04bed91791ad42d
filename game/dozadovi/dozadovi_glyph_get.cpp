// Single glyph properties (read, set, added to, for one glyph or all), with
// the space glyph's width, advance, height and line height kept together;
// and single kerning pairs.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// A character argument: a real is the code point, anything else the code
// point of its text's first character.
Value CodePointOf(const Value& character)
{
    // A number is used as it stands, so 7 means code point 7, while the text "7" means 55. The
    // number 65 and the text "A" name the same glyph.
    return is_real(character) ? character : ord(character);
}

void ReportMissingCharacter(const Value& character, const Value& font)
{
    // The character is shown as the caller passed it, so a glyph asked for by number is reported
    // as that number.
    __dozadovi_error("Character \""_s + string(character) + "\" not found for font \""_s + string(font) + "\""_s);
}

// The kerning key: the later character's low 16 bits over the earlier one's.
Value KerningKey(const Value& first, const Value& second)
{
    // The order of the pair matters: "A" (65) then "V" (86) gives 86 * 65536 + 65 = 5636161, while
    // "V" then "A" gives 4259926. Both kerning functions build their keys here, so a change to the
    // layout must suit the entries already in the map.
    return integer(((second.Int64() & 0xFFFF) << 16) | (first.Int64() & 0xFFFF));
}

} // namespace

// dozadovi_glyph_get(font, character, property)
Value Script_dozadovi_glyph_get(Args args)
{
    line(1);
    Value font_data = __dozadovi_get_font_data(args[0]);
    line(2);
    // The map turns a code point into the glyph's column in the data grid. Absence is tested with
    // is_undefined because column 0 is a valid answer.
    Value glyph = ds_map_find_value(font_data[__glyphs_map], CodePointOf(args[1]));
    if (is_undefined(glyph)) {
        ReportMissingCharacter(args[1], args[0]);
        return undefined;
    }
    line(3);
    // Columns are glyphs and rows are properties, so the property argument is used directly as a
    // row number.
    return ds_grid_get(font_data[__glyph_data_grid], glyph, args[2]);
}

// dozadovi_glyph_set(font, character, property, value, relative = false)
Value Script_dozadovi_glyph_set(Args args)
{
    line(1);
    Value font = args[0];
    Value character = args[1];
    Value property = args[2];
    Value value = args[3];
    const bool relative = args.opt(4, false).Truth();
    line(2);
    Value font_data = __dozadovi_get_font_data(font);
    Value grid = font_data[__glyph_data_grid];
    Value map = font_data[__glyphs_map];
    // Region bounds include both ends, so a grid of 96 glyphs is covered by columns 0 to 95.
    Value last = ds_grid_width(grid) - 1;

    line(3);
    // This test has to come before CodePointOf, which would read "all" as the letter "a".
    if (character == -3 || character == "all"_s) {
        line(5);
        if (relative) {
            // Adding keeps the differences between glyphs: advances of 8 and 5 with a value of 2
            // become 10 and 7. The other branch makes them equal.
            ds_grid_add_region(grid, 0, property, last, property, value);
        } else {
            ds_grid_set_region(grid, 0, property, last, property, value);
        }
        // Code point 32 is the space, whose column supplies the paired values and the common line
        // height below.
        Value space = ds_map_find_value(map, 32);
        if (is_undefined(space)) {
            __dozadovi_error("Space character not found for font \""_s + string(font) + "\""_s);
            return undefined;
        }
        if (property == GLYPH_ADVANCE) {
            // The result is read back from the grid because in relative mode value is only the
            // change: an advance of 8 raised by 2 must give a width of 10, not 2.
            ds_grid_set(grid, space, GLYPH_WIDTH, ds_grid_get(grid, space, GLYPH_ADVANCE));
        } else if (property == GLYPH_WIDTH) {
            ds_grid_set(grid, space, GLYPH_ADVANCE, ds_grid_get(grid, space, GLYPH_WIDTH));
        } else if (property == GLYPH_HEIGHT) {
            ds_grid_set(grid, space, GLYPH_LINE_HEIGHT, ds_grid_get(grid, space, GLYPH_HEIGHT));
        } else if (property == GLYPH_LINE_HEIGHT) {
            ds_grid_set(grid, space, GLYPH_HEIGHT, ds_grid_get(grid, space, GLYPH_LINE_HEIGHT));
        }
        // Line height is one value for the whole font. The space's result is copied over the
        // entire row and into the font's __height, so glyphs that differed before now agree.
        if (property == GLYPH_HEIGHT || property == GLYPH_LINE_HEIGHT) {
            Value line_height = ds_grid_get(grid, space, GLYPH_LINE_HEIGHT);
            ds_grid_set_region(grid, 0, GLYPH_LINE_HEIGHT, last, GLYPH_LINE_HEIGHT, line_height);
            font_data[__height] = line_height;
        }
        return undefined;
    }

    line(4);
    Value cp = CodePointOf(character);
    Value glyph = ds_map_find_value(map, cp);
    if (is_undefined(glyph)) {
        ReportMissingCharacter(character, font);
        return undefined;
    }
    // In relative mode this is the sum, so the copies made for the space below need no second read
    // of the grid.
    Value new_value = relative ? ds_grid_get(grid, glyph, property) + value : value;
    ds_grid_set(grid, glyph, property, new_value);
    // The code point is compared, so 32 and " " both arrive here. Other glyphs change in the one
    // cell only.
    if (cp == 32) {
        if (property == GLYPH_ADVANCE) ds_grid_set(grid, glyph, GLYPH_WIDTH, new_value);
        if (property == GLYPH_WIDTH) ds_grid_set(grid, glyph, GLYPH_ADVANCE, new_value);
        if (property == GLYPH_HEIGHT) ds_grid_set(grid, glyph, GLYPH_LINE_HEIGHT, new_value);
        if (property == GLYPH_LINE_HEIGHT) ds_grid_set(grid, glyph, GLYPH_HEIGHT, new_value);
        // Changing the space's height or line height resets the line height of every glyph. The
        // same change to another glyph leaves the rest of the font alone.
        if (property == GLYPH_HEIGHT || property == GLYPH_LINE_HEIGHT) {
            ds_grid_set_region(grid, 0, GLYPH_LINE_HEIGHT, last, GLYPH_LINE_HEIGHT, new_value);
            font_data[__height] = new_value;
        }
    }
    return new_value;
}

// dozadovi_kerning_pair_get(font, first, second): 0 for a pair never set.
Value Script_dozadovi_kerning_pair_get(Args args)
{
    line(1);
    Value font_data = __dozadovi_get_font_data(args[0]);
    line(2);
    Value first = CodePointOf(args[1]);
    Value second = CodePointOf(args[2]);
    line(3);
    Value amount = ds_map_find_value(font_data[__kerning_map], KerningKey(first, second));
    // An absent pair may show up as undefined or as a null pointer, and both read as no kerning.
    if (is_undefined(amount) || amount.IsNullPointer()) return 0;
    return amount;
}

// dozadovi_kerning_pair_set(font, first, second, value, relative = false)
Value Script_dozadovi_kerning_pair_set(Args args)
{
    line(1);
    const bool relative = args.opt(4, false).Truth();
    line(2);
    Value first = CodePointOf(args[1]);
    Value second = CodePointOf(args[2]);
    line(3);
    // Only the first character is refused when it is 0; the second is checked just for negative
    // values.
    if (first == 0) __dozadovi_error("Cannot use null character (U+0000) for the first character"_s);
    if (first < 0) __dozadovi_error("Cannot use negative value for first character"_s);
    if (second < 0) __dozadovi_error("Cannot use negative value for second character"_s);
    line(4);
    Value kerning_map = __dozadovi_get_font_data(args[0])[__kerning_map];
    line(5);
    Value key = KerningKey(first, second);
    line(6);
    Value amount = args[3];
    if (relative) {
        Value stored = ds_map_find_value(kerning_map, key);
        // A pair never set counts as 0, so a relative change of -2 stores -2.
        if (is_undefined(stored) || stored.IsNullPointer()) stored = 0;
        amount = stored + amount;
    }
    line(7);
    // An existing entry is overwritten, and the caller gets the stored total rather than the
    // change.
    ds_map_set(kerning_map, key, amount);
    return amount;
}

// dozadovi_msdf_thickness_offset(): a function of a feature the library no longer has.
Value Script_dozadovi_msdf_thickness_offset(Args)
{
    line(1);
    __dozadovi_error("dozadovi_msdf_thickness_offset(), and MSDF fonts as a whole, have been removed from "
                     "Dozadovi\nInstead, please use Corvane's native SDF fonts"_s);
    return undefined;
}

} // namespace game
