// game_change's relaunch, each run in a child process of the test (it ends
// the process that calls it): a small program stands for the new game.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameChange.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Main.h"
#include "tests/support/TempFolders.h"

namespace {

// A file that can't be opened gives an empty string, so a report that was never written shows up
// as a failed comparison.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The argument text holds a quoted space, a tab and an empty pair of quotes, and must arrive as
// four arguments, the last one empty. The counter starts at 41, so the launcher has to notice a
// change and not merely a value above zero.
TEST(GameChangeDeathTest, TheNewGameGetsItsArgumentsFolderAndWindowThenTheOldOneEnds)
{
    TempFolder folder;
    const std::string report = folder.File("report.txt");
    setenv("LH_GAMECHANGE_REPORT", report.c_str(), 1);
    std::filesystem::create_directories(folder.File("work dir"));
    EXPECT_EXIT(
        {
            SharedRunnerBlock_Get().firstPresentCounter = 41;
            GameChange_Launch(LH_GAMECHANGE_CHILD, "plain \"two words\"\t--take-over \"\"",
                              folder.File("work dir").c_str());
        },
        ::testing::ExitedWithCode(0), "");
    // The report is complete by now: the new program writes it before raising the counter that
    // lets the old one end.
    const std::string seen = ReadFile(report);
    EXPECT_EQ(seen, "arg=plain\narg=two words\narg=--take-over\narg=\ncwd=" + folder.File("work dir") + "\nsize=" +
                        std::to_string(Window_GetWidth()) + "x" + std::to_string(Window_GetHeight()) + "\nposition=" +
                        std::to_string(Window_GetX()) + "," + std::to_string(Window_GetY()) +
                        "\npid-written=1\nother-descriptors=0\n");
    unsetenv("LH_GAMECHANGE_REPORT");
}

// Without "--take-over" the started program just sleeps for 10 seconds, well past the deadline of
// 1.
TEST(GameChangeDeathTest, AGameThatNeverTakesOverEndsTheWaitAfterTheDeadline)
{
    TempFolder folder;
    setenv("LH_GAMECHANGE_REPORT", folder.File("report.txt").c_str(), 1);
    // The hook sends console text to stderr, the only output EXPECT_EXIT matches. The hook and the
    // deadline are set in the child process, so other tests don't see them.
    EXPECT_EXIT(
        {
            ConsoleOutputHook = [](const char* text) { std::fputs(text, stderr); };
            GameChange_SetTakeoverDeadline(1);
            GameChange_Launch(LH_GAMECHANGE_CHILD, "stay", folder.Path().c_str());
        },
        ::testing::ExitedWithCode(1), "did not take over within 1 seconds");
    unsetenv("LH_GAMECHANGE_REPORT");
}

// Getting past the launch at all shows that the process wasn't ended; the block's handle must not
// stay behind in the environment.
TEST(GameChange, AProgramThatCannotStartLeavesTheGameRunning)
{
    GameChange_Launch("/nonexistent/program", "x", "/");
    EXPECT_EQ(std::getenv(SharedRunnerBlock_EnvName), nullptr);
}

TEST(CommandLineSplit, TokensAsTheHomePlatformSplitsThem)
{
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(CommandLine_Split("a  b\tc"), (Tokens{"a", "b", "c"}));
    // Quotes only switch splitting off and on and don't end a token, so c"d e"f becomes the single
    // token cd ef.
    EXPECT_EQ(CommandLine_Split("\"a b\" c\"d e\"f"), (Tokens{"a b", "cd ef"}));
    EXPECT_EQ(CommandLine_Split("\"\" x"), (Tokens{"", "x"}));
    EXPECT_EQ(CommandLine_Split(""), Tokens{});
    EXPECT_EQ(CommandLine_Split(nullptr), Tokens{});
    // Backslashes that don't stand before a quote are kept as they are.
    EXPECT_EQ(CommandLine_Split("-game \"C:\\My Games\\data.win\""), (Tokens{"-game", "C:\\My Games\\data.win"}));
}

} // namespace
