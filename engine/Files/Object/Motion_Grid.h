#pragma once
// Motion-planning grids: a lattice of equal cells laid over part of the room,
// whose cells script code blocks and frees, and a breadth-first search for a
// path between two points through the free cells, written into a path asset.
//
// Grids live in a table of their own; a destroyed grid leaves an empty slot
// that the next grid takes. Every operation on an index outside the table or
// an empty slot does nothing (or gives the stated failure value). Cell values
// are -1 (blocked) and 0 (free); a search writes distances into the free
// cells and sets them back to 0 before it returns. Main thread only.

#include <cstdint>

class CDS_Grid;
class CInstance;
class CPath;
struct RValue;

constexpr int32_t MPGrid_Blocked = -1;
constexpr int32_t MPGrid_Free = 0;
// The engine colours of mp_grid_draw: red for blocked, green for free.
constexpr uint32_t MPGrid_BlockedColour = 255;
constexpr uint32_t MPGrid_FreeColour = 32768;

class CGrid {
public:
    // Every cell free. The caller has checked the sizes (MPGrid_Create).
    CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight);
    ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void ClearAll();
    // Cell (x, y), or -1 outside the grid.
    int32_t Get(int32_t x, int32_t y) const;
    // Sets cell (x, y) when it lies inside the grid.
    void Set(int32_t x, int32_t y, int32_t value);
    // Every cell that covers the rectangle (corners in either order) takes
    // the value.
    void SetRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value);
    // Blocks the cells the instance's bounding box overlaps; unless the test
    // is precise, instances without a turned collision box block their cells
    // outright, the others only where their shape meets the cell.
    void AddInstance(CInstance* instance, bool precise);
    // Searches from the cell of (xs, ys) to the cell of (xg, yg) and writes
    // the route into the path: start point, the centres of the cells walked,
    // goal point. False (the path untouched) when either point lies outside
    // the grid or on a blocked cell, or the goal cannot be reached.
    bool FindPath(CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool diagonal);
    void Draw() const;

    int32_t Left() const { return m_Left; }
    int32_t Top() const { return m_Top; }
    int32_t Columns() const { return m_Columns; }
    int32_t Rows() const { return m_Rows; }
    int32_t CellWidth() const { return m_CellWidth; }
    int32_t CellHeight() const { return m_CellHeight; }

private:
    int32_t Index(int32_t x, int32_t y) const { return y + x * m_Rows; }
    void BuildPath(CPath* path, int32_t goal, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool diagonal) const;

    int32_t m_Left;
    int32_t m_Top;
    int32_t m_CellWidth;
    int32_t m_CellHeight;
    int32_t m_Columns;
    int32_t m_Rows;
    // Column after column: cell (x, y) is entry y + x * rows.
    int32_t* m_Cells = nullptr;
    int32_t m_CellCount;
};

// A new grid with every cell free, in the first empty slot; its index. A cell
// size below 1, a negative size or more cells than an int32 counts is refused
// with a runtime error (every cell operation divides by the cell size).
int32_t MPGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                      int32_t cellHeight);
void MPGrid_Destroy(int32_t index);
// The grid at index, or null.
CGrid* MPGrid_Get(int32_t index);
// Number of live grids; lastIndex := the index of the last one (-1 when none).
int32_t MPGrid_Stats(int32_t* lastIndex);
// Deletes every grid and the table (shutdown, tests).
void MPGrid_FreeAll();

// Blocks or frees each cell of motion grid mpGrid from the data-structure
// grid dsGrid of the same size, row after row: blocked when the callable,
// called with (cell value, x, y), gives a true value, or, without one, when
// the cell's number is not 0. "ds_grid_to_mp_grid :: Invalid source or
// destination grid" when either grid does not exist, "ds_grid_to_mp_grid ::
// Error, grid sizes do not match" when the sizes differ. A callable that
// destroys or resizes either grid ends the walk with the same errors.
void MPGrid_FromDsGrid(int32_t mpGrid, int32_t dsGrid, RValue* callable, CInstance* self, CInstance* other);
// Every cell of the data-structure grid takes the number of the motion
// grid's cell; errors as above, named for mp_grid_to_ds_grid.
void MPGrid_ToDsGrid(int32_t mpGrid, int32_t dsGrid);
