// Motion-planning grids: the table, cells and rectangles, blocking by
// instances, path lengths and points against independent searches on random
// grids, the conversions to and from data-structure grids, and the built-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Motion_Functions.h"
#include "engine/Files/Object/Motion_Grid.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Runs the call and hands back the message of a ZQQVLException, or an empty string when nothing is
// thrown. The tests therefore read a result other than "" as proof of an error. Exceptions of
// other types pass through to the test framework.
template <typename F>
std::string ErrorOf(F call)
{
    try {
        call();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "";
}

// Copies the control points out in path order, so the list stays as it was when a test runs the
// next search into the same path.
std::vector<PathPoint> PointsOf(const CPath& path)
{
    std::vector<PathPoint> points;
    for (int32_t i = 0; i < path.GetPointCount(); ++i) points.push_back(path.GetControlPoint(i));
    return points;
}

class MotionGridTest : public WorldTest {
protected:
    // The base fixture comes up first. The functions must be registered before a test calls a
    // built-in by name, and path_ is the path the searches write into.
    void SetUp() override
    {
        WorldTest::SetUp();
        Motion_RegisterFunctions();
        path_ = Path_Data(Path_Add("pth_grid"));
    }
    // Grids, data structures and paths live in tables outside the fixture, so they are emptied
    // here. The tests rely on this: several pass a literal 0 as the handle of the first grid they
    // create. The base fixture goes down last, the reverse of SetUp.
    void TearDown() override
    {
        MPGrid_FreeAll();
        DsFreeAll();
        Path_DeleteAll();
        WorldTest::TearDown();
    }
    // Tells whether a grid is back to its two resting values. A search that left its distances in
    // the cells would fail this, and those cells would no longer read as free to the next search.
    static bool OnlyFreeOrBlocked(const CGrid& g)
    {
        for (int32_t x = 0; x < g.Columns(); ++x) {
            for (int32_t y = 0; y < g.Rows(); ++y) {
                const int32_t v = g.Get(x, y);
                if (v != MPGrid_Free && v != MPGrid_Blocked) return false;
            }
        }
        return true;
    }
    CPath* path_ = nullptr;
};

TEST_F(MotionGridTest, TableReusesSlotsAndRefusesCellsOfNoSize)
{
    EXPECT_EQ(MPGrid_Create(0, 0, 4, 4, 8, 8), 0);
    EXPECT_EQ(MPGrid_Create(0, 0, 4, 4, 8, 8), 1);
    EXPECT_EQ(MPGrid_Create(0, 0, 4, 4, 8, 8), 2);
    MPGrid_Destroy(1);
    // Index 7 was not handed out; destroying it must change nothing, which the count of 2 below
    // confirms.
    MPGrid_Destroy(7);
    int32_t last = 0;
    // Grids 0 and 2 are left, so the count is 2 while the reported index is also 2: the gap at 1
    // does not lower it.
    EXPECT_EQ(MPGrid_Stats(&last), 2);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(MPGrid_Create(0, 0, 4, 4, 8, 8), 1) << "the destroyed index is reused";
    EXPECT_EQ(MPGrid_Get(-1), nullptr);
    EXPECT_EQ(MPGrid_Get(3), nullptr);

    EXPECT_NE(ErrorOf([] { MPGrid_Create(0, 0, 4, 4, 0, 8); }), "");
    EXPECT_NE(ErrorOf([] { MPGrid_Create(0, 0, 4, 4, 8, -2); }), "");
    EXPECT_NE(ErrorOf([] { MPGrid_Create(0, 0, -1, 4, 8, 8); }), "");
    // 70000 x 70000 is 4,900,000,000 cells, more than the 2,147,483,647 an int32 can hold, so the
    // product has to be checked in a wider type.
    EXPECT_NE(ErrorOf([] { MPGrid_Create(0, 0, 70000, 70000, 8, 8); }), "") << "w x h past int32";
    // Grids 0, 1 and 2 are live again; the four refused calls took no slot.
    EXPECT_EQ(MPGrid_Stats(&last), 3);
    // A grid without cells is harmless.
    const int32_t empty = MPGrid_Create(0, 0, 0, 5, 8, 8);
    CGrid* e = MPGrid_Get(empty);
    e->SetRectangle(0, 0, 100, 100, MPGrid_Blocked);
    // Cell (0, 0) is outside a grid of no columns, so it reads as blocked whether or not the
    // rectangle wrote anything.
    EXPECT_EQ(e->Get(0, 0), MPGrid_Blocked);
    EXPECT_FALSE(e->FindPath(path_, 0, 0, 0, 0, true));
}

TEST_F(MotionGridTest, CellsAndRectangles)
{
    // Grid at (100, 50), 10 x 6 cells of 16 x 8.
    CGrid& g = *MPGrid_Get(MPGrid_Create(100, 50, 10, 6, 16, 8));
    g.Set(3, 2, MPGrid_Blocked);
    // Writes outside the grid must be dropped. Column 10 is one past the last, and a write that
    // wrapped or ran on would land in another cell.
    g.Set(10, 2, MPGrid_Blocked);
    g.Set(-1, 0, MPGrid_Blocked);
    EXPECT_EQ(g.Get(3, 2), MPGrid_Blocked);
    EXPECT_EQ(g.Get(10, 2), MPGrid_Blocked) << "outside reads as blocked";
    EXPECT_EQ(g.Get(9, 5), MPGrid_Free);

    // A rectangle in room coordinates with the inclusive range of cells it should block. The
    // expected range is already clamped to the grid.
    struct Case {
        int64_t x1, y1, x2, y2;
        int32_t c0, r0, c1, r1; // the cells expected blocked (c0 > c1: none)
    };
    // Cells come from (coordinate - origin) / cell size, truncated toward zero, then clamped. In
    // the second case x gives 31 / 16 = 1 and 16 / 16 = 1, and y gives 16 / 8 = 2 and 1 / 8 = 0,
    // hence column 1, rows 0 to 2. In the fifth, x gives -40 / 16 = -2 and -30 / 16 = -1, both
    // left of column 0, so nothing is touched.
    const std::vector<Case> cases = {
        {100, 50, 115, 57, 0, 0, 0, 0},          // exactly one cell
        {131, 66, 116, 51, 1, 0, 1, 2},          // corners in either order
        {90, 40, 100, 50, 0, 0, 0, 0},           // left of the grid: truncates to column 0
        {85, 35, 99, 49, 0, 0, 0, 0},            // -15 / 16 truncates to 0 too
        {60, 0, 70, 10, 1, 1, 0, 0},             // wholly outside: nothing
        {-100000, -100000, 100000, 100000, 0, 0, 9, 5}, // clamped to the grid
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // Without this, cells blocked by the case before would still be set and fail the exact
        // comparison below.
        g.ClearAll();
        g.SetRectangle(c.x1, c.y1, c.x2, c.y2, MPGrid_Blocked);
        for (int32_t x = 0; x < 10; ++x) {
            for (int32_t y = 0; y < 6; ++y) {
                const bool want = x >= c.c0 && x <= c.c1 && y >= c.r0 && y <= c.r1;
                EXPECT_EQ(g.Get(x, y), want ? MPGrid_Blocked : MPGrid_Free) << k << " cell " << x << "," << y;
            }
        }
    }
    // The last case left the whole grid blocked, so freeing is visible. The far corner gives
    // column 160 / 16 = 10 and row 48 / 8 = 6, one past the end each way, and is clamped to (9,
    // 5).
    g.SetRectangle(100, 50, 260, 98, MPGrid_Free);
    EXPECT_EQ(g.Get(9, 5), MPGrid_Free);
}

// ---- path searches -------------------------------------------------------------------------------

// An independent reading of the search: a grid of rows of cells (blocked,
// distance), a std::deque for the queue, and the same neighbour orders.
struct Reference {
    int w, h;
    std::vector<std::vector<int>> d; // [x][y]: -1 blocked, 0 free, > 0 distance
    // Free means in range, not blocked and not yet reached: a cell that already has a distance is
    // refused, which keeps cells from being queued twice.
    bool Free(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && d[x][y] == 0; }
    // Unlike Free, this accepts cells that carry a distance, since most have one by the time the
    // route is walked back. It does no range check, so callers must pass cells inside the grid.
    bool Open(int x, int y) const { return d[x][y] != -1; }

    // The cells of the route, start to goal, or none.
    std::vector<std::pair<int, int>> Search(int sx, int sy, int gx, int gy, bool diagonal)
    {
        std::deque<std::pair<int, int>> queue{{sx, sy}};
        // Distances start at 1 because 0 means free; a cell n moves away holds n + 1. The start's
        // old value is overwritten, so the caller must make sure it is in range and not blocked.
        // The search leaves its distances in d, so one Reference serves one search.
        d[sx][sy] = 1;
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            if (x == gx && y == gy) return WalkBack(gx, gy, diagonal);
            const int v = d[x][y] + 1;
            // All four sides are read before any neighbour is marked. Were they tested after
            // marking, a side just reached would no longer be free and no diagonal could be taken.
            const bool l = Free(x - 1, y), r = Free(x + 1, y), u = Free(x, y - 1), dn = Free(x, y + 1);
            const std::pair<int, int> moves[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
            // The entries pair up with moves by position. A diagonal needs both cells beside it
            // free, so a side reached earlier from another cell also rules it out.
            const bool take[8] = {l,
                                  r,
                                  u,
                                  dn,
                                  diagonal && l && dn && Free(x - 1, y + 1),
                                  diagonal && l && u && Free(x - 1, y - 1),
                                  diagonal && r && dn && Free(x + 1, y + 1),
                                  diagonal && r && u && Free(x + 1, y - 1)};
            for (int k = 0; k < 8; ++k) {
                if (!take[k]) continue;
                d[x + moves[k].first][y + moves[k].second] = v;
                queue.emplace_back(x + moves[k].first, y + moves[k].second);
            }
        }
        return {};
    }
    std::vector<std::pair<int, int>> WalkBack(int x, int y, bool diagonal) const
    {
        // Starts at the goal and steps to a neighbour holding one less until it meets the start's
        // 1. When start and goal are the same cell the loop does not run and the route is that
        // single cell, so an empty result can only mean no route.
        std::vector<std::pair<int, int>> cells{{x, y}};
        auto holds = [&](int cx, int cy, int v) { return cx >= 0 && cy >= 0 && cx < w && cy < h && d[cx][cy] == v; };
        while (d[x][y] > 1) {
            const int want = d[x][y] - 1;
            // The first neighbour that fits wins, so this order decides between equal routes.
            // Straight steps come before diagonals, and the diagonals are in a different order
            // from the one in Search.
            const std::pair<int, int> order[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
            for (int k = 0; k < 8; ++k) {
                const int nx = x + order[k].first, ny = y + order[k].second;
                if (!holds(nx, ny, want)) continue;
                // Entries from 4 on are diagonals. Both corner cells must be unblocked, even if a
                // diagonal neighbour happens to hold the wanted distance. The cell that first
                // reached this one passes these tests, so the walk can go on.
                if (k >= 4 && (!diagonal || !Open(nx, y) || !Open(x, ny))) continue;
                x = nx;
                y = ny;
                break;
            }
            cells.emplace_back(x, y);
        }
        // The cells were gathered from goal to start; the reverse iterators turn them round.
        return {cells.rbegin(), cells.rend()};
    }
};

// The shortest number of moves with no corner cutting, by a plain
// breadth-first search over every move at once (-1 when unreachable).
int ShortestMoves(const std::vector<std::vector<int>>& blocked, int w, int h, int sx, int sy, int gx, int gy,
                  bool diagonal)
{
    std::vector<std::vector<int>> dist(w, std::vector<int>(h, -1));
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    dist[sx][sy] = 0;
    auto open = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && blocked[x][y] == 0; };
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                const int nx = x + dx, ny = y + dy;
                if (!open(nx, ny) || dist[nx][ny] >= 0) continue;
                // Only blocked cells forbid a corner here, not reached ones. That is the
                // difference from Reference::Search, and why this count can be lower for diagonal
                // routes.
                if (dx != 0 && dy != 0 && (!open(x + dx, y) || !open(x, y + dy))) continue;
                dist[nx][ny] = dist[x][y] + 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return dist[gx][gy];
}

TEST_F(MotionGridTest, PathsOnRandomGridsMatchIndependentSearches)
{
    // The fixed seed repeats the same sequence, so the round number printed with a failure can be
    // found again.
    std::mt19937 rng(5);
    int found = 0, longer = 0;
    for (int round = 0; round < 400; ++round) {
        // Sizes run from 2 to 15 cells, cell sizes from 1 to 20 and origins from -100 to 99, so
        // odd cell sizes and negative coordinates both occur.
        const int w = 2 + static_cast<int>(rng() % 14), h = 2 + static_cast<int>(rng() % 14);
        const int cw = 1 + static_cast<int>(rng() % 20), ch = 1 + static_cast<int>(rng() % 20);
        const int left = static_cast<int>(rng() % 200) - 100, top = static_cast<int>(rng() % 200) - 100;
        const int index = MPGrid_Create(left, top, w, h, cw, ch);
        CGrid& g = *MPGrid_Get(index);
        const double density = (rng() % 40) / 100.0;
        std::vector<std::vector<int>> blocked(w, std::vector<int>(h, 0));
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if (std::uniform_real_distribution<double>(0, 1)(rng) < density) {
                    // The plain table uses the same -1 and 0 that Reference expects, so it can be
                    // copied straight into it. The grid gets the same cells.
                    blocked[x][y] = -1;
                    g.Set(x, y, MPGrid_Blocked);
                }
            }
        }
        const bool diagonal = rng() % 2 == 0;
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const int gx = static_cast<int>(rng() % w), gy = static_cast<int>(rng() % h);
        // Points anywhere inside their cells.
        const int xs = left + sx * cw + static_cast<int>(rng() % cw), ys = top + sy * ch + static_cast<int>(rng() % ch);
        const int xg = left + gx * cw + static_cast<int>(rng() % cw), yg = top + gy * ch + static_cast<int>(rng() % ch);

        // The path is shared between rounds. Emptying it makes the count of 0 after a failed
        // search mean that the search wrote nothing.
        path_->Clear();
        const bool ok = g.FindPath(path_, xs, ys, xg, yg, diagonal);
        ASSERT_TRUE(OnlyFreeOrBlocked(g)) << round;

        Reference ref{w, h, blocked};
        // Search marks its start without testing it, so a blocked start must be ruled out here.
        // Either blocked end means no route.
        const bool ends = blocked[sx][sy] == 0 && blocked[gx][gy] == 0;
        const std::vector<std::pair<int, int>> cells = ends ? ref.Search(sx, sy, gx, gy, diagonal)
                                                            : std::vector<std::pair<int, int>>{};
        ASSERT_EQ(ok, !cells.empty()) << round;
        if (!ok) {
            EXPECT_EQ(path_->GetPointCount(), 0) << "a failed search leaves the path alone";
            MPGrid_Destroy(index);
            continue;
        }
        ++found;
        // Start point, the centres of the cells between the start's and the
        // goal's, goal point.
        std::vector<PathPoint> want{{double(xs), double(ys), 100}};
        // The first and last cells are left out because the exact start and goal points stand in
        // for them. Writing the bound as k + 1 avoids an unsigned wrap.
        for (size_t k = 1; k + 1 < cells.size(); ++k) {
            // The centre is rounded down to a whole unit: a width of 5 gives 2.5 - 0.5 = 2, a
            // width of 16 gives 8.
            want.push_back({left + cells[k].first * cw + cw / 2.0 - (cw % 2) / 2.0,
                            top + cells[k].second * ch + ch / 2.0 - (ch % 2) / 2.0, 100});
        }
        want.push_back({double(xg), double(yg), 100});
        const std::vector<PathPoint> got = PointsOf(*path_);
        ASSERT_EQ(got.size(), want.size()) << round;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].x, want[k].x) << round << " point " << k;
            EXPECT_EQ(got[k].y, want[k].y) << round << " point " << k;
            EXPECT_EQ(got[k].speed, 100.0);
        }
        EXPECT_EQ(path_->GetKind(), PathKind_Straight);
        EXPECT_FALSE(path_->IsClosed());
        // No step passes between two blocked cells, or through one.
        for (size_t k = 1; k < cells.size(); ++k) {
            const auto [ax, ay] = cells[k - 1];
            const auto [bx, by] = cells[k];
            // Both coordinates may change by one in a diagonal step, for a sum of 2; a straight
            // step gives 1. A jump in the reference route would show here.
            ASSERT_LE(std::abs(ax - bx) + std::abs(ay - by), diagonal ? 2 : 1);
            EXPECT_EQ(blocked[bx][by], 0);
            if (ax != bx && ay != by) {
                EXPECT_EQ(blocked[bx][ay], 0) << round;
                EXPECT_EQ(blocked[ax][by], 0) << round;
            }
        }
        // Orthogonal routes are the shortest; a diagonal route may be
        // longer, since a corner is only cut through cells not yet reached.
        const int moves = static_cast<int>(cells.size()) - 1;
        const int shortest = ShortestMoves(blocked, w, h, sx, sy, gx, gy, diagonal);
        if (diagonal) {
            EXPECT_GE(moves, shortest);
            longer += moves > shortest ? 1 : 0;
        } else {
            EXPECT_EQ(moves, shortest) << round;
        }
        MPGrid_Destroy(index);
    }
    // Guards against a run in which nearly all searches fail and the comparisons above are hardly
    // reached.
    EXPECT_GT(found, 150);
    (void)longer;
}

