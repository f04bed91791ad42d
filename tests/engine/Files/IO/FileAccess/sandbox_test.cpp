// The file-system sandbox: how names resolve into the bundle and save areas,
// what is refused, and what the allow-lists and the sandbox switch open up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/TempFolders.h"

namespace {

namespace fs = std::filesystem;

// root/game is the bundle, root/save the save area; root/game2, root/out
// and root/work lie beside them.
class SandboxTest : public ::testing::Test {
protected:
    // The folders have to exist before the bundle can become the current directory, because
    // current_path throws on a missing one. The old directory is read before the switch so that
    // TearDown can return to it.
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        GameOptions_Set(0);
        bundle = root.File("game");
        save = root.File("save");
        for (const char* folder : {"game", "game2", "save", "out", "work"}) fs::create_directories(root.File(folder));
        LoadSave_SetAreaFolders(bundle.c_str(), save.c_str());
        LoadSave_SetWorkingDirectory(nullptr);
        oldCwd = fs::current_path();
        fs::current_path(bundle);
        RuntimeTest::BeginLogCapture();
    }
    // The current directory, the working directory and the options are shared by the whole
    // process. The test steps out of the bundle here, before the root member that holds it is
    // destroyed.
    void TearDown() override
    {
        RuntimeTest::EndLogCapture();
        fs::current_path(oldCwd);
        LoadSave_SetWorkingDirectory(nullptr);
        GameOptions_Set(0);
    }

    // Refusal is not told by the return value: refused bundle names give 0 as well, and the
    // refusal shows in the path alone. Save names differ and return -1.
    static std::string Bundle(const std::string& name)
    {
        char out[2048];
        const int result = LoadSave_ResolveBundlePath(out, sizeof out, name.c_str());
        EXPECT_EQ(result, 0) << name;
        return out;
    }

    // The resolved path, or "<refused>" for -1 (whose path must be empty).
    static std::string Save(const std::string& name)
    {
        char out[2048];
        if (LoadSave_ResolveSavePath(out, sizeof out, name.c_str()) != 0) {
            EXPECT_STREQ(out, "") << name;
            return "<refused>";
        }
        return out;
    }

    TempFolder root;
    std::string bundle;
    std::string save;
    fs::path oldCwd;
};

TEST_F(SandboxTest, BundleNamesResolveIntoTheBundleFolder)
{
    const std::string r = root.Path();
    // An absolute path counts as a bundle name when it lies under the current or the working
    // directory, and the rest is then placed under the bundle: root/work/sub/a.txt becomes
    // root/game/sub/a.txt. That is why the bundle's own absolute path is refused while both
    // directories point elsewhere, yet accepted once the current directory is root. The game2 row
    // shows that a match has to end at a folder boundary, since root/game is a textual prefix of
    // root/game2.
    const struct {
        const char* what;
        std::string cwd;
        std::string working;
        std::string name;
        std::string expected;
    } cases[] = {
        {"relative, current directory the bundle", bundle, "", "data/a.txt", bundle + "/data/a.txt"},
        {"backslashes and dots fold", bundle, "", "data\\.\\x\\..\\a.txt", bundle + "/data/a.txt"},
        {"relative, another current directory", r + "/out", "", "data/a.txt", bundle + "/data/a.txt"},
        {"absolute inside the bundle", r + "/out", r + "/work", bundle + "/a.txt", ""},
        {"absolute inside the bundle through the current directory", r, "", bundle + "/a.txt", bundle + "/a.txt"},
        {"through the working directory", r + "/out", r + "/work", r + "/work/sub/a.txt", bundle + "/sub/a.txt"},
        {"leaving both", bundle, "", "../out/a.txt", ""},
        {"absolute outside", bundle, "", r + "/out/a.txt", ""},
        {"a sibling whose name starts like the bundle's", bundle, "", r + "/game2/a.txt", ""},
        {"the root cannot be climbed past", bundle, "", "../../../../../../../../etc/passwd", ""},
    };
    for (const auto& c : cases) {
        // Both directories are set again for each row, because the row before has changed them.
        fs::current_path(c.cwd);
        LoadSave_SetWorkingDirectory(c.working.c_str());
        EXPECT_EQ(Bundle(c.name), c.expected) << c.what;
    }
    // The buffer starts filled so that the check below proves the call cleared it, rather than
    // finding it untouched.
    char out[16] = "junk";
    EXPECT_EQ(LoadSave_ResolveBundlePath(out, sizeof out, nullptr), -1);
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(RuntimeTest::Logged.empty()) << "bundle refusals log nothing: " << RuntimeTest::Logged;
}

