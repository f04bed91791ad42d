/*
 * Starts a game for tests of the save data, either on a sample data file or on a project built up
 * in memory, and gives them the files around it. StartSample and StartWithRooms both put the
 * shipped localisation table in the test's folder before the game starts. Once a game runs, Boot
 * creates the loader object and runs frames until the global booted is true. WriteSave and
 * ReadSave both go through SavePath, whose folder follows sample_.
 */
#include "tests/game/core/SaveGame.h"


#include <filesystem>
#include <fstream>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "gen/AssetIds.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/support/TextLibraryData.h"

namespace save_test {

namespace {

using namespace kit;

Var room_to_enter{"room_to_enter"}, message{"message"};
GlobalVar booted{"booted"};

Builtin instance_create_depth{"instance_create_depth"};
Builtin static_get{"static_get"};
Builtin string_of{"string"};

// The sample's save area: $XDG_DATA_HOME and the game's name.
constexpr const char* kSampleSaveArea = "xdg_data/Lanternhop/";
constexpr const char* kFixtureSaveArea = "xdg_data/lh_game_test/";

} // namespace

Value Class(const Script& constructor)
{
    return static_get(constructor);
}

std::string TestFile(const std::string& name)
{
    // Appended in place: GCC's bounds warning misreads the sum of temporaries.
    std::string path = LH_CORE_TESTS;
    path += '/';
    path += name;
    return path;
}

std::string SaveFixture(const std::string& name)
{
    std::string path = LH_SAVE_FILES;
    path += '/';
    path += name;
    return config_test::ReadFile(path);
}

// The model's path goes first in the list, so the script sees the given arguments from sys.argv[1]
// on.
std::string RunModel(const std::string& model, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {TestFile(model)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

CInstance* SaveGame::GlobalInstance()
{
    return Object_AsInstance(GlobalObject);
}

// A thrown value whose message is undefined is described by its whole string form instead.
std::string SaveGame::MessageOf(const Value& exception)
{
    const Value text = struct_get_from_hash(exception, message);
    return text.IsUndefined() ? string_of(exception).Text() : text.Text();
}

bool SaveGame::StartSample(bool waiting, const std::vector<std::string>& options)
{
    Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
    // Once: a game started again in this test still has the library mapped.
    std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                               std::filesystem::copy_options::skip_existing);
    // A non-empty sampleData_ wins over waiting, which only chooses between the two built files.
    UseDataFile(!sampleData_.empty() ? sampleData_.c_str() : waiting ? LH_GAME_DATA_WAITING : LH_GAME_DATA);
    return Start(options);
}

bool SaveGame::StartWithRooms(const std::vector<std::string>& rooms)
{
    // Moves SavePath to the fixture's folder, so a save meant for this game has to be written
    // after this line has run.
    sample_ = false;
    Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
    // The scripts and start-up bodies as the game's data lists them.
    Project().globalInit = std::vector<int32_t>{};
    // The start-up list is filled through a pointer into globalInit, which must therefore hold a
    // vector before this call.
    Project().scripts = game_test::CodeFragmentScripts(LH_CODE_FRAGMENT, &*Project().globalInit);
    if (Project().scripts->empty()) return false;
    // The text library's start-up body checks its shaders and fonts.
    game_test::TextLibraryData library;
    library.contentDir = LH_GAME_CONTENT;
    library.codeFragment = LH_CODE_FRAGMENT;
    library.fonts = {game_test::TextLibrary_Font("dozadovi_fallback_font")};
    std::string error;
    if (!game_test::TextLibrary_AddTo(library, Folder().Path(), &Project(), &error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // The loader object at its index, with its events.
    while (static_cast<int32_t>(Project().objects->size()) < game::LOADEROBJ.index) {
        AddObject("obj_filler_" + std::to_string(Project().objects->size()));
    }
    AddObject("LOADEROBJ", {{14, 0, "qvl_Object_LOADEROBJ_PreCreate_0"},
                            {0, 0, "qvl_Object_LOADEROBJ_Create_0"},
                            {7, 72, "qvl_Object_LOADEROBJ_Other_72"}});
    // The fixture's room first, renamed, then the others.
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i == 0) {
            Room().name = rooms[0];
            continue;
        }
        RoomChunkRoom room;
        room.name = rooms[i];
        Project().rooms->push_back(room);
        // Using i as the room's index relies on the project starting with just the fixture's room:
        // the second name is then room 1.
        Project().general.roomOrder.push_back(static_cast<int32_t>(i));
    }
    return Start();
}

std::string SaveGame::SavePath(const std::string& name) const
{
    return Folder().File(std::string(sample_ ? kSampleSaveArea : kFixtureSaveArea) + name);
}

void SaveGame::WriteSave(const std::string& bytes, const std::string& name)
{
    const std::filesystem::path path = SavePath(name);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SaveGame::ReadSave(const std::string& name) const
{
    std::ifstream in(SavePath(name), std::ios::binary);
    // Tells a file that cannot be opened from an empty one, which reads as "".
    if (!in.good()) return "<missing>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool SaveGame::Boot(const Value& room, int maxFrames)
{
    const std::string error = Run([&] {
        instance_create_depth(0, 0, 0, game::LOADEROBJ, Struct({{room_to_enter, room}}));
    });
    // An error in the loader's creation fails the test but does not stop here; the frames below
    // still run.
    EXPECT_EQ(error, "");
    for (int i = 0; i < maxFrames; ++i) {
        if (!RunFrames(1)) return false;
        bool done = false;
        Run([&] { done = booted.get() == true; });
        if (done) return true;
    }
    return false;
}

} // namespace save_test
