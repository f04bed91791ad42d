// The patterns, mixes and duckers: shuffle cycles and draws against the
// model, a sound pattern's loop, emitter and duck rules, the mix's voice
// list, the ducker's pushes and refreshes against the model, and exports.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "tests/game/platter/PlatterFixture.h"

namespace {

using namespace kit;
using namespace platter_test;

// Drives shuffles, sound patterns, mixes and duckers through the library's own calls and compares
// what they do with fixed values or with a model's recorded results. A test starts the library,
// makes its calls inside Run and compares the text Run returns: empty when the calls succeed, the
// error message when one is meant to fail. Values needed by a later Run, such as a voice or the
// name of the current ducker, live in locals outside the lambda. Seeds have to be set just before
// the plays they govern, or the draws would not line up with the model's.
int SoundIndex(const Value& sound)
{
    // The index sits in the low 32 bits of the reference's 64-bit value; the mask drops whatever
    // the upper half holds, which would otherwise end up in the comparison.
    return static_cast<int>(sound.v.v64 & 0xFFFFFFFF);
}

class PlatterPatternsTest : public PlatterTest {
protected:
    // Runs before each test body, so the sounds exist by the time the body calls StartPlatter. The
    // start is left to the tests here.
    void SetUp() override { AddGameSounds(); }
};

// Lists of one to six sounds are each played four times over. A list of three gives twelve plays,
// which must match the model's sequence entry by entry.
TEST_F(PlatterPatternsTest, ShufflesDealTheirSoundsInCyclesAsTheModelDoes)
{
    // ASSERT leaves the test at once, so nothing below runs against a library that did not start.
    ASSERT_TRUE(StartPlatter());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> played;
        EXPECT_EQ(Run([&] {
                      // Sounds 2 to 7 in configured order: index k of the model is sound 2 + k.
                      const Value sounds = Array();
                      for (int k = 0; k < n; ++k) calls::array_push(sounds, SoundAsset{2 + k});
                      // Each length gets a name of its own, so no shuffle replaces the one set up
                      // before it.
                      const Value name = Value::String("cycle" + std::to_string(n));
                      game::PlatterSetupShuffle(name, sounds);
                      // Set after the setup and right before the first play, so the sequence
                      // depends on these two states alone and not on draws made for an earlier
                      // length.
                      SetRandomStates(7, 1);
                      const Value pattern = calls::variable_struct_get(System()[names::patternDict], name);
                      for (int p = 0; p < 4 * n; ++p) {
                          const Value voice = VoiceOf(PlayOf(pattern));
                          // Taking off the 2 added above gives the model's index back: sound 4 is
                          // recorded as "2".
                          played.push_back(std::to_string(SoundIndex(voice[names::sound]) - 2));
                      }
                  }),
                  "");
        EXPECT_EQ(played, ModelValues("shuffle_plays_" + std::to_string(n)));
        // From three sounds on, no sound may follow itself, not even where one cycle ends and the
        // next begins. With a single sound a repeat can't be avoided, so lengths one and two rest
        // on the model's sequence alone.
        if (n >= 3) {
            for (size_t p = 1; p < played.size(); ++p) EXPECT_NE(played[p], played[p - 1]) << "play " << p;
        }
    }
}

// Gain and pitch given as two-element ranges are drawn for the play. The result is checked twice,
// once in the engine's sound instance and once in the numbers the voice itself reports.
TEST_F(PlatterPatternsTest, APlayedShuffleStartsItsSoundAtTheDrawnGainAndPitch)
{
    ASSERT_TRUE(StartPlatter());
    // The first number is the gain drawn and the second the pitch, both for a generator started at
    // 11, the value set below.
    const std::vector<double> draws = ModelNumbers("shuffle_draws_from_11");
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupShuffle("drawn"_s, SoundAsset{3}, Array(0.5, 1.5), Array(0.9, 1.1));
                  SetRandomStates(1, 11);
                  const Value instance = PlayOf(Pattern("drawn"));
                  // Half the drawn gain (the sound's own gain and the mix's are 1).
                  EXPECT_NEAR(calls::audio_sound_get_gain(instance).Real(), draws[0] / 2, 1e-6);
                  // The pitch goes to the engine as drawn, without the halving the gain gets. A
                  // drawn gain of 1.2 would be expected as 0.6, a drawn pitch of 1.05 as 1.05.
                  EXPECT_NEAR(calls::audio_sound_get_pitch(instance).Real(), draws[1], 1e-6);
                  const Value voice = VoiceOf(instance);
                  // The voice's own figures are held to double precision; the engine's values
                  // above get a tolerance of 1e-6.
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalGain]().Real(), draws[0] / 2);
                  EXPECT_DOUBLE_EQ(voice[names::GetFinalPitch]().Real(), draws[1]);
              }),
              "");
}

