#pragma once
// Grid cells read and written from game code that walks many thousands of
// them: what ds_grid_get and ds_grid_set give and do, without a built-in
// call for every cell.
//
//   const double w = grid_get(glyphs, g, GLYPH_WIDTH).Real();    ds_grid_get(glyphs, g, GLYPH_WIDTH)
//   grid_set(glyphs, g, GLYPH_X, x);                              ds_grid_set(glyphs, g, GLYPH_X, x)
//
// A handle that names no live grid, a plain number as handle, or a cell
// outside the grid goes through the built-in itself, so its errors and
// warnings are the built-in's, word for word.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// A copy of cell (x, y) of the grid, as ds_grid_get(grid, x, y).
Value grid_get(const Value& grid, int64_t x, int64_t y);
// Cell (x, y) of the grid becomes a copy of value, as ds_grid_set(grid, x, y, value).
void grid_set(const Value& grid, int64_t x, int64_t y, const Value& value);

} // namespace kit
