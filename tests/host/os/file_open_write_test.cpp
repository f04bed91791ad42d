// Reading only regular files (a FIFO refused at once, not waited on) and
// the leftovers of atomic writes an earlier run was killed in the middle of.

#include "host/os/AtomicFile.h"
#include "host/os/RegularFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempFolders.h"

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool RefuseAll(const char*, const struct stat&) { return true; }

TEST(RegularFileOpen, OnlyARegularFileOpensAndNothingElseIsWaitedOn)
{
    TempFolder folder;
    Write(folder.File("plain"), "twelve bytes");
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.File("dir"));
    std::filesystem::create_symlink(folder.File("plain"), folder.File("link"));
    struct Case {
        const char* name;
        int error; // 0: opens
    };
    const Case cases[] = {
        {"plain", 0}, {"link", 0}, {"missing", ENOENT}, {"dir", EISDIR},
        // Without O_NONBLOCK this open would wait for a writer for good.
        {"fifo", EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        off_t size = -1;
        int error = 0;
        const int fd = HostFile_OpenRegularForReading(folder.File(c.name).c_str(), &size, &error);
        EXPECT_EQ(fd >= 0, c.error == 0);
        if (fd < 0) {
            EXPECT_EQ(error, c.error);
            continue;
        }
        EXPECT_EQ(size, 12);
        // Reads block as usual once the file is known to be regular.
        char bytes[16] = {};
        EXPECT_EQ(read(fd, bytes, sizeof bytes), 12);
        close(fd);
    }

    HostFile_SetReadRefusal(&RefuseAll);
    int error = 0;
    EXPECT_LT(HostFile_OpenRegularForReading(folder.File("plain").c_str(), nullptr, &error), 0);
    EXPECT_EQ(error, EACCES);
    HostFile_SetReadRefusal(nullptr);
    const int fd = HostFile_OpenRegularForReading(folder.File("plain").c_str());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
}

TEST(AtomicWrite, AWriteRemovesTheTemporariesEarlierRunsLeftAndNothingElse)
{
    TempFolder folder;
    const std::string target = folder.File("save.json");
    Write(target, "old");
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Left by a run killed between its write and its rename.
    Write(folder.File(".save.json.a1B2c3"), "half");
    std::filesystem::last_write_time(folder.File(".save.json.a1B2c3"), hourAgo);
    // Not the writer's names, or written by this run (a write under way).
    for (const char* name : {".save.json.notes", ".other.json.a1B2c3", "save.json.a1B2c3", ".save.json.a1B2c3d"}) {
        Write(folder.File(name), "keep");
        std::filesystem::last_write_time(folder.File(name), hourAgo);
    }
    Write(folder.File(".save.json.Zz9Yy8"), "this run's");

    ASSERT_TRUE(HostFile_WriteAtomic(target.c_str(), "new", 3));
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.File(".save.json.a1B2c3")));
    for (const char* name : {".save.json.notes", ".other.json.a1B2c3", "save.json.a1B2c3", ".save.json.a1B2c3d"}) {
        EXPECT_EQ(Read(folder.File(name)), "keep") << name;
    }
    EXPECT_EQ(Read(folder.File(".save.json.Zz9Yy8")), "this run's");
}

} // namespace