TEST_F(MotionGridTest, PathEdgeCases)
{
    CGrid& g = *MPGrid_Get(MPGrid_Create(0, 0, 5, 5, 10, 10));
    // Start and goal in one cell: start, goal.
    ASSERT_TRUE(g.FindPath(path_, 3, 4, 7, 8, true));
    std::vector<PathPoint> p = PointsOf(*path_);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].x, 3);
    EXPECT_EQ(p[1].x, 7);
    // Two equal routes around a block: the walk back prefers left, then
    // right, then up, then down.
    g.Set(1, 1, MPGrid_Blocked);
    ASSERT_TRUE(g.FindPath(path_, 5, 5, 25, 25, false));
    p = PointsOf(*path_);
    ASSERT_EQ(p.size(), 5u);
    // From the goal (2, 2) back: left (1, 2), left (0, 2), up (0, 1), up (0, 0).
    EXPECT_EQ(p[1].x, 5);
    EXPECT_EQ(p[1].y, 15);
    EXPECT_EQ(p[2].x, 5);
    EXPECT_EQ(p[2].y, 25);
    EXPECT_EQ(p[3].x, 15);
    EXPECT_EQ(p[3].y, 25);
    // Diagonal: two blocked cells touching at a corner are not passed.
    g.ClearAll();
    g.Set(1, 0, MPGrid_Blocked);
    g.Set(0, 1, MPGrid_Blocked);
    EXPECT_FALSE(g.FindPath(path_, 5, 5, 15, 15, true));
    // A start just left of the grid truncates into column 0.
    g.ClearAll();
    // -9 / 10 truncates to 0, so the start counts as column 0; -10 / 10 is -1 and is refused. On
    // the far side 50 / 10 is column 5, one past the last.
    EXPECT_TRUE(g.FindPath(path_, -9, 5, 45, 5, false));
    EXPECT_FALSE(g.FindPath(path_, -10, 5, 45, 5, false));
    EXPECT_FALSE(g.FindPath(path_, 5, 5, 50, 5, false)) << "goal outside";
    g.Set(4, 0, MPGrid_Blocked);
    EXPECT_FALSE(g.FindPath(path_, 5, 5, 45, 5, false)) << "goal blocked";
    // Cell (2, 0) is open, so the missing path is the only reason left to fail.
    EXPECT_FALSE(g.FindPath(nullptr, 5, 5, 25, 5, false));
    // Walled off: no route, and only 0 and -1 remain.
    g.SetRectangle(20, 0, 29, 49, MPGrid_Blocked);
    EXPECT_FALSE(g.FindPath(path_, 5, 5, 35, 5, true));
    EXPECT_TRUE(OnlyFreeOrBlocked(g));
}

