// The sample game with its shipped localisation table: the game executable
// runs headless on the built data.win, both start-up bodies run (the
// configuration script's one debug line per text, in the file's order, then
// the save data's default language asking the Steam stand-in), and nothing
// reports an error; and every shipped text is written in its language's
// script and can be drawn in the fonts its language is shown in.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/services/steam/SteamTestMode.h"
#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/support/TempFolders.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SampleGameConfiguration, BothStartUpBodiesRunWithoutAnError)
{
    // The German column of the shipped file, read by Python's csv module.
    const std::vector<std::string> german = Lines(config_test::RunPython(
        {"-c", "import csv, sys\nrows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
               "print('\\n'.join(row[2] for row in rows[1:]))",
         LH_GAME_LOCALISATION}));
    ASSERT_EQ(german.size(), 70u);

    TempFolder folder;
    const runner_test::ProcessResult run =
        runner_test::RunProgram(LH_GAME, {"-game", LH_GAME_DATA, "-headless", "-exit", "0.5"}, folder,
                                {std::string(SteamTestModeVariable) + "=initialised=0"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    size_t at = 0;
    for (const std::string& text : german) {
        while (at < lines.size() && lines[at] != text) ++at;
        ASSERT_LT(at, lines.size()) << "no debug line \"" << text << "\" in order:\n" << run.output;
        ++at;
    }
    // The save data's language asks Steam after the tables exist.
    const size_t asked = run.output.find("Steam stand-in: steam_initialised()");
    EXPECT_NE(asked, std::string::npos) << run.output;
    EXPECT_GT(asked, run.output.find(german.back())) << run.output;
    EXPECT_EQ(run.output.find("steam_current_game_language"), std::string::npos) << run.output;
}

TEST(SampleGameConfiguration, EveryShippedTextIsInTheFontsOfItsLanguage)
{
    EXPECT_EQ(config_test::RunPython({config_test::ModelFile("localisation_glyphs.py"), LH_GAME_CONTENT}), "ok\n");
}

} // namespace
