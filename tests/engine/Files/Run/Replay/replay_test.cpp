// Replays are deterministic: a game whose instances move by random numbers
// and by the frame time, and count the frames a key is held, is recorded
// once with "-record" while a key is pressed, and played back three times
// with "-playback", each run the whole runner headless in a process of its
// own. Every playback logs the same per-frame checksums and reads the
// recorded key; the clocks it reads advance by exactly one frame per frame.
//
// This program's compiled table is its own small game, written on the raw
// compiled-code interface.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/IO_MouseInjection.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/FrameChecksum.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/support/TempFolders.h"
#include "tools/datafile/GameDataProject.h"

namespace {

constexpr int32_t kFrames = 45;
constexpr double kSpeed = 60.0;
constexpr int32_t kRightKey = 39;
// Frames of the recording run during which the right key is held.
constexpr int32_t kPressFrom = 5;
constexpr int32_t kReleaseAt = 15;
// The frame before which the recording run moves the mouse.
constexpr int32_t kMouseAt = 8;

// ---- the game --------------------------------------------------------------------------

RValue Number(double value)
{
    RValue v{};
    v.kind = KIND_NUMBER;
    v.val = value;
    return v;
}

double CallNumber(CInstance* self, const char* name, std::vector<double> numbers = {})
{
    int32_t index = -1;
    if (!Function_Find(name, &index)) return 0.0;
    std::vector<RValue> args;
    for (double n : numbers) args.push_back(Number(n));
    std::vector<RValue*> pointers;
    for (RValue& a : args) pointers.push_back(&a);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    CallBuiltin(self, self, &result, static_cast<int>(pointers.size()), index, pointers.data());
    const double value = result.Kind() == KIND_NUMBER || result.Kind() == KIND_BOOL ? result.val : 0.0;
    result.Free();
    return value;
}

double BuiltinNumber(CInstance* self, const char* name)
{
    RValue out{};
    out.kind = KIND_UNDEFINED;
    GetBuiltinVariable(self, Variable_BuiltIn_Find(name), INT_MIN, &out);
    const double value = out.Kind() == KIND_NUMBER ? out.val : -1.0;
    out.Free();
    return value;
}

RValue* Slot(CInstance* self, const char* name)
{
    return Instance_AsObject(self)->GetOrCreateSlot(Code_Variable_FindOrAdd(name));
}

void SetNumber(CInstance* self, const char* name, double value)
{
    RValue* cell = Slot(self, name);
    cell->Free();
    *cell = Number(value);
}

double GetNumber(CInstance* self, const char* name)
{
    const RValue* cell = Slot(self, name);
    return cell->Kind() == KIND_NUMBER ? cell->val : 0.0;
}

RValue* qvl_GlobalScript_scr_replay(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_GlobalScript_scr_replay", 1);
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

void qvl_Object_obj_walker_Create_0(CInstance* self, CInstance*)
{
    StackTraceFrameGuard frame("qvl_Object_obj_walker_Create_0", 1);
    SetNumber(self, "vx", CallNumber(self, "random", {4.0}));
    SetNumber(self, "held", 0.0);
    SetNumber(self, "frames", 0.0);
}

void qvl_Object_obj_walker_Step_0(CInstance* self, CInstance*)
{
    StackTraceFrameGuard frame("qvl_Object_obj_walker_Step_0", 1);
    const double frames = GetNumber(self, "frames") + 1.0;
    SetNumber(self, "frames", frames);
    const double dt = BuiltinNumber(self, "delta_time");
    const double timer = CallNumber(self, "get_timer");
    const double now = BuiltinNumber(self, "current_time");
    self->i_x += static_cast<float>(GetNumber(self, "vx") * dt / 16667.0);
    self->i_y += static_cast<float>(CallNumber(self, "irandom", {2.0}));
    SetNumber(self, "timer", timer);
    if (CallNumber(self, "keyboard_check", {kRightKey}) > 0.5) SetNumber(self, "held", GetNumber(self, "held") + 1.0);
    const bool first = self->m_ID == 100001;
    if (first) {
        // The recording run presses the key (a replay reads it from the file).
        if (frames == kPressFrom) IO_InjectKeyDown(kRightKey);
        if (frames == kReleaseAt) IO_InjectKeyUp(kRightKey);
        if (frames == kMouseAt) IO_InjectMouseMove(37, 21);
        OutputConsole.Output("step %.0f dt %.0f timer %.0f now %.0f held %.0f\n", frames, dt, timer, now,
                             GetNumber(self, "held"));
        // What the game reads of how it is shown, and whether it has sound.
        OutputConsole.Output("facts %.0f display %.0f %.0f %.0f window %.0f %.0f mouse %.0f %.0f focus %.0f paused %.0f "
                             "date %.9f listeners %.0f\n",
                             frames, CallNumber(self, "display_get_width"), CallNumber(self, "display_get_height"),
                             CallNumber(self, "display_get_frequency"), CallNumber(self, "window_get_x"),
                             CallNumber(self, "window_get_y"), CallNumber(self, "display_mouse_get_x"),
                             CallNumber(self, "display_mouse_get_y"), CallNumber(self, "window_has_focus"),
                             CallNumber(self, "os_is_paused"), CallNumber(self, "date_current_datetime"),
                             CallNumber(self, "audio_get_listener_count"));
        if (frames >= kFrames) CallNumber(self, "game_end");
    }
}

CompiledScriptFunction AsEntry(CompiledEventFunction function)
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(function));
}

