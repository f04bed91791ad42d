// Mix controls and pattern queries: a mix's glide against the model, the
// clamps and the rate threshold, the voice count, metadata, the functions
// over all of a mix's voices, tagged sounds into a mix, and which patterns
// exist or play.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "tests/game/platter/PlatterFixture.h"

namespace platter_mix_controls_test {

using namespace kit;
using namespace platter_test;

Var gainLocalTarget{"__gainLocalTarget"}, gainLocalSpeed{"__gainLocalSpeed"}, pitchLocalTarget{"__pitchLocalTarget"};
Var pitchLocalSpeed{"__pitchLocalSpeed"};

class PlatterMixControlsTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddGameSounds();
        // Two sounds carry the tag "loud"; one carries "quiet" as well.
        Project().tags = std::vector<TagChunkEntry>{{2, 60, {"loud"}}, {2, 61, {"loud", "quiet"}}};
    }
};

TEST_F(PlatterMixControlsTest, AGlideFromOneToZeroAtRateOneTakesOneSecondOfFrames)
{
    ASSERT_TRUE(StartPlatter());
    const std::vector<double> gains = ModelNumbers("mix_glide_1_to_0_rate1_frames");
    ASSERT_EQ(gains.size(), 60u);
    // The first frame after the start is a short one.
    Frames(1);
    Value voice;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupMix("m"_s, 0.5);
                  game::PlatterSetupSound(SoundAsset{47}, 1, 1, true, "m"_s);
                  voice = game::PlatterPlay(SoundAsset{47});
                  game::PlatterMixSetGain("m"_s, 0, 1);
                  EXPECT_EQ(game::PlatterMixGetGain("m"_s).Real(), 1.0) << "not yet";
              }),
              "");
    for (size_t frame = 0; frame < gains.size(); ++frame) {
        Frames(1);
        EXPECT_EQ(Run([&] {
                      EXPECT_DOUBLE_EQ(game::PlatterMixGetGain("m"_s).Real(), gains[frame]) << frame;
                      // Its voices take base gain times local gain at every step.
                      EXPECT_DOUBLE_EQ(game::PlatterGetFinalGain(voice).Real(), 0.5 * gains[frame] / 2) << frame;
                  }),
                  "");
    }
    Frames(4);
    EXPECT_EQ(Run([&] { EXPECT_NEAR(calls::audio_sound_get_gain(voice).Real(), 0.0, 1e-6); }), "");
}

TEST_F(PlatterMixControlsTest, GainAndPitchAreClampedAndRatesAbove100AreAtOnce)
{
    ASSERT_TRUE(StartPlatter());
    struct Case {
        const char* what;
        bool pitch;
        double value, rate; // rate 0 stands for none given
        double now, target, speed;
    };
    const double inf = infinity;
    const std::vector<Case> cases = {
        {"gain -1", false, -1, 0, 0, 0, inf},          {"gain 0.5 at -1", false, 0.5, -1, 1, 0.5, 0.001},
        {"gain 0.5 at 100", false, 0.5, 100, 1, 0.5, 100}, {"gain 0.5 at 100.5", false, 0.5, 100.5, 0.5, 0.5, 100.5},
        {"pitch -1", true, -1, 0, 0, 0, inf},          {"pitch 2 at 100", true, 2, 100, 1, 2, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&] {
                      game::PlatterSetupMix("m"_s);
                      game::PlatterMixSetGain("m"_s, 1);
                      game::PlatterMixSetPitch("m"_s, 1);
                      const Value rate = c.rate == 0 ? Value() : Value(c.rate);
                      if (c.pitch) game::PlatterMixSetPitch("m"_s, c.value, rate);
                      else game::PlatterMixSetGain("m"_s, c.value, rate);
                      const Value mix = Mix("m");
                      const Value now = c.pitch ? game::PlatterMixGetPitch("m"_s) : game::PlatterMixGetGain("m"_s);
                      EXPECT_DOUBLE_EQ(now.Real(), c.now) << c.what;
                      EXPECT_DOUBLE_EQ(mix[c.pitch ? pitchLocalTarget : gainLocalTarget].get().Real(), c.target)
                          << c.what;
                      EXPECT_DOUBLE_EQ(mix[c.pitch ? pitchLocalSpeed : gainLocalSpeed].get().Real(), c.speed)
                          << c.what;
                  }),
                  "");
    }
}

