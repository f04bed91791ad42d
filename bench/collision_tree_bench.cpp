// The collision tree in a busy room: 10,000 instances of 32 x 32 pixels in
// a 10000 x 10000 room; every frame each moves by up to 4 pixels and asks
// one box query (its own box). Against the direct walk of the instance list
// with the same box test (target: the tree at least 20x faster), and a
// uniform grid of 64-pixel cells kept here, doing the same work (target:
// within 3x of the grid on uniform boxes, its best case; and no slower than
// the grid once 2% of the boxes are 2000 pixels wide and fill ~30 cells).
// Each prints its ratio against the peer measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/RTree.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t kObject = 1;
constexpr int kCount = 10000;
constexpr float kRoom = 10000.0f;
constexpr float kSize = 32.0f;
constexpr float kWide = 2000.0f;
constexpr float kCell = 64.0f;
constexpr int kCells = static_cast<int>(kRoom / kCell) + 1;
constexpr int kWalkQueries = 200; // the walk's frame is timed on a part of its queries

struct World {
    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Object_Add(kObject, "obj_bench");
    }
};

uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// The instances with their boxes in i_bbox; the same start every time.
struct Room {
    std::vector<CInstance*> instances;
    uint32_t frame = 0;

    explicit Room(bool wide)
    {
        static const World world;
        for (int i = 0; i < kCount; ++i) {
            auto* instance = new CInstance(0, 0, 100000 + i, kObject, false);
            const float x = static_cast<float>(Hash(i * 2 + 1) % 9900);
            const float y = static_cast<float>(Hash(i * 2 + 2) % 9900);
            const float w = wide && i % 50 == 0 ? kWide : kSize;
            instance->i_bbox = InstanceBBox{x, y, std::min(x + w, kRoom), y + kSize};
            instances.push_back(instance);
        }
    }
    ~Room()
    {
        for (CInstance* instance : instances) delete instance;
    }
    // Up to 4 pixels on each axis, kept inside the room.
    InstanceBBox Moved(int i) const
    {
        const uint32_t h = Hash(frame * 40503u + static_cast<uint32_t>(i));
        const float dx = static_cast<float>(h % 9) - 4.0f;
        const float dy = static_cast<float>((h >> 8) % 9) - 4.0f;
        const InstanceBBox& b = instances[i]->i_bbox;
        const float w = b.right - b.left;
        const float x = std::clamp(b.left + dx, 0.0f, kRoom - w);
        const float y = std::clamp(b.top + dy, 0.0f, kRoom - kSize);
        return InstanceBBox{x, y, x + w, y + kSize};
    }
};

RTreeBox BoxOf(const InstanceBBox& b)
{
    return RTreeBox{b.left, b.top, b.right, b.bottom};
}

bool CountHit(CInstance*, void* context)
{
    ++*static_cast<int64_t*>(context);
    return true;
}

// ---- the three ways -----------------------------------------------------------------------

int64_t TreeFrame(Room& room, RTree& tree)
{
    int64_t hits = 0;
    for (int i = 0; i < kCount; ++i) {
        CInstance* instance = room.instances[i];
        instance->i_bbox = room.Moved(i);
        tree.Update(BoxOf(instance->i_bbox), instance);
        tree.Search(BoxOf(instance->i_bbox), &CountHit, &hits);
    }
    ++room.frame;
    return hits;
}

int64_t WalkQueries(const Room& room, int queries)
{
    int64_t hits = 0;
    for (int i = 0; i < queries; ++i) {
        const RTreeBox q = BoxOf(room.instances[i]->i_bbox);
        for (const CInstance* other : room.instances) hits += RTreeBox_Meets(BoxOf(other->i_bbox), q) ? 1 : 0;
    }
    return hits;
}

struct Grid {
    std::vector<std::vector<int>> cells = std::vector<std::vector<int>>(kCells * kCells);
    std::vector<uint32_t> seen = std::vector<uint32_t>(kCount, 0);
    uint32_t stamp = 0;

