// Voice control and the answers for a missing voice: undefined and a
// library-made handle the voice map has forgotten (which must not reach the
// sound asset its low bits name), fade-outs and their rates, the deprecated
// resume, stop callbacks, and stopping every voice or every abstract one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "tests/game/platter/PlatterFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace platter_voice_control_test {

using namespace kit;
using namespace platter_test;

Builtin audio_is_paused{"audio_is_paused"};
Builtin audio_sound_gain{"audio_sound_gain"};
Builtin audio_sound_pitch{"audio_sound_pitch"};

// The stop callback the tests register: a built-in of the test that notes
// its runs by the metadata it gets, and, while Reregister holds a voice,
// registers itself for that voice from inside its own run.
std::vector<std::string> Runs;
Value Reregister;
void Callback(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    Runs.push_back(argc > 0 ? Text(Value::Copy(args[0])) : "");
    if (!Reregister.IsUndefined()) {
        int32_t self = -1;
        Function_Find("platter_test_callback", &self);
        const Value voice = Reregister;
        Reregister = undefined;
        game::PlatterCallbackOnStop(voice, self, "again"_s);
    }
}

class PlatterVoiceControlTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }

    // The callback as a value, registered once the game has started.
    int32_t CallbackId()
    {
        int32_t id = -1;
        if (!Function_Find("platter_test_callback", &id)) {
            Function_Add("platter_test_callback", Callback, 1, true);
            Function_Find("platter_test_callback", &id);
        }
        Runs.clear();
        return id;
    }
};

// Every function's answer for undefined, and the same answer for the handle
// of an abstract voice that has left the voice map while sound 5 plays: the
// engine would read 0xFF0000000005 (or 0x100000005) as sound 5.
TEST_F(PlatterVoiceControlTest, AMissingVoiceGetsTheSameAnswersAsUndefinedAndReachesNoSound)
{
    ASSERT_TRUE(StartPlatter());
    const int32_t callback = CallbackId();
    struct Case {
        const char* name;
        std::function<Value(const Value&)> call;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"PlatterIsPlaying", [](const Value& v) { return game::PlatterIsPlaying(v); }, Text(false)},
        {"PlatterIsPaused", [](const Value& v) { return game::PlatterIsPaused(v); }, Text(false)},
        {"PlatterWillStop", [](const Value& v) { return game::PlatterWillStop(v); }, Text(true)},
        {"PlatterStop", [](const Value& v) { return game::PlatterStop(v); }, "undefined"},
        {"PlatterSetPause", [](const Value& v) { return game::PlatterSetPause(v, true); }, "undefined"},
        {"PlatterResume", [](const Value& v) { return game::PlatterResume(v); }, "undefined"},
        {"PlatterFadeOut", [](const Value& v) { return game::PlatterFadeOut(v, 1000); }, "undefined"},
        {"PlatterCallbackOnStop", [=](const Value& v) { return game::PlatterCallbackOnStop(v, callback); },
         "undefined"},
        {"PlatterGetGain", [](const Value& v) { return game::PlatterGetGain(v); }, "0"},
        {"PlatterGetPitch", [](const Value& v) { return game::PlatterGetPitch(v); }, "0"},
        {"PlatterGetFinalGain", [](const Value& v) { return game::PlatterGetFinalGain(v); }, "0"},
        {"PlatterGetFinalPitch", [](const Value& v) { return game::PlatterGetFinalPitch(v); }, "1"},
        {"PlatterGetLoop", [](const Value& v) { return game::PlatterGetLoop(v); }, Text(false)},
        {"PlatterSetLoop", [](const Value& v) { return game::PlatterSetLoop(v, true); }, "undefined"},
        {"PlatterSetGain", [](const Value& v) { return game::PlatterSetGain(v, 0.125); }, "undefined"},
        {"PlatterSetPitch", [](const Value& v) { return game::PlatterSetPitch(v, 3); }, "undefined"},
        {"PlatterGetQVVoice", [](const Value& v) { return game::PlatterGetQVVoice(v); }, "undefined"},
        {"PlatterGetEmitter", [](const Value& v) { return game::PlatterGetEmitter(v); }, "undefined"},
    };
    Value sound5;
    EXPECT_EQ(Run([&] {
                  sound5 = calls::audio_play_sound(SoundAsset{5}, 0, false, 0.5, 0, 1.5);
                  // A handle above every engine sound instance is no voice either.
                  const Value forgotten = integer(0xFF0000000005), beyond = integer(0x100000005);
                  for (const Case& c : cases) {
                      EXPECT_EQ(Text(c.call(undefined)), c.answer) << c.name << "(undefined)";
                      EXPECT_EQ(Text(c.call(forgotten)), c.answer) << c.name << "(forgotten)";
                      EXPECT_EQ(Text(c.call(beyond)), c.answer) << c.name << "(beyond)";
                  }
                  // Asset and length: undefined has none; the forgotten voice is
                  // the null voice, whose asset is -1.
                  EXPECT_TRUE(game::PlatterGetAsset(undefined).IsUndefined());
                  EXPECT_EQ(game::PlatterGetAsset(forgotten).Real(), -1.0);
                  EXPECT_EQ(game::PlatterGetLength(undefined).Real(), 0.0);
                  // Nor has a voice that has ended a length: the engine would refuse -1.
                  EXPECT_EQ(game::PlatterGetLength(forgotten).Real(), 0.0);
                  EXPECT_EQ(game::PlatterGetLength(forgotten, true).Real(), 0.0);
                  const Value ended = game::PlatterPlay(SoundAsset{6});
                  game::PlatterStop(ended);
                  EXPECT_EQ(game::PlatterGetLength(ended).Real(), 0.0);
                  EXPECT_TRUE(calls::array_length(System()[names::callbackArray]) == 0);
              }),
              "");
    Frames(2);
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(calls::audio_is_playing(sound5) == true);
                  EXPECT_TRUE(audio_is_paused(sound5) == false);
                  EXPECT_TRUE(calls::audio_sound_get_loop(sound5) == false);
                  EXPECT_NEAR(calls::audio_sound_get_gain(sound5).Real(), 0.5, 1e-6);
                  EXPECT_NEAR(calls::audio_sound_get_pitch(sound5).Real(), 1.5, 1e-6);
              }),
              "");
}

