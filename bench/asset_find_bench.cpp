// Asset_FindByName over 20,000 names spread over the asset kinds, against a
// std::unordered_map<std::string, int> holding the same names, measured in
// the same run. The counter "vs_map" is the ratio of the two times per
// lookup (target: within 2x). Lookups cycle through every name, plus one
// name in ten that no asset has.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"

namespace {

constexpr int kNames = 20000;
constexpr int32_t kKinds[] = {AssetKind_Object, AssetKind_Sprite,   AssetKind_Sound,  AssetKind_Room,
                              AssetKind_Path,   AssetKind_Font,     AssetKind_Timeline, AssetKind_Shader,
                              AssetKind_Sequence, AssetKind_AnimCurve, AssetKind_ParticleSystem, AssetKind_TileSet};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

std::vector<std::string> Names[AssetKind_Count];

template <int32_t Kind>
AssetTable Table()
{
    AssetTable table;
    table.count = [] { return static_cast<int32_t>(Names[Kind].size()); };
    table.exists = [](int32_t i) { return i >= 0 && static_cast<size_t>(i) < Names[Kind].size(); };
    table.name = [](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < Names[Kind].size() ? Names[Kind][static_cast<size_t>(i)].c_str()
                                                                    : nullptr;
    };
    return table;
}

template <int... I>
void RegisterAll(std::integer_sequence<int, I...>)
{
    (Asset_RegisterTable(I, Table<I>()), ...);
}

// The queries: every name once, and a missing one after every ninth.
const std::vector<std::string>& Queries()
{
    static std::vector<std::string> queries;
    if (!queries.empty()) return queries;
    for (int i = 0; i < kNames; ++i) {
        const int32_t kind = kKinds[i % kKindCount];
        std::string name = "asset_" + std::to_string(kind) + "_" + std::to_string(i * 7919 % 100003);
        Names[kind].push_back(name);
        queries.push_back(name);
        if (i % 9 == 8) queries.push_back("missing_" + std::to_string(i));
    }
    RegisterAll(std::make_integer_sequence<int, AssetKind_Count>{});
    return queries;
}

const std::unordered_map<std::string, int>& Peer()
{
    static std::unordered_map<std::string, int> map;
    if (!map.empty()) return map;
    for (int32_t kind = 0; kind < AssetKind_Count; ++kind) {
        for (size_t i = 0; i < Names[kind].size(); ++i) map.emplace(Names[kind][i], static_cast<int>(i));
    }
    return map;
}

int64_t RegistryPass()
{
    int64_t sum = 0;
    for (const std::string& name : Queries()) {
        int32_t kind = 0;
        sum += Asset_FindByName(name.c_str(), &kind) + kind;
    }
    return sum;
}

int64_t PeerPass()
{
    int64_t sum = 0;
    const auto& map = Peer();
    for (const std::string& name : Queries()) {
        const auto it = map.find(name);
        sum += it != map.end() ? it->second : -1;
    }
    return sum;
}

void BM_AssetFindByName(benchmark::State& state)
{
    Queries();
    Peer();
    RegistryPass(); // builds the index
    for (auto _ : state) benchmark::DoNotOptimize(RegistryPass());
    // Rounds alternate the two sides, so a busy stretch of the machine
    // falls on both rather than on one.
    double ours = 1e30;
    double peer = 1e30;
    for (int round = 0; round < 10; ++round) {
        ours = std::min(ours, BestSeconds(3, [] { benchmark::DoNotOptimize(RegistryPass()); }));
        peer = std::min(peer, BestSeconds(3, [] { benchmark::DoNotOptimize(PeerPass()); }));
    }
    state.counters["vs_map"] = ours / peer;
    state.counters["lookups"] = static_cast<double>(Queries().size());
}
BENCHMARK(BM_AssetFindByName)->Unit(benchmark::kMicrosecond);

void BM_UnorderedMapFind(benchmark::State& state)
{
    Queries();
    Peer();
    for (auto _ : state) benchmark::DoNotOptimize(PeerPass());
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMicrosecond);

} // namespace
