// The Platter system: its start with the game and the configuration it
// imports (checked against a transcription of the game's configuration),
// the banner and the master gain, the null voice, the frame update's time
// step and its clean-up passes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "tests/game/platter/PlatterFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace {

using namespace kit;
using namespace platter_test;

// The game's configuration, as its description lists it.
const std::vector<int> MusicSounds = {25, 27, 13, 22, 29, 6,  5,  8,  3,  20, 1,  2,  9,  11, 17, 19,
                                      33, 12, 0,  4,  7,  10, 14, 15, 16, 18, 21, 23, 24, 26, 28, 30};
// None of these is in MusicSounds, so each is expected in the "sfx" mix with a loop of its own.
// Music sounds stay undefined here, because they take their looping from the membersLoop of their
// mix.
const std::set<int> LoopingSounds = {138, 69, 67, 53, 49, 147, 146};

// One expected shuffle pattern. The gain range has no field, since the check holds it at 1 to 1
// for every entry.
struct ShuffleEntry {
    const char* name;
    std::vector<int> sounds;
    double pitchMin, pitchMax;
    // Three states are needed because a loop left undefined is a different result from one set to
    // false: "jump" leaves it open, "motor" sets false and "impact_loop" sets true.
    int loop; // -1 none, 0 false, 1 true
};
// The order inside a sounds list counts, as it is compared index by index: "combo_stab" must hold
// 48 second. The order of the entries themselves does not, since their names are compared as a
// set.
const std::vector<ShuffleEntry> Shuffles = {
    {"jump", {72}, 0.9, 1.1, -1},         {"step", {62}, 0.7, 1.1, -1},        {"grounded", {70}, 0.9, 1.1, -1},
    {"cashout", {40}, 0.9, 1.1, -1},      {"coin", {42}, 0.9, 1.1, -1},        {"punch", {81}, 0.9, 1.1, -1},
    {"impact", {71}, 0.9, 1.1, -1},       {"spring", {144}, 1.0, 1.3, -1},     {"splash", {142}, 1.0, 1.3, -1},
    {"digdive", {52}, 0.9, 1.1, -1},      {"bubble", {37}, 0.9, 1.3, -1},      {"destruction", {51}, 0.8, 1.1, -1},
    {"grind_mount", {68}, 1.0, 1.3, -1},  {"land", {74}, 0.9, 1.3, -1},        {"cannon", {39}, 0.8, 1.2, -1},
    {"d_bounce", {54}, 0.5, 1.1, -1},     {"e_bounce", {55}, 0.9, 1.3, -1},    {"plant", {80}, 0.8, 1.1, -1},
    {"tumbo", {34, 75, 76}, 1, 1, -1},    {"impact_loop", {71}, 0.9, 1.1, 1},  {"coin_sweat", {68}, 3.0, 3.3, -1},
    {"onion_drop", {79}, 0.9, 1.2, -1},   {"combo_stab", {47, 48, 44, 45, 46}, 1, 1, -1},
    {"combo_stab_no_voice", {47, 44, 45, 46}, 1, 1, -1},                       {"combo_fail", {43}, 0.8, 1.1, -1},
    {"bird", {35}, 0.8, 1.1, -1},         {"chomp", {41}, 0.8, 1.1, -1},       {"motor", {78}, 1.0, 1.3, 0},
    {"chomp_big", {41}, 0.6, 0.8, -1},    {"explosion", {56}, 0.9, 1.2, -1},   {"tick", {150}, 0.9, 1.2, -1},
    {"bbounce", {36}, 0.9, 1.2, -1},      {"geyser", {66}, 0.9, 1.2, -1},      {"button", {38}, 0.9, 1.2, -1},
    {"splat", {143}, 0.9, 1.2, -1},       {"subway_rail", {68}, 0.3, 0.7, -1}, {"motor2", {77}, 0.5, 0.7, 0},
    {"gspin", {65}, 0.9, 1.1, 0},
};

Value Sound(int index)
{
    return Value(SoundAsset{index});
}

// The sound's index is itself the key, passed where a name's hash would go, so this dictionary is
// not read through Named. The caller checks that the answer is a struct before reading its fields.
Value SoundPattern(const Value& system, int index)
{
    return calls::struct_get_from_hash(system[names::soundDict], index);
}

