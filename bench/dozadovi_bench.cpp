// The text library in the game's runner, headless in this process on a data
// file the builder makes, so the library starts as it does in the game:
// - its entry point on a cache hit, dozadovi(text) for 1,000 cached texts,
//   against a std::unordered_map lookup of the same cache names (each name
//   built as the entry point builds it), target within 3x;
// - building the model of 10,000 characters of marked-up text (a colour or
//   scale tag every 20 characters, wrapped at 400 pixels) against the
//   engine's own layout of the same text without its tags
//   (string_height_ext, same font and width), target within 8x;
// - 200 cached text elements drawn into a surface, as a frame of the game
//   draws them, against the engine's draw_text of the same 200 strings with
//   its glyphs already cached, target at most 1x (each pass starts on a
//   finished frame: what the one before drew is drawn and waited for
//   untimed, so neither side pays for the other's pixels, and the draw
//   batch's ring buffers are free again as at the start of a frame);
// - building the model of 2,000 characters of Hindi in a font tagged as
//   Krutidev (the Devanagari step reorders and converts every cluster)
//   against the model of 2,000 Latin characters in DejaVu Sans, target at
//   most 2x.
// Each ratio is of runs measured in the same process.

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
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "host/gfx/GfxDevice.h"
#include "tools/datawin/Manifest.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kPasses = 101;
constexpr int kModelPasses = 15;
constexpr int kModelCharacters = 10000;
constexpr int kTagEvery = 20;
constexpr double kWrapWidth = 400;

const kit::Builtin draw_set_font{"draw_set_font"};
const kit::Builtin string_height_ext{"string_height_ext"};
const kit::Var __wrap_apply{"__wrap_apply"};
const kit::Var __wrap_max_width{"__wrap_max_width"};
const kit::Var __flush{"__flush"};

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
        shaderList += "{\"name\": \"__dozadovi_text_shader\", \"vertex\": \"" + shaders + "text.vsh\", \"pixel\": \"" +
                      shaders + "text.fsh\"}";
        const std::string manifest =
            "{\"general\": {\"version\": 17, \"game_name\": \"dozadovi_bench\", \"fps\": 60, \"room_order\": [0]},"
            "\"objects\": [{\"name\": \"obj_bench\"}],"
            "\"rooms\": [{\"name\": \"rm_bench\", \"width\": 64, \"height\": 64,"
            " \"instances\": [{\"x\": 0, \"y\": 0, \"object\": \"obj_bench\", \"id\": 100001}],"
            " \"layers\": [{\"name\": \"Instances\", \"id\": 1, \"instances\": [100001]}]}],"
            "\"shaders\": [" + shaderList + "],"
            "\"fonts\": [{\"name\": \"dozadovi_fallback_font\", \"file\": "
            "\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"size\": 12, \"first\": 32, \"last\": 126},"
            " {\"name\": \"fnt_bench_krutidev\", \"file\": \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\","
            " \"size\": 12, \"ranges\": [[32, 126], [160, 255], [338, 338], [352, 352], [402, 402], [710, 710],"
            " [8211, 8212], [8218, 8218], [8222, 8222], [8224, 8225], [8230, 8230], [8240, 8240], [8249, 8249]]}],"
            "\"tags\": [{\"kind\": 6, \"index\": 1, \"tags\": [\"dozadovi krutidev\"]}]}";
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

// The marked-up text and the same text without its tags: words of a few
// letters, a tag before every 20th visible character, colours and scales
// taking turns (each opened and later closed again).
struct ModelTexts {
    std::string marked, plain;
};

const ModelTexts& Texts()
{
    static const ModelTexts texts = [] {
        static const char* const kWords[] = {"lantern", "hop", "over", "the", "glowing", "moss", "and", "far",
                                             "away", "into", "night", "quiet", "river", "stones"};
        static const char* const kTags[] = {"[c_orange]", "[scale,1.25]", "[/c]", "[/scale]"};
        ModelTexts out;
        size_t word = 0, tag = 0;
        while (out.plain.size() < kModelCharacters) {
            std::string piece = kWords[word++ % std::size(kWords)];
            piece += ' ';
            for (char c : piece) {
                if (out.plain.size() % kTagEvery == 0) out.marked += kTags[tag++ % std::size(kTags)];
                out.marked += c;
                out.plain += c;
                if (out.plain.size() == kModelCharacters) break;
            }
        }
        return out;
    }();
    return texts;
}

// The text's element, made once: the model is what is measured.
kit::Value& ModelElement()
{
    static kit::Value element;
    if (element.IsUndefined()) {
        InUnit([] {
            element = game::dozadovi(kit::Value::String(Texts().marked));
            element[__wrap_apply] = true;
            element[__wrap_max_width] = kWrapWidth;
        });
    }
    return element;
}

kit::Value& LastModel()
{
    static kit::Value model;
    return model;
}

