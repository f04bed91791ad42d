// The tutorial rooms, the last part of world 1's first level and the
// world's second and third levels: every pre-create unit stores its table's
// values in their kinds (the tables are machine-readable copies beside this
// file) on a small game; the rooms as the sample ships them bind each unit to
// an instance of an object its row names, place the instances the code names
// as pieces that can answer it, hold their part's onions, blocks and carts,
// chain their exits inside the level, end the level in the cage that a press
// on the sensor region drops, and run 60 frames without a script error, all
// on one booted game.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/rooms/levels/LevelRoomsGame.h"
#include "tests/game/rooms/levels/RoomTables.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"
#include "tools/datawin/CodeFragment.h"
#include "tools/datawin/ContentTables.h"
#include "tools/datawin/RoomMaps.h"

namespace level_rooms_test {
namespace {

using namespace kit;
using namespace room_tables;
using room_tables::Member; // not the kit's member reader

struct RoomInfo {
    const char* name;
    int32_t index;
    // Part 00-02's exit leads here; -1: no exit (the part ends the level).
    int32_t next;
    // The part's onions and blocks; -1 for the tutorial rooms.
    int64_t onions, blocks;
};

constexpr RoomInfo kRooms[] = {
    {"rm_w0_l0_00", 12, -1, -1, -1}, {"rm_w0_l0_01", 13, -1, -1, -1}, {"rm_w0_l1_02", 53, 16, -1, -1},
    {"rm_w0_l3_00", 54, -1, -1, -1}, {"rm_w1_l1_03", 18, -1, 701, 90}, {"rm_w1_l2_00", 19, 20, 180, 71},
    {"rm_w1_l2_01", 20, 21, 141, 87}, {"rm_w1_l2_02", 21, 22, 115, 50}, {"rm_w1_l2_03", 22, -1, 161, 107},
    {"rm_w1_l3_00", 23, 24, 318, 111}, {"rm_w1_l3_01", 24, 25, 189, 31}, {"rm_w1_l3_02", 25, 26, 163, 246},
    {"rm_w1_l3_03", 26, -1, 170, 130},
};

constexpr uint64_t kObjectTag = 0x1000000, kSpriteTag = 0x1000001, kRoomTag = 0x1000003, kScriptTag = 0x1000005,
                   kInstanceTag = 0x4000001;
constexpr double kCameraHeight = 144;

Builtin object_get_name_b{"object_get_name"}, room_goto_b{"room_goto"},
    exception_unhandled_handler_b{"exception_unhandled_handler"}, instance_number_b{"instance_number"};
Var object_index_v{"object_index"}, next_room_v{"next_room"}, y_offset_v{"y_offset"}, cam_h_v{"cam_h"},
    SignalBus_v{"SignalBus"};

std::string Table(const char* room) { return std::string(LH_LEVEL_ROOM_TABLES) + "/" + room + ".json"; }

int32_t ScriptId(const std::string& name)
{
    if (name == "spawn_dropped_onions") return qvl_Script_spawn_dropped_onions_ref.id;
    if (name == "spawn_hidden_cart") return qvl_Script_spawn_hidden_cart_ref.id;
    return -1;
}

std::string Held(const RValue& cell)
{
    std::ostringstream held;
    held << "kind " << cell.Kind() << ", ";
    switch (cell.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: held << cell.val; break;
    case KIND_INT64: held << cell.v64; break;
    case KIND_STRING: held << '"' << cell.pStr->text << '"'; break;
    default: held << std::hex << cell.v64; break;
    }
    return held.str();
}

// Whether the cell holds the value in the kind the table gives (self: the
// instance itself); what it holds otherwise.
std::string Mismatch(const RValue* cell, json_object* value, const void* self)
{
    if (cell == nullptr) return "no such variable";
    std::string kind;
    json_object* payload = nullptr;
    json_object_object_foreach(value, k, p)
    {
        kind = k;
        payload = p;
    }
    bool same = false;
    auto ref = [&](uint64_t tag, int64_t index) {
        return cell->Kind() == KIND_REF && static_cast<uint64_t>(cell->v64) == (tag << 32 | static_cast<uint32_t>(index));
    };
    if (kind == "real") {
        same = cell->Kind() == KIND_NUMBER && cell->val == json_object_get_double(payload);
    } else if (kind == "read") {
        // object 9.cam_h: the height the manager held when the unit ran.
        same = cell->Kind() == KIND_NUMBER && cell->val == kCameraHeight;
    } else if (kind == "int") {
        same = cell->Kind() == KIND_INT64 && cell->v64 == json_object_get_int64(payload);
    } else if (kind == "bool") {
        same = cell->Kind() == KIND_BOOL && (cell->val != 0) == static_cast<bool>(json_object_get_boolean(payload));
    } else if (kind == "text") {
        same = cell->Kind() == KIND_STRING && std::string(cell->pStr->text) == json_object_get_string(payload);
    } else if (kind == "infinity") {
        same = cell->Kind() == KIND_NUMBER && std::isinf(cell->val) && cell->val > 0;
    } else if (kind == "undefined") {
        same = cell->Kind() == KIND_UNDEFINED;
    } else if (kind == "self") {
        same = cell->Kind() == KIND_STRUCT && cell->pObj == self;
    } else if (kind == "sprite") {
        same = ref(kSpriteTag, json_object_get_int64(payload));
    } else if (kind == "object") {
        same = ref(kObjectTag, json_object_get_int64(payload));
    } else if (kind == "room") {
        same = ref(kRoomTag, json_object_get_int64(payload));
    } else if (kind == "instance") {
        same = ref(kInstanceTag, json_object_get_int64(payload));
    } else if (kind == "script") {
        const int32_t id = ScriptId(json_object_get_string(payload));
        same = id >= 0 && ref(kScriptTag, id);
    } else if (kind == "array") {
        if (cell->Kind() != KIND_ARRAY) return Held(*cell) + ", not an array";
        const auto length = static_cast<int32_t>(json_object_array_length(payload));
        if (cell->pArray->length != length) return "an array of " + std::to_string(cell->pArray->length);
        for (int32_t i = 0; i < length; ++i) {
            const std::string inner = Mismatch(&cell->pArray->elements[i], json_object_array_get_idx(payload, i), self);
            if (!inner.empty()) return "element " + std::to_string(i) + ": " + inner;
        }
        return "";
    } else {
        return "the table's kind \"" + kind + "\" is unknown";
    }
    return same ? "" : Held(*cell);
}

// The named variables an instance holds.
size_t VariableCount(CInstance* instance)
{
    size_t count = 0;
    Struct_ForEachMember(Instance_AsObject(instance), [&](int32_t slot, const RValue& cell) {
        if (cell.Kind() != KIND_UNSET && Code_Variable_IsNamed(slot)) ++count;
    });
    return count;
}

// ---- the units, each on an instance of an object of no events of its own ------------

class LevelRoomUnits : public game_test::GameFixture {};

TEST_F(LevelRoomUnits, EveryUnitStoresExactlyItsRowsValuesInTheirKinds)
{
    // Objects 0 .. 8 fill the indices below the game manager QV (9), which
    // goes on into the second room with its camera height; obj_piece (10)
    // takes every unit there.
    for (int i = 0; i < 9; ++i) AddObject("obj_filler_" + std::to_string(i));
    AddObject("QV", {}, "", true);
    AddObject("obj_piece");
    const int32_t manager = Place("QV", 0, 0);

    RoomChunkRoom room;
    room.name = "rm_units";
    RoomChunkLayer layer;
    layer.name = kLayerName;
    layer.id = 1;
    std::vector<std::pair<std::string, Row>> placed;
    std::vector<std::unique_ptr<Doc>> docs;
    int32_t id = 200001;
    for (const RoomInfo& info : kRooms) {
        docs.push_back(std::make_unique<Doc>(Table(info.name)));
        ASSERT_NE(docs.back()->root, nullptr);
        for (Row& row : Rows(*docs.back())) {
            RoomChunkInstance instance;
            instance.objectIndex = 10;
            instance.id = id++;
            instance.preCreationCode =
                game_test::UnitIndex("qvl_RoomCC_" + std::string(info.name) + "_" + std::to_string(row.n) + "_PreCreate");
            room.instances.push_back(instance);
            layer.instances.push_back(instance.id);
            room.creationOrder.push_back(instance.id);
            placed.emplace_back(info.name, std::move(row));
        }
    }
    ASSERT_EQ(placed.size(), 32u + 10u + 50u + 123u)
        << "the tutorial's four tables, the first level's last and the two levels' eight";
    room.layers = {layer};
    Project().rooms->push_back(room);
    Project().general.roomOrder = {0, 1};

    ASSERT_TRUE(Start());
    SetNumber(InstanceById(manager), "cam_h", kCameraHeight);
    {
        StackTraceFrameGuard frame("qvl_Object_level_rooms_test_0", 1);
        ScopeGuard scope(InstanceById(manager), InstanceById(manager), &frame.frame, nullptr);
        room_goto_b(RoomAsset{1});
    }
    for (int i = 0; i < 5 && CurrentRoomName() != "rm_units"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_units");
    // A later height is not what the spawners copied.
    SetNumber(InstanceById(manager), "cam_h", 216);
    ASSERT_TRUE(RunFrames(1));

    id = 200001;
    for (const auto& [name, row] : placed) {
        CInstance* instance = InstanceById(id++);
        ASSERT_NE(instance, nullptr);
        std::set<std::string> vars;
        for (const Assignment& a : row.set) {
            vars.insert(a.var);
            const int32_t slot = Code_Variable_Find(a.var.c_str());
            const RValue* cell = slot < 0 ? nullptr : Instance_AsObject(instance)->FindSlot(slot);
            EXPECT_EQ(Mismatch(cell, a.written, Instance_AsObject(instance)), "")
                << name << " n " << row.n << " " << a.var << " " << json_object_to_json_string(a.written);
        }
        EXPECT_EQ(VariableCount(instance), vars.size()) << name << " n " << row.n << ": variables beyond its row";
    }
}

// ---- the rooms as the sample ships them ----------------------------------------------

class LevelRoomsShipped : public level_rooms::LevelRoomsGame {
protected:
    bool Enter(int32_t index, const std::string& name)
    {
        OnManager([&] { room_goto_b(RoomAsset{index}); });
        for (int guard = 0; guard < 20 && CurrentRoomName() != name; ++guard) {
            if (!RunFrames(1)) return false;
        }
        return CurrentRoomName() == name;
    }

    std::string ObjectOf(CInstance* instance)
    {
        std::string object;
        EXPECT_EQ(RunOn(instance, [&] { object = Value(object_get_name_b(object_index_v)).Text(); }), "");
        return object;
    }

    double Count(const ObjectAsset& object)
    {
        double n = -1;
        OnManager([&] { n = Value(instance_number_b(object)).Real(); });
        return n;
    }
};

TEST_F(LevelRoomsShipped, EachRoomBindsItsUnitsHoldsItsPartAndRunsCleanly)
{
    ASSERT_TRUE(BootSample());
    // The game's own handler of an uncaught error records it and ends the
    // process as a success: without it the error fails the program.
    OnManager([] { exception_unhandled_handler_b(undefined); });
    const std::map<std::string, int32_t> indices = {
        {"rm_w0_l0_00", game::rm_w0_l0_00.index}, {"rm_w0_l0_01", game::rm_w0_l0_01.index},
        {"rm_w0_l1_02", game::rm_w0_l1_02.index}, {"rm_w0_l3_00", game::rm_w0_l3_00.index},
        {"rm_w1_l1_03", game::rm_w1_l1_03.index},
        {"rm_w1_l2_00", game::rm_w1_l2_00.index}, {"rm_w1_l2_01", game::rm_w1_l2_01.index},
        {"rm_w1_l2_02", game::rm_w1_l2_02.index}, {"rm_w1_l2_03", game::rm_w1_l2_03.index},
        {"rm_w1_l3_00", game::rm_w1_l3_00.index}, {"rm_w1_l3_01", game::rm_w1_l3_01.index},
        {"rm_w1_l3_02", game::rm_w1_l3_02.index}, {"rm_w1_l3_03", game::rm_w1_l3_03.index},
    };
    std::map<std::string, std::set<std::string>> groupUse; // group -> objects its rows are
    std::map<std::string, std::set<std::string>> groupAll;
    std::map<std::string, double> carts; // level -> carts over its parts
    for (const RoomInfo& info : kRooms) {
        SCOPED_TRACE(info.name);
        EXPECT_EQ(indices.at(info.name), info.index) << "the room's fixed place in the room order";

        Doc file(std::string(LH_GAME_CONTENT) + "/rooms/" + info.name + ".json");
        Doc table(Table(info.name));
        ASSERT_NE(file.root, nullptr);
        // The room file's entry of each instance with code, by its n.
        std::map<int64_t, json_object*> entryOfN;
        json_object* list = Member(file.root, "instances");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (json_object* n = Member(entry, "n")) entryOfN[json_object_get_int64(n)] = entry;
        }

        ConsoleCapture console;
        ASSERT_TRUE(Enter(info.index, info.name));
        std::set<int64_t> named;
        for (const Row& row : Rows(table)) {
            ASSERT_EQ(entryOfN.count(row.n), 1u) << "n " << row.n;
            json_object* entry = entryOfN[row.n];
            CInstance* instance = InstanceById(static_cast<int32_t>(json_object_get_int64(Member(entry, "id"))));
            // An emitter whose code sets only its sound keeps the kind's
            // nothing to throw, and goes in its Create: its row's values are
            // the units' test above.
            const bool emitterOnly = row.objects == std::vector<std::string>{"obj_cone_emitter"};
            if (instance == nullptr && emitterOnly &&
                std::string(json_object_get_string(Member(entry, "object"))) == "obj_cone_emitter")
                continue;
            ASSERT_NE(instance, nullptr) << "n " << row.n;
            const std::string object = ObjectOf(instance);
            bool allowed = false;
            for (const std::string& o : row.objects) allowed = allowed || o == object;
            EXPECT_TRUE(allowed) << "n " << row.n << " is an " << object;
            if (!row.label.empty()) {
                groupUse[row.label].insert(object);
                groupAll[row.label].insert(row.objects.begin(), row.objects.end());
            }
            for (const Assignment& a : row.set) {
                if (json_object* ref = Member(a.written, "instance")) named.insert(json_object_get_int64(ref));
                if (Member(a.written, "read") != nullptr) {
                    EXPECT_EQ(Num(instance, y_offset_v), Num(Manager(), cam_h_v)) << "n " << row.n;
                }
            }
        }
        // The instances the code names: in the room, each a piece with a
        // signal bus (the triggers) or one that is there to be ridden.
        for (int64_t id : named) {
            CInstance* target = InstanceById(static_cast<int32_t>(id));
            ASSERT_NE(target, nullptr) << "instance " << id;
            const std::string object = ObjectOf(target);
            if (object == "obj_moving_platform") continue;
            EXPECT_TRUE(object == "obj_button" || object == "obj_sensor_region") << id << " is an " << object;
            EXPECT_TRUE(Get(target, SignalBus_v).IsStruct()) << id << " has no signal bus";
        }

        // The part's pieces and its exit.
        if (info.onions >= 0) {
            EXPECT_EQ(Count(game::obj_onion) + 500 * Count(game::obj_onion_stack), info.onions);
            EXPECT_EQ(Count(game::obj_destructible_block), info.blocks);
            carts[std::string(info.name).substr(0, 8)] += Count(game::obj_game);
        }
        const std::vector<CInstance*> exits = Instances("obj_level_goto");
        if (info.next < 0) {
            EXPECT_TRUE(exits.empty());
        } else {
            ASSERT_EQ(exits.size(), 1u);
            EXPECT_EQ(Get(exits[0], next_room_v).Real(), info.next) << "the exit's room";
        }
        if (info.onions >= 0 && info.next < 0) ExpectTheCageDrops();

        // Long enough for every piece to start its Step and Draw paths (a
        // second of play); the pieces' own suites run them further.
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(RunFrames(1)) << "frame " << frame;
        EXPECT_FALSE(console.Contains("ERROR")) << console.Text();
        EXPECT_EQ(CurrentRoomName(), info.name) << "the room is still playing";
    }
    EXPECT_EQ(carts["rm_w1_l2"], 5);
    EXPECT_EQ(carts["rm_w1_l3"], 5);
    for (const auto& [group, all] : groupAll) EXPECT_EQ(groupUse[group], all) << "every " << group << " is used";
}

// ---- the builder's refusals ------------------------------------------------------------

// A level part: an exit (or a third digger) and two autodiggers, by their
// n, the triggers its code names, and for a last part the cage's sequence
// and its drop; less what a case leaves out.
struct PartCase {
    const char* what;
    const char* room;
    bool exit;                // the first of the three is the exit
    std::vector<int64_t> ns;  // the n of the three (-1: none)
    std::vector<int64_t> ids; // the listed triggers
    bool sequence, drop;
    const char* named; // in the message; empty: the room builds
};

std::string PartRoom(const PartCase& c)
{
    std::string instances = "{\"id\": 300000, \"object\": \"obj_tumbo\", \"x\": 8, \"y\": 8}";
    const char* objects[] = {c.exit ? "obj_level_goto" : "obj_adjustable_autodigger", "obj_adjustable_autodigger",
                             "obj_adjustable_autodigger"};
    for (size_t i = 0; i < c.ns.size(); ++i) {
        instances += ",\n{\"id\": " + std::to_string(300001 + i) + ", \"object\": \"" + objects[i] + "\", \"x\": 0, \"y\": 0" +
                     (c.ns[i] >= 0 ? ", \"n\": " + std::to_string(c.ns[i]) : std::string()) + "}";
    }
    for (int64_t id : c.ids) instances += ",\n{\"id\": " + std::to_string(id) + ", \"object\": \"obj_button\", \"x\": 0, \"y\": 0}";
    if (c.drop) instances += ",\n{\"id\": 300100, \"object\": \"obj_level_cage_drop\", \"x\": 0, \"y\": 0}";
    const std::string layers = c.sequence ? ", \"layers\": [{\"name\": \"Assets_1\", \"type\": \"assets\", \"depth\": 50, "
                                            "\"sequences\": [{\"name\": \"seq_cage\", \"index\": 1, \"x\": 0, \"y\": 0}]}]"
                                          : "";
    return std::string("{\"name\": \"") + c.room + "\", \"legend\": {\"#\": \"solid\"}" + layers + ", \"instances\": [" + instances + "]}";
}

// A mole digs a pair of holes, one on the surface and one on the layer
// "UndergroundInstances", with a light there, and reads whether
// "TilesUnderground" shows: a room that places one without those layers
// stops the game at its first burst.
// Each room file the sample ships, by its name, as the builder makes it:
// the map's instances with the listed ones.
void ForEachShippedRoom(const std::function<void(const std::string& name, json_object* room)>& body)
{
    for (const auto& file : std::filesystem::directory_iterator(std::string(LH_GAME_CONTENT) + "/rooms")) {
        if (file.path().extension() != ".json") continue;
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        std::string error;
        std::unique_ptr<json_object, int (*)(json_object*)> room(
            RoomMap_Convert(LH_GAME_CONTENT, "rooms/" + name + ".json", 0, &error), json_object_put);
        ASSERT_NE(room, nullptr) << error;
        body(name, room.get());
    }
}

TEST(ShippedRooms, ThoseWithMolesHoldTheLayersTheirHolesGoOn)
{
    int moleRooms = 0;
    ForEachShippedRoom([&](const std::string&, json_object* room) {
        bool mole = false;
        json_object* list = Member(room, "instances");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            const std::string object = json_object_get_string(Member(json_object_array_get_idx(list, i), "object"));
            mole |= object == "obj_nonty_mole_surface" || object == "obj_nonty_mole_underground";
        }
        if (!mole) return;
        ++moleRooms;
        std::set<std::string> layers;
        json_object* layerList = Member(room, "layers");
        for (size_t i = 0; i < json_object_array_length(layerList); ++i) {
            layers.insert(json_object_get_string(Member(json_object_array_get_idx(layerList, i), "name")));
        }
        EXPECT_TRUE(layers.count("UndergroundInstances"));
        EXPECT_TRUE(layers.count("TilesUnderground"));
    });
    EXPECT_GT(moleRooms, 0) << "the sample's levels place moles";
}

// Every cart a level part places can be reached from where the player
// starts: a walk over the part's tiles from one place to stand on to the
// next, climbing at most three tiles (a held jump rises 45 pixels, an
// upward punch in the air a little more) within four tiles across, or
// falling any height, comes within two tiles below it. The carts of world
// 2 and 3 once floated above platforms no jump reached from the floor, and
// their levels' carts opened the bosses after them.
TEST(ShippedRooms, EveryPlacedCartCanBeReachedFromThePlayersStart)
{
    int carts = 0;
    ForEachShippedRoom([&](const std::string& name, json_object* room) {
        // The level parts only.
        if (name.rfind("rm_w", 0) != 0 || name.find("_l") == std::string::npos) return;
        const int w = json_object_get_int(Member(room, "width")) / 16,
                  h = json_object_get_int(Member(room, "height")) / 16;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        // Each tile: 0 open, 1 solid, 2 a breakable block (stood on, or
        // punched through on the way).
        std::vector<int> grid(static_cast<size_t>(w * h), 0);
        const auto at = [&](int r, int c) -> int& { return grid[static_cast<size_t>(r * w + c)]; };
        std::vector<std::pair<int, int>> cartCells;
        int startRow = -1, startCol = -1;
        json_object* list = Member(room, "instances");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* inst = json_object_array_get_idx(list, i);
            const std::string object = json_object_get_string(Member(inst, "object"));
            const double x = json_object_get_double(Member(inst, "x")), y = json_object_get_double(Member(inst, "y"));
            json_object* xs = Member(inst, "xscale");
            json_object* ys = Member(inst, "yscale");
            const int col = static_cast<int>(std::floor(x / 16)), row = static_cast<int>(std::floor(y / 16));
            if (object == "obj_solid") {
                const double sx = xs ? json_object_get_double(xs) : 1, sy = ys ? json_object_get_double(ys) : 1;
                const int left = static_cast<int>(std::lround((x - 8 * sx) / 16)),
                          top = static_cast<int>(std::lround((y - 8 * sy) / 16));
                for (int r = std::max(top, 0); r < std::min(top + static_cast<int>(sy), h); ++r) {
                    for (int c = std::max(left, 0); c < std::min(left + static_cast<int>(sx), w); ++c) at(r, c) = 1;
                }
            } else if (object == "obj_owp" && row >= 0 && row < h && col >= 0 && col < w) {
                at(row, col) = 1;
            } else if (object.rfind("obj_destructible", 0) == 0 && row >= 0 && row < h && col >= 0 && col < w) {
                at(row, col) = 2;
            } else if (object == "obj_game") {
                cartCells.emplace_back(row, col);
            } else if (object == "obj_tumbo") {
                startRow = row;
                startCol = col;
            }
        }
        if (cartCells.empty()) return;
        ASSERT_GE(startRow, 0) << "no player";
        const auto firm = [&](int r, int c) { return r >= h || at(r, c) != 0; };
        const auto stand = [&](int r, int c) {
            return r >= 0 && r < h && c >= 0 && c < w && at(r, c) == 0 && firm(r + 1, c);
        };
        // The player digs up out of the ground at its start, then falls.
        int r0 = std::min(startRow, h - 1);
        while (r0 > 0 && at(r0, startCol) == 1) --r0;
        while (r0 + 1 < h && !firm(r0 + 1, startCol)) ++r0;
        std::set<std::pair<int, int>> reached = {{r0, startCol}};
        std::vector<std::pair<int, int>> todo = {{r0, startCol}};
        while (!todo.empty()) {
            const auto [r, c] = todo.back();
            todo.pop_back();
            for (int dc = -4; dc <= 4; ++dc) {
                for (int nr = std::max(r - 3, 0); nr < h; ++nr) {
                    if (stand(nr, c + dc) && reached.insert({nr, c + dc}).second) todo.push_back({nr, c + dc});
                }
            }
        }
        for (const auto& [r, c] : cartCells) {
            ++carts;
            bool near = false;
            for (int dr = 0; dr <= 2; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) near = near || reached.count({r + dr, c + dc}) > 0;
            }
            EXPECT_TRUE(near) << "the cart at column " << c << ", row " << r;
        }
    });
    EXPECT_GT(carts, 0) << "the sample's levels place carts";
}

