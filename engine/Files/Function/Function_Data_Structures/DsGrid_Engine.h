#pragma once
// Grid access for compiled game code (the script language's grid accessor
// and grid creation) and release mode.
//
// With checks on (the start), a missing grid raises "Data structure with
// index does not exist." and a cell outside the grid warns ("Grid %d, index
// out of bounds reading/writing [%d,%d] - size is [%d,%d]\n"); a read then
// gives undefined and a write stores nothing. With checks off the same
// cases are still refused, but silently: game code that strays outside a
// grid in release mode must not write outside its cells.

#include <cstdint>

struct RValue;
class CDS_Grid;

// As ds_grid_create: result becomes the grid handle (index -1 after the
// size error).
void DsGrid_Create(RValue* result, int32_t width, int32_t height);
// result (a value the caller holds) becomes a copy of the cell, or
// undefined. Returns result.
RValue* DsGrid_GetValue(RValue* result, int32_t grid, int32_t x, int32_t y);
void DsGrid_SetValue(int32_t grid, int32_t x, int32_t y, const RValue* value);

// Cell access for native game code that reads and writes many cells: only
// the case where ds_grid_get and ds_grid_set succeed without a word, handle
// being a grid handle (a ds_grid ref) of a live grid and (x, y) inside it.
// Anything else gives null (or false) with nothing reported and nothing
// changed, and the caller goes through the built-in, which raises and warns
// as it always does.
const RValue* DsGrid_HandleCell(const RValue& handle, int64_t x, int64_t y);
// The live grid a grid handle (a ds_grid ref) names, or null for anything
// else, a plain number as handle included (the built-ins take those).
CDS_Grid* DsGrid_HandleGrid(const RValue& handle);
// Stores a copy of value in the cell as ds_grid_set does; false as above.
bool DsGrid_HandleStore(const RValue& handle, int64_t x, int64_t y, const RValue& value);
// A rectangle of source placed on destination as ds_grid_set_grid_region
// (op DS_GRID_SET) or ds_grid_add_grid_region (DS_GRID_ADD) place it; false,
// with nothing done, unless both handles are grid handles of live grids and
// every coordinate is a 32-bit one.
bool DsGrid_HandleGridRegion(int32_t op, const RValue& destination, const RValue& source, int64_t x1, int64_t y1,
                             int64_t x2, int64_t y2, int64_t xpos, int64_t ypos);

// Stores the checks flag (also the grid statistics' mixed-value warning
// switch) and binds ds_grid_set and ds_grid_get to their guarded or
// unguarded forms.
void DsGrid_SetChecks(bool checks);
bool DsGrid_Checks();
// Every cell of a rectangle set to, added to or multiplied by value, as
// ds_grid_set_region, ds_grid_add_region and ds_grid_multiply_region (op
// DS_GRID_SET, DS_GRID_ADD, DS_GRID_MULTIPLY) do it; false, with nothing
// done, unless handle is a grid handle of a live grid and every coordinate
// is a 32-bit one.
bool DsGrid_HandleRegion(int32_t op, const RValue& handle, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                         const RValue& value);
// The largest (or, without largest, the smallest) cell of a rectangle, as
// ds_grid_get_max and ds_grid_get_min give it: result (a value the caller
// holds, undefined on entry) becomes a copy of it, or stays undefined when
// no cell is in range; false as above.
bool DsGrid_HandleRegionBest(bool largest, const RValue& handle, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                             RValue* result);