void BuildModel()
{
    InUnit([] {
        LastModel() = kit::New(game::__dozadovi_class_model, ModelElement(), kit::Value::String("bench:model"));
    });
}

// Frees the model's vertex buffers and takes it out of the cache, so that
// every build starts as the first one did.
void FlushModel()
{
    InUnit([] {
        if (!LastModel().IsUndefined()) LastModel()[__flush]();
        LastModel() = kit::undefined;
    });
}

kit::Value& PlainText()
{
    static kit::Value text = kit::Value::String(Texts().plain);
    return text;
}

// The peer: the engine's layout of the untagged text, in the same font at
// the same width.
void EngineLayout()
{
    InUnit([] {
        draw_set_font(0);
        benchmark::DoNotOptimize(string_height_ext(PlainText(), -1, kWrapWidth).Real());
    });
}

void BM_DozadoviModelBuild(benchmark::State& state)
{
    for (auto _ : state) {
        BuildModel();
        state.PauseTiming();
        FlushModel();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kModelCharacters);
}
BENCHMARK(BM_DozadoviModelBuild)->Unit(benchmark::kMillisecond);

void BM_StringHeightExt(benchmark::State& state)
{
    for (auto _ : state) EngineLayout();
    state.SetItemsProcessed(state.iterations() * kModelCharacters);
}
BENCHMARK(BM_StringHeightExt)->Unit(benchmark::kMillisecond);

void BM_DozadoviModelRatio(benchmark::State& state)
{
    BuildModel();
    FlushModel();
    for (auto _ : state) {
        double best_peer = 1e30, best_model = 1e30;
        for (int pass = 0; pass < kModelPasses; ++pass) {
            best_peer = std::min(best_peer, BestSeconds(1, EngineLayout));
            best_model = std::min(best_model, BestSeconds(1, BuildModel, FlushModel));
        }
        const double ratio = best_model / best_peer;
        state.counters["vs_string_height_ext"] = ratio;
        std::printf("dozadovi model of %d marked-up characters: %.2fx of string_height_ext of the plain text "
                    "(target 8x)\n",
                    kModelCharacters, ratio);
    }
}
BENCHMARK(BM_DozadoviModelRatio)->Iterations(1);

// ---- Devanagari ------------------------------------------------------------------------------

constexpr int kScriptCharacters = 2000;
constexpr int kScriptPasses = 15;

// 2,000 characters of Hindi words (conjuncts, sign I, reph, nukta letters)
// in the Krutidev-tagged font, and 2,000 characters of Latin words in
// DejaVu Sans, both wrapped at the same width.
std::string ScriptText(bool hindi)
{
    static const char* const kHindi[] = {"नमस्ते", "दुनिया", "हिन्दी", "प्रकाश", "कर्म", "किताब", "ज़मीन", "स्कूल",
                                         "धर्म", "विद्या", "क्षेत्र", "पढ़ाई", "त्योहार", "शक्ति", "मित्र"};
    static const char* const kLatin[] = {"lantern", "hop", "over", "the", "glowing", "moss", "and", "far",
                                         "away", "into", "night", "quiet", "river", "stones"};
    // Whole characters only: a byte that starts a character counts one.
    std::string out = hindi ? "[fnt_bench_krutidev]" : "";
    int characters = 0;
    for (size_t word = 0; characters < kScriptCharacters; ++word) {
        const char* const w = hindi ? kHindi[word % std::size(kHindi)] : kLatin[word % std::size(kLatin)];
        const std::string piece = std::string(w) + " ";
        for (char byte : piece) {
            const bool starts = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
            if (starts && characters == kScriptCharacters) break;
            characters += starts ? 1 : 0;
            out += byte;
        }
    }
    return out;
}

kit::Value& ScriptElement(bool hindi)
{
    static kit::Value elements[2];
    kit::Value& element = elements[hindi ? 1 : 0];
    if (element.IsUndefined()) {
        InUnit([&] {
            element = game::dozadovi(kit::Value::String(ScriptText(hindi)));
            element[__wrap_apply] = true;
            element[__wrap_max_width] = kWrapWidth;
        });
    }
    return element;
}

void BuildScriptModel(bool hindi)
{
    InUnit([&] {
        LastModel() = kit::New(game::__dozadovi_class_model, ScriptElement(hindi), kit::Value::String("bench:script"));
    });
}
void BuildHindiModel()
{
    BuildScriptModel(true);
}
void BuildLatinModel()
{
    BuildScriptModel(false);
}

void BM_DozadoviHindiModel(benchmark::State& state)
{
    for (auto _ : state) {
        BuildHindiModel();
        state.PauseTiming();
        FlushModel();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kScriptCharacters);
}
BENCHMARK(BM_DozadoviHindiModel)->Unit(benchmark::kMillisecond);

