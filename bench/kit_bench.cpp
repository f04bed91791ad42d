// Game code through the kit against the same statements hand-written on the
// raw compiled-code interface (target within 1.1x each): a variable
// read-modify-write of an instance (hspd += grav) and a built-in call whose
// result is stored (facing = sign(hspd)). Each prints its ratio against the
// raw form measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Kit.h"

namespace {

constexpr int kStatements = 1000;
constexpr int kPasses = 101;

kit::Var hspd{"hspd"};
kit::Var grav{"grav"};
kit::Var facing{"facing"};
kit::Builtin sign{"kit_bench_sign"};

void F_Sign(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double d = args[0].val;
    result.InitReal(d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0);
}

// One instance with its variables set, the kit's references bound by the
// runtime's lookup pass, and a unit's frame and scope on it.
struct World {
    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        Function_Add("kit_bench_sign", F_Sign, 1, false);
        info.variableRefs = kit::References_VariableList();
        info.functionRefs = kit::References_FunctionList();
        CompiledGame_Set(&info);
        CompiledGame_LookupPass();
        self = new CInstance(0, 0, 100001, 0, false);
        Instance_AsObject(self)->SetSlotReal(hspd.slot(), 0.0, 0);
        Instance_AsObject(self)->SetSlotReal(grav.slot(), 0.25, 0);
        Instance_AsObject(self)->SetSlotReal(facing.slot(), 0.0, 0);
    }

    CompiledGameInfo info{};
    CInstance* self = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

// ---- hspd += grav -------------------------------------------------------------------

// The raw forms read the slot ids from the variables' reference records, as
// compiled code does (the lookup pass fills them in at load).
void RawReadModifyWrite(CInstance* self, const VariableSlotRef& hspdRef, const VariableSlotRef& gravRef)
{
    ZQObjectBase* object = Instance_AsObject(self);
    // Cells never move while their object lives: the right operand is read
    // where it is.
    for (int i = 0; i < kStatements; ++i) {
        const RValue* right = object->FindSlotInChain(gravRef.id);
        RValue_AddAssign(*object->GetOrCreateSlot(hspdRef.id), *right);
    }
}

void KitReadModifyWrite()
{
    for (int i = 0; i < kStatements; ++i) hspd += grav;
}

// ---- facing = sign(hspd) ------------------------------------------------------------

void RawBuiltinCall(CInstance* self, const VariableSlotRef& hspdRef, const VariableSlotRef& facingRef,
                    const VariableSlotRef& signRef)
{
    ZQObjectBase* object = Instance_AsObject(self);
    // The built-in gets plain copies of its arguments: the variable is
    // passed from its cell.
    for (int i = 0; i < kStatements; ++i) {
        RValue* arguments[1] = {object->FindSlotInChain(hspdRef.id)};
        RValue result;
        result.flags = 0;
        result.kind = KIND_UNDEFINED;
        CallBuiltin(self, self, &result, 1, signRef.id, arguments);
        // A result that is an object is stored with self on the root stack,
        // so the write barrier sees self as its holder.
        RValue* cell = object->GetOrCreateSlot(facingRef.id);
        if (RValueKind_IsCollected(result.kind)) {
            GCRootsGuard root(object);
            cell->AssignValue(result);
        } else {
            cell->AssignValue(result);
        }
        result.Free();
    }
}

void KitBuiltinCall()
{
    for (int i = 0; i < kStatements; ++i) facing = sign(hspd);
}

// The ratio of the shortest pass of kit to that of raw, their passes taken
// in turn so that a change in the machine's load falls on both.
template <class Raw, class Kit>
double Ratio(const Raw& raw, const Kit& kit)
{
    return BestRatioInTurn(kPasses, kit, raw);
}

// Runs work inside a unit's frame and scope on the world's instance.
template <class Work>
void InUnit(const Work& work)
{
    World& world = TheWorld();
    StackTraceFrameGuard frame("qvl_Object_kit_bench_0", 1);
    kit::ScopeGuard scope(world.self, world.self, &frame.frame, nullptr);
    work();
}

void BM_ReadModifyWriteRaw(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) InUnit([&] { RawReadModifyWrite(world.self, hspd.ref(), grav.ref()); });
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_ReadModifyWriteRaw);

void BM_ReadModifyWriteKit(benchmark::State& state)
{
    for (auto _ : state) InUnit(KitReadModifyWrite);
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_ReadModifyWriteKit);

// The ratio, measured once: the shortest of many passes of each form.
void BM_ReadModifyWriteRatio(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        const double ratio = Ratio([&] { InUnit([&] { RawReadModifyWrite(world.self, hspd.ref(), grav.ref()); }); },
                                   [] { InUnit(KitReadModifyWrite); });
        state.counters["vs_raw"] = ratio;
        std::printf("kit variable read-modify-write: %.2fx of the raw compiled-code interface (target 1.1x)\n", ratio);
    }
}
BENCHMARK(BM_ReadModifyWriteRatio)->Iterations(1);

void BM_BuiltinCallRaw(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        InUnit([&] { RawBuiltinCall(world.self, hspd.ref(), facing.ref(), sign.ref()); });
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_BuiltinCallRaw);

void BM_BuiltinCallKit(benchmark::State& state)
{
    for (auto _ : state) InUnit(KitBuiltinCall);
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_BuiltinCallKit);

void BM_BuiltinCallRatio(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        const double ratio =
            Ratio([&] { InUnit([&] { RawBuiltinCall(world.self, hspd.ref(), facing.ref(), sign.ref()); }); },
                  [] { InUnit(KitBuiltinCall); });
        state.counters["vs_raw"] = ratio;
        std::printf("kit built-in call: %.2fx of the raw compiled-code interface (target 1.1x)\n", ratio);
    }
}
BENCHMARK(BM_BuiltinCallRatio)->Iterations(1);

} // namespace
