// The voices: ramps and fades against the model, final gains and pitches
// of each class, leaving the update list once ended, and the head-loop-tail
// voice's segments through the mixer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "tests/game/platter/PlatterFixture.h"

namespace {

using namespace kit;
using namespace platter_test;

class PlatterVoicesTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }
};

TEST_F(PlatterVoicesTest, RampsAndFadesMoveAsTheModelSays)
{
    ASSERT_TRUE(StartPlatter());
    const std::vector<double> ramp = ModelNumbers("ramp_local_gain_rate2_dt002");
    const std::vector<double> fade = ModelNumbers("fade_rate2_dt01");
    // The sizes follow from rate times step: 2 * 0.02 = 0.04 an update takes 25 updates from 1 to
    // 0, and 2 * 0.1 = 0.2 takes 5. Both are asserted before the loops, which take their length
    // from these lists, so an empty list can't pass unseen.
    ASSERT_EQ(ramp.size(), 25u);
    ASSERT_EQ(fade.size(), 5u);
    Value reference;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupShuffle("t"_s, SoundAsset{2});
                  reference = PlayOf(Pattern("t"));
                  const Value voice = VoiceOf(reference);
                  ASSERT_TRUE(voice.IsStruct());
                  // A rate above 100 is at once and needs no updates; 100 ramps.
                  voice[names::SetLocalGain](0.5, 101);
                  EXPECT_EQ(voice[names::gainLocal].get().Real(), 0.5);
                  EXPECT_FALSE(Updating(voice));
                  // Brings the gain back from 0.5 to 1 at once, so that the ramp to 0 starts at
                  // the top and its first value is 1 - 0.04 = 0.96.
                  voice[names::SetLocalGain](1, infinity);
                  voice[names::SetLocalGain](0, 2);
                  EXPECT_TRUE(Updating(voice));
                  for (size_t i = 0; i < ramp.size(); ++i) {
                      EXPECT_TRUE(voice[names::Update](0.02) == true);
                      EXPECT_DOUBLE_EQ(voice[names::gainLocal].get().Real(), ramp[i]) << "update " << i + 1;
                      EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), ramp[i] / 2);
                  }
                  // An infinite speed lands at once, also with no time passing.
                  voice[names::SetLocalGain](0.25, 100);
                  // Writing the field goes past SetLocalGain and leaves its target at 0.25, so
                  // there is a distance to cover while the time step is 0: 100 * 0 gives a step of
                  // 0.
                  voice[names::gainLocal] = 1;
                  voice[names::Update](0);
                  EXPECT_EQ(voice[names::gainLocal].get().Real(), 1.0) << "rate 100 moves nothing in no time";
                  voice[names::SetLocalGain](0.25, infinity);
                  // SetLocalGain with an infinite rate has already landed on 0.25, so the gain is
                  // moved away again to make Update do the landing. Infinity times a zero step is
                  // not a number, which is why this case can't come out of the plain product.
                  voice[names::gainLocal] = 1;
                  voice[names::Update](0);
                  EXPECT_EQ(voice[names::gainLocal].get().Real(), ModelNumbers("ramp_infinite_speed_delta0")[0]);
              }),
              "");
    // The engine follows within its 50 ms gain change.
    Frames(6);
    // Six frames are 0.1 s, twice the gain change's 50 ms. The voice was left at a local gain of
    // 0.25, and half of that is 0.125.
    EXPECT_EQ(Run([&] { EXPECT_NEAR(calls::audio_sound_get_gain(reference).Real(), 0.125, 1e-6); }), "");

    EXPECT_EQ(Run([&] {
                  const Value voice = VoiceOf(reference);
                  // A fade that pauses: the factor comes back to 1, the voice stays.
                  voice[names::FadeOut](2, true);
                  // Four updates of 0.2 bring the factor down to about 0.2, and the fifth, checked
                  // apart, uses up the rest. It returns true where a stopping fade would return
                  // undefined.
                  for (int i = 0; i < 4; ++i) voice[names::Update](0.1);
                  EXPECT_TRUE(voice[names::Update](0.1) == true);
                  EXPECT_EQ(voice[names::gainFadeOut].get().Real(), 1.0);
                  EXPECT_TRUE(voice[names::gainFadeOutSpeed].get().IsUndefined());
                  EXPECT_TRUE(game::PlatterIsPlaying(reference)) << "paused still plays";
                  voice[names::SetPause](false);
                  // A fade that stops, 0.8, 0.6, ... and a second fade changes nothing.
                  voice[names::FadeOut](2);
                  // Were this rate taken, 50 * 0.1 = 5 would end the fade in the next update; the
                  // values 0.8, 0.6, 0.4 and 0.2 show that the first rate still holds.
                  voice[names::FadeOut](50);
                  // The loop leaves out the model's last entry, since the update that reaches it
                  // returns undefined rather than true and is checked after the loop.
                  for (size_t i = 0; i + 1 < fade.size(); ++i) {
                      EXPECT_TRUE(voice[names::Update](0.1) == true);
                      EXPECT_DOUBLE_EQ(voice[names::gainFadeOut].get().Real(), fade[i]);
                  }
                  EXPECT_TRUE(voice[names::Update](0.1).IsUndefined()) << "the last update stops the voice";
              }),
              "");
    Frames(2);
    EXPECT_EQ(Run([&] { EXPECT_FALSE(calls::audio_is_playing(reference)); }), "");
}

