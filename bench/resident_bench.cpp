// Where the game's memory goes, as the process's resident size says it.
//
// BM_LevelPeak: the sample game booted headless in this process (its fonts
// baked, the title shown) and the first world's first and fullest level
// parts played from their key scripts with the Draw events on, drawn by the
// software rasteriser; the peak resident size of the process (VmHWM) over
// all of it, against 400 MB (target: at most 1x).
//
// BM_SegmentPeak: the committed whole-game segment of the first world (the
// title, the three levels with their minigames and clear screens, the Shrewy
// fight, to the level select) played back by the game's own program in a
// process of its own, headless and silent as the game is run to measure it;
// the peak resident size of that process over all of the segment's frames,
// against 400 MB (target: at most 1x).
//
// BM_SaveLoad: a large save generated from the committed end-of-game save
// (its slots copied under further names to some 48 MB), loaded as the
// game's save file loads one: the file into a buffer, its text read out and
// parsed. The peak resident size above the idle game's, against four times
// the file's size (target: at most 1x).

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Run/MainLoop.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "tests/game/replays/KeyScript.h"

namespace {

constexpr double kLevelTargetMb = 400.0, kSaveFactor = 4.0;
constexpr size_t kSaveBytes = size_t{48} << 20;
constexpr double kBufferText = 13;

kit::Builtin room_goto{"room_goto"}, room_get_name{"room_get_name"}, buffer_load{"buffer_load"},
    buffer_read{"buffer_read"}, buffer_delete{"buffer_delete"}, json_parse{"json_parse"};
kit::GlobalVar room{"room"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("resident_bench", unit, body);
}

// A field of /proc/self/status in kilobytes ("VmHWM", "VmRSS").
double StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr);
    }
    std::fprintf(stderr, "resident_bench: no %s in /proc/self/status\n", field);
    std::exit(1);
}

