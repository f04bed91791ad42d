// Blend patterns and voices: member weights by factor and by curve against
// the model, the engine gains they give, the blend controls' modes, a
// member list changed under a playing voice, fades, the construction's
// errors, the import and the pattern's exports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/platter/PlatterFixture.h"
#include "tools/datafile/SequenceChunkWriter.h"

namespace platter_blend_test {

using namespace kit;
using namespace platter_test;

// Drives blend patterns and their voices from set-up to stop, comparing the results with a model's
// lines or with worked values. A test sets up a pattern by name, plays it inside Run, and passes
// the returned voice reference to the blend controls; VoiceOf gives the struct behind that
// reference where its fields matter. Gains are seen in two ways: as member weights through the
// library's getter, and as engine gains on the members' own sounds. Engine gains move with the
// mixer's clock, so tests that wait for one end their Run, step frames and read again in a second
// Run.
Builtin asset_get_index{"asset_get_index"}, audio_is_paused{"audio_is_paused"};
Var blendKey{"blend"}, soundsKey{"sounds"}, pitchKey{"pitch"}, loopKey{"loop"}, gainArray{"__gainArray"};
Var blendMode{"__blendMode"}, patternVar{"__pattern"}, gainFadeOutVar{"__gainFadeOut"}, voiceTop{"__voiceTop"};

// buffer_grow and buffer_u8 share the value 1 but go to different arguments: the first is a kind
// of buffer, the second a type of value written to it.
constexpr double buffer_grow = 1, buffer_u8 = 1, buffer_string = 11;
Builtin buffer_write{"buffer_write"}, buffer_seek{"buffer_seek"}, buffer_read{"buffer_read"};
Builtin animcurve_get{"animcurve_get"};
Var curveName{"name"}, curveChannels{"channels"};

// The sounds from first on, count of them.
Value Sounds(int first, int count)
{
    // Array is a reference type, so the const handle still lets array_push fill it. Sounds(2, 3)
    // gives the assets 2, 3 and 4; a count of 0 gives an empty array.
    const Value sounds = Array();
    for (int i = 0; i < count; ++i) calls::array_push(sounds, SoundAsset{first + i});
    return sounds;
}

Value Curve(const char* name)
{
    // The curve is looked up by name at run time, so a test does not depend on the order in which
    // SetUp lists the curves.
    return asset_get_index(Value::String(name));
}

// Reads the weights through the public getter, from index 0 up, so it must run inside Run. The
// caller gives count; an index past the last member adds a 0 instead of stopping the loop.
std::vector<double> MemberGains(const Value& voice, int count)
{
    std::vector<double> gains;
    for (int i = 0; i < count; ++i) gains.push_back(game::PlatterGetBlendMemberGain(voice, i).Real());
    return gains;
}

// Compares two lists of weights within a millionth. The size check comes first because the loop
// indexes expected by the positions of actual; when it fails, it leaves this helper alone and the
// calling test goes on.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // Curve points are held as floats.
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " member " << i;
}

// A pattern's text export.
std::string TextOf(const Value& pattern)
{
    // Sixty-four bytes are just a start: a growing buffer extends itself as the export writes past
    // its end.
    const Value buffer = calls::buffer_create(64, buffer_grow, 1);
    pattern[names::ExportQVL](buffer, "    "_s, false);
    // The zero byte ends the text. The string read below starts at the beginning and stops at this
    // byte, so the seek has to come after the write and before the read.
    buffer_write(buffer, buffer_u8, 0);
    buffer_seek(buffer, 0, 0);
    // Text copies the characters into a std::string, which is why the buffer can be deleted before
    // the function returns.
    const std::string text = Text(buffer_read(buffer, buffer_string));
    calls::buffer_delete(buffer);
    return text;
}