// Holds each class's final gain and pitch against a model list with the gain at index 0 and the
// pitch at index 1. None of the factors given to a constructor is 1 where a final value is read,
// so one left out of a product would show.
TEST_F(PlatterVoicesTest, EachClassMultipliesItsFactorsAndHalvesTheGain)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  const std::vector<double> sound = ModelNumbers("final_sound_voice");
                  const Value instance = calls::audio_play_sound(SoundAsset{3}, 0, false);
                  const Value voice = New(game::__PlatterClassVoiceSound, instance, undefined, 2, 0.8, 0.5, 0.25, 1.5,
                                          0.8, 0.5, undefined, undefined, undefined, SoundPattern(3));
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), sound[0]);
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalPitch]().Real(), sound[1]);

                  const std::vector<double> shuffle = ModelNumbers("final_shuffle_voice");
                  game::PlatterSetupSound(SoundAsset{4}, 2);
                  const Value shuffled = New(game::__PlatterClassVoiceShuffle, SoundAsset{4},
                                             calls::audio_play_sound(SoundAsset{4}, 0, false), undefined, 0.75, 0.8,
                                             0.5, 0.25, 1.25, 0.8, 0.5, undefined, undefined, undefined, undefined,
                                             0.5, 0.5);
                  EXPECT_DOUBLE_EQ(shuffled[names::GetFinalGain]().Real(), shuffle[0]);
                  EXPECT_DOUBLE_EQ(shuffled[names::GetFinalPitch]().Real(), shuffle[1]);

                  // The first abstract voice of the game, and the next.
                  const std::vector<double> abstract = ModelNumbers("final_abstract_voice");
                  const Value first = New(game::__PlatterClassVoiceAbstract, undefined, 0.8, 1.5);
                  const Value second = New(game::__PlatterClassVoiceAbstract, undefined, 1, 1);
                  // The count starts at 255 * 2^40 and goes up by one a voice, so this holds only
                  // while nothing earlier in the same game has made an abstract one. The number is
                  // below 2^53 and would fit a real exactly, so the kind is checked apart from the
                  // value.
                  EXPECT_EQ(first[names::voiceReference].get().Int64(), 0xFF0000000000);
                  EXPECT_EQ(first[names::voiceReference].get().Kind(), KIND_INT64);
                  EXPECT_EQ(second[names::voiceReference].get().Int64(), 0xFF0000000001);
                  EXPECT_DOUBLE_EQ(first[names::GetFinalGain]().Real(), abstract[0]);
                  EXPECT_DOUBLE_EQ(first[names::GetFinalPitch]().Real(), abstract[1]);
                  EXPECT_TRUE(first[names::GetLoop]() == true);

                  const std::vector<double> hlt = ModelNumbers("final_hlt_voice");
                  game::PlatterSetupSound(SoundAsset{5}, 2);
                  game::PlatterSetupHLT("h"_s, undefined, SoundAsset{5}, undefined, 0.5);
                  // 0.8 and 1.25 are given at play time, the 0.5 by the pattern and the 2 by the
                  // sound, so the factors come from three places.
                  const Value voiceHlt = VoiceOf(PlayOf(Pattern("h"), undefined, 0.8, 1.25));
                  EXPECT_DOUBLE_EQ(voiceHlt[names::GetFinalGain]().Real(), hlt[0]);
                  EXPECT_DOUBLE_EQ(voiceHlt[names::GetFinalPitch]().Real(), hlt[1]);
              }),
              "");
}

