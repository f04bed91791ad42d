// The play entry points: pattern arguments and their errors, abstract
// voices' handles, positional plays through a temporary emitter, fade-ins
// against the model, emitters by alias and by voice, the engine's start of a
// shuffle against the model, and the patterns of the game's configuration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "gen/AssetIds.h"
#include "tests/game/platter/PlatterFixture.h"

namespace platter_play_test {

using namespace kit;
using namespace platter_test;

Builtin audio_bus_create{"audio_bus_create"};
Builtin audio_emitter_get_x{"audio_emitter_get_x"};
Builtin audio_sound_pitch{"audio_sound_pitch"};
Var falloffDist{"__falloffDist"}, falloffMaxDist{"__falloffMaxDist"}, falloffFactor{"__falloffFactor"};
Var emitterOf{"__emitter"}, voiceOf{"__voice"}, x{"x"}, y{"y"}, z{"z"};

constexpr int64_t kFirstAbstract = 0xFF0000000000;

// The index of the sound an engine sound instance plays, or of a sound asset.
int SoundOf(const Value& instanceOrSound)
{
    const Value sound = calls::is_handle(instanceOrSound) ? instanceOrSound
                                                          : calls::audio_sound_get_asset(instanceOrSound);
    return static_cast<int>(sound.v.v64 & 0xFFFFFFFF);
}

class PlatterPlayTest : public PlatterTest {
protected:
    void SetUp() override { AddGameSounds(); }
};

// A pattern argument is an asset reference or the name of a named pattern:
// a sound's name is not, and nothing else is either. Every play function
// resolves it alike.
TEST_F(PlatterPlayTest, PatternArgumentsAreAssetReferencesOrPatternNames)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // The asset plays through its sound pattern: the pattern's loop,
                  // local gain and pitch 1.
                  game::PlatterSetupSound(SoundAsset{41}, 1, 1, true);
                  const Value voice = game::PlatterPlay(SoundAsset{41});
                  EXPECT_EQ(SoundOf(voice), 41);
                  EXPECT_TRUE(game::PlatterGetLoop(voice) == true);
                  EXPECT_EQ(game::PlatterGetGain(voice).Real(), 1.0);
                  EXPECT_EQ(game::PlatterGetPitch(voice).Real(), 1.0);
              }),
              "");
    struct Case {
        std::function<void()> body;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { game::PlatterPlay("snd_041"_s); }, "Pattern \"snd_041\" not found"},
        {[] { game::PlatterPlay(undefined); }, "Datatype not supported (undefined)"},
        {[] { game::PlatterPlay(41); }, "Datatype not supported (number)"},
        {[] { game::PlatterPlay(Struct({})); }, "Datatype not supported (struct)"},
        {[] { game::PlatterPlayOn(calls::audio_emitter_create(), "snd_041"_s); }, "Pattern \"snd_041\" not found"},
        {[] { game::PlatterPlayAt(41, 0, 0, 0); }, "Datatype not supported (number)"},
        {[] { game::PlatterPlayFadeIn("nothing"_s); }, "Pattern \"nothing\" not found"},
        {[] { game::PlatterAbstract(1, 1, undefined, undefined, "nothing"_s); }, "Mix \"nothing\" not recognised"},
        {[] { game::PlatterAbstract(1, 1, "nothing"_s); }, "Ducker \"nothing\" not recognised"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.body), "Platter:\n" + c.message + "\n ");
}

TEST_F(PlatterPlayTest, AbstractVoicesGetConsecutiveSixtyFourBitHandles)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupMix("m"_s, 0.5);
                  const Value first = game::PlatterAbstract();
                  const Value second = game::PlatterAbstract(0.5, 2, undefined, undefined, "m"_s);
                  ASSERT_EQ(first.Kind(), KIND_INT64);
                  ASSERT_EQ(second.Kind(), KIND_INT64);
                  EXPECT_GE(first.Int64(), kFirstAbstract);
                  EXPECT_EQ(second.Int64(), first.Int64() + 1);
                  // No pattern: its factors are the local ones and its mix's.
                  EXPECT_EQ(game::PlatterGetFinalGain(second).Real(), 0.5 * 0.5 / 2);
                  EXPECT_EQ(game::PlatterGetFinalPitch(second).Real(), 2.0);
                  EXPECT_TRUE(game::PlatterIsPlaying(second) == true);
                  EXPECT_EQ(calls::array_length(Mix("m")[names::voiceArray]).Int(), 1);
                  // An abstract voice plays on no emitter.
                  EXPECT_TRUE(game::PlatterGetEmitter(second).IsUndefined());
              }),
              "");
}

