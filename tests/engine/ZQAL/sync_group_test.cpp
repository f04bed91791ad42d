// Sync groups: tracks that start on the same sample, and the group's states
// with the lines refused transitions log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/SyncGroup.h"
#include "tests/support/ZqalLibrary.h"

namespace {

// Builds a sawtooth that is the same on every run: it climbs 37 a sample from -10000 and wraps
// before 10000, so each value fits an int16_t. Sample 270 is 9990 - 10000 = -10, and sample 541 is
// 20017 % 20000 - 10000 = -9983. Neighbouring samples always differ, which makes a shift of one
// sample visible in a mix.
std::vector<int16_t> SyncRamp(size_t samples)
{
    std::vector<int16_t> v(samples);
    for (size_t i = 0; i < samples; ++i) v[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    return v;
}

// Groups are driven through the ZQAL_ calls, while states and track counts are read straight from
// the SyncGroup object. The voice count is a constructor argument so that a derived fixture can
// starve the pool.
class SyncGroupTest : public ::testing::Test {
protected:
    explicit SyncGroupTest(int32_t voices = 128) : library(false, voices) {}

    // EXPECT is used because gtest's ASSERT macros can't appear in a function that returns a
    // value; after a failure the test carries on with whatever id holds.
    int32_t NewGroup(int32_t loop = 0)
    {
        int32_t id = -1;
        EXPECT_EQ(ZQAL_SyncGroupCreate(loop, &id), ZQAL_RESULT_OK);
        return id;
    }
    // Returns the track's position in the group, counted from 0 in the order of adding.
    int32_t Add(int32_t group, int32_t sound)
    {
        int32_t position = -1;
        EXPECT_EQ(ZQAL_SyncGroupAddSound(group, sound, &position), ZQAL_RESULT_OK);
        return position;
    }
    // The lookup result is dereferenced unchecked, so the id must belong to a group that hasn't
    // been freed.
    SyncGroup& Group(int32_t id) { return *StreamContext::Get()->GetSyncGroup(id); }
    bool Logged(const std::string& text) { return ZqalLog::Contains(text); }

    // gtest builds a new fixture for each test, so voices, assets and groups are set up afresh
    // through this member.
    ZqalLibrary library;
};

TEST_F(SyncGroupTest, TwoIdenticalTracksRenderAsTwiceOneTrack)
{
    // 12000 mono samples at 48000 last 0.25 s, or 25 blocks of 480 frames; the four blocks mixed
    // below stay well inside the sound.
    const int32_t sound = library.AddAsset("music", 0, 0.25f, Zqal_WavImage(SyncRamp(12000), 1, 48000));
    const int32_t group = NewGroup();
    EXPECT_EQ(Add(group, sound), 0);
    EXPECT_EQ(Add(group, sound), 1);
    ASSERT_EQ(ZQAL_SyncGroupPlay(group), ZQAL_RESULT_OK);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Playing);
    std::vector<float> together;
    for (int block = 0; block < 4; ++block) {
        const std::vector<float> out = library.MixFloat(480);
        together.insert(together.end(), out.begin(), out.end());
    }
    float seconds = 0;
    EXPECT_EQ(ZQAL_SyncGroupGetPlaybackPosition(group, &seconds), ZQAL_RESULT_OK);
    // 1920 frames are 0.04 s; the tolerance of 1e-4 s is just under five frames.
    EXPECT_NEAR(seconds, 4 * 480 / 48000.0, 1e-4);
    // Freed at once, so the single track below starts as the group did.
    ASSERT_EQ(ZQAL_SyncGroupFree(group), ZQAL_RESULT_OK);
    Audio_Play(AudioPlayRequest(sound, 1, false));
    std::vector<float> alone;
    for (int block = 0; block < 4; ++block) {
        const std::vector<float> out = library.MixFloat(480);
        alone.insert(alone.end(), out.begin(), out.end());
    }
    // Fatal on a mismatch, because the loop indexes both vectors by the size of one.
    ASSERT_EQ(together.size(), alone.size());
    float peak = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        // Tracks one sample apart would differ by 37 / 32768, about 0.001 before gain, on nearly
        // every sample, far beyond this tolerance.
        ASSERT_NEAR(together[i], 2 * alone[i], 1e-6) << i;
        peak = std::max(peak, std::fabs(alone[i]));
    }
    // Two silent renders would also pass the comparison above, so the single track must be clearly
    // audible.
    EXPECT_GT(peak, 0.1f);
}

