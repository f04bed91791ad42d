// Step 8: every glyph gets its place in its page. Glyphs are centred
// vertically in their line; a line is placed by its alignment (plain,
// pinned within the page's width, or justified), its words laid out in
// visual order with right-to-left runs reversed; the pages' and the model's
// extents follow.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::position_glyphs {

double Half(double w)
{
    return static_cast<double>(static_cast<int64_t>(std::trunc(w)) / 2);
}

// A line's glyphs g0 to g1 get their reveal index moved on by step and
// their y moved down to centre them at centre, in one walk over the line:
// what the region calls of the general path (the reveal column's add, the
// font heights copied to the temp grid's first column, halved negative,
// centre added, and that added to the y column) leave in both grids, the
// temp grid included, with each sum of the same two numbers. Only when all
// three glyph columns hold numbers, the temp grid (another grid) is wide
// enough already and none of its cells holds a reference; false, having
// changed nothing, otherwise (the caller then grows the temp grid and makes
// the region calls).
bool CentreLine(const GridCells& glyphs, const GridCells& temp, int64_t g0, int64_t g1, double step, double centre)
{
    // The region copy gives a temp grid without a collector proxy its proxy
    // when the glyph grid has one: that copy is left to it.
    if (g0 > g1 || !temp.copies_in_place_from(glyphs)) return false;
    const GridCells::FieldCells reveal = glyphs.field(GLYPH_ANIMATION_INDEX, g0, g1);
    const GridCells::FieldCells height = glyphs.field(GLYPH_FONT_HEIGHT, g0, g1);
    const GridCells::FieldCells y = glyphs.field(GLYPH_Y, g0, g1);
    const GridCells::FieldCells out = temp.field(0, 0, g1 - g0);
    if (!reveal || !height || !y || !out) return false;
    for (int64_t g = g0; g <= g1; ++g) {
        if (!numbers_at(g, reveal, height, y) || out.holds_reference(g - g0)) return false;
    }
    for (int64_t g = g0; g <= g1; ++g) {
        const int64_t k = g - g0;
        reveal.number(g) += step;
        // The copy is the whole cell, flags too, as the region copy makes it.
        out.copy_number(k, height, g);
        out.number(k) *= -0.5;
        out.number(k) += centre;
        y.number(g) += out.number(k);
    }
    return true;
}

// The x cells of a line's glyphs g0 to g1, when the grid reaches them all
// and each holds a number; empty otherwise. A word of the line moved by a
// number through them is what grid_add_region on its cells makes of it.
GridCells::FieldCells LineXs(const GridCells& glyphs, int64_t g0, int64_t g1)
{
    const GridCells::FieldCells xs = glyphs.field(GLYPH_X, g0, g1);
    return xs && xs.hold_numbers(g0, g1) ? xs : GridCells::FieldCells();
}

struct Run_ {
    int64_t start, end;
    double bidi;
};

