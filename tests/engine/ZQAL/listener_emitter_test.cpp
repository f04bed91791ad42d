// The listener and emitters: their defaults, when their settings reach the
// source layer, and how emitters keep their voices and buses.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "tests/support/ZqalLibrary.h"

namespace {

class AudioListenerTest : public ::testing::Test {
protected:
    ZqalLibrary library;
};

TEST_F(AudioListenerTest, DefaultsAndWhenSettingsReachTheContext)
{
    AudioListener* listener = AudioListener_Get();
    ASSERT_NE(listener, nullptr);
    const float zero[3] = {};
    const float at[3] = {0, 0, -1};
    const float up[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listener->GetPosition()[i], zero[i]);
        EXPECT_EQ(listener->GetVelocity()[i], zero[i]);
        EXPECT_EQ(listener->GetAt()[i], at[i]);
        EXPECT_EQ(listener->GetUp()[i], up[i]);
    }
    EXPECT_EQ(listener->GetGain(), 1.0f);
    EXPECT_TRUE(listener->HasChanged());

    // Before the tick the context keeps its own values, except the gain.
    listener->SetPosition(1, 2, 3);
    listener->SetVelocity(4, 5, 6);
    listener->SetOrientation(0, 0, 1, 0, 1, 0);
    listener->SetGain(0.5f);
    const ALCcontext& context = *library.context;
    EXPECT_EQ(context.listenerPosition[0], 0.0f);
    EXPECT_EQ(context.listenerAt[2], -1.0f);
    EXPECT_EQ(context.listenerGain, 0.5f);
    listener->Update();
    EXPECT_FALSE(listener->HasChanged());
    EXPECT_EQ(context.listenerPosition[2], 3.0f);
    EXPECT_EQ(context.listenerVelocity[1], 5.0f);
    EXPECT_EQ(context.listenerAt[2], 1.0f);
    EXPECT_EQ(context.listenerUp[1], 1.0f);
    EXPECT_EQ(context.listenerUp[2], 0.0f);
    // An orientation set between two ticks reaches the next one.
    listener->SetOrientation(1, 0, 0, 0, 1, 0);
    EXPECT_EQ(context.listenerAt[0], 0.0f);
    library.Tick();
    EXPECT_EQ(context.listenerAt[0], 1.0f);
    // The layer's error check names the step when the context refuses.
    listener->SetGain(-1.0f);
    EXPECT_TRUE(ZqalLog::Contains("After: Setting listener gain"));
    EXPECT_TRUE(ZqalLog::Contains("In file: ZQAL/src/Audio_Listener"));
}

TEST_F(AudioListenerTest, EmittersStartFromTheirDefaultsOnTheMainBus)
{
    AudioListener_SetGlobalMask(5);
    const int32_t index = AudioEmitters_Create();
    EXPECT_EQ(index, 0);
    AudioEmitter* emitter = AudioEmitters_Find(index);
    EXPECT_TRUE(emitter->active);
    EXPECT_EQ(emitter->falloffReference, 100.0f);
    EXPECT_EQ(emitter->falloffMax, 100000.0f);
    EXPECT_EQ(emitter->falloffFactor, 1.0f);
    EXPECT_EQ(emitter->gain.GetCurrent(), 1.0f);
    EXPECT_EQ(emitter->pitch, 1.0f);
    EXPECT_EQ(emitter->listenerMask, 5);
    EXPECT_EQ(emitter->GetBus(), library.registry->GetMainBus());

    // A freed slot is reset for the next emitter.
    emitter->falloffReference = 3;
    emitter->gain.SetTarget(0.2f, 0);
    const int32_t bus = library.registry->CreateBus();
    library.registry->RouteEmitter(emitter, library.registry->FindBus(bus));
    EXPECT_TRUE(AudioEmitters_Free(index));
    EXPECT_FALSE(AudioEmitters_Free(index));
    EXPECT_EQ(emitter->GetBus(), library.registry->GetMainBus());
    EXPECT_EQ(AudioEmitters_Create(), index);
    EXPECT_EQ(emitter->falloffReference, 100.0f);
    EXPECT_EQ(emitter->gain.GetCurrent(), 1.0f);
    EXPECT_EQ(AudioEmitters_Create(), 1);
}

TEST_F(AudioListenerTest, EmittersKeepTheirVoicesAndCarryThemAlong)
{
    const std::vector<int16_t> samples(4800, 1000);
    const int32_t sound = library.AddAsset("tone", 0, 0.1f, Zqal_WavImage(samples, 1, 48000));
    const int32_t index = AudioEmitters_Create();
    AudioEmitter* emitter = AudioEmitters_Find(index);
    const auto play = [&] { return Audio_FindVoice(Audio_Play(AudioPlayRequest(AudioPlay_OnEmitter, sound, 1, false, index))); };
    AudioNoise* first = play();
    AudioNoise* second = play();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(emitter->GetVoices().size(), 2u);
    EXPECT_EQ(first->emitter, emitter);

    // A finished voice's slot is reused.
    Audio_StopSoundNoise(first, true);
    EXPECT_EQ(first->emitter, nullptr);
    EXPECT_EQ(emitter->GetVoices()[0], nullptr);
    AudioNoise* third = play();
    EXPECT_EQ(emitter->GetVoices()[0], third);
    EXPECT_EQ(emitter->GetVoices().size(), 2u);
    third->active = false; // as a voice that has ended and not yet been released
    AudioNoise* fourth = play();
    EXPECT_EQ(emitter->GetVoices()[0], fourth);

    // Moving the emitter to a bus moves the sources of the voices it carries.
    MixerBus* bus = library.registry->FindBus(library.registry->CreateBus());
    library.registry->RouteEmitter(emitter, bus);
    EXPECT_EQ(library.Record(second->SourceName())->bus, bus);
    EXPECT_EQ(library.Record(fourth->SourceName())->bus, bus);

    // The tick copies the emitter's place and motion to its voices' sources;
    // the falloff and gain shares reach them as set.
    emitter->position[0] = 9;
    emitter->velocity[1] = -2;
    library.Tick();
    EXPECT_EQ(library.Record(second->SourceName())->position[0], 9.0f);
    EXPECT_EQ(library.Record(second->SourceName())->velocity[1], -2.0f);
    emitter->gain.SetTarget(0.25f, 0);
    library.Tick();
    EXPECT_EQ(library.Record(second->SourceName())->targetGain, 0.25f);

    // Freeing the emitter stops its voices at once.
    EXPECT_TRUE(AudioEmitters_Free(index));
    EXPECT_FALSE(second->active);
    EXPECT_FALSE(fourth->active);
    EXPECT_EQ(Audio_Play(AudioPlayRequest(AudioPlay_OnEmitter, sound, 1, false, index)), -1);
}

} // namespace
