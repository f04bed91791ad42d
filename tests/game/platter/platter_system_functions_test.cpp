// The library's message functions, its random numbers (against the model)
// and its asset lookup: names, wildcards, imports and sound patterns.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "tests/game/platter/PlatterFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace {

using namespace kit;
using namespace platter_test;

class PlatterMessagesTest : public PlatterTest {};

TEST_F(PlatterMessagesTest, TraceWarningAndErrorLinesAndTheErrorAScriptTryCatches)
{
    ASSERT_TRUE(StartPlatter());
    ConsoleCapture console;
    // Text(true) is taken inside the run and kept, because the expected trace line is put together
    // only after the run has ended.
    std::string trueText;
    EXPECT_EQ(Run([&] {
                  trueText = Text(true);
                  game::__PlatterTrace("a"_s, 1, 2.5, true);
                  // Sets the line recorded for the calling frame. The call stack in the warning
                  // prints it one higher, so 7 appears as :8 below.
                  line(7);
                  game::__PlatterWarning("Ducker \""_s, "x"_s, "\" not recognised"_s);
              }),
              "");
    // The arguments are joined with no separator: "a", then 1 as "1", then 2.5 with two decimals
    // as "2.50", then the text of true.
    EXPECT_TRUE(ConsoleCapture::Contains("Platter: a12.50" + trueText + "\n")) << ConsoleCapture::Text();
    // The warning names its own frame first, then its caller's, and ends with 0.
    EXPECT_TRUE(ConsoleCapture::Contains("Platter: Warning! Ducker \"x\" not recognised          "
                                         "[ \"qvl_Script___PlatterWarning:4\",\"qvl_Object_platter_test_0:8\",0 ]\n"))
        << ConsoleCapture::Text();

    // A message of three lines: the debug line indents the later ones under
    // the prefix; the error's own text keeps them as they are, and the line
    // is written before the error reaches the catch.
    bool written = false;
    // The error is caught on its way out only to see whether the console line is already there. It
    // is thrown again so that Run still receives it and returns its text; without a throw, written
    // stays false.
    const std::string error = Run([&] {
        try {
            game::__PlatterError("one\n"_s, "two\nthree"_s);
        } catch (...) {
            written = ConsoleCapture::Contains("Platter 6.2.6: one\n             two\n             three\n");
            throw;
        }
    });
    EXPECT_TRUE(written) << ConsoleCapture::Text();
    EXPECT_EQ(error, "Platter:\none\ntwo\nthree\n ");
    // With no arguments the message is empty, but the prefix line and the closing newline and
    // space remain.
    EXPECT_EQ(Run([] { game::__PlatterError(); }), "Platter:\n\n ");
}

class PlatterRandomTest : public PlatterTest {
protected:
    // Seeds both generators (their first draws), then sets their states.
    void SetStates(int64_t irandom, int64_t random)
    {
        // Both generators draw before their states are set, since a first draw seeds and would
        // replace a state set earlier.
        Run([&] { SetRandomStates(irandom, random); });
    }
};

TEST_F(PlatterRandomTest, TheGeneratorsDrawAsTheModelFromState1AndDoNotDisturbEachOther)
{
    ASSERT_TRUE(StartPlatter());
    SetStates(1, 1);
    const std::vector<double> states = ModelNumbers("xorshift_from_1");
    // An assertion, because the indices 0 to 2 are read below without further checks.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(Run([&] {
                  const Value irandom = game::__PlatterIRandom(9);
                  EXPECT_EQ(irandom.Real(), ModelNumbers("irandom9_from_1")[0]);
                  // The generator keeps its state in its function's static struct, so the test can
                  // read it after each draw.
                  const Value s = Value::Object(GetStaticStruct(game::__PlatterIRandom.id()));
                  // The kind is tested separately because the comparisons below go through
                  // doubles, which would not show that the state had stopped being a 64-bit
                  // integer.
                  EXPECT_EQ(s[names::state_].get().Kind(), KIND_INT64);
                  EXPECT_EQ(s[names::state_].get().Real(), states[0]);
                  // The other generator's state is its own.
                  EXPECT_DOUBLE_EQ(game::__PlatterRandom(1).Real(), ModelNumbers("random1_from_1")[0]);
                  // A range with a single possible result still draws. The state moves from
                  // states[0] to states[1], not further, which also shows that the __PlatterRandom
                  // call in between left this generator alone.
                  game::__PlatterIRandom(0);
                  EXPECT_EQ(s[names::state_].get().Real(), states[1]);
                  game::__PlatterIRandom(1);
                  EXPECT_EQ(s[names::state_].get().Real(), states[2]);
                  EXPECT_EQ(game::__PlatterRandom(0).Real(), 0.0);
                  EXPECT_EQ(game::__PlatterRandomRange(5, 5).Real(), 5.0);
              }),
              "");
    // Back to state 1, where the model's shuffle starts; the draws above have moved both
    // generators on.
    SetStates(1, 1);
    EXPECT_EQ(Run([] {
                  const Value letters = Array("A"_s, "B"_s, "C"_s, "D"_s);
                  // The shuffle works in place, so the order is read back from the same array.
                  game::__PlatterArrayShuffle(letters);
                  std::vector<std::string> order;
                  for (int i = 0; i < 4; ++i) order.push_back(letters[i].get().Text());
                  EXPECT_EQ(order, ModelValues("shuffle_ABCD_from_1"));
                  // Nothing to shuffle draws nothing.
                  const Value s = Value::Object(GetStaticStruct(game::__PlatterIRandom.id()));
                  const Value before = s[names::state_];
                  game::__PlatterArrayShuffle(Array(1));
                  game::__PlatterArrayShuffle(Array());
                  // A value that is no array is passed over without an error, just like the lists
                  // of one and of no elements.
                  game::__PlatterArrayShuffle(5);
                  EXPECT_TRUE(s[names::state_] == before);
              }),
              "");
}