// Starts the game with numbered sounds and two curves of known shape. Sounds and curves belong to
// the project's data, so they are put there before StartPlatter; if the start fails, the fatal
// assertion in SetUp keeps the test body from running.
class PlatterBlendTest : public PlatterTest {
protected:
    void SetUp() override
    {
        // This makes snd_000 to snd_152. The last one matters as well: a blend set up with no
        // sounds exports snd_152 in their place.
        AddNumberedSounds(153, 1.0);
        // Straight channels, from their value at 0 to their value at 1, as
        // the model's curves.
        const auto channel = [](float a, float b) {
            // Two points make the channel a straight line, so a weight can be worked out by hand:
            // at factor f it is a + f * (b - a).
            return CurveChunkChannel{"c", 0, 16, {CurveChunkPoint{0, a}, CurveChunkPoint{1, b}}};
        };
        // ac_two has two channels, so a third member has none to follow and reads 0. Both of its
        // channels leave the range 0 to 1 at factor 0, with -0.3 and 1.4. ac_three has a channel
        // for each of three members, the last one flat at 0.5.
        Project().curves = std::vector<std::optional<CurveChunkCurve>>{
            CurveChunkCurve{"ac_two", {channel(-0.3f, 0.7f), channel(1.4f, 0.4f)}},
            CurveChunkCurve{"ac_three", {channel(1, 0), channel(0, 1), channel(0.5f, 0.5f)}},
        };
        ASSERT_TRUE(StartPlatter());
    }
};

// Replays the model's blend lines one by one: set up, play, move the factor or the curve, compare
// the weights, stop.
TEST_F(PlatterBlendTest, MemberWeightsFollowTheModelByFactorAndByCurve)
{
    int cases = 0;
    for (const std::string& line : ModelLines()) {
        const std::vector<std::string> w = Words(line);
        if (w[0] != "blend_linear" && w[0] != "blend_curve") continue;
        // A curve line has one word more than a linear one, the curve's name without its "ac_" at
        // index 1. Count, factor and first weight therefore sit at 2, 3 and 4 for a curve, and at
        // 1, 2 and 3 for a linear blend.
        const bool curve = w[0] == "blend_curve";
        // This local string hides the Var of the same name for the rest of the loop body.
        const std::string curveName = curve ? "ac_" + w[1] : "";
        const int count = std::stoi(w[curve ? 2 : 1]);
        const double factor = std::stod(w[curve ? 3 : 2]);
        std::vector<double> expected;
        for (size_t i = curve ? 4 : 3; i < w.size(); ++i) expected.push_back(std::stod(w[i]));
        EXPECT_EQ(Run([&] {
                      // The pattern "b" is defined anew for each line, with that line's number of
                      // members.
                      game::PlatterSetupBlend("b"_s, Sounds(0, count));
                      const Value voice = game::PlatterPlay("b"_s);
                      ASSERT_EQ(game::PlatterGetBlendMemberCount(voice).Real(), count);
                      if (curve) game::PlatterSetBlendAnimCurve(voice, Curve(curveName.c_str()), factor);
                      else game::PlatterSetBlendFactor(voice, factor);
                      ExpectNear(MemberGains(voice, count), expected, line);
                      // The factor is read back clamped to 0 to 1: 1.5 would come back as 1, and
                      // -0.5 as 0.
                      EXPECT_DOUBLE_EQ(game::PlatterGetBlendFactor(voice).Real(), factor < 0 ? 0 : factor > 1 ? 1 : factor);
                      // Stopping the voice matters for the next line: a new member list for "b"
                      // would otherwise restart the members of a voice still playing.
                      game::PlatterStop(voice);
                  }),
                  "");
        ++cases;
    }
    // Without this count, a model that printed no blend lines, or printed them under another first
    // word, would pass with nothing compared.
    EXPECT_EQ(cases, 13);
}

