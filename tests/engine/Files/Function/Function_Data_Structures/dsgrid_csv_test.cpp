/*
 * Covers the CSV loader from raw text to grid cells. Most tests push text through Load, which
 * parses it and reads the resulting grid back as plain strings, so an expected grid can be written
 * as a literal. Others call row counting, row splitting and cell writing directly, or load files
 * by name from two folders. The grids live in a process-wide table addressed by index; the fixture
 * empties it after each test, and tests that load repeatedly empty it themselves when the
 * numbering matters.
 */
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Csv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Every cell of the grid at index as text: strings as they are, anything else
// as "#" (a cell no field reached still holds the grid's initial number).
Grid ReadGrid(int index)
{
    int32_t length = 0;
    CDS_Grid** table = DsGrid_GetTable(&length);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, length);
    // The expectations above record a failure but do not stop the function, so the range is tested
    // again before the table is indexed. A bad index reads as an empty grid.
    if (index < 0 || index >= length || table[index] == nullptr)
        return {};
    CDS_Grid* grid = table[index];
    Grid cells(static_cast<size_t>(grid->m_height));
    for (int row = 0; row < grid->m_height; ++row)
        for (int column = 0; column < grid->m_width; ++column) {
            // Cells are stored row by row: in a grid 3 wide, column 2 of row 1 is cell 2 + 1 * 3 =
            // 5.
            const RValue& cell = grid->m_cells[column + row * grid->m_width];
            if (cell.Kind() == KIND_STRING) {
                const char* text = RValueString::Text(cell.pStr);
                cells[row].push_back(text != nullptr ? text : "");
            } else {
                cells[row].push_back("#");
            }
        }
    return cells;
}

// Loads text (copied into an exactly sized buffer with no terminator, so any
// read past the end is caught by the sanitizer) and returns the grid.
Grid Load(const std::string& text, int* indexOut = nullptr)
{
    std::vector<char> buffer(text.begin(), text.end());
    // An empty vector may return any pointer from data(), so empty text is passed as null with
    // length 0.
    int index = Csv_LoadTextToGrid(buffer.empty() ? nullptr : buffer.data(), static_cast<int64_t>(buffer.size()));
    if (indexOut != nullptr)
        *indexOut = index;
    if (index < 0)
        return {};
    return ReadGrid(index);
}

class CsvTest : public ::testing::Test {
protected:
    void TearDown() override { DsFreeAll(); }
};

} // namespace

TEST_F(CsvTest, GridsFromText)
{
    struct Case {
        const char* name;
        std::string text;
        Grid expected;
    };
    // Kept apart from the text that follows it: in a single literal, the "a" of "a,b" would be
    // read as a further hex digit of \xBF.
    const std::string bom = "\xEF\xBB\xBF";
    // The first row sets the width. In "ragged rows" it is 2, so the "e" of the second row is
    // dropped and the missing second cell of the third row keeps its initial number, shown as "#".
    // In "only escaped quotes" the outer two of six quotes delimit the field and the inner four
    // make two.
    const Case cases[] = {
        {"one row, no final newline", "a,b,c", {{"a", "b", "c"}}},
        {"LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"CRLF with an empty line", "a,b\r\n\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"blank lines everywhere", "\n\r\n\na\n\n\r\rb\n\n", {{"a"}, {"b"}}},
        {"one quoted column", "\"x\"\n\"y\"\n\"z\"\n", {{"x"}, {"y"}, {"z"}}},
        {"escaped quote", "\"x\"\"y\",2", {{"x\"y", "2"}}},
        {"quotes open mid-field", "ab\"c,d\"e,f", {{"abc,de", "f"}}},
        {"only escaped quotes", "\"\"\"\"\"\"", {{"\"\""}}},
        {"empty quoted field", "\"\",x", {{"", "x"}}},
        {"newline in quotes", "\"line1\nline2\",z\r\nnext,row", {{"line1\nline2", "z"}, {"next", "row"}}},
        {"CRLF in quotes", "\"a\r\nb\"\r\nc", {{"a\r\nb"}, {"c"}}},
        {"commas in quotes", "\"1,2\",3\n4,5", {{"1,2", "3"}, {"4", "5"}}},
        {"ragged rows", "a,b\nc,d,e\nf", {{"a", "b"}, {"c", "d"}, {"f", "#"}}},
        {"trailing comma", "a,\nb,c", {{"a", ""}, {"b", "c"}}},
        {"byte-order mark", bom + "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"unterminated quote runs to the end", "a,\"b\nc", {{"a", "b\nc"}}},
        {"UTF-8 text", "caf\xC3\xA9,\xE2\x82\xAC", {{"caf\xC3\xA9", "\xE2\x82\xAC"}}},
    };
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(Load(c.text, &index), c.expected) << c.name;
        EXPECT_GE(index, 0) << c.name;
        DsFreeAll();
    }
}

