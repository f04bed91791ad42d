/*
 * Runs grid operations on small CDS_Grid objects and compares the cells, query results, raised
 * errors and logged text with values worked out by hand. Writes go through one operation code
 * applied to a cell, a rectangle, a disk or a region of another grid, and Marked or Row then turns
 * the grid into something comparable. Queries hand their answer back through an RValue passed by
 * reference, which some tests fill beforehand to see whether it is touched. The warning switch and
 * the random generator are global state, so the tests that depend on them set them right before
 * the call.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "ds_test_support.h"

namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

class DsGridTest : public DsTest {
protected:
    // Every cell marked 1 by an operation on a grid of 0s.
    static Cells Marked(const CDS_Grid& grid)
    {
        // Pairs are {x, y}, column first. Being a set, the result doesn't depend on the order in
        // which an operation visited its cells.
        Cells cells;
        for (int32_t x = 0; x < grid.m_width; ++x) {
            for (int32_t y = 0; y < grid.m_height; ++y) {
                // val is read without looking at the kind, so this suits only grids that hold
                // numbers.
                if (grid.Cell(x, y)->val == 1.0) cells.insert({x, y});
            }
        }
        return cells;
    }
    // Row y as text, cells joined by ',': numbers as integers, strings as they are.
    static std::string Row(const CDS_Grid& grid, int32_t y)
    {
        std::string row;
        for (int32_t x = 0; x < grid.m_width; ++x) {
            const RValue& v = *grid.Cell(x, y);
            if (x > 0) row += ',';
            // The cast drops any fraction, so 2.5 would show as 2; the tests here compare whole
            // numbers only.
            row += v.Kind() == KIND_NUMBER ? std::to_string(static_cast<int>(v.val)) : TextOf(v);
        }
        return row;
    }
    // values needs at least m_width entries, since the index into it is unchecked.
    static void FillRow(CDS_Grid& grid, int32_t y, std::vector<double> values)
    {
        for (int32_t x = 0; x < grid.m_width; ++x) grid.Cell(x, y)->AssignReal(values[static_cast<size_t>(x)]);
    }
};

TEST_F(DsGridTest, CellOperations)
{
    // result is the cell's expected text after the operation; nullptr stands for the doubled long
    // string, which is built at run time. When adding, text is appended behind the cell's own
    // ("cd" and "ab" give "cdab"), while a string meeting a number is replaced by the operand.
    // Multiplying with a string on either side leaves the cell as it was.
    struct Case {
        const char* what;
        int32_t op;
        RValue cell;
        RValue value;
        const char* result;
    };
    // Two of these make 6000 characters, so a join through a smaller fixed-size buffer would show
    // up as a shortened result.
    std::string longer(3000, 'L');
    const Case cases[] = {
        {"add two strings", DS_GRID_ADD, Str("cd"), Str("ab"), "cdab"},
        {"add a number to a string", DS_GRID_ADD, Str("cd"), Num(5), "5"},
        {"add a string to a number", DS_GRID_ADD, Num(3), Str("x"), "x"},
        {"add numbers", DS_GRID_ADD, Num(3), Num(4), "7"},
        {"add an int32 and a bool", DS_GRID_ADD, I32(3), Bool(true), "4"},
        {"multiply a string", DS_GRID_MULTIPLY, Str("s"), Num(2), "s"},
        {"multiply by a string", DS_GRID_MULTIPLY, Num(2), Str("s"), "2"},
        {"multiply numbers", DS_GRID_MULTIPLY, Num(3), Num(4), "12"},
        {"set", DS_GRID_SET, Num(3), Str("new"), "new"},
        {"add long strings at full length", DS_GRID_ADD, Str(longer.c_str()), Str(longer.c_str()), nullptr},
    };
    for (const Case& c : cases) {
        RValue cell{};
        // The operation changes its cell in place, so it works on a copy; the table entry is const
        // and stays intact. The Free at the end of the loop releases whatever the cell holds by
        // then.
        cell.CopyConstruct(c.cell);
        DsGrid_ApplyOp(c.op, cell, c.value);
        const std::string got =
            cell.Kind() == KIND_NUMBER ? std::to_string(static_cast<int>(cell.val)) : TextOf(cell);
        EXPECT_EQ(got, c.result != nullptr ? c.result : longer + longer) << c.what;
        cell.Free();
    }

    // A struct on either side is copied over, never added.
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue structure{};
    structure.InitObject(object);
    RValue cell = Num(3);
    DsGrid_ApplyOp(DS_GRID_ADD, cell, structure);
    EXPECT_EQ(cell.Kind(), KIND_STRUCT);
    // The number replaces the struct, so the cell ends as 2; the earlier 3 is gone and doesn't
    // make it 5.
    DsGrid_ApplyOp(DS_GRID_ADD, cell, Num(2));
    EXPECT_EQ(cell.Kind(), KIND_NUMBER);
    EXPECT_EQ(cell.val, 2.0);
}

TEST_F(DsGridTest, RectangleAndDiskScans)
{
    struct Rectangle {
        int32_t x1, y1, x2, y2;
        Cells cells;
    };
    // Corners may come in any order and lie outside the grid. 5,5 to -3,2 is ordered to x -3..5
    // and y 2..5, then cut to x 0..3 and y 2..3, which makes eight cells. A rectangle wholly
    // outside selects nothing and isn't pulled in to the nearest edge.
    const Rectangle rectangles[] = {
        {5, 5, -3, 2, {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {1, 1, 1, 1, {{1, 1}}},
        {9, 9, 7, 7, {}},
    };
    for (const Rectangle& r : rectangles) {
        CDS_Grid grid(4, 4);
        grid.RegionOp(DS_GRID_SET, r.x1, r.y1, r.x2, r.y2, Num(1));
        EXPECT_EQ(Marked(grid), r.cells) << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    }

    struct Disk {
        double cx, cy, r;
        Cells cells;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A cell belongs to the disk when its distance from the centre is at most r, the edge
    // included: radius 0 on 1,1 selects that cell, but on 1.5,1 the nearest cells are 0.5 away and
    // none qualifies. NaN and 1e300 have no int32_t value, and casting them is undefined in C++,
    // so these rows cover centres and radii that can't simply become cell indices.
    const Disk disks[] = {
        {1, 1, 1, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
        {1, 1, 0, {{1, 1}}},
        {1.5, 1, 0, {}},
        {nan, 1, 1, {}},
        {1, 1, nan, {}},
        {1e300, 1, 1, {}},
        {1, 1, 1e300, {}}, // its square is infinite: every cell, clamped to the grid
        {-1e300, -1e300, 5, {}},
    };
    for (const Disk& d : disks) {
        CDS_Grid grid(4, 4);
        grid.DiskOp(DS_GRID_SET, d.cx, d.cy, d.r, Num(1));
        Cells expected = d.cells;
        // The table leaves this row's cells empty; all 16 are filled in here.
        if (d.r == 1e300) {
            for (int32_t x = 0; x < 4; ++x)
                for (int32_t y = 0; y < 4; ++y) expected.insert({x, y});
        }
        EXPECT_EQ(Marked(grid), expected) << d.cx << "," << d.cy << " r " << d.r;
    }
}

TEST_F(DsGridTest, MaximumAndMinimumWithMixedValues)
{
    CDS_Grid grid(3, 1);
    grid.Cell(0, 0)->AssignReal(3);
    RValue_AssignString(grid.Cell(1, 0), "a");
    grid.Cell(2, 0)->AssignReal(7);

    // Each case sets exactly one of the two member pointers, and the null one decides which call
    // is made below.
    struct Case {
        const char* what;
        void (CDS_Grid::*rectangle)(RValue&, int32_t, int32_t, int32_t, int32_t) const;
        void (CDS_Grid::*disk)(RValue&, double, double, double) const;
        double best;
        const char* warning;
    };
    const Case cases[] = {
        {"max", &CDS_Grid::GetMax, nullptr, 7,
         "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"},
        // "a" against 3 and 7 against "a" both compare as 1, so the minimum
        // passes through "a" to 7.
        {"min", &CDS_Grid::GetMin, nullptr, 7,
         "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n"},
        {"disk max", nullptr, &CDS_Grid::GetDiskMax, 7,
         "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"},
        {"disk min", nullptr, &CDS_Grid::GetDiskMin, 7,
         "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n"},
    };
    for (bool warnings : {true, false}) {
        g_DsDebugWarnings = warnings;
        for (const Case& c : cases) {
            // A new result for each case, so the answer of the previous one can't pass for this
            // one.
            RValue result = Undef();
            BeginCapture();
            // Both calls cover the same three cells: the rectangle 0,0 to 2,0, and the disk around
            // 1,0 with radius 1.
            if (c.rectangle != nullptr) {
                (grid.*c.rectangle)(result, 0, 0, 2, 0);
            } else {
                (grid.*c.disk)(result, 1, 0, 1);
            }
            const std::string logged = EndCapture();
            EXPECT_EQ(result.val, c.best) << c.what;
            // The switch affects only the message; the value found is the same with warnings on or
            // off.
            EXPECT_EQ(logged, warnings ? c.warning : "") << c.what;
        }
    }

    // Nothing in range: the result is left alone.
    RValue untouched = Num(-9);
    grid.GetMax(untouched, 5, 5, 6, 6);
    EXPECT_EQ(untouched.val, -9.0);
}

TEST_F(DsGridTest, SumsAndMeans)
{
    CDS_Grid grid(3, 1);
    grid.Cell(0, 0)->AssignReal(2);
    RValue_AssignString(grid.Cell(1, 0), "x");
    grid.Cell(2, 0)->AssignReal(4);
    RValue result = Undef();
    // Skipped cells don't count in the divisor either: (2 + 4) / 2 is 3, where dividing by all
    // three cells would give 2.
    grid.GetDiskMean(result, 1, 0, 1); // "x" is skipped
    EXPECT_EQ(result.val, 3.0);
    grid.GetDiskSum(result, 1, 0, 1);
    EXPECT_EQ(result.val, 6.0);
    // Unlike the disk form, the rectangle form converts every cell to a number, so text that isn't
    // numeric raises an error.
    EXPECT_EQ(ErrorOf([&] { grid.GetMean(result, 0, 0, 2, 0); }),
              "Unknown Function argument 1 incorrect type (string) expecting a Number (ZQGR)");

    RValue_AssignString(grid.Cell(1, 0), "9"); // read as a number argument would be
    // The string "9" counts as 9 here: 2 + 9 + 4 is 15, and the mean over three cells is 5.
    grid.GetSum(result, 0, 0, 2, 0);
    EXPECT_EQ(result.val, 15.0);
    grid.GetMean(result, 0, 0, 2, 0);
    EXPECT_EQ(result.val, 5.0);
    // With no cell in range the mean is set to 0, whereas GetMax leaves its result alone.
    grid.GetMean(result, 7, 7, 8, 8);
    EXPECT_EQ(result.val, 0.0);
}

// Copying a rectangle onto the same grid reads every cell before it is
// overwritten, whichever way it moves.
TEST_F(DsGridTest, RegionCopyOntoItself)
{
    struct Case {
        int32_t x1, y1, x2, y2, xpos, ypos;
        std::vector<std::string> rows;
    };
    // The cut row moves the source by -2,-1, so only source cells 2,1 and 3,1 (7 and 8) land
    // inside, at 0,0 and 1,0. In the last row only the cell 0,0 fits, at 3,1.
    const Case cases[] = {
        {0, 0, 2, 0, 1, 0, {"1,1,2,3", "5,6,7,8"}},    // right by one
        {1, 0, 3, 0, 0, 0, {"2,3,4,4", "5,6,7,8"}},    // left by one
        {0, 0, 3, 0, 0, 1, {"1,2,3,4", "1,2,3,4"}},    // down
        {0, 1, 3, 1, 0, 0, {"5,6,7,8", "5,6,7,8"}},    // up
        {0, 0, 3, 1, -2, -1, {"7,8,3,4", "5,6,7,8"}},  // cut where it would leave the grid
        {0, 0, 3, 1, 3, 1, {"1,2,3,4", "5,6,7,1"}},
    };
    for (const Case& c : cases) {
        CDS_Grid grid(4, 2);
        FillRow(grid, 0, {1, 2, 3, 4});
        FillRow(grid, 1, {5, 6, 7, 8});
        grid.GridRegionOp(DS_GRID_SET, &grid, c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
        EXPECT_EQ(Row(grid, 0), c.rows[0]) << c.xpos << "," << c.ypos;
        EXPECT_EQ(Row(grid, 1), c.rows[1]) << c.xpos << "," << c.ypos;
    }
    // Moves along both axes at once, each way: a cell of the overlap is
    // read before the copy reaches it, whichever axis the walk runs first.
    const Case diagonals[] = {
        {0, 0, 1, 1, 1, 1, {"1,2,3", "4,1,2", "7,4,5"}}, // right and down
        {1, 1, 2, 2, 0, 0, {"5,6,3", "8,9,6", "7,8,9"}}, // left and up
        {1, 0, 2, 1, 0, 1, {"1,2,3", "2,3,6", "5,6,9"}}, // left and down
        {0, 1, 1, 2, 1, 0, {"1,4,5", "4,7,8", "7,8,9"}}, // right and up
    };
    for (const Case& c : diagonals) {
        CDS_Grid grid(3, 3);
        FillRow(grid, 0, {1, 2, 3});
        FillRow(grid, 1, {4, 5, 6});
        FillRow(grid, 2, {7, 8, 9});
        grid.GridRegionOp(DS_GRID_SET, &grid, c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
        for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(Row(grid, y), c.rows[y]) << c.xpos << "," << c.ypos << " row " << y;
    }

    CDS_Grid source(2, 2);
    FillRow(source, 0, {1, 2});
    FillRow(source, 1, {3, 4});
    CDS_Grid target(3, 3);
    target.RegionOp(DS_GRID_SET, 0, 0, 2, 2, Num(10));
    // The source's 1, 2, 3 and 4 are added to the 10s from 1,1 on; column 0 lies outside the
    // target region and keeps its 10.
    target.GridRegionOp(DS_GRID_ADD, &source, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(Row(target, 1), "10,11,12");
    EXPECT_EQ(Row(target, 2), "10,13,14");
}

TEST_F(DsGridTest, SearchesRunColumnByColumn)
{
    CDS_Grid grid(4, 4);
    RValue_AssignString(grid.Cell(2, 0), "hit");
    RValue_AssignString(grid.Cell(1, 3), "hit");
    RValue result = Undef();
    // Column 1 is walked to its end before column 2, so the hit at 1,3 is found ahead of the one
    // at 2,0. A walk by rows would answer x 2 and y 0.
    grid.ValueX(result, 0, 0, 3, 3, Str("hit"));
    EXPECT_EQ(result.val, 1.0);
    grid.ValueY(result, 0, 0, 3, 3, Str("hit"));
    EXPECT_EQ(result.val, 3.0);
    grid.ValueExists(result, 2, 0, 3, 2, Str("hit"));
    EXPECT_EQ(result.val, 1.0);
    grid.ValueExists(result, 0, 0, 0, 3, Str("hit"));
    EXPECT_EQ(result.val, 0.0);
    // A position search that finds nothing answers -1, since 0 is a valid column; ValueExists
    // answers 0.
    grid.ValueX(result, 0, 0, 0, 3, Str("hit"));
    EXPECT_EQ(result.val, -1.0);
    // The cell 2,0 is about 0.71 from the centre and inside the radius, while 1,3 is more than 2.5
    // away.
    grid.ValueDiskX(result, 1.5, 0.5, 1, Str("hit"));
    EXPECT_EQ(result.val, 2.0);
    grid.ValueDiskY(result, 1, 3, 0, Str("hit"));
    EXPECT_EQ(result.val, 3.0);
    grid.ValueDiskExists(result, 0, 0, 0.5, Str("hit"));
    EXPECT_EQ(result.val, 0.0);
}

TEST_F(DsGridTest, ResizeKeepsTheOverlap)
{
    CDS_Grid grid(3, 3);
    // The value encodes the position, so a cell that moved is recognisable: 1,2 holds 13. No cell
    // starts as 0, which sets the old cells apart from the row that Resize adds.
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y) grid.Cell(x, y)->AssignReal(10 * x + y + 1);
    RValue_AssignString(grid.Cell(2, 2), "dropped");
    grid.Resize(2, 4);
    EXPECT_EQ(Row(grid, 0), "1,11");
    EXPECT_EQ(Row(grid, 2), "3,13");
    EXPECT_EQ(Row(grid, 3), "0,0");
}

TEST_F(DsGridTest, SizesOutsideTheRange)
{
    // The given sizes are kept as they are, but no cells exist. The operations below must then do
    // nothing, although a height of 3 alone looks usable.
    CDS_Grid negative(-5, 3);
    EXPECT_EQ(negative.m_width, -5);
    EXPECT_EQ(negative.m_height, 3);
    EXPECT_EQ(negative.CellCount(), 0);
    negative.RegionOp(DS_GRID_SET, 0, 0, 10, 10, Num(1));
    negative.Shuffle();
    negative.Sort(0, 1);

    // 65536 x 65536 overflows 32 bits: refused before anything changes.
    CDS_Grid grid(2, 2);
    // The product is 2 to the power 32, which becomes 0 when cut to 32 bits and would pass for an
    // empty grid.
    EXPECT_NE(ErrorOf([&] { grid.SetSize(65536, 65536); }), "<no error>");
    EXPECT_NE(ErrorOf([&] { grid.Resize(65536, 65536); }), "<no error>");
    EXPECT_EQ(grid.m_width, 2);
    EXPECT_EQ(grid.CellCount(), 4);

    BeginCapture();
    // The 7 is only the grid number printed in the message; x 2 is one past the last column.
    grid.CellOp(DS_GRID_SET, 7, 2, 0, Num(1));
    EXPECT_EQ(EndCapture(), "Grid 7, index out of bounds writing [2,0] - size is [2,2]\n");
}

TEST_F(DsGridTest, SortByColumn)
{
    CDS_Grid grid(2, 5);
    const double keys[] = {3, 1, 2, 1, 5};
    for (int32_t y = 0; y < 5; ++y) {
        grid.Cell(0, y)->AssignReal(keys[y]);
        // The second column records each row's starting place, which shows that whole rows move
        // with their key and how equal keys are ordered.
        grid.Cell(1, y)->AssignReal(y);
    }
    grid.Sort(0, 1);
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 5; ++y) rows.push_back(Row(grid, y));
    EXPECT_EQ(rows, (std::vector<std::string>{"1,1", "1,3", "2,2", "3,0", "5,4"}));
    grid.Sort(0, -1);
    EXPECT_EQ(Row(grid, 0), "5,4");
    // Rows with equal keys keep their order when sorting downwards too: 1,1 stood before 1,3, so
    // 1,3 comes last.
    EXPECT_EQ(Row(grid, 4), "1,3");
    grid.Sort(2, 1); // no such column
    EXPECT_EQ(Row(grid, 0), "5,4");
}

TEST_F(DsGridTest, ShuffleRepeatsUnderAFixedSeed)
{
    auto shuffled = [&](uint32_t seed) {
        CDS_Grid grid(4, 3);
        for (int32_t i = 0; i < 12; ++i) grid.m_cells[i].AssignReal(i);
        // Seeding comes right before the shuffle, so each run starts from the same generator state
        // whatever ran earlier.
        Random_Seed(seed);
        grid.Shuffle();
        std::vector<double> cells;
        for (int32_t i = 0; i < 12; ++i) cells.push_back(grid.m_cells[i].val);
        return cells;
    };
    const std::vector<double> first = shuffled(5);
    EXPECT_EQ(first, shuffled(5));
    EXPECT_NE(first, shuffled(6));
    // The twelve starting values are all different, so finding each exactly once proves that the
    // shuffle only rearranges cells and neither loses nor repeats one.
    std::multiset<double> values(first.begin(), first.end());
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(values.count(i), 1u);
}

TEST_F(DsGridTest, CopyAndClear)
{
    CDS_Grid source(2, 2);
    source.Clear(Str("s"));
    // Starts larger than the source, so the check on m_width shows that Copy takes over the size
    // as well as the cells.
    CDS_Grid copy(5, 5);
    copy.Copy(&source);
    EXPECT_EQ(copy.m_width, 2);
    EXPECT_EQ(Row(copy, 1), "s,s");
    EXPECT_EQ(source.Cell(0, 0)->pStr->refCount, 9); // the test's value and eight cells
    // Source and target are the same grid here; releasing the old cells before reading them would
    // lose the strings.
    copy.Copy(&copy);
    EXPECT_EQ(Row(copy, 0), "s,s");
}

} // namespace
