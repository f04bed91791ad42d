// Fuzz target of the CSV reader behind load_csv: any bytes, in a buffer of
// exactly their size with no terminator after them (as a file's contents
// arrive), end in a grid or in none, never in a read past the buffer or a
// fault. Every cell of the grid is read back, and the grid is freed.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Csv.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "tests/fuzz/FuzzTouch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The grids and their strings are the main thread's.
    RunnerState_MarkMainThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    const int index = Csv_LoadTextToGrid(text.empty() ? nullptr : text.data(), static_cast<int64_t>(text.size()));
    if (index >= 0) {
        int32_t count = 0;
        CDS_Grid** grids = DsGrid_GetTable(&count);
        if (index >= count || grids[index] == nullptr) std::abort();
        const CDS_Grid* grid = grids[index];
        if (grid->m_width <= 0 || grid->m_height <= 0) std::abort();
        for (int64_t cell = 0; cell < static_cast<int64_t>(grid->m_width) * grid->m_height; ++cell) {
            const RValue& value = grid->m_cells[cell];
            if (value.Kind() != KIND_STRING) continue;
            const char* s = RValueString::Text(value.pStr);
            if (s != nullptr) FuzzTouch(s, std::strlen(s) + 1);
        }
    }
    DsFreeAll();
    return 0;
}