TEST_F(PlatterVoiceControlTest, FadeOutRatesAndWhatASecondFadeMayChange)
{
    ASSERT_TRUE(StartPlatter());
    struct Case {
        double rate1;
        bool pause1;
        double rate2; // 0: no second call
        bool pause2;
        double speed;
        bool stops;
    };
    const std::vector<Case> cases = {
        {0, false, 0, false, 0.001, true},  {-5, false, 0, false, 0.001, true},
        {2, true, 4, false, 4, true},       // a pausing fade becomes a stopping one
        {2, false, 4, true, 2, true},       // a stopping one stays as it is
        {2, true, 4, true, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&] {
                      const Value voice = game::PlatterAbstract();
                      game::PlatterFadeOut(voice, c.rate1, c.pause1);
                      if (c.rate2 != 0) game::PlatterFadeOut(voice, c.rate2, c.pause2);
                      const Value state = VoiceOf(voice);
                      EXPECT_DOUBLE_EQ(state[names::gainFadeOutSpeed].get().Real(), c.speed) << c.rate1;
                      EXPECT_EQ(state[names::gainFadeOutStop].get().Truth(), c.stops) << c.rate1;
                      game::PlatterStop(voice);
                  }),
                  "");
    }
    // A fade that pauses leaves the voice paused at its full loudness.
    Value voice;
    EXPECT_EQ(Run([&] {
                  voice = game::PlatterPlay(SoundAsset{47}, true);
                  game::PlatterFadeOut(voice, 60, true);
              }),
              "");
    Frames(3);
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(game::PlatterIsPaused(voice) == true);
                  EXPECT_EQ(VoiceOf(voice)[names::gainFadeOut].get().Real(), 1.0);
                  game::PlatterSetPause(voice, false);
                  EXPECT_TRUE(game::PlatterIsPaused(voice) == false);
                  EXPECT_DOUBLE_EQ(game::PlatterGetFinalGain(voice).Real(), 0.5);
              }),
              "");
}

