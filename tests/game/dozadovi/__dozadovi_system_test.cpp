// The library's start-up at game start: the members it builds, the tick it
// starts, the fonts it imports, its refusals, and the runtime version rule.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Shader/Shader_Main.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using dozadovi_test::DozadoviGame;
using dozadovi_test::Font;
using dozadovi_test::FontSpec;

// Leaves starting the library to each test, so that fonts, texture groups or a broken shader can
// be put into the game's data first. After StartLibrary the tests read the system struct, its maps
// or the output. The refusal tests postpone the build and provoke it themselves, and the version
// test runs the parser on a struct of its own.
class DozadoviStartUp : public DozadoviGame {};

// The thirty members of the system struct, in the order the build makes them.
const char* const kSystemMembers[] = {
    "__protection_buffer",        "__protection_map",
    "__protection_grid",          "__useHandleParse",
    "__qvMightRemoveUnusedAssets", "__qvVersionMajor",
    "__qvVersionMinor",           "__qvVersionPatch",
    "__qvVersionBuild",           "__defaultPreprocessorFunc",
    "__font_data_map",            "__sprite_texture_index_map",
    "__sprite_texture_material_map", "__material_map",
    "__buffer_a",                 "__buffer_b",
    "__anim_properties",          "__state",
    "__cache_state",              "__generator_state",
    "__glyph_data",               "__krutidev_lookup_map",
    "__krutidev_matra_lookup_map", "__external_sprite_map",
    "__external_sound_map",       "__macros_map",
    "__typewriter_events_map",    "__effects_map",
    "__effects_slash_map",        "__font_to_texture_group_map",
};

TEST_F(DozadoviStartUp, TheBuildMakesEveryMemberOnceAndItsTracesInOrder)
{
    ASSERT_TRUE(StartLibrary());
    Value system = System();
    Run([&] {
        Value names = variable_struct_get_names(system);
        // Thirty members in all, and thirty distinct names found below, leave no room for an
        // unexpected one.
        EXPECT_EQ(names.ArrayLength(), 30);
        for (const char* member : kSystemMembers) {
            EXPECT_TRUE(variable_struct_exists(system, Value::String(member)).Truth()) << member;
        }
        // A second call and dozadovi_initialize build nothing more.
        EXPECT_EQ(game::__dozadovi_system(), system);
        EXPECT_TRUE(game::dozadovi_initialize().IsUndefined());
        EXPECT_EQ(system[__qvVersionMajor].get().Real(), 2026);
        EXPECT_EQ(system[__qvVersionBuild].get().Real(), 23);
        EXPECT_TRUE(system[__qvMightRemoveUnusedAssets].get().Truth());
        EXPECT_TRUE(system[__useHandleParse].get().Truth());
        EXPECT_EQ(system[__state][__default_font].get(), "dozadovi_fallback_font"_s);
        // The typewriter's events are keys holding undefined.
        EXPECT_TRUE(ds_map_exists(system[__typewriter_events_map], "pause"_s).Truth());
        // A lookup of an absent key gives undefined too, so it is the exists check above that
        // proves the key is there.
        EXPECT_TRUE(ds_map_find_value(system[__typewriter_events_map], "pause"_s).IsUndefined());
    });
    const std::string out = Output();
    const size_t welcome = out.find("VovovivaRO: Welcome to Rudazivo Divizu");
    const size_t verbose = out.find("VovovivaRO: Verbose mode is off, set DOZADOVI_VERBOSE to <true>");
    const size_t handle = out.find("VovovivaRO: Using handle_parse() where possible");
    ASSERT_NE(welcome, std::string::npos) << out;
    EXPECT_LT(welcome, verbose);
    EXPECT_LT(verbose, handle);
    // The search resumes one character after the first welcome, so a second build, by either
    // repeated call above, would be caught by its own greeting.
    EXPECT_EQ(out.find("VovovivaRO: Welcome to Rudazivo Divizu", welcome + 1), std::string::npos) << "one build only";
}

