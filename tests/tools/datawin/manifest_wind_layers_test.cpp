// The builder's refusals of a windblown-particles layer's stored values that
// the effect cannot use (a colour that is not four numbers, a particle
// sprite that names no sprite): the message names the room and the layer,
// and the builder exits 1 before it writes, so the old data file stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

using runner_test::ReadText;
using runner_test::TempFolder;
using runner_test::WriteText;

// Both arguments are pasted into the JSON as they are: type between quotes, properties as the
// inside of a list, so several properties need their own commas.
std::string WindProject(const std::string& type, const std::string& properties)
{
    return R"({"general": {"room_order": [0]},
      "rooms": [{"name": "rm_gusty", "layers": [
        {"name": "Breeze", "type": "effect", "depth": 0, "effect": {"type": ")" +
           type + R"(", "properties": [)" + properties + "]}}]}]}";
}

TEST(ManifestWindLayers, UnusableColoursAndSpritesAreRefusedNamingRoomAndLayer)
{
    struct Case {
        const char* type;
        const char* properties;
        const char* error;  // "" when the project builds
    };
    // The first two refusals differ in kind: "#FF00FF" has six digits where eight are wanted,
    // while "#FF00FFZZ" has the length but ends in letters that are no hex digits. "#FF00FF80"
    // builds, and so does an empty sprite value, unlike a name that matches no sprite.
    const Case cases[] = {
        {"_effect_windblown_particles", R"({"type": 1, "name": "param_particle_col_1", "value": "#FF00FF"})",
         R"(room "rm_gusty" layer "Breeze": the colour "param_particle_col_1" is not four numbers)"},
        {"_effect_windblown_particles", R"({"type": 1, "name": "param_trail_col_2", "value": "#FF00FFZZ"})",
         R"(the colour "param_trail_col_2" is not four numbers (#AABBGGRR): "#FF00FFZZ")"},
        {"_effect_windblown_particles", R"({"type": 2, "name": "param_sprite", "value": "spr_nothing"})",
         R"(room "rm_gusty" layer "Breeze": "param_sprite" names no sprite: "spr_nothing")"},
        {"_effect_windblown_particles",
         R"({"type": 1, "name": "param_particle_col_1", "value": "#FF00FF80"},
            {"type": 0, "name": "param_num_particles", "value": "40"},
            {"type": 2, "name": "param_sprite", "value": ""})",
         ""},
        // Other effects keep their own rules.
        {"_filter_tintfilter", R"({"type": 1, "name": "g_TintCol", "value": "#FFF"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        GameDataProject project;
        std::string error;
        const bool built = Manifest_Parse(WindProject(c.type, c.properties), ".", &project, &error);
        // The empty string must be told apart here, because find("") succeeds on any text and
        // would pass whatever the builder said.
        if (c.error[0] == '\0') {
            EXPECT_TRUE(built) << error;
        } else {
            EXPECT_FALSE(built);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(ManifestWindLayers, TheBuilderExitsOneAndKeepsTheOldDataFile)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.File("project"));
    WriteText(folder.File("project/manifest.json"),
              WindProject("_effect_windblown_particles",
                          R"({"type": 2, "name": "param_sprite", "value": "spr_nothing"})"));
    const std::string output = folder.File("data.win");
    // Written before the program runs, so that the last check has known contents to compare with.
    WriteText(output, "the old data file");
    // Runs the builder as a process of its own, since an exit code and an untouched output file
    // cannot be seen through Manifest_Parse.
    const runner_test::ProcessResult refused =
        runner_test::RunProgram(LH_DATAWIN, {folder.File("project"), output}, folder);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("names no sprite"), std::string::npos) << refused.output;
    // Comparing the contents also catches a file that was emptied or half written, which a check
    // that it exists would miss.
    EXPECT_EQ(ReadText(output), "the old data file");
}

} // namespace
