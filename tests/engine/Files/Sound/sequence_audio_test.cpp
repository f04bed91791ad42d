// Audio tracks of sequences on the dummy output: a key's sound starts when
// the key becomes active and stops when it is left, a ping-pong reversal
// restarts it in the other direction, pausing pauses it, and a ninth effect
// track under one audio track is refused.

#include "tests/engine/Files/Sound/sound_test_support.h"

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

class SequenceAudioTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        CSequenceManager::Clear();
    }
    void TearDown() override
    {
        CSequenceManager::Clear();
        SoundTest::TearDown();
    }

    // A sequence of `length` frames (one per step) with one audio track
    // whose key plays sound 0 over [frame, frame + keyLength).
    CSequenceAudioTrack* Build(int32_t loopMode, float length, float frame, float keyLength)
    {
        sequence_ = CSequenceManager::CreateSequence();
        sequence_->length = length;
        sequence_->loopmode = loopMode;
        sequence_->playbackSpeed = 1.0f;
        sequence_->playbackSpeedType = 1;
        auto* track = new CSequenceAudioTrack();
        sequence_->AddTrack(track, true);
        auto* map = new ChannelMap();
        auto* key = new CAudioTrackKey();
        key->channel = 0;
        key->soundIndex = 0;
        key->playbackMode = 1;
        map->Insert(0, key);
        EXPECT_TRUE(track->GetKeyframeStore()->AddKeyframe(frame, keyLength, false, false, map));
        CSequenceInstance* instance = CSequenceManager::CreateInstance();
        instance->sequence = sequence_->index;
        element_.m_InstanceID = instance->id;
        return track;
    }
    CSequenceInstance* Instance() { return CSequenceManager::GetInstance(element_.m_InstanceID); }
    // The one audio state of the instance.
    AudioState& State()
    {
        AudioStateMap* map = Instance()->audioStates;
        for (int32_t i = 0; i < map->Capacity(); ++i) {
            if (AudioStateMap::IsUsed(*map->CellAt(i))) return map->CellAt(i)->value;
        }
        ADD_FAILURE() << "no audio state";
        static AudioState none;
        return none;
    }
    void Step() { CSequenceManager::UpdateElement(&element_, false); }

    CSequence* sequence_ = nullptr;
    CLayerSequenceElement element_;
};

TEST_F(SequenceAudioTest, KeysStartAndStopTheirSounds)
{
    Start();
    Build(0, 20.0f, 3.0f, 4.0f);
    Step(); // head 1: the emitter exists, nothing plays
    EXPECT_EQ(Instance()->audioStates->Count(), 1);
    EXPECT_TRUE(Audio_EmitterExists(State().emitter));
    EXPECT_EQ(State().sound, -1);
    Step();
    Step(); // head 3
    const int32_t sound = State().sound;
    ASSERT_GE(sound, 0);
    EXPECT_TRUE(Audio_SoundIsPlaying(sound));
    EXPECT_EQ(Instance()->activeTracks->soundIndex, sound);
    Step(); // still inside: the same sound
    EXPECT_EQ(State().sound, sound);

    Instance()->Pause();
    EXPECT_TRUE(Audio_SoundIsPaused(sound));
    Instance()->Play();
    EXPECT_FALSE(Audio_SoundIsPaused(sound));

    for (int32_t i = 0; i < 4; ++i) Step(); // head 8: past the key
    EXPECT_EQ(State().sound, -1);
    EXPECT_FALSE(Audio_SoundIsPlaying(sound));
}

TEST_F(SequenceAudioTest, APingPongReversalRestartsTheSoundBackwards)
{
    Start();
    Build(2, 10.0f, 5.0f, 5.0f);
    for (int32_t i = 0; i < 7; ++i) Step(); // head 7, forward
    const int32_t forward = State().sound;
    ASSERT_GE(forward, 0);
    EXPECT_EQ(State().startDirection, 1.0f);
    for (int32_t i = 0; i < 4; ++i) Step(); // bounced at 10: head 9, backward
    EXPECT_EQ(Instance()->headDirection, -1.0f);
    EXPECT_NE(State().sound, forward);
    EXPECT_GE(State().sound, 0);
    EXPECT_EQ(State().startDirection, -1.0f);
    EXPECT_FALSE(Audio_SoundIsPlaying(forward));
}

TEST_F(SequenceAudioTest, ANinthEffectTrackIsRefused)
{
    Start();
    CSequenceAudioTrack* track = Build(1, 20.0f, 0.0f, 20.0f);
    for (int32_t i = 0; i < 9; ++i) {
        auto* effect = new CSequenceAudioEffectTrack();
        effect->subType = 37; // delay
        track->AddChildTrack(effect, true);
    }
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Step(); }),
              "Failed to push effect to bus. Audio tracks cannot hold more than 8 audio effect tracks\n");
    AudioBusStruct* bus = AudioBus_FromObject(track->bus);
    ASSERT_NE(bus, nullptr);
    for (int32_t slot = 0; slot < AudioBusStruct_Slots; ++slot) EXPECT_NE(bus->GetEffect(slot), nullptr) << slot;
}

} // namespace