TEST_F(CsvTest, TextsWithoutRowsGiveNoGrid)
{
    const std::string texts[] = {"", "\n", "\r\n\r\n\n", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"};
    for (const std::string& text : texts) {
        // Starts at a valid index, so the -1 below must have come from the load.
        int index = 0;
        EXPECT_TRUE(Load(text, &index).empty());
        EXPECT_EQ(index, -1) << testing::PrintToString(text);
    }
    EXPECT_EQ(Csv_LoadTextToGrid(nullptr, 5), -1);
}

TEST_F(CsvTest, CountAndSplitShareTheRowRules)
{
    // Not const, because the split writes terminators over the line breaks in this buffer. The
    // blank line makes no row and the quoted break ends none, which leaves three.
    std::string text = "a,b\r\n\r\n\"q\r\nq\"\n last";
    EXPECT_EQ(Csv_CountRows(text.data(), static_cast<int64_t>(text.size())), 3);
    char** rows = Csv_SplitRows(text.data(), 3, static_cast<int64_t>(text.size()));
    ASSERT_NE(rows, nullptr);
    EXPECT_STREQ(rows[0], "a,b");
    EXPECT_STREQ(rows[1], "\"q\r\nq\"");
    // The rows point into the text itself: "a,b" and two CRLFs take 7 characters, the quoted row 6
    // and its line feed 1, so the last row starts at 14.
    EXPECT_EQ(rows[2], text.data() + 14); // the last row ends with the text itself
    EXPECT_EQ(std::string(rows[2], text.size() - 14), " last");
    // Frees just the array of pointers; the characters belong to the string.
    MemoryManager_Free(rows);

    // Asking for fewer rows stops the split after them; the rest is untouched.
    std::string partial = "x\ny\nz";
    rows = Csv_SplitRows(partial.data(), 1, static_cast<int64_t>(partial.size()));
    ASSERT_NE(rows, nullptr);
    EXPECT_STREQ(rows[0], "x");
    EXPECT_EQ(partial.substr(2), "y\nz");
    MemoryManager_Free(rows);

    // Asking for more rows than there are: after a final line break the next
    // entry is the empty row at the end; entries beyond it stay null.
    std::string more = "x\n";
    rows = Csv_SplitRows(more.data(), 3, static_cast<int64_t>(more.size()));
    ASSERT_NE(rows, nullptr);
    EXPECT_STREQ(rows[0], "x");
    // Offset 2 is the string's own terminator, so this entry reads as an empty row.
    EXPECT_EQ(rows[1], more.data() + 2);
    EXPECT_EQ(rows[2], nullptr);
    MemoryManager_Free(rows);

    // A NUL inside the length ends the text.
    const char withNul[] = "a\nb\0c\nd";
    // Leaves out the literal's implicit terminator. Rows "a" and "b" count; reading on past the
    // inner NUL would give 3.
    EXPECT_EQ(Csv_CountRows(withNul, sizeof withNul - 1), 2);

    std::string any = "a";
    EXPECT_EQ(Csv_SplitRows(nullptr, 1, 1), nullptr);
    EXPECT_EQ(Csv_SplitRows(any.data(), 0, 1), nullptr);
    EXPECT_EQ(Csv_SplitRows(any.data(), 1, 0), nullptr);
    EXPECT_EQ(Csv_CountRows(nullptr, 4), 0);
}

TEST_F(CsvTest, FreedGridSlotsAreReused)
{
    int first = -1, second = -1;
    Load("a", &first);
    Load("b", &second);
    EXPECT_EQ(second, first + 1);
    DsFreeAll();
    int again = -1;
    EXPECT_EQ(Load("c", &again), Grid({{"c"}}));
    // Emptying the table also restarts its numbering, so the next grid gets slot 0 rather than the
    // one after second.
    EXPECT_EQ(again, 0);
}

TEST_F(CsvTest, SetCellTextChecksItsArgumentsAndReplacesTheOldValue)
{
    const int index = DsGrid_Create(2, 1);
    int32_t length = 0;
    CDS_Grid* grid = DsGrid_GetTable(&length)[index];
    DsGrid_SetCellText(grid, 0, 0, "first");
    DsGrid_SetCellText(grid, 0, 0, "second"); // the first string is released (leak check)
    // The grid is 2 wide and 1 high, so column 2, column -1 and row 1 all lie outside. These
    // calls, and those with null text or a null grid, must change nothing.
    DsGrid_SetCellText(grid, 2, 0, "x");
    DsGrid_SetCellText(grid, -1, 0, "x");
    DsGrid_SetCellText(grid, 0, 1, "x");
    DsGrid_SetCellText(grid, 1, 0, nullptr);
    DsGrid_SetCellText(nullptr, 0, 0, "x");
    EXPECT_EQ(ReadGrid(index), Grid({{"second", "#"}}));

    RValue copy;
    RValue_CopyIntoCell(&copy, &grid->m_cells[0]);
    EXPECT_EQ(copy.pStr, grid->m_cells[0].pStr);
    // Copying shares the string and raises its count; releasing the copy must bring it back to 1,
    // leaving the cell as sole holder.
    EXPECT_EQ(copy.pStr->refCount, 2);
    copy.Release();
    EXPECT_EQ(grid->m_cells[0].pStr->refCount, 1);
}

namespace {

void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves this helper only; the calling test is marked failed but runs on.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST_F(CsvTest, LoadsFromTheSaveAreaFirstThenTheBundle)
{
    // mkdtemp replaces the X's in place, so these must be writable arrays.
    char bundleDir[] = "/tmp/lh_csv_bundle_XXXXXX";
    char saveDir[] = "/tmp/lh_csv_save_XXXXXX";
    ASSERT_NE(mkdtemp(bundleDir), nullptr);
    ASSERT_NE(mkdtemp(saveDir), nullptr);
    LoadSave_SetAreaFolders(bundleDir, saveDir);

    // The two files of the same name differ in content, which shows which folder was read.
    WriteFile(std::string(bundleDir) + "/both.csv", "bundle");
    WriteFile(std::string(saveDir) + "/both.csv", "save,1");
    WriteFile(std::string(bundleDir) + "/only.csv", "\xEF\xBB\xBFonly\r\n");
    WriteFile(std::string(bundleDir) + "/empty.csv", "\r\n");

    EXPECT_EQ(ReadGrid(Csv_LoadToGrid("both.csv")), Grid({{"save", "1"}}));
    EXPECT_EQ(ReadGrid(Csv_LoadToGrid("only.csv")), Grid({{"only"}}));
    EXPECT_EQ(Csv_LoadToGrid("empty.csv"), -1);
    EXPECT_EQ(Csv_LoadToGrid("missing.csv"), -1);
    EXPECT_EQ(Csv_LoadToGrid("../only.csv"), -1); // the sandbox keeps names inside the areas
    EXPECT_EQ(Csv_LoadToGrid(nullptr), -1);

    for (const char* name : {"/both.csv", "/only.csv", "/empty.csv"}) {
        unlink((std::string(bundleDir) + name).c_str());
        // Some of these names do not exist in the save folder; unlink then just fails. The files
        // must go first, as rmdir removes empty folders only.
        unlink((std::string(saveDir) + name).c_str());
    }
    rmdir(bundleDir);
    rmdir(saveDir);
}
