#pragma once
// Motion-planning grids as other subsystems reach them. The grid table
// arrives with the motion-planning built-ins; until then no motion grid
// exists.

#include <cstdint>

struct RValue;

// Blocks or frees each cell of motion grid mpGrid from the data-structure
// grid dsGrid of the same size: blocked when the callable (or, without one,
// the cell's number) is true. "ds_grid_to_mp_grid :: Invalid source or
// destination grid" when either grid does not exist.
void MPGrid_FromDsGrid(int32_t mpGrid, int32_t dsGrid, RValue* callable);
