// The voice registry, change resolution, the runtime setup, the import and
// the system update's own steps: adoption of outside sounds, the end test
// against the model, both resolution tiers, the import's flag on failure,
// the frame's time step, stop callbacks and volatile emitters.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "tests/game/platter/PlatterFixture.h"

namespace {

using namespace kit;
using namespace platter_test;

Builtin audio_sound_loop_end{"audio_sound_loop_end"};
Builtin ds_map_set{"ds_map_set"};
Builtin array_resize{"array_resize"};

// Keys of configuration entries.
Var sound{"sound"}, gain{"gain"}, mix{"mix"}, baseGain{"baseGain"}, volume{"volume"}, shuffle{"shuffle"};
Var pitch{"pitch"}, metadata{"metadata"}, data{"data"}, colour{"colour"};
// Members of a volatile emitter and of the null voice.
Var voiceOfEmitter{"__voice"}, getAsset{"__GetAsset"}, setMixGain{"__SetMixGain"};

class PlatterSetupTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }
};

TEST_F(PlatterSetupTest, AnOutsideSoundIsAdoptedOnceAndASoundAssetIsNoVoice)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupMix("sfx"_s, 0.5);
                  const Value outside = calls::audio_play_sound(SoundAsset{45}, 0, false, 0.5);
                  const Value voice = game::__PlatterEnsureSoundVoice(outside);
                  ASSERT_EQ(Text(calls::instanceof(voice)), "__PlatterClassVoiceSound");
                  // The local gain keeps the sound as loud as it plays: its final
                  // gain (halved, as every gain the library sends) is its engine gain.
                  EXPECT_DOUBLE_EQ(voice[names::gainLocal].get().Real(), 2.0);
                  EXPECT_DOUBLE_EQ(voice[names::gainMix].get().Real(), 0.5);
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), 0.5);
                  EXPECT_EQ(game::__PlatterEnsureSoundVoice(outside).v.pObj, voice.v.pObj);
                  // A sound asset, as a reference or as its number, names no
                  // voice, even while an instance of it plays.
                  const Value nullVoice = System()[names::nullVoice];
                  EXPECT_EQ(game::__PlatterEnsureSoundVoice(45).v.pObj, nullVoice.v.pObj);
                  EXPECT_EQ(game::__PlatterEnsureSoundVoice(SoundAsset{45}).v.pObj, nullVoice.v.pObj);
                  EXPECT_FALSE(calls::ds_map_exists(System()[names::voiceToStructMap], 45));
                  // An abstract voice that has left the map.
                  EXPECT_EQ(game::__PlatterEnsureSoundVoice(integer(0xFF0000000005)).v.pObj, nullVoice.v.pObj);
                  EXPECT_TRUE(nullVoice[names::IsPlaying]() == false);
                  EXPECT_EQ(nullVoice[getAsset]().Real(), -1.0);
              }),
              "");
}

TEST_F(PlatterSetupTest, TheEndTestKeepsAMarginOfTwentyMillisecondsAtThePitchAsTheModelSays)
{
    ASSERT_TRUE(StartPlatter());
    int cases = 0;
    for (const std::string& line : ModelLines()) {
        if (line.rfind("will_stop ", 0) != 0) continue;
        const std::vector<std::string> w = Words(line);
        const double pitchOf = std::stod(w[2]), loopEnd = std::stod(w[3]), position = std::stod(w[4]);
        const bool expected = w[5] == "1";
        ASSERT_EQ(std::stod(w[1]), 2.0) << "the model's sounds last 2 s";
        EXPECT_EQ(Run([&] {
                      const Value instance = calls::audio_play_sound(SoundAsset{47}, 0, false, 1, 0, pitchOf);
                      if (loopEnd > 0) audio_sound_loop_end(instance, loopEnd);
                      calls::audio_sound_set_track_position(instance, position);
                      EXPECT_EQ(game::__PlatterWillStop(instance).Truth(), expected) << line;
                      game::PlatterStop(instance);
                  }),
                  "");
        ++cases;
    }
    EXPECT_EQ(cases, 8);
    EXPECT_EQ(Run([] {
                  EXPECT_TRUE(game::__PlatterWillStop(undefined) == true);
                  EXPECT_TRUE(game::__PlatterWillStop(-1) == true);
                  const Value looping = calls::audio_play_sound(SoundAsset{47}, 0, true);
                  calls::audio_sound_set_track_position(looping, 1.999);
                  EXPECT_TRUE(game::__PlatterWillStop(looping) == false);
              }),
              "");
}

