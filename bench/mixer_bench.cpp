// The audio mixer: 64 playing 16-bit stereo sources mixed for one second of
// 48 kHz stereo in 1600-frame blocks (Mixer_MixBlock, then
// Mixer_UpdateSources), against a plain loop that converts, scales and sums
// the same samples. "vs_naive" is the mixer's time over the loop's, measured
// in the same run (target: within 2x).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/BestOf.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/ZQAL_Hooks.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"

namespace {

constexpr int32_t Sources = 64;
constexpr int32_t Rate = 48000;
constexpr int32_t Block = 1600;
constexpr int32_t Blocks = Rate / Block; // one second
constexpr int32_t SoundFrames = 2 * Rate;
static_assert(SoundFrames % Block == 0);

struct Sounds {
    std::vector<std::vector<int16_t>> samples; // interleaved stereo
    std::vector<float> gains;
};

const Sounds& TheSounds()
{
    static const Sounds sounds = [] {
        Sounds s;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> sample(-8000, 8000);
        std::uniform_real_distribution<float> gain(0.1f, 0.9f);
        for (int32_t i = 0; i < Sources; ++i) {
            std::vector<int16_t> v(2 * SoundFrames);
            for (int16_t& x : v) x = static_cast<int16_t>(sample(rng));
            s.samples.push_back(std::move(v));
            s.gains.push_back(gain(rng));
        }
        return s;
    }();
    return sounds;
}

// The library set up once: default hooks, a stereo float device record, a
// current context and the bus registry, and 64 looping sources playing.
struct Scene {
    ALCdevice_struct device;
    ALCcontext* context = nullptr;

    Scene()
    {
        ZQAL_SetAllocatorHooks(nullptr);
        ZQAL_SetMutexHooks(nullptr);
        ZQAL_SetThreadHooks(nullptr);
        device.format = AL_FORMAT_STEREO_FLOAT32;
        device.sampleRate = Rate;
        Device_InitPanning(&device);
        context = zqalcCreateContext(&device);
        zqalcMakeContextCurrent(context);
        BusRegistry_Create();
        const Sounds& sounds = TheSounds();
        for (int32_t i = 0; i < Sources; ++i) {
            uint32_t buffer = 0;
            uint32_t source = 0;
            ZQOpenAL::GenBuffers(1, &buffer);
            ZQOpenAL::BufferData(buffer, AL_FORMAT_STEREO16, sounds.samples[i].data(),
                                 static_cast<int32_t>(sounds.samples[i].size() * sizeof(int16_t)), Rate);
            ZQOpenAL::GenSources(1, &source);
            ZQOpenAL::SourceSetInt(source, AL_SOURCE_TYPE, AL_STATIC);
            ZQOpenAL::SourceSetInt(source, AL_BUFFER, static_cast<int32_t>(buffer));
            ZQOpenAL::SourceSetInt(source, AL_LOOPING, 1);
            ZQOpenAL::SourceSetFloat(source, AL_GAIN, sounds.gains[i]);
            ZQOpenAL::SourcePlay(source);
        }
    }
};

std::vector<float>& Output()
{
    static std::vector<float> out(2 * Block);
    return out;
}

void MixOneSecond()
{
    static Scene scene;
    float* out = Output().data();
    for (int32_t b = 0; b < Blocks; ++b) {
        Mixer_MixBlock(&scene.device, out, Block, true);
        Mixer_UpdateSources(&scene.device, Block);
        benchmark::DoNotOptimize(out);
    }
}

void NaiveOneSecond()
{
    static int64_t position = 0;
    const Sounds& sounds = TheSounds();
    std::vector<float>& out = Output();
    for (int32_t b = 0; b < Blocks; ++b) {
        std::fill(out.begin(), out.end(), 0.0f);
        // A block never straddles the end of a sound (its length is a
        // whole number of blocks), so the loop needs no wrap inside it.
        for (int32_t i = 0; i < Sources; ++i) {
            const int16_t* s = sounds.samples[i].data() + 2 * position;
            const float g = sounds.gains[i] * (1.0f / 32768.0f);
            for (int32_t f = 0; f < Block; ++f) {
                out[2 * f] += static_cast<float>(s[2 * f]) * g;
                out[2 * f + 1] += static_cast<float>(s[2 * f + 1]) * g;
            }
        }
        position = (position + Block) % SoundFrames;
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Mixer_64Sources_OneSecond(benchmark::State& state)
{
    for (auto _ : state) MixOneSecond();
    state.counters["vs_naive"] = BestSeconds(5, MixOneSecond) / BestSeconds(5, NaiveOneSecond);
    state.counters["fraction_of_real_time"] = BestSeconds(5, MixOneSecond);
}

void BM_Naive_64Sources_OneSecond(benchmark::State& state)
{
    for (auto _ : state) NaiveOneSecond();
}

BENCHMARK(BM_Mixer_64Sources_OneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Naive_64Sources_OneSecond)->Unit(benchmark::kMillisecond);

} // namespace
