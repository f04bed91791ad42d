#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/GainEffect.h"
#include "engine/ZQAL/src/GainRamp.h"
#include "tests/support/ZqalScene.h"

namespace {

class AudioBusTest : public ::testing::Test {
protected:
    void TearDown() override { Clock_SetSource(nullptr); }
};

TEST_F(AudioBusTest, AudioBufferShapesGrowOnlyAndClear)
{
    Zqal_InstallDefaultHooks();
    AudioBuffer buffer;
    buffer.Resize(0, -5);
    EXPECT_EQ(buffer.GetChannels(), 1);
    EXPECT_EQ(buffer.GetFrames(), 1);
    EXPECT_EQ(buffer.Get(0, 0), 0.0f);

    buffer.Resize(2, 1024);
    float* first = buffer.GetData();
    buffer.Set(1, 1023, 0.5f);
    buffer.Set(2, 0, 9.0f);  // outside: nothing
    buffer.Set(0, 1024, 9.0f);
    EXPECT_EQ(buffer.Get(1, 1023), 0.5f);
    EXPECT_EQ(buffer.Get(2, 0), 0.0f);
    EXPECT_EQ(buffer.Get(-1, 0), 0.0f);

    buffer.Resize(1, 512); // smaller: the allocation stays, the samples clear
    EXPECT_EQ(buffer.GetData(), first);
    EXPECT_EQ(buffer.Get(0, 511), 0.0f);
    // Same float count, but more frames than the allocation was made for.
    buffer.Resize(1, 2048);
    EXPECT_EQ(buffer.GetFrames(), 2048);
    EXPECT_EQ(buffer.Get(0, 2047), 0.0f);
}

TEST_F(AudioBusTest, GainRampsFollowTheClock)
{
    Zqal_InstallDefaultHooks();
    static int64_t now = 0;
    Clock_SetSource([] { return now; });

    GainRamp ramp(1.0f);
    now = 5'000'000'000;
    ramp.SetTarget(0.0f, 1000);
    EXPECT_TRUE(GainRamp::IsRunning(&ramp));
    now += 250'000'000;
    EXPECT_TRUE(ramp.Update());
    EXPECT_FLOAT_EQ(ramp.GetCurrent(), 0.75f);
    now += 750'000'000;
    GainRamp::UpdateRunning();
    EXPECT_EQ(ramp.GetCurrent(), 0.0f);
    EXPECT_FALSE(GainRamp::IsRunning(&ramp));

    // 0 ms jumps at once, and a later update is finished at once.
    ramp.SetTarget(0.6f, 0);
    EXPECT_EQ(ramp.GetCurrent(), 0.6f);
    EXPECT_FALSE(GainRamp::IsRunning(&ramp));
    EXPECT_FALSE(ramp.Update());

    // Ramps longer than 2,147 ms end when they should.
    ramp.SetTarget(1.6f, 5000);
    now += 2'500'000'000;
    EXPECT_TRUE(ramp.Update());
    EXPECT_NEAR(ramp.GetCurrent(), 1.1f, 1e-5);
    now += 2'500'000'000;
    EXPECT_FALSE(ramp.Update());
    EXPECT_EQ(ramp.GetCurrent(), 1.6f);

    // A new target replaces the running ramp; an owner going away unlists it.
    ramp.SetTarget(0.0f, 100);
    ramp.SetTarget(1.0f, 100);
    ramp.Release();
    EXPECT_FALSE(GainRamp::IsRunning(&ramp));
}

// A fade aimed again every frame, the tick running at the frame's time as
// the stepped clock of the game tests has it: each new ramp starts where the
// old one has got to, so the gain falls by a third of the way each frame
// (16.67 of 50 ms), and a jump after it lands at once.
TEST_F(AudioBusTest, ARampAimedAgainStartsFromWhereTheRunningOneIsNow)
{
    Zqal_InstallDefaultHooks();
    static int64_t now = 0;
    Clock_SetSource([] { return now; });
    constexpr int64_t frame = 16'666'667;

    GainRamp ramp(1.0f);
    now = 2'000'000'000;
    double expected = 1.0;
    for (int i = 0; i < 6; ++i) {
        ramp.SetTarget(0.0f, 50);
        EXPECT_NEAR(ramp.GetCurrent(), expected, 1e-5) << "frame " << i;
        GainRamp::UpdateRunning();
        now += frame;
        expected *= 1.0 - static_cast<double>(frame) / 50'000'000.0;
    }
    // Up again from there, never from the stale tick value.
    ramp.SetTarget(1.0f, 100);
    EXPECT_NEAR(ramp.GetCurrent(), expected, 1e-5);
    now += 50'000'000;
    EXPECT_TRUE(ramp.Update());
    EXPECT_NEAR(ramp.GetCurrent(), expected + (1.0 - expected) / 2, 1e-5);

    // A ramp past its end time but not yet ticked has reached its target.
    ramp.SetTarget(0.25f, 10);
    now += 20'000'000;
    ramp.SetTarget(0.75f, 0);
    EXPECT_EQ(ramp.GetCurrent(), 0.75f);
    ramp.SetTarget(0.0f, 10);
    now += 20'000'000;
    ramp.SetTarget(1.0f, 10);
    EXPECT_TRUE(GainRamp::IsRunning(&ramp));
    EXPECT_EQ(ramp.GetCurrent(), 0.0f);
    ramp.Release();
}

TEST_F(AudioBusTest, GainEffectSmoothsAndClamps)
{
    Zqal_InstallDefaultHooks();
    GainEffect gain(1.0);
    gain.SetParam(GainEffect::Gain, 0.0);
    std::vector<float> ones(100, 1.0f);
    gain.Process(ones.data(), 1, 100);
    // Frame n gets 1 * a^(n+1): the smoother moves before each frame.
    EXPECT_NEAR(ones[0], 0.9741598, 1e-6);
    EXPECT_NEAR(ones[99], std::pow(0.9741598463438948, 100), 1e-6);
    EXPECT_NEAR(ones[99], 0.073, 1e-3);

    gain.SetParam(GainEffect::Gain, -3.0);
    EXPECT_EQ(gain.GetGain(), 0.0);
    gain.SetParam(GainEffect::Gain, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(gain.GetGain(), 0.0);
    gain.SetParam(7, 5.0); // an index the kind does not have
    EXPECT_EQ(gain.GetGain(), 0.0);

    const struct {
        double value;
        bool bypassed;
    } bypass[] = {{0.3, true}, {0.0, false}, {-5.0, false}, {7.0, true}};
    for (const auto& b : bypass) {
        gain.SetParam(GainEffect::Bypass, b.value);
        EXPECT_EQ(gain.IsBypassed(), b.bypassed) << b.value;
    }
    // A bypassed gain leaves samples alone while its smoother moves on.
    std::vector<float> block(4, 0.5f);
    gain.Process(block.data(), 2, 2);
    EXPECT_EQ(block[3], 0.5f);

    EXPECT_FALSE(AudioEffect_Create(12, nullptr, 0, {}));
    const double values[] = {0.0, 2.5};
    auto made = AudioEffect_Create(AudioEffect_Gain, values, 2, {44100, 2});
    ASSERT_TRUE(made);
    EXPECT_EQ(static_cast<GainEffect&>(*made).GetGain(), 2.5);
    auto other = AudioEffect_Create(AudioEffect_Gain, nullptr, 0, {});
    EXPECT_EQ(static_cast<GainEffect&>(*other).GetGain(), 0.5); // the table's default
    EXPECT_EQ(other->GetId(), made->GetId() + 1);
}

TEST_F(AudioBusTest, BusesRunTheirEffectsOnlyWithEmittersAndTheMainBusAlways)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    BusRegistry& registry = *scene.registry;
    MixerBus* main = registry.GetMainBus();
    const int32_t idA = registry.CreateBus();
    const int32_t idB = registry.CreateBus();
    MixerBus* a = registry.FindBus(idA);
    MixerBus* b = registry.FindBus(idB);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(registry.FindBus(main->GetId()), main);
    EXPECT_EQ(registry.FindBus(9999), nullptr);

    // Halving effects in slot 3 of every bus; bus a has an emitter, b none.
    const double half[] = {0.0, 0.5};
    for (MixerBus* bus : {main, a, b}) {
        const int32_t id = registry.CreateEffect(AudioEffect_Gain, half, 2);
        bus->SetEffect(3, registry.FindEffect(id));
    }
    AudioEmitter emitter;
    registry.RouteEmitter(&emitter, a);
    EXPECT_EQ(emitter.GetBus(), a);
    ASSERT_EQ(a->GetEmitters().size(), 1u);

    constexpr int32_t frames = 4;
    registry.ShapeBuffers(1, 1, frames);
    for (int32_t f = 0; f < frames; ++f) {
        main->GetBuffer().Set(0, f, 1.0f);
        a->GetBuffer().Set(0, f, 1.0f);
        b->GetBuffer().Set(0, f, 1.0f);
    }
    // Take the smoothers to their targets first, so the block shows the
    // settled gains: feed silence for a while.
    for (int i = 0; i < 2000; ++i) {
        std::vector<float> zero(frames, 0.0f);
        for (MixerBus* bus : {main, a, b}) bus->GetEffect(3)->Process(zero.data(), 1, frames);
    }
    std::vector<float> out(frames, 0.0f);
    registry.MixBuses(out.data(), 1, frames);
    // main: (1 + a: 1 * 0.5 + b: 1 unprocessed) * 0.5
    EXPECT_NEAR(out[frames - 1], (1.0f + 0.5f + 1.0f) * 0.5f, 1e-5);

    // A bypassed bus adds its buffer untouched; a bypassed main bus too.
    a->SetBypass(1);
    main->SetBypass(1);
    registry.ShapeBuffers(1, 1, frames);
    main->GetBuffer().Set(0, 0, 1.0f);
    a->GetBuffer().Set(0, 0, 1.0f);
    std::fill(out.begin(), out.end(), 0.0f);
    registry.MixBuses(out.data(), 1, frames);
    EXPECT_NEAR(out[0], 2.0f, 1e-6);

    // Destroying a bus sends its emitters to the main bus.
    registry.DestroyBus(a);
    EXPECT_EQ(emitter.GetBus(), main);
    // ...and onto its list, so moving the emitter later takes it off again.
    const auto& onMain = main->GetEmitters();
    EXPECT_EQ(std::count(onMain.begin(), onMain.end(), &emitter), 1);
    EXPECT_EQ(registry.FindBus(idA), nullptr);
    registry.DestroyBus(main); // never in the list: nothing happens
    EXPECT_EQ(registry.GetMainBus(), main);
}

TEST_F(AudioBusTest, EffectSlotsFilingAndReset)
{
    ZqalScene scene;
    BusRegistry& registry = *scene.registry;
    MixerBus* main = registry.GetMainBus();
    const double values[] = {0.0, 0.25};
    const int32_t id = registry.CreateEffect(AudioEffect_Gain, values, 2);
    EXPECT_EQ(registry.CreateEffect(42, values, 2), -1);
    std::weak_ptr<AudioEffect> watch = registry.FindEffect(id);
    main->SetEffect(0, registry.FindEffect(id));
    main->SetEffect(8, registry.FindEffect(id)); // outside 0-7: dropped
    main->SetEffect(-1, registry.FindEffect(id));
    EXPECT_EQ(main->GetEffect(0).get(), watch.lock().get());
    EXPECT_FALSE(main->GetEffect(8));

    // The registry and the slot each hold the effect.
    registry.DestroyEffect(id);
    EXPECT_FALSE(registry.FindEffect(id));
    EXPECT_FALSE(watch.expired());
    main->SetEffect(0, nullptr);
    EXPECT_TRUE(watch.expired());

    registry.ResetEffects(44100, 6); // the gain kind keeps nothing of the format
    main->SetGain(0.5);
    EXPECT_EQ(main->GetGain(), 0.5);
    main->SetGain(-2.0);
    EXPECT_EQ(main->GetGain(), 0.0);
}

TEST_F(AudioBusTest, SourcesOnABusAreMixedThroughIt)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    BusRegistry& registry = *scene.registry;
    MixerBus* bus = registry.FindBus(registry.CreateBus());
    AudioEmitter emitter;
    registry.RouteEmitter(&emitter, bus);
    bus->SetGain(0.5);
    // Let the bus gain settle.
    for (int i = 0; i < 20; ++i) scene.MixFloat(100);

    const std::vector<float> ones(1000, 1.0f);
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, ones, 48000);
    const uint32_t onBus = scene.Play(buffer);
    ZQOpenAL::SourceSetPointer(onBus, AL_SOURCE_BUS, bus);
    const uint32_t onMain = scene.Play(buffer, 0.25f);
    const std::vector<float> out = scene.MixFloat(50);
    EXPECT_NEAR(out[49], 1.0f * 0.5f + 0.25f, 1e-5);
    EXPECT_EQ(scene.Record(onMain)->bus, registry.GetMainBus()); // stored at mixing time
}

} // namespace

namespace {

TEST_F(AudioBusTest, EveryRegistryNumbersItsBusesFromTheMainBusAtZero)
{
    // As after the library quits and starts again: a second registry.
    for (int run = 0; run < 2; ++run) {
        ZqalScene scene;
        EXPECT_EQ(scene.registry->GetMainBus()->GetId(), 0) << run;
        EXPECT_EQ(scene.registry->CreateBus(), 1) << run;
    }
}

} // namespace