// Follows each setting to where it comes from: the loop from the mix unless the play gives one,
// the emitter from the mix's alias, and the starting duck gain from the priority of the pattern or
// of the play.
TEST_F(PlatterPatternsTest, ASoundPatternTakesItsLoopEmitterAndDuckGainFromThePlayThePatternAndItsMix)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // "music" members loop by default; a play's false beats it.
                  const Value looped = PlayOf(SoundPattern(3));
                  EXPECT_TRUE(calls::audio_sound_get_loop(looped) == true);
                  const Value once = PlayOf(SoundPattern(3), false);
                  EXPECT_TRUE(calls::audio_sound_get_loop(once) == false);
                  // "sfx" members play on the emitter registered as "sfx_emitter".
                  const Value emitter = calls::audio_emitter_create();
                  // The alias has to be registered before the play, because a voice takes its
                  // emitter when it starts and keeps it.
                  game::PlatterRegisterEmitter(emitter, "sfx_emitter"_s);
                  const Value onEmitter = PlayOf(SoundPattern(40));
                  EXPECT_TRUE(calls::ds_map_find_value(System()[names::voiceToEmitterMap], onEmitter) == emitter);
                  // A voice starts ducked below the ducker's top, unducked at it.
                  game::PlatterSetupDucker("d"_s, 0.25, 2);
                  // The trailing arguments put sound 41 under ducker "d" with priority 5, which
                  // its plays use unless they bring a priority of their own.
                  game::PlatterSetupSound(SoundAsset{41}, 1, 1, undefined, undefined, "d"_s, 5);
                  // The first voice sets the ducker's top to its own 5, so it starts at the full
                  // duck gain of 1.
                  const Value top = VoiceOf(PlayOf(SoundPattern(41)));
                  EXPECT_EQ(top[names::gainDuck].get().Real(), 1.0);
                  // Play is called directly to pass 4 as this play's priority in place of the
                  // pattern's 5. Being below the top of 5, the voice starts at the ducked gain of
                  // 0.25 instead of gliding down to it.
                  const Value lower = VoiceOf(
                      SoundPattern(41)[names::Play](undefined, undefined, 1, 1, undefined, 4));
                  EXPECT_EQ(lower[names::gainDuck].get().Real(), 0.25);
                  // A ducked voice stays in the ducker's list beside the one that ducks it.
                  EXPECT_EQ(calls::array_length(Ducker("d")[names::voiceArray]).Int(), 2);
              }),
              "");
    // The failing case has a Run of its own, since the text compared is that of the error and the
    // checks above need an empty one.
    EXPECT_EQ(Run([] {
                  game::PlatterSetupSound(SoundAsset{42}, 1, 1, undefined, "nowhere"_s);
                  PlayOf(SoundPattern(42));
              }),
              "Platter:\nMix \"nowhere\" not recognised\n ");
}

// A voice joins its mix once however often a refresh re-adds it, so moving it
// to another mix leaves no entry through which the old mix would go on
// setting its mix gain.
TEST_F(PlatterPatternsTest, AVoiceMovedToAnotherMixAfterARefreshTakesNoGainFromTheOldOne)
{
    ASSERT_TRUE(StartPlatter());
    // Kept outside the lambdas because the same voice is looked at again after the frames have
    // run.
    Value reference;
    EXPECT_EQ(Run([&] {
                  reference = PlayOf(SoundPattern(43));
                  game::PlatterSetupSound(SoundAsset{43}, 1); // a refresh in the same mix
                  EXPECT_EQ(calls::array_length(Mix("sfx")[names::voiceArray]).Int(), 1);
                  // The new mix has a base gain of 0.5, and the voice must carry that as its mix
                  // gain as soon as the sound is moved, without a frame in between.
                  game::PlatterSetupMix("other"_s, 0.5);
                  game::PlatterSetMixForAssets("other"_s, SoundAsset{43});
                  EXPECT_EQ(calls::array_length(Mix("sfx")[names::voiceArray]).Int(), 0);
                  EXPECT_EQ(VoiceOf(reference)[names::gainMix].get().Real(), 0.5);
                  // The old mix glides its gain down over the next frames.
                  Mix("sfx")[names::SetLocalGain](0.25, 1);
              }),
              "");
    // Ten frames let the old mix's gain move towards 0.25. Were the voice still listed there, its
    // mix gain would no longer be 0.5.
    Frames(10);
    EXPECT_EQ(Run([&] { EXPECT_EQ(VoiceOf(reference)[names::gainMix].get().Real(), 0.5); }), "");
}

