// The text model's read-only queries: boxes around the text, a page or the
// revealed part of a page, widened by paddings on the sides the text's
// alignment leaves free; its size; its pages; and each page's text, lines
// and glyphs when the element asked for them to be kept.

#include "game/dozadovi/DozadoviModel.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dozadovi_class_model_queries {

// Keeps page indexes in the range 0 to __pages - 1: with three pages, 0 to 2 pass, and 3 is
// reported with a maximum of 2. The count is read from the model whose method is running. Because
// __reset sets it to 0, no index passes on a model that has been reset or flushed.
void CheckPage(const Value& page)
{
    if (page < 0) {
        __dozadovi_error("Page index "_s, page, " doesn't exist. Minimum page index is 0"_s);
    }
    if (page >= __pages) {
        __dozadovi_error("Page index "_s, page, " doesn't exist. Maximum page index is "_s, Value(__pages) - 1);
    }
}

// The switch is read from the element when the model is constructed, and the element isn't
// consulted again here.
void CheckTextSwitch()
{
    if (__allow_text_getter) return;
    __dozadovi_error("Getting element text requires either:\n"
                     "- Call `.allow_text_getter()` on the element\n"
                     "- Set `DOZADOVI_FORCE_TEXT_GETTER` to `true`"_s);
}

void CheckLineSwitch()
{
    if (__allow_line_data_getter) return;
    __dozadovi_error("Getting line data requires either:\n"
                     "- Call `.allow_line_data_getter()` on the element\n"
                     "- Set `DOZADOVI_FORCE_LINE_DATA_GETTER` to `true`"_s);
}

// The flag only picks the wording, so that a caller of the revealed box is told about that query;
// both messages name the same switch.
void CheckGlyphSwitch(bool revealed)
{
    if (__allow_glyph_data_getter) return;
    if (revealed) {
        __dozadovi_error("Getting the revealed glyph bounding box requires either:\n"
                         "- Call `.allow_glyph_data_getter()` on the element\n"
                         "- Set `DOZADOVI_FORCE_GLYPH_DATA_GETTER` to `true`"_s);
    } else {
        __dozadovi_error("Getting glyph data requires either:\n"
                         "- Call `.allow_glyph_data_getter()` on the element\n"
                         "- Set `DOZADOVI_FORCE_GLYPH_DATA_GETTER` to `true`"_s);
    }
}

// The box struct, with each padding applied on its side when the side's
// flag is set and on the opposite side otherwise.
Value PaddedBox(Value l, Value t, Value r, Value b, const Args& args, int first)
{
    // The paddings sit together in the caller's arguments, starting at index first: 1 for
    // __get_bbox, 3 for __get_bbox_revealed.
    const Value pad_l = args[first], pad_t = args[first + 1], pad_r = args[first + 2], pad_b = args[first + 3];
    // Both horizontal paddings always widen the box, whichever side they land on. With l = 0, r =
    // 100, pad_l = 10 and pad_r = 5, both flags set give -10 to 105, both clear give -5 to 110,
    // and only the left flag set gives -15 to 100: 115 wide each time.
    if (__pad_bbox_l) l -= pad_l; else r += pad_l;
    if (__pad_bbox_t) t -= pad_t; else b += pad_t;
    if (__pad_bbox_r) r += pad_r; else l -= pad_r;
    if (__pad_bbox_b) b += pad_b; else t -= pad_b;
    return Struct({{left, l}, {top, t}, {right, r}, {bottom, b}});
}

Value PageAt(const Value& index)
{
    return Value(__pages_array)[index];
}

} // namespace dozadovi_class_model_queries

using namespace dozadovi_class_model_queries;

// __get_bbox(page, pad_l, pad_t, pad_r, pad_b)
Value Script_anon_40_5_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    const Value index = args[0];
    // With no page given, the box is the whole model's. Neither box is multiplied by __fit_scale,
    // unlike __get_width and __get_height.
    if (!is_undefined(index)) {
        CheckPage(index);
        const Value page = PageAt(index);
        return PaddedBox(page[__min_x], page[__min_y], page[__max_x], page[__max_y], args, 1);
    }
    line(2);
    return PaddedBox(__min_x, __min_y, __max_x, __max_y, args, 1);
}

// __get_bbox_revealed(page, first_count, last_count, pad_l, pad_t, pad_r, pad_b)
Value Script_anon_40_6_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    // Checked before the grid is fetched, because __get_glyph_data_grid makes the same check with
    // the general message.
    CheckGlyphSwitch(true);
    line(2);
    const Value grid = self[__get_glyph_data_grid](args[0]);
    line(3);
    // Counts start at 1 and grid columns at 0, so counts 1 and 5 cover columns 0 to 4, both ends
    // included.
    const Value first = args[1] - 1;
    const Value last = args[2] - 1;
    // Nothing is revealed yet: the box shrinks to zero width at the first glyph's left edge but
    // keeps that glyph's top and bottom, before padding.
    if (last < 0) {
        line(4);
        const Value edge = ds_grid_get(grid, 0, 1);
        return PaddedBox(edge, ds_grid_get(grid, 0, 2), edge, ds_grid_get(grid, 0, 4), args, 3);
    }
    line(5);
    // Rows 1 to 4 hold left, top, right and bottom, so the smallest of the first two and the
    // largest of the others enclose the range.
    return PaddedBox(ds_grid_get_min(grid, first, 1, last, 1), ds_grid_get_min(grid, first, 2, last, 2),
                     ds_grid_get_max(grid, first, 3, last, 3), ds_grid_get_max(grid, first, 4, last, 4), args, 3);
}

// __get_width()
Value Script_anon_40_7_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    return __width * __fit_scale;
}

// __get_height()
Value Script_anon_40_8_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    return __height * __fit_scale;
}

// __get_page_array()
Value Script_anon_40_9_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    return __pages_array;
}

// __get_page_count()
Value Script_anon_40_10_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    return __pages;
}

// __get_text(page)
Value Script_anon_40_11_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[0]);
    CheckTextSwitch();
    line(2);
    return PageAt(args[0])[__text];
}

// __get_line_data(line, page)
Value Script_anon_40_12_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[1]);
    CheckLineSwitch();
    line(2);
    // The page truncates the line index and clamps it to its lines, so too large an index gives
    // the last line.
    return PageAt(args[1])[__get_line_data](args[0]);
}

// __get_glyph_data(glyph, page)
Value Script_anon_40_13_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[1]);
    CheckGlyphSwitch(false);
    line(2);
    // A negative glyph index gives a zero-width box at the first glyph's left edge with unicode 0;
    // one past the end gives the last glyph.
    return PageAt(args[1])[__get_glyph_data](args[0]);
}

// __get_wrapped()
Value Script_anon_40_14_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    return __wrapped;
}

// __get_line_count(page)
Value Script_anon_40_15_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[0]);
    return PageAt(args[0])[__line_count];
}

// __get_glyph_count(page)
Value Script_anon_40_16_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[0]);
    return PageAt(args[0])[__glyph_count];
}

// __get_glyph_data_grid(page)
Value Script_anon_40_17_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    CheckPage(args[0]);
    CheckGlyphSwitch(false);
    // One column per glyph, with rows for code, left, top, right, bottom and y offset. The page
    // owns the grid and destroys it in its __flush, so callers must not use the handle after that.
    return PageAt(args[0])[__glyph_grid];
}

} // namespace game