Value Named(const Value& dictionary, const char* name)
{
    return calls::variable_struct_get(dictionary, Value::String(name));
}

// Returning a set makes the comparison independent of the order in which the struct lists its
// names, while a missing or an extra entry still fails it.
std::set<std::string> NamesOf(const Value& dictionary)
{
    std::set<std::string> out;
    const Value names = calls::struct_get_names(dictionary);
    for (int i = 0; i < calls::array_length(names).Int(); ++i) out.insert(names[i].get().Text());
    return out;
}

// Every dictionary holds what the configuration sets up, and nothing else.
// After a clearing import, the sounds it did not set up (the two of
// "world3", which no list names, and the fallback) hold their cleared
// setup, whose loop is false rather than left open.
void ExpectTheGamesConfiguration(const Value& system, bool cleared)
{
    EXPECT_EQ(NamesOf(system[names::mixDict]), (std::set<std::string>{"music", "sfx"}));
    // The length is asserted before elements 0 and 1 are read. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(calls::array_length(system[names::mixArray]).Int(), 2);
    // The position matters as well as the name: "music" must come first in the array and "sfx"
    // second.
    const Value music = system[names::mixArray][0];
    const Value sfx = system[names::mixArray][1];
    EXPECT_EQ(Text(music[names::mixName]), "music");
    EXPECT_EQ(music[names::gainPattern].get().Real(), 1.0);
    EXPECT_TRUE(music[names::membersLoop].get() == true);
    EXPECT_TRUE(music[names::membersEmitterAlias].get().IsUndefined());
    EXPECT_EQ(Text(sfx[names::mixName]), "sfx");
    EXPECT_TRUE(sfx[names::membersLoop].get().IsUndefined());
    EXPECT_EQ(Text(sfx[names::membersEmitterAlias]), "sfx_emitter");

    const std::set<int> music_(MusicSounds.begin(), MusicSounds.end());
    // The bounds match the 153 sounds the fixture adds, 0 to 152. Changing one number means
    // changing the other.
    for (int i = 0; i <= 152; ++i) {
        const Value pattern = SoundPattern(system, i);
        ASSERT_TRUE(pattern.IsStruct()) << "sound " << i;
        EXPECT_EQ(Text(pattern[names::mixName]), music_.count(i) ? "music" : "sfx") << "sound " << i;
        EXPECT_EQ(pattern[names::gain].get().Real(), i == 136 ? 2.0 : 1.0) << "sound " << i;
        EXPECT_EQ(pattern[names::pitch].get().Real(), 1.0) << "sound " << i;
        const Value loop = pattern[names::loop];
        // Looping sounds are tested first, so they must be true after either import. Sound 138
        // expects true both times, sound 31 expects undefined at the start and false after the
        // clearing import, and sound 25 expects undefined both times.
        if (LoopingSounds.count(i)) { EXPECT_TRUE(loop == true) << "sound " << i; }
        else if (cleared && (i == 31 || i == 32 || i == 152)) EXPECT_TRUE(loop.Kind() == KIND_BOOL && !loop) << i;
        else EXPECT_TRUE(loop.IsUndefined()) << "sound " << i;
    }

    const Value patterns = system[names::patternDict];
    // These two have a head and a loop instead of a list of sounds, so they stand outside Shuffles
    // and are checked on their own below.
    std::set<std::string> expected = {"victory", "world3"};
    for (const ShuffleEntry& entry : Shuffles) expected.insert(entry.name);
    EXPECT_EQ(NamesOf(patterns), expected);
    for (const ShuffleEntry& entry : Shuffles) {
        SCOPED_TRACE(entry.name);
        const Value shuffle = Named(patterns, entry.name);
        EXPECT_EQ(Text(calls::instanceof(shuffle)), "__PlatterClassPatternShuffle");
        EXPECT_EQ(Text(shuffle[names::mixName]), "sfx");
        const Value sounds = shuffle[names::soundArray];
        // The sizes must agree before the loop below indexes the array by the expected entry's
        // length.
        ASSERT_EQ(calls::array_length(sounds).Int(), static_cast<int>(entry.sounds.size()));
        for (size_t k = 0; k < entry.sounds.size(); ++k) EXPECT_TRUE(sounds[static_cast<int>(k)] == Sound(entry.sounds[k]));
        // The comparison is exact, so the configured decimals must arrive as the same doubles. A
        // pitch of 0.7 that went through a float would come back as about 0.699999988 and fail.
        EXPECT_EQ(shuffle[names::pitchMin].get().Real(), entry.pitchMin);
        EXPECT_EQ(shuffle[names::pitchMax].get().Real(), entry.pitchMax);
        EXPECT_EQ(shuffle[names::gainMin].get().Real(), 1.0);
        EXPECT_EQ(shuffle[names::gainMax].get().Real(), 1.0);
        if (entry.loop < 0) { EXPECT_TRUE(shuffle[names::loop].get().IsUndefined()); }
        else EXPECT_TRUE(shuffle[names::loop].get() == (entry.loop == 1));
    }
    // Head 29 and loop 28 are both in MusicSounds, which agrees with this pattern's mix. The
    // sounds of "world3", 31 and 32, are in neither list above and count as "sfx".
    const Value victory = Named(patterns, "victory");
    EXPECT_EQ(Text(victory[names::mixName]), "music");
    EXPECT_TRUE(victory[names::soundHead] == Sound(29));
    EXPECT_TRUE(victory[names::soundLoop] == Sound(28));
    EXPECT_TRUE(victory[names::soundTail].get().IsUndefined());
    const Value world3 = Named(patterns, "world3");
    EXPECT_EQ(Text(world3[names::mixName]), "sfx");
    EXPECT_TRUE(world3[names::soundHead] == Sound(31));
    EXPECT_TRUE(world3[names::soundLoop] == Sound(32));

    EXPECT_TRUE(NamesOf(system[names::duckerDict]).empty());
    EXPECT_TRUE(NamesOf(system[names::metadataDict]).empty());
    // The import must leave nothing waiting for the frame update, and the importing flag must be
    // down again once it is over.
    EXPECT_EQ(calls::array_length(system[names::toUpdateArray]).Int(), 0);
    EXPECT_TRUE(system[names::importingJSON].get() == false);
}

