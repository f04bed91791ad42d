// The grid built-ins, compiled-code grid access and release mode. Main
// thread only; grids take no lock.

#include <cstdint>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "engine/Files/Object/Motion_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"

namespace {

using namespace DsBuiltin;

constexpr const char* kReadWarning = "Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n";
constexpr const char* kWriteWarning = "Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n";

CDS_Grid* GridArg(const RValue* args, int i = 0, int32_t* index = nullptr)
{
    return Arg<CDS_Grid>(args, i, DS_KIND_GRID, index);
}

// Compared as unsigned numbers, so a negative coordinate is outside too.
bool Inside(const CDS_Grid& grid, int32_t x, int32_t y)
{
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(grid.m_width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(grid.m_height);
}

// Release the cell's old value and copy value in, with the grid's proxy
// made when value is collectable and standing as the holder of the store.
void StoreCell(CDS_Grid& grid, int32_t x, int32_t y, const RValue& value)
{
    const RValue held = value;
    DsStoreScope store(&grid.m_proxy, DS_KIND_GRID, &grid, DS_IsCollectable(held));
    grid.Cell(x, y)->AssignValue(held);
}

void F_GridCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t width = Arg_GetInt32(args, 0);
    const int32_t height = Arg_GetInt32(args, 1);
    DsGrid_Create(&result, width, height);
}

void F_GridDestroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = DsHandle_Resolve(args, 0, DS_KIND_GRID, true);
    if (index >= 0) DsTable_Destroy(DS_KIND_GRID, index);
}

void F_GridCopy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* destination = GridArg(args, 0);
    if (destination == nullptr) return;
    CDS_Grid* source = GridArg(args, 1);
    if (source != nullptr) destination->Copy(source);
}

void F_GridResize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const int32_t width = Arg_GetInt32(args, 1);
    const int32_t height = Arg_GetInt32(args, 2);
    grid->Resize(width, height);
}

void F_GridWidth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArg(args)) SetReal(result, grid->m_width);
}

void F_GridHeight(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArg(args)) SetReal(result, grid->m_height);
}

void F_GridClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArg(args)) grid->Clear(args[1]);
}

// ---- single cells ------------------------------------------------------------------------

// The grid and cell of a guarded store; null after the writing warning.
CDS_Grid* GuardedCell(const RValue* args, int32_t* x, int32_t* y, const char* warning)
{
    int32_t index = -1;
    CDS_Grid* grid = GridArg(args, 0, &index);
    if (grid == nullptr) return nullptr;
    *x = Arg_GetInt32(args, 1);
    *y = Arg_GetInt32(args, 2);
    if (Inside(*grid, *x, *y)) return grid;
    ReportWarning(warning, index, *x, *y, grid->m_width, grid->m_height);
    return nullptr;
}

// The unguarded forms of release mode still refuse a cell outside the grid,
// only without a word.
CDS_Grid* QuietCell(const RValue* args, int32_t* x, int32_t* y)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return nullptr;
    *x = Arg_GetInt32(args, 1);
    *y = Arg_GetInt32(args, 2);
    return Inside(*grid, *x, *y) ? grid : nullptr;
}

void F_GridSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    if (CDS_Grid* grid = GuardedCell(args, &x, &y, kWriteWarning)) StoreCell(*grid, x, y, args[3]);
}

void F_GridSetQuiet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    if (CDS_Grid* grid = QuietCell(args, &x, &y)) StoreCell(*grid, x, y, args[3]);
}

void F_GridSetPre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    CDS_Grid* grid = GuardedCell(args, &x, &y, kWriteWarning);
    if (grid == nullptr) return;
    StoreCell(*grid, x, y, args[3]);
    SetValue(result, args[3]);
}

void F_GridSetPost(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    CDS_Grid* grid = GuardedCell(args, &x, &y, kWriteWarning);
    if (grid == nullptr) return;
    SetValue(result, *grid->Cell(x, y));
    StoreCell(*grid, x, y, args[3]);
}