// Checks the gain the engine holds for a member, which is its weight times the gains of sound,
// pattern and play, divided by two. The first reading is taken right after the play, the last one
// after frames have passed.
TEST_F(PlatterBlendTest, MembersPlayAtTheirWeightTimesTheChainHalvedAfterFiftyMilliseconds)
{
    const std::vector<double> expected = ModelNumbers("blend_member_engine_gain");
    // The voice reference is what crosses the frames between the two Runs. The member array is
    // fetched again in the second Run, since the collector does not see values the test holds.
    Value voice;
    EXPECT_EQ(Run([&] {
                  for (int i = 0; i < 3; ++i) game::PlatterSetupSound(SoundAsset{i}, 2);
                  game::PlatterSetupBlend("b"_s, Sounds(0, 3), true, 0.5);
                  voice = game::PlatterPlay("b"_s, undefined, 0.8);
                  const Value members = VoiceOf(voice)[names::voiceArray];
                  // At factor 0 the first member alone sounds; every member loops.
                  EXPECT_NEAR(calls::audio_sound_get_gain(members[0]).Real(), 2 * 0.5 * 0.8 / 2, 1e-6);
                  EXPECT_NEAR(calls::audio_sound_get_gain(members[1]).Real(), 0, 1e-6);
                  for (int i = 0; i < 3; ++i) EXPECT_TRUE(calls::audio_sound_get_loop(members[i]).Truth());
                  // The blend has no engine voice of its own: its reference has the number of its
                  // first member's voice.
                  EXPECT_EQ(members[0].get().Real(), voice.Real());
                  game::PlatterSetBlendFactor(voice, 0.25);
                  // The new gains are on their way, not there yet.
                  EXPECT_LT(calls::audio_sound_get_gain(members[1]).Real(), expected[1] - 0.01);
              }),
              "");
    // Frames move the mixer's clock, and the gain ramps with it. Six of them take the ramp to its
    // end, so the next Run can compare exact targets.
    Frames(6);
    EXPECT_EQ(Run([&] {
                  const Value members = VoiceOf(voice)[names::voiceArray];
                  for (int i = 0; i < 3; ++i) {
                      EXPECT_NEAR(calls::audio_sound_get_gain(members[i]).Real(), expected[i], 1e-6) << i;
                  }
              }),
              "");
}