// Replays the model's script line by line. A "ducker" line sets one up, an "op" line acts on it,
// and a "state" line gives the top priority, the members with their priorities, the duck targets
// and the voices fading out to a stop.
TEST_F(PlatterPatternsTest, DuckersPushAndRefreshAsTheModelDoes)
{
    ASSERT_TRUE(StartPlatter());
    // Ordered by name, so the targets and fading lists built by walking this map come out in name
    // order whatever order the voices were pushed in.
    std::map<std::string, Value> voices;
    std::string ducker;
    int checked = 0;
    for (const std::string& line : ModelLines()) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        EXPECT_EQ(Run([&] {
                      if (words[0] == "ducker") {
                          ducker = words[1];
                          // A new ducker starts with no voices, so a name used again in the script
                          // means a new voice and not one pushed to the ducker before.
                          voices.clear();
                          game::PlatterSetupDucker(Value::String(ducker), std::stod(words[2]), 4,
                                                   words[3] == "1");
                      } else if (words[0] == "op") {
                          const Value d = Ducker(ducker.c_str());
                          if (words[1] == "push") {
                              // A voice is made at its first push. Later pushes of the same name
                              // hand the ducker the same object, which is how pushing a member
                              // again is covered.
                              if (!voices.count(words[2])) {
                                  voices[words[2]] = New(game::__PlatterClassVoiceAbstract, undefined, 1, 1);
                              }
                              d[names::Push](voices[words[2]], std::stod(words[3]), words[4] == "1");
                          } else if (words[1] == "stop") {
                              voices[words[2]][names::Stop]();
                          } else if (words[1] == "update") {
                              // The test runs no frames itself; the ducker is moved on by the
                              // script's update lines.
                              d[names::Update]();
                          } else if (words[1] == "remove") {
                              d[names::Remove](voices[words[2]]);
                          }
                      } else if (words[0] == "state") {
                          SCOPED_TRACE(ducker + ": " + line);
                          const Value d = Ducker(ducker.c_str());
                          EXPECT_EQ(d[names::maxPriority].get().Real(), std::stod(words[1]));
                          std::string members;
                          const Value list = d[names::voiceArray];
                          // The outer loop follows the ducker's own list, so the order of its
                          // members is compared too. The inner one only finds the name belonging
                          // to each entry.
                          for (int i = 0; i < calls::array_length(list).Int(); ++i) {
                              for (const auto& [name, voice] : voices) {
                                  // Voices are matched by object identity, since abstract voices
                                  // made with the same arguments can't be told apart by their
                                  // settings.
                                  if (voice.v.pObj != list[i].get().v.pObj) continue;
                                  char entry[64];
                                  // priorityArray runs parallel to voiceArray, so one index serves
                                  // both. An entry reads like "a:5", with a comma in front from
                                  // the second on, and is cut at 63 characters.
                                  std::snprintf(entry, sizeof entry, "%s%s:%s", members.empty() ? "" : ",",
                                                name.c_str(), Text(d[names::priorityArray][i]).c_str());
                                  members += entry;
                              }
                          }
                          std::string targets, fading;
                          for (const auto& [name, voice] : voices) {
                              // Covers each voice pushed since the ducker line, including those no
                              // longer in its list.
                              targets += (targets.empty() ? "" : ",") + name + ":" +
                                         std::to_string(voice[names::gainDuckTarget].get().Real());
                              if (voice[names::gainFadeOutStop].get() == true) {
                                  fading += (fading.empty() ? "" : ",") + name;
                              }
                          }
                          // The model writes floats in full: the members' priorities as the
                          // engine's text of them, the targets to six decimals.
                          const auto parse = [](const std::string& part, bool asText) {
                              std::string out;
                              // A lone "-" is the script's way to write an empty list.
                              if (part == "-") return out;
                              std::stringstream in(part);
                              // With asText false, "a:0.25,b:1" becomes "a:0.250000,b:1.000000",
                              // the same form std::to_string gives the targets above.
                              for (std::string item; std::getline(in, item, ',');) {
                                  const size_t colon = item.find(':');
                                  const double value = std::stod(item.substr(colon + 1));
                                  out += (out.empty() ? "" : ",") + item.substr(0, colon) + ":" +
                                         (asText ? Text(value) : std::to_string(value));
                              }
                              return out;
                          };
                          const std::string expectedMembers = parse(words[2], true);
                          const std::string expectedTargets = parse(words[3], false);
                          EXPECT_EQ(members, expectedMembers);
                          EXPECT_EQ(targets, expectedTargets);
                          // This column holds bare names without values, so it skips the parser
                          // and the empty case is turned into "-" here instead.
                          EXPECT_EQ(fading.empty() ? "-" : fading, words[4]);
                          ++checked;
                      }
                  }),
                  "");
    }
    // Without this, a script that yielded no state lines would pass with nothing compared.
    EXPECT_GT(checked, 10);
}

