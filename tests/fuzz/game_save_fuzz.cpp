// Fuzz target of the game's own save data and crash records (the engine's
// saved game is savegame_fuzz's): any bytes are the save file the game
// loads, through the save file object's load (the UTF-8 check, the JSON
// reader, the document SaveData with its slot and level records, the
// bindings' import), then what a start and a level start do with it (the
// language switch, the carts of each level record, the document written
// back); and the same bytes are the two crash records a start picks up, the
// page's record and the pending report, read and sent (no endpoint is set,
// so the report is only logged). A script error that escapes, a crash or a
// sanitizer report is a fault.
//
// The game is the sample game as it ships, started headless in this process
// with its audio on SDL's dummy output and run to its title, once.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt; seeds: the
// save files of tests/data/savedata and tests/fuzz/game_save_seeds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/MainLoop.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

const kit::Var OnLoad{"OnLoad"}, save{"save"}, save_buffer{"save_buffer"}, active_slot{"active_slot"},
    level_data{"level_data"}, game_carts_found{"game_carts_found"}, selected_lang{"selected_lang"},
    normalize_carts{"normalize_carts"}, Serialize{"Serialize"}, loaded{"loaded"};
const kit::GlobalVar save_data{"save_data"}, crash_page{"crash_page"}, crash_raw{"crash_raw"};
const kit::Builtin buffer_fill{"buffer_fill"}, buffer_get_size{"buffer_get_size"}, buffer_load_ext{"buffer_load_ext"},
    struct_get_names{"struct_get_names"}, variable_struct_get{"variable_struct_get"}, is_struct{"is_struct"},
    variable_clone{"variable_clone"}, json_stringify{"json_stringify"}, file_delete{"file_delete"},
    static_get{"static_get"};

constexpr const char* kSave = "default/tumbosave.onion";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "game_save_fuzz: %s\n", what.c_str());
    std::abort();
}

CInstance* g_manager = nullptr;

// The game manager of the current room, or null.
CInstance* Manager()
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr) return nullptr;
    for (const InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        if (link->instance->IsLive() && link->instance->i_objectindex == game::QV.index) return link->instance;
    }
    return nullptr;
}

template <class Work>
void OnManager(const Work& work)
{
    StackTraceFrameGuard frame("qvl_Object_game_save_fuzz_0", 1);
    kit::ScopeGuard scope(g_manager, g_manager, &frame.frame, nullptr);
    work();
}

void StartGame_()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lh_game_save_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto copy = [&](const char* from, const char* name) {
        std::filesystem::copy_file(from, folder / name, std::filesystem::copy_options::overwrite_existing);
    };
    copy(LH_GAME_DATA, "data.win");
    copy(LH_GAME_LOCALISATION, "localization.csv");
    copy(LH_STEAM_STANDIN, "lanternhop_steam.so");
    setenv("XDG_DATA_HOME", (folder / "xdg_data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "xdg_config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // Frames back to back: the stepped clock is not the real one.
    Timing_FrameLimiter.store(0);
    std::string error;
    if (!FuzzGame_Start({"lanternhop", "-game", (folder / "data.win").string(), "-headless"}, &error)) Fail(error);
    // The boot: the first room's manager, the loader, the title.
    for (int i = 0; i < 200 && g_manager == nullptr; ++i) {
        MainLoop_Tick();
        if (std::string(Room_GetName(Room_GetCurrent())) != "rm_title") continue;
        CInstance* qv = Manager();
        if (qv == nullptr) continue;
        g_manager = qv;
        bool ready = false;
        OnManager([&] { ready = kit::Value(static_get(game::SaveFile)[loaded]).Truth(); });
        if (!ready) g_manager = nullptr;
    }
    if (g_manager == nullptr) Fail("the game did not reach its title");
}

// A file of the game's save area written plainly: the engine's own write
// waits for the disk, which would spend most of each input.
void WriteSaveArea(const char* name, const uint8_t* data, size_t size)
{
    char path[4096];
    if (LoadSave_ResolveSavePath(path, sizeof path, name) != 0) Fail(std::string(name) + ": no path in the save area");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.good()) Fail(std::string(name) + " could not be written");
}

// The save file's bytes loaded as the game loads them, and used.
void LoadSave(const uint8_t* data, size_t size)
{
    using namespace kit;
    WriteSaveArea(kSave, data, size);
    OnManager([] {
        const Value file = static_get(game::SaveFile);
        const Value buffer = file[save_buffer];
        buffer_fill(buffer, 0, 1, 0, buffer_get_size(buffer));
        buffer_load_ext(buffer, Value::String(kSave), 0);
        file[OnLoad](true);
        save_data = file[save];
        game::change_language(Value(save_data)[selected_lang]);
        const Value levels = file[active_slot][level_data];
        const Value codes = struct_get_names(levels);
        for (int32_t i = 0; i < codes.ArrayLength(); ++i) {
            const Value record = variable_struct_get(levels, codes[i]);
            if (!is_struct(record).Truth()) continue;
            const Value normalize = Value(game::QV)[normalize_carts];
            normalize(variable_clone(record[game_carts_found]));
        }
        json_stringify(file[save][Serialize](), true);
    });
}

// The same bytes as both crash records of a start.
void PickUpCrashRecords(const uint8_t* data, size_t size)
{
    using namespace kit;
    for (const char* name : {"crash.txt", "crash_send.txt"}) WriteSaveArea(name, data, size);
    OnManager([] {
        game::crash_boot();
        crash_page = false;
        crash_raw = ""_s;
        for (const char* name : {"crash.txt", "crash_send.txt", "crash.txt.bad", "crash_send.txt.bad"}) {
            file_delete(Value::String(name));
        }
    });
}

} // namespace

// The game lives until the process ends, and the static destructors take its
// tables apart before the sanitizer's leak check at exit, which would then
// report what they held. Leaks of an input are still found: libFuzzer checks
// each input that leaves more allocated behind.
extern "C" const char* __asan_default_options()
{
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGame_();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        LoadSave(data, size);
        PickUpCrashRecords(data, size);
    } catch (const ZQQVLException& e) {
        Fail(std::string("a script error escaped: ") + e.Message());
    }
    // No frame runs here to collect what the inputs made; a collection of
    // the whole game's heap after each would spend most of the run.
    static int inputs = 0;
    if (++inputs % 64 == 0) GC_Collect(0);
    return 0;
}
