// Step 7: the lines are cut into pages, at page breaks and where the next
// line would pass the height limit; each line gets its top within its page,
// each page its ranges, size and vertical extent, and its glyphs a reveal
// order that starts at 0 (or is shuffled).

#include <cmath>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::build_pages {

// Walks the lines once, stacking them from the top of the open page, and closes that page when a
// line has to start the next one; the last page is closed after the loop. Closing a page turns the
// line and glyph numbers gathered so far into its ranges and size, then rewrites the vertical
// positions and reveal indices in the shared grids. Its start fields must therefore be set, and
// its lines placed, before it is closed.
void Run()
{
    Value s = statics([](const Value& s) { s[_animation_randomize_array] = ConstArray(); });
    line(1);
    const Value model = self;
    const Value state = GeneratorState();
    const GridCells glyphs{state[__glyph_grid]}, words{state[__word_grid]}, lines{state[__line_grid]};
    const Value element = state[__element];
    const int64_t line_count = Value(state[__line_count]).Int64();
    const double add = Value(state[__line_spacing_add]).Real();
    const double multiply = Value(state[__line_spacing_multiply]).Real();
    const bool randomize = Value(element[__randomize_animation]).Truth();
    const bool line_data = Value(element[__allow_line_data_getter]).Truth();
    // When the text is fitted into one box, the limit is infinite and only page breaks cut pages.
    // Otherwise the height is divided by the fit scale, as in step 6.
    const Value limit = Value(element[__wrap_no_pages]).Truth() ? Value(infinity)
                                                                : Value(state[__model_max_height]) / model[__fit_scale];
    const Value valign = model[__valign];
    Value line_array = ConstArray();

    line(2);
    Value page = model[__new_page]();
    page[__line_start] = 0;
    page[__glyph_start] = cell(words, int_cell(lines, 0, LINE_WORD_START), WORD_GLYPH_START);
    int64_t first_line = 0;
    // line_y is the top of the next line, spacing included; page_height is the bottom of the last
    // placed line without the spacing after it.
    double line_y = 0, page_height = 0, max_page_height = 0;

    auto finish = [&](int64_t e) {
        max_page_height = std::max(max_page_height, page_height);
        const Value start = page[__line_start];
        page[__line_end] = e;
        page[__line_count] = 1 + e - start;
        const Value glyph_start = page[__glyph_start];
        const Value glyph_end = cell(words, int_cell(lines, e, LINE_WORD_END), WORD_GLYPH_END);
        page[__glyph_end] = glyph_end;
        page[__glyph_count] = 1 + glyph_end - glyph_start;
        page[__width] = ds_grid_get_max(lines, start, LINE_WIDTH, e, LINE_WIDTH);
        page[__height] = page_height;
        const double H = page_height;
        // Halved to a whole number: a height of 25 gives an extent from -12 to 12, while the
        // page's height stays 25.
        const double half = static_cast<double>(static_cast<int64_t>(std::trunc(H)) / 2);
        double min_y = 0, max_y = H;
        if (valign == 1) {
            min_y = -half;
            max_y = half;
        } else if (valign == 2) {
            min_y = -H;
            max_y = 0;
        }
        page[__min_y] = min_y;
        page[__max_y] = max_y;
        // Must come before the line data below, which copies each line's position.
        if (min_y != 0) ds_grid_add_region(lines, start, LINE_Y, e, LINE_Y, min_y);
        const int64_t g0 = glyph_start.Int64(), g1 = glyph_end.Int64();
        // Read before the indices are rewritten below. Glyphs of a Devanagari or Arabic word share
        // their word's index, so a page that ends in one can have fewer characters than glyphs.
        const double a = real_cell(glyphs, g0, GLYPH_ANIMATION_INDEX);
        const double b = real_cell(glyphs, g1, GLYPH_ANIMATION_INDEX);
        const int64_t n = static_cast<int64_t>(1 + b - a);
        page[__character_count] = 1 + b - a;
        if (line_data) {
            for (int64_t j = start.Int64(); j <= e; ++j) {
                const Value ls = cell(words, int_cell(lines, j, LINE_WORD_START), WORD_GLYPH_START);
                const Value le = cell(words, int_cell(lines, j, LINE_WORD_END), WORD_GLYPH_END);
                array_push(line_array, New(__dozadovi_class_line, cell(lines, j, LINE_Y), cell(lines, j, LINE_HEIGHT),
                                           cell(lines, j, LINE_PARAGRAPH_START), ls - glyph_start, le - glyph_start));
            }
            page[__line_data_array] = line_array;
            // The page keeps the array it was given, so the next page needs a new one.
            line_array = ConstArray();
        }
        if (randomize) {
            const Value shuffle = s[_animation_randomize_array];
            array_resize(shuffle, n);
            // The array is filled again for each page, so the shuffle hands out every number from
            // 0 to n - 1 once.
            for (int64_t k = 0; k < n; ++k) shuffle[Value(k)] = k;
            array_sort(shuffle, Value(method(undefined, anon_40_1_40_qvl_Script___dozadovi_gen_7_build_pages)));
            for (int64_t k = 0; k < n; ++k) set_cell(glyphs, g0 + k, GLYPH_ANIMATION_INDEX, shuffle[Value(k)].get());
        } else {
            // Indices that ran through the whole text now start at 0: 40 to 59 become 0 to 19.
            ds_grid_add_region(glyphs, g0, GLYPH_ANIMATION_INDEX, g1, GLYPH_ANIMATION_INDEX, -a);
        }
    };

    line(4);
    for (int64_t i = 0; i < line_count; ++i) {
        const double h = real_cell(lines, i, LINE_HEIGHT);
        const bool fits = Value(line_y + h) < limit;
        // A line that just reaches the limit does not fit. The first line of a page stays there
        // even if it is too tall, otherwise a page without lines would be closed. With lines of
        // 20, spacing of 4 and a limit of 60, the bottoms are 20, 44 and 68, so the third line
        // starts a page.
        if (Value(cell(lines, i, LINE_PAGE_BREAK_BEFORE)).Truth() || (!fits && first_line < i)) {
            // Has to run before page and page_height are replaced, as it reads both.
            finish(i - 1);
            page = model[__new_page]();
            page[__line_start] = i;
            page[__glyph_start] = cell(words, int_cell(lines, i, LINE_WORD_START), WORD_GLYPH_START);
            first_line = i;
            set_cell(lines, i, LINE_Y, 0);
            page_height = h;
            line_y = h * multiply + add;
        } else {
            set_cell(lines, i, LINE_Y, line_y);
            page_height = line_y + h;
            line_y += h * multiply + add;
        }
    }
    line(7);
    // The loop closes a page only when another begins, so the last one is still open here.
    finish(line_count - 1);
    line(8);
    model[__height] = max_page_height;
}

} // namespace game::dz::gen::build_pages

namespace game {

// __dozadovi_gen_7_build_pages()
kit::Value Script___dozadovi_gen_7_build_pages(kit::Args)
{
    dz::gen::build_pages::Run();
    return kit::undefined;
}

// The shuffle's comparator: either order, at random.
kit::Value Script_anon_40_1_40_qvl_Script___dozadovi_gen_7_build_pages(kit::Args)
{
    kit::line(1);
    return dz::gen::choose(-1, 1);
}

} // namespace game