// A ramped or ducked one-shot, and a stopped abstract voice, leave the update
// list once they no longer play; a paused one stays.
TEST_F(PlatterVoicesTest, AVoiceLeavesTheUpdateListOnceItNoLongerPlays)
{
    ASSERT_TRUE(StartPlatter());
    Value shortReference, pausedReference, abstractReference;
    EXPECT_EQ(Run([&] {
                  shortReference = PlayOf(SoundPattern(40));
                  VoiceOf(shortReference)[names::Duck](0.5, 10);
                  // The same sound again, ramping, below the top of a ducker
                  // that asks it every frame whether it plays.
                  game::PlatterSetupDucker("dk"_s, 0.5, 10);
                  SoundPattern(41)[names::Play](undefined, undefined, 1, 1, "dk"_s, 5);
                  const Value ducked = SoundPattern(40)[names::Play](undefined, undefined, 1, 1, "dk"_s, 1);
                  // At a rate of 1 the move from 1 to 0.5 takes 0.5 s, so the 0.1 s sound ends in
                  // the middle of its ramp and can't leave the list by arriving.
                  VoiceOf(ducked)[names::SetLocalGain](0.5, 1);
                  game::PlatterSetupShuffle("p"_s, SoundAsset{3});
                  pausedReference = PlayOf(Pattern("p"));
                  VoiceOf(pausedReference)[names::Duck](0.5, 10);
                  game::PlatterSetPause(pausedReference, true);
                  const Value abstract = New(game::__PlatterClassVoiceAbstract, undefined, 1, 1);
                  // The ramp puts the voice on the update list; without it the stop below would
                  // have nothing to take off there.
                  abstract[names::SetLocalGain](0, 1);
                  abstractReference = abstract[names::voiceReference];
                  game::PlatterStop(abstractReference);
              }),
              "");
    Frames(30); // the short sound (0.1 s) ends after six frames
    EXPECT_EQ(Run([&] {
                  EXPECT_FALSE(calls::audio_is_playing(shortReference));
                  EXPECT_EQ(calls::array_length(Ducker("dk")[names::voiceArray]).Int(), 1);
                  const Value list = System()[names::voiceUpdateArray];
                  // Asserted, not expected, because the next line reads list[0]. Four voices were
                  // ramped or ducked by hand above, and only the paused one may remain.
                  ASSERT_EQ(calls::array_length(list).Int(), 1) << Text(list);
                  EXPECT_TRUE(list[0][names::voiceReference] == pausedReference);
              }),
              "");
}