TEST_F(SandboxTest, SaveNamesStayInOrAreRedirectedIntoTheSaveFolder)
{
    const std::string r = root.Path();
    // Relative names start at the save folder and not at the current directory. Absolute names
    // under the current or working directory are moved: root/game/sub/a.dat becomes
    // root/save/sub/a.dat. With root as the current directory the save folder itself lies under
    // it, and moving the result a second time would give root/save/save/a.dat. The 2100 characters
    // of the last row exceed the 2048 byte buffer that Save passes.
    const struct {
        const char* what;
        std::string cwd;
        std::string working;
        std::string name;
        std::string expected;
    } cases[] = {
        {"relative", bundle, "", "slot1/save.dat", save + "/slot1/save.dat"},
        {"absolute inside the save folder", bundle, "", save + "/a.dat", save + "/a.dat"},
        {"absolute inside the current directory is redirected", bundle, "", bundle + "/sub/a.dat", save + "/sub/a.dat"},
        {"inside the working directory is redirected", r + "/out", r + "/work", r + "/work/a.dat", save + "/a.dat"},
        {"leaving the save folder", bundle, "", "../out/x.txt", "<refused>"},
        {"absolute outside", bundle, "", r + "/out/x.txt", "<refused>"},
        {"a sibling whose name starts like the save folder's", bundle, "", r + "/save2/x.txt", "<refused>"},
        {"the save folder under the current directory is not moved again", r, "", "a.dat", save + "/a.dat"},
        {"empty", bundle, "", "", "<refused>"},
        {"too long for any path buffer", bundle, "", std::string(2100, 'n'), "<refused>"},
    };
    for (const auto& c : cases) {
        fs::current_path(c.cwd);
        LoadSave_SetWorkingDirectory(c.working.c_str());
        EXPECT_EQ(Save(c.name), c.expected) << c.what;
    }
    // The redirected rows and other refusals can log as well, so the message is searched for and
    // not compared with the whole log.
    EXPECT_NE(RuntimeTest::Logged.find("Error! not allowing file operation with filename '" + r + "/out/x.txt'.\n"),
              std::string::npos)
        << RuntimeTest::Logged;
}

TEST_F(SandboxTest, SymbolicLinksOutOfAnAreaAreRefused)
{
    root.Write("out/secret.txt", "secret");
    // Three links lead out: a folder link in each area and a link to a single file in the save
    // area. By its text alone, a name through any of them stays inside, so a check that only folds
    // dots would let it pass.
    ASSERT_EQ(symlink((root.File("out")).c_str(), (bundle + "/link").c_str()), 0);
    ASSERT_EQ(symlink((root.File("out")).c_str(), (save + "/link").c_str()), 0);
    ASSERT_EQ(symlink((root.File("out/secret.txt")).c_str(), (save + "/file").c_str()), 0);
    root.Write("save/inner/ok.txt", "ok");
    // The counterpart: a link whose target lies in the same area.
    ASSERT_EQ(symlink((save + "/inner").c_str(), (save + "/alias").c_str()), 0);

    EXPECT_EQ(Bundle("link/secret.txt"), "");
    EXPECT_FALSE(LoadSave_BundleFileExists("link/secret.txt"));
    EXPECT_EQ(Save("link/secret.txt"), "<refused>");
    EXPECT_EQ(Save("link/new.txt"), "<refused>"); // not there yet: its folder leads out
    EXPECT_EQ(Save("file"), "<refused>");
    EXPECT_FALSE(LoadSave_WriteSaveFile("link/new.txt", "x", 1));
    // A false result alone would not show that nothing was created on the far side of the link.
    EXPECT_FALSE(fs::exists(root.File("out/new.txt")));
    // A link that stays inside is fine.
    EXPECT_EQ(Save("alias/ok.txt"), save + "/alias/ok.txt");
    EXPECT_TRUE(LoadSave_SaveFileExists("alias/ok.txt"));
}

