/*
 * Tests environment lookups and folder helpers against the real process environment and file
 * system. EnvOverride changes a variable for one scope and its destructor restores it, so a test
 * can replace HOME without disturbing later ones. The create test works in a fresh temporary
 * directory, and its steps depend on their order: a path is probed before and after it is made,
 * and the clean-up goes from the contents to the root.
 */
#include "host/os/Env.h"
#include "host/os/Folders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class EnvOverride {
public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. A null value clears the variable, while "" leaves it set but empty.
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Held as a pointer and used again in the destructor, so the name must outlive this object;
    // string literals do.
    const char* name_;
    // Tells a variable that was unset from one that was set to an empty string, which old_ alone
    // can't.
    bool had_ = false;
    std::string old_;
};

} // namespace

TEST(HostEnv, SetEmptyAndMissingVariables)
{
    EnvOverride a("LH_TEST_ENV_A", "caf\xC3\xA9");
    EnvOverride b("LH_TEST_ENV_B", "");
    EnvOverride c("LH_TEST_ENV_C", nullptr);
    EXPECT_EQ(HostEnv_Get("LH_TEST_ENV_A"), std::optional<std::string>("caf\xC3\xA9"));
    EXPECT_EQ(HostEnv_Get("LH_TEST_ENV_B"), std::optional<std::string>(""));
    // Unset gives no value, unlike set but empty above. A null or empty name, or one containing
    // '=', gives the same answer as an unset variable.
    EXPECT_FALSE(HostEnv_Get("LH_TEST_ENV_C"));
    EXPECT_FALSE(HostEnv_Get(nullptr));
    EXPECT_FALSE(HostEnv_Get(""));
    EXPECT_FALSE(HostEnv_Get("A=B"));
}

TEST(HostFolders, ExecutablePathIsThisTest)
{
    std::string path = HostFolders_ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    EXPECT_TRUE(HostFolders_FileExists(path.c_str()));
    std::string folder = HostFolders_ExecutableFolder();
    EXPECT_TRUE(HostFolders_Exists(folder.c_str()));
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
}

TEST(HostFolders, XdgFoldersFollowTheVariablesAndDefaults)
{
    EnvOverride home("HOME", "/home/tester/");
    {
        EnvOverride data("XDG_DATA_HOME", "/xdg/data/");
        EnvOverride config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(HostFolders_LocalAppData(), "/xdg/data");
        EXPECT_EQ(HostFolders_RoamingAppData(), "/xdg/config");
    }
    {
        // An empty or relative value counts as unset, so the defaults under HOME apply. HOME's
        // trailing slash goes before joining: "/home/tester/" gives "/home/tester/.local/share".
        EnvOverride data("XDG_DATA_HOME", "");
        EnvOverride config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(HostFolders_LocalAppData(), "/home/tester/.local/share");
        EXPECT_EQ(HostFolders_RoamingAppData(), "/home/tester/.config");
    }
    EXPECT_EQ(HostFolders_Home(), "/home/tester");
}

TEST(HostFolders, CreateAndExists)
{
    char pattern[] = "/tmp/lh_folders_XXXXXX";
    // mkdtemp writes the chosen name over the X's, hence the writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string root = pattern;
    std::string sub = root + "/sub";
    std::string deep = root + "/missing/child";

    EXPECT_FALSE(HostFolders_Exists(sub.c_str()));
    EXPECT_TRUE(HostFolders_Create(sub.c_str()));
    EXPECT_TRUE(HostFolders_Exists(sub.c_str()));
    EXPECT_TRUE(HostFolders_Create(sub.c_str())); // already there counts as success
    EXPECT_FALSE(HostFolders_FileExists(sub.c_str()));

    int error = 0;
    // A single level is created, not the parents: "missing" doesn't exist, so its child fails.
    EXPECT_FALSE(HostFolders_Create(deep.c_str(), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(HostFolders_Create("", &error));
    EXPECT_FALSE(HostFolders_Exists(nullptr));

    std::string file = root + "/file";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(HostFolders_FileExists(file.c_str()));
    EXPECT_FALSE(HostFolders_Exists(file.c_str()));
    EXPECT_FALSE(HostFolders_Create(file.c_str(), &error)); // a file in the way
    EXPECT_EQ(error, EEXIST);

    // rmdir removes empty directories only, so the file and subfolder go before the root.
    unlink(file.c_str());
    rmdir(sub.c_str());
    rmdir(root.c_str());
}
