// Step 9: the quad corners of every glyph row, and, when the element asks for
// visual bounding boxes, the pages' and the model's boxes from those quads.

#include <algorithm>
#include <cmath>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen {

namespace {

// The corners of rows x1 to x2 as the region calls make them: left and top
// the glyph's x and y, right and bottom those plus its width and height.
void CornersByRegions(const GridCells& glyphs, const GridCells& corners, int64_t x1, int64_t x2)
{
    grid_set_grid_region(corners, glyphs, x1, GLYPH_X, x2, GLYPH_Y, x1, VBUFF_POS_LEFT);
    grid_set_grid_region(corners, glyphs, x1, GLYPH_X, x2, GLYPH_Y, x1, VBUFF_POS_RIGHT);
    grid_add_grid_region(corners, glyphs, x1, GLYPH_WIDTH, x2, GLYPH_WIDTH, x1, VBUFF_POS_RIGHT);
    grid_add_grid_region(corners, glyphs, x1, GLYPH_HEIGHT, x2, GLYPH_HEIGHT, x1, VBUFF_POS_BOTTOM);
}

} // namespace

// The four corner columns of rows 0 to n - 1, which step 10 reads. Where
// both grids hold the rows, each row's corners are made in one visit: a row
// of numbers over corners that hold no reference gets the copies and sums
// the region calls would leave (every cell apart from the others, so their
// order changes nothing), any other row the region calls of its own.
void BuildQuadCorners(const GridCells& glyphs, const GridCells& corners, int64_t n)
{
    if (n <= 0) {
        CornersByRegions(glyphs, corners, 0, n - 1);
        return;
    }
    const int64_t last = n - 1;
    for (int64_t g = 0; g < n; ++g) {
        const GridCells::FieldCells x = glyphs.field(GLYPH_X, 0, last), y = glyphs.field(GLYPH_Y, 0, last);
        const GridCells::FieldCells w = glyphs.field(GLYPH_WIDTH, 0, last), h = glyphs.field(GLYPH_HEIGHT, 0, last);
        const GridCells::FieldCells left = corners.field(VBUFF_POS_LEFT, 0, last);
        const GridCells::FieldCells top = corners.field(VBUFF_POS_TOP, 0, last);
        const GridCells::FieldCells right = corners.field(VBUFF_POS_RIGHT, 0, last);
        const GridCells::FieldCells bottom = corners.field(VBUFF_POS_BOTTOM, 0, last);
        if (!corners.distinct_from(glyphs) || !x || !y || !w || !h || !left || !top || !right || !bottom) {
            CornersByRegions(glyphs, corners, g, last);
            return;
        }
        for (; g < n; ++g) {
            if (!numbers_at(g, x, y, w, h) || reference_at(g, left, top, right, bottom)) [[unlikely]] {
                // The region calls may go to the built-ins: the grids are
                // found again for the rows after this one.
                CornersByRegions(glyphs, corners, g, g);
                break;
            }
            left.copy_number(g, x, g);
            top.copy_number(g, y, g);
            right.copy_number(g, x, g);
            bottom.copy_number(g, y, g);
            right.number(g) += w.number(g);
            bottom.number(g) += h.number(g);
        }
    }
}

namespace vbuff_grids {

double Finite(double v)
{
    return std::isinf(v) ? 0 : v;
}

void Run()
{
    line(1);
    const Value model = self;
    const Value state = GeneratorState();
    const GridCells G{state[__glyph_grid]}, V{state[__vbuff_pos_grid]};
    const int64_t n = Value(state[__glyph_count]).Int64();
    line(2);
    BuildQuadCorners(G, V, n);
    line(3);
    if (!Value(Value(state[__element])[__visual_bboxes]).Truth()) return;
    line(4);
    double min_x = infinity, min_y = infinity, max_x = -infinity, max_y = -infinity;
    const Value pages = model[__pages_array];
    const int64_t count = Value(model[__pages]).Int64();
    for (int64_t p = 0; p < count; ++p) {
        const Value page = pages[Value(p)];
        const Value s = page[__glyph_start];
        const Value e = s + page[__glyph_count] - 1;
        page[__min_x] = ds_grid_get_min(V, s, VBUFF_POS_LEFT, e, VBUFF_POS_LEFT);
        page[__min_y] = ds_grid_get_min(V, s, VBUFF_POS_TOP, e, VBUFF_POS_TOP);
        page[__max_x] = ds_grid_get_max(V, s, VBUFF_POS_RIGHT, e, VBUFF_POS_RIGHT);
        page[__max_y] = ds_grid_get_max(V, s, VBUFF_POS_BOTTOM, e, VBUFF_POS_BOTTOM);
        min_x = std::min(min_x, Value(page[__min_x]).Real());
        min_y = std::min(min_y, Value(page[__min_y]).Real());
        max_x = std::max(max_x, Value(page[__max_x]).Real());
        max_y = std::max(max_y, Value(page[__max_y]).Real());
    }
    model[__min_x] = Finite(min_x);
    model[__min_y] = Finite(min_y);
    model[__max_x] = Finite(max_x);
    model[__max_y] = Finite(max_y);
    model[__width] = 1 + Value(model[__max_x]) - Value(model[__min_x]);
    model[__height] = 1 + Value(model[__max_y]) - Value(model[__min_y]);
}

} // namespace vbuff_grids

} // namespace game::dz::gen

namespace game {

// __dozadovi_gen_9_build_vbuff_grids()
kit::Value Script___dozadovi_gen_9_build_vbuff_grids(kit::Args)
{
    dz::gen::vbuff_grids::Run();
    return kit::undefined;
}

} // namespace game
