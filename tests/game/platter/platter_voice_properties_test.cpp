// A voice's gain, pitch, loop, asset, length and position, and metadata:
// the final gain's half, the clamps and the rate threshold of gain and pitch
// changes, lengths by the asset's own pitch, the one position struct, and
// metadata defaults and errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "tests/game/platter/PlatterFixture.h"

namespace platter_voice_properties_test {

using namespace kit;
using namespace platter_test;

Builtin audio_sound_pitch{"audio_sound_pitch"};
Builtin audio_emitter_position{"audio_emitter_position"};
Var gainLocalSpeed{"__gainLocalSpeed"}, gainLocalTarget{"__gainLocalTarget"}, pitchLocalSpeed{"__pitchLocalSpeed"};
Var x{"x"}, y{"y"}, z{"z"};

std::string output;
void Collect(const char* text)
{
    output += text;
}

class PlatterVoicePropertiesTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }
};

TEST_F(PlatterVoicePropertiesTest, AVoiceWithEveryFactorOneHandsTheEngineHalfItsGain)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  const Value voice = game::PlatterPlay(SoundAsset{41});
                  EXPECT_EQ(game::PlatterGetGain(voice).Real(), 1.0);
                  EXPECT_EQ(game::PlatterGetFinalGain(voice).Real(), 0.5);
                  EXPECT_NEAR(calls::audio_sound_get_gain(voice).Real(), 0.5, 1e-6);
                  EXPECT_EQ(game::PlatterGetFinalPitch(voice).Real(), 1.0);
                  EXPECT_TRUE(game::PlatterGetAsset(voice) == Value(SoundAsset{41}));
                  EXPECT_TRUE(game::PlatterGetQVVoice(voice) == voice);
                  game::PlatterSetLoop(voice, true);
                  EXPECT_TRUE(calls::audio_sound_get_loop(voice) == true);
                  EXPECT_TRUE(game::PlatterGetLoop(voice) == true);
                  // An abstract voice plays no asset and counts as looping.
                  const Value abstract = game::PlatterAbstract();
                  EXPECT_TRUE(game::PlatterGetAsset(abstract).IsUndefined());
                  EXPECT_TRUE(game::PlatterGetQVVoice(abstract).IsUndefined());
                  EXPECT_TRUE(game::PlatterGetLoop(abstract) == true);
                  EXPECT_EQ(game::PlatterGetLength(abstract).Real(), 0.0);
                  // A sound the game started itself gets a voice for its gain to change.
                  const Value outside = calls::audio_play_sound(SoundAsset{44}, 0, true);
                  game::PlatterSetGain(outside, 0.5, 1);
                  ASSERT_TRUE(VoiceOf(outside).IsStruct());
                  EXPECT_EQ(VoiceOf(outside)[gainLocalTarget].get().Real(), 0.5);
              }),
              "");
}

