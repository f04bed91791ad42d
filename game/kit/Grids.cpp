#include "game/kit/Grids.h"

#include <optional>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "game/kit/GridCells.h"
#include "game/kit/Calls.h"

namespace kit {

namespace grids {

const Builtin ds_grid_get{"ds_grid_get"};
const Builtin ds_grid_set{"ds_grid_set"};
const Builtin ds_grid_set_grid_region{"ds_grid_set_grid_region"};
const Builtin ds_grid_add_grid_region{"ds_grid_add_grid_region"};
const Builtin ds_grid_set_region{"ds_grid_set_region"};
const Builtin ds_grid_add_region{"ds_grid_add_region"};
const Builtin ds_grid_multiply_region{"ds_grid_multiply_region"};
const Builtin ds_grid_get_max{"ds_grid_get_max"};
const Builtin ds_grid_get_min{"ds_grid_get_min"};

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

void grid_set_grid_region(const Value& grid, const Value& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t xpos, int64_t ypos)
{
    if (DsGrid_HandleGridRegion(DS_GRID_SET, grid.v, source.v, x1, y1, x2, y2, xpos, ypos)) [[likely]] return;
    grids::ds_grid_set_grid_region(grid, source, x1, y1, x2, y2, xpos, ypos);
}

namespace {

// Whether the rectangle (x1, y1)-(x2, y2) lies inside the source and, placed
// at (xpos, ypos), inside the grid, two different live grids with cells.
inline bool RectangleInside(const CDS_Grid* to, const CDS_Grid* from, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     int64_t xpos, int64_t ypos)
{
    return to != nullptr && from != nullptr && to != from && to->m_cells != nullptr && from->m_cells != nullptr &&
           0 <= x1 && x1 <= x2 && x2 < from->m_width && 0 <= y1 && y1 <= y2 && y2 < from->m_height && 0 <= xpos &&
           xpos + (x2 - x1) < to->m_width && 0 <= ypos && ypos + (y2 - y1) < to->m_height;
}

} // namespace

void grid_cells::SetGridRegion(const GridCells& grid, const GridCells& source, int64_t x1, int64_t y1, int64_t x2,
                               int64_t y2, int64_t xpos, int64_t ypos)
{
    CDS_Grid* to = grid.Grid();
    const CDS_Grid* from = source.Grid();
    if (!RectangleInside(to, from, x1, y1, x2, y2, xpos, ypos)) [[unlikely]] {
        grid_set_grid_region(grid.Handle(), source.Handle(), x1, y1, x2, y2, xpos, ypos);
        return;
    }
    // The built-in's own stores between two grids: under one store scope,
    // each cell assigned as it lies. Plain cells are copied through the
    // cells found at the start; a store that counts or releases a reference
    // goes through the value's own assignment, which may run other code, so
    // the cells are found from the grids again after it.
    //
    // The scope only names the grid as the holder for the write barrier of
    // those assignments, so a grid that already has its proxy puts it on the
    // collector's root stack at the first of them (a walk of plain cells
    // needs none); one that is still to get it from this copy gets it first,
    // as the built-in's scope gives it.
    const bool collectable = from->m_proxy != nullptr || to->m_proxy != nullptr;
    std::optional<DsStoreScope> store;
    if (collectable && to->m_proxy == nullptr) store.emplace(&to->m_proxy, DS_KIND_GRID, to, true);
    const int64_t width = x2 - x1 + 1, height = y2 - y1 + 1;
    const int64_t out_stride = to->m_width, in_stride = from->m_width;
    const int64_t out_first = ypos * out_stride + xpos, in_first = y1 * in_stride + x1;
    RValue* out = to->m_cells;
    const RValue* in = from->m_cells;
    const auto copy = [&](int64_t out_at, int64_t in_at) {
        RValue& cell = out[out_at];
        const RValue& value = in[in_at];
        // Plain cells, and a struct over the very same struct (a glyph's
        // material over the one the row held from the text before), whatever
        // the collector needs to know of which it knew when that cell first
        // took it.
        if (grid_cells::CopyWithoutStore(cell, value)) [[likely]] return;
        if (collectable && !store) store.emplace(&to->m_proxy, DS_KIND_GRID, to, true);
        cell.AssignValue(value);
        out = to->m_cells;
        in = from->m_cells;
    };
    for (int64_t row = 0; row < height; ++row) {
        const int64_t out_row = out_first + row * out_stride, in_row = in_first + row * in_stride;
        for (int64_t k = 0; k < width; ++k) copy(out_row + k, in_row + k);
    }
}

namespace {

// The numbers of a rectangle inside the grid changed in place by a number,
// when every cell is a number (false, changing nothing, otherwise).
template <class Change>
bool ChangeNumbers(const GridCells& view, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value,
                   const Change& change)
{
    CDS_Grid* grid = view.Grid();
    if (grid == nullptr || grid->m_cells == nullptr || value.v.kind != KIND_NUMBER || x1 < 0 || x1 > x2 ||
        x2 >= grid->m_width || y1 < 0 || y1 > y2 || y2 >= grid->m_height) {
        return false;
    }
    const int64_t stride = grid->m_width;
    // A number's kind word is 0, so a row of numbers ORs its kinds to 0: a
    // test without a branch for each cell.
    static_assert(KIND_NUMBER == 0);
    for (int64_t y = y1; y <= y2; ++y) {
        const RValue* row = grid->m_cells + y * stride;
        uint32_t kinds = 0;
        for (int64_t x = x1; x <= x2; ++x) kinds |= row[x].kind;
        if (kinds != 0) return false;
    }
    const double amount = value.v.val;
    for (int64_t y = y1; y <= y2; ++y) {
        RValue* row = grid->m_cells + y * stride;
        for (int64_t x = x1; x <= x2; ++x) row[x].val = change(row[x].val, amount);
    }
    return true;
}

} // namespace

void grid_add_region(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value)
{
    if (ChangeNumbers(grid, x1, y1, x2, y2, value, [](double cell, double amount) { return cell + amount; }))
        [[likely]] {
        return;
    }
    grid_add_region(grid.Handle(), x1, y1, x2, y2, value);
}

void grid_multiply_region(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value)
{
    if (ChangeNumbers(grid, x1, y1, x2, y2, value, [](double cell, double amount) { return cell * amount; }))
        [[likely]] {
        return;
    }
    grid_multiply_region(grid.Handle(), x1, y1, x2, y2, value);
}

void grid_add_grid_region(const GridCells& grid, const GridCells& source, int64_t x1, int64_t y1, int64_t x2,
                          int64_t y2, int64_t xpos, int64_t ypos)
{
    CDS_Grid* to = grid.Grid();
    const CDS_Grid* from = source.Grid();
    bool numbers = RectangleInside(to, from, x1, y1, x2, y2, xpos, ypos);
    const int64_t width = x2 - x1 + 1, height = y2 - y1 + 1;
    const int64_t out_stride = numbers ? to->m_width : 0, in_stride = numbers ? from->m_width : 0;
    for (int64_t row = 0; numbers && row < height; ++row) {
        const RValue* out = to->m_cells + (ypos + row) * out_stride + xpos;
        const RValue* in = from->m_cells + (y1 + row) * in_stride + x1;
        for (int64_t k = 0; k < width; ++k) {
            if (out[k].kind != KIND_NUMBER || in[k].kind != KIND_NUMBER) numbers = false;
        }
    }
    if (!numbers) [[unlikely]] {
        grid_add_grid_region(grid.Handle(), source.Handle(), x1, y1, x2, y2, xpos, ypos);
        return;
    }
    // The built-in's sum of two numbers, cell by cell (no store runs code,
    // so the order of the cells is free).
    for (int64_t row = 0; row < height; ++row) {
        RValue* out = to->m_cells + (ypos + row) * out_stride + xpos;
        const RValue* in = from->m_cells + (y1 + row) * in_stride + x1;
        for (int64_t k = 0; k < width; ++k) out[k].val = out[k].val + in[k].val;
    }
}

void grid_add_grid_region(const Value& grid, const Value& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t xpos, int64_t ypos)
{
    if (DsGrid_HandleGridRegion(DS_GRID_ADD, grid.v, source.v, x1, y1, x2, y2, xpos, ypos)) [[likely]] return;
    grids::ds_grid_add_grid_region(grid, source, x1, y1, x2, y2, xpos, ypos);
}

void grid_set_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value)
{
    if (DsGrid_HandleRegion(DS_GRID_SET, grid.v, x1, y1, x2, y2, value.v)) [[likely]] return;
    grids::ds_grid_set_region(grid, x1, y1, x2, y2, value);
}

void grid_add_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value)
{
    if (DsGrid_HandleRegion(DS_GRID_ADD, grid.v, x1, y1, x2, y2, value.v)) [[likely]] return;
    grids::ds_grid_add_region(grid, x1, y1, x2, y2, value);
}