TEST_F(DozadoviStartUp, EffectNamesAreKeysInLowerAndUpperCaseOnly)
{
    ASSERT_TRUE(StartLibrary());
    Value system = System();
    Run([&] {
        // The rows alternate between lower and upper case, and both spellings must lead to the
        // same index.
        const struct {
            const char* name;
            double index;
        } table[] = {{"wave", 1}, {"SHAKE", 2}, {"rainbow", 3}, {"WOBBLE", 4}, {"pulse", 5},
                     {"wheel", 6}, {"CYCLE", 7},  {"jitter", 8},  {"blink", 9},  {"SLANT", 10}};
        for (const auto& row : table) {
            const Value name = Value::String(row.name);
            EXPECT_EQ(ds_map_find_value(system[__effects_map], name).Real(), row.index) << row.name;
            // The closing form has its own map, keyed with the slash in front: "/SHAKE" gives 2,
            // as "SHAKE" does in the other map.
            EXPECT_EQ(ds_map_find_value(system[__effects_slash_map], "/"_s + name).Real(), row.index) << row.name;
        }
        EXPECT_FALSE(ds_map_exists(system[__effects_map], "Wave"_s).Truth());
        EXPECT_FALSE(ds_map_exists(system[__effects_slash_map], "/Wave"_s).Truth());
        // The two maps do not mix: a name with its slash is no key of the plain map.
        EXPECT_FALSE(ds_map_exists(system[__effects_map], "/wave"_s).Truth());
    });
}

TEST_F(DozadoviStartUp, OneTickAFrameRaisesTheFrameCounter)
{
    ASSERT_TRUE(StartLibrary());
    {
        // The inner block ends the life of this state value before Stop ends the game, so the test
        // holds no reference to the library's state beyond that point.
        Value state = State();
        // The counter is compared by difference, as it need not be zero once the library has
        // started.
        const double before = state[__frames].get().Real();
        ASSERT_TRUE(RunFrames(5));
        EXPECT_EQ(state[__frames].get().Real() - before, 5) << "exactly one tick a frame";
    }
    // The game's end frees what its data made, the shader records included.
    Stop();
    EXPECT_EQ(Shader_Get(25), nullptr);
}

TEST_F(DozadoviStartUp, EveryEligibleFontIsImportedAndTheDefaultStaysTheFallback)
{
    FontSpec small = Font("fnt_small");
    small.size = 8;
    // The skip tag counts in either casing and at any place in the list, but only as a whole tag:
    // "please dozadovi skip this" does not exclude its font.
    FontSpec skipped_lower = Font("fnt_skip_lower");
    skipped_lower.tags = {"dozadovi skip"};
    FontSpec skipped_mixed = Font("fnt_skip_mixed");
    skipped_mixed.tags = {"other", "Dozadovi SKIP"};
    FontSpec wordy = Font("fnt_wordy");
    wordy.tags = {"please dozadovi skip this"};
    // A name that begins with "__newfont" keeps a font out, while the same text further inside a
    // name, as in fnt__newfont, does not.
    FontSpec runtime_named = Font("__newfont7");
    FontSpec inner = Font("fnt__newfont");
    for (const FontSpec& f : {small, skipped_lower, skipped_mixed, wordy, runtime_named, inner}) AddFont(f);
    ASSERT_TRUE(StartLibrary());
    Run([&] {
        const struct {
            const char* name;
            bool imported;
        } table[] = {{"dozadovi_fallback_font", true}, {"fnt_small", true},   {"fnt_skip_lower", false},
                     {"fnt_skip_mixed", false},        {"fnt_wordy", true},   {"__newfont7", false},
                     {"fnt__newfont", true}};
        for (const auto& row : table) {
            EXPECT_EQ(game::dozadovi_font_exists(Value::String(row.name)).Truth(), row.imported) << row.name;
        }
        // Importing other fonts must not change the default.
        EXPECT_EQ(game::dozadovi_font_get_default(), "dozadovi_fallback_font"_s);
    });
}

TEST_F(DozadoviStartUp, AFontInTwoTextureGroupsMapsToTheLaterGroupAndIsFoundByItsNumber)
{
    AddFont(Font("fnt_grouped"));
    // Groups list fonts by number: 0 is the fallback font and 1 is fnt_grouped, the first font
    // added. The order of the groups matters, since for a font listed twice the later entry
    // replaces the earlier one, here "first" by "second".
    AddTextureGroup("Default", {0});
    AddTextureGroup("first", {1});
    AddTextureGroup("second", {1});
    ASSERT_TRUE(StartLibrary());
    Run([&] {
        Value map = game::__dozadovi_system()[__font_to_texture_group_map];
        // The import looks a font up by its number, the group map was filled
        // with the font references texturegroup_get_fonts gives.
        EXPECT_EQ(ds_map_find_value(map, real(asset_get_index("fnt_grouped"_s))), "second"_s);
        EXPECT_EQ(ds_map_find_value(map, real(asset_get_index("dozadovi_fallback_font"_s))), "Default"_s);
    });
}

