// The tests' temporary folders and the processes a test starts: a death
// test's child, which runs the test again from its start and often ends
// without unwinding, makes its folder inside the program's folder, which the
// program removes when it ends; a forked child that unwinds or exits leaves
// its parent's folders in place.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolders.h"

namespace temp_folder_test {

namespace {

// The text as a regular expression that matches only itself (gtest's simple
// expressions on this platform: a backslash before any punctuation).
std::string Literally(const std::string& text)
{
    std::string pattern;
    for (const char c : text) {
        if (std::ispunct(static_cast<unsigned char>(c))) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST(TempFolderDeathTest, ARerunChildMakesItsFolderInsideTheProgramsFolder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder mine;
    const std::string program = temp_folders::ProgramFolder::Path();
    ASSERT_EQ(mine.Path().rfind(program + "/", 0), 0u) << mine.Path();
    // The child runs this test again and ends at once, as a game's fatal
    // error ends it: nothing of the child unwinds.
    EXPECT_EXIT(
        {
            TempFolder child;
            std::fprintf(stderr, "child folder %s\n", child.Path().c_str());
            std::fflush(nullptr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "child folder " + Literally(program) + "/");
}

TEST(TempFolder, AForkedChildThatUnwindsOrExitsLeavesItsParentsFolders)
{
    TempFolder kept;
    TempFolder* dropped = new TempFolder();
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Deleting the parent's folder object, then exit(), which runs the
        // program's static destructors: the program's folder among them.
        delete dropped;
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::is_directory(dropped->Path()));
    EXPECT_TRUE(std::filesystem::is_directory(kept.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(temp_folders::ProgramFolder::Path()));
    const std::string path = dropped->Path();
    delete dropped;
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace

} // namespace temp_folder_test