// Compares the text and struct exports of a ducker, a shuffle, single sounds and a whole mix with
// the exact form expected, including which settings are left out.
TEST_F(PlatterPatternsTest, ExportsWriteTheSetupAsTheirFormsGiveIt)
{
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // Gives an export a fresh buffer to write to and reads the result back as a
                  // string. The peek names offset 0 itself, so it does not matter where the
                  // writing stopped.
                  const auto text = [](const std::function<void(const Value&)>& write) {
                      const Value buffer = calls::buffer_create(256, 1, 1);
                      write(buffer);
                      const Value out = calls::buffer_peek(buffer, 0, 11);
                      calls::buffer_delete(buffer);
                      return std::string(out.Text());
                  };
                  game::PlatterSetupDucker("music"_s, 0.5, 2, false);
                  EXPECT_EQ(text([](const Value& b) { Ducker("music")[names::ExportQVL](b, "    "_s); }),
                            "    {\n        ducker: \"music\",\n        duckedGain: 0.50,\n        rateOfChange: 2,\n"
                            "        samePriorityInterrupt: 0,\n    },\n");
                  const Value entryKeys = calls::struct_get_names(Ducker("music")[names::ExportJSON]());
                  // The order of a struct's names is not something to rely on, so they are sorted
                  // before the comparison.
                  calls::array_sort(entryKeys, true);
                  EXPECT_EQ(Text(entryKeys), "[ \"duckedGain\",\"ducker\",\"rateOfChange\",\"samePriorityInterrupt\" ]");
                  game::PlatterSetupDucker("plain"_s);
                  // Set up with a name only, the ducker exports just that name; settings left at
                  // their defaults do not appear.
                  EXPECT_EQ(Text(calls::struct_get_names(Ducker("plain")[names::ExportJSON]())), "[ \"ducker\" ]");
                  game::PlatterSetupShuffle("ex"_s, Array(SoundAsset{2}, SoundAsset{3}), 0.8, Array(0.8, 1.2));
                  EXPECT_EQ(text([](const Value& b) { Pattern("ex")[names::ExportQVL](b, ""_s, false); }),
                            "{\n    shuffle: \"ex\",\n    sounds: [snd_002, snd_003],\n    gain: 0.80,\n"
                            "    pitch: [0.80, 1.20],\n    duckPrio: undefined,\n},\n");
                  game::PlatterSetupSound(SoundAsset{44}, 0.5);
                  EXPECT_EQ(text([](const Value& b) { SoundPattern(44)[names::ExportQVL](b, "  "_s, true); }),
                            "  {\n      sound: snd_044,\n      gain: 0.50,\n      duckPrio: undefined,\n  },\n");
                  // Sound 45 was given no settings in this test, and its struct export is
                  // undefined instead of an empty struct.
                  EXPECT_TRUE(SoundPattern(45)[names::ExportJSON](true).IsUndefined());
                  // A mix writes its members, patterns first, each once recorded.
                  game::PlatterSetupMix("small"_s, 0.5, false);
                  game::PlatterSetupHLT("piece"_s, SoundAsset{2}, SoundAsset{3}, undefined, 1, "small"_s, undefined, 0);
                  game::PlatterSetupSound(SoundAsset{46}, 1, 1, true, "small"_s);
                  // The mix's export fills these two with the names of what it wrote, which is
                  // what the two checks after the text look at.
                  const Value sounds = Struct({}), patterns = Struct({});
                  EXPECT_EQ(text([&](const Value& b) { Mix("small")[names::ExportQVL](b, false, sounds, patterns, true); }),
                            "    {\n        mix: \"small\",\n        baseGain: 0.50,\n        membersLoop: false,\n"
                            "        members: [\n            {\n                hlt: \"piece\",\n"
                            "                head: snd_002,\n                loop: snd_003,\n            },\n"
                            "            {\n                sound: snd_046,\n                loop: true,\n"
                            "                duckPrio: undefined,\n            },\n        ],\n    },\n");
                  EXPECT_EQ(Text(calls::struct_get_names(patterns)), "[ \"piece\" ]");
                  // One entry, although the text names three sounds: a pattern's head and loop are
                  // not recorded as sounds of the mix.
                  EXPECT_EQ(calls::array_length(calls::struct_get_names(sounds)).Int(), 1);
                  // Gets empty structs of its own, because the two above already hold the members
                  // the text export recorded.
                  const Value exported = Mix("small")[names::ExportJSON](Struct({}), Struct({}), true);
                  const Value keys = calls::struct_get_names(exported);
                  calls::array_sort(keys, true);
                  EXPECT_EQ(Text(keys), "[ \"baseGain\",\"members\",\"membersLoop\",\"mix\" ]");
                  EXPECT_EQ(calls::array_length(calls::variable_struct_get(exported, "members"_s)).Int(), 2);
              }),
              "");
}

} // namespace
