#pragma once
// The grid container behind ds_grid_*: width x height values, row by row
// (cell (x, y) is m_cells[x + y * width]), with whole-grid, rectangle and
// disk operations, statistics, searches, sorting by a column and shuffling.
//
// A width or height of 0 or less gives no cells and is kept as given; a
// size whose cell count passes DS_MAX_VALUES is refused with a runtime
// error. Rectangles may be given by any two corners, inside the grid or
// not; scans run x in the outer loop and y in the inner one, which decides
// first matches and ties. Main thread; no lock.

#include <atomic>
#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DS_GCProxy;

// Cell operations.
enum DsGridOp : int32_t {
    DS_GRID_SET = 1,
    DS_GRID_ADD = 2,
    DS_GRID_MULTIPLY = 3,
};

// Applies an operation to one cell: set copies the value; add joins two
// strings, takes a copy of the value when either is a struct or exactly one
// is a string, and otherwise adds the two as numbers; multiply leaves a
// string side alone and otherwise multiplies as numbers. Non-numbers convert
// through the value conversion (which raises for kinds without a number).
void DsGrid_ApplyOp(int32_t op, RValue& cell, const RValue& value);

// Counts the grids destroyed since the start: code that keeps a grid's
// address across many cell accesses (the kit's cell views) finds its grid
// again whenever this has moved, so that it never reads a freed grid. Atomic
// because a grid may be destroyed on any thread that holds the table.
extern std::atomic<uint64_t> g_DsGridsDestroyed;

class CDS_Grid {
public:
    // Cells as SetSize makes them; no proxy.
    CDS_Grid(int32_t width, int32_t height);
    // Every cell released, the storage freed, sizes 0, proxy detached.
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Every cell released; the storage becomes width x height cells of the
    // number 0 (none when a size is 0 or less). A size too large is refused
    // before anything changes.
    void SetSize(int32_t width, int32_t height);
    // Keeps the cells inside both sizes; the others are released; new cells
    // are 0.
    void Resize(int32_t width, int32_t height);
    // This grid's size and cells become copies of source's (no change when
    // source is this grid).
    void Copy(const CDS_Grid* source);
    // Every cell takes a copy of value.
    void Clear(const RValue& value);

    // One cell; outside the grid "Grid %d, index out of bounds writing
    // [%d,%d] - size is [%d,%d]\n" goes to the debug output (with handle, the
    // grid's handle index) and nothing changes.
    void CellOp(int32_t op, int32_t handle, int32_t x, int32_t y, const RValue& value);
    // Every cell of the rectangle or disk, in scan order.
    void RegionOp(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value);
    void DiskOp(int32_t op, double cx, double cy, double r, const RValue& value);
    // The cells of a rectangle of source (which may be this grid) placed
    // with its clamped top-left corner at (xpos, ypos), each cell of the
    // destination taking the op with the source cell; columns and rows run
    // so that every source cell is read before it is overwritten.
    void GridRegionOp(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t xpos, int32_t ypos);

    // Statistics; result is a value the caller holds. Sum and mean read every
    // cell of the rectangle as a number argument would be read (raising for
    // non-numbers); the disk forms count plain numbers only. Max and min give
    // a copy of the best cell and leave result alone when no cell is in range.
    void GetSum(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void GetMean(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void GetMax(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void GetMin(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void GetDiskSum(RValue& result, double cx, double cy, double r) const;
    void GetDiskMean(RValue& result, double cx, double cy, double r) const;
    void GetDiskMax(RValue& result, double cx, double cy, double r) const;
    void GetDiskMin(RValue& result, double cx, double cy, double r) const;

    // Searches for the first cell equal to value in scan order: exists gives
    // 1 (else 0), X and Y its coordinate (else -1).
    void ValueExists(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value) const;
    void ValueX(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value) const;
    void ValueY(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value) const;
    void ValueDiskExists(RValue& result, double cx, double cy, double r, const RValue& value) const;
    void ValueDiskX(RValue& result, double cx, double cy, double r, const RValue& value) const;
    void ValueDiskY(RValue& result, double cx, double cy, double r, const RValue& value) const;

    // Reorders whole rows by the values of one column (direction +1 ascending,
    // -1 descending; a stable merge sort); a column outside the grid changes
    // nothing.
    void Sort(int32_t column, int32_t direction);
    // width x height x 8 swaps of two cells drawn from the engine's generator.
    void Shuffle();

    // The hexadecimal text form (a new memory-manager text) and its reader;
    // see DS_Text.h.
    char* Write() const;
    bool Read(const char* text, bool legacy);

    // Cells held: width x height when both are positive, else 0.
    int64_t CellCount() const;
    // Cell (x, y) or null outside the grid.
    RValue* Cell(int32_t x, int32_t y) const;

    RValue* m_cells = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    DS_GCProxy* m_proxy = nullptr; // none until a collected value is stored

private:
    void ReplaceCells(RValue* cells, int32_t width, int32_t height);
};