TEST_F(PlatterSetupTest, ResolutionReachesTheVoicesOfEachChangeAndEmptiesAChangedDucker)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // An empty list and no clearing: nothing happens.
                  game::__PlatterResolveChanges(false);
                  EXPECT_EQ(calls::array_length(System()[names::toUpdateArray]).Int(), 0);

                  game::PlatterSetupDucker("d"_s, 0.5, 2);
                  game::PlatterSetupAbstract("high"_s, 1, 1, undefined, "d"_s, 5);
                  game::PlatterSetupAbstract("low"_s, 1, 1, undefined, "d"_s, 1);
                  const Value high = VoiceOf(PlayOf(Pattern("high")));
                  const Value low = VoiceOf(PlayOf(Pattern("low")));
                  EXPECT_EQ(low[names::gainDuck].get().Real(), 0.5);
                  // The ducker set up again: emptied, then its voices join again,
                  // the lower one driven to the new ducked gain.
                  game::PlatterSetupDucker("d"_s, 0.125, 2);
                  const Value d = Ducker("d");
                  EXPECT_EQ(calls::array_length(d[names::voiceArray]).Int(), 2);
                  EXPECT_EQ(d[names::maxPriority].get().Real(), 5.0);
                  EXPECT_EQ(high[names::gainDuckTarget].get().Real(), 1.0);
                  EXPECT_EQ(low[names::gainDuckTarget].get().Real(), 0.125);

                  // A sound set up twice in one import and a voice that plays it and
                  // belongs to a changed mix: the voice takes all of it in the one
                  // resolution at the end, and the list is empty afterwards.
                  const Value voice = VoiceOf(PlayOf(SoundPattern(48)));
                  game::PlatterSetupImportJSON(Array(Struct({{sound, SoundAsset{48}}, {gain, 0.5}}),
                                                     Struct({{sound, SoundAsset{48}}, {gain, 0.25}}),
                                                     Struct({{mix, "sfx"_s}, {baseGain, 0.5}})),
                                               false);
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), 0.25 * 0.5 / 2);
                  EXPECT_EQ(calls::array_length(System()[names::toUpdateArray]).Int(), 0);
              }),
              "");
    // Both tiers refuse what is no setup struct and no voice.
    EXPECT_EQ(Run([] {
                  calls::array_push(System()[names::toUpdateArray], Struct({}));
                  game::__PlatterResolveChanges(false);
              }),
              "Platter:\nUnhandled first-tier update struct, instanceof = \"struct\"\n ");
    int32_t harmless = -1;
    ASSERT_TRUE(Function_Find("is_string", &harmless));
    EXPECT_EQ(Run([&] {
                  array_resize(System()[names::toUpdateArray], 0); // what the refusal left
                  game::PlatterSetupMix("m"_s);
                  // A struct in the voice map that takes a mix gain but is no voice.
                  ds_map_set(System()[names::voiceToStructMap], 123456, Struct({{setMixGain, harmless}}));
                  calls::array_push(Mix("m")[names::voiceArray], 123456);
                  game::PlatterSetupMix("m"_s, 0.5);
              }),
              "Platter:\nUnhandled second-tier update struct, instanceof = \"struct\"\n ");
}

// The members of a struct's text "{ a : 1, b : 2 }", sorted.
std::vector<std::string> MembersOf(const std::string& text)
{
    std::vector<std::string> members;
    if (text.size() < 4 || text.front() != '{' || text.back() != '}') return {text};
    const std::string body = text.substr(2, text.size() - 4);
    size_t from = 0;
    for (size_t at = body.find(", "); at != std::string::npos; at = body.find(", ", from)) {
        members.push_back(body.substr(from, at - from));
        from = at + 2;
    }
    members.push_back(body.substr(from));
    std::sort(members.begin(), members.end());
    return members;
}