void F_GridGet(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    if (CDS_Grid* grid = GuardedCell(args, &x, &y, kReadWarning)) SetValue(result, *grid->Cell(x, y));
}

void F_GridGetQuiet(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int32_t x = 0;
    int32_t y = 0;
    if (CDS_Grid* grid = QuietCell(args, &x, &y)) SetValue(result, *grid->Cell(x, y));
}

template <int32_t Op>
void F_GridCellOp(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int32_t index = -1;
    CDS_Grid* grid = GridArg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1);
    const int32_t y = Arg_GetInt32(args, 2);
    grid->CellOp(Op, index, x, y, args[3]);
}

// ---- regions, disks and whole grids ------------------------------------------------------

struct Rect {
    int32_t x1, y1, x2, y2;
};

Rect RectArgs(const RValue* args, int first)
{
    Rect r{};
    r.x1 = Arg_GetInt32(args, first);
    r.y1 = Arg_GetInt32(args, first + 1);
    r.x2 = Arg_GetInt32(args, first + 2);
    r.y2 = Arg_GetInt32(args, first + 3);
    return r;
}

struct Disk {
    double x, y, r;
};

Disk DiskArgs(const RValue* args)
{
    Disk d{};
    d.x = Arg_GetReal(args, 1);
    d.y = Arg_GetReal(args, 2);
    d.r = Arg_GetReal(args, 3);
    return d;
}

template <int32_t Op>
void F_GridRegionOp(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Rect r = RectArgs(args, 1);
    grid->RegionOp(Op, r.x1, r.y1, r.x2, r.y2, args[5]);
}

template <int32_t Op>
void F_GridDiskOp(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Disk d = DiskArgs(args);
    grid->DiskOp(Op, d.x, d.y, d.r, args[4]);
}

template <int32_t Op>
void F_GridGridRegionOp(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* destination = GridArg(args, 0);
    if (destination == nullptr) return;
    CDS_Grid* source = GridArg(args, 1);
    if (source == nullptr) return;
    const Rect r = RectArgs(args, 2);
    const int32_t xpos = Arg_GetInt32(args, 6);
    const int32_t ypos = Arg_GetInt32(args, 7);
    destination->GridRegionOp(Op, source, r.x1, r.y1, r.x2, r.y2, xpos, ypos);
}

using RegionQuery = void (CDS_Grid::*)(RValue&, int32_t, int32_t, int32_t, int32_t) const;
using DiskQuery = void (CDS_Grid::*)(RValue&, double, double, double) const;
using RegionSearch = void (CDS_Grid::*)(RValue&, int32_t, int32_t, int32_t, int32_t, const RValue&) const;
using DiskSearch = void (CDS_Grid::*)(RValue&, double, double, double, const RValue&) const;

template <RegionQuery Query>
void F_GridRegionQuery(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Rect r = RectArgs(args, 1);
    (grid->*Query)(result, r.x1, r.y1, r.x2, r.y2);
}

template <DiskQuery Query>
void F_GridDiskQuery(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Disk d = DiskArgs(args);
    (grid->*Query)(result, d.x, d.y, d.r);
}

template <RegionSearch Search>
void F_GridRegionSearch(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Rect r = RectArgs(args, 1);
    (grid->*Search)(result, r.x1, r.y1, r.x2, r.y2, args[5]);
}

template <DiskSearch Search>
void F_GridDiskSearch(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Disk d = DiskArgs(args);
    (grid->*Search)(result, d.x, d.y, d.r, args[4]);
}

void F_GridShuffle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArg(args)) grid->Shuffle();
}

void F_GridWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArg(args)) SetTakenText(result, grid->Write());
}

void F_GridRead(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const char* text = Arg_GetString(args, 1);
    grid->Read(text, LegacyArg(argc, args));
}

void F_GridSort(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const int32_t column = Arg_GetInt32(args, 1);
    grid->Sort(column, Arg_GetBool(args, 2) ? 1 : -1);
}

