// Motion-planning grids: the grid table, cell and rectangle updates, blocking
// by instances, the breadth-first path search and the conversions to and
// from data-structure grids.

#include "engine/Files/Object/Motion_Grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Motion_Grid.cpp";
// The search queue's first capacity; it doubles whenever a push would fill it.
constexpr int32_t kQueueFirstCapacity = 4096;
// Speed of every point a search writes into its path.
constexpr double kPathPointSpeed = 100.0;
// Instances nudge their box edges inward by this much outside whole-pixel
// mode, so a box that ends exactly on a cell border does not block the next.
constexpr double kBoxInset = 0.0001;

// The table owns its grids, and a grid's position in it is the index scripts hold. A destroyed
// grid leaves a null entry instead of being erased, so the indices of the others do not shift.
std::vector<CGrid*> Grids;

// The ring buffer of cell indices every search shares; kept between searches.
class SearchQueue {
public:
    // Forgets the queued cells but keeps the buffer, so later searches need not grow it again.
    void Reset() { m_Head = m_Tail = m_Count = 0; }
    bool Empty() const { return m_Count == 0; }
    void Push(int32_t cell)
    {
        // Growing one cell early keeps a slot free and also covers the buffer that has no items
        // yet, where the modulo below would divide by zero. With 4096 slots, the push that finds
        // 4095 cells queued doubles the buffer.
        if (m_Count + 1 >= static_cast<int64_t>(m_Items.size())) Grow();
        m_Items[m_Tail] = cell;
        m_Tail = (m_Tail + 1) % m_Items.size();
        ++m_Count;
    }
    // The caller must check Empty first: nothing here guards against taking from an empty queue.
    int32_t Pop()
    {
        const int32_t cell = m_Items[m_Head];
        m_Head = (m_Head + 1) % m_Items.size();
        --m_Count;
        return cell;
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. The next
    // Push starts again at the first capacity.
    void Free()
    {
        std::vector<int32_t>().swap(m_Items);
        Reset();
    }

private:
    // Doubles the buffer, keeping the queued cells in their order.
    void Grow()
    {
        const size_t capacity = m_Items.empty() ? kQueueFirstCapacity : m_Items.size() * 2;
        std::vector<int32_t> items(capacity);
        // Copying from the head onward undoes the wrap. With 4096 slots, head 4000 and 4095 cells,
        // slots 4000 to 4095 come first and then 0 to 3998, filling 0 to 4094 of the new buffer.
        // An empty buffer has a count of 0, so the modulo is never reached.
        for (int64_t i = 0; i < m_Count; ++i) items[i] = m_Items[(m_Head + i) % m_Items.size()];
        m_Items.swap(items);
        m_Head = 0;
        m_Tail = static_cast<size_t>(m_Count);
    }

    std::vector<int32_t> m_Items;
    // The slot the next Pop reads; m_Tail is the slot the next Push writes. Both wrap at the
    // buffer's size, and m_Count tells how many cells lie between them.
    size_t m_Head = 0;
    size_t m_Tail = 0;
    int64_t m_Count = 0;
};

// Shared by all grids, so two searches must not run at the same time.
SearchQueue Queue;

// Integer division truncated toward zero, in 64 bits so that a coordinate
// far from the grid's corner cannot overflow.
int64_t CellOf(int64_t position, int32_t corner, int32_t cellSize)
{
    // Because of the truncation, a position less than one cell before the corner still lands in
    // cell 0: with corner 0 and cell size 32, -31 gives 0 and -32 gives -1. The cell size must not
    // be 0, which MPGrid_Create ensures.
    return (position - corner) / cellSize;
}

// Whether the instance blocks its cells without a shape test.
bool BlocksOutright(const CInstance* instance)
{
    // An instance with its own mask blocks outright whatever its sprite's collision kind is.
    if (instance->i_maskindex >= 0) return true;
    const CSprite* sprite = Sprite_Get(instance->i_spriteindex);
    // No sprite also means outright blocking; only a rotated box is left for the test of each
    // cell.
    return sprite == nullptr || sprite->GetCollisionKind() != SPRITE_COLLISION_ROTATED_BOX;
}

} // namespace