// The new value is clamped, the rate clamped to 0.001; a rate above 100
// (not 100 itself) applies the value at once.
TEST_F(PlatterVoicePropertiesTest, GainAndPitchChangesAtOnceOrGliding)
{
    ASSERT_TRUE(StartPlatter());
    struct Case {
        const char* what;
        bool pitch;
        double value, rate; // rate 0 stands for none given
        double now, speed;
        bool glides;
    };
    const double inf = infinity;
    const std::vector<Case> cases = {
        {"gain -0.5", false, -0.5, 0, 0, inf, false},
        {"gain 0.5 at 100", false, 0.5, 100, 1, 100, true},
        {"gain 0.5 at 100.5", false, 0.5, 100.5, 0.5, 100.5, false},
        {"gain 0.5 at -3", false, 0.5, -3, 1, 0.001, true},
        {"pitch 0", true, 0, 0, 0.001, inf, false},
        {"pitch 2 at 100", true, 2, 100, 1, 100, true},
        {"pitch 2 at 100.5", true, 2, 100.5, 2, 100.5, false},
    };
    for (const Case& c : cases) {
        Value voice;
        EXPECT_EQ(Run([&] {
                      voice = game::PlatterPlay(SoundAsset{47}, true);
                      const Value rate = c.rate == 0 ? Value() : Value(c.rate);
                      if (c.pitch) game::PlatterSetPitch(voice, c.value, rate);
                      else game::PlatterSetGain(voice, c.value, rate);
                      const Value now = c.pitch ? game::PlatterGetPitch(voice) : game::PlatterGetGain(voice);
                      EXPECT_DOUBLE_EQ(now.Real(), c.now) << c.what;
                      const Value speed = VoiceOf(voice)[c.pitch ? pitchLocalSpeed : gainLocalSpeed];
                      EXPECT_DOUBLE_EQ(speed.Real(), c.speed) << c.what;
                      EXPECT_EQ(Updating(VoiceOf(voice)), c.glides) << c.what;
                  }),
                  "");
        if (c.rate != 100) continue;
        // 100 per second covers the change in one frame.
        Frames(1);
        EXPECT_EQ(Run([&] {
                      const Value now = c.pitch ? game::PlatterGetPitch(voice) : game::PlatterGetGain(voice);
                      EXPECT_DOUBLE_EQ(now.Real(), c.value) << c.what;
                  }),
                  "");
    }
}

// The length is the asset's; with pitch, over the asset's own engine pitch
// (not the voice's), which counts as at least 0.0001.
TEST_F(PlatterVoicePropertiesTest, LengthsWithAndWithoutTheAssetsPitch)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  const Value voice = game::PlatterPlay(SoundAsset{47}, true, 1, 3);
                  EXPECT_NEAR(game::PlatterGetLength(voice).Real(), 2.0, 1e-3);
                  EXPECT_NEAR(game::PlatterGetLength(voice, true).Real(), 2.0, 1e-3) << "the voice's pitch 3 counts not";
                  audio_sound_pitch(SoundAsset{47}, 2);
                  EXPECT_NEAR(game::PlatterGetLength(voice, true).Real(), 1.0, 1e-3);
                  audio_sound_pitch(SoundAsset{47}, 0);
                  // The engine keeps the pitch just above 0.
                  ASSERT_LT(calls::audio_sound_get_pitch(SoundAsset{47}).Real(), 0.0001);
                  EXPECT_NEAR(game::PlatterGetLength(voice, true).Real(), 20000.0, 10);
              }),
              "");
}

// A sound or shuffle voice whose instance has ended, or was stopped, is read
// and changed through every public function: while the voice is still in
// the voice map (the sweep takes one entry a frame) and after it has left.
// The answers are those for no instance, and the engine is never handed the
// instance that is gone, so it writes no error line.
TEST_F(PlatterVoicePropertiesTest, AVoiceWhoseInstanceEndedOrWasStoppedReadsAndChangesWithoutEngineErrors)
{
    struct Case {
        const char* what;
        bool shuffle;
        bool stopped;
    };
    const Case cases[] = {{"a sound voice that ended", false, false},
                          {"a sound voice stopped", false, true},
                          {"a shuffle voice that ended", true, false},
                          {"a shuffle voice stopped", true, true}};
    ASSERT_TRUE(StartPlatter());
    output.clear();
    ConsoleOutputHook = Collect;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value reference;
        // Sound 40 lasts 0.1 s.
        EXPECT_EQ(Run([&] {
                      if (c.shuffle) game::PlatterSetupShuffle("ended"_s, SoundAsset{40});
                      reference = c.shuffle ? game::PlatterPlay("ended"_s) : game::PlatterPlay(SoundAsset{40});
                      ASSERT_TRUE(VoiceOf(reference).IsStruct());
                      if (c.stopped) game::PlatterStop(reference);
                  }),
                  "");
        const auto touch = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Run([&] {
                          EXPECT_FALSE(game::PlatterIsPlaying(reference).Truth());
                          EXPECT_FALSE(game::PlatterIsPaused(reference).Truth());
                          EXPECT_FALSE(game::PlatterGetLoop(reference).Truth());
                          EXPECT_TRUE(game::PlatterWillStop(reference).Truth());
                          game::PlatterGetGain(reference);
                          game::PlatterGetPitch(reference);
                          game::PlatterGetFinalGain(reference);
                          game::PlatterGetFinalPitch(reference);
                          game::PlatterGetAsset(reference);
                          game::PlatterGetLength(reference);
                          game::PlatterSetGain(reference, 0.5);
                          game::PlatterSetPitch(reference, 2);
                          game::PlatterSetLoop(reference, true);
                          game::PlatterSetPause(reference, true);
                          game::PlatterSetPause(reference, false);
                          game::PlatterFadeOut(reference, 1000);
                          game::PlatterStop(reference);
                      }),
                      "");
        };
        Frames(15);
        touch("in the voice map");
        Frames(60);
        ASSERT_EQ(Run([&] { EXPECT_TRUE(VoiceOf(reference).IsUndefined()); }), "");
        touch("out of the voice map");
        Frames(2);
    }
    ConsoleOutputHook = nullptr;
    EXPECT_EQ(output.find("did not map"), std::string::npos) << output;
}

