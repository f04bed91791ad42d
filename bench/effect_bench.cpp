// Effects: the low-pass filter over one second of 48 kHz stereo in
// 480-frame blocks, against a plain direct-form-I biquad loop written here
// with the same coefficients. "vs_direct" is the effect's time over the
// loop's, measured in the same run (target: within 1.3x). The bus case runs
// all eight slots of a bus plus its gain over the same second and reports
// that time as a fraction of real time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "engine/ZQAL/src/FilterEffects.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/ZQAL_Hooks.h"

namespace {

// Each pass copies the shared sine input into a buffer and filters it in place, block by block.
// The effect, the biquad history and the bus registry are function statics built on first use, so
// later passes time only the copy and the processing, and filter state runs on from one pass into
// the next. The benchmark loops call these passes, and the two that report a counter time further
// passes through BestSeconds after their loop.
constexpr int32_t Rate = 48000;
constexpr int32_t Block = 480;
// The division is exact, 48000 / 480 = 100, so the blocks cover all 96000 floats of the buffer
// with no tail.
constexpr int32_t Blocks = Rate / Block;

const std::vector<float>& Input()
{
    static const std::vector<float> in = [] {
        std::vector<float> v(2 * Rate);
        // The index counts floats, not frames, so left and right are neighbouring points of one
        // sine that peaks at 0.5.
        for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(0.5 * std::sin(0.0123 * static_cast<double>(i)));
        return v;
    }();
    return in;
}

std::vector<float>& Work()
{
    static std::vector<float> work(2 * Rate);
    return work;
}

void InstallHooks()
{
    // The initializer runs once however many passes call this. Both callers do so before they
    // create an effect or a registry.
    static const bool done = [] {
        ZQAL_SetAllocatorHooks(nullptr);
        ZQAL_SetMutexHooks(nullptr);
        ZQAL_SetThreadHooks(nullptr);
        return true;
    }();
    (void)done;
}

// Entries 1 and 2 also feed Biquad_Coefficients, so an edit here changes both sides of the ratio
// alike.
const double LowPass[] = {0, 1000, 2};

void EffectOneSecond()
{
    InstallHooks();
    static std::shared_ptr<AudioEffect> filter = AudioEffect_Create(AudioEffect_LPF2, LowPass, 3, {Rate, 2});
    std::vector<float>& work = Work();
    // Filtering overwrites the buffer, so without this copy a pass would filter the previous
    // pass's output. The sizes match, so the copy needs no allocation, and the direct loop pays
    // for the same copy.
    work = Input();
    // The offset is in floats, two per frame: block 1 starts at float 960, which is frame 480.
    for (int32_t b = 0; b < Blocks; ++b) filter->Process(work.data() + 2 * b * Block, 2, Block);
    benchmark::DoNotOptimize(work.data());
}

void DirectOneSecond()
{
    static const BiquadCoefficients k = Biquad_Coefficients(AudioEffect_LPF2, LowPass[1], LowPass[2], 1.0, Rate);
    // One history per channel, zero at the start. Being static, it survives block boundaries;
    // clearing it for each block would break the signal every 480 frames.
    static float x1[2], x2[2], y1[2], y2[2];
    std::vector<float>& work = Work();
    work = Input();
    for (int32_t b = 0; b < Blocks; ++b) {
        float* s = work.data() + 2 * b * Block;
        for (int32_t f = 0; f < Block; ++f)
            for (int32_t c = 0; c < 2; ++c) {
                const float x = s[2 * f + c];
                // There is no division by a0, so the coefficients have to arrive normalised. The
                // sum is held in double, but the feedback terms use outputs already narrowed to
                // float.
                const double y = k.b0 * x + k.b1 * x1[c] + k.b2 * x2[c] - k.a1 * y1[c] - k.a2 * y2[c];
                // The older sample moves first; with the order reversed, x2 and x1 would both hold
                // the current input.
                x2[c] = x1[c];
                x1[c] = x;
                y2[c] = y1[c];
                y1[c] = static_cast<float>(y);
                s[2 * f + c] = static_cast<float>(y);
            }
    }
    benchmark::DoNotOptimize(work.data());
}

void BusOneSecond()
{
    InstallHooks();
    static BusRegistry* registry = [] {
        BusRegistry* r = BusRegistry_Create();
        // The position in this list is the slot number. An empty list passes a count of zero
        // values to CreateEffect.
        const std::vector<std::pair<int32_t, std::vector<double>>> chain = {
            {AudioEffect_HPF2, {0, 80, 1}},      {AudioEffect_Compressor, {}},
            {AudioEffect_Bitcrusher, {}},        {AudioEffect_Delay, {0, 0.25, 0.4, 0.3}},
            {AudioEffect_Tremolo, {}},           {AudioEffect_PeakEQ, {0, 1000, 2, 2}},
            {AudioEffect_Reverb1, {}},           {AudioEffect_LPF2, {0, 8000, 1}},
        };
        for (int32_t slot = 0; slot < 8; ++slot) {
            const auto& [kind, values] = chain[slot];
            const int32_t id = r->CreateEffect(kind, values.data(), static_cast<int32_t>(values.size()));
            r->GetMainBus()->SetEffect(slot, r->FindEffect(id));
        }
        return r;
    }();
    MixerBus* bus = registry->GetMainBus();
    for (int32_t b = 0; b < Blocks; ++b) {
        registry->ShapeBuffers(2, 2, Block);
        // The buffer pointer is fetched again after ShapeBuffers for each block, so nothing relies
        // on it staying put. The copy is 2 * 480 floats, 3840 bytes, and restores the unprocessed
        // input.
        std::memcpy(bus->GetBuffer().GetData(), Input().data() + 2 * b * Block, sizeof(float) * 2 * Block);
        bus->ProcessEffects(2, Block);
        benchmark::DoNotOptimize(bus->GetBuffer().GetData());
    }
}

void BM_LPF2Effect_OneSecondStereo(benchmark::State& state)
{
    for (auto _ : state) EffectOneSecond();
    state.counters["vs_direct"] = BestSeconds(5, EffectOneSecond) / BestSeconds(5, DirectOneSecond);
}

void BM_DirectBiquad_OneSecondStereo(benchmark::State& state)
{
    for (auto _ : state) DirectOneSecond();
}

void BM_EightSlotBus_OneSecondStereo(benchmark::State& state)
{
    for (auto _ : state) BusOneSecond();
    // A pass handles one second of audio, so its time in seconds already is the fraction: 0.02 s
    // reads as 2% of real time.
    state.counters["fraction_of_real_time"] = BestSeconds(5, BusOneSecond);
}

BENCHMARK(BM_LPF2Effect_OneSecondStereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectBiquad_OneSecondStereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightSlotBus_OneSecondStereo)->Unit(benchmark::kMillisecond);

} // namespace
