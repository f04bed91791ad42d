// Step 9: the quad corners of every glyph row, and, when the element asks for
// visual bounding boxes, the pages' and the model's boxes from those quads.

#include <algorithm>
#include <cmath>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen {

// The four corner columns of rows 0 to n - 1, which step 10 reads.
void BuildQuadCorners(const GridCells& glyphs, const GridCells& corners, int64_t n)
{
    grid_set_grid_region(corners, glyphs, 0, GLYPH_X, n - 1, GLYPH_Y, 0, VBUFF_POS_LEFT);
    grid_set_grid_region(corners, glyphs, 0, GLYPH_X, n - 1, GLYPH_Y, 0, VBUFF_POS_RIGHT);
    grid_add_grid_region(corners, glyphs, 0, GLYPH_WIDTH, n - 1, GLYPH_WIDTH, 0, VBUFF_POS_RIGHT);
    grid_add_grid_region(corners, glyphs, 0, GLYPH_HEIGHT, n - 1, GLYPH_HEIGHT, 0, VBUFF_POS_BOTTOM);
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
