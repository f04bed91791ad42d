// World 2's three levels, four parts each: every pre-create unit stores its
// table's values in their kinds and nothing else (the tables are
// machine-readable copies one folder up); the parts as the sample ships
// them bind each unit to an instance of an object its row names, place the
// instances the code names as pieces fit for their readers, hold the
// level's onions, blocks and carts, chain their exits inside the level and
// end the level in its cage, and each runs 60 frames without a script
// error.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Types.h"
#include "gen/AssetIds.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/rooms/levels/LevelRoomsGame.h"
#include "tests/game/rooms/levels/RoomTables.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace world2_rooms_test {
namespace {

using namespace kit;
using namespace room_tables;
using room_tables::Member; // not the kit's member reader

constexpr uint64_t kObjectTag = 0x1000000, kRoomTag = 0x1000003, kInstanceTag = 0x4000001;

// The parts in room order, from room 28 on; each level is four of them.
constexpr const char* kRooms[] = {"rm_w2_l1_00", "rm_w2_l1_01", "rm_w2_l1_02", "rm_w2_l1_03",
                                  "rm_w2_l2_00", "rm_w2_l2_01", "rm_w2_l2_02", "rm_w2_l2_03",
                                  "rm_w2_l3_00", "rm_w2_l3_01", "rm_w2_l3_02", "rm_w2_l3_03"};
constexpr int32_t kFirstRoom = 28;

// The level table's designer figures for each part: the onions placed
// there and its blocks.
struct PartCounts {
    int onions, blocks;
};
constexpr PartCounts kCounts[] = {{163, 46}, {167, 98}, {173, 87}, {151, 42}, {119, 67},  {181, 130},
                                  {164, 157}, {100, 173}, {112, 42}, {178, 119}, {220, 59}, {188, 205}};
constexpr int kCartsPerLevel = 5;

Builtin object_get_name_b{"object_get_name"}, room_goto_b{"room_goto"}, instance_number_b{"instance_number"},
    asset_get_tags_b{"asset_get_tags"}, exception_unhandled_handler_b{"exception_unhandled_handler"},
    layer_get_all_elements_b{"layer_get_all_elements"}, layer_get_all_b{"layer_get_all"},
    layer_get_element_type_b{"layer_get_element_type"}, room_get_info_b{"room_get_info"},
    asset_get_index_b{"asset_get_index"}, object_is_ancestor_b{"object_is_ancestor"}, layer_get_id_b{"layer_get_id"};
Var object_index_v{"object_index"}, instances_v{"instances"}, SignalBus_v{"SignalBus"}, TriggerBus_v{"TriggerBus"},
    variable_follow_v{"variable_follow"}, views_v{"views"}, wview_v{"wview"}, hview_v{"hview"};

std::string Table(const char* room) { return std::string(LH_LEVEL_ROOM_TABLES) + "/" + room + ".json"; }

// Whether the cell holds the value in the kind the table gives ("self":
// the instance itself, as a struct value, not a reference); what it holds
// otherwise.
std::string Mismatch(const RValue* cell, const Assignment& a, const CInstance* instance)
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
    } else if (a.kind == "infinity") {
        same = cell->Kind() == KIND_NUMBER && std::isinf(cell->val) && cell->val > 0;
    } else if (a.kind == "self") {
        same = cell->Kind() == KIND_STRUCT && cell->pObj == Instance_AsObject(const_cast<CInstance*>(instance));
    } else {
        const uint64_t tag = a.kind == "room" ? kRoomTag : a.kind == "object" ? kObjectTag : kInstanceTag;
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

class World2RoomUnits : public game_test::GameFixture {};

TEST_F(World2RoomUnits, EveryUnitStoresExactlyItsRowsValuesInTheirKinds)
{
    AddObject("obj_piece");
    std::vector<std::pair<std::string, Row>> placed;
    std::vector<std::unique_ptr<Doc>> docs;
    // Ids clear of every id the rows name, so no reference finds a piece.
    int32_t id = 200001;
    for (const char* room : kRooms) {
        docs.push_back(std::make_unique<Doc>(Table(room)));
        ASSERT_NE(docs.back()->root, nullptr);
        int64_t expected = 0;
        for (Row& row : Rows(*docs.back())) {
            EXPECT_EQ(row.n, expected++) << room << ": the rows run from n 0 without gaps";
            Place("obj_piece", 0, 0, id++, "qvl_RoomCC_" + std::string(room) + "_" + std::to_string(row.n) + "_PreCreate");
            placed.emplace_back(room, std::move(row));
        }
    }
    ASSERT_EQ(placed.size(), 39u + 99u + 60u) << "the three levels' 39, 99 and 60 instances";
    ASSERT_TRUE(Start());
    id = 200001;
    for (const auto& [room, row] : placed) {
        CInstance* instance = InstanceById(id++);
        ASSERT_NE(instance, nullptr);
        std::set<std::string> vars;
        for (const Assignment& a : row.set) {
            vars.insert(a.var);
            const int32_t slot = Code_Variable_Find(a.var.c_str());
            const RValue* cell = slot < 0 ? nullptr : Instance_AsObject(instance)->FindSlot(slot);
            EXPECT_EQ(Mismatch(cell, a, instance), "") << room << " n " << row.n << " " << a.var << " (" << a.kind << " "
                                                       << json_object_to_json_string(a.value) << ")";
        }
        EXPECT_EQ(VariableCount(instance), vars.size()) << room << " n " << row.n << ": variables beyond its row";
    }
}

// ---- the parts as the sample ships them ----------------------------------------------

class World2RoomsShipped : public level_rooms::LevelRoomsGame {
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
    // What the room's stored design places, as the level's rating counts
    // it: an onion is one, a stack 500; a block anything made from BLOCK.
    struct Placed {
        double onions = 0, blocks = 0, carts = 0;
        double view_width = 0, view_height = 0;
    };
    Placed PlacedIn(int32_t index)
    {
        Placed p;
        OnManager([&] {
            const Value info = room_get_info_b(RoomAsset{index}, true, true, true, false, false, false);
            const Value view = Value(Value(info[views_v])[0]);
            p.view_width = Value(view[wview_v]).Real();
            p.view_height = Value(view[hview_v]).Real();
            const Value placed = info[instances_v];
            for (int64_t i = 0; i < placed.ArrayLength(); ++i) {
                const Value object = asset_get_index_b(Value(placed[i])[object_index_v]);
                if (object == Value(game::obj_onion) || object == Value(game::obj_onion_triggered)) p.onions += 1;
                if (object == Value(game::obj_onion_stack)) p.onions += 500;
                if (object_is_ancestor_b(object, game::BLOCK).Truth()) p.blocks += 1;
                if (object == Value(game::obj_game)) p.carts += 1;
            }
        });
        return p;
    }
    double Count(const ObjectAsset& object)
    {
        double n = 0;
        OnManager([&] { n = instance_number_b(object).Real(); });
        return n;
    }
};

// What may stand where a unit names an instance: a trigger is a piece with a
// "pressed" signal, a followed instance one the zone rides.
const std::map<std::string, std::set<std::string>> kReaders = {
    {"button_inst", {"obj_button", "obj_sensor_region"}},
    {"trigger_button", {"obj_button", "obj_sensor_region"}},
    {"variable_follow", {"obj_moving_platform"}},
};

TEST_F(World2RoomsShipped, EachPartBindsItsUnitsHoldsItsCountsAndRunsCleanly)
{
    ASSERT_TRUE(BootSample());
    // The game's own handler of an uncaught error records it and ends the
    // process as a success: without it the error fails the program.
    OnManager([] { exception_unhandled_handler_b(undefined); });
    double carts = 0;
    // Each group's objects, and those its rows were given.
    std::map<std::string, std::set<std::string>> groups, used;
    for (int32_t part = 0; part < 12; ++part) {
        const char* room = kRooms[part];
        const int32_t index = kFirstRoom + part;
        const bool last = part % 4 == 3;
        SCOPED_TRACE(room);
        Doc file(std::string(LH_GAME_CONTENT) + "/rooms/" + room + ".json");
        Doc table(Table(room));
        ASSERT_NE(file.root, nullptr);
        ASSERT_NE(table.root, nullptr);
        // The room file: the id of each instance with code, by its n.
        std::map<int64_t, int32_t> idOfN;
        json_object* list = Member(file.root, "instances");
        for (size_t i = 0; i < json_object_array_length(list); ++i) {
            json_object* entry = json_object_array_get_idx(list, i);
            if (json_object* n = Member(entry, "n"))
                idOfN[json_object_get_int64(n)] = static_cast<int32_t>(json_object_get_int64(Member(entry, "id")));
        }

        ConsoleCapture console;
        ASSERT_TRUE(Enter(index, room));
        const std::vector<Row> rows = Rows(table);
        EXPECT_EQ(idOfN.size(), rows.size()) << "instances with code beyond the table";
        for (const Row& row : rows) {
            ASSERT_EQ(idOfN.count(row.n), 1u) << "n " << row.n;
            CInstance* instance = InstanceById(idOfN[row.n]);
            ASSERT_NE(instance, nullptr) << "n " << row.n;
            const std::string object = ObjectOf(instance);
            bool allowed = false;
            for (const std::string& o : row.objects) allowed = allowed || o == object;
            EXPECT_TRUE(allowed) << "n " << row.n << " is an " << object;
            if (!row.label.empty()) {
                groups[row.label].insert(row.objects.begin(), row.objects.end());
                used[row.label].insert(object);
            }
            for (const Assignment& a : row.set) {
                if (a.kind == "instance") {
                    CInstance* named = InstanceById(static_cast<int32_t>(json_object_get_int64(a.value)));
                    ASSERT_NE(named, nullptr) << "n " << row.n << " " << a.var << " names an instance the room lacks";
                    EXPECT_EQ(kReaders.at(a.var).count(ObjectOf(named)), 1u)
                        << "n " << row.n << " " << a.var << " names an " << ObjectOf(named);
                }
                // An exit leads to the next part of its own level.
                if (a.var == "next_room") {
                    EXPECT_FALSE(last);
                    EXPECT_EQ(json_object_get_int64(a.value), index + 1);
                }
            }
        }

        // Its counts as the level table gives them, and the level's carts.
        const Placed placed = PlacedIn(index);
        EXPECT_EQ(placed.onions, kCounts[part].onions);
        EXPECT_EQ(placed.blocks, kCounts[part].blocks);
        carts += placed.carts;
        // The view, the two instance layers and the solids the player stands on.
        EXPECT_EQ(placed.view_width, 256);
        EXPECT_EQ(placed.view_height, 144);
        for (const char* layer : {"front_layer", "Instances"}) {
            double id = -1;
            OnManager([&] { id = layer_get_id_b(Value::String(layer)).Real(); });
            EXPECT_NE(id, -1) << layer;
        }
        EXPECT_GT(Count(game::obj_solid), 0);
        EXPECT_EQ(Count(game::obj_tumbo), 1);
        // Parts 00-02 leave by their one exit; part 03 by the cage, whose
        // paused sequence makes it and whose drop waits on a sensor.
        EXPECT_EQ(Count(game::obj_level_goto), last ? 0 : 1);
        EXPECT_EQ(Count(game::obj_level_cage_drop), last ? 1 : 0);
        if (last) {
            EXPECT_GE(Count(game::obj_sensor_region), 1);
            double sequences = 0;
            OnManager([&] {
                const Value layers = layer_get_all_b();
                for (int64_t l = 0; l < layers.ArrayLength(); ++l) {
                    const Value elements = layer_get_all_elements_b(layers[l]);
                    for (int64_t e = 0; e < elements.ArrayLength(); ++e) {
                        if (layer_get_element_type_b(elements[e]).Real() == LayerElement_Sequence) ++sequences;
                    }
                }
            });
            EXPECT_EQ(sequences, 1) << "the cage sequence";
            EXPECT_EQ(carts, kCartsPerLevel) << "the level's carts";
            carts = 0;
        }
        // The biome its plants take.
        std::string tags;
        OnManager([&] {
            const Value list = asset_get_tags_b(RoomAsset{index});
            for (int64_t t = 0; t < list.ArrayLength(); ++t) tags += std::string(Value(list[t]).Text()) + " ";
        });
        EXPECT_EQ(tags, part < 8 ? "beach " : "sewer ");

        // Long enough for every piece to start its Step and Draw paths (a
        // second of play); the pieces' own suites run them further.
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(RunFrames(1)) << "frame " << frame;
        // The named pieces as their readers found them: a geyser's trigger
        // bus is its button's, a cannon's button answers, a zone still
        // rides its mover.
        for (const Row& row : rows) {
            CInstance* reader = InstanceById(idOfN[row.n]);
            for (const Assignment& a : row.set) {
                if (a.kind != "instance") continue;
                const auto named = static_cast<int32_t>(json_object_get_int64(a.value));
                if (a.var == "trigger_button") {
                    const Value bus = Get(reader, TriggerBus_v), own = Get(InstanceById(named), SignalBus_v);
                    EXPECT_TRUE(bus.IsStruct() && own.IsStruct() && bus.v.pObj == own.v.pObj) << "n " << row.n;
                } else if (a.var == "button_inst") {
                    EXPECT_FALSE(console.Contains("instance " + std::to_string(named) + " keeps no SignalBus")) << "n " << row.n;
                } else {
                    EXPECT_TRUE(Get(reader, variable_follow_v) == Value(instance_ref(named))) << "n " << row.n;
                }
            }
        }
        // The cage is the sequence's own: its track made it.
        if (last) {
            EXPECT_EQ(Count(game::obj_cage), 1);
            ExpectTheCageDrops();
        }
        EXPECT_FALSE(console.Contains("ERROR")) << console.Text();
        EXPECT_EQ(CurrentRoomName(), room) << "the part is still playing";
    }
    // Every object of a group stands somewhere in the world.
    for (const auto& [label, objects] : groups) EXPECT_EQ(used[label], objects) << label;
}

} // namespace
} // namespace world2_rooms_test