// ---- the grid --------------------------------------------------------------------------------

CGrid::CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight)
    : m_Left(left),
      m_Top(top),
      m_CellWidth(cellWidth),
      m_CellHeight(cellHeight),
      m_Columns(columns),
      m_Rows(rows),
      m_CellCount(columns * rows)
{
    // A grid with no columns or no rows is allowed and gets no cell array, which is why the
    // methods that write cells check the count or the bounds first. The 32-bit product in the
    // initialiser relies on MPGrid_Create having checked its size.
    if (m_CellCount > 0) {
        m_Cells = static_cast<int32_t*>(
            MemoryManager_Alloc(sizeof(int32_t) * static_cast<uint64_t>(m_CellCount), kTag, __LINE__, true));
    }
}

CGrid::~CGrid()
{
    MemoryManager_Free(m_Cells);
}

void CGrid::ClearAll()
{
    std::fill(m_Cells, m_Cells + m_CellCount, MPGrid_Free);
}

int32_t CGrid::Get(int32_t x, int32_t y) const
{
    // Outside counts as blocked, so the grid's edge acts as a wall for the reader.
    if (x < 0 || x >= m_Columns || y < 0 || y >= m_Rows) return MPGrid_Blocked;
    return m_Cells[Index(x, y)];
}

// Callers pass MPGrid_Free or MPGrid_Blocked. A positive value would look like a search distance
// to FindPath, which would clear it when done.
void CGrid::Set(int32_t x, int32_t y, int32_t value)
{
    if (x < 0 || x >= m_Columns || y < 0 || y >= m_Rows) return;
    m_Cells[Index(x, y)] = value;
}

void CGrid::SetRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value)
{
    if (m_CellCount <= 0) return;
    // Taking the smaller and larger coordinate lets the corners come in any order. The cell that
    // holds the far corner is included: with corner 0 and width 32, x from 40 to 100 covers
    // columns 1 to 3.
    const int64_t firstColumn = CellOf(std::min(x1, x2), m_Left, m_CellWidth);
    const int64_t lastColumn = CellOf(std::max(x1, x2), m_Left, m_CellWidth);
    const int64_t firstRow = CellOf(std::min(y1, y2), m_Top, m_CellHeight);
    const int64_t lastRow = CellOf(std::max(y1, y2), m_Top, m_CellHeight);
    // Clipped while still 64 bits wide, so the casts to 32 bits below cannot lose anything. A
    // rectangle wholly outside leaves the first cell past the last, and the loops do not run.
    const int64_t c0 = std::max<int64_t>(firstColumn, 0), c1 = std::min<int64_t>(lastColumn, m_Columns - 1);
    const int64_t r0 = std::max<int64_t>(firstRow, 0), r1 = std::min<int64_t>(lastRow, m_Rows - 1);
    for (int64_t x = c0; x <= c1; ++x) {
        for (int64_t y = r0; y <= r1; ++y) m_Cells[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))] = value;
    }
}

