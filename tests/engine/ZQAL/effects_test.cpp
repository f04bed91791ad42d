// The effect kinds: the factory and its tables, clamping, smoothing and
// ramps, bypass, and each kind's processing against values worked out by
// hand; then a bus with every slot filled, mixed as its effects in order.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ZQAL/src/BitcrusherEffect.h"
#include "engine/ZQAL/src/CompressorEffect.h"
#include "engine/ZQAL/src/DelayEffect.h"
#include "engine/ZQAL/src/EQEffect.h"
#include "engine/ZQAL/src/FilterEffects.h"
#include "engine/ZQAL/src/GainEffect.h"
#include "engine/ZQAL/src/ReverbEffect.h"
#include "engine/ZQAL/src/TremoloEffect.h"
#include "tests/support/ZqalScene.h"

namespace {

constexpr double A = AudioEffect_SmoothingCoefficient;

class AudioEffectTest : public ::testing::Test {
protected:
    void SetUp() override { Zqal_InstallDefaultHooks(); }
};

std::shared_ptr<AudioEffect> Make(int32_t kind, std::vector<double> values = {}, AudioFormat format = {48000, 2})
{
    return AudioEffect_Create(kind, values.empty() ? nullptr : values.data(), static_cast<int32_t>(values.size()),
                              format);
}

// One channel, one sample per frame.
std::vector<float> Mono(AudioEffect& effect, std::vector<float> samples)
{
    effect.Process(samples.data(), 1, static_cast<int32_t>(samples.size()));
    return samples;
}

TEST_F(AudioEffectTest, EveryKindIsMadeWithItsTableAndUnknownKindsGiveNothing)
{
    const struct {
        int32_t kind;
        int32_t params;
        const char* last;
    } kinds[] = {{0, 5, "mix"},   {1, 4, "mix"},  {2, 2, "gain"}, {3, 3, "q"},    {4, 3, "q"},      {5, 4, "mix"},
                 {6, 5, "shape"}, {7, 4, "gain"}, {8, 4, "gain"}, {9, 4, "gain"}, {10, 1, "bypass"}, {11, 7, "outgain"}};
    for (const auto& k : kinds) {
        int32_t count = 0;
        const AudioEffectParamInfo* table = AudioEffect_Params(k.kind, &count);
        ASSERT_EQ(count, k.params) << k.kind;
        EXPECT_STREQ(table[0].name, "bypass");
        EXPECT_STREQ(table[count - 1].name, k.last) << k.kind;
        std::shared_ptr<AudioEffect> effect = Make(k.kind);
        ASSERT_TRUE(effect) << k.kind;
        EXPECT_FALSE(effect->IsBypassed());
    }
    EXPECT_FALSE(Make(12));
    EXPECT_FALSE(Make(-1));
    int32_t count = 5;
    EXPECT_EQ(AudioEffect_Params(12, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(AudioEffectTest, BypassAndClampingRules)
{
    std::shared_ptr<AudioEffect> gain = Make(AudioEffect_Gain);
    const struct {
        double value;
        bool bypassed;
    } bypass[] = {{0.3, true}, {0, false}, {1, true}, {-5, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& b : bypass) {
        gain->SetParam(0, b.value);
        EXPECT_EQ(gain->IsBypassed(), b.bypassed) << b.value;
    }
    auto crusher = std::static_pointer_cast<BitcrusherEffect>(Make(AudioEffect_Bitcrusher));
    EXPECT_EQ(crusher->GetFactor(), 20);
    EXPECT_EQ(crusher->GetResolution(), 8);
    const struct {
        double factor;
        int32_t stored;
    } factors[] = {{7.9, 7}, {500, 100}, {0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}, {-3, 1}};
    for (const auto& f : factors) {
        crusher->SetParam(BitcrusherEffect::Factor, f.factor);
        EXPECT_EQ(crusher->GetFactor(), f.stored) << f.factor;
    }
    // An index the kind does not have is ignored.
    crusher->SetParam(9, 1.0);
    crusher->SetParam(-1, 1.0);
    EXPECT_EQ(crusher->GetFactor(), 1);
}

TEST_F(AudioEffectTest, GainIsSmoothedAndRampsCompleteIn720Frames)
{
    std::shared_ptr<AudioEffect> gain = Make(AudioEffect_Gain, {0, 1.0});
    gain->SetParam(GainEffect::Gain, 0.0);
    const std::vector<float> out = Mono(*gain, std::vector<float>(100, 1.0f));
    for (int n = 1; n <= 100; ++n) ASSERT_NEAR(out[n - 1], std::pow(A, n), 1e-6) << n;
    EXPECT_NEAR(out[99], 0.073, 1e-3);

    EffectRamp ramp(0.0f);
    ramp.SetTarget(1.0f);
    for (int n = 1; n < 720; ++n) ASSERT_NEAR(ramp.Next(), n / 720.0, 1e-5) << n;
    EXPECT_NE(ramp.Current(), 1.0f);
    EXPECT_EQ(ramp.Next(), 1.0f); // frame 720 lands on the target exactly
    EXPECT_EQ(ramp.Next(), 1.0f);
    // A new target midway starts a fresh ramp from where the value is.
    ramp.SetTarget(0.0f);
    for (int n = 0; n < 360; ++n) ramp.Next();
    ramp.SetTarget(1.0f);
    EXPECT_NEAR(ramp.Next(), 0.5 + 0.5 / 720, 1e-5);
}

TEST_F(AudioEffectTest, BitcrusherQuantisesTowardsTheSignAndHoldsForFactorFrames)
{
    // Resolution 2: q = 2, so positive values step by 1 and negative by 1/2.
    std::shared_ptr<AudioEffect> crusher = Make(AudioEffect_Bitcrusher, {0, 1.0, 1, 2, 1.0});
    const std::vector<float> out = Mono(*crusher, {0.6f, -0.6f, 0.2f, 2.0f, -0.3f});
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_FLOAT_EQ(out[3], 1.0f); // clamped to 1 first
    EXPECT_FLOAT_EQ(out[4], -0.5f); // -0.6 rounds half away from zero

    std::shared_ptr<AudioEffect> held = Make(AudioEffect_Bitcrusher, {0, 1.0, 4, 16, 1.0});
    std::vector<float> rampIn(12);
    for (size_t n = 0; n < rampIn.size(); ++n) rampIn[n] = 0.05f * static_cast<float>(n);
    const std::vector<float> steps = Mono(*held, rampIn);
    for (size_t n = 0; n < steps.size(); ++n) EXPECT_NEAR(steps[n], rampIn[n - n % 4], 1e-4) << n;

    // Mix 0.5 blends dry and crushed halves.
    std::shared_ptr<AudioEffect> half = Make(AudioEffect_Bitcrusher, {0, 1.0, 1, 2, 0.5});
    EXPECT_FLOAT_EQ(Mono(*half, {0.6f})[0], 0.8f);
}

TEST_F(AudioEffectTest, DelayTimingFeedbackAndLine)
{
    // Time 0: each sample comes back one frame late.
    std::shared_ptr<AudioEffect> late = Make(AudioEffect_Delay, {0, 0.0, 0.0, 1.0}, {48000, 1});
    const std::vector<float> out = Mono(*late, {1.0f, 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(out, (std::vector<float>{0.0f, 1.0f, 0.5f, 0.0f}));

    // Feedback 1: an impulse repeats every floor(d) + 1 frames without decay.
    const double time = 0.0078125; // 375 frames at 48 kHz, exact in a float
    std::shared_ptr<AudioEffect> echo = Make(AudioEffect_Delay, {0, time, 1.0, 1.0}, {48000, 1});
    std::vector<float> in(376 * 4, 0.0f);
    in[0] = 1.0f;
    const std::vector<float> repeats = Mono(*echo, in);
    for (size_t n = 0; n < repeats.size(); ++n)
        ASSERT_FLOAT_EQ(repeats[n], n > 0 && n % 376 == 0 ? 1.0f : 0.0f) << n;

    auto line = std::static_pointer_cast<DelayEffect>(Make(AudioEffect_Delay, {0, 5.0}, {48000, 2}));
    EXPECT_EQ(line->GetLineFrames(), 240001);
    EXPECT_EQ(line->GetLineChannels(), 2);
    line->Reset({44100, 1});
    EXPECT_EQ(line->GetLineFrames(), 220501);

    // A wider device mixes before its format reaches the effect: the channels
    // the line has no room for pass untouched.
    std::shared_ptr<AudioEffect> narrow = Make(AudioEffect_Delay, {0, 0.0, 0.0, 1.0}, {48000, 2});
    std::vector<float> wide(6 * 3, 0.25f);
    narrow->Process(wide.data(), 6, 3);
    for (int32_t f = 0; f < 3; ++f)
        for (int32_t c = 2; c < 6; ++c) EXPECT_EQ(wide[f * 6 + c], 0.25f);
    EXPECT_EQ(wide[0], 0.0f);
    EXPECT_EQ(wide[6], 0.25f);

    // A time change reaches its target exactly 720 frames later: an impulse
    // sent then comes back after floor(d) + 1 frames of the new time.
    auto moving = Make(AudioEffect_Delay, {0, 0.0, 0.0, 1.0}, {48000, 1});
    moving->SetParam(DelayEffect::Time, time);
    Mono(*moving, std::vector<float>(720, 0.0f));
    std::vector<float> after(400, 0.0f);
    after[0] = 1.0f;
    const std::vector<float> heard = Mono(*moving, after);
    EXPECT_FLOAT_EQ(heard[376], 1.0f);
    moving->SetParam(DelayEffect::Time, std::numeric_limits<double>::quiet_NaN()); // becomes 0, no fault
    Mono(*moving, std::vector<float>(800, 0.5f));
}

TEST_F(AudioEffectTest, CompressorReducesOnlyAboveTheThresholdByTheRatio)
{
    std::vector<float> sine(4800);
    for (size_t n = 0; n < sine.size(); ++n)
        sine[n] = static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(n) / 48000));
    // Ratio 1 never reduces; threshold 1 never sees a full-scale frame above
    // it. Only the in and out gains apply.
    const struct {
        std::vector<double> values;
        double scale;
    } plain[] = {{{0, 2.0, 0.125, 1.0, 0.001, 0.01, 0.5}, 1.0}, {{0, 1.0, 1.0, 4.0, 0.001, 0.01, 0.5}, 0.5}};
    for (const auto& c : plain) {
        std::shared_ptr<AudioEffect> compressor = Make(AudioEffect_Compressor, c.values, {48000, 1});
        const std::vector<float> out = Mono(*compressor, sine);
        for (size_t n = 0; n < out.size(); ++n) ASSERT_NEAR(out[n], sine[n] * c.scale, 1e-6) << n;
    }
    // A constant full-scale input settles at the threshold's level raised by
    // 1/ratio of the excess: 20 log10(8) dB above it, a quarter kept.
    auto compressor = std::static_pointer_cast<CompressorEffect>(
        Make(AudioEffect_Compressor, {0, 1.0, 0.125, 4.0, 0.001, 0.01, 1.0}, {48000, 1}));
    const std::vector<float> out = Mono(*compressor, std::vector<float>(48000, 1.0f));
    EXPECT_NEAR(compressor->GetEnvelope(), 20 * std::log10(8.0), 1e-6);
    EXPECT_NEAR(out.back(), std::pow(0.125, 0.75), 1e-6);
    EXPECT_LT(out[10], 1.0f); // the attack has begun within a few frames
    EXPECT_GT(out[10], out.back());
    // Bypassed: untouched, though the envelope keeps following.
    compressor->SetParam(0, 1);
    EXPECT_EQ(Mono(*compressor, {0.9f, 0.9f}), (std::vector<float>{0.9f, 0.9f}));
}

TEST_F(AudioEffectTest, TremoloShapesAndOffsets)
{
    // Intensity 0 passes the signal; the square shape at intensity 1 gates it
    // every half cycle.
    std::shared_ptr<AudioEffect> none = Make(AudioEffect_Tremolo, {0, 5.0, 0.0, 0.0, 0}, {48000, 1});
    const std::vector<float> ones(48000, 1.0f);
    EXPECT_EQ(Mono(*none, ones), ones);
    std::shared_ptr<AudioEffect> gate = Make(AudioEffect_Tremolo, {0, 1.0, 1.0, 0.0, 3}, {48000, 1});
    const std::vector<float> gated = Mono(*gate, ones);
    EXPECT_EQ(gated[100], 0.0f);
    EXPECT_EQ(gated[23000], 0.0f);
    EXPECT_EQ(gated[25000], 1.0f);
    EXPECT_EQ(gated[47000], 1.0f);

    // Offset 0.5 runs the right channel half a cycle ahead of the left.
    auto stereo = std::static_pointer_cast<TremoloEffect>(Make(AudioEffect_Tremolo, {0, 2.0, 1.0, 0.5, 1}));
    EXPECT_NEAR(stereo->GetOscillator(1).GetPhase() - stereo->GetOscillator(0).GetPhase(), 0.5, 1e-12);
    std::vector<float> frames(2 * 1000, 1.0f);
    stereo->Process(frames.data(), 2, 1000);
    const double increment = 2.0 / 48000;
    EXPECT_NEAR(frames[2 * 999], 999 * increment, 1e-4); // sawtooth: the phase itself
    EXPECT_NEAR(frames[2 * 999 + 1], 0.5 + 999 * increment, 1e-4);
    // A device-rate change keeps the channels half a cycle apart.
    stereo->Reset({44100, 2});
    EXPECT_NEAR(stereo->GetOscillator(1).GetPhase() - stereo->GetOscillator(0).GetPhase(), 0.5, 1e-12);

    // The square's table between entries 255 (0) and 256 (1) interpolates.
    EffectLFO lfo;
    lfo.SetShape(3);
    lfo.SetPhase(0.25);
    EXPECT_EQ(lfo.NextValue(), 0.0);
    lfo.SetPhase(255.5 / 512);
    EXPECT_NEAR(lfo.NextValue(), 0.5, 1e-12);
    lfo.SetShape(2);
    lfo.SetPhase(0.5);
    EXPECT_NEAR(lfo.NextValue(), 1.0, 1e-12); // the sine's peak
}

TEST_F(AudioEffectTest, FilterFrequencyLimitsAndNeutralSettings)
{
    auto lowpass = std::static_pointer_cast<FilterEffect>(Make(AudioEffect_LPF2, {0, 30000, 1}));
    EXPECT_DOUBLE_EQ(lowpass->GetFrequency(), 21600);
    lowpass->SetParam(FilterEffect::Frequency, 5);
    EXPECT_DOUBLE_EQ(lowpass->GetFrequency(), 10);
    auto at44 = std::static_pointer_cast<FilterEffect>(Make(AudioEffect_HPF2, {0, 21000}, {44100, 2}));
    EXPECT_DOUBLE_EQ(at44->GetFrequency(), 19845);

    // A peaking band or shelf with gain 1 passes the signal unchanged.
    for (int32_t kind : {AudioEffect_PeakEQ, AudioEffect_LoShelf, AudioEffect_HiShelf}) {
        std::shared_ptr<AudioEffect> flat = Make(kind, {0, 1000, 2, 1.0}, {48000, 1});
        std::vector<float> noise(256);
        for (size_t n = 0; n < noise.size(); ++n) noise[n] = static_cast<float>((n * 7919 % 200) / 100.0 - 1.0);
        const std::vector<float> out = Mono(*flat, noise);
        for (size_t n = 0; n < out.size(); ++n) ASSERT_NEAR(out[n], noise[n], 1e-5) << kind << " " << n;
    }
    // A high-pass removes a constant input after the transient.
    std::shared_ptr<AudioEffect> highpass = Make(AudioEffect_HPF2, {0, 200, 1}, {48000, 1});
    EXPECT_NEAR(Mono(*highpass, std::vector<float>(48000, 1.0f)).back(), 0.0f, 1e-6);
    // Bypassed: the memories advance, so turning it back on continues the
    // filter's response rather than restarting it.
    std::shared_ptr<AudioEffect> a = Make(AudioEffect_LPF2, {0, 500, 1}, {48000, 1});
    std::shared_ptr<AudioEffect> b = Make(AudioEffect_LPF2, {1, 500, 1}, {48000, 1});
    const std::vector<float> step(100, 1.0f);
    Mono(*a, step);
    EXPECT_EQ(Mono(*b, step), step);
    b->SetParam(0, 0);
    EXPECT_EQ(Mono(*a, {1.0f}), Mono(*b, {1.0f}));
}

TEST_F(AudioEffectTest, ReverbTuningTailsAndResets)
{
    auto reverb = std::static_pointer_cast<Reverb1Effect>(Make(AudioEffect_Reverb1, {0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(reverb->GetCombLength(0, 0), 1215); // round(1116 x 48000 / 44100)
    EXPECT_EQ(reverb->GetCombLength(1, 0), 1240);
    EXPECT_FLOAT_EQ(reverb->GetRoomSize(), 0.98f);
    EXPECT_FLOAT_EQ(reverb->GetDamping(), 0.0f);

    std::vector<float> impulse(2 * 3000, 0.0f);
    impulse[0] = impulse[1] = 1.0f;
    reverb->Process(impulse.data(), 2, 3000);
    const auto tail = [&] {
        std::vector<float> quiet(6 * 2000, 0.0f);
        reverb->Process(quiet.data(), 6, 2000);
        float peak[6] = {};
        for (size_t i = 0; i < quiet.size(); ++i) peak[i % 6] = std::max(peak[i % 6], std::fabs(quiet[i]));
        return std::vector<float>(peak, peak + 6);
    };
    // More channels at the same rate: the first two keep their tails.
    reverb->Reset({48000, 6});
    EXPECT_EQ(reverb->GetChannels(), 6);
    std::vector<float> kept = tail();
    EXPECT_GT(kept[0], 1e-4f);
    EXPECT_GT(kept[1], 1e-4f);
    EXPECT_EQ(kept[2], 0.0f);
    // A new rate clears every tail.
    reverb->Reset({44100, 6});
    EXPECT_EQ(reverb->GetCombLength(0, 0), 1116);
    EXPECT_EQ(tail(), std::vector<float>(6, 0.0f));
    // Bypassed, it outputs the dry signal.
    reverb->SetParam(0, 1);
    std::vector<float> dry(6 * 10, 0.3f);
    reverb->Process(dry.data(), 6, 10);
    EXPECT_EQ(dry, std::vector<float>(60, 0.3f));
}

TEST_F(AudioEffectTest, EveryKindLeavesSamplesUnchangedWhileBypassed)
{
    for (int32_t kind = 0; kind < 12; ++kind) {
        std::shared_ptr<AudioEffect> effect = Make(kind);
        effect->SetParam(0, 1);
        std::vector<float> samples(2 * 2000);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(std::sin(0.01 * i));
        std::vector<float> out = samples;
        effect->Process(out.data(), 2, 2000);
        EXPECT_EQ(out, samples) << kind;
    }
}

TEST_F(AudioEffectTest, EqualiserRunsItsChildrenInOrderAndDiscardsThemWhenBypassed)
{
    auto eq = std::static_pointer_cast<EQEffect>(Make(AudioEffect_EQ));
    std::shared_ptr<AudioEffect> crush = Make(AudioEffect_Bitcrusher, {0, 1.0, 1, 2, 1.0});
    std::shared_ptr<AudioEffect> half = Make(AudioEffect_Gain, {0, 0.5});
    // Crushing then halving differs from halving then crushing.
    eq->SetChild(0, crush);
    eq->SetChild(3, half);
    EXPECT_FLOAT_EQ(Mono(*eq, {0.6f})[0], 0.5f);
    eq->SetChild(0, half);
    eq->SetChild(3, crush);
    EXPECT_FLOAT_EQ(Mono(*eq, {0.6f})[0], 0.0f);
    eq->SetChild(8, half); // outside the slots: ignored
    eq->SetChild(-1, half);

    // Bypassed, the output is the input, but the children still advance.
    std::shared_ptr<AudioEffect> fading = Make(AudioEffect_Gain, {0, 1.0});
    eq->SetChild(0, fading);
    eq->SetChild(3, nullptr);
    fading->SetParam(GainEffect::Gain, 0.0);
    eq->SetParam(0, 1);
    EXPECT_EQ(Mono(*eq, std::vector<float>(100, 1.0f)), std::vector<float>(100, 1.0f));
    eq->SetParam(0, 0);
    EXPECT_NEAR(Mono(*eq, {1.0f})[0], std::pow(A, 101), 1e-6);

    // A child removed from the slot lives on while others hold it.
    std::weak_ptr<AudioEffect> watch = fading;
    eq->SetChild(0, nullptr);
    EXPECT_FALSE(watch.expired());
    fading.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioEffectTest, ABusWithEverySlotFilledMixesAsItsEffectsInOrderThenItsGain)
{
    ZqalScene scene;
    BusRegistry& registry = *scene.registry;
    MixerBus* main = registry.GetMainBus();
    const std::vector<std::pair<int32_t, std::vector<double>>> chain = {
        {AudioEffect_LPF2, {0, 3000, 1}},        {AudioEffect_Bitcrusher, {0, 1.0, 2, 6, 0.5}},
        {AudioEffect_Delay, {0, 0.001, 0.3, 0.4}}, {AudioEffect_Compressor, {0, 1.5}},
        {AudioEffect_Tremolo, {0, 7, 0.5}},       {AudioEffect_PeakEQ, {0, 800, 2, 2.0}},
        {AudioEffect_Reverb1, {}},                {AudioEffect_Gain, {0, 0.8}},
    };
    std::vector<std::shared_ptr<AudioEffect>> apart;
    for (int32_t slot = 0; slot < 8; ++slot) {
        const auto& [kind, values] = chain[slot];
        const int32_t id = registry.CreateEffect(kind, values.data(), static_cast<int32_t>(values.size()));
        ASSERT_GE(id, 0);
        main->SetEffect(slot, registry.FindEffect(id));
        apart.push_back(Make(kind, values));
    }
    main->SetGain(0.5);
    GainEffect gainApart(1.0);
    gainApart.SetParam(GainEffect::Gain, 0.5);

    constexpr int32_t Frames = 480;
    for (int block = 0; block < 20; ++block) {
        registry.ShapeBuffers(2, 2, Frames);
        std::vector<float> expected(2 * Frames);
        for (int32_t i = 0; i < 2 * Frames; ++i) {
            const auto x = static_cast<float>(0.7 * std::sin(0.013 * (block * 2 * Frames + i)));
            main->GetBuffer().Set(i % 2, i / 2, x);
            expected[i] = x;
        }
        for (auto& effect : apart) effect->Process(expected.data(), 2, Frames);
        gainApart.Process(expected.data(), 2, Frames);
        std::vector<float> out(2 * Frames, 0.0f);
        registry.MixBuses(out.data(), 2, Frames);
        ASSERT_EQ(out, expected) << "block " << block;
    }
}

} // namespace

namespace {

TEST_F(AudioEffectTest, ADeviceFormatChangeResetsEveryFiledEffect)
{
    ZqalScene scene;
    BusRegistry& registry = *scene.registry;
    const double none[] = {0};
    const auto make = [&](int32_t kind) { return registry.FindEffect(registry.CreateEffect(kind, none, 1)); };
    auto delay = std::static_pointer_cast<DelayEffect>(make(AudioEffect_Delay));
    auto reverb = std::static_pointer_cast<Reverb1Effect>(make(AudioEffect_Reverb1));
    auto lowpass = std::static_pointer_cast<FilterEffect>(make(AudioEffect_LPF2));
    EXPECT_EQ(delay->GetLineFrames(), 240001);
    const BiquadCoefficients before = lowpass->GetCoefficients();
    registry.ResetEffects(44100, 6);
    EXPECT_EQ(delay->GetLineFrames(), 220501);
    EXPECT_EQ(delay->GetLineChannels(), 6);
    EXPECT_EQ(reverb->GetChannels(), 6);
    EXPECT_EQ(reverb->GetCombLength(5, 0), 1139);
    const BiquadCoefficients after = lowpass->GetCoefficients();
    const BiquadCoefficients expected = Biquad_Coefficients(AudioEffect_LPF2, 500, 1.5, 1.0, 44100);
    EXPECT_NE(before.b0, after.b0);
    EXPECT_DOUBLE_EQ(after.b0, expected.b0);
    EXPECT_DOUBLE_EQ(after.a2, expected.a2);
}

} // namespace
