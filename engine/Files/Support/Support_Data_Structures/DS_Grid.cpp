#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Support/DsGrid";

// The grid handle table: slots never move; the lowest empty slot is reused first.
CDS_Grid** g_GridSlots = nullptr;
int32_t g_GridLength = 0;
int32_t g_GridCapacity = 0;

int32_t ReserveGridSlot()
{
    for (int32_t i = 0; i < g_GridLength; ++i)
        if (g_GridSlots[i] == nullptr)
            return i;
    if (g_GridLength >= g_GridCapacity) {
        const int32_t capacity = g_GridLength + 16;
        if (MemoryManager_ReallocPtr(&g_GridSlots, sizeof(CDS_Grid*) * static_cast<uint64_t>(capacity), kTag,
                                     __LINE__) == nullptr)
            return -1;
        g_GridCapacity = capacity;
    }
    return g_GridLength++;
}

} // namespace

CDS_Grid::CDS_Grid(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    m_cells = static_cast<RValue*>(MemoryManager_Alloc(cells * sizeof(RValue), kTag, __LINE__, true));
    if (m_cells == nullptr)
        return; // out of memory, already reported: a grid without cells
    m_width = width;
    m_height = height;
    for (uint64_t i = 0; i < cells; ++i) {
        m_cells[i].flags = 0;
        m_cells[i].InitReal(0.0);
    }
}

CDS_Grid::~CDS_Grid()
{
    const int64_t cells = static_cast<int64_t>(m_width) * m_height;
    for (int64_t i = 0; i < cells; ++i)
        m_cells[i].Free();
    MemoryManager_Free(m_cells);
    m_cells = nullptr;
    m_width = 0;
    m_height = 0;
    // The proxy belongs to the collector; the grid only lets go of it.
    m_proxy = nullptr;
}

int DsGrid_Create(int32_t width, int32_t height)
{
    if (width < 0 || height < 0) {
        ReportRuntimeError("ds_grid_create :: invalid ds_grid size (%d, %d)", width, height);
        return -1;
    }
    const int32_t index = ReserveGridSlot();
    if (index < 0)
        return -1;
    g_GridSlots[index] = new CDS_Grid(width, height);
    return index;
}

CDS_Grid** DsGrid_GetTable(int32_t* length)
{
    if (length != nullptr)
        *length = g_GridLength;
    return g_GridSlots;
}

void DsFreeAll()
{
    for (int32_t i = 0; i < g_GridLength; ++i) {
        delete g_GridSlots[i];
        g_GridSlots[i] = nullptr;
    }
}
