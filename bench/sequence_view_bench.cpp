// 10^6 reads of an evaluation node's `posx` through its native property, by
// name as compiled code reads a member, against 10^6 reads of the member of
// the same name of a plain script struct, measured in the same run and in
// turns. The native read runs the view's getter on the live node; the plain
// read copies the member's cell. Target: within 1.5x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kReads = 1000000;

struct World {
    RValue node{};
    RValue plain{};
    int32_t slot = -1;

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GC_SetEnabled(false);
        slot = Code_Variable_FindOrAdd("posx");
        auto* n = new TrackEvalNode();
        n->posx = 12.5f;
        node.InitObject(n);
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        object->SetSlotReal(slot, 12.5, 0);
        plain.InitObject(object);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

double Reads(const RValue& target)
{
    World& world = TheWorld();
    double sum = 0;
    RValue out{};
    out.kind = KIND_UNDEFINED;
    for (int i = 0; i < kReads; ++i) {
        GetVariable(&target, world.slot, ARRAY_INDEX_WHOLE_VALUE, &out, false, false);
        sum += out.val;
    }
    return sum;
}

void BM_NodePosxRead(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(Reads(world.node));
    double best = 1e30;
    double bestPeer = 1e30;
    for (int pass = 0; pass < 7; ++pass) {
        best = std::min(best, BestSeconds(1, [&] { benchmark::DoNotOptimize(Reads(world.node)); }));
        bestPeer = std::min(bestPeer, BestSeconds(1, [&] { benchmark::DoNotOptimize(Reads(world.plain)); }));
    }
    const double ratio = best / bestPeer;
    state.counters["vs_struct"] = ratio;
    std::printf("node posx read: %.2fx of a plain struct member read (target 1.5x)\n", ratio);
}
BENCHMARK(BM_NodePosxRead)->Unit(benchmark::kMillisecond);

} // namespace