void grid_multiply_region(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value)
{
    if (DsGrid_HandleRegion(DS_GRID_MULTIPLY, grid.v, x1, y1, x2, y2, value.v)) [[likely]] return;
    grids::ds_grid_multiply_region(grid, x1, y1, x2, y2, value);
}

namespace {

// The best number of a rectangle inside the grid in the built-in's order
// (item by item, each item's cells top to bottom), a later cell replacing
// the best only when it compares beyond it; null, having changed nothing,
// when a cell holds anything but a number.
const RValue* BestNumber(const GridCells& view, bool largest, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    const CDS_Grid* grid = view.Grid();
    if (grid == nullptr || grid->m_cells == nullptr || x1 < 0 || x1 > x2 || x2 >= grid->m_width || y1 < 0 ||
        y1 > y2 || y2 >= grid->m_height) {
        return nullptr;
    }
    const int64_t stride = grid->m_width;
    const double precision = g_DsPrecision;
    const RValue* best = nullptr;
    // False at a cell that holds no number, whose region the built-in must judge.
    const auto consider = [&](const RValue* cell) {
        if ((cell->kind & RVALUE_KIND_MASK) != 0) return false;
        if (best != nullptr) {
            const int order = RValue_CompareNumbers(best->val, cell->val, precision);
            if (!(largest ? order < 0 : order > 0)) return true;
        }
        best = cell;
        return true;
    };
    if (y1 == y2) {
        // One cell of each item (a column of a word's glyphs or a line's
        // words): the cells lie side by side.
        const RValue* cell = grid->m_cells + y1 * stride + x1;
        for (int64_t x = x1; x <= x2; ++x, ++cell) {
            if (!consider(cell)) return nullptr;
        }
        return best;
    }
    for (int64_t x = x1; x <= x2; ++x) {
        const RValue* cell = grid->m_cells + y1 * stride + x;
        for (int64_t y = y1; y <= y2; ++y, cell += stride) {
            if (!consider(cell)) return nullptr;
        }
    }
    return best;
}

} // namespace

Value grid_get_max(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    if (const RValue* best = BestNumber(grid, true, x1, y1, x2, y2)) [[likely]] return Value::Copy(*best);
    return grid_get_max(grid.Handle(), x1, y1, x2, y2);
}

Value grid_get_min(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    if (const RValue* best = BestNumber(grid, false, x1, y1, x2, y2)) [[likely]] return Value::Copy(*best);
    return grid_get_min(grid.Handle(), x1, y1, x2, y2);
}

Value grid_get_max(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    Value best;
    if (DsGrid_HandleRegionBest(true, grid.v, x1, y1, x2, y2, &best.v)) [[likely]] return best;
    return grids::ds_grid_get_max(grid, x1, y1, x2, y2);
}

Value grid_get_min(const Value& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    Value best;
    if (DsGrid_HandleRegionBest(false, grid.v, x1, y1, x2, y2, &best.v)) [[likely]] return best;
    return grids::ds_grid_get_min(grid, x1, y1, x2, y2);
}

} // namespace kit