class PlatterAssetsTest : public PlatterTest {};

TEST_F(PlatterAssetsTest, WildcardsMatchPiecesInOrderAsTheModelDoes)
{
    std::vector<FixtureSound> sounds;
    // Sounds are added in the model's order, so a sound's asset index is its position in that
    // list, and the model can give its matches as indices.
    for (const std::string& name : ModelValues("wildcard_names")) sounds.push_back({name, 0.1});
    AddSounds(sounds);
    ASSERT_TRUE(StartPlatter());
    int cases = 0;
    for (const std::string& line : ModelLines()) {
        if (line.rfind("wildcard ", 0) != 0) continue;
        const std::vector<std::string> words = Words(line);
        const std::string pattern = words[1];
        // A model line holds the keyword, the pattern and then the expected indices; a lone "-"
        // means that nothing matches.
        std::vector<std::string> expected(words.begin() + 2, words.end());
        if (expected == std::vector<std::string>{"-"}) expected.clear();
        std::vector<std::string> found;
        EXPECT_EQ(Run([&] {
                      const Value result = game::__PlatterFindMatchingAudioAssets(Value::String(pattern));
                      for (int i = 0; i < calls::array_length(result).Int(); ++i) {
                          // Only the low 32 bits of the reference, the asset index, are compared
                          // with the model.
                          found.push_back(std::to_string(static_cast<int>(result[i].get().v.v64 & 0xFFFFFFFF)));
                      }
                  }),
                  "");
        // Comparing whole vectors checks the order of the matches as well as which sounds are
        // found.
        EXPECT_EQ(found, expected) << "pattern " << pattern;
        ++cases;
    }
    // Without this count the test would pass unnoticed if the model had no wildcard lines.
    EXPECT_GT(cases, 5);
}

TEST_F(PlatterAssetsTest, ImportsTakeNamesAndReferencesAndReportWhatTheyCannotTake)
{
    AddSounds({{"snd_a", 0.1}, {"snd_b", 0.1}});
    ASSERT_TRUE(StartPlatter());
    EXPECT_EQ(Run([] {
                  // snd_b was added second, so its index is 1.
                  EXPECT_TRUE(game::__PlatterImportSound("snd_b"_s) == Value(SoundAsset{1}));
                  EXPECT_TRUE(game::__PlatterImportSound(undefined).IsUndefined());
                  // A reference is returned as it came, even one to a sprite: the import does not
                  // check the asset's type.
                  EXPECT_TRUE(game::__PlatterImportSound(SpriteAsset{3}) == Value(SpriteAsset{3}));
                  // With false as second argument an unknown name gives -1; by default it raises
                  // the error expected further down.
                  EXPECT_EQ(game::__PlatterImportSound("snd_none"_s, false).Real(), -1.0);
                  // A list: names and references kept, the rest left out; an
                  // empty one holds the fallback sound.
                  const Value list = game::__PlatterImportSoundArray(Array("snd_none"_s, 5));
                  // The unknown name stays in the list as -1, while the plain number 5 is dropped.
                  EXPECT_EQ(Text(list), "[ -1 ]");
                  const Value empty = game::__PlatterImportSoundArray(Array());
                  ASSERT_EQ(calls::array_length(empty).Int(), 1);
                  EXPECT_TRUE(empty[0] == Value(SoundAsset{152}));
                  // A sound asked for the first time (no configuration names
                  // index 200) gets its default pattern, kept from then on.
                  EXPECT_TRUE(calls::struct_get_from_hash(System()[names::soundDict], 200).IsUndefined());
                  // Asking for the gain is what creates the pattern, so this call has to stand
                  // between the two lookups in soundDict.
                  EXPECT_EQ(game::__PlatterSoundGetGain(SoundAsset{200}).Real(), 1.0);
                  const Value pattern = calls::struct_get_from_hash(System()[names::soundDict], 200);
                  EXPECT_EQ(Text(pattern[names::mixName]), "sfx");
                  // The same object must come back, not an equal new one, or changes made to the
                  // pattern would be lost.
                  EXPECT_EQ(game::__PlatterEnsurePatternSound(SoundAsset{200}).v.pObj, pattern.v.pObj);
              }),
              "");
    EXPECT_EQ(Run([] { game::__PlatterImportSound(3); }), "Platter:\nDatatype not supported (number)\n ");
    EXPECT_EQ(Run([] { game::__PlatterImportSound("snd_none"_s); }), "Platter:\nSound \"snd_none\" not found\n ");
    // A lone name outside an array is imported strictly and raises the error, unlike the same name
    // inside a list, which became -1 above.
    EXPECT_EQ(Run([] { game::__PlatterImportSoundArray("snd_none"_s); }),
              "Platter:\nSound \"snd_none\" not found\n ");
    // With true as second argument an empty list is an error instead of being filled with the
    // fallback sound.
    EXPECT_EQ(Run([] { game::__PlatterImportSoundArray(Array(), true); }),
              "Platter:\nSound array must have at least one sound in array (length=0)\n ");
    EXPECT_EQ(Run([] { game::__PlatterImportAnimCurve("ac_none"_s); }),
              "Platter:\nAnimation curve \"ac_none\" not found\n ");
}

} // namespace