TEST_F(PlatterVoicePropertiesTest, PositionsComeInTheOneStructOfTheFirstCall)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  const Value emitter = calls::audio_emitter_create();
                  audio_emitter_position(emitter, 1, 2, 3);
                  const Value placed = game::PlatterPlayOn(emitter, SoundAsset{47});
                  const Value kept = game::PlatterGetPosition(placed);
                  EXPECT_EQ(Text(kept), Text(Struct({{x, 1}, {y, 2}, {z, 3}})));
                  // Sound 3 ("music") plays on no emitter.
                  const Value again = game::PlatterGetPosition(game::PlatterPlay(SoundAsset{3}));
                  EXPECT_EQ(again.v.pObj, kept.v.pObj);
                  EXPECT_EQ(Text(kept), Text(Struct({{x, 0}, {y, 0}, {z, 0}})));
              }),
              "");
}

TEST_F(PlatterVoicePropertiesTest, MetadataDefaultsAndErrors)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupShuffle("plain"_s, SoundAsset{45});
                  game::PlatterSetupShuffle("tagged"_s, SoundAsset{45}, undefined, undefined, undefined, undefined,
                                            undefined, undefined, undefined, "hello"_s);
                  EXPECT_TRUE(game::PlatterGetMetadata("plain"_s).IsUndefined());
                  EXPECT_EQ(game::PlatterGetMetadata("plain"_s, 5).Real(), 5.0);
                  EXPECT_EQ(Text(game::PlatterGetMetadata("tagged"_s, 5)), "hello");
                  EXPECT_EQ(game::PlatterGetMetadata(SoundAsset{45}, 6).Real(), 6.0);
                  game::PlatterSetupSound(SoundAsset{45}, 1, 1, undefined, undefined, undefined, undefined, undefined,
                                          Array(1));
                  EXPECT_EQ(Text(game::PlatterGetMetadata(SoundAsset{45}, 6)), "[ 1 ]");
                  EXPECT_EQ(game::PlatterGetGlobalMetadata("never"_s, 7).Real(), 7.0);
                  game::PlatterSetupGlobalMetadata("level"_s, 3);
                  EXPECT_EQ(game::PlatterGetGlobalMetadata("level"_s, 7).Real(), 3.0);
              }),
              "");
    EXPECT_EQ(Run([] { game::PlatterGetMetadata("nothing"_s); }), "Platter:\nPattern \"nothing\" not found\n ");
    EXPECT_EQ(Run([] { game::PlatterGetMetadata(3); }), "Platter:\nDatatype not supported (number)\n ");
}

} // namespace platter_voice_properties_test
