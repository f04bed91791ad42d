// Fuzz target of the text library's markup: any bytes, taken as a text up to
// its first zero byte, become an element and then a model, as game code
// builds them, wrapped at a width the input's length picks or unwrapped. The
// same text is also read as Markdown, and the markup that makes is built as
// well. The text must build, or stop with the library's own error; a script
// error of any other kind, a crash or a sanitizer report is a fault. Between inputs
// the library lets go of everything it made, so the inputs meet the same
// library and no cache grows.
//
// The library runs in the game's runner, headless in this process, on a
// data file the builder makes: the library's start-up bodies of the game's
// code fragment, its text shader and a DejaVu font, and one instance to be
// self.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt; seeds in
// tests/fuzz/markup_seeds.

#include <json-c/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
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
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/MarkupErrors.h"
#include "tools/datawin/Manifest.h"

namespace {

const kit::Var __wrap_apply{"__wrap_apply"};
const kit::Var __wrap_max_width{"__wrap_max_width"};
const kit::Var __flush{"__flush"};

// The library's start-up bodies of the game's code fragment, in their
// order, and every unit's script; nothing else of the game runs.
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

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "markup_fuzz: %s\n", what.c_str());
    std::abort();
}

CInstance* g_self = nullptr;

void StartGame_()
{
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("lh_markup_fuzz_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    const std::string shaders = LH_CONTENT_DIR "/shaders/";
    std::string shaderList;
    for (int i = 0; i < 25; ++i) shaderList += "null, ";
    shaderList += "{\"name\": \"__dozadovi_text_shader\", \"vertex\": \"" + shaders + "text.vsh\", \"pixel\": \"" +
                  shaders + "text.fsh\"}";
    // Built without debugging: with no debugger to collect them, the messages
    // the surfaces the library makes would queue for one would only pile up.
    const std::string manifest =
        "{\"general\": {\"version\": 17, \"game_name\": \"markup_fuzz\", \"fps\": 60, \"room_order\": [0],"
        " \"debug_disabled\": true},"
        "\"objects\": [{\"name\": \"obj_fuzz\"}],"
        "\"rooms\": [{\"name\": \"rm_fuzz\", \"width\": 64, \"height\": 64,"
        " \"instances\": [{\"x\": 0, \"y\": 0, \"object\": \"obj_fuzz\", \"id\": 100001}],"
        " \"layers\": [{\"name\": \"Instances\", \"id\": 1, \"instances\": [100001]}]}],"
        "\"shaders\": [" + shaderList + "],"
        "\"fonts\": [{\"name\": \"dozadovi_fallback_font\", \"file\": "
        "\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"size\": 12, \"first\": 32, \"last\": 126}]}";
    ManifestOptions options;
    options.codeFragment = LibraryFragment(folder);
    GameDataProject project;
    std::string error;
    if (!Manifest_Parse(manifest, folder, &project, &error, options)) Fail("the data did not build: " + error);
    const std::vector<uint8_t> data = GameDataProject_Build(project);
    const std::string file = folder + "/data.win";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);

    if (!FuzzGame_Start({"lanternhop", "-game", file, "-headless", "-noaudio"}, &error)) Fail(error);
    g_self = CurrentRoom->m_Active.sentinel.next->instance;
}

template <class Work>
void InUnit(const Work& work)
{
    StackTraceFrameGuard frame("qvl_Object_markup_fuzz_0", 1);
    kit::ScopeGuard scope(g_self, g_self, &frame.frame, nullptr);
    work();
}

// Builds one input's text, as markup and as Markdown, wrapped as wrap says
// (0: unwrapped).
void BuildInput(const std::string& text, int wrap)
{
    const auto build = [&](const kit::Value& markup) {
        try {
            kit::Value element = game::dozadovi(markup);
            if (wrap != 0) {
                element[__wrap_apply] = true;
                element[__wrap_max_width] = 16.0 + 32.0 * (wrap - 1);
            }
            kit::Value model = kit::New(game::__dozadovi_class_model, element, kit::Value::String("fuzz:model"));
            model[__flush]();
        } catch (const ZQQVLException& e) {
            const std::string message = e.Message();
            if (!MarkupErrorIsExpected(message)) Fail("not an error markup may end in: " + message);
        }
        game::dozadovi_flush_everything();
    };
    InUnit([&] {
        build(kit::Value::String(text));
        // Markdown raises nothing of its own: undefined only for a text that
        // ends in an unescaped backslash.
        kit::Value markup;
        try {
            markup = game::dozadovi_markdown_format(kit::Value::String(text));
        } catch (const ZQQVLException& e) {
            Fail(std::string("the Markdown conversion raised: ") + e.Message());
        }
        if (markup.IsString()) build(markup);
        else if (text.empty() || text.back() != '\\') Fail("the Markdown conversion gave no text");
    });
    // The flushed elements and models are the collector's, and no frame
    // runs here to collect them: freed after each input, or a long run piles
    // them up past the fuzzer's memory limit. The weak references the
    // element cache keeps to them are let go of by the library's frame tick,
    // which does not run here either: the refresh drops those the
    // collection has made dead, and a second collection frees them, so an
    // input leaves no more memory held than it found. A young object stored
    // into the library's older state stays a root of the youngest
    // generation until a collection of the third one, as the game's own
    // collector makes in time: so each collection here reaches that far.
    GC_Collect(2);
    InUnit([] { game::dozadovi_refresh_everything(); });
    GC_Collect(2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGame_();
    // What the library makes once and keeps (its classes' statics, the
    // fonts' glyph tables, the caches' tables) is made here, by texts of
    // every kind wrapped and unwrapped. Made by the first inputs instead, it
    // leaves them holding more memory than they freed, which has the fuzzer
    // look for a leak, a scan of the whole heap, after each of them.
    for (const char* text : {"plain [c_red]tagged[/c] [scale,2]text[/] [nbsp,3]\n# title\n*a* `b` [link](x)",
                             "[wave][shake]x[/shake][/wave] [sprite,0] [pin_right]r[/pin]"}) {
        for (const int wrap : {0, 1, 4}) BuildInput(text, wrap);
    }
    // Each complete collection moves what survives it one generation up:
    // three take what the library keeps past the generations an input's
    // collections walk (its generator's grids, grown by a text of many
    // glyphs, hold millions of cells).
    for (int i = 0; i < 3; ++i) GC_Collect(4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    // One length in four leaves the text unwrapped; the others wrap it at
    // 16 to 400 pixels, narrow enough to break words and pages.
    BuildInput(text, size % 4 == 0 ? 0 : 1 + static_cast<int>(size % 13));
    return 0;
}
