// The twelve rooms of world 3's three levels: every pre-create unit stores
// exactly its table's values in their kinds (the tables are machine-readable
// copies beside this file), on a small game; then the rooms as the sample
// ships them, on one booted game: each unit on an instance of an object its
// row names, the instances the code names placed and fit for their readers,
// the parts' onions, blocks and carts, the exits that chain each level's
// parts and the cage that ends it, and 60 frames of each room without a
// script error.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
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

namespace w3_rooms_test {
namespace {

using namespace kit;
using namespace room_tables;
using room_tables::Member; // not the kit's member reader

constexpr const char* kRooms[] = {"rm_w3_l1_00", "rm_w3_l1_01", "rm_w3_l1_02", "rm_w3_l1_03",
                                  "rm_w3_l2_00", "rm_w3_l2_01", "rm_w3_l2_02", "rm_w3_l2_03",
                                  "rm_w3_l3_00", "rm_w3_l3_01", "rm_w3_l3_02", "rm_w3_l3_03"};
// A layer element that plays a sequence.
constexpr double kSequenceElement = 8;
constexpr uint64_t kObjectTag = 0x1000000, kSpriteTag = 0x1000001, kRoomTag = 0x1000003, kScriptTag = 0x1000005,
                   kInstanceTag = 0x4000001;

Builtin object_get_name_b{"object_get_name"}, room_goto_b{"room_goto"},
    exception_unhandled_handler_b{"exception_unhandled_handler"}, instance_number_b{"instance_number"},
    instance_find_b{"instance_find"},
    layer_get_id_b{"layer_get_id"}, layer_get_all_elements_b{"layer_get_all_elements"},
    layer_get_element_type_b{"layer_get_element_type"}, layer_sequence_get_sequence_b{"layer_sequence_get_sequence"},
    collision_point_b{"collision_point"};
Var object_index_v{"object_index"}, name_v{"name"}, next_room_v{"next_room"}, id_v{"id"}, x_v{"x"}, y_v{"y"},
    instance_v{"instance"}, trigger_bus_v{"TriggerBus"}, signal_bus_v{"SignalBus"}, blocks_count_v{"blocks_count"},
    enemies_count_v{"enemies_count"}, max_combo_potential_v{"max_combo_potential"}, total_onions_v{"total_onions"},
    total_cartridges_v{"total_cartridges"}, rope_len_v{"rope_len"}, cam_h_v{"cam_h"};

std::string Table(const std::string& room) { return std::string(LH_W3_ROOM_TABLES) + "/" + room + ".json"; }

// A value as a table writes it: its kind ("real", "int", "bool", "text",
// "infinity", "self", "object", "sprite", "room", "instance", "script",
// "array") and the JSON payload.
struct Form {
    std::string kind;
    json_object* value;
};

Form FormOf(json_object* value)
{
    Form f{"", nullptr};
    json_object_object_foreach(value, kind, payload)
    {
        f = {kind, payload};
    }
    return f;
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
    case KIND_ARRAY: held << "array of " << (cell.pArray == nullptr ? 0 : cell.pArray->Length()); break;
    default: held << std::hex << cell.v64; break;
    }
    return held.str();
}

// "" when the cell holds the value in the table's kind; what it holds
// otherwise. A script reference's name is checked by the caller, which runs
// game code.
std::string Mismatch(const RValue* cell, const Form& f, ZQObjectBase* self)
{
    if (cell == nullptr) return "no such variable";
    bool same = false;
    auto ref = [&](uint64_t tag) {
        const uint64_t payload = tag << 32 | static_cast<uint32_t>(json_object_get_int64(f.value));
        return cell->Kind() == KIND_REF && static_cast<uint64_t>(cell->v64) == payload;
    };
    if (f.kind == "real") {
        same = cell->Kind() == KIND_NUMBER && cell->val == json_object_get_double(f.value);
    } else if (f.kind == "infinity") {
        same = cell->Kind() == KIND_NUMBER && std::isinf(cell->val) && cell->val > 0;
    } else if (f.kind == "int") {
        same = cell->Kind() == KIND_INT64 && cell->v64 == json_object_get_int64(f.value);
    } else if (f.kind == "bool") {
        same = cell->Kind() == KIND_BOOL && (cell->val != 0) == static_cast<bool>(json_object_get_boolean(f.value));
    } else if (f.kind == "text") {
        same = cell->Kind() == KIND_STRING && std::string(cell->pStr->text) == json_object_get_string(f.value);
    } else if (f.kind == "self") {
        same = cell->Kind() == KIND_STRUCT && cell->pObj == self;
    } else if (f.kind == "object") {
        same = ref(kObjectTag);
    } else if (f.kind == "sprite") {
        same = ref(kSpriteTag);
    } else if (f.kind == "room") {
        same = ref(kRoomTag);
    } else if (f.kind == "instance") {
        same = ref(kInstanceTag);
    } else if (f.kind == "script") {
        same = cell->Kind() == KIND_REF && static_cast<uint64_t>(cell->v64) >> 32 == kScriptTag;
    } else if (f.kind == "array") {
        const size_t count = json_object_array_length(f.value);
        if (cell->Kind() != KIND_ARRAY || cell->pArray == nullptr || static_cast<size_t>(cell->pArray->Length()) != count)
            return Held(*cell);
        for (size_t i = 0; i < count; ++i) {
            const std::string inner =
                Mismatch(cell->pArray->At(static_cast<int32_t>(i)), FormOf(json_object_array_get_idx(f.value, i)), self);
            if (!inner.empty()) return "element " + std::to_string(i) + ": " + inner;
        }
        same = true;
    } else {
        return "the table's kind " + f.kind + " is unknown";
    }
    return same ? "" : Held(*cell);
}

const RValue* Cell(CInstance* instance, const std::string& var)
{
    const int32_t slot = Code_Variable_Find(var.c_str());
    return slot < 0 ? nullptr : Instance_AsObject(instance)->FindSlot(slot);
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

class W3RoomUnits : public game_test::GameFixture {};

TEST_F(W3RoomUnits, EveryUnitStoresExactlyItsRowsValuesInTheirKinds)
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
    ASSERT_EQ(placed.size(), 60u + 112u + 121u) << "the three levels' tables";
    ASSERT_TRUE(Start());
    id = 100001;
    std::set<const RValueArray*> arrays;
    for (const auto& [room, row] : placed) {
        CInstance* instance = InstanceById(id++);
        ASSERT_NE(instance, nullptr);
        const std::string where = room + " n " + std::to_string(row.n);
        std::set<std::string> names;
        for (const Assignment& a : row.set) {
            names.insert(a.var);
            const RValue* cell = Cell(instance, a.var);
            EXPECT_EQ(Mismatch(cell, Form{a.kind, a.value}, Instance_AsObject(instance)), "")
                << where << " " << a.var << " (" << a.kind << " " << json_object_to_json_string(a.value) << ")";
            if (cell == nullptr) continue;
            // A script reference carries the script's function id, scripts
            // being numbered from 100000 on.
            if (a.kind == "script") {
                const std::string name = json_object_get_string(a.value);
                const FunctionRefInfo* script = name == "spawn_dropped_onions" ? &qvl_Script_spawn_dropped_onions_ref
                                                                               : &qvl_Script_spawn_hidden_cart_ref;
                EXPECT_GE(script->id, 100000) << name;
                EXPECT_EQ(static_cast<int64_t>(cell->v64 & 0xFFFFFFFF), script->id) << where << " " << a.var << " names " << name;
            }
            // Each array literal is made anew for its instance.
            if (a.kind == "array" && cell->Kind() == KIND_ARRAY) {
                EXPECT_TRUE(arrays.insert(cell->pArray).second) << where << " " << a.var << " shares its array";
            }
        }
        EXPECT_EQ(VariableCount(instance), names.size()) << where << ": variables beyond its row";
    }
    EXPECT_EQ(arrays.size(), 2u + 1u + 5u) << "the onion drops' [5, 1] and the sensor regions' [object 234]";
}

// ---- the rooms as the sample ships them ----------------------------------------------

// What a part holds: its onions and blocks (the level table's subzone
// records) and the carts it places.
struct PartCounts {
    const char* room;
    double onions, blocks, carts;
};
constexpr PartCounts kCounts[] = {
    {"rm_w3_l1_00", 31, 95, 1},  {"rm_w3_l1_01", 11, 105, 1}, {"rm_w3_l1_02", 21, 88, 1}, {"rm_w3_l1_03", 50, 66, 2},
    {"rm_w3_l2_00", 110, 26, 1}, {"rm_w3_l2_01", 54, 33, 1},  {"rm_w3_l2_02", 24, 20, 1}, {"rm_w3_l2_03", 22, 16, 2},
    {"rm_w3_l3_00", 60, 103, 1}, {"rm_w3_l3_01", 66, 47, 0},  {"rm_w3_l3_02", 75, 37, 0}, {"rm_w3_l3_03", 591, 61, 1},
};

class W3RoomsShipped : public level_rooms::LevelRoomsGame {
protected:
    bool Enter(const std::string& name)
    {
        OnManager([&] { room_goto_b(RoomAsset{RoomIndex(name)}); });
        for (int guard = 0; guard < 20 && CurrentRoomName() != name; ++guard) {
            if (!RunFrames(1)) return false;
        }
        return CurrentRoomName() == name;
    }
    static int32_t RoomIndex(const std::string& name)
    {
        for (size_t i = 0; i < std::size(kRooms); ++i) {
            if (name == kRooms[i]) return static_cast<int32_t>(41 + i);
        }
        return -1;
    }
    // The live instances of an object (children included), by id.
    std::vector<CInstance*> All(const Value& object)
    {
        std::vector<CInstance*> out;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value count = instance_number_b(object);
                      for (Value i = 0; i < count; ++i) out.push_back(InstanceById(static_cast<int32_t>(
                                                             Value(Value(instance_find_b(object, i))[id_v]).Real())));
                  }),
                  "");
        return out;
    }
};

