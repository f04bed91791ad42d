// The grid container: storage, sizes, copies and the cell operations.
// Statistics, searches, sorting and shuffling are in DS_GridQueries.cpp.

#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GridScan.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Support/DS_Grid";

int64_t CellsOf(int32_t width, int32_t height)
{
    return width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0;
}

// Zero-filled cells: every cell the number 0.
RValue* NewCells(int64_t count)
{
    if (count <= 0) return nullptr;
    return static_cast<RValue*>(
        MemoryManager_Alloc(static_cast<uint64_t>(count) * sizeof(RValue), kTag, __LINE__, true));
}

bool SizeFits(int32_t width, int32_t height)
{
    if (CellsOf(width, height) <= DS_MAX_VALUES) return true;
    ReportRuntimeError("ds_grid size (%d, %d) is too large: a grid holds at most %d cells", width, height,
                       DS_MAX_VALUES);
    return false;
}

double CellNumber(const RValue& v)
{
    return v.kind == KIND_NUMBER ? v.val : RValue_ToReal(&v);
}

// The text of a string value ("" without one).
const char* TextOf(const RValue& v)
{
    const char* text = RValueString::Text(v.pStr);
    return text != nullptr ? text : "";
}

} // namespace

void DsGrid_ApplyOp(int32_t op, RValue& cell, const RValue& value)
{
    switch (op) {
    case DS_GRID_SET:
        cell.AssignValue(value);
        return;
    case DS_GRID_ADD: {
        const bool cellText = cell.kind == KIND_STRING;
        const bool valueText = value.kind == KIND_STRING;
        if (cellText && valueText) {
            // Joined at full length: a fixed buffer would cut long texts.
            const char* left = TextOf(cell);
            const char* right = TextOf(value);
            const size_t leftLength = std::strlen(left);
            const size_t rightLength = std::strlen(right);
            auto* joined =
                static_cast<char*>(MemoryManager_Alloc(leftLength + rightLength + 1, kTag, __LINE__, false));
            if (joined == nullptr) return;
            std::memcpy(joined, left, leftLength);
            std::memcpy(joined + leftLength, right, rightLength + 1);
            RValue_AssignString(&cell, joined);
            MemoryManager_Free(joined);
            return;
        }
        if (cell.kind == KIND_STRUCT || value.kind == KIND_STRUCT || cellText != valueText) {
            cell.AssignValue(value);
            return;
        }
        const double sum = CellNumber(cell) + CellNumber(value);
        cell.AssignReal(sum);
        return;
    }
    case DS_GRID_MULTIPLY: {
        if (cell.kind == KIND_STRING || value.kind == KIND_STRING) return;
        const double product = CellNumber(cell) * CellNumber(value);
        cell.AssignReal(product);
        return;
    }
    default:
        return;
    }
}

CDS_Grid::CDS_Grid(int32_t width, int32_t height)
{
    SetSize(width, height);
}

std::atomic<uint64_t> g_DsGridsDestroyed{0};

CDS_Grid::~CDS_Grid()
{
    g_DsGridsDestroyed.fetch_add(1, std::memory_order_relaxed);
    ReplaceCells(nullptr, 0, 0);
    DS_GCProxy_Detach(&m_proxy);
}

int64_t CDS_Grid::CellCount() const
{
    return m_cells != nullptr ? CellsOf(m_width, m_height) : 0;
}

