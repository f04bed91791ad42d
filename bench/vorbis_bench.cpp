// Decoding a 60-second stereo Ogg Vorbis sound through the library's memory
// stream into 16 KiB stream blocks (as a decode task does), against
// vorbisfile's ov_read called directly into one buffer. Target: within 1.1x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/ZQAL/src/VorbisStream.h"
#include "tests/support/VorbisFixture.h"

namespace {

constexpr int32_t Rate = 44100;
constexpr int32_t Seconds = 60;

const std::vector<uint8_t>& Sound()
{
    static const std::vector<uint8_t> ogg = [] {
        // A chord that changes every second, so the encoder has work in every block.
        std::vector<float> samples(static_cast<size_t>(Rate) * Seconds * 2);
        for (int32_t s = 0; s < Seconds; ++s) {
            const std::vector<float> second = VorbisFixture_Sine(Rate, 2, Rate, 220.0 + 15.0 * s, 0.4);
            std::copy(second.begin(), second.end(), samples.begin() + static_cast<ptrdiff_t>(s) * Rate * 2);
        }
        return VorbisFixture_Encode(samples, 2, Rate);
    }();
    return ogg;
}

size_t ThroughStreamBlocks()
{
    const std::vector<uint8_t>& ogg = Sound();
    static std::vector<uint8_t> memory(16384);
    VorbisMemoryStream stream(ogg.data(), ogg.size());
    stream.Open();
    StreamBlock block(memory.data(), memory.size(), -1);
    size_t bytes = 0;
    while (stream.GetState() == Stream_Ready) {
        block.Reset();
        stream.Decode(block);
        bytes += block.written;
        benchmark::DoNotOptimize(block.data);
    }
    return bytes;
}

size_t DirectlyIntoOneBuffer()
{
    const std::vector<uint8_t>& ogg = Sound();
    static std::vector<char> out(static_cast<size_t>(Rate) * (Seconds + 1) * 4);
    VorbisFixture_Memory memory{&ogg};
    const ov_callbacks callbacks{VorbisFixture_Memory::Read, VorbisFixture_Memory::Seek, nullptr,
                                 VorbisFixture_Memory::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0) return 0;
    size_t bytes = 0;
    int bitstream = 0;
    for (;;) {
        const long got = ov_read(&file, out.data() + bytes, static_cast<int>(std::min<size_t>(out.size() - bytes, 1 << 30)),
                                 0, 2, 1, &bitstream);
        if (got <= 0) break;
        bytes += static_cast<size_t>(got);
    }
    ov_clear(&file);
    benchmark::DoNotOptimize(out.data());
    return bytes;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The thread's own processor time, best of five: other engineers' builds on a
// shared machine stretch wall time but not the work of one decode.
double BestSeconds(size_t (*routine)())
{
    double best = 1e30;
    for (int pass = 0; pass < 5; ++pass) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(routine());
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// Measured once, so the printed line and the counter say the same.
double Ratio()
{
    static const double ratio = [] {
        const double r = BestSeconds(ThroughStreamBlocks) / BestSeconds(DirectlyIntoOneBuffer);
        std::printf("VorbisMemoryStream into stream blocks / ov_read into one buffer: %.3fx (target 1.1x)\n", r);
        return r;
    }();
    return ratio;
}

void BM_VorbisMemoryStream_60s(benchmark::State& state)
{
    if (ThroughStreamBlocks() != DirectlyIntoOneBuffer()) state.SkipWithError("the two decodes differ in length");
    for (auto _ : state) benchmark::DoNotOptimize(ThroughStreamBlocks());
    state.counters["vs_ov_read"] = Ratio();
}

void BM_OvRead_60s(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(DirectlyIntoOneBuffer());
}

BENCHMARK(BM_VorbisMemoryStream_60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OvRead_60s)->Unit(benchmark::kMillisecond);

} // namespace
