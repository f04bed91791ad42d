#pragma once
// Grid cells read and written from game code that walks many thousands of
// them: what ds_grid_get and ds_grid_set give and do, without a built-in
// call for every cell.
//
//   const double w = grid_get(glyphs, g, GLYPH_WIDTH).Real();    ds_grid_get(glyphs, g, GLYPH_WIDTH)
//   grid_set(glyphs, g, GLYPH_X, x);                              ds_grid_set(glyphs, g, GLYPH_X, x)
//   grid_set_grid_region(glyphs, font, i, 1, i, 15, r, 0);        ds_grid_set_grid_region(...)
//   grid_add_region(glyphs, g0, GLYPH_X, g1, GLYPH_X, x);         ds_grid_add_region(...)
//   const Value h = grid_get_max(glyphs, g0, 6, g1, 6);            ds_grid_get_max(...)
//
// A handle that names no live grid, a plain number as handle, or a cell
// outside the grid goes through the built-in itself, so its errors and
// warnings are the built-in's, word for word (as for a rectangle whose
// handles are not both grid handles of live grids).

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// A copy of cell (x, y) of the grid, as ds_grid_get(grid, x, y).
Value grid_get(const Value& grid, int64_t x, int64_t y);
// Cell (x, y) of the grid becomes a copy of value, as ds_grid_set(grid, x, y, value).
void grid_set(const Value& grid, int64_t x, int64_t y, const Value& value);
// The rectangle (x1, y1)-(x2, y2) of source set on (added to) grid with its
// corner at (xpos, ypos), as ds_grid_set_grid_region (ds_grid_add_grid_region).
void grid_set_grid_region(const Value& grid, const Value& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t xpos, int64_t ypos);
void grid_add_grid_region(const Value& grid, const Value& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t xpos, int64_t ypos);

// Every cell of the rectangle (x1, y1)-(x2, y2) set to, added to or
// multiplied by value, as ds_grid_set_region, ds_grid_add_region and
// ds_grid_multiply_region.
void grid_set_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value);
void grid_add_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value);
void grid_multiply_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value);
// A copy of the rectangle's largest (smallest) cell, as ds_grid_get_max
// (ds_grid_get_min).
Value grid_get_max(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
Value grid_get_min(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

} // namespace kit
