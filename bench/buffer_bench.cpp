// Typed buffer access against plain byte copies: one million values written
// with IBuffer::Write and read back with IBuffer::Read, u32 and f64, at
// alignments 1 and 4, against a loop that converts the same values and
// memcpy's them into a byte array and back. Each engine benchmark reports
// "vs_reference": its time divided by the peer loop's, measured in the same
// run (target: within 4x).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

constexpr int kValues = 1'000'000;

const std::vector<RValue>& Values(int dataType)
{
    static std::vector<RValue> u32;
    static std::vector<RValue> f64;
    std::vector<RValue>& values = dataType == eBuffer_U32 ? u32 : f64;
    if (values.empty()) {
        std::mt19937_64 rng(5);
        values.resize(kValues);
        for (RValue& v : values) {
            v.flags = 0;
            v.InitReal(dataType == eBuffer_U32 ? static_cast<double>(rng() & 0xFFFFFFFFu)
                                               : static_cast<double>(rng()) / 3.0);
        }
    }
    return values;
}

// The engine: every value written, then every value read.
double EngineRound(int dataType, int alignment)
{
    const std::vector<RValue>& values = Values(dataType);
    const int size = Buffer_SizeOfType(dataType);
    const int stride = (size + alignment - 1) / alignment * alignment;
    Buffer_Standard buffer(kValues * stride, eBuffer_Fixed, alignment);
    for (const RValue& v : values) buffer.Write(dataType, &v);
    buffer.Seek(0, 0);
    RValue out;
    out.flags = 0;
    out.InitReal(0);
    double sum = 0;
    for (int i = 0; i < kValues; ++i) {
        buffer.Read(dataType, &out);
        sum += out.Kind() == KIND_INT64 ? static_cast<double>(out.v64) : out.val;
    }
    return sum;
}

// The peer: the same conversions and aligned positions, with memcpy.
double PeerRound(int dataType, int alignment)
{
    const std::vector<RValue>& values = Values(dataType);
    const size_t size = static_cast<size_t>(Buffer_SizeOfType(dataType));
    const size_t stride = (size + alignment - 1) / alignment * alignment;
    std::vector<uint8_t> bytes(kValues * stride);
    size_t at = 0;
    for (const RValue& v : values) {
        at = (at + alignment - 1) / alignment * alignment;
        if (dataType == eBuffer_U32) {
            const uint32_t u = static_cast<uint32_t>(static_cast<int64_t>(v.val));
            std::memcpy(bytes.data() + at, &u, sizeof u);
        } else {
            std::memcpy(bytes.data() + at, &v.val, sizeof v.val);
        }
        at += size;
    }
    double sum = 0;
    at = 0;
    for (int i = 0; i < kValues; ++i) {
        at = (at + alignment - 1) / alignment * alignment;
        if (dataType == eBuffer_U32) {
            uint32_t u;
            std::memcpy(&u, bytes.data() + at, sizeof u);
            sum += static_cast<double>(static_cast<int64_t>(u));
        } else {
            double d;
            std::memcpy(&d, bytes.data() + at, sizeof d);
            sum += d;
        }
        at += size;
    }
    return sum;
}

using Round = double (*)(int, int);

double RoundSeconds(Round round, int dataType, int alignment)
{
    return BestSeconds(5, [&] { benchmark::DoNotOptimize(round(dataType, alignment)); });
}

void BM_Buffer_WriteRead(benchmark::State& state)
{
    RunnerState_MarkMainThread();
    const int dataType = static_cast<int>(state.range(0));
    const int alignment = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(EngineRound(dataType, alignment));
    state.SetItemsProcessed(state.iterations() * kValues);
    state.counters["vs_reference"] =
        RoundSeconds(EngineRound, dataType, alignment) / RoundSeconds(PeerRound, dataType, alignment);
}

void BM_Buffer_PeerMemcpy(benchmark::State& state)
{
    const int dataType = static_cast<int>(state.range(0));
    const int alignment = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(PeerRound(dataType, alignment));
    state.SetItemsProcessed(state.iterations() * kValues);
}

} // namespace

BENCHMARK(BM_Buffer_WriteRead)
    ->Args({eBuffer_U32, 1})
    ->Args({eBuffer_U32, 4})
    ->Args({eBuffer_F64, 1})
    ->Args({eBuffer_F64, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buffer_PeerMemcpy)
    ->Args({eBuffer_U32, 1})
    ->Args({eBuffer_U32, 4})
    ->Args({eBuffer_F64, 1})
    ->Args({eBuffer_F64, 4})
    ->Unit(benchmark::kMillisecond);
