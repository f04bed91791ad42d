// Grid statistics, searches, sorting by a column and shuffling.

#include <cstring>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GridScan.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/MergeSort.h"

namespace {

// Answers questions about a grid's cells and reorders them. Each query builds a small visitor,
// hands it to the rectangle or disk scan, and turns what the visitor gathered into result; the
// visitor goes in by reference, so the scan fills the query's own object. The scan order therefore
// decides which of several equal or matching cells wins. Sort and Shuffle skip the scans and
// change m_cells directly, Sort through an index array and Shuffle through random swaps.
constexpr const char* kGridQueriesTag = "Files/Support/DS_GridQueries";

constexpr const char* kMaxWarning =
    "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n";
constexpr const char* kMinWarning =
    "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n";
constexpr const char* kDiskMinWarning =
    "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n";

// Keeps the best cell of a scan: the first one, replaced by a later one
// that compares beyond it (ties keep the earlier cell).
struct BestCell {
    bool maximum;
    // Points into the grid's own cells, so it holds only while the grid is neither changed nor
    // freed between the scan and Give.
    const RValue* best = nullptr;
    bool mixed = false;

    bool operator()(int32_t, int32_t, const RValue& cell)
    {
        if (best == nullptr) {
            best = &cell;
            return true;
        }
        // Checking against the current best is enough: until the first cell of the other sort
        // turns up, best is still of the first sort, so that cell sets the flag. The test must
        // come before best is replaced.
        if (g_DsDebugWarnings && ((best->kind == KIND_STRING) != (cell.kind == KIND_STRING))) mixed = true;
        const int order = DS_Compare(*best, cell);
        if (maximum ? order < 0 : order > 0) best = &cell;
        return true;
    }

    void Give(RValue& result, const char* warning) const
    {
        // With no cell visited, as for a rectangle wholly outside the grid, result keeps what the
        // caller put in it.
        if (best == nullptr) return;
        if (mixed) DebugConsole.Output("%s", warning);
        result.AssignValue(*best);
    }
};

// Sums of a rectangle read each cell the way a number argument is read, so
// a cell that is no number raises that reader's error.
struct NumberSum {
    double sum = 0.0;
    int64_t count = 0;
    bool operator()(int32_t, int32_t, const RValue& cell)
    {
        // The cell is passed as a one-element argument array, hence index 0.
        sum += Arg_GetReal(&cell, 0);
        ++count;
        return true;
    }
};

// Disk sums count plain numbers only and skip the rest silently.
struct PlainNumberSum {
    double sum = 0.0;
    int64_t count = 0;
    bool operator()(int32_t, int32_t, const RValue& cell)
    {
        if (cell.kind != KIND_NUMBER) return true;
        sum += cell.val;
        ++count;
        return true;
    }
};

struct FirstMatch {
    // Only a reference is kept, so the searched value must outlive the scan.
    const RValue& value;
    bool found = false;
    // These starting values are also the answer when nothing matches: GiveMatch hands out -1 for
    // either coordinate.
    int32_t x = -1;
    int32_t y = -1;
    bool operator()(int32_t cx, int32_t cy, const RValue& cell)
    {
        if (DS_Compare(cell, value) != 0) return true;
        found = true;
        x = cx;
        y = cy;
        // Stopping here is what makes the match the first one. As x is the outer loop, a match at
        // (1, 5) is found before one at (2, 0).
        return false;
    }
};

enum class Answer { Exists, X, Y };

void GiveMatch(RValue& result, const FirstMatch& match, Answer answer)
{
    switch (answer) {
    case Answer::Exists:
        result.AssignReal(match.found ? 1.0 : 0.0);
        break;
    case Answer::X:
        result.AssignReal(match.x);
        break;
    case Answer::Y:
        result.AssignReal(match.y);
        break;
    }
}

void Swap(RValue& a, RValue& b)
{
    const RValue moved = a;
    a = b;
    b = moved;
}

} // namespace

void CDS_Grid::GetSum(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    // Set before the scan because a cell may raise an error part-way; result then already holds 0
    // instead of its former value.
    result.AssignReal(0.0);
    NumberSum total;
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, total);
    result.AssignReal(total.sum);
}

void CDS_Grid::GetMean(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    result.AssignReal(0.0);
    NumberSum total;
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, total);
    // An empty scan keeps the 0 from above; dividing 0 by 0 would give NaN.
    if (total.count > 0) result.AssignReal(total.sum / static_cast<double>(total.count));
}

void CDS_Grid::GetDiskSum(RValue& result, double cx, double cy, double r) const
{
    result.AssignReal(0.0);
    PlainNumberSum total;
    // Cells exactly on the radius count: centre (2, 2) with r 1 visits that cell and its four
    // direct neighbours, while (1, 1) lies at squared distance 2 and is left out.
    DsGridScan_Disk(*this, cx, cy, r, total);
    result.AssignReal(total.sum);
}

void CDS_Grid::GetDiskMean(RValue& result, double cx, double cy, double r) const
{
    result.AssignReal(0.0);
    PlainNumberSum total;
    DsGridScan_Disk(*this, cx, cy, r, total);
    // The divisor counts numbers alone: cells 4, "a" and 8 give 12 / 2 = 6.
    if (total.count > 0) result.AssignReal(total.sum / static_cast<double>(total.count));
}

void CDS_Grid::GetMax(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    BestCell best{true};
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, best);
    best.Give(result, kMaxWarning);
}

void CDS_Grid::GetMin(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    BestCell best{false};
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, best);
    best.Give(result, kMinWarning);
}

