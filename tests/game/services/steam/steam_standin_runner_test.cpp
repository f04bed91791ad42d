// The game executable with the Steam stand-in: it loads the library from the
// folder of the game data it runs, and never from the player's save folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/services/steam/SteamTestMode.h"
#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

constexpr const char* kRunnerGameName = "lh_steam_runner_test";

// A game without rooms or code whose data describes the stand-in as the
// sample data does.
std::vector<uint8_t> GameDescribingTheStandIn()
{
    const std::string description = runner_test::ReadText(LH_STEAM_DESCRIPTION);
    const size_t open = description.find('{');
    EXPECT_NE(open, std::string::npos);
    const std::string manifest = std::string("{\"general\": {\"game_name\": \"") + kRunnerGameName + "\"}, " +
                                 description.substr(open + 1);
    GameDataProject project;
    std::string error;
    EXPECT_TRUE(Manifest_Parse(manifest, ".", &project, &error)) << error;
    return GameDataProject_Build(project);
}

runner_test::ProcessResult RunWithTheStandInAt(const TempFolder& folder, const std::string& libraryFolder)
{
    runner_test::WriteFile(folder.File("game.win"), GameDescribingTheStandIn());
    std::filesystem::create_directories(libraryFolder);
    std::filesystem::copy_file(LH_STEAM_STANDIN, libraryFolder + "/lanternhop_steam.so",
                               std::filesystem::copy_options::overwrite_existing);
    return runner_test::RunProgram(LH_LANTERNHOP_PATH, {"-game", folder.File("game.win"), "-headless"}, folder,
                                   {std::string(SteamTestModeVariable) + "=initialised=1"});
}

TEST(SteamStandInRunner, LoadsTheLibraryBesideTheGameData)
{
    TempFolder folder;
    const runner_test::ProcessResult run = RunWithTheStandInAt(folder, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Steam stand-in: test mode: initialised=1"), std::string::npos) << run.output;
}

TEST(SteamStandInRunner, IgnoresACopyInTheSaveFolder)
{
    TempFolder folder;
    // RunProgram points the per-user data folder here; the save folder is
    // that plus the game's name.
    const std::string saveFolder = folder.File("xdg_data") + "/" + kRunnerGameName;
    const runner_test::ProcessResult run = RunWithTheStandInAt(folder, saveFolder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SavePrePend = " + saveFolder + "/"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Steam stand-in: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LoadLibraryW(\"" + folder.File("lanternhop_steam.so") + "\") failed"),
              std::string::npos)
        << run.output;
}

} // namespace
