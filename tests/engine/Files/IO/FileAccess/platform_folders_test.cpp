// The run's temporary folder and the per-user cache folder: where they are
// made, who may enter them, and what a game name may not do to them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/TempFolders.h"

namespace {

// Each test runs against two temporary folders of its own. SetUp points TMPDIR and XDG_CACHE_HOME
// at them, so the code under test works there and not in the user's real folders. Both variables
// and the game name belong to the whole process, so TearDown takes them back for the next test.
class PlatformFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        setenv("TMPDIR", temp.Path().c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early with its folder still there. Tests that delete the
        // folder themselves reach this call too, so it has to accept having nothing left to
        // delete.
        TempDirectory_Delete();
        unsetenv("TMPDIR");
        unsetenv("XDG_CACHE_HOME");
        GameHeader_Set(0, 0, 0, "", "", "");
    }
    static void Name(const char* game) { GameHeader_Set(0, 0, 0, "", "", game); }
    // Gives the permission bits without the file type, or -1 when the path cannot be examined. No
    // mode equals -1, so comparing with 0700 also fails for a missing folder.
    static int Mode(const std::string& path)
    {
        struct stat st{};
        return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }

    TempFolder temp;
    TempFolder cache;
    AreaFolders areas;
};

TEST_F(PlatformFoldersTest, TheTemporaryFolderTakesTheNextFreeNumberAndIsPrivate)
{
    Name("");
    const long long now = static_cast<long long>(std::time(nullptr));
    // Other runs of this second (and the next two) took their folders.
    for (long long n = now; n < now + 3; ++n)
        std::filesystem::create_directory(temp.File("Corvane." + std::to_string(n)));
    TempDirectory_Create();
    const long long after = static_cast<long long>(std::time(nullptr));
    const char* made = TempDirectory_Get();
    ASSERT_NE(made, nullptr);
    // Copied because the path is still needed after the delete below, when TempDirectory_Get gives
    // null.
    const std::string path = made;
    const std::string prefix = temp.Path() + "/Corvane.";
    // rfind from position 0 is a starts-with test. It has to end the test on failure, since the
    // substr below relies on the prefix being there.
    ASSERT_EQ(path.rfind(prefix, 0), 0u) << path;
    ASSERT_EQ(path.back(), '/');
    // stoll stops at the closing slash, so the number needs no trimming.
    const long long number = std::stoll(path.substr(prefix.size()));
    // With now = 1000, folders 1000 to 1002 are taken, and a creation in any of those seconds ends
    // at 1003. If the clock had already reached 1005, 1005 is right as well, so the time read
    // after the creation is the upper limit.
    EXPECT_TRUE(number == now + 3 || (number > now + 3 && number <= after)) << number;
    EXPECT_EQ(Mode(path), 0700);

    // Its files pass the sandbox, though it lies outside both areas.
    EXPECT_TRUE(LoadSave_WriteSaveFile((path + "scratch.txt").c_str(), "s", 1));
    int32_t size = 0;
    char* back = LoadSave_ReadBundleFile((path + "scratch.txt").c_str(), &size);
    EXPECT_NE(back, nullptr);
    EXPECT_EQ(size, 1);
    // The caller owns the buffer that the read returns.
    MemoryManager_Free(back);

    TempDirectory_Delete();
    EXPECT_EQ(TempDirectory_Get(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PlatformFoldersTest, TheTemporaryFolderCarriesAGameNameOnlyWhenItIsAFolderName)
{
    struct Row {
        const char* game;
        const char* folder;
    };
    // The two names holding a slash fall back to the default prefix. Each row deletes its folder,
    // so the next row's creation starts afresh under its own name.
    for (const Row& row : {Row{"Tumbo", "Tumbo."}, Row{"../up", "Corvane."}, Row{"a/b", "Corvane."}}) {
        Name(row.game);
        TempDirectory_Create();
        ASSERT_NE(TempDirectory_Get(), nullptr) << row.game;
        EXPECT_EQ(std::string(TempDirectory_Get()).rfind(temp.Path() + "/" + row.folder, 0), 0u) << row.game;
        TempDirectory_Delete();
    }
}

TEST_F(PlatformFoldersTest, TheCacheFolderIsTheUsersOwnAndNeedsAName)
{
    // Each case runs in its own process: the folder is made once per run.
    EXPECT_EXIT(
        {
            Name("");
            std::exit(CacheDirectory_Get() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // As a folder name this would lead to the parent of the cache folder.
    EXPECT_EXIT(
        {
            Name("..");
            std::exit(CacheDirectory_Get() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Another user's link in its place is not followed.
    TempFolder elsewhere;
    // The link's target is an existing folder, so the null result comes from the link and not from
    // a missing target.
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), cache.File("Linked").c_str()), 0);
    EXPECT_EXIT(
        {
            Name("Linked");
            std::exit(CacheDirectory_Get() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The exit code is all that the child reports, so every condition is joined into it. The null
    // check comes first because the string comparison needs a real pointer. The last condition
    // compares pointers: a second call must return the same string.
    EXPECT_EXIT(
        {
            Name("Tumbo");
            const char* folder = CacheDirectory_Get();
            const std::string expected = cache.Path() + "/Tumbo/";
            const bool writable = folder != nullptr &&
                                  LoadSave_WriteSaveFile((std::string(folder) + "c.bin").c_str(), "c", 1);
            std::exit(folder != nullptr && expected == folder && Mode(expected) == 0700 && writable &&
                              CacheDirectory_Get() == folder
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // std::exit runs no destructors of local objects, so the child leaves the folder on disk for
    // the parent to look at.
    EXPECT_TRUE(std::filesystem::exists(cache.File("Tumbo/c.bin")));
}

} // namespace
