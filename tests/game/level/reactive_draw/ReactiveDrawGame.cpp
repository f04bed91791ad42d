/*
 * Assembles a small game in memory, starts it and lets tests run script code against it. Boot
 * fills the project's objects, scripts, assets and layers before Start, then sets the manager's
 * variables and runs the room's glint set-up, which needs a running game. SetUp either boots the
 * fixture itself or boots one Stage, held in sharedGame, for the whole suite. Instances from
 * MakeReactive are noted in made_, and TearDown destroys them so the next test does not meet them
 * in the shared game.
 */
#include "tests/game/level/reactive_draw/ReactiveDrawGame.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datawin/Manifest.h"

// Stands before the include below so that a use of LH_PYTHON3 in that header already sees it.
#define LH_PYTHON3 LH_DEBIAN_PYTHON3
#include "tests/support/PythonPeer.h"

namespace reactive_draw_test {

using namespace kit;

namespace {

// Boot puts an empty array on QV under each of these names before any reactive instance is made,
// so another list the updating root joins has to be added here too.
const char* kManagerLists[] = {"premain_update_cbs", "main_update_cbs",   "movement_update_cbs",
                               "forced_movement_update_cbs", "post_move_update_cbs", "dying_cbs",
                               "death_cbs", "respawn_cbs", "player_dying_cbs", "player_dead_cbs",
                               "player_respawn_cbs", "always_update_cbs", "on_wake_cbs"};
const Builtin variable_struct_set{"variable_struct_set"};

// Writes to the current self, so it has to be called inside RunOn, which makes the chosen instance
// self.
void Variable_SetByName(const char* name, const Value& value)
{
    variable_struct_set(Value(self), Value::String(name), value);
}

const Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    instance_exists{"instance_exists"}, string_of{"string"};
const Var lyr{"lyr"}, message{"message"};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened marks the test as failed but does not stop it; the caller gets
    // an empty string.
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text)
{
    // Adds the quotes without escaping, so the text must hold no quote or backslash of its own.
    return "\"" + text + "\"";
}

// The sample tilemap: its width, then its cells row by row.
std::vector<uint32_t> SceneCells(int32_t* width, int32_t* height)
{
    std::istringstream in(RunModel({"scene"}));
    in >> *width >> *height;
    std::vector<uint32_t> cells;
    // The model prints width, height and then the cells, separated by white space; reading ends at
    // the first token that is not a number or at the end of the output.
    for (uint64_t v; in >> v;) cells.push_back(static_cast<uint32_t>(v));
    return cells;
}

ReactiveDrawGame* sharedGame = nullptr;
// Kept apart from the pointer because a game that failed to boot still has a non-null sharedGame;
// later tests then fail at once instead of booting again.
bool sharedBooted = false;

} // namespace

// The test framework leaves TestBody pure virtual, so the empty one here is what allows SetUp to
// create a game object outside any test.
class ReactiveDrawGame::Stage : public ReactiveDrawGame {
public:
    void TestBody() override {}
    using ReactiveDrawGame::Boot;
};