// No handle rule here: a handle gives its index like a number does.
void F_GridToMpGrid(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // An index out of the int32 range names no grid (rather than wrapping
    // round to one).
    const int32_t grid = Real_ToInt32(Arg_GetReal(args, 0));
    const int32_t mpGrid = Real_ToInt32(Arg_GetReal(args, 1));
    RValue* callable = argc > 2 ? Arg_GetMethod(args, 2, self, other) : nullptr;
    MPGrid_FromDsGrid(mpGrid, grid, callable, self, other);
}

bool g_GridChecks = true;

} // namespace

// ---- compiled-code access --------------------------------------------------------------------

void DsGrid_Create(RValue* result, int32_t width, int32_t height)
{
    SetHandle(*result, DS_KIND_GRID, -1);
    const int32_t index = DsGrid_Create(width, height);
    SetHandle(*result, DS_KIND_GRID, index);
}

namespace {

// The grid of a compiled-code access, or null (with the error when checks
// are on).
CDS_Grid* CompiledGrid(int32_t index)
{
    auto* grid = static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, index));
    if (grid == nullptr && g_GridChecks) ReportRuntimeError("Data structure with index does not exist.");
    return grid;
}

} // namespace

RValue* DsGrid_GetValue(RValue* result, int32_t index, int32_t x, int32_t y)
{
    result->FreeCounted();
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    CDS_Grid* grid = CompiledGrid(index);
    if (grid == nullptr) return result;
    if (!Inside(*grid, x, y)) {
        if (g_GridChecks) ReportWarning(kReadWarning, index, x, y, grid->m_width, grid->m_height);
        return result;
    }
    SetValue(*result, *grid->Cell(x, y));
    return result;
}

void DsGrid_SetValue(int32_t index, int32_t x, int32_t y, const RValue* value)
{
    CDS_Grid* grid = CompiledGrid(index);
    if (grid == nullptr) return;
    if (!Inside(*grid, x, y)) {
        if (g_GridChecks) ReportWarning(kWriteWarning, index, x, y, grid->m_width, grid->m_height);
        return;
    }
    StoreCell(*grid, x, y, *value);
}

namespace {

// The live grid a grid handle names; null for anything else. A plain number
// as handle, which the built-ins accept, is left to them.
CDS_Grid* HandleGrid(const RValue& handle)
{
    if (handle.Kind() != KIND_REF) return nullptr;
    if (static_cast<int32_t>(static_cast<uint64_t>(handle.v64) >> 32) != DS_TAG_GRID) return nullptr;
    return static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, handle.v32));
}

// The same with (x, y) inside the grid.
CDS_Grid* HandleGrid(const RValue& handle, int64_t x, int64_t y)
{
    CDS_Grid* grid = HandleGrid(handle);
    if (grid == nullptr || grid->m_cells == nullptr) return nullptr;
    // A size of 0 or less holds no cells.
    if (x < 0 || y < 0 || x >= grid->m_width || y >= grid->m_height) return nullptr;
    return grid;
}

bool Is32(int64_t n)
{
    return n >= INT32_MIN && n <= INT32_MAX;
}

} // namespace

bool DsGrid_HandleGridRegion(int32_t op, const RValue& destination, const RValue& source, int64_t x1, int64_t y1,
                             int64_t x2, int64_t y2, int64_t xpos, int64_t ypos)
{
    if (op != DS_GRID_SET && op != DS_GRID_ADD) return false;
    if (!Is32(x1) || !Is32(y1) || !Is32(x2) || !Is32(y2) || !Is32(xpos) || !Is32(ypos)) return false;
    CDS_Grid* to = HandleGrid(destination);
    const CDS_Grid* from = HandleGrid(source);
    if (to == nullptr || from == nullptr) return false;
    to->GridRegionOp(op, from, static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                     static_cast<int32_t>(y2), static_cast<int32_t>(xpos), static_cast<int32_t>(ypos));
    return true;
}