class PlatterSystemTest : public PlatterTest {
protected:
    // SetUp runs before the test body, so the sounds exist by the time the library starts and its
    // configuration refers to them by index.
    void SetUp() override { AddNumberedSounds(153); }
};

TEST_F(PlatterSystemTest, TheGameStartsTheLibraryWithItsConfigurationAndAClearingReimportLeavesTheSame)
{
    // The capture has to exist before the start, which prints the banner, and it lives to the end
    // of the test so that the last check also covers the second import.
    ConsoleCapture console;
    ASSERT_TRUE(StartPlatter());
    EXPECT_TRUE(ConsoleCapture::Contains(
        "Platter: Welcome to Platter! This is version 6.2.6, 2025-08-19 (QV version2026.0.0.23)\n"));
    EXPECT_EQ(Run([] {
                  const Value system = System();
                  // This compares the object pointers, so two separate systems with equal contents
                  // would fail.
                  EXPECT_EQ(system.v.pObj, System().v.pObj) << "one system";
                  ExpectTheGamesConfiguration(system, false);
                  // The engine's master gain is twice the library's.
                  EXPECT_EQ(system[names::masterGain].get().Real(), 1.0);
                  // A voice with every factor at 1 hands the engine a gain of 0.5, and this
                  // doubling brings it back to full level: 0.5 * 2 = 1.
                  EXPECT_EQ(calls::audio_get_master_gain(0).Real(), 2.0);
              }),
              "");
    Frames(2);
    EXPECT_EQ(Run([] {
                  game::PlatterSetupImportJSON(names::PlatterConfigSON);
                  ExpectTheGamesConfiguration(System(), true);
              }),
              "");
    // One banner: a second call made no second system.
    const std::string& text = ConsoleCapture::Text();
    // The first and the last match lie at the same place only if there is a single one. That the
    // banner was printed at all is checked after the start.
    EXPECT_EQ(text.find("Welcome to Platter!"), text.rfind("Welcome to Platter!"));
}

} // namespace