TEST_F(MotionGridTest, LargeSearchesGrowTheSharedQueue)
{
    // More cells queued at once than the queue's first capacity.
    CGrid& g = *MPGrid_Get(MPGrid_Create(0, 0, 300, 300, 1, 1));
    ASSERT_TRUE(g.FindPath(path_, 0, 0, 299, 299, true));
    // Straight down the diagonal is 299 moves, so 300 cells. Without diagonals it is 299 + 299 =
    // 598 moves and 599 cells. The second count also shows that a search replaces the path's old
    // points.
    EXPECT_EQ(path_->GetPointCount(), 300);
    ASSERT_TRUE(g.FindPath(path_, 299, 0, 0, 299, false));
    EXPECT_EQ(path_->GetPointCount(), 599);
    EXPECT_TRUE(OnlyFreeOrBlocked(g));
}

// ---- instances -------------------------------------------------------------------------------

TEST_F(MotionGridTest, InstancesBlockTheCellsTheyOverlap)
{
    const int32_t sprite = Sprite_AddEmpty("spr_mp_box");
    CSprite* s = Sprite_Get(sprite);
    // With the origin in the middle, a 20 x 20 box placed at (50, 50) reaches 10 each way.
    s->width = s->height = 20;
    s->bboxLeft = s->bboxTop = 0;
    s->bboxRight = s->bboxBottom = 19;
    s->originX = s->originY = 10;
    MakeObject(0);
    FinishObjects();
    CGrid& g = *MPGrid_Get(MPGrid_Create(0, 0, 10, 10, 10, 10));

    // A plain box blocks every cell of its bounding box outright.
    s->SetCollisionKind(SPRITE_COLLISION_BOX);
    CInstance* a = Spawn(0, 50, 50);
    a->SetSpriteIndex(sprite);
    g.AddInstance(a, false);
    int blocked = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) blocked += g.Get(x, y) == MPGrid_Blocked ? 1 : 0;
    }
    EXPECT_EQ(blocked, 4) << "a box from 40 to 60 covers cells 4 and 5 each way";
    EXPECT_EQ(g.Get(4, 4), MPGrid_Blocked);
    EXPECT_EQ(g.Get(5, 5), MPGrid_Blocked);

    // A turned box is tested cell by cell: its bounding box reaches corner
    // cells the diamond does not.
    g.ClearAll();
    s->SetCollisionKind(SPRITE_COLLISION_ROTATED_BOX);
    // Doubled to 40 and turned by 45 degrees, the box becomes a diamond reaching about 28.3 from
    // (50, 50), with a bounding box from about 21.7 to 78.3. The nearest corner of cell (2, 2), at
    // (30, 30), is 20 + 20 = 40 away along the axes, so it stays free; cell (2, 5) touches (30,
    // 50), only 20 away.
    a->SetImageXScale(2.0f);
    a->SetImageYScale(2.0f);
    a->SetImageAngle(45.0f);
    g.AddInstance(a, false);
    EXPECT_EQ(g.Get(5, 5), MPGrid_Blocked);
    EXPECT_EQ(g.Get(2, 2), MPGrid_Free) << "the diamond leaves the corner of its box";
    EXPECT_EQ(g.Get(2, 5), MPGrid_Blocked);

    // The built-in over an object's live instances.
    g.ClearAll();
    // This box hangs over the left and bottom edges of the grid, so only the part inside can be
    // blocked.
    CInstance* b = Spawn(0, 5, 95);
    b->SetSpriteIndex(sprite);
    s->SetCollisionKind(SPRITE_COLLISION_BOX);
    CallBuiltinByName("mp_grid_add_instances", a, {0, 0, 0});
    EXPECT_EQ(g.Get(0, 9), MPGrid_Blocked);
    EXPECT_EQ(g.Get(5, 5), MPGrid_Blocked);
    EXPECT_TRUE(OnlyFreeOrBlocked(g));
}