// Walks one voice through factor, hand-set and curve control in a fixed order. Each step starts
// from the gains and the factor the step before it left, so moving or removing one changes what
// the later ones should read.
TEST_F(PlatterBlendTest, TheControlsMoveBetweenModesAsTheirTableSays)
{
    EXPECT_EQ(Run([] {
                  game::PlatterSetupBlend("b"_s, Sounds(0, 3));
                  const Value voice = game::PlatterPlay("b"_s);
                  const Value blend = VoiceOf(voice);
                  EXPECT_TRUE(game::PlatterGetBlendAnimCurve(voice) == undefined);
                  ExpectNear(MemberGains(voice, 3), {1, 0, 0}, "start");
                  // The factor already stored changes nothing.
                  game::PlatterSetBlendFactor(voice, 0);
                  // Mode 1 is control by factor, mode 0 control by hand.
                  EXPECT_EQ(blend[blendMode].get().Real(), 1);
                  // A member gain out of range only switches to manual mode.
                  game::PlatterSetBlendMemberGain(voice, 5, 1);
                  // Index 5 is past the three members, so no gain changes, yet the voice has left
                  // factor control.
                  EXPECT_EQ(blend[blendMode].get().Real(), 0);
                  ExpectNear(MemberGains(voice, 3), {1, 0, 0}, "out of range");
                  game::PlatterSetBlendMemberGain(voice, 0, 2);
                  // A hand-set gain is not clamped to 1: the 2 is read back as it was given.
                  ExpectNear(MemberGains(voice, 3), {2, 0, 0}, "by hand");
                  // A bad index on a real blend voice reads 0, unlike a reference to no blend
                  // voice, which reads undefined further down.
                  EXPECT_EQ(game::PlatterGetBlendMemberGain(voice, -1).Real(), 0);
                  EXPECT_EQ(game::PlatterGetBlendMemberGain(voice, 3).Real(), 0);
                  // The same factor again: linear mode, the hand-set gains kept.
                  game::PlatterSetBlendFactor(voice, 0);
                  // The factor is still the stored 0, so the weights are not worked out again. The
                  // mode changes all the same, and the 2 set by hand stays until a different
                  // factor arrives.
                  EXPECT_EQ(blend[blendMode].get().Real(), 1);
                  ExpectNear(MemberGains(voice, 3), {2, 0, 0}, "kept");
                  game::PlatterSetBlendFactor(voice, 0.5);
                  // Three members lie at factors 0, 0.5 and 1, so 0.5 falls exactly on the middle
                  // one and the other two are silent.
                  ExpectNear(MemberGains(voice, 3), {0, 1, 0}, "linear");
                  // A curve without a factor keeps the factor; the same curve
                  // again changes nothing.
                  const Value two = Curve("ac_two");
                  game::PlatterSetBlendAnimCurve(voice, two);
                  EXPECT_EQ(game::PlatterGetBlendAnimCurve(voice).Real(), two.Real());
                  // At factor 0.5 the first channel gives -0.3 + 0.5 * 1 = 0.2 and the second 1.4
                  // - 0.5 * 1 = 0.9. The third member has no channel and reads 0.
                  ExpectNear(MemberGains(voice, 3), {0.2, 0.9, 0}, "curve");
                  // Setting a gain by hand leaves curve control, so the first ac_three call below
                  // has to bring it back. The factor survives the detour: at 0.5 all three
                  // channels of ac_three give 0.5.
                  game::PlatterSetBlendMemberGain(voice, 2, 0.5);
                  game::PlatterSetBlendAnimCurve(voice, Curve("ac_three"));
                  game::PlatterSetBlendAnimCurve(voice, Curve("ac_three"));
                  ExpectNear(MemberGains(voice, 3), {0.5, 0.5, 0.5}, "second curve");
                  // The same curve with a factor sets the factor.
                  game::PlatterSetBlendAnimCurve(voice, Curve("ac_three"), 2);
                  // The factor 2 is clamped to 1, where the channels of ac_three end at 0, 1 and
                  // 0.5.
                  ExpectNear(MemberGains(voice, 3), {0, 1, 0.5}, "curve at 1");
                  game::PlatterSetBlendMemberGain(voice, 0, 1);
                  // A hand-set gain drops the curve itself and not just its effect, so the getter
                  // has none to return.
                  EXPECT_TRUE(game::PlatterGetBlendAnimCurve(voice) == undefined);
                  game::PlatterSetBlendFactor(voice, 0.5);
                  EXPECT_EQ(blend[blendMode].get().Real(), 1);

                  // Handles of no blend voice.
                  const Value sound = game::PlatterPlay(SoundAsset{5});
                  // Three kinds of wrong reference: a plain sound's voice, undefined, and a number
                  // that belongs to no voice of the test. The count answers 0 and the other
                  // getters undefined. The setters have nothing to read back; that they raise no
                  // script error shows in the empty string Run must return.
                  for (const Value& other : {sound, Value(), Value(12345)}) {
                      EXPECT_EQ(game::PlatterGetBlendMemberCount(other).Real(), 0);
                      EXPECT_TRUE(game::PlatterGetBlendFactor(other) == undefined);
                      EXPECT_TRUE(game::PlatterGetBlendAnimCurve(other) == undefined);
                      EXPECT_TRUE(game::PlatterGetBlendMemberGain(other, 0) == undefined);
                      game::PlatterSetBlendFactor(other, 0.5);
                      game::PlatterSetBlendMemberGain(other, 0, 0.5);
                  }
                  // Over a sound gain of 0 a member gain reads 0.
                  game::PlatterSetupSound(SoundAsset{1}, 0);
                  game::PlatterSetBlendMemberGain(voice, 1, 0.5);
                  EXPECT_EQ(game::PlatterGetBlendMemberGain(voice, 1).Real(), 0);
              }),
              "");
}