void CGrid::AddInstance(CInstance* instance, bool precise)
{
    if (instance == nullptr || m_CellCount <= 0) return;
    // Must come before the copy below, which would otherwise hold the box of an earlier position.
    instance->ComputeBoundingBox();
    const InstanceBBox box = instance->i_bbox;
    // With left 0 and width 32, a box ending at 64 gives a quotient just under 2 instead of
    // exactly 2.
    const double inset = WholePixelMode() ? 0.0 : kBoxInset;
    const int32_t c0 = std::max(0, Real_ToInt32((box.left + inset - m_Left) / m_CellWidth));
    const int32_t c1 = std::min(Real_ToInt32((box.right - inset - m_Left) / m_CellWidth), m_Columns - 1);
    const int32_t r0 = std::max(0, Real_ToInt32((box.top + inset - m_Top) / m_CellHeight));
    const int32_t r1 = std::min(Real_ToInt32((box.bottom - inset - m_Top) / m_CellHeight), m_Rows - 1);
    // A precise call tests the shape for every cell under the box, even for instances that would
    // otherwise block outright.
    const bool outright = !precise && BlocksOutright(instance);
    for (int32_t x = c0; x <= c1; ++x) {
        for (int32_t y = r0; y <= r1; ++y) {
            int32_t& cell = m_Cells[Index(x, y)];
            if (outright) {
                cell = MPGrid_Blocked;
                continue;
            }
            // The test can only block a cell, never free it, so it is skipped where it could
            // change nothing.
            if (cell == MPGrid_Blocked) continue;
            const double cellLeft = m_Left + static_cast<double>(x) * m_CellWidth;
            const double cellTop = m_Top + static_cast<double>(y) * m_CellHeight;
            // The tested area ends one unit before the next cell: a cell of width 32 starting at 0
            // is tested from 0 to 31.
            if (instance->CollisionRectangle(static_cast<float>(cellLeft), static_cast<float>(cellTop),
                                             static_cast<float>(cellLeft + m_CellWidth - 1),
                                             static_cast<float>(cellTop + m_CellHeight - 1), true)) {
                cell = MPGrid_Blocked;
            }
        }
    }
}

// Floods outward from the start, writing into each reached cell its distance plus one, until the
// goal comes off the queue; BuildPath then follows the falling numbers back. The grid's own cells
// hold the distances, so it cannot be read as plain free and blocked during a search. False means
// an end outside the grid or blocked, or no route.
bool CGrid::FindPath(CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool diagonal)
{
    if (path == nullptr) return false;
    const int64_t sc = CellOf(xs, m_Left, m_CellWidth), sr = CellOf(ys, m_Top, m_CellHeight);
    const int64_t gc = CellOf(xg, m_Left, m_CellWidth), gr = CellOf(yg, m_Top, m_CellHeight);
    auto inside = [this](int64_t c, int64_t r) { return c >= 0 && c < m_Columns && r >= 0 && r < m_Rows; };
    // Checked on the 64-bit values before they are narrowed and used as indices.
    if (!inside(sc, sr) || !inside(gc, gr)) return false;
    const int32_t start = Index(static_cast<int32_t>(sc), static_cast<int32_t>(sr));
    const int32_t goal = Index(static_cast<int32_t>(gc), static_cast<int32_t>(gr));
    if (m_Cells[start] == MPGrid_Blocked || m_Cells[goal] == MPGrid_Blocked) return false;

    // The distances are cleared however the search ends, so only 0 and -1
    // are ever seen outside it.
    struct ResetDistances {
        int32_t* cells;
        int32_t count;
        ~ResetDistances()
        {
            for (int32_t i = 0; i < count; ++i) {
                // Blocked cells are negative and so survive; only distances go back to free.
                if (cells[i] > 0) cells[i] = MPGrid_Free;
            }
        }
    } reset{m_Cells, m_CellCount};

    // A search that found its goal leaves unvisited cells queued, and these must not leak into
    // this one.
    Queue.Reset();
    // The start counts from 1, since 0 means free and not yet reached; a start left at 0 would be
    // entered again from its neighbours.
    m_Cells[start] = 1;
    Queue.Push(start);
    const int32_t h = m_Rows;
    while (!Queue.Empty()) {
        const int32_t b = Queue.Pop();
        // Cells leave the queue in order of distance, so the goal's number is final by the time it
        // is taken out.
        if (b == goal) {
            // Runs while the distances are still in the cells; they are cleared only when this
            // function returns.
            BuildPath(path, goal, xs, ys, xg, yg, diagonal);
            return true;
        }
        // Cells are stored column by column, so left and right are h apart and up and down are 1
        // apart. With 10 rows, cell 37 is column 3, row 7; its left neighbour is 27 and the one
        // above is 36.
        const int32_t c = b / h, r = b % h;
        const int32_t v = m_Cells[b] + 1;
        // Without the row checks, b - 1 in the top row would be the bottom cell of the column
        // before, and the search would jump across the grid.
        const bool hasLeft = c > 0, hasRight = c + 1 < m_Columns, hasUp = r > 0, hasDown = r + 1 < h;
        const bool left = hasLeft && m_Cells[b - h] == 0;
        const bool right = hasRight && m_Cells[b + h] == 0;
        const bool up = hasUp && m_Cells[b - 1] == 0;
        const bool down = hasDown && m_Cells[b + 1] == 0;
        // Decided before any neighbour is written: a diagonal needs both
        // cells beside it free and not yet reached.
        const bool leftDown = diagonal && left && down && m_Cells[b - h + 1] == 0;
        const bool leftUp = diagonal && left && up && m_Cells[b - h - 1] == 0;
        const bool rightDown = diagonal && right && down && m_Cells[b + h + 1] == 0;
        const bool rightUp = diagonal && right && up && m_Cells[b + h - 1] == 0;
        // A cell gets its distance when it is queued, not when it is taken out, so no cell is
        // queued twice. A diagonal step costs the same as a straight one.
        auto reach = [&](bool take, int32_t cell) {
            if (!take) return;
            m_Cells[cell] = v;
            Queue.Push(cell);
        };
        reach(left, b - h);
        reach(right, b + h);
        reach(up, b - 1);
        reach(down, b + 1);
        reach(leftDown, b - h + 1);
        reach(leftUp, b - h - 1);
        reach(rightDown, b + h + 1);
        reach(rightUp, b + h - 1);
    }
    return false;
}