// Follows the voice by the reference Play gave out, which stays its key while the instance that
// sounds changes from the head to the loop. The state is 0 in the head and 1 in the loop.
TEST_F(PlatterVoicesTest, VictoryPlaysItsHeadThenItsLoopAndEndsWhenLoopingIsSwitchedOff)
{
    ASSERT_TRUE(StartPlatter());
    Value reference;
    EXPECT_EQ(Run([&] {
                  reference = PlayOf(Pattern("victory"));
                  const Value voice = VoiceOf(reference);
                  ASSERT_TRUE(voice.IsStruct());
                  EXPECT_EQ(voice[names::state].get().Real(), 0.0);
                  EXPECT_TRUE(calls::audio_sound_get_asset(reference) == Value(SoundAsset{29}));
                  EXPECT_TRUE(voice[names::GetLoop]() == false) << "the head does not loop";
                  EXPECT_TRUE(voice[names::WillStop]() == false);
              }),
              "");
    Frames(30); // the head lasts 0.3 s
    Value loopInstance;
    EXPECT_EQ(Run([&] {
                  const Value voice = VoiceOf(reference);
                  EXPECT_EQ(voice[names::state].get().Real(), 1.0);
                  loopInstance = voice[names::voiceCurrent];
                  EXPECT_TRUE(loopInstance != reference);
                  EXPECT_TRUE(calls::audio_sound_get_asset(loopInstance) == Value(SoundAsset{28}));
                  EXPECT_TRUE(calls::audio_sound_get_loop(loopInstance) == true);
                  EXPECT_TRUE(voice[names::IsPlaying]() == true);
              }),
              "");
    Frames(90); // three turns of the 0.5 s loop
    EXPECT_EQ(Run([&] {
                  const Value voice = VoiceOf(reference);
                  EXPECT_EQ(voice[names::state].get().Real(), 1.0);
                  // The same instance after three turns: the engine repeats the sound, and the
                  // voice starts nothing new at each turn.
                  EXPECT_TRUE(voice[names::voiceCurrent] == loopInstance);
                  EXPECT_TRUE(calls::audio_is_playing(loopInstance));
                  voice[names::SetLoop](false);
                  EXPECT_TRUE(calls::audio_sound_get_loop(loopInstance) == false);
              }),
              "");
    // Switching the loop off lets the current turn run out, at most 0.5 s or 30 frames, so 40
    // frames cover it and the clean-up.
    Frames(40);
    EXPECT_EQ(Run([&] {
                  EXPECT_FALSE(calls::audio_is_playing(loopInstance));
                  EXPECT_FALSE(calls::ds_map_exists(System()[names::voiceToStructMap], reference));
                  EXPECT_EQ(calls::array_length(System()[names::voiceUpdateArray]).Int(), 0);
                  EXPECT_FALSE(game::PlatterIsPlaying(reference));
              }),
              "");
}

// A head-loop-tail voice that a stopping fade ended stays in the voice map
// until the map's sweep reaches it; a setup that reaches it meanwhile must
// not start a segment of its again.
TEST_F(PlatterVoicesTest, AnEndedHeadLoopTailVoiceStartsNoSegmentWhenItsSoundIsSetUpAgain)
{
    ASSERT_TRUE(StartPlatter());
    // All in one Run with no Frames between, so the ended voice is still in the map when the sound
    // setup goes through it.
    EXPECT_EQ(Run([] {
                  game::PlatterSetupHLT("lp"_s, undefined, SoundAsset{5});
                  const Value voice = VoiceOf(PlayOf(Pattern("lp")));
                  // A tail comes with the next setup: the loop plays on.
                  game::PlatterSetupHLT("lp"_s, undefined, SoundAsset{5}, SoundAsset{6});
                  EXPECT_EQ(voice[names::state].get().Real(), 1.0);
                  // 1000 * 0.1 = 100 is far more than the whole factor of 1, so a single update
                  // ends the fade.
                  voice[names::FadeOut](1000);
                  EXPECT_TRUE(voice[names::Update](0.1).IsUndefined());
                  const Value stopped = voice[names::voiceCurrent];
                  EXPECT_EQ(voice[names::state].get().Real(), 2.0);
                  // The tail's sound set up again reaches the voice through the map.
                  game::PlatterSetupSound(SoundAsset{6}, 0.5);
                  // Two signs would give away a tail started by mistake: the voice would hold
                  // another instance, or the tail's sound would be playing.
                  EXPECT_TRUE(voice[names::voiceCurrent] == stopped);
                  EXPECT_FALSE(calls::audio_is_playing(SoundAsset{6}));
              }),
              "");
}

} // namespace