TEST_F(PlatterMixControlsTest, TheVoicesOfAMix)
{
    ASSERT_TRUE(StartPlatter());
    Value sound, abstract;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupMix("m"_s, 1, undefined, undefined, undefined, Struct({}));
                  game::PlatterSetupMix("bare"_s);
                  EXPECT_TRUE(game::PlatterMixGetMetadata("m"_s, 5).IsStruct());
                  EXPECT_EQ(game::PlatterMixGetMetadata("bare"_s, 5).Real(), 5.0);
                  game::PlatterSetupSound(SoundAsset{47}, 1, 1, true, "m"_s);
                  sound = game::PlatterPlay(SoundAsset{47});
                  abstract = game::PlatterAbstract(1, 1, undefined, undefined, "m"_s);
                  // Pausing: a state that tests true pauses (as true), none resumes.
                  game::PlatterMixVoicesSetPause("m"_s, 0.7);
                  EXPECT_TRUE(game::PlatterIsPaused(sound) == true);
                  EXPECT_TRUE(game::PlatterIsPaused(abstract) == true);
                  EXPECT_EQ(VoiceOf(abstract)[names::paused].get().Kind(), KIND_BOOL);
                  game::PlatterMixVoicesSetPause("m"_s);
                  EXPECT_TRUE(game::PlatterIsPaused(sound) == false);
                  EXPECT_TRUE(game::PlatterIsPaused(abstract) == false);
                  // A fade of every voice, its rate at least 0.001.
                  game::PlatterMixVoicesFadeOut("m"_s, 0);
                  EXPECT_EQ(VoiceOf(sound)[names::gainFadeOutSpeed].get().Real(), 0.001);
                  EXPECT_EQ(VoiceOf(abstract)[names::gainFadeOutSpeed].get().Real(), 0.001);
                  // Stopped voices stay counted until cleaned out.
                  game::PlatterMixVoicesStop("m"_s);
                  EXPECT_TRUE(game::PlatterIsPlaying(sound) == false);
                  EXPECT_TRUE(game::PlatterIsPlaying(abstract) == false);
                  EXPECT_EQ(game::PlatterMixGetVoiceCount("m"_s).Real(), 2.0);
                  EXPECT_EQ(game::PlatterMixGetVoiceCount("m"_s, true).Real(), 0.0);
                  EXPECT_EQ(game::PlatterMixGetVoiceCount("m"_s).Real(), 0.0);
              }),
              "");
    const std::vector<std::function<void()>> unknown = {
        [] { game::PlatterMixGetGain("none"_s); },      [] { game::PlatterMixGetPitch("none"_s); },
        [] { game::PlatterMixGetMetadata("none"_s); },  [] { game::PlatterMixGetVoiceCount("none"_s); },
        [] { game::PlatterMixSetGain("none"_s, 1); },   [] { game::PlatterMixSetPitch("none"_s, 1); },
        [] { game::PlatterMixVoicesFadeOut("none"_s); }, [] { game::PlatterMixVoicesSetPause("none"_s, true); },
        [] { game::PlatterMixVoicesStop("none"_s); },
    };
    for (const auto& call : unknown) EXPECT_EQ(Run(call), "Platter:\nMix \"none\" not recognised\n ");
}

TEST_F(PlatterMixControlsTest, TaggedSoundsJoinAMixAndNoMixTakesThemOut)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupMix("loud"_s, 2);
                  const Value playing = VoiceOf(game::PlatterPlay(SoundAsset{61}, true));
                  game::PlatterSetMixForAssetTag("loud"_s, "loud"_s);
                  EXPECT_EQ(Text(SoundPattern(60)[names::mixName]), "loud");
                  EXPECT_EQ(Text(SoundPattern(61)[names::mixName]), "loud");
                  EXPECT_EQ(playing[names::gainMix].get().Real(), 2.0) << "a playing voice moves at once";
                  EXPECT_EQ(calls::array_length(Mix("loud")[names::voiceArray]).Int(), 1);
                  // A tag no sound carries changes nothing; "no mix" is none.
                  game::PlatterSetMixForAssetTag("sfx"_s, "nothing"_s);
                  EXPECT_EQ(Text(SoundPattern(60)[names::mixName]), "loud");
                  game::PlatterSetMixForAssetTag("no mix"_s, Array("quiet"_s));
                  EXPECT_TRUE(SoundPattern(61)[names::mixName].get().IsUndefined());
                  EXPECT_EQ(Text(SoundPattern(60)[names::mixName]), "loud");
                  EXPECT_EQ(playing[names::gainMix].get().Real(), 1.0);
                  EXPECT_EQ(calls::array_length(Mix("loud")[names::voiceArray]).Int(), 0);
              }),
              "");
}

TEST_F(PlatterMixControlsTest, WhichPatternsExistAndPlay)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupAbstract("quiet"_s);
                  EXPECT_TRUE(game::PlatterPatternExists(SoundAsset{60}) == true);
                  EXPECT_TRUE(game::PlatterPatternExists(SoundAsset{60}, true) == true);
                  EXPECT_TRUE(game::PlatterPatternExists(SoundAsset{500}) == false) << "no such sound";
                  EXPECT_TRUE(game::PlatterPatternExists(60) == false);
                  EXPECT_TRUE(game::PlatterPatternExists("snd_060"_s) == false);
                  EXPECT_TRUE(game::PlatterPatternExists("jump"_s) == true);
                  EXPECT_TRUE(game::PlatterPatternExists("quiet"_s) == true);
                  EXPECT_TRUE(game::PlatterPatternIsPlaying(SoundAsset{60}) == false);
                  EXPECT_TRUE(game::PlatterPatternIsPlaying("jump"_s) == false);
                  calls::audio_play_sound(SoundAsset{72}, 0, true);
                  EXPECT_TRUE(game::PlatterPatternIsPlaying("jump"_s) == true) << "whoever started it";
                  game::PlatterPlay("quiet"_s);
                  EXPECT_TRUE(game::PlatterPatternIsPlaying("quiet"_s) == false);
              }),
              "");
    EXPECT_EQ(Run([] { game::PlatterPatternIsPlaying(undefined); }),
              "Platter:\nDatatype not supported (undefined)\n ");
    EXPECT_EQ(Run([] { game::PlatterPatternIsPlaying("snd_060"_s); }), "Platter:\nPattern \"snd_060\" not found\n ");
}

} // namespace platter_mix_controls_test