// Walks from the goal to the start, each time to a neighbour whose number is one lower, and turns
// the points round at the end. It needs the distances FindPath has just written.
void CGrid::BuildPath(CPath* path, int32_t goal, int32_t xs, int32_t ys, int32_t xg, int32_t yg,
                      bool diagonal) const
{
    path->Clear();
    path->SetKind(PathKind_Straight);
    path->SetClosed(false);
    // The exact goal position, not its cell's centre; the start is treated the same way after the
    // loop.
    path->AddPoint(xg, yg, kPathPointSpeed);
    const int32_t h = m_Rows;
    // Cells beside a diagonal may carry distances by now, so the test is for not blocked rather
    // than for 0.
    auto open = [this](int32_t cell) { return m_Cells[cell] != MPGrid_Blocked; };
    int32_t cell = goal;
    // The start holds 1 and ends the walk. When start and goal share a cell, the loop is skipped
    // and the path has just the two given positions.
    while (m_Cells[cell] > 1) {
        const int32_t want = m_Cells[cell] - 1;
        const int32_t c = cell / h, r = cell % h;
        const bool hasLeft = c > 0, hasRight = c + 1 < m_Columns, hasUp = r > 0, hasDown = r + 1 < h;
        int32_t next = -1;
        // Straight neighbours are tried before diagonals, so when several are one step nearer a
        // straight one wins.
        if (hasLeft && m_Cells[cell - h] == want) {
            next = cell - h;
        } else if (hasRight && m_Cells[cell + h] == want) {
            next = cell + h;
        } else if (hasUp && m_Cells[cell - 1] == want) {
            next = cell - 1;
        } else if (hasDown && m_Cells[cell + 1] == want) {
            next = cell + 1;
        } else if (diagonal) {
            // A diagonal is taken only when neither cell beside it is blocked, so the path does
            // not cut the corner of a blocked cell.
            if (hasLeft && hasDown && m_Cells[cell - h + 1] == want && open(cell - h) && open(cell + 1)) {
                next = cell - h + 1;
            } else if (hasRight && hasDown && m_Cells[cell + h + 1] == want && open(cell + h) && open(cell + 1)) {
                next = cell + h + 1;
            } else if (hasLeft && hasUp && m_Cells[cell - h - 1] == want && open(cell - h) && open(cell - 1)) {
                next = cell - h - 1;
            } else if (hasRight && hasUp && m_Cells[cell + h - 1] == want && open(cell + h) && open(cell - 1)) {
                next = cell + h - 1;
            }
        }
        // Every reached cell was written from a neighbour one step nearer, so
        // this does not happen; stopping keeps a broken field from looping.
        if (next < 0) break;
        cell = next;
        // The start cell's centre is left out because the exact start position is added after the
        // loop.
        if (m_Cells[cell] > 1) {
            const int32_t column = cell / h, row = cell % h;
            // Adds the cell's centre: with left 0 and width 32, column 2 gives x = 64 + 16 = 80.
            path->AddPoint(m_Left + static_cast<double>(column) * m_CellWidth + m_CellWidth / 2,
                           m_Top + static_cast<double>(row) * m_CellHeight + m_CellHeight / 2, kPathPointSpeed);
        }
    }
    path->AddPoint(xs, ys, kPathPointSpeed);
    path->Reverse();
}

