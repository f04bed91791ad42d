// The collision queries of the instance commands in a busy room: 10,000
// instances of 32 x 32 pixels in a 10000 x 10000 room, asked 100,000
// collision_rectangle and 100,000 place_meeting queries of 32 x 32 boxes.
// Against a brute-force loop over the same instances with the same exact
// test (the instance's rectangle test, and the instance-against-instance
// test); target: the queries at least 10x faster. The loop is timed on a
// share of the queries and scaled. Each prints its ratio against the peer
// measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Times the engine's collision_rectangle and place_meeting queries against plain loops over the
// same instances. TheWorld builds one room on first use and the benchmarks share it. A query's box
// depends only on its number, so the engine's side and the loop are asked the same things. The
// four worker functions return how many queries hit something, and BM_CollisionQueryRatios
// compares those counts before it times anything. PlaceLoop moves the shared mover while it works
// and puts it back afterwards.
constexpr int32_t kCrowd = 0; // the object of the 10,000 instances
constexpr int32_t kMover = 1; // the object of the instance that asks
constexpr int kCount = 10000;
constexpr int kQueries = 100000;
// About two queries in three hit nothing and walk all 10,000 instances. Two 32-pixel boxes overlap
// on one axis at 63 of 9968 offsets, so one instance is met with a chance of about 0.00004, and
// 10,000 of them give 0.4 expected hits per query.
constexpr int kLoopQueries = 1000; // the brute-force loop is timed on these
constexpr float kRoom = 10000.0f;
constexpr float kSize = 32.0f;
constexpr int kPasses = 3;

uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// Gives whole pixels from 0 to 9967, the remainder by 9968. A 32-pixel box placed there ends at
// pixel 9998 at the latest, so it stays inside the room.
float Coordinate(uint32_t seed)
{
    return static_cast<float>(Hash(seed) % static_cast<uint32_t>(kRoom - kSize));
}