// A sound the game started itself gets a voice when the library first
// touches it (here through a fade and a stop callback); the voice keeps it
// as loud as it plays: its final gain is its engine gain, a fade-out starts
// from there, and the gain the voice sends when its mix changes is the one
// it plays at.
TEST_F(PlatterVoiceControlTest, AnOutsideSoundKeepsItsLoudnessWhenTheLibraryTakesItOver)
{
    ASSERT_TRUE(StartPlatter());
    const int32_t callback = CallbackId();
    Value faded, waited;
    EXPECT_EQ(Run([&] {
                  // Sound 47 is a member of "sfx", whose gain is 1.
                  faded = calls::audio_play_sound(SoundAsset{47}, 0, true, 0.8);
                  waited = calls::audio_play_sound(SoundAsset{48}, 0, true, 0.6);
                  game::PlatterFadeOut(faded, 1);
                  game::PlatterCallbackOnStop(waited, callback);
                  EXPECT_NEAR(game::PlatterGetFinalGain(faded).Real(), 0.8, 1e-6);
                  EXPECT_NEAR(game::PlatterGetFinalGain(waited).Real(), 0.6, 1e-6);
              }),
              "");
    Frames(3);
    EXPECT_EQ(Run([&] {
                  const double fade = VoiceOf(faded)[names::gainFadeOut].get().Real();
                  EXPECT_LT(fade, 1.0);
                  EXPECT_NEAR(game::PlatterGetFinalGain(faded).Real(), 0.8 * fade, 1e-6);
                  // Setting the sound's mix again sends its playing voice its gain.
                  game::PlatterSetMixForAssets("sfx"_s, SoundAsset{48});
              }),
              "");
    Frames(6);
    EXPECT_EQ(Run([&] { EXPECT_NEAR(calls::audio_sound_get_gain(waited).Real(), 0.6, 1e-6); }), "");
}

TEST_F(PlatterVoiceControlTest, ResumeWarnsOnceAndResumesEveryTime)
{
    ASSERT_TRUE(StartPlatter());
    ConsoleCapture console;
    EXPECT_EQ(Run([] {
                  const Value voice = game::PlatterAbstract();
                  for (int i = 0; i < 3; ++i) {
                      game::PlatterSetPause(voice, true);
                      game::PlatterResume(voice);
                      EXPECT_TRUE(game::PlatterIsPaused(voice) == false) << i;
                  }
              }),
              "");
    const std::string warning =
        "Platter: Warning! PlatterResume() has been deprecated. Please use PlatterSetPause() instead";
    const std::string& text = ConsoleCapture::Text();
    const size_t first = text.find(warning);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << text;
}

TEST_F(PlatterVoiceControlTest, AStopCallbackRunsOnceAfterItsVoiceEnds)
{
    ASSERT_TRUE(StartPlatter());
    const int32_t callback = CallbackId();
    Value replaced, ended, again, later, removed;
    EXPECT_EQ(Run([&] {
                  // Registered twice: the second callback and metadata count.
                  replaced = game::PlatterAbstract();
                  game::PlatterCallbackOnStop(replaced, callback, "first"_s);
                  game::PlatterCallbackOnStop(replaced, callback, "second"_s);
                  // An engine sound that has ended registers nothing.
                  ended = calls::audio_play_sound(SoundAsset{45}, 0, false);
                  game::PlatterStop(ended);
                  game::PlatterCallbackOnStop(ended, callback, "ended"_s);
                  // A callback that registers inside its own run.
                  again = game::PlatterAbstract();
                  later = game::PlatterAbstract();
                  game::PlatterCallbackOnStop(again, callback, "once"_s);
                  removed = game::PlatterAbstract();
                  game::PlatterCallbackOnStop(removed, callback, "removed"_s);
                  game::PlatterCallbackOnStop(removed, undefined);
                  EXPECT_EQ(calls::array_length(System()[names::callbackArray]).Int(), 2);
              }),
              "");
    Frames(2);
    EXPECT_TRUE(Runs.empty()) << "nothing has stopped";
    EXPECT_EQ(Run([&] {
                  Reregister = later;
                  game::PlatterStop(replaced);
                  game::PlatterStop(again);
                  game::PlatterStop(removed);
              }),
              "");
    Frames(1);
    EXPECT_EQ(Runs, (std::vector<std::string>{"second", "once"}));
    EXPECT_EQ(Run([] { EXPECT_EQ(calls::array_length(System()[names::callbackArray]).Int(), 1); }), "");
    // The entry made inside the run waits for its own voice.
    Frames(2);
    EXPECT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Run([&] { game::PlatterStop(later); }), "");
    Frames(3);
    EXPECT_EQ(Runs, (std::vector<std::string>{"second", "once", "again"}));
    EXPECT_EQ(Run([] { EXPECT_EQ(calls::array_length(System()[names::callbackArray]).Int(), 0); }), "");
}

