// The filters and the reverb against outputs computed apart from the
// library (tests/data/audio/make_effect_golden.py: scipy's lfilter over the
// cookbook coefficients, and a single-precision loop over the reverb's
// combs and allpasses).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ZQAL/src/FilterEffects.h"
#include "engine/ZQAL/src/ReverbEffect.h"
#include "tests/support/ZqalScene.h"

namespace {

// Runs impulses and sines through the filters and the reverb and compares each output sample with
// a stored reference. The inputs are generated here and processed in place, while the references
// are read as raw floats from files named after the case. A reference that cannot be read comes
// back empty, and the size check then fails the comparison.
std::vector<float> Golden(const std::string& name)
{
    std::ifstream in(std::string(LH_AUDIO_DATA) + "/effects/" + name + ".f32", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

// Samples are interleaved, so the first frame, one sample per channel, holds the ones: for two
// channels, indices 0 and 1.
std::vector<float> Impulse(size_t frames, int32_t channels)
{
    std::vector<float> samples(frames * channels, 0.0f);
    for (int32_t c = 0; c < channels; ++c) samples[c] = 1.0f;
    return samples;
}

std::vector<float> Sine(size_t frames)
{
    std::vector<float> samples(frames);
    for (size_t n = 0; n < frames; ++n)
        samples[n] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(n) / 48000));
    return samples;
}

// Runs the effect over the block in pieces of a device period, as the mixer does.
void ProcessInPeriods(AudioEffect& effect, std::vector<float>& samples, int32_t channels)
{
    const auto frames = static_cast<int32_t>(samples.size() / channels);
    // The last piece may be short: 1024 frames run as 480, 480 and 64. The effect must carry its
    // state from one piece to the next, or the output would depart from the reference at frame
    // 480.
    for (int32_t at = 0; at < frames; at += 480)
        effect.Process(samples.data() + static_cast<size_t>(at) * channels, channels, std::min(480, frames - at));
}

void ExpectMatches(const std::vector<float>& actual, const std::vector<float>& golden, const std::string& name)
{
    // The sizes must agree before the loop indexes both vectors. A failed assertion leaves only
    // this function, so the caller still goes on to its next case.
    ASSERT_EQ(actual.size(), golden.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], golden[i], 2e-6) << name << " sample " << i;
}

struct FilterCase {
    const char* name;
    int32_t kind;
    double frequency, q, gain;
};

TEST(AudioEffectGoldenTest, FiltersMatchTheirReferenceImpulseAndSineResponses)
{
    Zqal_InstallDefaultHooks();
    const FilterCase cases[] = {
        {"lpf2", AudioEffect_LPF2, 1000, 2, 1},        {"hpf2", AudioEffect_HPF2, 2000, 1, 1},
        {"peakeq", AudioEffect_PeakEQ, 1000, 2, 4},    {"loshelf", AudioEffect_LoShelf, 300, 1, 0.25},
        {"hishelf", AudioEffect_HiShelf, 6000, 1.5, 3},
    };
    for (const FilterCase& c : cases) {
        // The effect's parameters are passed from index 1 on, in the order frequency, q, gain;
        // index 0 is left at zero.
        const double values[] = {0, c.frequency, c.q, c.gain};
        for (const char* input : {"impulse", "sine"}) {
            const std::string name = std::string(c.name) + "_" + input;
            // A new filter for each input keeps the impulse's tail out of the sine's response.
            std::shared_ptr<AudioEffect> filter = AudioEffect_Create(c.kind, values, 4, {48000, 1});
            ASSERT_TRUE(filter) << name;
            std::vector<float> samples = std::string(input) == "impulse" ? Impulse(512, 1) : Sine(1024);
            ProcessInPeriods(*filter, samples, 1);
            ExpectMatches(samples, Golden(name), name);
        }
    }
}

TEST(AudioEffectGoldenTest, ReverbMatchesItsReferenceOnBothChannelTunings)
{
    Zqal_InstallDefaultHooks();
    {
        const double values[] = {0, 0.7, 0.1, 0.5};
        Reverb1Effect reverb(values, 4, {48000, 2});
        std::vector<float> samples = Impulse(4000, 2);
        ProcessInPeriods(reverb, samples, 2);
        ExpectMatches(samples, Golden("reverb_impulse"), "reverb_impulse");
    }
    {
        const double values[] = {0, 1.0, 0.0, 1.0};
        Reverb1Effect reverb(values, 4, {48000, 2});
        std::vector<float> samples(8000);
        // The two channels differ in pitch and level, so swapping them would show up as a
        // mismatch, which the identical channels of the impulse cannot reveal on the input side.
        for (size_t n = 0; n < 4000; ++n) {
            const double t = static_cast<double>(n) / 48000;
            samples[2 * n] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * t));
            samples[2 * n + 1] = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 660.0 * t));
        }
        ProcessInPeriods(reverb, samples, 2);
        ExpectMatches(samples, Golden("reverb_sine"), "reverb_sine");
    }
}

} // namespace