RValue* CDS_Grid::Cell(int32_t x, int32_t y) const
{
    if (m_cells == nullptr || x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
    return &m_cells[x + static_cast<int64_t>(y) * m_width];
}

// Releases every cell held and takes the new storage and size.
void CDS_Grid::ReplaceCells(RValue* cells, int32_t width, int32_t height)
{
    const int64_t old = CellCount();
    for (int64_t i = 0; i < old; ++i) m_cells[i].Free();
    MemoryManager_Free(m_cells);
    m_cells = cells;
    m_width = width;
    m_height = height;
}

void CDS_Grid::SetSize(int32_t width, int32_t height)
{
    if (!SizeFits(width, height)) return;
    RValue* cells = NewCells(CellsOf(width, height));
    if (cells == nullptr && CellsOf(width, height) > 0) return; // out of memory, already reported
    ReplaceCells(cells, width, height);
}

void CDS_Grid::Resize(int32_t width, int32_t height)
{
    if (!SizeFits(width, height)) return;
    RValue* cells = NewCells(CellsOf(width, height));
    if (cells == nullptr && CellsOf(width, height) > 0) return;
    const int32_t keepWidth = m_cells != nullptr ? std::min(m_width, width) : 0;
    const int32_t keepHeight = m_cells != nullptr ? std::min(m_height, height) : 0;
    // Kept cells move as they are; the rest are released.
    for (int32_t y = 0; y < keepHeight; ++y) {
        for (int32_t x = 0; x < keepWidth; ++x) {
            RValue& from = m_cells[x + static_cast<int64_t>(y) * m_width];
            cells[x + static_cast<int64_t>(y) * width] = from;
            DS_SetZero(from);
        }
    }
    ReplaceCells(cells, width, height);
}

void CDS_Grid::Copy(const CDS_Grid* source)
{
    if (source == nullptr || source == this) return;
    SetSize(source->m_width, source->m_height);
    if (m_width != source->m_width || m_height != source->m_height) return;
    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, source->m_proxy != nullptr);
    const int64_t cells = std::min(CellCount(), source->CellCount());
    for (int64_t i = 0; i < cells; ++i) m_cells[i].AssignValue(source->m_cells[i]);
}

void CDS_Grid::Clear(const RValue& value)
{
    const RValue held = value;
    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, DS_IsCollectable(held));
    const int64_t cells = CellCount();
    for (int64_t i = 0; i < cells; ++i) m_cells[i].AssignValue(held);
}

void CDS_Grid::CellOp(int32_t op, int32_t handle, int32_t x, int32_t y, const RValue& value)
{
    RValue* cell = Cell(x, y);
    if (cell == nullptr) {
        DebugConsole.Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", handle, x, y, m_width,
                            m_height);
        return;
    }
    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, DS_IsCollectable(value));
    DsGrid_ApplyOp(op, *cell, value);
}

void CDS_Grid::RegionOp(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue& value)
{
    if (m_cells == nullptr) return;
    const int32_t xFirst = std::max(0, std::min(x1, x2));
    const int32_t xLast = std::min(m_width - 1, std::max(x1, x2));
    const int32_t yFirst = std::max(0, std::min(y1, y2));
    const int32_t yLast = std::min(m_height - 1, std::max(y1, y2));
    const RValue held = value;
    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, DS_IsCollectable(held));
    // Every cell is changed on its own and nothing can stop the walk part
    // way, so the order is free: y outside, so that the inner loop runs along
    // the cells as they lie (a span of x over one y is contiguous).
    if ((op == DS_GRID_ADD || op == DS_GRID_MULTIPLY) && held.kind == KIND_NUMBER) {
        // A number added to or multiplying a number cell is the plain sum or
        // product the operation would store; other cells take the operation.
        const double amount = held.val;
        const bool add = op == DS_GRID_ADD;
        for (int32_t y = yFirst; y <= yLast; ++y) {
            RValue* row = m_cells + static_cast<int64_t>(y) * m_width;
            for (int32_t x = xFirst; x <= xLast; ++x) {
                RValue& cell = row[x];
                if (cell.kind == KIND_NUMBER) {
                    cell.val = add ? cell.val + amount : cell.val * amount;
                } else {
                    DsGrid_ApplyOp(op, cell, held);
                }
            }
        }
        return;
    }
    for (int32_t y = yFirst; y <= yLast; ++y) {
        RValue* row = m_cells + static_cast<int64_t>(y) * m_width;
        for (int32_t x = xFirst; x <= xLast; ++x) DsGrid_ApplyOp(op, row[x], held);
    }
}