void CDS_Grid::GetDiskMax(RValue& result, double cx, double cy, double r) const
{
    BestCell best{true};
    DsGridScan_Disk(*this, cx, cy, r, best);
    best.Give(result, kMaxWarning);
}

void CDS_Grid::GetDiskMin(RValue& result, double cx, double cy, double r) const
{
    BestCell best{false};
    DsGridScan_Disk(*this, cx, cy, r, best);
    best.Give(result, kDiskMinWarning);
}

void CDS_Grid::ValueExists(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           const RValue& value) const
{
    FirstMatch match{value};
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, match);
    GiveMatch(result, match, Answer::Exists);
}

void CDS_Grid::ValueX(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value) const
{
    // ValueX and ValueY each scan afresh; they name the same cell as long as the grid and the
    // arguments stay the same in between.
    FirstMatch match{value};
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, match);
    GiveMatch(result, match, Answer::X);
}

void CDS_Grid::ValueY(RValue& result, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value) const
{
    FirstMatch match{value};
    DsGridScan_Rectangle(*this, x1, y1, x2, y2, match);
    GiveMatch(result, match, Answer::Y);
}

void CDS_Grid::ValueDiskExists(RValue& result, double cx, double cy, double r, const RValue& value) const
{
    FirstMatch match{value};
    DsGridScan_Disk(*this, cx, cy, r, match);
    GiveMatch(result, match, Answer::Exists);
}

void CDS_Grid::ValueDiskX(RValue& result, double cx, double cy, double r, const RValue& value) const
{
    FirstMatch match{value};
    DsGridScan_Disk(*this, cx, cy, r, match);
    GiveMatch(result, match, Answer::X);
}

void CDS_Grid::ValueDiskY(RValue& result, double cx, double cy, double r, const RValue& value) const
{
    FirstMatch match{value};
    DsGridScan_Disk(*this, cx, cy, r, match);
    GiveMatch(result, match, Answer::Y);
}

void CDS_Grid::Sort(int32_t column, int32_t direction)
{
    // A missing column or fewer than two rows leaves the grid as it is.
    if (m_cells == nullptr || column < 0 || column >= m_width || m_height < 2) return;
    const int32_t height = m_height;
    const int32_t width = m_width;
    auto* order = static_cast<int32_t*>(
        MemoryManager_Alloc(static_cast<uint64_t>(height) * sizeof(int32_t), kGridQueriesTag, __LINE__, false));
    if (order == nullptr) return;
    // The sort moves row numbers, not cells, so the grid is untouched until the order is complete,
    // even if a comparison throws.
    for (int32_t row = 0; row < height; ++row) order[row] = row;
    try {
        MergeSort(order, height, [&](int32_t a, int32_t b) {
            // Cells lie row after row: column 2 of row 3 in a grid 4 wide is cell 2 + 3 * 4 = 14.
            // The 64-bit product keeps large grids from overflowing.
            const RValue& left = m_cells[column + static_cast<int64_t>(a) * width];
            const RValue& right = m_cells[column + static_cast<int64_t>(b) * width];
            // A negative direction flips the sign and so sorts descending; 0 would make every pair
            // compare equal.
            return DS_Compare(left, right) * direction;
        });
    } catch (...) {
        // The block is a raw pointer that no destructor frees, so it has to go before the
        // exception travels on.
        MemoryManager_Free(order);
        throw;
    }

    // Rows move whole, as bytes: no reference changes.
    const uint64_t bytes = static_cast<uint64_t>(CellCount()) * sizeof(RValue);
    // Rows are read from a full copy, since writing one row in place could overwrite another still
    // to be moved. Without the copy the rows keep their old order.
    auto* before = static_cast<RValue*>(MemoryManager_Alloc(bytes, kGridQueriesTag, __LINE__, false));
    if (before != nullptr) {
        std::memcpy(static_cast<void*>(before), m_cells, bytes);
        for (int32_t row = 0; row < height; ++row) {
            // order[row] is the old row that belongs at row. A column of 5, 1, 3 sorted ascending
            // gives 1, 2, 0, so row 0 receives old row 1.
            if (order[row] == row) continue;
            std::memcpy(static_cast<void*>(&m_cells[static_cast<int64_t>(row) * width]),
                        &before[static_cast<int64_t>(order[row]) * width], static_cast<size_t>(width) * sizeof(RValue));
        }
        // Freed as plain memory: the copied bytes own nothing, and destroying them as values would
        // release what the grid's cells still hold.
        MemoryManager_Free(before);
    }
    MemoryManager_Free(order);
}

void CDS_Grid::Shuffle()
{
    if (m_cells == nullptr) return;
    // Eight turns per cell: 12 cells take 96 turns, and a count of 0 draws no random numbers.
    const int64_t turns = CellCount() * 8;
    for (int64_t turn = 0; turn < turns; ++turn) {
        const int32_t x1 = static_cast<int32_t>(Random_Int(m_width));
        const int32_t x2 = static_cast<int32_t>(Random_Int(m_width));
        const int32_t y1 = static_cast<int32_t>(Random_Int(m_height));
        const int32_t y2 = static_cast<int32_t>(Random_Int(m_height));
        // Skipped only after all four draws, so the amount of random numbers used depends on the
        // grid's size alone.
        if (x1 == x2 && y1 == y2) continue;
        Swap(m_cells[x1 + static_cast<int64_t>(y1) * m_width], m_cells[x2 + static_cast<int64_t>(y2) * m_width]);
    }
}
