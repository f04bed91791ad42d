// Save files the game can neither simply read nor simply replace: a file
// that is there but cannot be read, damaged files whose copies pile up or
// cannot be written, a FIFO under the file's name and the temporary file a
// kill between write and rename leaves. Each case starts the sample game
// twice, to the title and into a level, ending each run as a player's ends
// (its Game End save included), and nothing the area held soundly is lost.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "host/os/RegularFile.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/support/ConsoleCapture.h"

namespace save_keeping_test {

namespace {

using namespace kit;
using save_test::Class;
using save_test::SaveFixture;

Var save{"save"}, sfx_gain{"sfx_gain"}, ForceEnterLevel{"ForceEnterLevel"};

// A sound file, current form, whose one changed setting shows it was read.
const std::string kGoodSave = "{\"schema_version\": 2, \"sfx_gain\": 0.3}";
const std::string kEarlierCopy = "an earlier damaged file";

// The tests run as root, whom permission bits do not stop: the host then
// refuses a file without read permission as it would refuse anyone else.
bool RefuseUnreadable(const char*, const struct stat& status)
{
    return (status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0;
}

// Sets the file's times an hour back, as a file an earlier run left.
void MakeOld(const std::string& path)
{
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
}

class SaveKeepingTest : public manager_test::ManagerGame {
protected:
    void SetUp() override { HostFile_SetReadRefusal(&RefuseUnreadable); }
    void TearDown() override
    {
        HostFile_SetReadRefusal(nullptr);
        ManagerGame::TearDown();
    }
};

// Lets go of a start held in open(2) by a FIFO at path: after a generous
// deadline it opens the FIFO for writing and closes it again, as often as
// a reader waits there, and notes that it had to.
class FifoWatch {
public:
    explicit FifoWatch(std::string path) : path_(std::move(path)), thread_([this] { Watch(); }) {}
    ~FifoWatch()
    {
        done_.store(true);
        thread_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    bool Held() const { return held_.load(); }

private:
    void Watch()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            struct stat status{};
            if (std::chrono::steady_clock::now() < deadline || lstat(path_.c_str(), &status) != 0 ||
                !S_ISFIFO(status.st_mode)) {
                continue;
            }
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) continue;
            held_.store(true);
            close(fd);
        }
    }

    std::string path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> held_{false};
    std::thread thread_;
};

// How a case lays out the save area ("default/..." names) and what must hold
// after both runs.
struct KeepCase {
    const char* name;
    std::function<void()> arrange;
    const char* line; // the first run's debug line
    std::vector<std::pair<std::string, std::string>> files; // names and the bytes they still hold
    std::vector<std::string> gone; // names no longer there
    double gain; // sfx_gain of the save data in play in the second run
    // The save file is kept as it was (not replaced by either run's saves)
    // and stays of its kind (a FIFO stays one, mode 000 stays 000).
    bool untouched;
};

// What the save file is: "fifo", "mode 0", "file" or "<missing>".
std::string SaveState(const std::string& path)
{
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0) return "<missing>";
    if (S_ISFIFO(status.st_mode)) return "fifo";
    if ((status.st_mode & 0777) == 0) return "mode 0";
    return "file";
}

TEST_F(SaveKeepingTest, NothingTheSaveAreaHeldSoundlyIsLostOverTwoStarts)
{
    const std::string truncated = SaveFixture("truncated.onion");
    const std::vector<KeepCase> cases = {
        {"a save that cannot be read",
         [this] {
             WriteSave(kGoodSave);
             chmod(SavePath(kSaveName).c_str(), 0);
         },
         "tumbosave.onion is there but cannot be read; it is left as it is",
         {{kSaveName, kGoodSave}},
         {kDamagedName},
         1,
         true},
        {"a second damaged load beside an earlier copy",
         [&] {
             WriteSave(truncated);
             WriteSave(kEarlierCopy, kDamagedName);
         },
         "its bytes are kept in default/tumbosave.onion.bad.1",
         {{kDamagedName, kEarlierCopy}, {std::string(kDamagedName) + ".1", truncated}},
         {std::string(kDamagedName) + ".2"},
         1,
         false},
        {"a folder where the copy would go",
         [&] {
             WriteSave(truncated);
             std::filesystem::create_directories(SavePath(kDamagedName));
         },
         "its bytes could not be kept in default/tumbosave.onion.bad; the file is left as it is",
         {{kSaveName, truncated}},
         {std::string(kDamagedName) + ".1"},
         1,
         false},
        {"a FIFO under the save file's name",
         [this] {
             std::filesystem::create_directories(SavePath("default"));
             ASSERT_EQ(mkfifo(SavePath(kSaveName).c_str(), 0644), 0);
         },
         "tumbosave.onion is there but cannot be read; it is left as it is",
         {},
         {kDamagedName},
         1,
         true},
        {"a temporary file a killed save left",
         [this] {
             WriteSave(kGoodSave);
             WriteSave("{\"half", "default/.tumbosave.onion.Xy12Zw");
             MakeOld(SavePath("default/.tumbosave.onion.Xy12Zw"));
             // Another file of a like name is not the writer's.
             WriteSave("mine", "default/.tumbosave.onion.notes");
             MakeOld(SavePath("default/.tumbosave.onion.notes"));
         },
         "",
         {{"default/.tumbosave.onion.notes", "mine"}},
         {"default/.tumbosave.onion.Xy12Zw", kDamagedName},
         0.3,
         false},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const std::string before = SaveState(SavePath(kSaveName));
        const FifoWatch watch(SavePath(kSaveName));
        for (const bool title : {true, false}) {
            SCOPED_TRACE(title ? "to the title" : "into a level");
            ConsoleCapture console;
            ASSERT_TRUE(BootSample()) << console.Text();
            if (title && *c.line != '\0') {
                EXPECT_TRUE(console.Contains(c.line)) << console.Text();
            }
            if (title && std::string(c.line).find("could not be kept") != std::string::npos) {
                EXPECT_FALSE(console.Contains("its bytes are kept in")) << console.Text();
            }
            if (!title) {
                ASSERT_EQ(Run([] { Class(game::SaveFile)[ForceEnterLevel]("rm_w1_l2"_s); }), "");
                RunFrames(5);
                EXPECT_EQ(CurrentRoomName(), "rm_w1_l2_00");
                double gain = -1;
                EXPECT_EQ(Run([&] { gain = Class(game::SaveFile)[save][sfx_gain].get().Real(); }), "");
                EXPECT_EQ(gain, c.gain);
            }
            RunFrames(30);
            Stop();
        }
        EXPECT_FALSE(watch.Held()) << "the start waited on the FIFO";
        if (c.untouched) {
            EXPECT_EQ(SaveState(SavePath(kSaveName)), before);
        }
        for (const auto& [name, bytes] : c.files) {
            if (name == kSaveName) chmod(SavePath(name).c_str(), 0644);
            EXPECT_EQ(ReadSave(name), bytes) << name;
        }
        for (const std::string& name : c.gone) EXPECT_FALSE(std::filesystem::exists(SavePath(name))) << name;
        std::filesystem::remove_all(SavePath(""));
    }
}

} // namespace

} // namespace save_keeping_test