void CGrid::Draw() const
{
    for (int32_t x = 0; x < m_Columns; ++x) {
        for (int32_t y = 0; y < m_Rows; ++y) {
            // Whatever is not blocked is drawn in the free colour.
            const uint32_t colour = m_Cells[Index(x, y)] == MPGrid_Blocked ? MPGrid_BlockedColour : MPGrid_FreeColour;
            const double x1 = m_Left + static_cast<double>(x) * m_CellWidth;
            const double y1 = m_Top + static_cast<double>(y) * m_CellHeight;
            Draw_RectangleColour(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x1 + m_CellWidth),
                                 static_cast<float>(y1 + m_CellHeight), colour, colour, colour, colour, false);
        }
    }
}

// ---- the table -------------------------------------------------------------------------------

int32_t MPGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                      int32_t cellHeight)
{
    // Every conversion from a position to a cell divides by these sizes, so 0 must be refused
    // here.
    if (cellWidth < 1 || cellHeight < 1) {
        ReportRuntimeError("mp_grid_create :: cell size %d x %d must be at least 1 x 1", cellWidth, cellHeight);
        return -1;
    }
    // The product is tested in 64 bits because the constructor multiplies in 32, where 65536 x
    // 65536 would overflow. Zero columns or rows pass.
    if (columns < 0 || rows < 0 || static_cast<int64_t>(columns) * rows > INT32_MAX) {
        ReportRuntimeError("mp_grid_create :: a grid of %d x %d cells cannot be made", columns, rows);
        return -1;
    }
    CGrid* grid = new CGrid(left, top, columns, rows, cellWidth, cellHeight);
    // The lowest empty entry is used again: after grid 1 of 0, 1 and 2 is destroyed, the next grid
    // gets index 1, and an old index kept by a script then names the new grid.
    for (size_t i = 0; i < Grids.size(); ++i) {
        if (Grids[i] == nullptr) {
            Grids[i] = grid;
            return static_cast<int32_t>(i);
        }
    }
    Grids.push_back(grid);
    return static_cast<int32_t>(Grids.size() - 1);
}

void MPGrid_Destroy(int32_t index)
{
    if (CGrid* grid = MPGrid_Get(index)) {
        // The entry stays as null, so the index reads as missing until it is reused.
        Grids[static_cast<size_t>(index)] = nullptr;
        delete grid;
    }
}

// Null for a negative index, one past the table or a destroyed grid. The pointer is good only
// until the grid is destroyed, so keep the index rather than the pointer across calls that may run
// scripts.
CGrid* MPGrid_Get(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= Grids.size()) return nullptr;
    return Grids[static_cast<size_t>(index)];
}

// Returns the number of existing grids and, when lastIndex is given, the highest index in use, or
// -1 if there is none. Gaps make the two differ: grids at 0 and 2 give 2 and 2, while a full table
// of three gives 3 and 2.
int32_t MPGrid_Stats(int32_t* lastIndex)
{
    int32_t live = 0, last = -1;
    for (size_t i = 0; i < Grids.size(); ++i) {
        if (Grids[i] == nullptr) continue;
        ++live;
        last = static_cast<int32_t>(i);
    }
    if (lastIndex != nullptr) *lastIndex = last;
    return live;
}

void MPGrid_FreeAll()
{
    // Empty entries are null, and deleting null does nothing.
    for (CGrid* grid : Grids) delete grid;
    std::vector<CGrid*>().swap(Grids);
    Queue.Free();
}