// ---- built-ins and data-structure grids ------------------------------------------------------------

TEST_F(MotionGridTest, BuiltinsReadTheirArguments)
{
    const int32_t path = Path_Find("pth_grid");
    EXPECT_EQ(CallBuiltinByName("mp_grid_create", nullptr, {0, 0, 4, 3, 16, 16}).val, 0);
    CallBuiltinByName("mp_grid_add_cell", nullptr, {0, 1, 0});
    // 16 / 16 and 20 / 16 are both 1, so this blocks just cell (1, 1). With (1, 0) blocked above,
    // column 1 is open only at row 2.
    CallBuiltinByName("mp_grid_add_rectangle", nullptr, {0, 16, 16, 20, 20});
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {0, 1, 0}).val, -1);
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {0, 1, 1}).val, -1);
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {0, 1, 2}).val, 0);
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {9, 0, 0}).val, -1) << "no such grid";
    const RValue found = CallBuiltinByName("mp_grid_path", nullptr, {0, double(path), 8, 8, 56, 8, 1});
    EXPECT_EQ(found.Kind(), KIND_BOOL);
    EXPECT_TRUE(RValue_AsBool(found));
    // Straight along row 0 would be 4 points; more than that means the route went down through (1,
    // 2).
    EXPECT_GT(path_->GetPointCount(), 4) << "around the wall of column 1";
    // An unknown grid yields false, while the unknown path below raises an error.
    EXPECT_FALSE(RValue_AsBool(CallBuiltinByName("mp_grid_path", nullptr, {5, double(path), 8, 8, 56, 8, 1})));
    EXPECT_EQ(ErrorOf([] { CallBuiltinByName("mp_grid_path", nullptr, {0, 77, 8, 8, 56, 8, 1}); }),
              "Trying to assign to a non-existing path.");
    CallBuiltinByName("mp_grid_clear_cell", nullptr, {0, 1, 0});
    // 63 / 16 is 3 and 47 / 16 is 2, so the rectangle frees the whole 4 x 3 grid. The cell added
    // next gives the draw and the clear-all something to work on.
    CallBuiltinByName("mp_grid_clear_rectangle", nullptr, {0, 0, 0, 63, 47});
    CallBuiltinByName("mp_grid_add_cell", nullptr, {0, 3, 2});
    CallBuiltinByName("mp_grid_draw", nullptr, {0});
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {0, 1, 1}).val, 0);
    CallBuiltinByName("mp_grid_clear_all", nullptr, {0});
    EXPECT_EQ(CallBuiltinByName("mp_grid_get_cell", nullptr, {0, 3, 2}).val, 0);
    CallBuiltinByName("mp_grid_destroy", nullptr, {0});
    EXPECT_EQ(MPGrid_Get(0), nullptr);
}

