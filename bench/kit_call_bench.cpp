// Calls of game code against plain C++ calls doing the same work: a compiled
// method called through the value a variable holds (on_tick()), and an
// event's update called on each struct of a queue (event[update]()), each
// against a plain function called through a pointer or a virtual call on an
// object. Each prints its ratio against the plain call measured in the same
// run: what a call of game code costs beyond the call itself is its frame,
// its scope and finding the callee.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Kit.h"

namespace {

constexpr int kCalls = 1000;
constexpr int kEvents = 64;
constexpr int kPasses = 101;

using namespace kit;

Var ticks{"ticks"};
Var on_tick{"on_tick"};
Var update{"update"};

// ---- the callee: one statement on its self ------------------------------------------

FunctionRefInfo tick_ref{"qvl_Script_kit_call_bench_tick", 100000};
Value Script_tick(Args)
{
    line(1);
    ticks += 1;
    return undefined;
}
RValue* qvl_Script_tick(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_kit_call_bench_tick", &tick_ref, self, other, result, argc, args, &Script_tick);
}
const Script tick{&qvl_Script_tick, &tick_ref};

// The plain peers: the same statement on a C++ object, through a function
// pointer the optimiser cannot see through and through a virtual call.
struct Thing {
    virtual ~Thing() = default;
    virtual void Update();
    double ticks = 0;
};
[[gnu::noinline]] void Thing::Update()
{
    ticks += 1;
}
[[gnu::noinline]] void PlainTick(Thing* thing)
{
    thing->ticks += 1;
}

// One instance holding the method bound to it, and a queue of structs whose
// update member holds the unbound method, as a class's method is held.
struct World {
    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        info.variableRefs = References_VariableList();
        info.functionRefs = References_FunctionList();
        info.variableCount = References_VariableCount();
        CompiledGame_Set(&info);
        CompiledGame_LookupPass();
        self = new CInstance(0, 0, 100001, 0, false);
        Instance_AsObject(self)->SetSlotReal(ticks.slot(), 0.0, 0);
        InUnit([&] {
            on_tick = method(tick);
            Value unbound = method(Value(undefined), tick);
            for (int i = 0; i < kEvents; ++i) {
                Value event;
                MakeStructValue(&event.v);
                event[ticks] = 0;
                event[update] = unbound;
                events.push_back(event);
            }
        });
        for (int i = 0; i < kEvents; ++i) things.push_back(std::make_unique<Thing>());
    }

    template <class Work>
    void InUnit(const Work& work)
    {
        StackTraceFrameGuard frame("qvl_Object_kit_call_bench_0", 1);
        ScopeGuard scope(self, self, &frame.frame, nullptr);
        work();
    }

    CompiledGameInfo info{};
    CInstance* self = nullptr;
    std::vector<Value> events;
    std::vector<std::unique_ptr<Thing>> things;
    Thing thing;
    void (*volatile plain)(Thing*) = PlainTick;
};

World& TheWorld()
{
    static World world;
    return world;
}

void MethodCalls()
{
    for (int i = 0; i < kCalls; ++i) on_tick();
}

void PlainCalls()
{
    World& world = TheWorld();
    void (*f)(Thing*) = world.plain;
    for (int i = 0; i < kCalls; ++i) f(&world.thing);
}

void EventUpdates()
{
    const std::vector<Value>& events = TheWorld().events;
    for (int i = 0; i < kCalls / kEvents; ++i) {
        for (const Value& event : events) event[update]();
    }
}

void VirtualUpdates()
{
    const std::vector<std::unique_ptr<Thing>>& things = TheWorld().things;
    for (int i = 0; i < kCalls / kEvents; ++i) {
        for (const std::unique_ptr<Thing>& thing : things) thing->Update();
    }
}

void BM_MethodCall(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) world.InUnit(MethodCalls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_MethodCall);

void BM_MethodCallPlain(benchmark::State& state)
{
    for (auto _ : state) PlainCalls();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_MethodCallPlain);

void BM_MethodCallRatio(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        const double ratio = BestRatioInTurn(kPasses, [&] { world.InUnit(MethodCalls); }, PlainCalls);
        state.counters["vs_plain"] = ratio;
        std::printf("compiled-method call: %.2fx of a plain C++ call through a pointer\n", ratio);
    }
}
BENCHMARK(BM_MethodCallRatio)->Iterations(1);

void BM_EventUpdate(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) world.InUnit(EventUpdates);
    state.SetItemsProcessed(state.iterations() * (kCalls / kEvents) * kEvents);
}
BENCHMARK(BM_EventUpdate);

void BM_EventUpdatePlain(benchmark::State& state)
{
    for (auto _ : state) VirtualUpdates();
    state.SetItemsProcessed(state.iterations() * (kCalls / kEvents) * kEvents);
}
BENCHMARK(BM_EventUpdatePlain);

void BM_EventUpdateRatio(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        const double ratio = BestRatioInTurn(kPasses, [&] { world.InUnit(EventUpdates); }, VirtualUpdates);
        state.counters["vs_plain"] = ratio;
        std::printf("event-update dispatch: %.2fx of a plain C++ virtual call\n", ratio);
    }
}
BENCHMARK(BM_EventUpdateRatio)->Iterations(1);

} // namespace
