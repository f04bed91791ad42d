#include "game/kit/Grids.h"

#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "game/kit/Calls.h"

namespace kit {

namespace grids {

const Builtin ds_grid_get{"ds_grid_get"};
const Builtin ds_grid_set{"ds_grid_set"};

} // namespace grids

Value grid_get(const Value& grid, int64_t x, int64_t y)
{
    if (const RValue* cell = DsGrid_HandleCell(grid.v, x, y)) [[likely]] return Value::Copy(*cell);
    return grids::ds_grid_get(grid, x, y);
}

void grid_set(const Value& grid, int64_t x, int64_t y, const Value& value)
{
    if (DsGrid_HandleStore(grid.v, x, y, value.v)) [[likely]] return;
    grids::ds_grid_set(grid, x, y, value);
}

} // namespace kit