bool DsGrid_HandleRegion(int32_t op, const RValue& handle, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                         const RValue& value)
{
    if (op != DS_GRID_SET && op != DS_GRID_ADD && op != DS_GRID_MULTIPLY) return false;
    if (!Is32(x1) || !Is32(y1) || !Is32(x2) || !Is32(y2)) return false;
    CDS_Grid* grid = HandleGrid(handle);
    if (grid == nullptr) return false;
    grid->RegionOp(op, static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                   static_cast<int32_t>(y2), value);
    return true;
}

bool DsGrid_HandleRegionBest(bool largest, const RValue& handle, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                             RValue* result)
{
    if (!Is32(x1) || !Is32(y1) || !Is32(x2) || !Is32(y2)) return false;
    const CDS_Grid* grid = HandleGrid(handle);
    if (grid == nullptr) return false;
    const auto query = largest ? &CDS_Grid::GetMax : &CDS_Grid::GetMin;
    (grid->*query)(*result, static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                   static_cast<int32_t>(y2));
    return true;
}

CDS_Grid* DsGrid_HandleGrid(const RValue& handle)
{
    return HandleGrid(handle);
}

const RValue* DsGrid_HandleCell(const RValue& handle, int64_t x, int64_t y)
{
    const CDS_Grid* grid = HandleGrid(handle, x, y);
    return grid == nullptr ? nullptr : &grid->m_cells[x + y * grid->m_width];
}

bool DsGrid_HandleStore(const RValue& handle, int64_t x, int64_t y, const RValue& value)
{
    CDS_Grid* grid = HandleGrid(handle, x, y);
    if (grid == nullptr) return false;
    StoreCell(*grid, static_cast<int32_t>(x), static_cast<int32_t>(y), value);
    return true;
}

void DsGrid_SetChecks(bool checks)
{
    g_GridChecks = checks;
    g_DsDebugWarnings = checks;
    if (checks) {
        Function_Replace("ds_grid_set", Counted<F_GridSet, 4, 4>);
        Function_Replace("ds_grid_get", Counted<F_GridGet, 3, 3>);
    } else {
        Function_Replace("ds_grid_set", Counted<F_GridSetQuiet, 4, 4>);
        Function_Replace("ds_grid_get", Counted<F_GridGetQuiet, 3, 3>);
    }
}

bool DsGrid_Checks()
{
    return g_GridChecks;
}