// The temporary emitter stands where the play says, with the default falloff
// on the main bus unless a bus is given, and is freed once its voice ends.
TEST_F(PlatterPlayTest, APlayAtAPositionCarriesItsOwnEmitterUntilTheVoiceEnds)
{
    ASSERT_TRUE(StartPlatter());
    Value voice, temporary, bussed;
    int32_t emitter = -1, bussedEmitter = -1, bus = -1;
    EXPECT_EQ(Run([&] {
                  // Sound 40 lasts 0.1 s.
                  voice = game::PlatterPlayAt(SoundAsset{40}, 10, 20, 30);
                  const Value emitters = System()[names::volatileEmitterArray];
                  ASSERT_EQ(calls::array_length(emitters).Int(), 1);
                  temporary = emitters[0];
                  EXPECT_TRUE(temporary[voiceOf] == voice);
                  EXPECT_EQ(temporary[falloffDist].get().Real(), 0.0);
                  EXPECT_EQ(temporary[falloffMaxDist].get().Real(), 100.0);
                  EXPECT_EQ(temporary[falloffFactor].get().Real(), 1.0);
                  emitter = temporary[emitterOf].get().Int();
                  EXPECT_TRUE(game::PlatterGetEmitter(voice) == temporary[emitterOf]);
                  EXPECT_EQ(audio_emitter_get_x(emitter).Real(), 10.0);
                  const Value position = game::PlatterGetPosition(voice);
                  EXPECT_EQ(position[y].get().Real(), 20.0);
                  EXPECT_EQ(position[z].get().Real(), 30.0);
                  // A bus of the game's own, and a looping voice that outlives the first.
                  const Value made = audio_bus_create();
                  bus = static_cast<AudioBusStruct*>(made.v.pObj)->GetBusId();
                  game::PlatterPlayAt(SoundAsset{45}, 0, 0, 0, 1, 2, 3, true, 1, 1, undefined, undefined, made);
                  bussedEmitter = emitters[1].get()[emitterOf].get().Int();
              }),
              "");
    EXPECT_EQ(Audio_EmitterGetBus(emitter), 0) << "the main bus";
    EXPECT_EQ(Audio_EmitterGetBus(bussedEmitter), bus);
    // The update looks at one temporary emitter a frame; a few frames after
    // the voice's 0.1 s only the looping one's emitter is left.
    Frames(16);
    EXPECT_FALSE(Audio_EmitterExists(emitter));
    EXPECT_TRUE(Audio_EmitterExists(bussedEmitter));
    EXPECT_EQ(Run([] { EXPECT_EQ(calls::array_length(System()[names::volatileEmitterArray]).Int(), 1); }), "");
}

TEST_F(PlatterPlayTest, AFadeInReachesItsGainAfterGainOverRateSecondsAsTheModelSays)
{
    ASSERT_TRUE(StartPlatter());
    const std::vector<double> gains = ModelNumbers("fade_in_to_half_rate1_frames");
    ASSERT_EQ(gains.size(), 30u) << "half a second of frames";
    // The first frame after the start is a short one; from the next on each
    // is one frame at the game speed.
    Frames(1);
    Value voice;
    EXPECT_EQ(Run([&] {
                  voice = game::PlatterPlayFadeIn(SoundAsset{47}, true, 0.5);
                  EXPECT_EQ(game::PlatterGetGain(voice).Real(), 0.0);
                  EXPECT_EQ(calls::audio_sound_get_gain(voice).Real(), 0.0) << "it starts silent";
              }),
              "");
    for (size_t frame = 0; frame < gains.size(); ++frame) {
        Frames(1);
        EXPECT_EQ(Run([&] { EXPECT_DOUBLE_EQ(game::PlatterGetGain(voice).Real(), gains[frame]) << frame; }), "");
    }
    Frames(4);
    EXPECT_EQ(Run([&] { EXPECT_NEAR(calls::audio_sound_get_gain(voice).Real(), 0.25, 1e-6); }), "");
}

