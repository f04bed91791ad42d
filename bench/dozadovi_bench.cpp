// The text library's entry point on a cache hit, dozadovi(text) for 1,000
// cached texts, against a std::unordered_map lookup of the same cache names
// (each name built as the entry point builds it), measured in the same run
// (target within 3x). The game's runner runs headless in this process on a
// data file the builder makes, so the library starts as it does in the game.

#include <benchmark/benchmark.h>

#include <json-c/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tools/datawin/Manifest.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kPasses = 101;

// The library's start-up bodies of the game's code fragment, in its order,
// and every unit's script; nothing else of the game runs.
std::string LibraryFragment(const std::string& folder)
{
    json_object* fragment = json_object_from_file(LH_CODE_FRAGMENT);
    if (fragment == nullptr) return std::string();
    json_object_object_del(fragment, "events");
    json_object* code = json_object_object_get(fragment, "code");
    json_object* init = json_object_object_get(fragment, "global_init");
    json_object* kept = json_object_new_array();
    for (size_t i = 0; init != nullptr && i < json_object_array_length(init); ++i) {
        const int32_t index = json_object_get_int(json_object_array_get_idx(init, i));
        const char* name =
            json_object_get_string(json_object_object_get(json_object_array_get_idx(code, size_t(index)), "name"));
        if (name != nullptr && std::string(name).find("dozadovi") != std::string::npos) {
            json_object_array_add(kept, json_object_new_int(index));
        }
    }
    json_object_object_add(fragment, "global_init", kept);
    const std::string path = folder + "/code_fragment.json";
    json_object_to_file_ext(path.c_str(), fragment, JSON_C_TO_STRING_PLAIN);
    json_object_put(fragment);
    return path;
}

// The game, started once for the whole run, with one instance to be self.
struct Game {
    Game()
    {
        folder = (std::filesystem::temp_directory_path() / "lh_dozadovi_bench").string();
        std::filesystem::create_directories(folder);
        const std::string shaders = LH_CONTENT_DIR "/shaders/";
        std::string shaderList;
        for (int i = 0; i < 25; ++i) shaderList += "null, ";
        shaderList += "{\"name\": \"__dozadovi_text_shader\", \"vertex\": \"" + shaders + "passthrough.vsh\", \"pixel\": \"" +
                      shaders + "text.fsh\"}";
        const std::string manifest =
            "{\"general\": {\"version\": 17, \"game_name\": \"dozadovi_bench\", \"fps\": 60, \"room_order\": [0]},"
            "\"objects\": [{\"name\": \"obj_bench\"}],"
            "\"rooms\": [{\"name\": \"rm_bench\", \"width\": 64, \"height\": 64,"
            " \"instances\": [{\"x\": 0, \"y\": 0, \"object\": \"obj_bench\", \"id\": 100001}],"
            " \"layers\": [{\"name\": \"Instances\", \"id\": 1, \"instances\": [100001]}]}],"
            "\"shaders\": [" + shaderList + "],"
            "\"fonts\": [{\"name\": \"dozadovi_fallback_font\", \"file\": "
            "\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"size\": 12, \"first\": 32, \"last\": 126}]}";
        ManifestOptions options;
        options.codeFragment = LibraryFragment(folder);
        GameDataProject project;
        std::string error;
        if (!Manifest_Parse(manifest, folder, &project, &error, options)) {
            std::fprintf(stderr, "the bench's data did not build: %s\n", error.c_str());
            std::exit(1);
        }
        const std::vector<uint8_t> data = GameDataProject_Build(project);
        const std::string file = folder + "/data.win";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);

        std::vector<std::string> arguments = {"lanternhop", "-game", file, "-headless", "-noaudio"};
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        RunnerState_MarkMainThread();
        PlatformInit();
        Timing_Init();
        ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        if (!Runner_OpenWindowSystem(&error)) {
            std::fprintf(stderr, "no headless window system: %s\n", error.c_str());
            std::exit(1);
        }
        InitRunner();
        GameClock_SetStepped(true, 0);
        if (!StartGame() || !Run_StartFirstRoom()) {
            std::fprintf(stderr, "the bench's game did not start\n");
            std::exit(1);
        }
        const CRoom* room = CurrentRoom;
        self = room->m_Active.sentinel.next->instance;
        for (int i = 0; i < kTexts; ++i) texts.push_back("text number " + std::to_string(i));
    }

    std::string folder;
    CInstance* self = nullptr;
    std::vector<std::string> texts;
};

Game& TheGame()
{
    static Game game;
    return game;
}

template <class Work>
void InUnit(const Work& work)
{
    Game& game = TheGame();
    StackTraceFrameGuard frame("qvl_Object_dozadovi_bench_0", 1);
    kit::ScopeGuard scope(game.self, game.self, &frame.frame, nullptr);
    work();
}

// The texts as the game's code holds them: string values made once.
std::vector<kit::Value>& TextValues()
{
    static std::vector<kit::Value> values = [] {
        std::vector<kit::Value> out;
        for (const std::string& text : TheGame().texts) out.push_back(kit::Value::String(text));
        return out;
    }();
    return values;
}

// One pass of hits: every text once. The elements were made by the first
// pass (and stay cached: no frame runs, so no tick lets them go).
void Hits()
{
    InUnit([] {
        for (const kit::Value& text : TextValues()) benchmark::DoNotOptimize(game::dozadovi(text).v.pObj);
    });
}

std::unordered_map<std::string, int>& Peer()
{
    static std::unordered_map<std::string, int> map = [] {
        std::unordered_map<std::string, int> out;
        int i = 0;
        for (const std::string& text : TheGame().texts) out["default:" + text] = i++;
        return out;
    }();
    return map;
}

// The peer: the same cache names built and looked up in a hash map.
void PeerHits()
{
    std::unordered_map<std::string, int>& map = Peer();
    for (const std::string& text : TheGame().texts) {
        const std::string name = "default:" + text;
        benchmark::DoNotOptimize(map.find(name)->second);
    }
}

void BM_DozadoviHits(benchmark::State& state)
{
    Hits();
    for (auto _ : state) Hits();
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_DozadoviHits);

void BM_UnorderedMapHits(benchmark::State& state)
{
    for (auto _ : state) PeerHits();
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_UnorderedMapHits);

void BM_DozadoviHitRatio(benchmark::State& state)
{
    Hits();
    for (auto _ : state) {
        double best_peer = 1e30, best_hits = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            best_peer = std::min(best_peer, BestSeconds(1, PeerHits));
            best_hits = std::min(best_hits, BestSeconds(1, Hits));
        }
        const double ratio = best_hits / best_peer;
        state.counters["vs_unordered_map"] = ratio;
        std::printf("dozadovi(text) cache hit: %.2fx of a std::unordered_map lookup of its name (target 3x)\n", ratio);
    }
}
BENCHMARK(BM_DozadoviHitRatio)->Iterations(1);

} // namespace