    static void Span(const InstanceBBox& b, int* c0, int* c1, int* r0, int* r1)
    {
        *c0 = std::clamp(static_cast<int>(b.left / kCell), 0, kCells - 1);
        *c1 = std::clamp(static_cast<int>(b.right / kCell), 0, kCells - 1);
        *r0 = std::clamp(static_cast<int>(b.top / kCell), 0, kCells - 1);
        *r1 = std::clamp(static_cast<int>(b.bottom / kCell), 0, kCells - 1);
    }
    void Add(int i, const InstanceBBox& b)
    {
        int c0, c1, r0, r1;
        Span(b, &c0, &c1, &r0, &r1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) cells[r * kCells + c].push_back(i);
        }
    }
    void Remove(int i, const InstanceBBox& b)
    {
        int c0, c1, r0, r1;
        Span(b, &c0, &c1, &r0, &r1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                std::vector<int>& cell = cells[r * kCells + c];
                auto it = std::find(cell.begin(), cell.end(), i);
                *it = cell.back();
                cell.pop_back();
            }
        }
    }
    void Move(int i, const InstanceBBox& from, const InstanceBBox& to)
    {
        int a[4], b[4];
        Span(from, &a[0], &a[1], &a[2], &a[3]);
        Span(to, &b[0], &b[1], &b[2], &b[3]);
        if (std::equal(a, a + 4, b)) return;
        Remove(i, from);
        Add(i, to);
    }
    int64_t Query(const Room& room, const InstanceBBox& q)
    {
        ++stamp;
        int64_t hits = 0;
        int c0, c1, r0, r1;
        Span(q, &c0, &c1, &r0, &r1);
        const RTreeBox box = BoxOf(q);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (int i : cells[r * kCells + c]) {
                    if (seen[i] == stamp) continue;
                    seen[i] = stamp;
                    hits += RTreeBox_Meets(BoxOf(room.instances[i]->i_bbox), box) ? 1 : 0;
                }
            }
        }
        return hits;
    }
};

int64_t GridFrame(Room& room, Grid& grid)
{
    int64_t hits = 0;
    for (int i = 0; i < kCount; ++i) {
        CInstance* instance = room.instances[i];
        const InstanceBBox to = room.Moved(i);
        grid.Move(i, instance->i_bbox, to);
        instance->i_bbox = to;
        hits += grid.Query(room, to);
    }
    ++room.frame;
    return hits;
}

constexpr int kFrames = 5;
constexpr int kPasses = 5;

double TreeSeconds(bool wide, int64_t* hits)
{
    Room room(wide);
    RTree tree;
    for (CInstance* instance : room.instances) tree.Insert(BoxOf(instance->i_bbox), instance);
    return BestSeconds(kPasses, [&] {
        for (int f = 0; f < kFrames; ++f) *hits = TreeFrame(room, tree);
    }) / kFrames;
}

double GridSeconds(bool wide, int64_t* hits)
{
    Room room(wide);
    Grid grid;
    for (int i = 0; i < kCount; ++i) grid.Add(i, room.instances[i]->i_bbox);
    return BestSeconds(kPasses, [&] {
        for (int f = 0; f < kFrames; ++f) *hits = GridFrame(room, grid);
    }) / kFrames;
}

// The walk's frame: its moves cost nothing beside the queries, which are
// timed on a share and scaled to the whole room.
double WalkSeconds()
{
    Room room(false);
    int64_t hits = 0;
    const double part = BestSeconds(kPasses, [&] { hits = WalkQueries(room, kWalkQueries); });
    benchmark::DoNotOptimize(hits);
    return part * (static_cast<double>(kCount) / kWalkQueries);
}

void BM_CollisionTreeFrame(benchmark::State& state)
{
    Room room(state.range(0) != 0);
    RTree tree;
    for (CInstance* instance : room.instances) tree.Insert(BoxOf(instance->i_bbox), instance);
    for (auto _ : state) benchmark::DoNotOptimize(TreeFrame(room, tree));
}
BENCHMARK(BM_CollisionTreeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollisionTreeRatios(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t treeHits = 0, gridHits = 0;
        const double tree = TreeSeconds(false, &treeHits);
        const double grid = GridSeconds(false, &gridHits);
        const double walk = WalkSeconds();
        int64_t wideTreeHits = 0, wideGridHits = 0;
        const double wideTree = TreeSeconds(true, &wideTreeHits);
        const double wideGrid = GridSeconds(true, &wideGridHits);
        if (treeHits != gridHits || wideTreeHits != wideGridHits) {
            state.SkipWithError("the tree and the grid found different hits");
            return;
        }
        state.counters["vs_walk"] = walk / tree;
        state.counters["vs_grid"] = tree / grid;
        state.counters["vs_grid_wide"] = wideTree / wideGrid;
        std::printf("tree frame: %.1fx faster than the list walk (target 20x)\n", walk / tree);
        std::printf("tree frame: %.2fx of the 64-px grid, uniform boxes (target within 3x)\n", tree / grid);
        std::printf("tree frame: %.2fx of the 64-px grid, 2%% of boxes 2000 px wide (target 1x or less)\n",
                    wideTree / wideGrid);
    }
}
BENCHMARK(BM_CollisionTreeRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