// An import that an entry stops must not leave the import flag set, or no
// later setup would reach the voices.
TEST_F(PlatterSetupTest, AFailedImportLeavesTheLibrarySettingUpAsBefore)
{
    ASSERT_TRUE(StartPlatter());
    // The message is taken first: the expected text needs the entry's text,
    // which the run sets, and the operands of one comparison may be
    // evaluated in either order.
    std::string entryText;
    const std::string message = Run([&] {
        const Value entry = Struct({{sound, SoundAsset{49}}, {volume, 1}});
        entryText = Text(entry);
        game::PlatterSetupImportJSON(Array(entry));
    });
    // A struct's text lists its members in the order its table holds them,
    // which the import may change: the message names the same members.
    const std::string head = "Platter:\nSound \"", tail = "\" property .volume not supported\n ";
    ASSERT_TRUE(message.starts_with(head) && message.ends_with(tail)) << message;
    EXPECT_EQ(MembersOf(message.substr(head.size(), message.size() - head.size() - tail.size())),
              MembersOf(entryText));
    EXPECT_EQ(Run([] {
                  EXPECT_TRUE(System()[names::importingJSON].get() == false);
                  const Value voice = VoiceOf(PlayOf(SoundPattern(50)));
                  game::PlatterSetupSound(SoundAsset{50}, 0.5);
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), 0.25);
                  EXPECT_EQ(calls::array_length(System()[names::toUpdateArray]).Int(), 0);
              }),
              "");
}

TEST_F(PlatterSetupTest, SetupsAndImportsRefuseWhatTheirKindsCannotTake)
{
    ASSERT_TRUE(StartPlatter());
    const struct {
        std::function<void()> body;
        const char* message;
    } cases[] = {
        {[] { game::PlatterSetupShuffle("s"_s, SoundAsset{2}, Array(1)); },
         "Array length for gain argument must be 2 (found 1)"},
        {[] { game::PlatterSetupShuffle("s"_s, SoundAsset{2}, 1, Array(1, 2, 3)); },
         "Array length for pitch argument must be 2 (found 3)"},
        {[] { game::PlatterSetupSound(SoundAsset{2}, Array(1)); }, "Cannot use an array as a sound gain"},
        {[] { game::PlatterSetupMix("no mix"_s); },
         "Cannot set up a new mix with the same name as PLATTER_NO_MIX (\"no mix\")"},
        {[] { game::PlatterSetupMix("m"_s, Array(1)); }, "Cannot use an array as a mix gain"},
        {[] { game::PlatterSetupDucker("d"_s, Array(1)); }, "Cannot use an array as the ducked gain"},
        {[] { game::PlatterSetupHLT("h"_s, undefined, SoundAsset{2}, undefined, Array(1)); },
         "Cannot use an array as a blend pattern gain"},
        {[] { game::__PlatterSetupImportJSONInner(Struct({{colour, 1}})); },
         "Struct could not be parsed, missing type information\nStruct should contain one of the following "
         "properties to indicate type:\n  .sound\n  .shuffle\n  .hlt\n  .blend\n  .mix\n  .ducker\n  .metadata\n"
         "Please see \"Platter JSON Format\" for more information."},
        {[] { game::__PlatterSetupImportJSONInner(Struct({{shuffle, "s"_s}, {volume, 1}})); },
         "Shuffle pattern property .volume not supported"},
        {[] { game::__PlatterSetupImportJSONInner(Struct({{shuffle, "s"_s}, {pitch, 1}})); },
         "Shuffle pattern \"s\" property .sounds must be defined"},
        {[] { game::__PlatterSetupImportJSONInner(Struct({{mix, "m"_s}, {gain, 1}})); },
         "Mix property .gain not supported"},
        {[] { game::__PlatterSetupImportJSONInner(Struct({{metadata, "x"_s}})); },
         "Metadata pattern \"x\" property .data must be defined"},
        {[] { game::PlatterSetMixForAssets("sfx"_s, "nothing"_s); }, "Pattern \"nothing\" not found"},
        {[] { game::PlatterSetMixForAssets("sfx"_s, Array(Array())); }, "Datatype not supported (array)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.body), std::string("Platter:\n") + c.message + "\n ");
}

TEST_F(PlatterSetupTest, SetMixForAssetsMovesSoundsAndNamedPatternsAndNoMixTakesThemOut)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupMix("quiet"_s, 0.5);
                  const Value voice = VoiceOf(PlayOf(SoundPattern(51)));
                  game::PlatterSetMixForAssets("quiet"_s, Array(SoundAsset{51}, "jump"_s, undefined), SoundAsset{52});
                  EXPECT_EQ(Text(SoundPattern(52)[names::mixName]), "quiet");
                  EXPECT_EQ(Text(Pattern("jump")[names::mixName]), "quiet");
                  EXPECT_DOUBLE_EQ(voice[names::gainMix].get().Real(), 0.5);
                  game::PlatterSetMixForAssets("no mix"_s, SoundAsset{51});
                  EXPECT_TRUE(SoundPattern(51)[names::mixName].get().IsUndefined());
                  EXPECT_DOUBLE_EQ(voice[names::gainMix].get().Real(), 1.0);
                  EXPECT_EQ(calls::array_length(Mix("quiet")[names::voiceArray]).Int(), 0);
                  // Global metadata is kept by name.
                  game::__PlatterSetupImportJSONInner(Struct({{metadata, "level"_s}, {data, 3}}));
                  EXPECT_EQ(calls::variable_struct_get(System()[names::metadataDict], "level"_s).Real(), 3.0);
                  // The master gain: the engine's is twice the library's.
                  game::PlatterMasterSetGain(0.75);
                  EXPECT_EQ(game::PlatterMasterGetGain().Real(), 0.75);
                  EXPECT_EQ(calls::audio_get_master_gain(0).Real(), 1.5);
                  game::PlatterMasterSetGain(-1);
                  EXPECT_EQ(calls::audio_get_master_gain(0).Real(), 0.0);
              }),
              "");
}

class PlatterUpdateTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }

    // Runs the system's update once with delta_time as given.
    static void UpdateWith(int64_t deltaMicros)
    {
        MainLoop_SetFrameRates(60, deltaMicros);
        method(System(), game::anon_40_1_40_qvl_Script___PlatterSystem)();
    }
};

TEST_F(PlatterUpdateTest, TheFramesTimeStepIsBoundedAsTheModelSays)
{
    ASSERT_TRUE(StartPlatter());
    for (int64_t delta : {100000, 200000, 1000, 16667}) {
        EXPECT_EQ(Run([&] {
                      // The step shows in a local gain ramping at 1 per second.
                      const Value voice = New(game::__PlatterClassVoiceAbstract, undefined, 1, 1);
                      voice[names::SetLocalGain](0, 1);
                      UpdateWith(delta);
                      EXPECT_NEAR(1 - voice[names::gainLocal].get().Real(),
                                  ModelNumbers("frame_seconds_" + std::to_string(delta))[0], 1e-12)
                          << delta;
                      voice[names::Stop]();
                  }),
                  "");
    }
}

// A stop callback runs once, after its entry is gone; a callback that takes
// entries out of the list ends the pass at the list's end.
TEST_F(PlatterUpdateTest, StopCallbacksRunOnceAndMayShortenTheirList)
{
    ASSERT_TRUE(StartPlatter());
    int32_t pop = -1;
    ASSERT_TRUE(Function_Find("array_pop", &pop));
    EXPECT_EQ(Run([&] {
                  const Value callbacks = System()[names::callbackArray];
                  const Value ended = System()[names::nullVoice];
                  const Value holder = Array();
                  // The first entry's method pops the list itself, taking the third.
                  calls::array_push(callbacks, Struct({{names::voiceStruct, ended}, {names::method, pop},
                                                       {names::metadata, callbacks}}));
                  calls::array_push(callbacks, Struct({{names::voiceStruct, ended}, {names::method, pop},
                                                       {names::metadata, holder}}));
                  calls::array_push(callbacks, Struct({{names::voiceStruct, ended}, {names::method, pop},
                                                       {names::metadata, holder}}));
                  calls::array_push(holder, 1, 2);
                  UpdateWith(16667);
                  // The second entry ran once; the third, popped, never.
                  EXPECT_EQ(calls::array_length(callbacks).Int(), 0);
                  EXPECT_EQ(calls::array_length(holder).Int(), 1);
              }),
              "");
}

TEST_F(PlatterUpdateTest, VolatileEmittersAreExaminedOneAFrameAndFreedOnceTheirVoiceEnds)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  const Value emitters = System()[names::volatileEmitterArray];
                  std::vector<Value> made;
                  for (int i = 0; i < 3; ++i) made.push_back(New(game::__PlatterClassVolatileEmitter, 1, 2, 3, 0, 100, 1));
                  EXPECT_EQ(calls::array_length(emitters).Int(), 3);
                  for (int i = 0; i < 3; ++i) EXPECT_EQ(emitters[i].get().v.pObj, made[i].v.pObj);
                  // A and C carry a playing voice, B none: the first pass looks at B.
                  const Value playing = calls::audio_play_sound(SoundAsset{53}, 0, true);
                  made[0][voiceOfEmitter] = playing;
                  made[2][voiceOfEmitter] = playing;
                  UpdateWith(16667);
                  ASSERT_EQ(calls::array_length(emitters).Int(), 2);
                  EXPECT_EQ(emitters[0].get().v.pObj, made[0].v.pObj);
                  EXPECT_EQ(emitters[1].get().v.pObj, made[2].v.pObj);
              }),
              "");
}

} // namespace