CompiledFunction ReplayUnits[] = {
    {"qvl_GlobalScript_scr_replay", &qvl_GlobalScript_scr_replay, nullptr},
    {"qvl_Object_obj_walker_Create_0", AsEntry(&qvl_Object_obj_walker_Create_0), nullptr},
    {"qvl_Object_obj_walker_Step_0", AsEntry(&qvl_Object_obj_walker_Step_0), nullptr},
};

std::vector<uint8_t> ReplayGame()
{
    GameDataProject p;
    p.general.gameName = "lh_replay_test";
    p.general.fps = kSpeed;
    p.general.roomOrder = {0};
    p.scripts = std::vector<ScriptChunkScript>{ScriptChunk_Script("scr_replay", 0)};
    p.globalInit = std::vector<int32_t>{0};
    ObjectChunkObject walker;
    walker.name = "obj_walker";
    walker.events = {{0, 0, 1}, {3, 0, 2}};
    p.objects = std::vector<ObjectChunkObject>{walker};
    RoomChunkRoom room;
    room.name = "rm_replay";
    RoomChunkLayer layer;
    layer.name = "front_layer";
    layer.id = 1;
    for (int32_t i = 0; i < 3; ++i) {
        RoomChunkInstance placed;
        placed.objectIndex = 0;
        placed.id = 100001 + i;
        placed.x = 16 * i;
        room.instances.push_back(placed);
        layer.instances.push_back(placed.id);
    }
    room.layers = {layer};
    p.rooms = std::vector<RoomChunkRoom>{room};
    return GameDataProject_Build(p);
}

// ---- runs ---------------------------------------------------------------------------------

struct GameRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> checksums;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The runner in a child process with the options, its output and checksum
// log in the folder.
GameRun RunGame(const TempFolder& folder, const std::string& name, const std::vector<std::string>& options)
{
    const std::string output = folder.File(name + "_output.txt");
    const std::string sums = folder.File(name + "_checksums.txt");
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", folder.File("xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.File("xdg_config").c_str(), 1);
        setenv(FrameChecksum_EnvironmentVariable, sums.c_str(), 1);
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) _exit(3);
        dup2(fileno(stdout), fileno(stderr));
        std::vector<std::string> arguments = {"lanternhop", "-game", folder.File("data.win"), "-headless", "-noaudio"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = Runner_Main(static_cast<int>(arguments.size()), argv.data());
        std::fflush(nullptr);
        _exit(code);
    }
    GameRun run;
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(output);
    run.checksums = Lines(ReadFile(sums));
    return run;
}

// The game written into the folder as its data.win; the path of the
// recording a test makes beside it.
std::string WriteReplayGame(const TempFolder& folder)
{
    const std::vector<uint8_t> data = ReplayGame();
    folder.Write("data.win", std::string(data.begin(), data.end()));
    return folder.File("walk.rec");
}

struct StepLine {
    int frame, dt, timer, now, held;
};

std::vector<StepLine> Steps(const std::string& output)
{
    std::vector<StepLine> steps;
    for (const std::string& line : Lines(output)) {
        StepLine s{};
        if (std::sscanf(line.c_str(), "step %d dt %d timer %d now %d held %d", &s.frame, &s.dt, &s.timer, &s.now,
                        &s.held) == 5) {
            steps.push_back(s);
        }
    }
    return steps;
}