// Makes the peak resident size start again from the present one.
void ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    if (!clear) {
        std::fprintf(stderr, "resident_bench: /proc/self/clear_refs cannot reset the peak\n");
        std::exit(1);
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        std::fprintf(stderr, "resident_bench: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return text.str();
}

replay_test::KeyScript ReadKeys(const char* name)
{
    std::string path = LH_BENCH_KEYS;
    path += "/";
    path += name;
    replay_test::KeyScript script;
    std::string error;
    if (!replay_test::KeyScript_Parse(ReadFile(path), &script, &error)) {
        std::fprintf(stderr, "resident_bench: the key script %s: %s\n", path.c_str(), error.c_str());
        std::exit(1);
    }
    return script;
}

struct Game {
    Game() { folder = StartSampleGame("resident_bench", LH_GAME_DATA, 10); }
    ~Game() { std::filesystem::remove_all(folder); }

    std::string RoomName()
    {
        std::string name;
        AsGlobal("qvl_Object_resident_bench_0", [&] { name = room_get_name(kit::Value(room)).Text(); });
        return name;
    }

    // Enters the part and plays all of its key script.
    void Play(const char* name, kit::RoomAsset asset, const char* keysFile)
    {
        const replay_test::KeyScript keys = ReadKeys(keysFile);
        AsGlobal("qvl_Object_resident_bench_1", [&] { room_goto(asset); });
        for (int i = 0; i < 600 && (i == 0 || RoomName() != name); ++i) MainLoop_Tick();
        if (RoomName() != name) {
            std::fprintf(stderr, "resident_bench: the game never entered %s\n", name);
            std::exit(1);
        }
        size_t next = 0;
        for (int64_t frame = 0; frame < keys.end; ++frame) {
            for (; next < keys.changes.size() && keys.changes[next].frame == frame; ++next) {
                if (keys.changes[next].down) {
                    IO_InjectKeyDown(keys.changes[next].key);
                } else {
                    IO_InjectKeyUp(keys.changes[next].key);
                }
            }
            MainLoop_Tick();
        }
        for (const replay_test::KeyChange& change : keys.changes) IO_InjectKeyUp(change.key);
    }

    std::string folder;
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_LevelPeak(benchmark::State& st)
{
    Game& game = TheGame();
    for (auto _ : st) {
        game.Play("rm_w1_l1_00", game::rm_w1_l1_00, "level_part_rm_w1_l1_00.keys");
        game.Play("rm_w1_l3_00", game::rm_w1_l3_00, "level_part_rm_w1_l3_00.keys");
    }
    const double peakMb = StatusKb("VmHWM") / 1024.0;
    st.counters["peak_mb"] = peakMb;
    st.counters["vs_400mb"] = peakMb / kLevelTargetMb;
    std::printf("boot and two level parts drawn: peak resident %.0f MB, %.2fx of %.0f MB (target at most 1x)\n",
                peakMb, peakMb / kLevelTargetMb, kLevelTargetMb);
}
BENCHMARK(BM_LevelPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

// Unpacks the committed recording of a segment (kept compressed) beside a
// copy of its seed in folder; returns the recording's path.
std::string UnpackSegment(const std::string& folder, const char* run)
{
    std::string committed = LH_REPLAYS;
    committed += "/";
    committed += run;
    committed += ".rec";
    const std::string path = folder + "/" + run + ".rec";
    gzFile in = gzopen((committed + ".gz").c_str(), "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "resident_bench: cannot open %s.gz\n", committed.c_str());
        std::exit(1);
    }
    std::ofstream out(path, std::ios::binary);
    char chunk[1 << 16];
    int got = 0;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0) out.write(chunk, got);
    const bool whole = got == 0;
    gzclose(in);
    out.close();
    if (!whole || !out) {
        std::fprintf(stderr, "resident_bench: cannot unpack %s.gz\n", committed.c_str());
        std::exit(1);
    }
    std::filesystem::copy_file(committed + ".seed", path + ".seed");
    return path;
}

// Lines in the file so far, counted on from what an earlier call read.
struct LineCounter {
    std::string path;
    std::streamoff read = 0;
    int64_t lines = 0;

    int64_t Count()
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return lines;
        in.seekg(read);
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            const std::streamsize got = in.gcount();
            lines += std::count(chunk, chunk + got, '\n');
            read += got;
        }
        return lines;
    }
};

