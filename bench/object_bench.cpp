// Struct members against std::unordered_map<std::string, double> holding the
// same number of entries. Compiled code and the interpreter reach members by
// slot id (names are resolved once, at load), so the struct's get and set
// take a slot; a name-based set (slot lookup included) is measured as well.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Times one member access per iteration, on a struct reached by slot or name and on a string-keyed
// map. Members registers each name and keeps names and slots in the same order, so entry i is the
// same member on both sides and starts with the value i. The loops walk the entries in order and
// wrap at the end. The struct benchmarks initialise the memory manager before building anything,
// and delete their object after the loop.
struct Members {
    std::vector<std::string> names;
    std::vector<int32_t> slots;

    explicit Members(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i) {
            names.push_back("bench_member_" + std::to_string(i));
            slots.push_back(Code_Variable_FindOrAdd(names.back().c_str()));
        }
    }
};

// Writes each member once, so later gets find every slot present and later sets overwrite. The
// caller owns the object and must delete it.
ZQObjectBase* MakeStruct(const Members& members)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    for (size_t i = 0; i < members.slots.size(); ++i) object->SetSlotReal(members.slots[i], static_cast<double>(i), 7);
    return object;
}

std::unordered_map<std::string, double> MakeMap(const Members& members)
{
    std::unordered_map<std::string, double> map;
    for (size_t i = 0; i < members.names.size(); ++i) map[members.names[i]] = static_cast<double>(i);
    return map;
}

void BM_StructGet(benchmark::State& state)
{
    MemoryManager_Init();
    const Members members(state.range(0));
    ZQObjectBase* object = MakeStruct(members);
    size_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        sum += object->FindSlotInChain(members.slots[i])->val;
        // With 8 members i runs 0 to 7 and then returns to 0. The count must be above zero, since
        // index 0 is read first.
        if (++i == members.slots.size()) i = 0;
    }
    benchmark::DoNotOptimize(sum);
    delete object;
}

void BM_UnorderedMapGet(benchmark::State& state)
{
    const Members members(state.range(0));
    const auto map = MakeMap(members);
    size_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        // The string is hashed on each lookup, a cost the slot read does not have. The key is
        // there because MakeMap used the same names.
        sum += map.find(members.names[i])->second;
        if (++i == members.names.size()) i = 0;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_StructSet(benchmark::State& state)
{
    MemoryManager_Init();
    const Members members(state.range(0));
    ZQObjectBase* object = MakeStruct(members);
    size_t i = 0;
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->SetSlotReal(members.slots[i], v, 7));
        v += 1.0;
        if (++i == members.slots.size()) i = 0;
    }
    delete object;
}

void BM_StructSetByName(benchmark::State& state)
{
    MemoryManager_Init();
    const Members members(state.range(0));
    ZQObjectBase* object = MakeStruct(members);
    size_t i = 0;
    double v = 0;
    for (auto _ : state) {
        // Passing the name puts the slot lookup inside the timed loop; BM_StructSet starts from
        // the resolved slot.
        benchmark::DoNotOptimize(object->AddReal(members.names[i].c_str(), v, 7));
        v += 1.0;
        if (++i == members.names.size()) i = 0;
    }
    delete object;
}

void BM_UnorderedMapSet(benchmark::State& state)
{
    const Members members(state.range(0));
    auto map = MakeMap(members);
    size_t i = 0;
    double v = 0;
    for (auto _ : state) {
        // The keys already exist, so this assigns in place and the map never grows or rehashes
        // while timed.
        map[members.names[i]] = v;
        benchmark::DoNotOptimize(map);
        v += 1.0;
        if (++i == members.names.size()) i = 0;
    }
}

BENCHMARK(BM_StructGet)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_UnorderedMapGet)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_StructSet)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_StructSetByName)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_UnorderedMapSet)->Arg(8)->Arg(64)->Arg(1024);

} // namespace
