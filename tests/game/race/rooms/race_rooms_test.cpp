// The three race rooms: every pre-create unit stores its table's values in
// their kinds (the tables are machine-readable copies beside this file); the
// rooms as the sample ships them bind each unit to an instance of an object
// its row names and run 600 frames without a script error; the builder
// refuses a race room without its podium or an instance its code names.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/rooms/levels/RoomTables.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"
#include "tools/datawin/RoomMaps.h"

namespace race_rooms_test {
namespace {

using namespace kit;
using namespace room_tables;
using room_tables::Member; // not the kit's member reader

constexpr const char* kRooms[] = {"rm_w1_b1_00", "rm_w2_b1_00", "rm_w3_b1_00"};
constexpr uint64_t kSpriteTag = 0x1000001, kInstanceTag = 0x4000001;

Builtin object_get_name_b{"object_get_name"}, room_goto_b{"room_goto"},
    exception_unhandled_handler_b{"exception_unhandled_handler"};
Var object_index_v{"object_index"};

// A room's table beside the test.
std::string Table(const char* room) { return std::string(LH_RACE_ROOM_TABLES) + "/" + room + ".json"; }

// Whether the cell holds the value in the kind the table gives; what it
// holds otherwise.
std::string Mismatch(const RValue* cell, const Assignment& a)
{
    if (cell == nullptr) return "no such variable";
    bool same = false;
    if (a.kind == "real") {
        same = cell->Kind() == KIND_NUMBER && cell->val == json_object_get_double(a.value);
    } else if (a.kind == "int") {
        same = cell->Kind() == KIND_INT64 && cell->v64 == json_object_get_int64(a.value);
    } else if (a.kind == "bool") {
        same = cell->Kind() == KIND_BOOL && (cell->val != 0) == static_cast<bool>(json_object_get_boolean(a.value));
    } else if (a.kind == "text") {
        same = cell->Kind() == KIND_STRING && std::string(cell->pStr->text) == json_object_get_string(a.value);
    } else {
        const uint64_t tag = a.kind == "sprite" ? kSpriteTag : kInstanceTag;
        const uint64_t payload = tag << 32 | static_cast<uint32_t>(json_object_get_int64(a.value));
        same = cell->Kind() == KIND_REF && static_cast<uint64_t>(cell->v64) == payload;
    }
    if (same) return "";
    std::ostringstream held;
    held << "kind " << cell->Kind() << ", ";
    switch (cell->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: held << cell->val; break;
    case KIND_INT64: held << cell->v64; break;
    case KIND_STRING: held << '"' << cell->pStr->text << '"'; break;
    default: held << std::hex << cell->v64; break;
    }
    return held.str();
}

// ---- the units, each on an instance of an object of no events of its own ------------

class RaceRoomUnits : public game_test::GameFixture {};

TEST_F(RaceRoomUnits, EveryUnitStoresItsRowsValuesInTheirKinds)
{
    AddObject("obj_piece");
    std::vector<std::pair<std::string, Row>> placed;
    std::vector<std::unique_ptr<Doc>> docs;
    int32_t id = 100001;
    for (const char* room : kRooms) {
        docs.push_back(std::make_unique<Doc>(Table(room)));
        ASSERT_NE(docs.back()->root, nullptr);
        for (Row& row : Rows(*docs.back())) {
            Place("obj_piece", 0, 0, id++, "qvl_RoomCC_" + std::string(room) + "_" + std::to_string(row.n) + "_PreCreate");
            placed.emplace_back(room, std::move(row));
        }
    }
    ASSERT_EQ(placed.size(), 102u + 117u + 167u) << "the three tables, n 0-101, 0-116 and 0-166";
    ASSERT_TRUE(Start());
    id = 100001;
    for (const auto& [room, row] : placed) {
        CInstance* instance = InstanceById(id++);
        ASSERT_NE(instance, nullptr);
        for (const Assignment& a : row.set) {
            const int32_t slot = Code_Variable_Find(a.var.c_str());
            const RValue* cell = slot < 0 ? nullptr : Instance_AsObject(instance)->FindSlot(slot);
            EXPECT_EQ(Mismatch(cell, a), "") << room << " n " << row.n << " " << a.var << " (" << a.kind << " "
                                             << json_object_to_json_string(a.value) << ")";
        }
    }
}

// ---- the rooms as the sample ships them ----------------------------------------------

class RaceRoomsShipped : public manager_test::ManagerGame {
protected:
    bool Enter(const char* room)
    {
        const std::string name = room;
        OnManager([&] { room_goto_b(RoomAsset{RoomIndex(name)}); });
        for (int guard = 0; guard < 20 && CurrentRoomName() != name; ++guard) {
            if (!RunFrames(1)) return false;
        }
        return CurrentRoomName() == name;
    }
    static int32_t RoomIndex(const std::string& name)
    {
        if (name == "rm_w1_b1_00") return game::rm_w1_b1_00.index;
        if (name == "rm_w2_b1_00") return game::rm_w2_b1_00.index;
        return game::rm_w3_b1_00.index;
    }
};

TEST_F(RaceRoomsShipped, EachUnitDrivesAnInstanceItsRowNamesAndTheRoomsRunCleanly)
{
    ASSERT_TRUE(BootSample());
    // The game's own handler of an uncaught error records it and ends the
    // process as a success: without it the error fails the program.
    OnManager([] { exception_unhandled_handler_b(undefined); });
    EXPECT_EQ(game::rm_w1_b1_00.index, 14);
    EXPECT_EQ(game::rm_w2_b1_00.index, 27);
    EXPECT_EQ(game::rm_w3_b1_00.index, 40);
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        // The room file: the id of each instance with code, by its n.
        Doc file(std::string(LH_GAME_CONTENT) + "/rooms/" + room + ".json");
        Doc table(Table(room));
        ASSERT_NE(file.root, nullptr);
        std::map<int64_t, int64_t> idOfN;
        json_object* list = Member(file.root, "instances");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (json_object* n = Member(entry, "n")) idOfN[json_object_get_int64(n)] = json_object_get_int64(Member(entry, "id"));
        }

