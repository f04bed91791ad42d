// The grid-cell helpers of Support_Various.h, apart because they need the
// value and collector internals that the rest of that file does without.

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Various.h"

void DsGrid_SetCellText(CDS_Grid* grid, int column, int row, const char* text)
{
    if (grid == nullptr || text == nullptr || column < 0 || column >= grid->m_width || row < 0 ||
        row >= grid->m_height)
        return;
    RValue* cell = &grid->m_cells[column + static_cast<int64_t>(row) * grid->m_width];
    GCRootsGuard root(grid->m_proxy);
    // Make the new string before letting go of the old value, so that a
    // failed allocation leaves the cell as it was.
    RValue value;
    value.flags = 0;
    RValue_MakeString(&value, text);
    cell->Free();
    *cell = value;
    cell->flags = 0;
}

void RValue_CopyIntoCell(RValue* dst, const RValue* src)
{
    // The value model's counted copy is exactly this rule: string and array
    // bodies gain a reference, arrays and structs pass the write barrier with
    // the top of the root stack as holder, other kinds are copied bit for bit.
    dst->CopyConstruct(*src);
}