TEST_F(W3RoomsShipped, EachPartHoldsItsPiecesCountsAndEndAndPlaysCleanly)
{
    ASSERT_TRUE(BootSample());
    // The game's own handler of an uncaught error records it and ends the
    // process as a success: without it the error fails the program.
    OnManager([] { exception_unhandled_handler_b(undefined); });
    EXPECT_EQ(game::rm_w3_l1_00.index, 41);
    EXPECT_EQ(game::rm_w3_l2_00.index, 45);
    EXPECT_EQ(game::rm_w3_l3_00.index, 49);

    // The counts, from each room's stored design as the level-clear
    // screen and the level table read it.
    double levelCarts[3] = {0, 0, 0};
    for (size_t i = 0; i < std::size(kCounts); ++i) {
        const PartCounts& part = kCounts[i];
        SCOPED_TRACE(part.room);
        double onions = -1, blocks = -1, carts = -1;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value whole = Struct({{blocks_count_v, 0},
                                                  {enemies_count_v, 0},
                                                  {max_combo_potential_v, 0},
                                                  {total_onions_v, 0},
                                                  {total_cartridges_v, 0}});
                      game::room_get_collectables_from_code(Value::String(part.room), whole);
                      onions = Value(whole[total_onions_v]).Real();
                      blocks = Value(whole[blocks_count_v]).Real();
                      carts = Value(whole[total_cartridges_v]).Real();
                  }),
                  "");
        EXPECT_EQ(onions, part.onions);
        EXPECT_EQ(blocks, part.blocks);
        EXPECT_EQ(carts, part.carts);
        levelCarts[i / 4] += carts;
    }
    EXPECT_EQ(levelCarts[0], 5);
    EXPECT_EQ(levelCarts[1], 5);
    // The third level places two and hides two in multiblock regions.
    EXPECT_EQ(levelCarts[2], 2);

    int32_t hiddenCarts = 0;
    // Per choice of objects a row may leave to the layout (keyed by those
    // objects, in name order): the rows that offer it, whether a table names
    // it as a group (critter, geyser, on-time piece ...) and the objects
    // placed on its rows; and every object placed on a row of the world.
    struct Choice {
        bool group = false;
        size_t rows = 0;
        std::map<std::string, size_t> placed;
    };
    std::map<std::vector<std::string>, Choice> choices;
    std::set<std::string> placedOnRows;
    for (size_t r = 0; r < std::size(kRooms); ++r) {
        const std::string room = kRooms[r];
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
        std::set<int64_t> named;
        size_t triggerRows = 0;
        for (const Row& row : Rows(table)) {
            ASSERT_EQ(idOfN.count(row.n), 1u) << "n " << row.n;
            CInstance* instance = InstanceById(static_cast<int32_t>(idOfN[row.n]));
            ASSERT_NE(instance, nullptr) << "n " << row.n;
            std::string object;
            EXPECT_EQ(RunOn(instance, [&] { object = Value(object_get_name_b(object_index_v)).Text(); }), "");
            bool allowed = false;
            for (const std::string& o : row.objects) allowed = allowed || o == object;
            EXPECT_TRUE(allowed) << "n " << row.n << " is an " << object;
            placedOnRows.insert(object);
            if (row.objects.size() > 1) {
                std::vector<std::string> key = row.objects;
                std::sort(key.begin(), key.end());
                Choice& choice = choices[key];
                choice.group = choice.group || !row.label.empty();
                ++choice.rows;
                ++choice.placed[object];
            }
            for (const Assignment& a : row.set) {
                if (a.kind == "instance") named.insert(json_object_get_int64(a.value));
                if (a.var == "instance") ++triggerRows;
                if (a.kind == "script" && std::string(json_object_get_string(a.value)) == "spawn_hidden_cart")
                    ++hiddenCarts;
            }
        }
        // Every instance the code names is in the room.
        for (int64_t id : named) EXPECT_NE(InstanceById(static_cast<int32_t>(id)), nullptr) << "instance " << id;

        // Each autodigger that names a trigger listens on that trigger's
        // bus, not on its own: a trigger without a bus would leave it
        // pointing one way for ever.
        size_t triggered = 0;
        for (CInstance* digger : All(game::obj_adjustable_autodigger)) {
            bool named = false, listens = false;
            EXPECT_EQ(RunOn(digger, [&] {
                          const Value trigger = Value(instance_v);
                          named = trigger != Value(noone);
                          if (named) {
                              listens = Value(trigger_bus_v) == Value(trigger[signal_bus_v]) &&
                                        Value(trigger_bus_v) != Value(signal_bus_v);
                          }
                      }),
                      "");
            if (named) {
                EXPECT_TRUE(listens) << "digger " << digger->m_ID;
            }
            triggered += named ? 1 : 0;
        }
        EXPECT_EQ(triggered, triggerRows) << "the diggers that name a trigger";

        // The part's end: parts 00-02 an exit opening right above the exit,
        // on a straight dig with no turn between, naming the next part;
        // part 03 the level cage, its drop on a sensor region.
        const std::vector<CInstance*> exits = All(game::obj_level_goto);
        const bool last = r % 4 == 3;
        if (last) {
            EXPECT_TRUE(exits.empty());
            const std::vector<CInstance*> drops = All(game::obj_level_cage_drop);
            ASSERT_EQ(drops.size(), 1u);
            bool onSensor = false, cageSequence = false;
            EXPECT_EQ(RunOn(drops[0], [&] {
                          onSensor = collision_point_b(x_v, y_v, game::obj_sensor_region, false, true) != Value(noone);
                          const Value elements = layer_get_all_elements_b(layer_get_id_b("Assets_1"_s));
                          for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
                              const Value e = elements[i];
                              if (layer_get_element_type_b(e) == kSequenceElement &&
                                  Value(Value(layer_sequence_get_sequence_b(e))[name_v]) == "seq_cage"_s)
                                  cageSequence = true;
                          }
                      }),
                      "");
            EXPECT_TRUE(onSensor);
            EXPECT_TRUE(cageSequence);
        } else {
            ASSERT_EQ(exits.size(), 1u);
            const std::vector<CInstance*> openings = All(game::obj_exit_opening);
            ASSERT_EQ(openings.size(), 1u);
            uint64_t next = 0;
            EXPECT_EQ(RunOn(exits[0], [&] { next = static_cast<uint64_t>(Value(next_room_v).v.v64); }), "");
            EXPECT_EQ(next, kRoomTag << 32 | static_cast<uint32_t>(RoomIndex(room) + 1)) << "the exit leads to the next part";
            const float ex = exits[0]->i_x, ey = exits[0]->i_y, ox = openings[0]->i_x, oy = openings[0]->i_y;
            EXPECT_EQ(ex, ox) << "the dig from the opening goes straight down";
            EXPECT_GT(ey, oy);
            for (CInstance* turn : All(game::__level_transition_direction)) {
                const bool between = std::fabs(turn->i_x - ox) < 16 && turn->i_y > oy - 16 && turn->i_y < ey + 16;
                EXPECT_FALSE(between) << "a turn at " << turn->i_x << "," << turn->i_y << " on the exit's dig";
            }
        }

        // A wrecking ball hangs below its mount: the rope it measures from
        // where the room places it is at most half the view's height, so
        // its swing stays in sight of the mount (a ball placed a screen or
        // more from its mount swung the whole floor of the part).
        for (CInstance* ball : All(game::obj_wrecking_ball)) {
            EXPECT_LE(Num(ball, rope_len_v), Num(Manager(), cam_h_v) / 2) << "ball " << ball->m_ID;
        }

        // Long enough for every piece to start its Step and Draw paths (a
        // second of play); the pieces' own suites run them further.
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(RunFrames(1)) << "frame " << frame;
        EXPECT_FALSE(console.Contains("ERROR")) << console.Text();
        EXPECT_EQ(CurrentRoomName(), room) << "the room is still playing";
        if (last) ExpectTheCageDrops();
    }
    EXPECT_EQ(hiddenCarts, 2);

    // Every object a group allows is used: placed on one of the world's
    // rows (a triggered piece's boss geyser stands on a geyser row). A group
    // of more objects than the rows that offer it, the eight critters on six
    // rows, holds as many different ones as it has rows. The water patroller
    // and the liquid adjuster, each only a group's choice here, are among them.
    std::vector<std::string> critters;
    for (const auto& [objects, choice] : choices) {
        if (!choice.group) continue;
        SCOPED_TRACE(objects.front() + " ...");
        if (std::find(objects.begin(), objects.end(), "obj_swordfish") != objects.end()) critters = objects;
        if (choice.rows < objects.size()) {
            EXPECT_EQ(choice.placed.size(), choice.rows) << "a row repeats an object while others go unused";
            continue;
        }
        for (const std::string& object : objects) EXPECT_EQ(placedOnRows.count(object), 1u) << object << " unused";
    }
    ASSERT_EQ(critters.size(), 8u);
    EXPECT_EQ(choices[critters].rows, 6u);
    EXPECT_EQ(placedOnRows.count("obj_swordfish"), 1u);
    EXPECT_EQ(placedOnRows.count("obj_liquid_adjust"), 1u);
}

} // namespace
} // namespace w3_rooms_test