// Returns false at the first stage that fails. The placeholder flag changes only the manifest
// entry of tile set 2; objects, shaders and layers are the same either way.
bool ReactiveDrawGame::Boot(bool placeholder)
{
    // The updating root the layer's object is built on, the manager at its
    // index (the glint scripts read its camera), then the layer's object.
    while (static_cast<int32_t>(Project().objects->size()) < game::ROOT_UPDATEABLE.index) {
        // An object's index is its position in the list, so fillers pad it: with 3 objects present
        // and index 5 wanted, two are added and the next object lands at 5. The real objects must
        // therefore be added in ascending index order.
        AddObject("obj_filler_" + std::to_string(Project().objects->size()));
    }
    AddObject("ROOT_UPDATEABLE", {{14, 0, "qvl_Object_ROOT_UPDATEABLE_PreCreate_0"},
                                  {0, 0, "qvl_Object_ROOT_UPDATEABLE_Create_0"}});
    while (static_cast<int32_t>(Project().objects->size()) < game::QV.index) {
        AddObject("obj_filler_" + std::to_string(Project().objects->size()));
    }
    AddObject("QV");
    while (static_cast<int32_t>(Project().objects->size()) < game::obj_block_react.index) {
        AddObject("obj_filler_" + std::to_string(Project().objects->size()));
    }
    AddObject("obj_block_react",
              {{14, 0, "qvl_Object_obj_block_react_PreCreate_0"},
               {0, 0, "qvl_Object_obj_block_react_Create_0"},
               {3, 2, "qvl_Object_obj_block_react_Step_2"},
               {8, 0, "qvl_Object_obj_block_react_Draw_0"},
               {12, 0, "qvl_Object_obj_block_react_CleanUp_0"}},
              "ROOT_UPDATEABLE");
    Place("QV", 0, 0);
    // The game's scripts as its data lists them (the updating root's
    // constructors among them); of the start-up bodies only the glint's.
    Project().scripts = game_test::CodeFragmentScripts(LH_CODE_FRAGMENT);
    Project().globalInit = std::vector<int32_t>{game_test::UnitIndex("qvl_GlobalScript_scr_twinkle")};

    // Tile set 2's image: every tile a colour of its own.
    std::vector<uint8_t> sheet(384 * 384 * 4);
    for (int32_t y = 0; y < 384; ++y) {
        for (int32_t x = 0; x < 384; ++x) {
            // The sheet has 24 tiles to a row: pixel (40, 20) lies in row 1, column 2, which is
            // tile 26.
            const int32_t tile = (y / 16) * 24 + x / 16;
            uint8_t* p = &sheet[(static_cast<size_t>(y) * 384 + x) * 4];
            p[0] = static_cast<uint8_t>(tile & 255);
            // Red holds only the low eight bits of the index, so the rest goes into green's top
            // two bits, above the column value, which is at most 60. Tile 300 at column 5 gives
            // red 44 and green 64 | 20 = 84.
            p[1] = static_cast<uint8_t>(tile >> 8 << 6 | (x % 16) * 4);
            p[2] = static_cast<uint8_t>((y % 16) * 16);
            p[3] = 255;
        }
    }
    const std::vector<uint8_t> png = ImageEncoder_Png(sheet, 384, 384);
    // The manifest names the image by file name alone and is parsed against this folder.
    Folder().Write("ts_reactive.png", std::string(png.begin(), png.end()));

    const std::string shaders = std::string(LH_GAME_CONTENT) + "/shaders/";
    // A shader's index is its place in this array; the null entries hold the places around 26 and
    // 29.
    std::vector<std::string> table(30, "null");
    table[26] = "{\"name\": \"shd_reactive_tiles\", \"vertex\": " + Quoted(shaders + "reactive_tiles.vsh") +
                ", \"pixel\": " + Quoted(shaders + "reactive_tiles.fsh") + "}";
    table[29] = "{\"name\": \"shd_glint\", \"vertex\": " + Quoted(shaders + "glint.vsh") +
                ", \"pixel\": " + Quoted(shaders + "glint.fsh") + "}";
    std::string list;
    for (const std::string& entry : table) list += (list.empty() ? "" : ",\n") + entry;
    const std::string plain = "\"tile_width\": 16, \"tile_height\": 16, \"frames_per_tile\": 1, \"frame_length\": 66666";
    const std::string reactive =
        placeholder ? "{\"name\": \"ts_reactive\", \"tile_width\": 16, \"tile_height\": 16, \"columns\": 0, "
                      "\"tile_count\": 0, \"frames_per_tile\": 1, \"frame_length\": 66666}"
                    : "{\"name\": \"ts_reactive\", \"texture_entry\": 0, \"columns\": 24, \"tile_count\": 576, " +
                          plain + "}";
    // Tile sets are numbered by position as well, so the reactive one has to stay third to be the
    // 2 that the layers refer to.
    const std::string manifest =
        "{\"general\": {\"version\": 17, \"game_name\": \"reactive\", \"fps\": 60, \"room_order\": [0]},\n"
        "\"shaders\": [" + list + "],\n"
        "\"textures\": [{\"file\": \"ts_reactive.png\"}],\n"
        "\"texture_entries\": [{\"x\": 0, \"y\": 0, \"width\": 384, \"height\": 384, \"texture\": 0}],\n"
        "\"tilesets\": [{\"name\": \"ts_plain_0\", \"columns\": 8, \"tile_count\": 64, " + plain +
        "}, {\"name\": \"ts_plain_1\", \"columns\": 8, \"tile_count\": 64, " + plain + "}, " + reactive + "]}";
    GameDataProject assets;
    std::string error;
    if (!Manifest_Parse(manifest, Folder().Path(), &assets, &error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // Only these four asset lists are taken over, which leaves the objects and scripts added above
    // as they are.
    Project().shaders = assets.shaders;
    Project().textures = assets.textures;
    Project().texturePageEntries = assets.texturePageEntries;
    Project().tileSets = assets.tileSets;

    int32_t w = 0, h = 0;
    const std::vector<uint32_t> scene = SceneCells(&w, &h);
    struct Layer {
        const char* name;
        int32_t tileSet, width, height;
        std::vector<uint32_t> cells;
    };
    // Each cell list holds width x height entries, and 0 is an empty cell. The third cell of
    // "tiny" is tile 1 with the mirror and flip bits set; "foreign" uses tile set 0 rather than
    // the reactive one.
    const Layer layers[] = {{"Tiles_1", 2, w, h, scene},
                            {"tiny", 2, 3, 1, {1, 0, 1 | 0x10000000u | 0x20000000u}},
                            {"bare", 2, 2, 1, {0, 0}},
                            {"foreign", 0, 2, 1, {1, 1}}};
    // Ids rise from 10 while depths fall from 100, so no two layers share either, and a later
    // layer lies in front of an earlier one.
    int32_t id = 10, depth = 100;
    for (const Layer& tiles : layers) {
        RoomChunkLayer layer;
        layer.name = tiles.name;
        layer.id = id++;
        layer.depth = depth--;
        layer.type = 4;
        layer.tileSet = tiles.tileSet;
        layer.width = tiles.width;
        layer.height = tiles.height;
        layer.cells = tiles.cells;
        Room().layers.push_back(layer);
    }
    if (!Start()) return false;
    SetNumber(InstanceOf("QV"), "cam_x", 0);
    SetNumber(InstanceOf("QV"), "cam_y", 0);
    SetNumber(InstanceOf("QV"), "cam_w", 256);
    SetNumber(InstanceOf("QV"), "cam_h", 144);
    // The End Step's pause gate reads these of the manager.
    SetNumber(InstanceOf("QV"), "is_system_paused", 0);
    SetNumber(InstanceOf("QV"), "pause_frames", 0);
    // The manager's callback lists the updating root joins.
    const std::string lists = RunOn(InstanceOf("QV"), [] {
        for (const char* name : kManagerLists) Variable_SetByName(name, ConstArray());
    });
    EXPECT_EQ(lists, "");
    if (!lists.empty()) return false;
    // What the manager's room start does: the glint map of the room.
    const std::string glint = RunOn(nullptr, [] { game::glint_room(); });
    EXPECT_EQ(glint, "");
    return glint.empty();
}

void ReactiveDrawGame::SetUp()
{
    if (PlaceholderTiles()) {
        ASSERT_TRUE(Boot(true));
        return;
    }
    if (sharedGame == nullptr) {
        // Stored before Boot runs, so that TearDownTestSuite also frees a game whose boot failed.
        auto* stage = new Stage;
        sharedGame = stage;
        sharedBooted = stage->Boot(false);
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
}

void ReactiveDrawGame::TearDown()
{
    EXPECT_EQ(RunOn(nullptr, [&] {
                  for (int32_t id : made_) {
                      // A test may already have destroyed its instance, hence the check.
                      if (instance_exists(integer(id)).Truth()) instance_destroy(integer(id));
                  }
              }),
              "");
    made_.clear();
}

void ReactiveDrawGame::TearDownTestSuite()
{
    // The pointer is still null in a suite whose tests boot their own games; deleting null does
    // nothing.
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

CInstance* ReactiveDrawGame::MakeReactive(const std::string& layer,
                                          const std::vector<std::pair<const Var*, Value>>& vars)
{
    int32_t id = -1;
    EXPECT_EQ(RunOn(nullptr, [&] {
                  // The settings travel with the creation call, so the variables are in place
                  // before the Create event runs. The instance itself goes on "front_layer"; lyr
                  // only names the tile layer it works with.
                  const Value settings = Struct({{lyr, Value::String(layer)}});
                  for (const auto& [name, value] : vars) settings[*name] = value;
                  id = instance_create_layer(0, 0, "front_layer"_s, game::obj_block_react, settings).Int();
              }),
              "");
    made_.push_back(id);
    return InstanceById(id);
}

std::string ReactiveDrawGame::Numbers(const Value& array)
{
    std::string out;
    char text[32];
    for (int32_t i = 0; i < array.ArrayLength(); ++i) {
        // Whole numbers come out without a decimal point and others with up to six significant
        // digits: 3 gives "3", 0.5 gives "0.5".
        std::snprintf(text, sizeof text, "%g", array[i].get().Real());
        out += (i == 0 ? "" : " ") + std::string(text);
    }
    return out;
}

std::string ReactiveDrawGame::BufferBytes(const Value& buffer)
{
    const IBuffer* b = Buffer_GetByIndex(buffer.Int());
    if (b == nullptr || b->m_pData == nullptr) return std::string();
    // The explicit length keeps zero bytes, which a plain C string would end at.
    return std::string(reinterpret_cast<const char*>(b->m_pData), b->m_Size);
}

// Saves the current event before overwriting it, and the destructor puts it back, so passes can
// nest and the event is restored however the scope is left.
ReactiveDrawGame::EventPass::EventPass(int32_t type, int32_t number)
    : type_(EventContext.event_type), number_(EventContext.event_number)
{
    EventContext.event_type = type;
    EventContext.event_number = number;
}

ReactiveDrawGame::EventPass::~EventPass()
{
    EventContext.event_type = type_;
    EventContext.event_number = number_;
}

CInstance* ReactiveDrawGame::GlobalInstance()
{
    return Object_AsInstance(GlobalObject);
}

// A struct with a message yields that text; any other thrown value, including a struct without
// one, is converted to a string.
std::string ReactiveDrawGame::MessageOf(const Value& exception)
{
    if (exception.IsStruct()) {
        const Value text = struct_get_from_hash(exception, message);
        if (!text.IsUndefined()) return text.Text();
    }
    return string_of(exception).Text();
}

std::string RunModel(const std::vector<std::string>& arguments)
{
    std::string joined;
    // The arguments become one space-separated string, so an argument containing a space looks the
    // same as two.
    for (const std::string& a : arguments) joined += (joined.empty() ? "" : " ") + a;
    return PythonPeer::Run(ReadFile(LH_ISLANDS_MODEL), {joined});
}

} // namespace reactive_draw_test