// The conversion's callable: blocks cells whose value is above 1; on cell
// (1, 0) it also runs the test's mischief.
std::function<void()> Mischief;
// Receives the cell's value and its column and row. Mischief runs last because it may destroy the
// grid the arguments were taken from; nothing is read from args after it. Cell (1, 0) is neither
// first nor last in column or row order, so the walk is under way with cells still to visit.
RValue* BlockAboveOne(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    result->InitBool(argc == 3 && args[0]->val > 1.0);
    if (argc == 3 && args[1]->val == 1.0 && args[2]->val == 0.0 && Mischief) Mischief();
    return result;
}

TEST_F(MotionGridTest, ConversionsWithDataStructureGrids)
{
    const int32_t mp = MPGrid_Create(0, 0, 3, 2, 8, 8);
    const int32_t ds = DsGrid_Create(3, 2);
    const int32_t small = DsGrid_Create(2, 2);
    auto* cells = static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, ds));
    // Indexed by column, then row. With no callable, any value other than 0 blocks, so only (0, 0)
    // stays free.
    const double values[3][2] = {{0, 2}, {5, 0}, {std::nan(""), 1}};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) cells->Cell(x, y)->InitReal(values[x][y]);
    }
    MPGrid_FromDsGrid(mp, ds, nullptr, nullptr, nullptr);
    const CGrid& g = *MPGrid_Get(mp);
    EXPECT_EQ(g.Get(0, 0), 0);
    EXPECT_EQ(g.Get(0, 1), -1);
    EXPECT_EQ(g.Get(1, 0), -1);
    EXPECT_EQ(g.Get(2, 0), -1) << "NaN is not 0";
    EXPECT_EQ(g.Get(2, 1), -1);

    RValue method{};
    MakeMethod(&method, &BlockAboveOne, nullptr);
    MPGrid_FromDsGrid(mp, ds, &method, nullptr, nullptr);
    EXPECT_EQ(g.Get(0, 1), -1);
    EXPECT_EQ(g.Get(1, 0), -1);
    // The conversion before left this cell blocked, so 0 shows that free results are written too,
    // not just blocked ones.
    EXPECT_EQ(g.Get(2, 1), 0) << "1 is not above 1";

    MPGrid_ToDsGrid(mp, ds);
    EXPECT_EQ(cells->Cell(0, 0)->val, 0.0);
    EXPECT_EQ(cells->Cell(1, 0)->val, -1.0);

    const std::string missing = "ds_grid_to_mp_grid :: Invalid source or destination grid";
    const std::string sizes = "ds_grid_to_mp_grid :: Error, grid sizes do not match";
    EXPECT_EQ(ErrorOf([&] { MPGrid_FromDsGrid(mp, 9, nullptr, nullptr, nullptr); }), missing);
    EXPECT_EQ(ErrorOf([&] { MPGrid_FromDsGrid(4, ds, nullptr, nullptr, nullptr); }), missing);
    EXPECT_EQ(ErrorOf([&] { MPGrid_FromDsGrid(mp, small, nullptr, nullptr, nullptr); }), sizes);
    EXPECT_EQ(ErrorOf([&] { MPGrid_ToDsGrid(mp, 9); }), "Invalid source or destination grid");
    // Messages are compared exactly: the trailing space belongs to the text, and this direction
    // has no prefix.
    EXPECT_EQ(ErrorOf([&] { MPGrid_ToDsGrid(mp, small); }), "Error, grid sizes do not match (mp_grid_to_ds_grid) ");

    // A callable that destroys or resizes either grid ends the walk with an
    // error instead of reading freed cells.
    struct Case {
        std::function<void()> act;
        std::string error;
    };
    // The lambdas capture these by reference, so they act on the grids of the current round, not
    // on those made first.
    int32_t mpNow = mp, dsNow = ds;
    const std::vector<Case> cases = {
        {[&] { DsTable_Destroy(DS_KIND_GRID, dsNow); }, missing},
        {[&] { static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, dsNow))->Resize(1, 1); }, sizes},
        {[&] { MPGrid_Destroy(mpNow); }, missing},
        {[&] {
             // The new grid takes over the freed index, so the handle is valid again but names a 5
             // x 5 grid. Checking only that the handle exists would miss this.
             MPGrid_Destroy(mpNow);
             MPGrid_Create(0, 0, 5, 5, 8, 8);
         },
         sizes},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        MPGrid_FreeAll();
        mpNow = MPGrid_Create(0, 0, 3, 2, 8, 8);
        // A round may have destroyed this grid already, so it is looked up first. From here on the
        // cells pointer above is stale.
        if (DsTable_At(DS_KIND_GRID, dsNow) != nullptr) DsTable_Destroy(DS_KIND_GRID, dsNow);
        dsNow = DsGrid_Create(3, 2);
        Mischief = cases[k].act;
        EXPECT_EQ(ErrorOf([&] { MPGrid_FromDsGrid(mpNow, dsNow, &method, nullptr, nullptr); }), cases[k].error) << k;
    }
    // The function is global and holds references to this test's locals, so it must be dropped
    // before they go out of scope.
    Mischief = nullptr;
    method.Free();
}

} // namespace