TEST_F(PlatterPlayTest, EmittersComeFromTheAliasAtPlayTimeAndFromThePlay)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // "sfx" members (sound 40 among them) play on "sfx_emitter".
                  const Value first = calls::audio_emitter_create(), second = calls::audio_emitter_create();
                  game::PlatterRegisterEmitter(first, "sfx_emitter"_s);
                  const Value early = game::PlatterPlay(SoundAsset{40});
                  game::PlatterRegisterEmitter(second, "sfx_emitter"_s);
                  const Value late = game::PlatterPlay(SoundAsset{40});
                  EXPECT_TRUE(game::PlatterGetEmitter(early) == first);
                  EXPECT_TRUE(game::PlatterGetEmitter(late) == second);
                  const Value third = calls::audio_emitter_create();
                  EXPECT_TRUE(game::PlatterGetEmitter(game::PlatterPlayOn(third, SoundAsset{40})) == third);
                  // Sound 3 is a member of "music", which names no emitter.
                  EXPECT_TRUE(game::PlatterGetEmitter(game::PlatterPlay(SoundAsset{3})).IsUndefined());
                  EXPECT_TRUE(game::PlatterGetEmitter(123456789).IsUndefined());
                  EXPECT_TRUE(game::PlatterGetEmitter(undefined).IsUndefined());
              }),
              "");
}

// The game's own configuration: "jump" starts sound 72 at half the local
// gain and a pitch drawn from its range by the library's generator.
TEST_F(PlatterPlayTest, JumpStartsSound72AtTheModelsGainAndDrawnPitch)
{
    ASSERT_TRUE(StartPlatter());
    const std::vector<double> expected = ModelNumbers("jump_play_from_11");
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(Run([&] {
                  SetRandomStates(1, 11);
                  const Value voice = game::PlatterPlay("jump"_s, undefined, 0.5);
                  const Value state =
                      Value::Object(GetStaticStruct(game::__PlatterRandom.id()))[names::state_];
                  EXPECT_EQ(state.Real(), expected[0]);
                  EXPECT_EQ(SoundOf(voice), SoundOf(game::snd_jump));
                  EXPECT_NEAR(calls::audio_sound_get_gain(voice).Real(), expected[1], 1e-6);
                  EXPECT_NEAR(calls::audio_sound_get_pitch(voice).Real(), expected[2], 1e-6);
                  EXPECT_DOUBLE_EQ(game::PlatterGetFinalPitch(voice).Real(), expected[2]);
                  // More of the configuration: two shuffles and the music's
                  // head-loop-tail, which starts with its head (sound 29).
                  EXPECT_EQ(SoundOf(game::PlatterPlay("coin"_s)), SoundOf(game::snd_coin));
                  EXPECT_EQ(SoundOf(game::PlatterPlay("step"_s)), SoundOf(game::snd_step));
                  const Value victory = game::PlatterPlay("victory"_s);
                  EXPECT_EQ(SoundOf(victory), SoundOf(game::mu_victory_head));
                  EXPECT_TRUE(game::PlatterIsPlaying(victory) == true);
                  EXPECT_TRUE(game::PlatterPatternIsPlaying("victory"_s) == true);
              }),
              "");
}

// A voice starts at the pitch it reports: its mix's pitch and, for a
// shuffle, its sound's own pitch are part of the start, not left for a
// later change to send.
TEST_F(PlatterPlayTest, AVoiceStartsAtTheFinalPitchItReports)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  game::PlatterSetupMix("high"_s);
                  game::PlatterMixSetPitch("high"_s, 2);
                  game::PlatterSetupSound(SoundAsset{50}, 1, 1.5, undefined, "high"_s);
                  game::PlatterSetupSound(SoundAsset{51}, 1, 1.25, undefined, "high"_s);
                  game::PlatterSetupShuffle("shuffled"_s, SoundAsset{51}, 1, 0.5, undefined, "high"_s);
                  const Value sound = game::PlatterPlay(SoundAsset{50}, undefined, 1, 0.5);
                  const Value shuffle = game::PlatterPlay("shuffled"_s);
                  for (const Value& voice : {sound, shuffle}) {
                      EXPECT_NEAR(calls::audio_sound_get_pitch(voice).Real(),
                                  game::PlatterGetFinalPitch(voice).Real(), 1e-6);
                  }
                  EXPECT_DOUBLE_EQ(game::PlatterGetFinalPitch(sound).Real(), 1.5 * 0.5 * 2);
                  EXPECT_DOUBLE_EQ(game::PlatterGetFinalPitch(shuffle).Real(), 1.25 * 0.5 * 2);
              }),
              "");
}

} // namespace platter_play_test
