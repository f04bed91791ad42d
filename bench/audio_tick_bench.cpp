// The engine's audio tick with 128 looping voices on 32 moving emitters:
// each frame moves every emitter through the engine interface and runs
// Audio_Tick, against the writes that tick must make anyway (a gain per
// voice, a position and a velocity per emitter voice) sent straight to the
// sources. "vs_direct" is the tick's time over the direct writes' time,
// measured in the same run (target: within 1.5x).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

constexpr int32_t Emitters = 32;
constexpr int32_t VoicesPerEmitter = 4;
constexpr int32_t Frames = 100;

// One second of a 16-bit mono WAV image at 8 kHz behind its u32 length.
std::vector<uint8_t> SoundEntry()
{
    const uint32_t frames = 8000;
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> entry(4 + 44 + dataBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(entry.data() + at, &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(entry.data() + at, &v, 2); };
    put32(0, 44 + dataBytes);
    std::memcpy(entry.data() + 4, "RIFF", 4);
    put32(8, 36 + dataBytes);
    std::memcpy(entry.data() + 12, "WAVEfmt ", 8);
    put32(20, 16);
    put16(24, 1);
    put16(26, 1);
    put32(28, 8000);
    put32(32, 16000);
    put16(36, 2);
    put16(38, 16);
    std::memcpy(entry.data() + 40, "data", 4);
    put32(44, dataBytes);
    return entry;
}

struct Scene {
    std::vector<uint8_t> entry = SoundEntry();
    std::vector<int32_t> emitters;
    std::vector<uint32_t> sources;

    Scene()
    {
        RunnerState_MarkMainThread();
        Audio_InstallHostHooks();
        const ZQAL_SoundDescription sound{"snd_loop", nullptr, 101, 1.0f, 0, 0, 1.0f};
        int32_t index = -1;
        ZQAL_SoundAdd(&sound, &index);
        int32_t group = -1;
        ZQAL_GroupCreate("audiogroup_default", "", &group);
        ZQAL_GroupSetAssetData(0, 0, entry.data());
        Audio_Init();
        for (int32_t e = 0; e < Emitters; ++e) {
            const int32_t emitter = Audio_EmitterCreate();
            emitters.push_back(emitter);
            for (int32_t v = 0; v < VoicesPerEmitter; ++v) {
                SoundPlayParams params;
                params.kind = 2;
                params.soundId = index;
                params.loop = true;
                params.emitterIndex = emitter;
                Audio_SoundPlay(params);
            }
        }
        for (const AudioNoise* voice : Audio_Voices())
            if (voice->active) sources.push_back(voice->SourceName());
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void TickFrames()
{
    Scene& scene = TheScene();
    for (int32_t f = 0; f < Frames; ++f) {
        for (size_t e = 0; e < scene.emitters.size(); ++e) {
            const double x = static_cast<double>(f) + static_cast<double>(e);
            Audio_EmitterSetPosition(scene.emitters[e], x, 0.5 * x, 0.0);
            Audio_EmitterSetVelocity(scene.emitters[e], 1.0, 0.5, 0.0);
        }
        Audio_Tick();
    }
}

void DirectFrames()
{
    Scene& scene = TheScene();
    for (int32_t f = 0; f < Frames; ++f) {
        for (size_t i = 0; i < scene.sources.size(); ++i) {
            const float x = static_cast<float>(f) + static_cast<float>(i / VoicesPerEmitter);
            ZQOpenAL::SourceSetFloat(scene.sources[i], AL_GAIN, 1.0f);
            ZQOpenAL::SourceSet3Float(scene.sources[i], AL_POSITION, x, 0.5f * x, 0.0f);
            ZQOpenAL::SourceSet3Float(scene.sources[i], AL_VELOCITY, 1.0f, 0.5f, 0.0f);
        }
        benchmark::ClobberMemory();
    }
}

void BM_AudioTick_128Voices_32Emitters(benchmark::State& state)
{
    for (auto _ : state) TickFrames();
    state.counters["voices"] = static_cast<double>(TheScene().sources.size());
    state.counters["vs_direct"] = BestSeconds(5, TickFrames) / BestSeconds(5, DirectFrames);
}

void BM_DirectSourceWrites_128Voices(benchmark::State& state)
{
    for (auto _ : state) DirectFrames();
}

BENCHMARK(BM_AudioTick_128Voices_32Emitters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSourceWrites_128Voices)->Unit(benchmark::kMillisecond);

} // namespace
