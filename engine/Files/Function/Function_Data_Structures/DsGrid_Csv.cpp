#include "engine/Files/Function/Function_Data_Structures/DsGrid_Csv.h"

#include <climits>

#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kCsvTag = "Files/Support/Csv";

// Frees a memory-manager block when the scope ends, error or not.
struct BlockGuard {
    void* block;
    ~BlockGuard() { MemoryManager_Free(block); }
};

// The row rules shared by counting and splitting. Calls visitor.RowStart(i)
// at the first byte of a row and visitor.RowEnd(i, lineBreak) where a row
// ends (at a line-break byte, or at the end of the text); RowEnd returning
// false stops the scan. Returns the scan's stop position; atBreak tells
// whether the scan stopped at a line start or just after a CR.
template <typename Visitor>
int64_t ScanRows(const char* text, int64_t length, Visitor& visitor, bool& atBreak)
{
    bool inQuotes = false;
    bool afterCR = false;
    bool atLineStart = true;
    int64_t quoteRun = 0;
    int64_t i = 0;
    for (; i < length && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                ++quoteRun;
                if (quoteRun % 2 == 1) {
                    const bool nextIsQuote = i + 1 < length && text[i + 1] == '"';
                    if (!nextIsQuote) {
                        inQuotes = false;
                        quoteRun = 0;
                    }
                }
            } else {
                quoteRun = 0;
            }
        } else if (c == '"') {
            inQuotes = true;
            quoteRun = 0;
            if (atLineStart || afterCR) {
                visitor.RowStart(i);
                atLineStart = afterCR = false;
            }
        } else if (c == '\r' || c == '\n') {
            const bool endsRow = !atLineStart && !afterCR;
            afterCR = c == '\r';
            atLineStart = c == '\n';
            if (endsRow && !visitor.RowEnd(i, true)) {
                ++i;
                atBreak = true;
                return i;
            }
        } else {
            if (atLineStart || afterCR) {
                visitor.RowStart(i);
                atLineStart = afterCR = false;
            }
        }
    }
    atBreak = atLineStart || afterCR;
    if (!atBreak)
        visitor.RowEnd(i, false);
    return i;
}

struct RowCounter {
    int64_t rows = 0;
    void RowStart(int64_t) {}
    bool RowEnd(int64_t, bool)
    {
        ++rows;
        return true;
    }
};

struct RowSplitter {
    char* text;
    char** starts;
    int64_t rows;
    int64_t ended = 0;
    void RowStart(int64_t i)
    {
        if (ended < rows)
            starts[ended] = text + i;
    }
    bool RowEnd(int64_t i, bool lineBreak)
    {
        if (lineBreak)
            text[i] = '\0';
        ++ended;
        return ended < rows;
    }
};

// 1 + the commas outside quotes of a row that ends at a NUL or at end.
int64_t CountColumns(const char* row, const char* end)
{
    int64_t columns = 1;
    bool inQuotes = false;
    for (const char* p = row; p < end && *p != '\0'; ++p) {
        if (*p == '"')
            inQuotes = !inQuotes;
        else if (*p == ',' && !inQuotes)
            ++columns;
    }
    return columns;
}

// Splits one row into fields and stores those that fit the grid. field is a
// scratch area at least as long as the row plus its terminator.
void StoreRow(CDS_Grid* grid, int row, const char* p, const char* end, char* field)
{
    int column = 0;
    size_t used = 0;
    bool inQuotes = false;
    for (;;) {
        const bool atEnd = p >= end || *p == '\0';
        if (atEnd || (!inQuotes && *p == ',')) {
            field[used] = '\0';
            if (column < grid->m_width)
                DsGrid_SetCellText(grid, column, row, field);
            if (atEnd)
                return;
            ++column;
            used = 0;
            ++p;
            continue;
        }
        const char c = *p++;
        if (c != '"') {
            field[used++] = c;
        } else if (!inQuotes) {
            inQuotes = true;
        } else if (p < end && *p == '"') {
            field[used++] = '"';
            ++p;
        } else {
            inQuotes = false;
        }
    }
}

} // namespace

int64_t Csv_CountRows(const char* text, int64_t length)
{
    if (text == nullptr || length <= 0)
        return 0;
    RowCounter counter;
    bool atBreak = false;
    ScanRows(text, length, counter, atBreak);
    return counter.rows;
}

char** Csv_SplitRows(char* text, int rows, int64_t length)
{
    if (text == nullptr || length <= 0 || *text == '\0' || rows <= 0)
        return nullptr;
    auto** starts = static_cast<char**>(
        MemoryManager_Alloc(sizeof(char*) * static_cast<uint64_t>(rows), kCsvTag, __LINE__, true));
    if (starts == nullptr)
        return nullptr;
    RowSplitter splitter{text, starts, rows};
    bool atBreak = false;
    const int64_t stop = ScanRows(text, length, splitter, atBreak);
    // Asked for more rows than ended: the next one is the empty row at the end.
    if (atBreak && splitter.ended < rows)
        starts[splitter.ended] = text + stop;
    return starts;
}

int Csv_LoadTextToGrid(char* text, int64_t length)
{
    if (text == nullptr || length <= 0)
        return -1;
    if (length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text += 3;
        length -= 3;
    }
    const int64_t rows = Csv_CountRows(text, length);
    if (rows <= 0 || rows > INT_MAX)
        return -1;
    char** starts = Csv_SplitRows(text, static_cast<int>(rows), length);
    if (starts == nullptr)
        return -1;
    BlockGuard startsGuard{starts};

    const char* end = text + length;
    const int64_t columns = CountColumns(starts[0], end);
    if (columns > INT_MAX)
        return -1;
    auto* field = static_cast<char*>(MemoryManager_Alloc(static_cast<uint64_t>(length) + 1, kCsvTag, __LINE__, false));
    if (field == nullptr)
        return -1;
    BlockGuard fieldGuard{field};

    const int index = DsGrid_Create(static_cast<int32_t>(columns), static_cast<int32_t>(rows));
    int32_t tableLength = 0;
    CDS_Grid** table = DsGrid_GetTable(&tableLength);
    if (index < 0 || index >= tableLength || table[index] == nullptr)
        return -1;
    CDS_Grid* grid = table[index];
    for (int row = 0; row < static_cast<int>(rows); ++row)
        if (starts[row] != nullptr)
            StoreRow(grid, row, starts[row], end, field);
    return index;
}

int Csv_LoadToGrid(const char* name)
{
    int32_t size = 0;
    char* data = nullptr;
    if (LoadSave_SaveFileExists(name))
        data = LoadSave_ReadSaveFile(name, &size);
    else if (LoadSave_BundleFileExists(name))
        data = LoadSave_ReadBundleFile(name, &size);
    if (data == nullptr)
        return -1;
    BlockGuard dataGuard{data};
    return Csv_LoadTextToGrid(data, size);
}
