// The setup exports: the literal text and macro exports' worked examples
// and empty forms, the JSON export's order and entries, and the game's
// configuration exported both ways and imported again over an emptied
// setup, which exports the same again.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/platter/PlatterFixture.h"

namespace platter_export_test {

using namespace kit;
using namespace platter_test;

// Exports the library's setup as JSON, as literal text and as macros, and checks the output
// against worked examples and against itself after an import. EmptySetup clears what the
// configuration put in, so a test starts from a known state or proves that an import rebuilt
// everything. ReadBack turns literal text into the tree the JSON import takes, so both forms of
// export go back in through the same import.
Builtin variable_struct_remove{"variable_struct_remove"}, array_resize{"array_resize"};
Builtin json_parse{"json_parse"}, buffer_write{"buffer_write"}, buffer_seek{"buffer_seek"};
Var lengthKey{"length"}, clearSetup{"__ClearSetup"}, queueTemplateDict{"__queueTemplateDict"};
Var duckerArray{"__duckerArray"};

constexpr double buffer_fixed = 0, buffer_u8 = 1;

// Takes every entry out of the setup, as if the library had just started
// with no configuration: the sounds back at their defaults.
void EmptySetup()
{
    // Empties the dictionaries in place instead of replacing them, so whatever already refers to
    // them sees them empty.
    const Value system = game::__PlatterSystem();
    for (const Var* dict : {&names::mixDict, &names::patternDict, &names::duckerDict, &names::metadataDict,
                            &queueTemplateDict}) {
        const Value d = system[*dict];
        // The names are a separate array taken before the loop, so removing entries does not
        // disturb the walk over them.
        const Value keys = calls::struct_get_names(d);
        for (int i = 0; i < calls::array_length(keys).Int(); ++i) variable_struct_remove(d, keys[i]);
    }
    // Mixes and duckers are held in an array as well as in a dictionary. Both have to be cleared,
    // or an export that walks the array would still find the old entries.
    array_resize(system[names::mixArray], 0);
    array_resize(system[duckerArray], 0);
    const Value sounds = system[names::soundDict];
    const Value keys = calls::struct_get_names(sounds);
    // The sounds keep their entries, since they stand for assets of the data. Each pattern is put
    // back to its defaults instead, and keys that hold undefined are skipped.
    for (int i = 0; i < calls::array_length(keys).Int(); ++i) {
        const Value pattern = calls::variable_struct_get(sounds, keys[i]);
        if (pattern != undefined) pattern[clearSetup]();
    }
    // Comes last, when dictionaries, arrays and sound patterns agree with one another again.
    game::__PlatterResolveChanges(false, undefined, undefined);
}

// The configuration literal text read back: the value of its statement.
Value ReadBack(const std::string& literal)
{
    // The reader parses statements, not bare values, so the literal is wrapped as an assignment to
    // c and fetched from the root struct under that name.
    const std::string text = "c = " + literal + ";\n";
    const Value buffer = calls::buffer_create(static_cast<double>(text.size()), buffer_fixed, 1);
    // Going through unsigned char keeps bytes above 127 positive, as an unsigned 8-bit write
    // needs. The buffer is exactly as long as the text and has no zero at its end; the reader is
    // told the length instead.
    for (const char c : text) buffer_write(buffer, buffer_u8, static_cast<unsigned char>(c));
    const Value root = game::__PlatterBufferReadQVL(buffer, 0, static_cast<double>(text.size()));
    calls::buffer_delete(buffer);
    return calls::variable_struct_get(root, "c"_s);
}

// Starts from the game's own configuration, so the sounds it names must be in the data before the
// start.
class PlatterExportTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddGameSounds();
        ASSERT_TRUE(StartPlatter());
    }
};

TEST_F(PlatterExportTest, TheTextExportsWriteTheWorkedExamplesAndTheEmptyForms)
{
    EXPECT_EQ(Run([] {
                  EmptySetup();
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVL()), "[\n]");
                  // A section with nothing in it still writes its own line, so the three parts are
                  // there in any case.
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVLMacros()),
                            "//No mix macros\n\n//No pattern macros\n\n//No queue template macros");
                  game::PlatterSetupGlobalMetadata("credits"_s, Struct({{lengthKey, 30}}));
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVL()),
                            "[\n    {\n        metadata: \"credits\",\n        data: {\n            length: 30,\n"
                            "        },\n    },\n]");
                  game::PlatterSetupMix("music"_s);
                  game::PlatterSetupMix("sfx"_s);
                  game::PlatterSetupQueueTemplate("boss"_s, SoundAsset{1}, 0, false);
                  // Values are lined up within a section, two blanks after its longest name:
                  // vinMixmusic has 11 characters and gets 2 blanks, vinMixsfx has 9 and gets 4.
                  // The queue template section is measured by itself, so vinQTboss, also 9 long,
                  // gets 2.
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVLMacros()),
                            "//Mix macros\n#macro vinMixmusic  \"music\"\n#macro vinMixsfx    \"sfx\"\n\n"
                            "//No pattern macros\n\n//Queue template macros\n#macro vinQTboss  \"boss\"");
                  EXPECT_EQ(Text(game::__PlatterGetPatternMacro("boss theme"_s)), "vinboss theme");
                  // Queue templates are in neither whole-setup export.
                  EXPECT_EQ(Text(calls::json_stringify(game::PlatterSetupExportJSON())).find("boss"),
                            std::string::npos);
              }),
              "");
}