TEST_F(SandboxTest, AllowListsOpenExactFilesAndFolders)
{
    const std::string out = root.File("out");
    // The last argument picks the kind of entry: false for one exact file, true for a folder
    // prefix. The save and bundle areas have separate lists.
    StringList_Push(LoadSave_SaveAllowList(), (out + "/Exact.txt").c_str(), false);
    StringList_Push(LoadSave_SaveAllowList(), (out + "/folder/").c_str(), true);
    StringList_Push(LoadSave_BundleAllowList(), (out + "/read").c_str(), true);

    // None of these files exists, so the allow-list decides on the text alone and the path comes
    // back in the caller's spelling.
    EXPECT_EQ(Save(out + "/Exact.txt"), out + "/Exact.txt");
    EXPECT_EQ(Save(out + "/EXACT.TXT"), out + "/EXACT.TXT"); // exact entries ignore case
    EXPECT_EQ(Save(out + "/other.txt"), "<refused>");
    EXPECT_EQ(Save(out + "/folder/deep/a.txt"), out + "/folder/deep/a.txt");
    EXPECT_EQ(Save(out + "/FOLDER/a.txt"), "<refused>"); // prefix entries do not
    // Prefix entries match at a folder boundary, whether they were written with a closing slash,
    // as here, or without one, as for the read folder: folder2 and reader stay shut.
    EXPECT_EQ(Save(out + "/folder2/a.txt"), "<refused>");
    EXPECT_EQ(Bundle(out + "/read/a.txt"), out + "/read/a.txt");
    EXPECT_EQ(Bundle(out + "/reader/a.txt"), "");

    // The two queries see different entries. The exact entry matches in any case, but it does not
    // count as a prefix, not even of its own name.
    EXPECT_TRUE(StringList_Matches(LoadSave_SaveAllowList(), (out + "/exact.TXT").c_str()));
    EXPECT_FALSE(StringList_ContainsPrefixOf(LoadSave_SaveAllowList(), (out + "/exact.txt").c_str()));
    EXPECT_TRUE(StringList_ContainsPrefixOf(LoadSave_SaveAllowList(), (out + "/folder/x").c_str()));

    // An allowed file inside the current directory is still redirected, and
    // the redirection is logged.
    StringList_Push(LoadSave_SaveAllowList(), (bundle + "/chosen.txt").c_str(), false);
    // The refusals above have filled the log; it is emptied so that the whole text can be
    // compared.
    RuntimeTest::Logged.clear();
    EXPECT_EQ(Save(bundle + "/chosen.txt"), save + "/chosen.txt");
    EXPECT_EQ(RuntimeTest::Logged, "Warning! Save location - redirected to: '" + save + "/chosen.txt'\n");
}

TEST_F(SandboxTest, TheSandboxSwitchLiftsEveryRefusal)
{
    const std::string outside = root.File("out/free.txt");
    root.Write("out/secret.txt", "secret");
    ASSERT_EQ(symlink((root.File("out")).c_str(), (bundle + "/link").c_str()), 0);
    // The constant is 64 bits wide so that the shift is not limited to the width of an int.
    GameOptions_Set(1ull << Optn_BitSandboxOff);
    EXPECT_TRUE(LoadSave_SandboxOff());
    EXPECT_EQ(Save(outside), outside);
    EXPECT_EQ(Bundle(outside), outside);
    // The link is accepted although it leads out, and the path names the link itself and not its
    // target.
    EXPECT_EQ(Bundle("link/secret.txt"), bundle + "/link/secret.txt");
    // Names that reach into the game's folders are still redirected.
    EXPECT_EQ(Save("a.txt"), save + "/a.txt");
    EXPECT_TRUE(LoadSave_WriteSaveFile(outside.c_str(), "free", 4));
    EXPECT_EQ(root.Read("out/free.txt"), "free");
    // The switch is consulted on each call: the name accepted above is refused again with no other
    // change.
    GameOptions_Set(0);
    EXPECT_EQ(Save(outside), "<refused>");
}

TEST_F(SandboxTest, NamesDifferingInCaseFindTheFileThatIsThere)
{
    // Both the folder and the file differ in case from the names asked for below, so each part of
    // the path has to be matched by itself. The result carries the spelling on disk.
    root.Write("save/Data/Level.TXT", "s");
    root.Write("game/Assets/Map.json", "b");
    EXPECT_EQ(Save("data/level.txt"), save + "/Data/Level.TXT");
    EXPECT_EQ(Bundle("assets/MAP.JSON"), bundle + "/Assets/Map.json");
    EXPECT_TRUE(LoadSave_SaveFileExists("DATA/LEVEL.txt"));
    // An exact name is taken first, and a missing one is kept as written.
    root.Write("save/data/level.txt", "exact");
    // Now Data/Level.TXT and data/level.txt exist side by side, which needs a file system that
    // tells case apart. Without the exact-name rule either one could be found.
    EXPECT_EQ(Save("data/level.txt"), save + "/data/level.txt");
    EXPECT_EQ(Save("new/File.txt"), save + "/new/File.txt");
}

} // namespace
