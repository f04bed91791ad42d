// The generator state the steps share, and the one way its grids grow.

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen {

Value GeneratorState()
{
    return __dozadovi_system()[__generator_state];
}

void EnsureRows(const Value& grid, int64_t rows)
{
    if (ds_grid_width(grid).Int64() < rows) ds_grid_resize(grid, rows, ds_grid_height(grid));
}

void EnsureRows(const GridCells& grid, int64_t rows)
{
    // A live grid wide enough already is left alone without asking the
    // built-in for its width; anything else asks.
    if (const int64_t width = grid.live_width(); width >= 0 && width >= rows) return;
    EnsureRows(grid.Handle(), rows);
}

int64_t RowCount(const GridCells& grid)
{
    if (const int64_t width = grid.live_width(); width >= 0) [[likely]] return width;
    return ds_grid_width(grid).Int64();
}

} // namespace game::dz::gen
