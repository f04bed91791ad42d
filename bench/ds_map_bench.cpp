// Maps of scripts (CDS_Map) against std::unordered_map on the same keys:
// adding and finding 100k number keys and 100k short string keys in a map of
// 2^17 buckets, and the 256-bucket default with 10k keys beside it (its
// chains grow long: maps never rehash). Each engine benchmark reports
// "vs_reference": its time divided by the standard map's time for the same
// work, measured in the same run (target: within 3x).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Times filling and searching the engine's map and the standard one with the same keys. KeysFor
// picks a cached key set from the benchmark's arguments; a set holds each key both as script
// values and as a plain C++ value, so both maps get the same keys in the same order. The add
// benchmarks build a fresh map on each pass, while the find benchmark fills its maps before timing
// and then only searches them.
constexpr int32_t kLargeBuckets = 1 << 17;

struct Keys {
    std::vector<RValue> values;  // what the engine map takes
    std::vector<RValue> lookups; // the same keys in values of their own, as a script's lookup brings them
    // A set fills either numbers or texts and leaves the other empty, so the reference side must
    // be chosen by the same argument that chose the keys.
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

const Keys& NumberKeys(size_t count)
{
    static std::unordered_map<size_t, Keys> made;
    // A new count gets an empty entry here, which the check below fills once. References to
    // unordered_map elements survive a rehash, so sets returned earlier stay valid when another
    // count is added.
    Keys& keys = made[count];
    if (keys.values.empty()) {
        std::mt19937_64 random(17);
        for (size_t i = 0; i < count; ++i) {
            // Multiples of 0.125 from 0 to 12,499,999.875, all exact in a double: a remainder of
            // 13 gives 1.625. Numbers can repeat, in which case the standard map keeps one entry
            // for both.
            const double number = static_cast<double>(random() % 100000000) / 8.0;
            RValue v{};
            v.InitReal(number);
            keys.values.push_back(v);
            keys.lookups.push_back(v);
            keys.numbers.push_back(number);
        }
    }
    return keys;
}

const Keys& TextKeys(size_t count)
{
    static std::unordered_map<size_t, Keys> made;
    Keys& keys = made[count];
    if (keys.values.empty()) {
        for (size_t i = 0; i < count; ++i) {
            // The multiplier spreads the digits and keeps the keys distinct: key_0, key_7919,
            // key_15838 and so on.
            keys.texts.push_back("key_" + std::to_string(i * 7919));
            RValue v{};
            RValue_MakeString(&v, keys.texts.back().c_str());
            keys.values.push_back(v);
            // The lookup gets a string value made by a second call from the same text, rather than
            // a copy of the value stored above.
            RValue_MakeString(&v, keys.texts.back().c_str());
            keys.lookups.push_back(v);
        }
    }
    return keys;
}

void EngineAdd(const Keys& keys, int32_t buckets)
{
    RValue value{};
    value.InitReal(1.0);
    // The map is created and destroyed inside the timed work, as in StandardAdd, so each pass
    // starts empty and pays for both.
    CDS_Map map(buckets);
    for (const RValue& key : keys.values) map.Add(key, value);
    benchmark::DoNotOptimize(map.Size());
}

void EngineFind(CDS_Map& map, const Keys& keys)
{
    double sum = 0;
    // Every lookup key must already be in the map, since the result is read directly. Summing the
    // values keeps the reads from being optimised away.
    for (const RValue& key : keys.lookups) sum += map.Find(key)->value.val;
    benchmark::DoNotOptimize(sum);
}

template <class Key>
void StandardAdd(const std::vector<Key>& keys, size_t buckets)
{
    std::unordered_map<Key, double> map;
    // Asks for at least this many buckets up front. With 131,072 for 100,000 keys the standard map
    // need not grow while adding; with 256 for 10,000 keys it still rehashes as it fills.
    map.rehash(buckets);
    for (const Key& key : keys) map.emplace(key, 1.0);
    benchmark::DoNotOptimize(map.size());
}

template <class Key>
void StandardFind(const std::unordered_map<Key, double>& map, const std::vector<Key>& keys)
{
    double sum = 0;
    for (const Key& key : keys) sum += map.find(key)->second;
    benchmark::DoNotOptimize(sum);
}

template <class Key>
std::unordered_map<Key, double> StandardMap(const std::vector<Key>& keys, size_t buckets)
{
    std::unordered_map<Key, double> map;
    map.rehash(buckets);
    for (const Key& key : keys) map.emplace(key, 1.0);
    return map;
}

std::unique_ptr<CDS_Map> EngineMap(const Keys& keys, int32_t buckets)
{
    auto map = std::make_unique<CDS_Map>(buckets);
    RValue value{};
    value.InitReal(1.0);
    for (const RValue& key : keys.values) map->Add(key, value);
    return map;
}

// args: key count, bucket count, 1 for string keys.
const Keys& KeysFor(const benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    return state.range(2) != 0 ? TextKeys(count) : NumberKeys(count);
}

void BM_DsMapAdd(benchmark::State& state)
{
    MemoryManager_Init();
    const Keys& keys = KeysFor(state);
    const auto buckets = static_cast<int32_t>(state.range(1));
    for (auto _ : state) EngineAdd(keys, buckets);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const double ours = BestSeconds(3, [&] { EngineAdd(keys, buckets); });
    const double theirs = state.range(2) != 0 ? BestSeconds(3, [&] { StandardAdd(keys.texts, buckets); })
                                              : BestSeconds(3, [&] { StandardAdd(keys.numbers, buckets); });
    state.counters["vs_reference"] = ours / theirs;
}

void BM_DsMapFind(benchmark::State& state)
{
    MemoryManager_Init();
    const Keys& keys = KeysFor(state);
    const auto buckets = static_cast<int32_t>(state.range(1));
    const std::unique_ptr<CDS_Map> map = EngineMap(keys, buckets);
    for (auto _ : state) EngineFind(*map, keys);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const double ours = BestSeconds(3, [&] { EngineFind(*map, keys); });
    double theirs = 0;
    if (state.range(2) != 0) {
        // Filled before BestSeconds starts, so only the searches count. The key type is part of
        // the map's type, hence a separate map in each branch.
        const auto standard = StandardMap(keys.texts, buckets);
        theirs = BestSeconds(3, [&] { StandardFind(standard, keys.texts); });
    } else {
        const auto standard = StandardMap(keys.numbers, buckets);
        theirs = BestSeconds(3, [&] { StandardFind(standard, keys.numbers); });
    }
    state.counters["vs_reference"] = ours / theirs;
}

void BM_UnorderedMapAdd(benchmark::State& state)
{
    const Keys& keys = KeysFor(state);
    const auto buckets = static_cast<size_t>(state.range(1));
    for (auto _ : state) {
        if (state.range(2) != 0) {
            StandardAdd(keys.texts, buckets);
        } else {
            StandardAdd(keys.numbers, buckets);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// {keys, buckets, string keys}
#define LH_MAP_CASES                                                                                                   \
    Args({100000, kLargeBuckets, 0})                                                                                  \
        ->Args({100000, kLargeBuckets, 1})                                                                             \
        ->Args({10000, 256, 0})                                                                                        \
        ->Args({10000, 256, 1})                                                                                        \
        ->Unit(benchmark::kMillisecond)

// The macro begins at Args with no arrow of its own, so the arrow is written here. Its cases
// average about 0.76 keys per requested bucket (100,000 / 131,072) and about 39 (10,000 / 256).
BENCHMARK(BM_DsMapAdd)->LH_MAP_CASES;
BENCHMARK(BM_DsMapFind)->LH_MAP_CASES;
BENCHMARK(BM_UnorderedMapAdd)->LH_MAP_CASES;

} // namespace