// Sets entries up out of order on purpose, so the expected string shows which order the export
// follows for each kind.
TEST_F(PlatterExportTest, TheJsonExportListsEachKindInItsOrder)
{
    EXPECT_EQ(Run([] {
                  EmptySetup();
                  game::PlatterSetupDucker("zeta"_s, 0.5, 1, false);
                  game::PlatterSetupDucker("alpha"_s);
                  game::PlatterSetupMix("m"_s, 0.5, true);
                  // This shuffle belongs to the mix "m", so it is written among that mix's members
                  // and not as an entry of its own. The patterns given "no mix" stay at the top
                  // level.
                  game::PlatterSetupShuffle("in_m"_s, Array(SoundAsset{1}, SoundAsset{2}), ConstArray(0.5, 1), 0.8,
                                            undefined, "m"_s);
                  game::PlatterSetupHLT("b_hlt"_s, SoundAsset{3}, SoundAsset{4}, undefined, 1, "no mix"_s);
                  game::PlatterSetupAbstract("a_abs"_s, 0.5, 1, "no mix"_s);
                  game::PlatterSetupSound(SoundAsset{10}, 0.5, 1, undefined, "no mix"_s);
                  game::PlatterSetupSound(SoundAsset{9}, 1, 1, true, "no mix"_s);
                  // Gain 1, pitch 1, no loop: left out, its ducker notwithstanding.
                  game::PlatterSetupSound(SoundAsset{11}, 1, 1, false, "no mix"_s, "zeta"_s);
                  game::PlatterSetupGlobalMetadata("b"_s, 2);
                  game::PlatterSetupGlobalMetadata("a"_s, 1);
                  const Value tree = game::PlatterSetupExportJSON();
                  std::string order;
                  for (int i = 0; i < calls::array_length(tree).Int(); ++i) {
                      const Value entry = tree[i];
                      for (const char* kind : {"ducker", "mix", "shuffle", "blend", "hlt", "abstract", "sound",
                                               "metadata"}) {
                          // An entry is told by the key named after its kind. The other kinds read
                          // undefined and add nothing to the string.
                          const Value name = calls::variable_struct_get(entry, Value::String(kind));
                          if (name != undefined) order += std::string(kind) + ":" + Text(name) + " ";
                      }
                  }
                  // Duckers keep the order of their set-up, zeta before alpha, while a_abs comes
                  // before b_hlt although it was set up later. Sound 10 stands ahead of sound 9,
                  // and sound 11 is missing because its gain, pitch and loop are defaults.
                  EXPECT_EQ(order, "ducker:zeta ducker:alpha mix:m abstract:a_abs hlt:b_hlt sound:snd_010 "
                                   "sound:snd_009 metadata:a metadata:b ");
                  // Sorts the names before comparing, since a struct promises no order for them.
                  const auto keys = [](const Value& entry) {
                      const Value names = calls::struct_get_names(entry);
                      calls::array_sort(names, true);
                      return Text(names);
                  };
                  // Values equal to the defaults are left out: zeta's rate of 1 has no key, and
                  // alpha, set up by name alone, has just its name.
                  EXPECT_EQ(keys(tree[0]), "[ \"duckedGain\",\"ducker\",\"samePriorityInterrupt\" ]");
                  EXPECT_EQ(keys(tree[1]), "[ \"ducker\" ]");
                  EXPECT_EQ(keys(tree[2]), "[ \"baseGain\",\"members\",\"membersLoop\",\"mix\" ]");
                  const Value shuffle = calls::variable_struct_get(tree[2], "members"_s)[0];
                  // A range stays a pair in the JSON, while the single pitch 0.8 stays a number.
                  EXPECT_EQ(Text(calls::json_stringify(calls::variable_struct_get(shuffle, "gain"_s))), "[0.5,1.0]");
                  EXPECT_EQ(calls::variable_struct_get(shuffle, "pitch"_s).Real(), 0.8);
              }),
              "");
}

// Takes the configuration out and back in twice, once through JSON and once through text, and
// compares both exports each time. Comparing both shows a value that one form alone would drop.
TEST_F(PlatterExportTest, TheGamesConfigurationExportedAndImportedAgainExportsTheSame)
{
    EXPECT_EQ(Run([] {
                  // And a looping blend, whose loop both exports carry.
                  game::PlatterSetupBlend("loopy"_s, Array(SoundAsset{1}, SoundAsset{2}), true, 0.5);
                  const std::string json = Text(calls::json_stringify(game::PlatterSetupExportJSON()));
                  const std::string text = Text(game::__PlatterSetupExportQVL());
                  // Two empty exports would also be equal, so these checks first make sure there
                  // is something to compare. The deep indent of sixteen blanks, against eight at
                  // the top level, shows that the blend is written inside a mix.
                  ASSERT_NE(text.find("blend: \"loopy\",\n                sounds: [snd_001, snd_002],\n"
                                      "                loop: true,"),
                            std::string::npos);
                  ASSERT_NE(json.find("\"mix\":\"music\""), std::string::npos);
                  // Without emptying first, the entries already there would hide anything the
                  // import failed to restore.
                  EmptySetup();
                  game::PlatterSetupImportJSON(json_parse(Value::String(json)));
                  EXPECT_EQ(Text(calls::json_stringify(game::PlatterSetupExportJSON())), json);
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVL()), text);
                  // Emptied again, so the text import cannot lean on what the JSON import has just
                  // put back.
                  EmptySetup();
                  game::PlatterSetupImportJSON(ReadBack(text));
                  EXPECT_EQ(Text(game::__PlatterSetupExportQVL()), text);
                  EXPECT_TRUE(Pattern("loopy")[names::loop] == true);
                  EXPECT_EQ(Text(calls::json_stringify(game::PlatterSetupExportJSON())), json);
              }),
              "");
}

} // namespace platter_export_test
