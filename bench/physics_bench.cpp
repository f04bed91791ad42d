// 500 boxes falling onto a ground for 300 frames through the engine's room
// physics (bodies from object settings, write-back into the instances, the
// contact stack, categories and collision events) against the same bodies
// stepped in a raw library world. Target: within 1.2x. The ratio is printed
// on its own line at the end.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"
#include "bench/TimesReporter.h"

namespace {

// Steps the same grid of boxes above a ground in two ways, through a room's physics world and
// through a bare b2World, and prints the ratio of their real times. BoxX and BoxY give both sides
// the same starting places, and kScale turns room units into world units. Each iteration builds
// its world and tears it down with the clock paused, so only the 300 frames are timed.
constexpr int kBoxes = 500;
constexpr int kFrames = 300;
constexpr float kScale = 0.1f;

// Forty boxes to a row, 24 apart; they are 16 wide, which leaves gaps of 8. Box 45 is column 5 of
// row 1, at x = 140 and y = 356.
float BoxX(int i)
{
    return 20.0f + 24.0f * static_cast<float>(i % 40);
}

// Rows go upward from y = 380, and the last, row 12, is at 92. The ground's top is at 490, so even
// the lowest row starts in the air.
float BoxY(int i)
{
    return 380.0f - 24.0f * static_cast<float>(i / 40);
}

// hx and hy are half sizes: the corners lie around the origin, so 8 and 8 make a box of 16 by 16.
void SetObjectBox(CObject* object, float hx, float hy, float density)
{
    ObjectPhysics& p = object->m_Physics;
    p.usesPhysics = true;
    p.shape = PhysicsShape_Box;
    p.points = {-hx, -hy, hx, -hy, hx, hy, -hx, hy};
    p.density = density;
}

void BM_EngineRoom(benchmark::State& state)
{
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    GC_SetEnabled(false);
    Layer_InitPools();
    Object_CreateInternal(1000);
    // The ids 0 and 1 are used again by the collision events and by CreateInstance below, so they
    // must agree. The sizes and densities must match those in BM_RawWorld.
    SetObjectBox(Object_Add(0, "ground"), 500.0f, 10.0f, 0.0f);
    SetObjectBox(Object_Add(1, "box"), 8.0f, 8.0f, 1.0f);
    // Boxes hit the ground and each other: an event without code is enough
    // to give them categories.
    Object_Find(1)->AddEvent(EventKind_Collision, 0, new CEvent(1));
    Object_Find(1)->AddEvent(EventKind_Collision, 1, new CEvent(1));
    ObjectLists_Create();
    for (auto _ : state) {
        state.PauseTiming();
        auto* room = new CRoom();
        CurrentRoom = room;
        room->m_pPhysicsWorld = new CPhysicsWorld(kScale, 60);
        room->CreateInstance(500.0f, 500.0f, 0);
        for (int i = 0; i < kBoxes; ++i) room->CreateInstance(BoxX(i), BoxY(i), 1);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) room->m_pPhysicsWorld->Update(60, false);
        state.PauseTiming();
        room->Clear();
        delete room;
        // The deleted room must not stay reachable through the global between iterations.
        CurrentRoom = nullptr;
        InstanceMap_DeleteAll();
        state.ResumeTiming();
    }
}

void BM_RawWorld(benchmark::State& state)
{
    const auto box = [](b2World& world, float x, float y, float hx, float hy, float density) {
        b2BodyDef def;
        // Only the ground has density 0, which makes it the static body; the boxes are dynamic.
        def.type = density > 0.0f ? b2_dynamicBody : b2_staticBody;
        def.position.Set(x * kScale, y * kScale);
        def.linearDamping = 0.1f;
        def.angularDamping = 0.1f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half sizes too: 8 * 0.1 = 0.8, a box 1.6 wide.
        shape.SetAsBox(hx * kScale, hy * kScale);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        fixture.friction = 0.2f;
        fixture.restitution = 0.1f;
        // CreateFixture clones the shape, so the local one may go out of scope afterwards.
        body->CreateFixture(&fixture);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Positive y is down, as in the room, so gravity pulls the boxes towards the larger y of
        // the ground.
        auto* world = new b2World(b2Vec2(0.0f, 10.0f));
        box(*world, 500.0f, 500.0f, 500.0f, 10.0f, 0.0f);
        for (int i = 0; i < kBoxes; ++i) box(*world, BoxX(i), BoxY(i), 8.0f, 8.0f, 1.0f);
        state.ResumeTiming();
        // 300 steps of 1/60 s are 5 simulated seconds, each with 10 velocity and 10 position
        // iterations.
        for (int f = 0; f < kFrames; ++f) world->Step(1.0f / 60.0f, 10, 10);
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
}

// A fixed iteration count adds "/iterations:3" to the reported name. main looks the times up with
// that suffix, so changing the count means changing the strings there.
BENCHMARK(BM_EngineRoom)->Name("engine/boxes")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawWorld)->Name("raw/boxes")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.Time("engine/boxes/iterations:3");
    const double raw = reporter.Time("raw/boxes/iterations:3");
    if (engine > 0 && raw > 0) std::printf("ratio physics frames: %.2fx of a raw b2World (target 1.2x)\n", engine / raw);
    benchmark::Shutdown();
    return 0;
}