// ---- data-structure grids --------------------------------------------------------------------

namespace {

CDS_Grid* DsGridAt(int32_t index)
{
    return static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, index));
}

// The arguments and result of one call of the conversion's callable,
// released however the call ends.
struct CallValues {
    RValue args[3];
    RValue result;
    CallValues()
    {
        // Every value starts out unset, so the destructor can free all four even if the call never
        // fills them.
        for (RValue& arg : args) arg.SetUnset();
        result.SetUnset();
    }
    ~CallValues()
    {
        for (RValue& arg : args) arg.Free();
        result.Free();
    }
    // A copy would free the same values a second time.
    CallValues(const CallValues&) = delete;
    CallValues& operator=(const CallValues&) = delete;
};

} // namespace

void MPGrid_FromDsGrid(int32_t mpGrid, int32_t dsGrid, RValue* callable, CInstance* self, CInstance* other)
{
    constexpr const char* kMissing = "ds_grid_to_mp_grid :: Invalid source or destination grid";
    constexpr const char* kSizes = "ds_grid_to_mp_grid :: Error, grid sizes do not match";
    CGrid* grid = MPGrid_Get(mpGrid);
    CDS_Grid* source = DsGridAt(dsGrid);
    if (grid == nullptr || source == nullptr) {
        ReportRuntimeError("%s", kMissing);
        return;
    }
    // These sizes are kept for the whole loop and are what both grids are checked against after
    // each call.
    const int32_t w = grid->Columns(), h = grid->Rows();
    if (source->m_width != w || source->m_height != h) {
        ReportRuntimeError("%s", kSizes);
        return;
    }
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            bool blocked;
            if (callable != nullptr) {
                // Made anew for each cell, so one call's values are released before the next
                // begins.
                CallValues call;
                // The callable receives the cell's value, then its column and row.
                call.args[0].AssignValue(*source->Cell(x, y));
                call.args[1].InitReal(x);
                call.args[2].InitReal(y);
                const int32_t status = Method_InvokeWithArgs(self, other, &call.result, callable, 3, call.args);
                // A call that fails leaves the cell free; its result is read only when the status
                // is 0.
                blocked = status == 0 && RValue_AsBool(call.result);
                // The call may have destroyed or resized either grid.
                grid = MPGrid_Get(mpGrid);
                source = DsGridAt(dsGrid);
                if (grid == nullptr || source == nullptr) {
                    ReportRuntimeError("%s", kMissing);
                    return;
                }
                // The loops still run to the old w and h, so a changed size must end the
                // conversion. Cells already written keep their new state.
                if (source->m_width != w || source->m_height != h || grid->Columns() != w || grid->Rows() != h) {
                    ReportRuntimeError("%s", kSizes);
                    return;
                }
            } else {
                // Without a callable any number but 0 blocks, so 0.5 or -1 blocks as well as 1.
                const double value = RValue_AsReal(*source->Cell(x, y));
                blocked = value != 0.0;
            }
            grid->Set(x, y, blocked ? MPGrid_Blocked : MPGrid_Free);
        }
    }
}

void MPGrid_ToDsGrid(int32_t mpGrid, int32_t dsGrid)
{
    const CGrid* grid = MPGrid_Get(mpGrid);
    CDS_Grid* target = DsGridAt(dsGrid);
    if (grid == nullptr || target == nullptr) {
        ReportRuntimeError("Invalid source or destination grid");
        return;
    }
    // Checked before the first write, so a mismatch leaves the target as it was.
    if (target->m_width != grid->Columns() || target->m_height != grid->Rows()) {
        ReportRuntimeError("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return;
    }
    for (int32_t y = 0; y < grid->Rows(); ++y) {
        for (int32_t x = 0; x < grid->Columns(); ++x) {
            RValue number{};
            // The target receives the grid's raw cell numbers, MPGrid_Free or MPGrid_Blocked, not
            // true or false.
            number.InitReal(grid->Get(x, y));
            target->CellOp(DS_GRID_SET, dsGrid, x, y, number);
        }
    }
}