// A voice at rest is not in the system's update list, so a changed gain would never reach the
// engine unless the setter put the voice back on it.
TEST_F(PlatterBlendTest, AMemberGainSetByHandIsHeardAtTheVoicesNextUpdate)
{
    Value voice;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupBlend("b"_s, Sounds(0, 2), true);
                  voice = game::PlatterPlay("b"_s);
                  EXPECT_FALSE(Updating(VoiceOf(voice)));
                  game::PlatterSetBlendMemberGain(voice, 1, 0.6);
                  EXPECT_TRUE(Updating(VoiceOf(voice)));
              }),
              "");
    Frames(6);
    EXPECT_EQ(Run([&] {
                  const Value members = VoiceOf(voice)[names::voiceArray];
                  // With sound, pattern and play gains of 1, the weight 0.6 is halved to 0.3.
                  EXPECT_NEAR(calls::audio_sound_get_gain(members[1]).Real(), 0.3, 1e-6);
              }),
              "");
}

// Redefines a pattern while its voice plays. The reference the game holds must stay valid although
// the engine voices behind it are replaced, and the factor must carry over to the new members.
TEST_F(PlatterBlendTest, AChangedMemberListRestartsTheMembersUnderTheSameHandle)
{
    Value voice;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupBlend("b"_s, Sounds(0, 2), true);
                  voice = game::PlatterPlay("b"_s);
                  const Value blend = VoiceOf(voice);
                  // Holding the old array keeps the old members' handles at hand, to ask about
                  // them after the voice has taken a new list.
                  const Value old = blend[names::voiceArray];
                  game::PlatterSetBlendFactor(voice, 1);
                  // The same assets: nothing restarts.
                  game::PlatterSetupBlend("b"_s, blend[patternVar].get()[names::soundArray].get(), true);
                  // Compares the arrays by identity, not by content: a restart puts another array
                  // in the voice, so the same pointer means nothing was started again.
                  EXPECT_EQ(blend[names::voiceArray].get().v.pArray, old.v.pArray);
                  game::PlatterSetupBlend("b"_s, Sounds(2, 3), true);
                  // The reference still leads to the same struct, which now holds three members
                  // where it held two.
                  EXPECT_EQ(VoiceOf(voice).v.pObj, blend.v.pObj);
                  EXPECT_EQ(game::PlatterGetBlendMemberCount(voice).Real(), 3);
                  EXPECT_FALSE(calls::audio_is_playing(old[0]).Truth());
                  EXPECT_FALSE(calls::audio_is_playing(old[1]).Truth());
                  const Value members = blend[names::voiceArray];
                  for (int i = 0; i < 3; ++i) {
                      EXPECT_TRUE(calls::audio_is_playing(members[i]).Truth());
                      EXPECT_EQ(calls::audio_sound_get_asset(members[i]).Real(), 2 + i);
                  }
                  // The factor 1 set on two members is applied to three, so the weight falls on
                  // the new last one.
                  ExpectNear(MemberGains(voice, 3), {0, 0, 1}, "restarted");
                  EXPECT_TRUE(game::PlatterIsPlaying(voice).Truth());
                  game::PlatterStop(voice);
                  // Stopping by the one reference must end each member, not just the one whose
                  // number the reference shares.
                  for (int i = 0; i < 3; ++i) EXPECT_FALSE(calls::audio_is_playing(members[i]).Truth());
              }),
              "");
}

// Runs the same fade on two voices of one pattern, differing in the last argument alone: true ends
// in a pause, false in a stop.
TEST_F(PlatterBlendTest, FadesEndInAPauseOrAStop)
{
    Value pausing, stopping;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupBlend("b"_s, Sounds(0, 2), true);
                  pausing = game::PlatterPlay("b"_s);
                  stopping = game::PlatterPlay("b"_s);
                  game::PlatterFadeOut(pausing, 2, true);
                  game::PlatterFadeOut(stopping, 2, false);
              }),
              "");
    Frames(40);
    EXPECT_EQ(Run([&] {
                  const Value paused = VoiceOf(pausing);
                  EXPECT_TRUE(game::PlatterIsPaused(pausing).Truth());
                  for (int i = 0; i < 2; ++i) EXPECT_TRUE(audio_is_paused(paused[names::voiceArray].get()[i]).Truth());
                  // The fade's own gain is back at 1 once the voice is paused, so the faded level
                  // is not left behind in it.
                  EXPECT_EQ(paused[gainFadeOutVar].get().Real(), 1);
                  const Value stopped = VoiceOf(stopping);
                  EXPECT_FALSE(game::PlatterIsPlaying(stopping).Truth());
                  // A voice left in the update list after its stop would go on being updated every
                  // frame.
                  EXPECT_FALSE(Updating(stopped));
                  EXPECT_FALSE(game::PlatterIsPaused(stopping).Truth());
              }),
              "");
}