// Walks one group through its states in sequence; each step relies on the state the previous one
// left.
TEST_F(SyncGroupTest, StatesAndRefusals)
{
    const int32_t sound = library.AddAsset("music", 0, 0.25f, Zqal_WavImage(SyncRamp(12000), 1, 48000));
    const int32_t group = NewGroup();
    float seconds = -1;
    EXPECT_EQ(ZQAL_SyncGroupGetPlaybackPosition(group, &seconds), ZQAL_RESULT_OK);
    EXPECT_EQ(seconds, 0.0f);

    // One clear serves the four refusals that follow, since each logs a different text.
    ZqalLog::Clear();
    ZQAL_SyncGroupPlay(group);
    EXPECT_TRUE(Logged("Error: Cannot play a sync group that contains no tracks\n"));
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopped);
    ZQAL_SyncGroupPause(group);
    EXPECT_TRUE(Logged("Error: Cannot pause a sync group that isn't playing\n"));
    ZQAL_SyncGroupResume(group);
    EXPECT_TRUE(Logged("Error: Cannot resume a sync group that isn't paused\n"));
    ZQAL_SyncGroupStop(group);
    EXPECT_TRUE(Logged("Error: Cannot stop a sync group that isn't playing\n"));

    Add(group, sound);
    ZQAL_SyncGroupPlay(group);
    library.MixFloat(480);
    int32_t position = -1;
    ZqalLog::Clear();
    ZQAL_SyncGroupAddSound(group, sound, &position);
    EXPECT_TRUE(Logged("Error: Cannot add assets to a sync group that isn't stopped\n"));
    // The refused add left the track list as it was.
    EXPECT_EQ(Group(group).GetTrackCount(), 1);
    ZQAL_SyncGroupPlay(group);
    EXPECT_TRUE(Logged("Error: Cannot play a sync group that isn't stopped\n"));

    uint8_t flag = 0;
    ZQAL_SyncGroupPause(group);
    EXPECT_EQ(ZQAL_SyncGroupIsPaused(group, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 1);
    // A paused group still counts as playing here, so this flag alone can't tell the two states
    // apart.
    EXPECT_EQ(ZQAL_SyncGroupIsPlaying(group, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 1);
    ZqalLog::Clear();
    ZQAL_SyncGroupPause(group);
    EXPECT_TRUE(Logged("Error: Cannot pause a sync group that isn't playing\n"));
    // Stopping a paused group stops every source at once.
    ZQAL_SyncGroupStop(group);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopped);
    // No block is mixed and no tick runs before this check, so the voices must be released within
    // the stop call itself.
    for (AudioNoise* voice : Audio_Voices()) EXPECT_FALSE(voice->active);

    // Stopping a playing group fades: stopping, then stopped once the fade
    // has run and the tick has looked.
    ZQAL_SyncGroupPlay(group);
    library.MixFloat(480);
    ZQAL_SyncGroupStop(group);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopping);
    // A track added while stopping plays with the others next time...
    EXPECT_EQ(Add(group, sound), 1);
    // ...and playing while stopping stops first, then plays again.
    ZQAL_SyncGroupPlay(group);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Playing);
    int32_t active = 0;
    for (AudioNoise* voice : Audio_Voices()) active += voice->active ? 1 : 0;
    // One voice for each track; a voice still held from the interrupted fade would make it three.
    EXPECT_EQ(active, 2);
    ZQAL_SyncGroupStop(group);
    // The fade has to finish within this one block, 10 ms at 48000.
    library.MixFloat(480);
    library.Tick();
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopped);

    // Played to the end, the group is stopped at the next tick.
    ZQAL_SyncGroupPlay(group);
    // 30 blocks are 14400 frames, past the 12000 of the sound, which runs out at the end of block
    // 25.
    for (int block = 0; block < 30; ++block) library.MixFloat(480);
    library.Tick();
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopped);
    EXPECT_EQ(ZQAL_SyncGroupIsPlaying(group, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 0);
}

TEST_F(SyncGroupTest, PauseAllAndResumeAllKeepAGroupTogether)
{
    const int32_t sound = library.AddAsset("music", 0, 0.25f, Zqal_WavImage(SyncRamp(12000), 1, 48000));
    const int32_t group = NewGroup(1);
    Add(group, sound);
    Add(group, sound);
    ZQAL_SyncGroupPlay(group);
    library.MixFloat(480);
    // The group isn't named in either call, yet its own state has to follow.
    EXPECT_EQ(ZQAL_AudioPauseAll(), ZQAL_RESULT_OK);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Paused);
    EXPECT_EQ(ZQAL_AudioResumeAll(), ZQAL_RESULT_OK);
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Playing);
    // Looping: still playing well past the sound's end.
    for (int block = 0; block < 60; ++block) library.MixFloat(480);
    library.Tick();
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Playing);
    // Freeing a playing group stops its tracks.
    EXPECT_EQ(ZQAL_SyncGroupFree(group), ZQAL_RESULT_OK);
    for (AudioNoise* voice : Audio_Voices()) EXPECT_FALSE(voice->active);
}

// With a single voice, a group of two tracks can get a voice for the first but not for the second.
class SyncGroupOneVoiceTest : public SyncGroupTest {
protected:
    SyncGroupOneVoiceTest() : SyncGroupTest(1) {}
};

TEST_F(SyncGroupOneVoiceTest, AFailedPlayGivesBackTheVoicesItTook)
{
    const int32_t sound = library.AddAsset("music", 0, 0.25f, Zqal_WavImage(SyncRamp(12000), 1, 48000));
    const int32_t group = NewGroup();
    Add(group, sound);
    Add(group, sound);
    ZqalLog::Clear();
    ZQAL_SyncGroupPlay(group);
    EXPECT_TRUE(Logged("Error: Failed to play sync group - could not acquire voice for channel\n"));
    EXPECT_EQ(Group(group).GetState(), SyncGroup::Stopped);
    // Fatal, because the lines below index the first voice.
    ASSERT_EQ(Audio_Voices().size(), 1u);
    EXPECT_FALSE(Audio_Voices()[0]->active);
    // The voice plays other sounds, with no sync master left on its source.
    const int32_t voice = Audio_Play(AudioPlayRequest(sound, 1, false));
    ASSERT_GT(voice, 0);
    // Starts at 0, so reading -1 shows that the query wrote it.
    int32_t master = 0;
    ZQOpenAL::SourceGetInt(Audio_Voices()[0]->SourceName(), AL_SYNC_MASTER, &master);
    EXPECT_EQ(master, -1);
    library.MixFloat(480);
    EXPECT_EQ(library.State(Audio_Voices()[0]->SourceName()), AL_PLAYING);
}

} // namespace