// Holds plain pointers and deletes nothing: the room and its instances stay for the whole run.
struct World {
    CRoom* room = nullptr;
    CInstance* mover = nullptr;
    std::vector<CInstance*> crowd;

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GC_SetEnabled(false);
        Room_SetLastInstanceId(100000);
        Layer_InitPools();
        Object_CreateInternal(1000);
        Object_Add(kCrowd, "obj_crowd");
        Object_Add(kMover, "obj_mover");
        const int32_t sprite = Sprite_AddEmpty("spr_bench_box");
        CSprite* s = Sprite_Get(sprite);
        s->width = s->height = 32;
        s->bboxLeft = s->bboxTop = 0;
        // The edges are inclusive: 0 to 31 is 32 pixels, matching the width and the query boxes.
        s->bboxRight = s->bboxBottom = 31;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
        room = new CRoom();
        CurrentRoom = room;
        for (int i = 0; i < kCount; ++i) {
            // Instance i takes seeds 2i + 1 and 2i + 2, so the crowd uses seeds 1 to 20000, each
            // once, and stands at the same places in every run.
            CInstance* instance = room->CreateInstance(Coordinate(2 * i + 1), Coordinate(2 * i + 2), kCrowd);
            instance->SetSpriteIndex(sprite);
            instance->ComputeBoundingBox(true);
            crowd.push_back(instance);
        }
        // The mover has an object of its own, so queries for kCrowd do not count the asker as a
        // hit.
        mover = room->CreateInstance(0, 0, kMover);
        mover->SetSpriteIndex(sprite);
        // Comes after the last instance has its sprite, so the reset sees the finished crowd.
        Collision_ResetTrees(true);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// Query seeds start at 1000003, beyond the crowd's 20000, so boxes are not copies of instance
// positions. QueryX takes the odd seeds and QueryY the even ones: query 0 uses 1000003 and
// 1000004, query 1 uses 1000005 and 1000006.
float QueryX(int q)
{
    return Coordinate(1000003u + 2u * static_cast<uint32_t>(q));
}

float QueryY(int q)
{
    return Coordinate(1000004u + 2u * static_cast<uint32_t>(q));
}

int64_t RectangleQueries(World& w, int count)
{
    int64_t hits = 0;
    for (int q = 0; q < count; ++q) {
        const float x = QueryX(q), y = QueryY(q);
        // The far corner is x + 31 because the box includes its last pixel. A query adds at most
        // 1, however many instances it touches.
        hits += Collision_Rectangle(w.mover, x, y, x + kSize - 1, y + kSize - 1, 0, kCrowd, false, true, nullptr) !=
                        nullptr
                    ? 1
                    : 0;
    }
    return hits;
}

int64_t RectangleLoop(World& w, int count)
{
    int64_t hits = 0;
    for (int q = 0; q < count; ++q) {
        const float x = QueryX(q), y = QueryY(q);
        for (CInstance* c : w.crowd) {
            if (c->CollisionRectangle(x, y, x + kSize - 1, y + kSize - 1, false)) {
                ++hits;
                // Stopping at the first hit counts the query once, as RectangleQueries does.
                // Without it the two counts would differ wherever boxes crowd together.
                break;
            }
        }
    }
    return hits;
}

int64_t PlaceQueries(World& w, int count)
{
    int64_t hits = 0;
    for (int q = 0; q < count; ++q) hits += Instance_PlaceMeeting(w.mover, kCrowd, QueryX(q), QueryY(q)) ? 1 : 0;
    return hits;
}

int64_t PlaceLoop(World& w, int count)
{
    int64_t hits = 0;
    // place_meeting takes the position as arguments, but the loop has to move the mover itself, so
    // its place is kept here and set again at the end for the benchmarks that share it.
    const float sx = w.mover->i_x, sy = w.mover->i_y;
    for (int q = 0; q < count; ++q) {
        w.mover->SetPosition(QueryX(q), QueryY(q));
        // The box must follow each move before the test, or the mover would be tested where the
        // previous query left it.
        w.mover->ComputeBoundingBox();
        for (CInstance* c : w.crowd) {
            if (c->CollidesWith(w.mover, false)) {
                ++hits;
                break;
            }
        }
    }
    w.mover->SetPosition(sx, sy);
    return hits;
}

void BM_CollisionRectangleQueries(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(RectangleQueries(w, kQueries));
}
BENCHMARK(BM_CollisionRectangleQueries)->Unit(benchmark::kMillisecond);

void BM_PlaceMeetingQueries(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(PlaceQueries(w, kQueries));
}
BENCHMARK(BM_PlaceMeetingQueries)->Unit(benchmark::kMillisecond);

void BM_CollisionQueryRatios(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        // Both ways must agree on the queries the loop answers.
        if (RectangleQueries(w, kLoopQueries) != RectangleLoop(w, kLoopQueries) ||
            PlaceQueries(w, kLoopQueries) != PlaceLoop(w, kLoopQueries)) {
            state.SkipWithError("the queries and the brute-force loop disagree");
            return;
        }
        int64_t hits = 0;
        // 100000 / 1000 = 100: a loop pass of 0.5 s over its share stands for 50 s over all the
        // queries.
        const double scale = static_cast<double>(kQueries) / kLoopQueries;
        const double rect = BestSeconds(kPasses, [&] { hits += RectangleQueries(w, kQueries); });
        const double rectLoop = BestSeconds(kPasses, [&] { hits += RectangleLoop(w, kLoopQueries); }) * scale;
        const double place = BestSeconds(kPasses, [&] { hits += PlaceQueries(w, kQueries); });
        const double placeLoop = BestSeconds(kPasses, [&] { hits += PlaceLoop(w, kLoopQueries); }) * scale;
        benchmark::DoNotOptimize(hits);
        // Above 1 means the queries are faster; the target is 10 or more.
        state.counters["rectangle_vs_loop"] = rectLoop / rect;
        state.counters["place_vs_loop"] = placeLoop / place;
        std::printf("collision_rectangle: %.1fx faster than the brute-force loop (target 10x)\n", rectLoop / rect);
        std::printf("place_meeting: %.1fx faster than the brute-force loop (target 10x)\n", placeLoop / place);
    }
}
// One iteration is enough, since the body makes its own kPasses passes of each side.
BENCHMARK(BM_CollisionQueryRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