// Names a mix and a ducker that were never set up. An error ends the body it is raised in, so each
// case has a Run of its own, and the message is compared whole, with its closing line break and
// blank.
TEST_F(PlatterBlendTest, AMixOrDuckerThatNamesNothingIsTheLibrarysError)
{
    EXPECT_EQ(Run([] {
                  game::PlatterSetupBlend("b"_s, Sounds(0, 2), undefined, 1, undefined, "nomix"_s);
                  game::PlatterPlay("b"_s);
              }),
              "Platter:\nMix \"nomix\" not recognised\n ");
    EXPECT_EQ(Run([] {
                  game::PlatterSetupBlend("c"_s, Sounds(0, 2), undefined, 1, undefined, undefined, "noducker"_s);
                  game::PlatterPlay("c"_s);
              }),
              "Platter:\nDucker \"noducker\" not recognised\n ");
}

// A sound of an audio group that is never loaded: the engine plays nothing
// for it.
class PlatterBlendUnplayableTest : public PlatterTest {
protected:
    void SetUp() override
    {
        Project().audioGroups =
            std::vector<AudioGroupChunkGroup>{{true, "audiogroup_default", ""}, {true, "audiogroup_late", "late.dat"}};
        AddNumberedSounds(153, 1.0);
        // Added after the numbered sounds, so it takes the index after theirs and leaves snd_000
        // to snd_152 where SoundAsset numbers expect them. AddNumberedSounds must come first,
        // since the list is reached through an optional it fills.
        Project().sounds->push_back({true, "snd_late", 101, "", 1.0f, 1, -1, 1.0f});
        ASSERT_TRUE(StartPlatter());
    }
};

// The first member normally lends the blend its reference. Here it has no engine voice, so the
// reference must come from the next member that started, or the game could not stop the others.
TEST_F(PlatterBlendUnplayableTest, AFirstMemberThatCannotStartLeavesTheOthersStoppable)
{
    EXPECT_EQ(Run([] {
                  game::PlatterSetupBlend("b"_s, Array("snd_late"_s, SoundAsset{1}, SoundAsset{2}), true);
                  const Value voice = game::PlatterPlay("b"_s);
                  ASSERT_GE(voice.Real(), 0);
                  const Value members = VoiceOf(voice)[names::voiceArray];
                  // The failed member keeps its place as -1, so member indices still match the
                  // pattern's sounds.
                  EXPECT_EQ(members[0].get().Real(), -1);
                  EXPECT_EQ(members[1].get().Real(), voice.Real());
                  EXPECT_TRUE(game::PlatterIsPlaying(voice).Truth());
                  // Setting the factor goes over the -1 as well, and must do so without a script
                  // error.
                  game::PlatterSetBlendFactor(voice, 0.5);
                  game::PlatterStop(voice);
                  EXPECT_FALSE(calls::audio_is_playing(members[1]).Truth());
                  EXPECT_FALSE(calls::audio_is_playing(members[2]).Truth());
              }),
              "");
}