void BM_SegmentPeak(benchmark::State& st)
{
    constexpr const char* kRun = "game_w1_run";
    // Far beyond the minute or two the segment takes in an optimised build.
    constexpr int kDeadlineSeconds = 3600;
    double peakMb = 0;
    for (auto _ : st) {
        std::string folder = "/tmp/lh_resident_segment_XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        const std::string recording = UnpackSegment(folder, kRun);
        const int64_t frames = static_cast<int64_t>(std::filesystem::file_size(recording)) / IO_RawFrameBytes;
        LineCounter sums{folder + "/checksums.log"};
        const std::string log = folder + "/game.log";
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            std::exit(1);
        }
        if (child == 0) {
            // A new game, its saves and settings in the folder; a line per
            // frame played tells how far the playback is.
            setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
            setenv("LH_FRAME_CHECKSUMS", sums.path.c_str(), 1);
            if (std::freopen(log.c_str(), "w", stdout) == nullptr || std::freopen(log.c_str(), "a", stderr) == nullptr) {
                _exit(126);
            }
            execl(LH_GAME_PROGRAM, "lanternhop", "-game", LH_GAME_DATA, "-playback", recording.c_str(), "-headless",
                  "-noaudio", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        bool ended = false;
        for (int waited = 0; waited < kDeadlineSeconds * 10; ++waited) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                ended = true;
                break;
            }
            // The game runs on without input after the last recorded frame.
            if (sums.Count() >= frames) break;
            usleep(100000);
        }
        if (ended) {
            std::fprintf(stderr, "resident_bench: the game ended after %lld of %lld frames (status %d; see %s)\n",
                         static_cast<long long>(sums.Count()), static_cast<long long>(frames), status, log.c_str());
            std::exit(1);
        }
        const bool finished = sums.Count() >= frames;
        kill(child, SIGKILL);
        if (wait4(child, &status, 0, &usage) != child) {
            std::perror("wait4");
            std::exit(1);
        }
        if (!finished) {
            std::fprintf(stderr, "resident_bench: the playback did not end within %d s (see %s)\n", kDeadlineSeconds,
                         log.c_str());
            std::exit(1);
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        std::filesystem::remove_all(folder);
    }
    st.counters["peak_mb"] = peakMb;
    st.counters["vs_400mb"] = peakMb / kLevelTargetMb;
    std::printf("the first world's segment played back by the game: peak resident %.0f MB, %.2fx of %.0f MB "
                "(target at most 1x)\n",
                peakMb, peakMb / kLevelTargetMb, kLevelTargetMb);
}
BENCHMARK(BM_SegmentPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

// The committed save with copies of its slots under further names until
// the text holds about kSaveBytes.
std::string LargeSave()
{
    std::string path = LH_REPLAYS;
    path += "/game_end_run.save";
    const std::string save = ReadFile(path);
    const size_t slot = save.find("\"slot1\":");
    const size_t close = save.rfind('}');
    if (slot == std::string::npos || close == std::string::npos || close < slot) {
        std::fprintf(stderr, "resident_bench: the committed save has no slot1\n");
        std::exit(1);
    }
    // slot1's value runs to the next member at its own depth.
    size_t end = slot + 8;
    int depth = 0;
    for (; end < save.size(); ++end) {
        if (save[end] == '{' || save[end] == '[') ++depth;
        if (save[end] == '}' || save[end] == ']') --depth;
        if (depth == 0 && (save[end] == '}' || save[end] == ']')) {
            ++end;
            break;
        }
    }
    const std::string value = save.substr(slot + 8, end - (slot + 8));
    std::string out = save.substr(0, close);
    while (out.back() == '\n' || out.back() == ' ') out.pop_back();
    for (int copy = 0; out.size() < kSaveBytes; ++copy) {
        out += ",\n  \"slot_copy_" + std::to_string(copy) + "\":" + value;
    }
    out += "\n}\n";
    return out;
}

void BM_SaveLoad(benchmark::State& st)
{
    Game& game = TheGame();
    // In the save area, where the game's file operations may reach.
    const std::string name = "large_save.onion";
    const std::string path = game.folder + "/xdg_data/Lanternhop/" + name;
    {
        std::ofstream(path, std::ios::binary) << LargeSave();
    }
    const double fileMb = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    double aboveMb = 0;
    for (auto _ : st) {
        MainLoop_Tick();
        ResetPeak();
        const double idleMb = StatusKb("VmRSS") / 1024.0;
        bool parsed = false;
        AsGlobal("qvl_Object_resident_bench_2", [&] {
            const kit::Value buffer = buffer_load(kit::Value::String(name));
            const kit::Value text = buffer_read(buffer, kBufferText);
            buffer_delete(buffer);
            parsed = json_parse(text).IsStruct();
        });
        aboveMb = StatusKb("VmHWM") / 1024.0 - idleMb;
        if (!parsed) {
            std::fprintf(stderr, "resident_bench: the large save is no JSON object\n");
            std::exit(1);
        }
    }
    const double budgetMb = kSaveFactor * fileMb;
    st.counters["file_mb"] = fileMb;
    st.counters["above_idle_mb"] = aboveMb;
    st.counters["vs_4x_file"] = aboveMb / budgetMb;
    std::printf("a %.1f MB save loaded: peak %.0f MB above the idle game, %.2fx of 4x the file (%.0f MB; "
                "target at most 1x)\n",
                fileMb, aboveMb, aboveMb / budgetMb, budgetMb);
}
BENCHMARK(BM_SaveLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