void BM_DozadoviLatinModel(benchmark::State& state)
{
    for (auto _ : state) {
        BuildLatinModel();
        state.PauseTiming();
        FlushModel();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kScriptCharacters);
}
BENCHMARK(BM_DozadoviLatinModel)->Unit(benchmark::kMillisecond);

void BM_DozadoviHindiRatio(benchmark::State& state)
{
    BuildHindiModel();
    FlushModel();
    BuildLatinModel();
    FlushModel();
    for (auto _ : state) {
        double best_latin = 1e30, best_hindi = 1e30;
        for (int pass = 0; pass < kScriptPasses; ++pass) {
            best_latin = std::min(best_latin, BestSeconds(1, BuildLatinModel, FlushModel));
            best_hindi = std::min(best_hindi, BestSeconds(1, BuildHindiModel, FlushModel));
        }
        const double ratio = best_hindi / best_latin;
        state.counters["vs_latin_model"] = ratio;
        std::printf("dozadovi model of %d Hindi characters in a Krutidev font: %.2fx of the model of %d Latin "
                    "characters (target 2x)\n",
                    kScriptCharacters, ratio, kScriptCharacters);
    }
}
BENCHMARK(BM_DozadoviHindiRatio)->Iterations(1);

// ---- drawing ---------------------------------------------------------------------------------

constexpr int kDrawn = 200;

const kit::Builtin draw_text{"draw_text"};
const kit::Builtin asset_get_index{"asset_get_index"};
const kit::Builtin surface_create{"surface_create"};
const kit::Builtin surface_set_target{"surface_set_target"};
const kit::Builtin surface_reset_target{"surface_reset_target"};
const kit::Builtin draw_clear_alpha{"draw_clear_alpha"};
const kit::Var draw_{"draw"};
const kit::Var build_{"build"};

// The surface a frame draws into, made once.
kit::Value& Target()
{
    static kit::Value surface;
    if (surface.IsUndefined()) InUnit([] { surface = surface_create(512, 512); });
    return surface;
}

template <class Each>
void DrawFrame(const Each& each)
{
    InUnit([&] {
        surface_set_target(Target());
        draw_clear_alpha(0, 0);
        for (int i = 0; i < kDrawn; ++i) each(i, 4.0 + 200.0 * (i / 40), 4.0 + 12.0 * (i % 40));
        surface_reset_target();
    });
}

// A frame of the 200 texts as elements, fetched and drawn; their models were
// built (with frozen buffers) before.
void ElementFrame()
{
    DrawFrame([](int i, double x, double y) { game::dozadovi(TextValues()[size_t(i)])[draw_](x, y); });
}

// The peer: the engine's own text of the same strings in the same font.
void EngineFrame()
{
    DrawFrame([](int i, double x, double y) {
        if (i == 0) draw_set_font(asset_get_index(kit::Value::String("dozadovi_fallback_font")));
        draw_text(x, y, TextValues()[size_t(i)]);
    });
}

// The end of a frame, run untimed between passes: the batch drawn, the
// device waited for and the batch's ring buffers free again for the next.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void WarmDrawing()
{
    static bool warm = false;
    if (warm) return;
    warm = true;
    InUnit([] {
        for (int i = 0; i < kDrawn; ++i) game::dozadovi(TextValues()[size_t(i)])[build_](true);
    });
    ElementFrame();
    EngineFrame();
    EndFrame();
}

void BM_DozadoviElementsDrawn(benchmark::State& state)
{
    WarmDrawing();
    for (auto _ : state) state.SetIterationTime(BestSeconds(1, ElementFrame, EndFrame));
    state.SetItemsProcessed(state.iterations() * kDrawn);
}
BENCHMARK(BM_DozadoviElementsDrawn)->UseManualTime();

void BM_EngineDrawText(benchmark::State& state)
{
    WarmDrawing();
    for (auto _ : state) state.SetIterationTime(BestSeconds(1, EngineFrame, EndFrame));
    state.SetItemsProcessed(state.iterations() * kDrawn);
}
BENCHMARK(BM_EngineDrawText)->UseManualTime();

void BM_DozadoviDrawRatio(benchmark::State& state)
{
    WarmDrawing();
    for (auto _ : state) {
        double best_engine = 1e30, best_elements = 1e30;
        for (int pass = 0; pass < 21; ++pass) {
            best_engine = std::min(best_engine, BestSeconds(1, EngineFrame, EndFrame));
            best_elements = std::min(best_elements, BestSeconds(1, ElementFrame, EndFrame));
        }
        const double ratio = best_elements / best_engine;
        state.counters["vs_draw_text"] = ratio;
        std::printf("200 cached text elements drawn: %.2fx of draw_text of the same strings (target 1x)\n", ratio);
    }
}
BENCHMARK(BM_DozadoviDrawRatio)->Iterations(1);

} // namespace