TEST_F(PlatterBlendTest, TheImportChecksItsKeysAndTheExportsWriteTheLoopAlike)
{
    // "pitch" is refused even though the required sounds are there: a blend has no pitch of its
    // own to set.
    EXPECT_EQ(Run([] {
                  game::__PlatterImportBlendJSON(Struct({{blendKey, "x"_s}, {soundsKey, Sounds(0, 1)}, {pitchKey, 1}}));
              }),
              "Platter:\nBlend pattern property \"pitch\" not supported\n ");
    EXPECT_EQ(Run([] { game::__PlatterImportBlendJSON(Struct({{blendKey, "x"_s}, {loopKey, true}})); }),
              "Platter:\nBlend pattern \"x\" property .sounds must be defined\n ");
    // A shuffle takes a pair as its gain range; a blend takes a single number.
    EXPECT_EQ(Run([] { game::PlatterSetupBlend("x"_s, Sounds(0, 1), undefined, ConstArray(1, 2)); }),
              "Platter:\nCannot use an array as a blend pattern gain\n ");
    EXPECT_EQ(Run([] {
                  // Sounds may be given by name in an import. No duckPrio is given here, and the
                  // text export below writes it as undefined; the two patterns set up with a
                  // priority of 0 write no such line.
                  game::__PlatterImportBlendJSON(
                      Struct({{blendKey, "looping"_s}, {soundsKey, Array("snd_000"_s, "snd_001"_s)}, {loopKey, true}}));
                  game::PlatterSetupBlend("plain"_s, Sounds(2, 1), undefined, 0.5, "ac_two"_s, undefined, undefined, 0);
                  game::PlatterSetupBlend("empty"_s, Array(), false, 1, undefined, undefined, undefined, 0);
                  const Value looping = Pattern("looping"), plain = Pattern("plain");
                  EXPECT_EQ(TextOf(looping),
                            "    {\n        blend: \"looping\",\n    "
                            "    sounds: [snd_000, snd_001],\n        loop: true,\n        duckPrio: undefined,\n    },\n");
                  // Loop was left undefined, so no loop line is written. The curve ac_two is
                  // absent from this text but present in the JSON entry checked below.
                  EXPECT_EQ(TextOf(plain), "    {\n        blend: \"plain\",\n        sounds: [snd_002],\n"
                                           "        gain: 0.50,\n    },\n");
                  // An empty sound list is exported as the fallback snd_152, and gain 1 and loop
                  // false are left out as defaults.
                  EXPECT_EQ(TextOf(Pattern("empty")),
                            "    {\n        blend: \"empty\",\n        sounds: [snd_152],\n    },\n");
                  // A looping blend says so; one that does not writes no loop.
                  const Value json = looping[names::ExportJSON](), plainJson = plain[names::ExportJSON]();
                  EXPECT_EQ(Text(calls::json_stringify(calls::variable_struct_get(json, "sounds"_s))),
                            "[\"snd_000\",\"snd_001\"]");
                  EXPECT_TRUE(calls::variable_struct_get(json, "loop"_s) == true);
                  EXPECT_EQ(calls::array_length(calls::struct_get_names(json)).Real(), 4);
                  EXPECT_TRUE(calls::variable_struct_get(plainJson, "loop"_s) == undefined);
                  EXPECT_EQ(calls::variable_struct_get(plainJson, "gain"_s).Real(), 0.5);
                  EXPECT_EQ(Text(calls::variable_struct_get(plainJson, "animCurve"_s)), "ac_two");
                  // Four keys in all: blend, sounds, gain and animCurve. The count catches a
                  // default written by mistake, which the single lookups would miss.
                  EXPECT_EQ(calls::array_length(calls::struct_get_names(plainJson)).Real(), 4);
              }),
              "");
}

// The curves come from the data file, read before its variable table: their
// members must answer at the slots game code resolved for those names.
TEST_F(PlatterBlendTest, ACurveFromTheDataFileReadsItsNameAndChannels)
{
    EXPECT_EQ(Run([] {
                  const Value curve = animcurve_get(Curve("ac_three"));
                  EXPECT_EQ(Text(curve[curveName]), "ac_three");
                  const Value channels = curve[curveChannels];
                  EXPECT_EQ(calls::array_length(channels).Real(), 3);
                  // The same Var reads the name of a curve and that of a channel, so one wrongly
                  // resolved slot would show in both places.
                  EXPECT_EQ(Text(channels[0][curveName]), "c");
              }),
              "");
}

} // namespace platter_blend_test