TEST(LevelRoomBuilder, RefusesAPartWithoutAnIdItsCodeNamesItsExitsUnitOrItsCage)
{
    const std::vector<int64_t> ids = {106147, 106177, 106247, 106253, 106255, 106269, 106274};
    std::vector<int64_t> without = ids;
    without.pop_back();
    const PartCase cases[] = {
        {"the whole part", "rm_w1_l3_01", true, {0, 1, 2}, ids, false, false, ""},
        {"a trigger left out", "rm_w1_l3_01", true, {0, 1, 2}, without, false, false,
         "names instance 106274, which it does not list"},
        {"the exit without its unit", "rm_w1_l3_01", true, {-1, 0, 1}, ids, false, false, "the exit 300001 has no code unit"},
        {"an n skipped", "rm_w1_l3_01", true, {0, 1, 3}, ids, false, false, "without gaps: 2 is missing"},
        {"the whole last part", "rm_w1_l2_03", false, {0, 1, 2}, {}, true, true, ""},
        {"a last part without its cage's drop", "rm_w1_l2_03", false, {0, 1, 2}, {}, true, false, "an obj_level_cage_drop"},
        {"a last part without the cage sequence", "rm_w1_l2_03", false, {0, 1, 2}, {}, false, true, "a cage sequence element"},
        {"the tutorial's last part needs no cage", "rm_w0_l3_00", false, {0, 1, 2}, {101331, 101345, 101367, 101378}, false,
         false, ""},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder f;
        const std::string file = std::string("rooms/") + c.room + ".json";
        f.Write(file, PartRoom(c));
        f.Write(std::string("rooms/") + c.room + ".txt", "....\n####\n");
        std::string error;
        json_object* room = RoomMap_Convert(f.Path(), file, 25, &error);
        if (*c.named == '\0') {
            EXPECT_NE(room, nullptr) << error;
        } else {
            EXPECT_EQ(room, nullptr);
            EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
        json_object_put(room);
    }
}

// A project of two rooms whose code list holds room 1's units: n 0 and 1
// bound, and n 2 and the room's own unit as a case gives them.
TEST(LevelRoomBuilder, RefusesARoomThatLeavesAUnitOfItsCodeUnbound)
{
    struct Case {
        const char* what;
        bool thirdUnit, thirdBound, roomUnit, roomBound;
        const char* named;
    } cases[] = {
        {"every unit bound", true, true, true, true, ""},
        {"an instance unit of the list bound to nothing", true, false, false, false,
         "rooms[1] rm_w1_l2_00.instances: the code unit qvl_RoomCC_rm_w1_l2_00_2_PreCreate is bound to no instance"},
        {"the room's own unit not bound", false, false, true, false,
         "rooms[1] rm_w1_l2_00.creation_code: the room's code unit qvl_Room_rm_w1_l2_00_Create is not bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string code = "{\"name\": \"qvl_RoomCC_rm_w1_l2_00_0_PreCreate\"}, {\"name\": \"qvl_RoomCC_rm_w1_l2_00_1_PreCreate\"}";
        if (c.thirdUnit) code += ", {\"name\": \"qvl_RoomCC_rm_w1_l2_00_2_PreCreate\"}";
        if (c.roomUnit) code += ", {\"name\": \"qvl_Room_rm_w1_l2_00_Create\"}";
        std::string instances = "{\"id\": 1, \"pre_creation_code\": \"qvl_RoomCC_rm_w1_l2_00_0_PreCreate\"}, "
                                "{\"id\": 2, \"pre_creation_code\": \"qvl_RoomCC_rm_w1_l2_00_1_PreCreate\"}";
        if (c.thirdBound) instances += ", {\"id\": 3, \"pre_creation_code\": \"qvl_RoomCC_rm_w1_l2_00_2_PreCreate\"}";
        const std::string roomCode = c.roomBound ? ", \"creation_code\": \"qvl_Room_rm_w1_l2_00_Create\"" : "";
        TempFolder f;
        f.Write("fragment.json", "{\"code\": [" + code + "]}");
        json_object* root = json_tokener_parse(
            ("{\"rooms\": [{\"name\": \"rm_w1_l1_03\", \"instances\": []}, {\"name\": \"rm_w1_l2_00\"" + roomCode +
             ", \"instances\": [" + instances + "]}]}").c_str());
        ASSERT_NE(root, nullptr);
        std::string error;
        const bool applied = CodeFragment_Apply(root, f.File("fragment.json"), &error);
        if (*c.named == '\0') {
            EXPECT_TRUE(applied) << error;
        } else {
            EXPECT_FALSE(applied);
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
        json_object_put(root);
    }
}

// The room order's fixed places, and an id placed in two rooms.
TEST(LevelRoomBuilder, RefusesAFixedPlaceHoldingAnotherRoomAndAnIdPlacedTwice)
{
    struct Case {
        const char* what;
        const char* second; // the room at index 1
        int64_t secondId;   // its instance's id
        const char* named;
    } cases[] = {
        {"each room in its place", "rm_w1_l2_00", 2, ""},
        {"index 1 holding another room", "rm_w1_l2_01", 2, "fixed[0]: room 1 \"rm_w1_l2_00\" is missing"},
        {"an id in both rooms", "rm_w1_l2_00", 1, "instance id 1 is also placed in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json_object* root = json_tokener_parse(
            (std::string("{\"rooms\": [{\"name\": \"rm_w1_l1_03\", \"instances\": [{\"id\": 1}]}, {\"name\": \"") + c.second +
             "\", \"instances\": [{\"id\": " + std::to_string(c.secondId) +
             "}]}], \"fixed\": [{\"kind\": \"room\", \"index\": 1, \"name\": \"rm_w1_l2_00\"}]}")
                .c_str());
        ASSERT_NE(root, nullptr);
        TempFolder f;
        ContentOrigins origins;
        std::string error;
        const bool prepared = ContentTables_Prepare(root, f.Path(), {}, &origins, &error);
        if (*c.named == '\0') {
            EXPECT_TRUE(prepared) << error;
        } else {
            EXPECT_FALSE(prepared);
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
        json_object_put(root);
    }
}

} // namespace
} // namespace level_rooms_test
