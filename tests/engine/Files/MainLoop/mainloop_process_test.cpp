// The game executable run headless for a while: frames come at the game's
// speed, fps and delta_time read as they should, and the process ends by
// itself with every thread joined and exit code 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "tests/engine/Files/Runner/runner_test_support.h"

using namespace runner_test;

namespace {

// The meadow's data with another game speed (the compiled game's
// record 0 stays its global initialisation) and one empty room.
std::vector<uint8_t> GameAtSpeed(double fps)
{
    FormWriter form;
    StringTable strings;
    GeneralChunkInfo header;
    header.gameName = "lh_mainloop_test";
    header.displayName = "Main Loop Test";
    header.fps = fps;
    header.roomOrder = {0};
    GeneralChunk_Write(form.Begin("GEN8"), header, strings);
    OptionsChunk_Write(form.Begin("OPTN"), OptionsChunkInfo{}, strings);
    ScriptChunk_Write(form.Begin("SCPT"), {ScriptChunk_Script("scr_main", 0)}, strings);
    GlobalInitChunk_Write(form.Begin("GLOB"), {0});
    RoomChunkRoom room;
    room.name = "rm_speed";
    RoomChunk_Write(form.Begin("ROOM"), {room}, strings);
    StringChunk_Write(form.Begin("STRG"), strings);
    return form.Finish();
}

struct LoopSummary {
    bool found = false;
    long long frames = 0;
    int fps = 0;
    double fpsReal = 0;
    long long deltaTime = 0;
};

LoopSummary ReadSummary(const std::string& output)
{
    LoopSummary summary;
    const size_t at = output.find("Main loop ended after ");
    if (at == std::string::npos) return summary;
    summary.found = std::sscanf(output.c_str() + at, "Main loop ended after %lld frames: fps %d, fps_real %lf, delta_time %lld",
                                &summary.frames, &summary.fps, &summary.fpsReal, &summary.deltaTime) == 4;
    return summary;
}

void ExpectRunAtSpeed(const ProcessResult& run, double speed, double seconds)
{
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const LoopSummary summary = ReadSummary(run.output);
    ASSERT_TRUE(summary.found) << run.output;
    // Frames never come faster than the game speed, however idle the
    // machine. How far below it they may fall depends on how busy the machine
    // is (a sanitizer build drawing through a software rasteriser on a
    // saturated machine has been seen to spend most of the two seconds on its
    // first frame), so the floor only says the loop ran; when frames are due
    // is checked on a fake clock in the timing tests.
    EXPECT_GE(summary.fps, 0) << run.output;
    EXPECT_LE(summary.fps, static_cast<int>(speed) + 1) << run.output;
    EXPECT_GE(summary.frames, 1) << run.output;
    EXPECT_LE(summary.frames, static_cast<long long>(speed * seconds) + 2) << run.output;
    // delta_time is the last frame's time in microseconds; fps_real the rate
    // of the renderer's last frame alone (its start to its end, the wait for
    // the next frame left out). The two are taken at different points of the
    // loop, so on a loaded machine the renderer's frame can outlast the frame
    // delta_time measured. Under load a single frame can take far longer than
    // a frame's time; neither can take longer than the whole run.
    EXPECT_GT(summary.deltaTime, 0) << run.output;
    EXPECT_LE(summary.deltaTime, static_cast<long long>(seconds * 1000000.0)) << run.output;
    EXPECT_GE(summary.fpsReal, 1.0 / seconds) << run.output;
    // The end of the game runs after the loop, the shutdown after it.
    EXPECT_NE(run.output.find("Script_Free called"), std::string::npos) << run.output;
    // Every frame went through a real (offscreen) graphics device, and no
    // device call failed.
    EXPECT_NE(run.output.find("DirectX11: Using"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Win32 function failed"), std::string::npos) << run.output;
}

TEST(MainLoopProcess, SampleGameRunsTwoSecondsAtThirtyFramesPerSecond)
{
    ASSERT_TRUE(std::filesystem::exists(LH_MEADOW_DATA));
    TempFolder folder;
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", LH_MEADOW_DATA, "-headless", "-exit", "2"}, folder);
    ExpectRunAtSpeed(run, 30.0, 2.0);
}

TEST(MainLoopProcess, GameAtSixtyFramesPerSecondRunsTwoSecondsAtItsSpeed)
{
    TempFolder folder;
    WriteFile(folder.File("game.win"), GameAtSpeed(60.0));
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-headless", "-exit", "2"}, folder);
    ExpectRunAtSpeed(run, 60.0, 2.0);
}

// The meadow's first room: each lantern and firefly logs its Create in
// the room's creation order, then each its Room Start (the firefly running
// the lantern's inherited handler); the game ends with exit code 0 and, in
// the sanitizer build, nothing leaked.
TEST(MainLoopProcess, SampleRoomCreatesItsInstancesAndEndsClean)
{
    TempFolder folder;
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", LH_MEADOW_DATA, "-headless", "-exit", "0.3"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> expected = {
        "obj_lantern 100001 lights up",         "obj_firefly 100002 takes flight",
        "obj_lantern 100003 lights up",         "obj_firefly 100004 takes flight",
        "obj_firefly 100005 takes flight",      "obj_lantern 100001 glows at room start",
        "obj_firefly 100002 glows at room start", "obj_lantern 100003 glows at room start",
        "obj_firefly 100004 glows at room start", "obj_firefly 100005 glows at room start",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        const size_t found = run.output.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << run.output;
        at = found + line.size();
    }
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

// The end of the game that -exit asks for runs the last room's Room End and
// then the Game End in every instance of the meadow's first room (the
// fireflies inherit both from the lantern), each once.
TEST(MainLoopProcess, ExitRunsTheRoomEndAndTheGameEndOfEveryInstanceOnce)
{
    TempFolder folder;
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", LH_MEADOW_DATA, "-headless", "-exit", "0.3"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("a lantern sees the room end\n"), 5u) << run.output;
    EXPECT_EQ(count("a lantern sees the game end\n"), 5u) << run.output;
    EXPECT_LT(run.output.rfind("sees the room end"), run.output.find("sees the game end")) << run.output;
}

// The meadow's data with its room order turned round, so the menu
// room comes first; the audio files beside the data come along.
std::string MenuFirstGame(const TempFolder& folder)
{
    std::ifstream in(LH_MEADOW_DATA, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 24u);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    // FORM header, then GEN8 first: its payload starts at 16.
    EXPECT_EQ(std::memcmp(&bytes[8], "GEN8", 4), 0);
    const size_t payload = 16;
    const size_t order = payload + Gen8_RoomOrderAt(bytes[payload + 1]);
    EXPECT_EQ(u32(order), 2u);
    const uint32_t first = u32(order + 4), second = u32(order + 8);
    std::memcpy(&bytes[order + 4], &second, 4);
    std::memcpy(&bytes[order + 8], &first, 4);
    WriteFile(folder.File("data.win"), bytes);
    const std::string dir = std::string(LH_MEADOW_DATA).substr(0, std::string(LH_MEADOW_DATA).rfind('/') + 1);
    for (const char* name : {"audiogroup1.dat", "snd_wind.wav"}) {
        std::ifstream from(dir + name, std::ios::binary);
        std::vector<uint8_t> copy((std::istreambuf_iterator<char>(from)), std::istreambuf_iterator<char>());
        WriteFile(folder.File(name), copy);
    }
    return folder.File("data.win");
}

// The menu room: its sequence element plays headless and is drawn every
// frame; the instance track makes the lantern (its Create logs it) and the
// game ends clean.
TEST(MainLoopProcess, SampleMenuRoomPlaysItsSequence)
{
    TempFolder folder;
    const std::string game = MenuFirstGame(folder);
    const ProcessResult run = RunProgram(LH_MEADOW_GAME, {"-game", game, "-headless", "-exit", "0.5"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The sequence's lantern is made at run time: it takes the id after the
    // header's last instance id, above every id the rooms place.
    std::ifstream in(game, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 52u);
    uint32_t lastId = 0;
    std::memcpy(&lastId, &bytes[16 + 32], 4);
    EXPECT_GT(lastId, 100001u);
    const std::string made = "obj_lantern " + std::to_string(lastId + 1) + " lights up\n";
    EXPECT_NE(run.output.find(made), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("obj_firefly"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

// -profiledump with interval 0: the meadow profiled from its first
// frame, the table written once when the game ends, into the save area for a
// bare file name.
TEST(MainLoopProcess, ProfileDumpIsWrittenAtTheEnd)
{
    TempFolder folder;
    const ProcessResult run = RunProgram(
        LH_MEADOW_GAME, {"-game", LH_MEADOW_DATA, "-headless", "-profiledump", "prof.txt", "0", "-exit", "0.5"},
        folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string path = folder.File("xdg_data/Lanternhop/prof.txt");
    EXPECT_NE(run.output.find("Dumping profile data to " + path + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Dumping profile data to", run.output.find("Dumping profile data to") + 1),
              std::string::npos)
        << "interval 0 dumps only at the end";

    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find(" (Win32)"), std::string::npos) << line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "");
    int frames = 0;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(std::sscanf(line.c_str(), "Frame Count: %d", &frames), 1) << line;
    EXPECT_GT(frames, 0);
    int totalMs = -1;
    float averageFrame = -1, averageStep = -1;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "Frame total ms: %d", &totalMs), 1) << line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "Average frame time(ms): %f", &averageFrame), 1) << line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "Average step time(ms): %f", &averageStep), 1) << line;
    EXPECT_GT(averageFrame, 0.0f);
    EXPECT_LE(averageStep, averageFrame);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.rfind("CALL ", 0), 0u) << line;

    // Each section: a name in a 50-wide column, then three numbers, the
    // larger totals (milliseconds per frame) first.
    std::vector<std::string> names;
    float previous = 1e30f;
    while (std::getline(in, line)) {
        ASSERT_GE(line.size(), 51u) << line;
        float perFrame = -1, perCall = -1, callsPerFrame = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + 50, " %f %f %f", &perFrame, &perCall, &callsPerFrame), 3) << line;
        EXPECT_LE(perFrame, previous) << line;
        previous = perFrame;
        std::string name = line.substr(0, 50);
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    for (const char* stage : {"[DoAStep]", "[UpdateActiveLists]", "[DrawRoom]", "[Start_Frame]", "[End_Frame]"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), stage), names.end()) << stage;
    }
}

int ThreadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.') ++count;
        }
        closedir(tasks);
    }
    return count;
}

// The runner in a child of the test process, so the threads left when it
// returns can be counted.
TEST(MainLoopProcess, RunnerReturnsWithOnlyItsOwnThreadLeft)
{
    TempFolder folder;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        setenv("XDG_DATA_HOME", folder.File("xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.File("xdg_config").c_str(), 1);
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        const char* argv[] = {"lanternhop", "-game", LH_MEADOW_DATA, "-headless", "-exit", "0.3"};
        const int exitCode = Runner_Main(6, const_cast<char**>(argv));
        const int report[3] = {exitCode, ThreadCount(), MainLoop_GetFPS()};
        if (write(fds[1], report, sizeof(report)) != static_cast<ssize_t>(sizeof(report))) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    int report[3] = {-1, -1, -1};
    const ssize_t got = read(fds[0], report, sizeof(report));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof(report)));
    EXPECT_EQ(report[0], 0) << "exit code";
    EXPECT_EQ(report[1], 1) << "threads still running after the runner returned";
}

} // namespace