TEST(Replay, PlaybacksOfARecordingLogTheSameChecksumsReadItsKeysAndStepTheClocks)
{
    TempFolder folder;
    const std::string recording = WriteReplayGame(folder);

    const GameRun recorded = RunGame(folder, "record", {"-record", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::vector<StepLine> recordedSteps = Steps(recorded.output);
    ASSERT_EQ(recordedSteps.size(), static_cast<size_t>(kFrames)) << recorded.output;
    // The key was held while the run recorded it (it reaches the game a frame
    // after it is pressed).
    EXPECT_GT(recordedSteps.back().held, 0) << recorded.output;
    EXPECT_EQ(ReadFile(IO_RawRecord_SeedFileName(recording.c_str())), "0\n");

    std::vector<GameRun> plays;
    for (int i = 0; i < 3; ++i) {
        plays.push_back(RunGame(folder, "play" + std::to_string(i), {"-playback", recording}));
        ASSERT_EQ(plays.back().exitCode, 0) << plays.back().output;
    }
    ASSERT_EQ(plays[0].checksums.size(), static_cast<size_t>(kFrames)) << plays[0].output;
    EXPECT_EQ(plays[1].checksums, plays[0].checksums);
    EXPECT_EQ(plays[2].checksums, plays[0].checksums);
    // The state moves, so equal logs are not equal by chance of a still room.
    EXPECT_NE(plays[0].checksums.front().substr(plays[0].checksums.front().find(' ')),
              plays[0].checksums.back().substr(plays[0].checksums.back().find(' ')));

    const std::vector<StepLine> steps = Steps(plays[0].output);
    ASSERT_EQ(steps.size(), static_cast<size_t>(kFrames)) << plays[0].output;
    const int frameMicros = 16667;
    for (const StepLine& s : steps) {
        // The first frame has no frame before it to measure.
        EXPECT_EQ(s.dt, s.frame == 1 ? 0 : frameMicros) << "frame " << s.frame;
        EXPECT_EQ(s.timer, s.frame * frameMicros) << "frame " << s.frame;
        EXPECT_EQ(s.now, s.timer / 1000) << "frame " << s.frame;
    }
    // The recorded key, frame by frame.
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].held, recordedSteps[i].held) << "frame " << i + 1;
}

// The lines a run logged of what it read of its display, window, mouse,
// date and sound.
std::vector<std::string> Facts(const std::string& output)
{
    std::vector<std::string> facts;
    for (const std::string& line : Lines(output)) {
        if (line.rfind("facts ", 0) == 0) facts.push_back(line);
    }
    return facts;
}

// A recorded run and its playback read the display, the window's place and
// focus, the mouse on the display and the date as a headless run shows
// them, the date moving with the game clock from the start of 2000, and
// keep their sound library with -noaudio: a run recorded in a window plays
// back headless, and one recorded with sound plays back without.
TEST(Replay, ARecordingAndItsPlaybackReadTheHeadlessFactsOfTheirDisplayMouseDateAndSound)
{
    TempFolder folder;
    const std::string recording = WriteReplayGame(folder);
    const GameRun recorded = RunGame(folder, "record", {"-record", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const GameRun played = RunGame(folder, "play", {"-playback", recording});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::vector<std::string> facts = Facts(played.output);
    ASSERT_EQ(facts.size(), static_cast<size_t>(kFrames)) << played.output;
    EXPECT_EQ(facts, Facts(recorded.output));
    for (int32_t frame = 1; frame <= kFrames; ++frame) {
        // The mouse moved before frame kMouseAt reaches the game a frame later.
        const bool moved = frame > kMouseAt;
        char want[256];
        std::snprintf(want, sizeof want,
                      "facts %d display 1920 1080 60 window 0 0 mouse %d %d focus 1 paused 0 date %.9f listeners 1",
                      frame, moved ? 37 : 0, moved ? 21 : 0, 36526.0 + (frame * 16667 / 1000000 + 0.5) / 86400.0);
        EXPECT_EQ(facts[static_cast<size_t>(frame - 1)], want);
    }
}

TEST(Replay, APlaybackStartsTheGeneratorFromTheRecordingsSeed)
{
    TempFolder folder;
    const std::string recording = WriteReplayGame(folder);
    ASSERT_EQ(RunGame(folder, "record", {"-record", recording}).exitCode, 0);
    const GameRun fromZero = RunGame(folder, "zero", {"-playback", recording});
    folder.Write("walk.rec.seed", "12345\n");
    const GameRun fromSeed = RunGame(folder, "seeded", {"-playback", recording});
    const GameRun again = RunGame(folder, "again", {"-playback", recording});
    ASSERT_EQ(fromSeed.exitCode, 0) << fromSeed.output;
    ASSERT_EQ(fromSeed.checksums.size(), static_cast<size_t>(kFrames));
    EXPECT_NE(fromSeed.checksums, fromZero.checksums);
    EXPECT_EQ(again.checksums, fromSeed.checksums);
}

} // namespace

int CompiledGameInfo_Init(CompiledGameInfo* info)
{
    *info = CompiledGameInfo{nullptr, 0, 0, 0, static_cast<int32_t>(sizeof(ReplayUnits) / sizeof(ReplayUnits[0])),
                             nullptr, nullptr, ReplayUnits, &StackTraceHead};
    return 0;
}
