// The sample game with its shipped localisation table: the game executable
// runs headless on the built data.win, both start-up bodies run (the
// configuration script's one debug line per text, in the file's order, then
// the save data's default language asking the Steam stand-in), and nothing
// reports an error; every shipped text is written in its language's script
// and can be drawn in the fonts its language is shown in; and a save file the
// game may not read outlives a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

namespace {

// A run without the right to read its save file: it starts with fresh data,
// says why, and neither the boot save nor the Game End save replaces the
// file. Root reads any file, so as root the game runs under setpriv without
// the capabilities that let it.
TEST(SampleGameConfiguration, ASaveTheGameMayNotReadOutlivesARun)
{
    const bool root = geteuid() == 0;
    if (root && !std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run without root's reads";
    TempFolder folder;
    const std::string save = folder.File("xdg_data/Lanternhop/default/tumbosave.onion");
    std::filesystem::create_directories(std::filesystem::path(save).parent_path());
    const std::string bytes = "{\"schema_version\": 2, \"sfx_gain\": 0.3}";
    runner_test::WriteText(save, bytes);
    ASSERT_EQ(chmod(save.c_str(), 0), 0);
    std::vector<std::string> arguments = {"-game", LH_GAME_DATA, "-headless", "-exit", "1"};
    std::string program = LH_GAME;
    if (root) {
        arguments.insert(arguments.begin(), {"--bounding-set=-dac_override,-dac_read_search", LH_GAME});
        program = "/usr/bin/setpriv";
    }
    const runner_test::ProcessResult run = runner_test::RunProgram(program, arguments, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("tumbosave.onion is there but cannot be read; it is left as it is"), std::string::npos)
        << run.output;
    struct stat status{};
    ASSERT_EQ(stat(save.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0u);
    chmod(save.c_str(), 0600);
    EXPECT_EQ(runner_test::ReadText(save), bytes);
}

} // namespace