// PlatterStopAll stops the engine's sounds and the abstract voices, so that
// a ducker lets go of them and their callbacks run; PlatterAbstractStopAll
// stops only the abstract ones.
TEST_F(PlatterVoiceControlTest, StoppingAllVoicesAgainstStoppingTheAbstractOnes)
{
    ASSERT_TRUE(StartPlatter());
    const int32_t callback = CallbackId();
    Value sound, abstract, hlt;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupDucker("d"_s, 0.25, 1000);
                  abstract = game::PlatterAbstract(1, 1, "d"_s, 5);
                  game::PlatterCallbackOnStop(abstract, callback, "abstract"_s);
                  sound = game::PlatterPlay(SoundAsset{47}, true, 1, 1, "d"_s, 1);
                  hlt = game::PlatterPlay("victory"_s);
                  EXPECT_EQ(VoiceOf(sound)[names::gainDuck].get().Real(), 0.25);
                  game::PlatterAbstractStopAll();
                  EXPECT_TRUE(game::PlatterIsPlaying(abstract) == false);
                  EXPECT_TRUE(game::PlatterIsPlaying(sound) == true);
                  EXPECT_TRUE(game::PlatterIsPlaying(hlt) == true);
              }),
              "");
    Frames(2);
    EXPECT_EQ(Runs, (std::vector<std::string>{"abstract"}));
    EXPECT_EQ(Run([&] {
                  // The ducker let go of the stopped voice: the lower one comes back up.
                  EXPECT_EQ(Ducker("d")[names::maxPriority].get().Real(), 1.0);
                  // Now everything, an abstract voice at the top of the ducker included.
                  abstract = game::PlatterAbstract(1, 1, "d"_s, 5);
                  game::PlatterCallbackOnStop(abstract, callback, "all"_s);
                  game::PlatterStopAll();
                  EXPECT_TRUE(calls::ds_map_size(System()[names::voiceToStructMap]) == 0);
                  EXPECT_TRUE(calls::array_length(System()[names::voiceUpdateArray]) == 0);
                  EXPECT_TRUE(game::PlatterIsPlaying(sound) == false);
                  EXPECT_TRUE(game::PlatterIsPlaying(hlt) == false);
                  EXPECT_TRUE(game::PlatterIsPlaying(abstract) == false);
              }),
              "");
    Frames(2);
    EXPECT_EQ(Runs, (std::vector<std::string>{"abstract", "all"}));
    EXPECT_EQ(Run([] {
                  EXPECT_EQ(calls::array_length(Ducker("d")[names::voiceArray]).Int(), 0);
                  // A voice of the lowest priority starts unducked again.
                  const Value later = game::PlatterPlay(SoundAsset{47}, true, 1, 1, "d"_s, 0);
                  EXPECT_EQ(VoiceOf(later)[names::gainDuck].get().Real(), 1.0);
              }),
              "");
}

} // namespace platter_voice_control_test