namespace DsBuiltin {

void RegisterGrids()
{
    Function_Add("ds_grid_create", Counted<F_GridCreate, 2, 2>, 2, true);
    Function_Add("ds_grid_destroy", Counted<F_GridDestroy, 1, 1>, 1, true);
    Function_Add("ds_grid_copy", Counted<F_GridCopy, 2, 2>, 2, true);
    Function_Add("ds_grid_resize", Counted<F_GridResize, 3, 3>, 3, true);
    Function_Add("ds_grid_width", Counted<F_GridWidth, 1, 1>, 1, true);
    Function_Add("ds_grid_height", Counted<F_GridHeight, 1, 1>, 1, true);
    Function_Add("ds_grid_clear", Counted<F_GridClear, 2, 2>, 2, true);
    if (g_GridChecks) {
        Function_Add("ds_grid_set", Counted<F_GridSet, 4, 4>, 4, true);
    } else {
        Function_Add("ds_grid_set", Counted<F_GridSetQuiet, 4, 4>, 4, true);
    }
    Function_Add("ds_grid_set_pre", Counted<F_GridSetPre, 4, 4>, 4, true);
    Function_Add("ds_grid_set_post", Counted<F_GridSetPost, 4, 4>, 4, true);
    Function_Add("ds_grid_add", Counted<F_GridCellOp<DS_GRID_ADD>, 4, 4>, 4, true);
    Function_Add("ds_grid_multiply", Counted<F_GridCellOp<DS_GRID_MULTIPLY>, 4, 4>, 4, true);
    Function_Add("ds_grid_set_region", Counted<F_GridRegionOp<DS_GRID_SET>, 6, 6>, 6, true);
    Function_Add("ds_grid_add_region", Counted<F_GridRegionOp<DS_GRID_ADD>, 6, 6>, 6, true);
    Function_Add("ds_grid_multiply_region", Counted<F_GridRegionOp<DS_GRID_MULTIPLY>, 6, 6>, 6, true);
    Function_Add("ds_grid_set_disk", Counted<F_GridDiskOp<DS_GRID_SET>, 5, 5>, 5, true);
    Function_Add("ds_grid_add_disk", Counted<F_GridDiskOp<DS_GRID_ADD>, 5, 5>, 5, true);
    Function_Add("ds_grid_multiply_disk", Counted<F_GridDiskOp<DS_GRID_MULTIPLY>, 5, 5>, 5, true);
    Function_Add("ds_grid_set_grid_region", Counted<F_GridGridRegionOp<DS_GRID_SET>, 8, 8>, 8, true);
    Function_Add("ds_grid_add_grid_region", Counted<F_GridGridRegionOp<DS_GRID_ADD>, 8, 8>, 8, true);
    Function_Add("ds_grid_multiply_grid_region", Counted<F_GridGridRegionOp<DS_GRID_MULTIPLY>, 8, 8>, 8, true);
    if (g_GridChecks) {
        Function_Add("ds_grid_get", Counted<F_GridGet, 3, 3>, 3, true);
    } else {
        Function_Add("ds_grid_get", Counted<F_GridGetQuiet, 3, 3>, 3, true);
    }
    Function_Add("ds_grid_get_sum", Counted<F_GridRegionQuery<&CDS_Grid::GetSum>, 5, 5>, 5, true);
    Function_Add("ds_grid_get_max", Counted<F_GridRegionQuery<&CDS_Grid::GetMax>, 5, 5>, 5, true);
    Function_Add("ds_grid_get_min", Counted<F_GridRegionQuery<&CDS_Grid::GetMin>, 5, 5>, 5, true);
    Function_Add("ds_grid_get_mean", Counted<F_GridRegionQuery<&CDS_Grid::GetMean>, 5, 5>, 5, true);
    Function_Add("ds_grid_get_disk_sum", Counted<F_GridDiskQuery<&CDS_Grid::GetDiskSum>, 4, 4>, 4, true);
    Function_Add("ds_grid_get_disk_max", Counted<F_GridDiskQuery<&CDS_Grid::GetDiskMax>, 4, 4>, 4, true);
    Function_Add("ds_grid_get_disk_min", Counted<F_GridDiskQuery<&CDS_Grid::GetDiskMin>, 4, 4>, 4, true);
    Function_Add("ds_grid_get_disk_mean", Counted<F_GridDiskQuery<&CDS_Grid::GetDiskMean>, 4, 4>, 4, true);
    Function_Add("ds_grid_value_exists", Counted<F_GridRegionSearch<&CDS_Grid::ValueExists>, 6, 6>, 6, true);
    Function_Add("ds_grid_value_x", Counted<F_GridRegionSearch<&CDS_Grid::ValueX>, 6, 6>, 6, true);
    Function_Add("ds_grid_value_y", Counted<F_GridRegionSearch<&CDS_Grid::ValueY>, 6, 6>, 6, true);
    Function_Add("ds_grid_value_disk_exists", Counted<F_GridDiskSearch<&CDS_Grid::ValueDiskExists>, 5, 5>, 5, true);
    Function_Add("ds_grid_value_disk_x", Counted<F_GridDiskSearch<&CDS_Grid::ValueDiskX>, 5, 5>, 5, true);
    Function_Add("ds_grid_value_disk_y", Counted<F_GridDiskSearch<&CDS_Grid::ValueDiskY>, 5, 5>, 5, true);
    Function_Add("ds_grid_shuffle", Counted<F_GridShuffle, 1, 1>, 1, true);
    Function_Add("ds_grid_write", Counted<F_GridWrite, 1, 1>, 1, true);
    Function_Add("ds_grid_read", Counted<F_GridRead, 2, 3>, 2, true);
    Function_Add("ds_grid_sort", Counted<F_GridSort, 3, 3>, 3, true);
    Function_Add("ds_grid_to_mp_grid", Counted<F_GridToMpGrid, 2, 3>, -1, true);
}

} // namespace DsBuiltin