        ConsoleCapture console;
        ASSERT_TRUE(Enter(room));
        for (const Row& row : Rows(table)) {
            ASSERT_EQ(idOfN.count(row.n), 1u) << "n " << row.n;
            CInstance* instance = InstanceById(static_cast<int32_t>(idOfN[row.n]));
            ASSERT_NE(instance, nullptr) << "n " << row.n;
            std::string object;
            EXPECT_EQ(RunOn(instance, [&] { object = Value(object_get_name_b(object_index_v)).Text(); }), "");
            bool allowed = false;
            for (const std::string& o : row.objects) allowed = allowed || o == object;
            EXPECT_TRUE(allowed) << "n " << row.n << " is an " << object;
        }
        for (int frame = 0; frame < 600; ++frame) ASSERT_TRUE(RunFrames(1)) << "frame " << frame;
        EXPECT_FALSE(console.Contains("ERROR")) << console.Text();
        EXPECT_EQ(CurrentRoomName(), room) << "the room is still playing";
    }
}

// ---- the builder's refusals ------------------------------------------------------------

// A race room of world 3 with a podium at n 158 and the seven ids its code
// names, less what a case leaves out.
std::string World3Room(bool podium, int64_t without)
{
    std::string instances;
    int64_t next = 200001;
    for (int64_t n = 0; n <= 166; ++n) {
        const bool isPodium = podium && n == 158;
        instances += std::string(instances.empty() ? "" : ",\n") + "{\"id\": " + std::to_string(next++) +
                     ", \"object\": \"" + (isPodium ? "obj_race_podium" : "obj_race_crowd") + "\", \"x\": 0, \"y\": 0, \"n\": " +
                     std::to_string(n) + "}";
    }
    for (int64_t id : {113373, 113428, 113801, 113965, 113966, 113571, 113519}) {
        if (id != without) instances += ",\n{\"id\": " + std::to_string(id) + ", \"object\": \"obj_button\", \"x\": 0, \"y\": 0}";
    }
    return "{\"name\": \"rm_w3_b1_00\", \"legend\": {\"#\": \"solid\"}, \"instances\": [" + instances + "]}";
}

TEST(RaceRoomBuilder, RefusesARaceRoomWithoutItsPodiumOrANamedInstance)
{
    struct Case {
        const char* what;
        bool podium;
        int64_t without;
        const char* named; // in the message; empty: the room builds
    } cases[] = {
        {"the whole room", true, 0, ""},
        {"no podium at n 158", false, 0, "needs its podium, an obj_race_podium with n 158"},
        {"the trigger button 113571 left out", true, 113571, "names instance 113571"},
        {"the portcullis's button 113373 left out", true, 113373, "names instance 113373"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder f;
        f.Write("rooms/rm_w3_b1_00.json", World3Room(c.podium, c.without));
        f.Write("rooms/rm_w3_b1_00.txt", "....\n####\n");
        std::string error;
        json_object* room = RoomMap_Convert(f.Path(), "rooms/rm_w3_b1_00.json", 40, &error);
        if (*c.named == '\0') {
            EXPECT_NE(room, nullptr) << error;
        } else {
            EXPECT_EQ(room, nullptr);
            EXPECT_NE(error.find("rooms/rm_w3_b1_00.json: instances: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
        json_object_put(room);
    }
    // A room of another name may leave them out.
    TempFolder f;
    std::string other = World3Room(false, 113571);
    other.replace(other.find("rm_w3_b1_00"), 11, "rm_x");
    f.Write("rooms/rm_x.json", other);
    f.Write("rooms/rm_x.txt", "....\n####\n");
    std::string error;
    json_object* room = RoomMap_Convert(f.Path(), "rooms/rm_x.json", 3, &error);
    EXPECT_NE(room, nullptr) << error;
    json_object_put(room);
}

} // namespace
} // namespace race_rooms_test