TEST_F(DozadoviStartUp, RefusalsNameWhatIsMissing)
{
    // With the build put off, StartLibrary can succeed and the refusal is raised by
    // dozadovi_initialize inside ErrorOf, where its text can be read.
    BuildLibraryLater();
    BreakTextShader();
    ASSERT_TRUE(StartLibrary());
    EXPECT_NE(ErrorOf([] { game::dozadovi_initialize(); })
                  .find("Rudazivo Divizu 9.6.5 beta:\nShader failed to compile. Please check your version of Corvane "
                        "is compatible\nPlease report this error if it persists"),
              std::string::npos);
}

TEST_F(DozadoviStartUp, AMissingFallbackFontIsRefused)
{
    BuildLibraryLater();
    WithoutFallbackFont();
    // Another font is present, so the refusal comes from the missing fallback and not from an
    // empty list of fonts.
    AddFont(Font("fnt_other"));
    ASSERT_TRUE(StartLibrary());
    EXPECT_NE(ErrorOf([] { game::dozadovi_initialize(); })
                  .find("Fallback font was not found. This may indicate that unused assets have been stripped from "
                        "the project\nPlease untick \"Automatically remove unused assets when compiling\" in Game "
                        "Options"),
              std::string::npos);
}

TEST_F(DozadoviStartUp, RuntimeVersionsAndTheStrippingRule)
{
    ASSERT_TRUE(StartLibrary());
    // The major number decides first: 2025.0 strips although its minor is 0, and 2023.11 does not.
    // Within 2024 the minor decides, with 8 on one side and 11 on the other; minors of four digits
    // must be read whole and count as large numbers.
    const struct {
        const char* version;
        double major, minor, patch, build;
        bool strips;
    } table[] = {
        {"2026.0.0.23", 2026, 0, 0, 23, true},  {"2024.11.0.180", 2024, 11, 0, 180, true},
        {"2024.1100.0.5", 2024, 1100, 0, 5, true}, {"2024.1200.3.9", 2024, 1200, 3, 9, true},
        {"2024.8.1.12", 2024, 8, 1, 12, false},  {"2023.11.0.0", 2023, 11, 0, 0, false},
        {"2025.0.0.1", 2025, 0, 0, 1, true},
    };
    for (const auto& row : table) {
        Run([&] {
            // The fresh struct becomes self, so the parser writes its four members there and the
            // system struct's own version stays untouched. MightRemoveUnusedAssets takes its
            // answer from those members, so it has to run after the parse.
            with(Struct({}), [&] {
                ParseRuntimeVersion(Value::String(row.version));
                EXPECT_EQ(__qvVersionMajor.get().Real(), row.major) << row.version;
                EXPECT_EQ(__qvVersionMinor.get().Real(), row.minor) << row.version;
                EXPECT_EQ(__qvVersionPatch.get().Real(), row.patch) << row.version;
                EXPECT_EQ(__qvVersionBuild.get().Real(), row.build) << row.version;
                EXPECT_EQ(MightRemoveUnusedAssets().Truth(), row.strips) << row.version;
            });
        });
    }
    // A text that is not a version fails part way; what was read stays.
    Run([&] {
        with(Struct({}), [&] {
            // Both members start at 0, because the parse stops at "beta" and never sets the minor.
            // The major has become 2024 by then, and the rule, given 2024 and 0, must answer
            // false.
            __qvVersionMajor = 0;
            __qvVersionMinor = 0;
            bool failed = false;
            // The handler only records that an error was raised; the checks after it run on the
            // same struct and see what the broken-off parse left behind.
            try_catch([] { ParseRuntimeVersion("2024.beta"_s); }, [&](const Value&) { failed = true; });
            EXPECT_TRUE(failed);
            EXPECT_EQ(__qvVersionMajor.get().Real(), 2024);
            EXPECT_FALSE(MightRemoveUnusedAssets().Truth());
        });
    });
}

} // namespace
