#pragma once
// Data-structure grids: the least of the grid container and its handle table
// that the runtime core fills today (the CSV reader). The data-structure
// subsystem grows this into the full container, its built-ins and its proxy.

#include <cstdint>

struct RValue;
class DS_GCProxy;

// width x height cells, row-major: cell (column, row) is at column + row x width.
class CDS_Grid {
public:
    // Every cell the number 0; no cells when a size is 0 or less.
    CDS_Grid(int32_t width, int32_t height);
    // Every cell released, the storage freed.
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    RValue* m_cells = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    DS_GCProxy* m_proxy = nullptr; // none until a collected value is stored
};

// A new grid of width x height cells (each the number 0) in the lowest free
// slot of the grid table; returns its index. A negative size reports
// "ds_grid_create :: invalid ds_grid size (%d, %d)" and gives -1.
int DsGrid_Create(int32_t width, int32_t height);

// The grid table's slots (empty slots are null) and, through length, how many
// there are.
CDS_Grid** DsGrid_GetTable(int32_t* length);

// Destroys every container (today: every grid); the tables keep their length.
void DsFreeAll();
