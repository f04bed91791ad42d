// Whole sync-test games: a room of managed instances moving by input and by
// random numbers runs 600 frames with every frame stored twice with equal
// checksums (read back from the rollback log by Python); a game that reads
// state outside the rollback state is reported at its first differing frame
// with both states printed (decoded by Python) and the variable named.

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "tests/engine/multiplayer/rollback_driver_support.h"

using namespace rollback_test;
using world_test::Handlers;

namespace {

constexpr int32_t kStepUnit = 1;
constexpr int kInstances = 12;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new folder, named in the environment so that the re-run child of a
// death test finds the folder its parent made.
std::string GameChildFolder(const char* variable)
{
    if (const char* made = std::getenv(variable)) return made;
    char folder[] = "/tmp/lh_rollback_game_XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    setenv(variable, folder, 1);
    return folder;
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            const std::string n = entry->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

class RollbackSyncGameTest : public RollbackGame {
protected:
    void SetUp() override
    {
        RollbackGame::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        AddEvent(0, 3, 0, kStepUnit);
        Ready();
    }

    // Each instance follows the input of its player and a random walk.
    void MakeRoom()
    {
        for (int i = 0; i < kInstances; ++i) {
            CInstance* instance = Spawn(0, static_cast<float>(i * 10), 100.0f);
            Set(instance, "owner", Number(i % 2));
            Set(instance, "steps", Number(0));
        }
        Handlers[kStepUnit] = [](CInstance* self, CInstance*) {
            const int32_t player = static_cast<int32_t>(NumberOf(Get(self, "owner")));
            const uint8_t* input = RollbackInput_PlayerCurrent(player);
            const int32_t bits = input != nullptr ? input[0] : 0;
            self->i_x += static_cast<float>((bits & 3) - 1);
            self->i_y += static_cast<float>(static_cast<int32_t>(Random_Int(3)) - 1);
            Set(self, "steps", Number(NumberOf(Get(self, "steps")) + 1 + (bits >> 4)));
        };
    }

    // The state dumps of the debug console after a mismatch, as hex texts.
    static std::vector<std::string> DumpedStates(const std::string& console)
    {
        std::vector<std::string> states;
        const std::string marker = "--------------------------\n";
        for (size_t at = console.find(marker); at != std::string::npos;) {
            const size_t end = console.find("\n" + marker, at + marker.size());
            if (end == std::string::npos) break;
            const std::string block = console.substr(at + marker.size(), end - at - marker.size());
            const size_t state = block.find("state: ");
            const size_t hexStart = state == std::string::npos ? std::string::npos : block.find("\n\n", state);
            if (hexStart != std::string::npos) {
                std::string hex;
                for (char c : block.substr(hexStart)) {
                    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
                }
                states.push_back(hex);
            }
            at = console.find(marker, end + 1 + marker.size());
        }
        return states;
    }
};

TEST_F(RollbackSyncGameTest, SixHundredFramesOfTwoPlayersAreStoredTwiceWithEqualChecksums)
{
    const std::string dir = GameChildFolder("LH_ROLLBACK_GAME_DIR");
    EXPECT_EXIT(
        {
            setenv("ggpo_log", "1", 1);
            setenv("ggpo_log_file", "1", 1);
            if (chdir(dir.c_str()) != 0) std::_Exit(3);
            if (std::freopen("stdout.txt", "w", stdout) == nullptr) std::_Exit(4);
            MakeRoom();
            Call("rollback_create_game", {Number(2)});
            for (int frame = 0; frame < 600; ++frame) Run_Frame();
            if (Rollback_GetSessionState().currentFrame != 600) std::_Exit(5);
            std::fflush(nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string log;
    for (const std::string& name : FilesIn(dir)) {
        if (name.rfind("log-", 0) == 0) log = dir + "/" + name;
        EXPECT_EQ(name.rfind("state-", 0), std::string::npos) << name;
    }
    ASSERT_FALSE(log.empty());
    const std::string stdoutText = ReadFile(dir + "/stdout.txt");
    EXPECT_EQ(stdoutText.find("does not match"), std::string::npos) << stdoutText.substr(0, 2000);

    // The peer lists every "Saved frame" line; frames 2 to 600 each appear
    // twice (first run and re-simulation) with one checksum.
    const std::string json = RunPeer({"log", log});
    std::map<int, std::vector<std::string>> saved;
    for (size_t at = json.find("[[", json.find("\"saved\"")) + 1; at != std::string::npos && json[at] == '[';) {
        const size_t end = json.find(']', at);
        std::string entry = json.substr(at + 1, end - at - 1);
        int frame = 0;
        int size = 0;
        char checksum[16] = {};
        if (std::sscanf(entry.c_str(), "%d, %d, \"%8[0-9a-f]\"", &frame, &size, checksum) == 3) {
            saved[frame].push_back(checksum);
        }
        at = json.find_first_not_of(", ", end + 1);
    }
    EXPECT_EQ(saved[0].size(), 1u);
    EXPECT_EQ(saved[1].size(), 1u) << "the first frame is not checked";
    for (int frame = 2; frame <= 600; ++frame) {
        ASSERT_EQ(saved[frame].size(), 2u) << frame;
        EXPECT_EQ(saved[frame][0], saved[frame][1]) << frame;
    }
    for (const std::string& name : FilesIn(dir)) unlink((dir + "/" + name).c_str());
    rmdir(dir.c_str());
    unsetenv("LH_ROLLBACK_GAME_DIR");
}

TEST_F(RollbackSyncGameTest, StateOutsideTheRollbackStateIsReportedAtTheFirstDifferingFrame)
{
    MakeRoom();
    // One instance counts frames in a place no state holds: from frame 20
    // on, a frame run again sees another count.
    int32_t outside = 0;
    CInstance* leaking = Spawn(1, 5.0f, 5.0f);
    AddEvent(1, 3, 0, 2);
    Ready();
    Handlers[2] = [&](CInstance* self, CInstance*) {
        ++outside;
        if (Rollback_GetSessionState().currentFrame >= 20) Set(self, "leak", Number(outside));
    };
    (void)leaking;
    Call("rollback_create_game", {Number(2)});
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::vector<std::string> filesBefore = FilesIn(cwd);
    ConsoleCapture console;
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 21; ++frame) Run_Frame();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The frame that starts at 20 is stored as 21; it is the first whose
    // run again differs.
    const size_t line = printed.find("Checksum for frame ");
    ASSERT_NE(line, std::string::npos) << printed;
    int frame = 0;
    long long a = 0;
    long long b = 0;
    ASSERT_EQ(std::sscanf(printed.c_str() + line, "Checksum for frame %d does not match saved (%lld != %lld)", &frame,
                          &a, &b),
              3)
        << printed;
    EXPECT_EQ(frame, 21);
    EXPECT_GE(a, INT32_MIN);
    EXPECT_LE(a, INT32_MAX);
    EXPECT_GE(b, INT32_MIN);
    EXPECT_LE(b, INT32_MAX);
    EXPECT_EQ(printed.find("Checksum for frame "), printed.rfind("Checksum for frame ")) << "reported once";
    EXPECT_EQ(printed.find("Frame number"), std::string::npos);

    const std::string text = ConsoleCapture::Text();
    EXPECT_NE(text.find("** state summary **"), text.rfind("** state summary **"));
    EXPECT_NE(text.find("number of instances: 13\n"), std::string::npos);
    EXPECT_NE(text.find("- obj1, x: 5.000000, y: 5.000000\n"), std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.find("leak"), std::string::npos) << "the diff report names the variable";
    EXPECT_EQ(FilesIn(cwd), filesBefore) << "no state file is written";

    // Both dumps decode, and they differ in the leaking variable only.
    const std::vector<std::string> states = DumpedStates(text);
    ASSERT_EQ(states.size(), 2u);
    std::vector<std::string> decoded;
    for (const std::string& hex : states) {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        decoded.push_back(DecodeState(bytes, RollbackInput_BlockBytes()));
        EXPECT_NE(decoded.back().find("\"frame\": 21"), std::string::npos) << decoded.back().substr(0, 300);
        EXPECT_NE(decoded.back().find("\"left\": 0"), std::string::npos);
    }
    EXPECT_NE(decoded[0], decoded[1]);

    // The game goes on.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) Run_Frame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Rollback_GetSessionState().currentFrame, 24);
}

} // namespace
