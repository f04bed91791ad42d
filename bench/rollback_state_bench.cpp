// What one sync-test frame does to the rollback state (save, load the saved
// state back, save again) for 500 managed instances with 20 variables each
// (numbers, strings, an array and a struct all instances share), against
// the 16.67 ms budget of a 60 fps frame and against memcpy of the same
// bytes. Target: below 0.1 of the frame budget.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_GameState.h"

namespace {

// A member name such as "n7". Formatted, not `"n" + std::to_string(v)`:
// g++ 12 at -O3 takes that for an overlapping copy and warns (-Wrestrict).
std::string MemberName(char prefix, int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%c%d", prefix, number);
    return text;
}

constexpr int kInstances = 500;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Once: the benchmark body runs more than once.
void MakeWorld()
{
    static bool made = false;
    if (made) return;
    made = true;
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    // A stand-in for the global object holding the root container (and
    // through it the instances), so collections between frames free only
    // what the loads replaced, as the game's collector would.
    GC_Stop();
    GC_Reset();
    GC_SetNewObjectGeneration(4);
    ZQObjectBase* root = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    {
        GCRootsGuard keep(root);
        ZQObjectBase* container = ObjectContainer_GetRoot();
        GC_SetNewObjectGeneration(0);
        GC_AddRoot(GC_GetGeneration(4), root);
        root->SetSlotObject(Code_Variable_FindOrAdd("@@bench_root@@"), container, 0);
    }
    GC_SetEnabled(false);
    Layer_InitPools();
    Object_CreateInternal(1000);
    Object_Add(0, "obj0")->m_managed = true;
    CurrentRoom = new CRoom();
    RValue shared{};
    shared.InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
    ZQObjectBase_InitAsStruct(&shared);
    shared.pObj->AddReal("level", 3.0, 0);
    for (int i = 0; i < kInstances; ++i) {
        CInstance* instance = CurrentRoom->CreateInstance(static_cast<float>(i), 10.0f, 0);
        for (int v = 0; v < 14; ++v) instance->AddReal(MemberName('n', v).c_str(), i * 0.5 + v, 0);
        for (int v = 0; v < 4; ++v) instance->AddString(MemberName('s', v).c_str(), "state text", 0);
        RValue array{};
        array.kind = KIND_ARRAY;
        array.pArray = Array_Create();
        for (int e = 0; e < 8; ++e) {
            RValue n{};
            n.InitReal(e);
            Array_SetElement(&array, &n, nullptr, e);
        }
        instance->AddValue("list", &array, 0);
        array.Free();
        instance->AddValue("team", &shared, 0);
    }
}

struct Saved {
    IBuffer buffer{128, eBuffer_Grow, 1};
    int32_t* ids = nullptr;
    ~Saved() { MemoryManager_Free(ids); }
};

void Save(Saved* saved)
{
    saved->buffer.m_Position = 0;
    MemoryManager_Free(saved->ids);
    saved->ids = nullptr;
    int32_t bytes = 0;
    RollbackState_Write(&saved->buffer, &saved->ids, &bytes);
}

void SyncTestFrame(Saved* first, Saved* second)
{
    Save(first);
    first->buffer.m_Position = 0;
    RollbackState_Read(&first->buffer, first->ids);
    Save(second);
    benchmark::DoNotOptimize(second->buffer.m_pData);
}

void CollectGarbage()
{
    GC_SetEnabled(true);
    GC_Collect(4);
    GC_SetEnabled(false);
}

void BM_RollbackSyncTestFrame(benchmark::State& state)
{
    MakeWorld();
    Saved first, second;
    for (auto _ : state) {
        SyncTestFrame(&first, &second);
        state.PauseTiming();
        CollectGarbage();
        state.ResumeTiming();
    }
    const size_t bytes = first.buffer.m_Position;
    std::vector<uint8_t> source(first.buffer.m_pData, first.buffer.m_pData + bytes);
    std::vector<uint8_t> target(bytes);
    const double ours = BestSeconds(20, [&] { SyncTestFrame(&first, &second); }, CollectGarbage);
    const double copy = BestSeconds(20, [&] {
        // The same three passes over the state's bytes.
        for (int pass = 0; pass < 3; ++pass) {
            std::memcpy(target.data(), source.data(), bytes);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
    });
    state.counters["state_bytes"] = static_cast<double>(bytes);
    state.counters["ratio_vs_frame_budget"] = ours / kFrameBudgetSeconds;
    state.counters["ratio_vs_memcpy"] = ours / copy;
}
BENCHMARK(BM_RollbackSyncTestFrame)->Unit(benchmark::kMicrosecond);

} // namespace