void CDS_Grid::DiskOp(int32_t op, double cx, double cy, double r, const RValue& value)
{
    const RValue held = value;
    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, DS_IsCollectable(held));
    DsGridScan_Disk(*this, cx, cy, r, [&](int32_t, int32_t, RValue& cell) {
        DsGrid_ApplyOp(op, cell, held);
        return true;
    });
}

void CDS_Grid::GridRegionOp(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t xpos, int32_t ypos)
{
    if (source == nullptr || source->m_cells == nullptr || m_cells == nullptr) return;
    const int64_t sx0 = std::max<int64_t>(0, std::min(x1, x2));
    const int64_t sx1 = std::min<int64_t>(source->m_width - 1, std::max(x1, x2));
    const int64_t sy0 = std::max<int64_t>(0, std::min(y1, y2));
    const int64_t sy1 = std::min<int64_t>(source->m_height - 1, std::max(y1, y2));
    if (sx0 > sx1 || sy0 > sy1) return;

    // Source cell (sx, sy) lands on (sx + dx, sy + dy); the span is cut to
    // the destination, whose coordinates never go below 0.
    const int64_t dx = static_cast<int64_t>(xpos) - sx0;
    const int64_t dy = static_cast<int64_t>(ypos) - sy0;
    const int64_t firstX = std::max(sx0, -dx);
    const int64_t lastX = std::min(sx1, m_width - 1 - dx);
    const int64_t firstY = std::max(sy0, -dy);
    const int64_t lastY = std::min(sy1, m_height - 1 - dy);
    if (firstX > lastX || firstY > lastY) return;

    // Moving right (down) runs columns (rows) from the far end, so a copy
    // onto the same grid reads every cell before overwriting it.
    const int64_t stepX = dx > 0 ? -1 : 1;
    const int64_t stepY = dy > 0 ? -1 : 1;
    const int64_t startX = dx > 0 ? lastX : firstX;
    const int64_t endX = dx > 0 ? firstX - 1 : lastX + 1;
    const int64_t startY = dy > 0 ? lastY : firstY;
    const int64_t endY = dy > 0 ? firstY - 1 : lastY + 1;

    DsStoreScope store(&m_proxy, DS_KIND_GRID, this, source->m_proxy != nullptr || m_proxy != nullptr);
    // y outside, so that the inner loop runs along the cells as they lie.
    // Either nesting reads every cell of an overlapping copy before it is
    // overwritten: each axis keeps its own direction.
    const auto each = [&](auto apply) {
        for (int64_t sy = startY; sy != endY; sy += stepY) {
            const int64_t to = (sy + dy) * m_width + dx;
            const int64_t from = sy * source->m_width;
            for (int64_t sx = startX; sx != endX; sx += stepX) apply(m_cells[to + sx], source->m_cells[from + sx]);
        }
    };
    // The set, the common case, is the plain assignment, without choosing
    // the operation again for every cell; along a row that runs left to
    // right, or between two grids (where no cell is read after another is
    // written), the walk is a plain pass over both rows.
    if (op == DS_GRID_SET && (stepX == 1 || source != this)) {
        for (int64_t sy = startY; sy != endY; sy += stepY) {
            RValue* to = m_cells + (sy + dy) * m_width + dx;
            const RValue* from = source->m_cells + sy * source->m_width;
            for (int64_t sx = firstX; sx <= lastX; ++sx) to[sx].AssignValue(from[sx]);
        }
        return;
    }
    if (op == DS_GRID_SET) {
        each([](RValue& to, const RValue& from) { to.AssignValue(from); });
    } else {
        each([op](RValue& to, const RValue& from) {
            // Two numbers: the plain sum or product the operation would store.
            if ((op == DS_GRID_ADD || op == DS_GRID_MULTIPLY) && to.kind == KIND_NUMBER && from.kind == KIND_NUMBER) {
                to.val = op == DS_GRID_ADD ? to.val + from.val : to.val * from.val;
            } else {
                DsGrid_ApplyOp(op, to, from);
            }
        });
    }
}