void Run()
{
    line(1);
    const Value model = self;
    const Value state = GeneratorState();
    const GridCells glyphs{state[__glyph_grid]}, words{state[__word_grid]}, stretch{state[__stretch_grid]};
    const GridCells lines{state[__line_grid]}, temp{state[__temp_grid]};
    const double overall = Value(state[__overall_bidi]).Real();
    const double max_width = Value(state[__model_max_width]).Real();
    const int64_t glyph_count = Value(state[__glyph_count]).Int64();

    line(2);
    ds_grid_clear(temp, 0);
    grid_multiply_region(glyphs, 0, GLYPH_ANIMATION_INDEX, glyph_count - 1, GLYPH_ANIMATION_INDEX, 1000);
    double model_min_x = infinity, model_min_y = infinity, model_max_x = -infinity, model_max_y = -infinity;

    const Value pages = model[__pages_array];
    const int64_t page_count = Value(model[__pages]).Int64();
    const double fit_scale = Value(model[__fit_scale]).Real();
    std::vector<Run_> runs;
    for (int64_t p = 0; p < page_count; ++p) {
        line(4);
        const Value page = pages[Value(p)];
        const double W = (std::isinf(max_width) ? Value(model[__width]).Real() : max_width) / fit_scale;
        double page_min_x = infinity, page_max_x = -infinity;
        const int64_t line_start = Value(page[__line_start]).Int64(), line_end = Value(page[__line_end]).Int64();
        for (int64_t j = line_start; j <= line_end; ++j) {
            line(7);
            const double line_x = real_cell(lines, j, LINE_X), line_y = real_cell(lines, j, LINE_Y);
            const int64_t s = int_cell(lines, j, LINE_WORD_START), e = int_cell(lines, j, LINE_WORD_END);
            const double lw = real_cell(lines, j, LINE_WIDTH), line_height = real_cell(lines, j, LINE_HEIGHT);
            double a = real_cell(lines, j, LINE_HALIGN);
            const bool forced = Value(cell(lines, j, LINE_FORCED_BREAK)).Truth();
            const int64_t g0 = int_cell(words, s, WORD_GLYPH_START), g1 = int_cell(words, e, WORD_GLYPH_END);
            const int64_t n = 1 + g1 - g0;

            line(8);
            const double reveal_step = static_cast<double>(j - line_start);
            const double centre = line_height * 0.5 + line_y;
            if (!CentreLine(glyphs, temp, g0, g1, reveal_step, centre)) {
                grid_add_region(glyphs, g0, GLYPH_ANIMATION_INDEX, g1, GLYPH_ANIMATION_INDEX, reveal_step);
                line(9);
                EnsureRows(temp, n);
                grid_set_grid_region(temp, glyphs, g0, GLYPH_FONT_HEIGHT, g1, GLYPH_FONT_HEIGHT, 0, 0);
                grid_multiply_region(temp, 0, 0, n - 1, 0, -0.5);
                grid_add_region(temp, 0, 0, n - 1, 0, centre);
                grid_add_grid_region(glyphs, temp, 0, 0, n - 1, 0, g0, GLYPH_Y);
            }

            line(10);
            runs.clear();
            int64_t run_start = s;
            double run_bidi = real_cell(words, s, WORD_BIDI);
            for (int64_t w = s; w <= e; ++w) {
                const double bidi = real_cell(words, w, WORD_BIDI);
                if (bidi != run_bidi) {
                    runs.push_back({run_start, w - 1, run_bidi});
                    run_start = w;
                    run_bidi = bidi;
                }
            }
            if (e + 1 > 0) runs.push_back({run_start, e, run_bidi});
            EnsureRows(stretch, static_cast<int64_t>(runs.size()));
            for (size_t k = 0; k < runs.size(); ++k) {
                set_cell(stretch, k, RUN_WORD_START, runs[k].start);
                set_cell(stretch, k, RUN_WORD_END, runs[k].end);
                set_cell(stretch, k, RUN_BIDI, runs[k].bidi);
            }

            line(11);
            if (a == HALIGN_JUSTIFY && forced) a = HALIGN_PIN_LEFT;
            double gap = 0, w = lw;
            line(13);
            if (a != HALIGN_LEFT && a != HALIGN_PIN_LEFT && e >= 1 && real_cell(words, e, WORD_BIDI_RAW) == BIDI_SPACE &&
                real_cell(words, e - 1, WORD_BIDI_RAW) != BIDI_SPACE) {
                w -= real_cell(words, e, WORD_WIDTH);
                set_cell(words, e, WORD_WIDTH, 0);
                const int64_t g = int_cell(words, e, WORD_GLYPH_START);
                set_cell(glyphs, g, GLYPH_WIDTH, 0);
                set_cell(glyphs, g, GLYPH_SEPARATION, 0);
            }
            line(14);
            double x = overall == BIDI_RTL ? -line_x : line_x;
            if (a == HALIGN_LEFT || a == HALIGN_PIN_LEFT) {
                if (overall == BIDI_RTL) x += W - w;
            } else if (a == HALIGN_CENTRE) {
                x += -Half(w);
            } else if (a == HALIGN_RIGHT) {
                x += -w;
            } else if (a == HALIGN_PIN_CENTRE) {
                x += Half(W - w);
            } else if (a == HALIGN_PIN_RIGHT) {
                x += W - w;
            } else if (a == HALIGN_JUSTIFY) {
                const int64_t k = 1 + e - s;
                if (j != line_end && k > 1) gap = (W - w) / static_cast<double>(k - 1);
            }
            line(15);
            page_min_x = std::min(page_min_x, x);
            page_max_x = std::max(page_max_x, x + w);
            model_min_x = std::min(model_min_x, x);
            model_max_x = std::max(model_max_x, x + w);

            line(16);
            // Nothing from here to the line's end runs code or resizes the
            // glyph grid, so its x cells found now stay where they are.
            const GridCells::FieldCells xs = LineXs(glyphs, g0, g1);
            auto place = [&](int64_t word) {
                const int64_t first = int_cell(words, word, WORD_GLYPH_START);
                const int64_t last = int_cell(words, word, WORD_GLYPH_END);
                if (xs && g0 <= first && first <= last && last <= g1) {
                    for (int64_t g = first; g <= last; ++g) xs.number(g) += x;
                } else {
                    grid_add_region(glyphs, first, GLYPH_X, last, GLYPH_X, x);
                }
                x += real_cell(words, word, WORD_WIDTH) + gap;
            };
            auto place_run = [&](const Run_& run) {
                if (run.bidi < BIDI_RTL) {
                    for (int64_t word = run.start; word <= run.end; ++word) place(word);
                } else {
                    for (int64_t word = run.end; word >= run.start; --word) place(word);
                }
            };
            if (overall < BIDI_RTL) {
                for (const Run_& run : runs) place_run(run);
            } else {
                for (auto it = runs.rbegin(); it != runs.rend(); ++it) place_run(*it);
            }
        }
        line(18);
        if (std::isinf(page_min_x)) page_min_x = 0;
        page[__min_x] = page_min_x;
        page[__max_x] = std::max(page_min_x, page_max_x);
        model_min_y = std::min(model_min_y, Value(page[__min_y]).Real());
        model_max_y = std::max(model_max_y, Value(page[__max_y]).Real());
    }
    line(20);
    if (std::isinf(model_min_x)) model_min_x = 0;
    model[__min_x] = model_min_x;
    model[__min_y] = model_min_y;
    model[__max_x] = std::max(model_min_x, model_max_x);
    model[__max_y] = model_max_y;
    line(21);
    model[__width] = 1 + Value(model[__max_x]) - Value(model[__min_x]);
    model[__height] = 1 + Value(model[__max_y]) - Value(model[__min_y]);
}

} // namespace game::dz::gen::position_glyphs

namespace game {

// __dozadovi_gen_8_position_glyphs()
kit::Value Script___dozadovi_gen_8_position_glyphs(kit::Args)
{
    dz::gen::position_glyphs::Run();
    return kit::undefined;
}

} // namespace game
