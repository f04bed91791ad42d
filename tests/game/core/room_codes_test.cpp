// Rooms and levels: the stage room test over rooms named for each rule (odd
// names among them, which no save may stumble on), the zone scans of the
// sample's zone rooms against a python3 count of their sources, the level
// data pack they fill and its per-zone lists, the room code of the current
// room, and the cursor and rooms from names and numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"

namespace room_codes_test {

namespace {

using namespace kit;
using save_test::Class;

// Checks how room names, the save cursor and the per-level counts fit together, by calling the
// game's functions inside Run and comparing the texts collected there. The stage test starts with
// a made-up list of rooms; the others start the sample, and two of them also boot to the title and
// create a manager object for the code under test to read. The cursor is the world_id and level_id
// pair on the SaveFile class and counts from 0, while room names count from 1, so cursor 0 1 means
// rm_w1_l2. Several tests carry state from one step to the next, so the order of their steps and
// cases matters.
Var world_id{"world_id"}, level_id{"level_id"}, world{"world"}, level{"level"}, subzone{"subzone"},
    active_slot{"active_slot"}, level_data{"level_data"}, Save{"Save"}, Generate{"Generate"}, Encode{"Encode"};
Var blocks_count{"blocks_count"}, enemies_count{"enemies_count"}, max_combo_potential{"max_combo_potential"},
    total_onions{"total_onions"}, total_cartridges{"total_cartridges"}, onions{"onions"},
    onions_collected{"onions_collected"}, onions_cashout{"onions_cashout"}, onions_spawned{"onions_spawned"},
    deaths{"deaths"}, time{"time"}, blocks_destroyed{"blocks_destroyed"}, zone_index{"zone_index"};
Var GetZoneOnionsSpawned{"GetZoneOnionsSpawned"}, GetZoneOnionsCashedOut{"GetZoneOnionsCashedOut"},
    GetZoneOnionsCollected{"GetZoneOnionsCollected"}, GetZoneTotalOnionsCollected{"GetZoneTotalOnionsCollected"},
    GetTotalOnionsCollected{"GetTotalOnionsCollected"}, AddToCurrentOnionCount{"AddToCurrentOnionCount"},
    AddToOnionsSpawned{"AddToOnionsSpawned"}, AddToOnionsCashedOut{"AddToOnionsCashedOut"},
    AddToTotalOnionsCollected{"AddToTotalOnionsCollected"}, AddToLevelOnionsCollected{"AddToLevelOnionsCollected"},
    FlushOnionsSpawned{"FlushOnionsSpawned"}, FlushCurrentOnionsCashedOut{"FlushCurrentOnionsCashedOut"},
    FlushLevelOnionsCollected{"FlushLevelOnionsCollected"}, FlushTotalOnionsCollected{"FlushTotalOnionsCollected"};

Builtin room_goto{"room_goto"};
Builtin instance_create_depth{"instance_create_depth"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin json_stringify{"json_stringify"};
Builtin asset_get_index{"asset_get_index"};
Builtin string_of{"string"};
Builtin variable_struct_remove{"variable_struct_remove"};
Builtin struct_get_names{"struct_get_names"};
Builtin array_sort{"array_sort"};

// Gives strings as they are and other values through the string builtin, so an undefined result
// can be compared as the text "undefined".
std::string Text(const Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

// Counts arrive as reals, and std::to_string on a double would print 5.000000. The cast drops the
// fraction, so this suits whole numbers alone.
std::string Whole(const Value& v)
{
    return std::to_string(static_cast<int64_t>(v.Real()));
}

// There is no common SetUp, because the stage test must start with its own list of rooms while the
// other tests start the sample.
class RoomCodesTest : public save_test::SaveGame {};

TEST_F(RoomCodesTest, AStageRoomIsToldFromItsNameAlone)
{
    struct Case {
        const char* name;
        bool stage;
    };
    // The table pairs near misses: rm_master_gator is a stage and rm_master is not, the ending _99
    // passes and _100 fails, _x7 passes and _zz fails. The prefix must be lower case, yet
    // rm_Shrewy_2 and rm_Fishpig count.
    const std::vector<Case> cases = {
        {"rm_boot", false},       {"rm_w1_l1_00", true},      {"rm_w0_l0_01", true},     {"rm_w3_l3_03", true},
        {"rm_shrewy", true},      {"rm_master_gator", true},  {"rm_brimble", true},      {"rm_fishpig", true},
        {"rm_Shrewy_2", true},    {"rm_Fishpig", true},       {"rm_master", false},      {"rm_w1_b1_00", false},
        {"rm_w1_l1", false},      {"rm_title", false},        {"rm_lvl_select", false},  {"RM_w1_l1_00", false},
        {"xx_w1_l1_00", false},   {"rm_w1_l1_99", true},      {"rm_w1_l1_100", false},   {"rm_w1_l1_x7", true},
        {"rm_wild_lake_02", true}, {"rm", false},             {"rm_w1_l1_zz", false},    {"rm__l1_00", false},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back(c.name);
    // The rooms are created in table order, so a room's index is the index of its case. The loop
    // below relies on that when it builds a RoomAsset from i.
    ASSERT_TRUE(StartWithRooms(names));
    for (size_t i = 0; i < cases.size(); ++i) {
        // Starting from the wrong answer makes the comparison fail if Run stops before the result
        // is assigned.
        bool stage = !cases[i].stage;
        EXPECT_EQ(Run([&] { stage = game::check_if_stage(RoomAsset{static_cast<int32_t>(i)}).Truth(); }), "")
            << cases[i].name;
        EXPECT_EQ(stage, cases[i].stage) << cases[i].name;
    }
    // Every save walks every room: one odd name must not stop it.
    std::string levels;
    EXPECT_EQ(Run([&] {
                  const Value slot = New(game::SaveSlotDataV2);
                  // Generate goes through the same odd names, and the Encode and Save that follow
                  // must also finish without an error.
                  slot[Generate]();
                  slot[Encode]();
                  Class(game::SaveFile)[Save]();
                  const Value names = struct_get_names(slot[level_data]);
                  array_sort(names, true);
                  levels = json_stringify(names).Text();
              }),
              "");
    // Twelve rooms pass the test but ten levels result, since rm_w1_l1_00, _99 and _x7 share the
    // level rm_w1_l1. The number at the end is cut off, so rm_Shrewy_2 becomes rm_Shrewy. Capitals
    // sort before small letters.
    EXPECT_EQ(levels, "[\"rm_Fishpig\",\"rm_Shrewy\",\"rm_brimble\",\"rm_fishpig\",\"rm_master_gator\","
                      "\"rm_shrewy\",\"rm_w0_l0\",\"rm_w1_l1\",\"rm_w3_l3\",\"rm_wild_lake\"]");
}

TEST_F(RoomCodesTest, TheZoneScansCountWhatTheContentPlaces)
{
    ASSERT_TRUE(StartSample());
    const std::vector<std::string> rooms = {"rm_w1_l1_00", "rm_w1_l1_01", "rm_w1_l1_02", "rm_w1_l1_03"};
    // The model takes the content folder first and then the rooms, in the order in which the loop
    // below visits them.
    std::vector<std::string> arguments = {LH_GAME_CONTENT};
    arguments.insert(arguments.end(), rooms.begin(), rooms.end());
    const std::string expected = save_test::RunModel("zone_counts.py", arguments);
    std::string got, level;
    ASSERT_EQ(Run([&] {
                  // z serves as the zone number and as the index into rooms, so the list must hold
                  // the zones of rm_w1_l1 in order, starting at 00.
                  for (size_t z = 0; z < rooms.size(); ++z) {
                      const Value pack = New(game::LevelDataPack);
                      // This scan finds the room from level code and zone and fills the pack. The
                      // one below takes the full room name, so the same room is counted along two
                      // paths.
                      const Value found = game::room_zone_get_collectables("rm_w1_l1"_s, static_cast<double>(z), pack);
                      // The second scan gets a plain struct with its counters set to 0 beforehand,
                      // including total_onions, which in a LevelDataPack is a list by zone and not
                      // a number.
                      const Value whole = Struct({{blocks_count, 0},
                                                  {enemies_count, 0},
                                                  {max_combo_potential, 0},
                                                  {total_onions, 0},
                                                  {total_cartridges, 0}});
                      game::room_get_collectables_from_code(Value::String(rooms[z]), whole);
                      // The line must match the model's output word for word. Carts appear twice
                      // because the zone scan and the room scan each report their own count.
                      got += rooms[z] + " blocks " + Whole(pack[blocks_count]) + " enemies " +
                             Whole(pack[enemies_count]) + " feeders " + Whole(pack[max_combo_potential]) +
                             " zone_carts " + Whole(pack[total_cartridges]) + " room_carts " +
                             Whole(whole[total_cartridges]) + " onions " + Whole(whole[total_onions]) + "\n";
                      // The remarks added here and below have no counterpart in the model's text,
                      // so any disagreement between the scans makes the comparison with expected
                      // fail.
                      if (!found) got += "(not found)\n";
                      if (whole[blocks_count] != pack[blocks_count] ||
                          whole[max_combo_potential] != pack[max_combo_potential]) {
                          got += "(the scans differ)\n";
                      }
                      // A third function counts the carts alone and must agree with the number the
                      // full scan put into the pack.
                      if (game::room_zone_get_cartridges("rm_w1_l1"_s, static_cast<double>(z)) != pack[total_cartridges]) {
                          got += "(the cart count differs)\n";
                      }
                  }
                  // The level: its zones summed up to the first without a room.
                  const Value pack = game::ini_level_data(0, 0);
                  level = Whole(pack[blocks_count]) + " " + Whole(pack[enemies_count]) + " " +
                          Whole(pack[max_combo_potential]) + " " + Whole(pack[total_cartridges]);
              }),
              "");
    EXPECT_EQ(got, expected);
    // The sums are taken from the model's lines and not from the game's, so the level total is
    // checked against an independent count.
    int blocks = 0, enemies = 0, feeders = 0, carts = 0;
    for (size_t at = 0; at < expected.size();) {
        const size_t end = expected.find('\n', at);
        char name[32];
        int b, e, f, zc, rc, o;
        // Seven fields are the name and six numbers; a line that does not give all of them is
        // skipped. The width 31 leaves room for the terminator in name. Room carts and onions are
        // read but not summed.
        if (std::sscanf(expected.c_str() + at, "%31s blocks %d enemies %d feeders %d zone_carts %d room_carts %d onions %d",
                        name, &b, &e, &f, &zc, &rc, &o) == 7) {
            blocks += b, enemies += e, feeders += f, carts += zc;
        }
        // Moves past the line break, or to the end when the last line has none, which is what ends
        // the loop.
        at = end == std::string::npos ? expected.size() : end + 1;
    }
    EXPECT_EQ(level, std::to_string(blocks) + " " + std::to_string(enemies) + " " + std::to_string(feeders) + " " +
                         std::to_string(carts));
    // Guards against a hollow pass: if nothing were found, zeros would agree with zeros above.
    EXPECT_NE(blocks, 0) << "the sample's zone rooms place blocks";
    EXPECT_EQ(carts, 5) << "a level places five carts, the race finish's among them";

    std::vector<std::string> more;
    ASSERT_EQ(Run([&] {
                  const Value pack = New(game::LevelDataPack);
                  // Zone 10 has no room, so the scan answers undefined and leaves the new pack's
                  // counters at 0.
                  more.push_back(Text(game::room_zone_get_collectables("rm_w1_l1"_s, 10, pack)) + " " +
                                 Whole(pack[blocks_count]));
                  more.push_back(Text(game::room_get_collectables_from_code("rm_nowhere"_s, pack)));
                  // The table's count of carts replaces the counted one; a
                  // boss level has no zone rooms.
                  more.push_back(Whole(game::ini_level_data(2, 2)[total_cartridges]));
                  const Value boss = game::ini_level_data(0, 4);
                  more.push_back(Whole(boss[blocks_count]) + " " + Whole(boss[total_cartridges]));
                  // Here world and level count from 1, unlike in ini_level_data: 2, 1, 3 is
                  // rm_w2_l1_03. A zone without a room, such as 12, gives -1.
                  more.push_back(Whole(game::get_room_from_code(2, 1, 3)) + " " + Whole(game::get_room_from_code(2, 1, 12)) +
                                 " " + Whole(game::get_room_from_code(1, 1, 0)));
              }),
              "");
    EXPECT_EQ(more, (std::vector<std::string>{"undefined 0", "undefined", "4", "0 0",
                                              std::to_string(game::rm_w2_l1_03.index) + " -1 " +
                                                  std::to_string(game::rm_w1_l1_00.index)}));
}

TEST_F(RoomCodesTest, ThePackKeepsItsOnionsByZone)
{
    ASSERT_TRUE(StartSample());
    // The game manager made below starts once the save data is loaded.
    ASSERT_TRUE(Boot(game::rm_title));
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  // The pack is not told a zone by its caller; it goes by zone_index on this
                  // manager, which the zone helper sets.
                  const Value manager = instance_create_depth(0, 0, 0, game::QV);
                  auto zone = [&](double z) { manager[zone_index] = z; };
                  // Prints the four lists in a fixed order, total, collected, cashed out and
                  // spawned, followed by the plain onions count.
                  auto lists = [](const Value& pack) {
                      std::string out;
                      for (const Var* list : {&total_onions, &onions_collected, &onions_cashout, &onions_spawned}) {
                          out += std::string(json_stringify(pack[*list]).Text()) + " ";
                      }
                      return out + Whole(pack[onions]);
                  };
                  const Value pack = New(game::LevelDataPack);
                  got.push_back(lists(pack));
                  std::string zero;
                  // Zone 0 is in the fresh lists and zone 5 lies beyond their end. Four getters
                  // for two zones must give eight zeros, without an error for the missing entry.
                  for (double z : {0.0, 5.0}) {
                      zone(z);
                      for (const Var* get : {&GetZoneOnionsSpawned, &GetZoneOnionsCashedOut, &GetZoneOnionsCollected,
                                             &GetZoneTotalOnionsCollected}) {
                          zero += Whole(pack[*get]());
                      }
                  }
                  got.push_back(zero);
                  zone(2);
                  // Adding in zone 2 extends the list from one entry to three, with 0 for zone 1.
                  // That it ends at zone 2 also shows that the reads at zone 5 did not lengthen
                  // it.
                  pack[AddToOnionsSpawned](5);
                  got.push_back(std::string(json_stringify(pack[onions_spawned]).Text()) + " " +
                                Whole(pack[GetZoneOnionsSpawned]()) + " " + Whole(pack[GetTotalOnionsCollected]()));
                  // A pick-up of a spawned onion, as add_onions makes it.
                  pack[AddToCurrentOnionCount](1);
                  // The spawned entry of zone 2 goes from 5 to 6 and its total from 0 to 1, while
                  // the collected and cashed-out lists keep their single entry.
                  pack[AddToTotalOnionsCollected](1);
                  pack[AddToOnionsSpawned](1);
                  got.push_back(lists(pack));
                  zone(1);
                  pack[AddToLevelOnionsCollected](3);
                  pack[AddToOnionsCashedOut](4);
                  // The overall total sums the zones: 0 for zone 0, 7 for zone 1 and 1 for zone 2
                  // make 8. The 3 and the 4 are in other lists and do not enter it.
                  pack[AddToTotalOnionsCollected](7);
                  got.push_back(Whole(pack[GetTotalOnionsCollected]()));
                  // Death in zone 1: only that zone starts over.
                  zone(1);
                  pack[onions] = 0;
                  // Together the flushes put zone 1's collected 3, cashed-out 4 and total 7 back
                  // to 0. The entries stay in the lists, and zone 2 keeps its total of 1 and its 6
                  // spawned.
                  pack[FlushCurrentOnionsCashedOut]();
                  pack[FlushLevelOnionsCollected]();
                  pack[FlushOnionsSpawned]();
                  pack[FlushTotalOnionsCollected]();
                  got.push_back(lists(pack));
                  // Flushing a zone the lists have not reached changes nothing.
                  zone(9);
                  // The lists must not be extended to zone 9 either, so the text is the same as
                  // the one before.
                  pack[FlushTotalOnionsCollected]();
                  got.push_back(lists(pack));
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{
                       "[0.0] [0.0] [0.0] [0.0] 0",
                       "00000000",
                       "[0.0,0.0,5.0] 5 0",
                       "[0.0,0.0,1.0] [0.0] [0.0] [0.0,0.0,6.0] 1",
                       "8",
                       "[0.0,0.0,1.0] [0.0,0.0] [0.0,0.0] [0.0,0.0,6.0] 0",
                       "[0.0,0.0,1.0] [0.0,0.0] [0.0,0.0] [0.0,0.0,6.0] 0",
                   }));
}

TEST_F(RoomCodesTest, TheRoomCodeIsTheCursorAndTheZoneTheRoomsNameGives)
{
    ASSERT_TRUE(StartSample());
    ASSERT_TRUE(Boot(game::rm_title));
    struct Case {
        int world, level; // the cursor: rm_w1_l2, or the boss level rm_shrewy
        const char* room;
        const char* code;
    };
    // World and level come from the cursor even when the room is another level's. Only the zone
    // depends on the room: 99 for the title, 0 for the boss room, and 2101 for rm_w2_l1_01, the
    // digits of its name run together.
    const std::vector<Case> cases = {
        {0, 1, "rm_w1_l2_03", "0 1 3"}, {0, 1, "rm_w1_l2_00", "0 1 0"},   {0, 1, "rm_title", "0 1 99"},
        {0, 1, "rm_w2_l1_01", "0 1 2101"}, {0, 4, "rm_shrewy", "0 4 0"},
    };
    // The level rooms' pieces read the game manager as they start: one is
    // made, and its start-up's way back to the title taken, before the cases.
    ASSERT_EQ(Run([] { instance_create_depth(0, 0, 0, game::QV); }), "");
    ASSERT_EQ(Run([] { room_goto(game::rm_title); }), "");
    // The change of room needs frames to take effect; these let the manager's start-up and the
    // return to the title finish before the first case.
    RunFrames(5);
    for (const Case& c : cases) {
        ASSERT_EQ(Run([&] { room_goto(asset_get_index(Value::String(c.room))); }), "");
        RunFrames(2);
        // Being fatal, this stops the test if the change of room did not happen, as a code read in
        // the wrong room would say nothing about the case.
        ASSERT_EQ(CurrentRoomName(), c.room);
        std::string code, kept;
        ASSERT_EQ(Run([&] {
                      const Value file = Class(game::SaveFile);
                      // The cursor is set after the room has been entered, so get_room_code sees
                      // the case's values whatever happened on the way in.
                      file[world_id] = c.world;
                      file[level_id] = c.level;
                      // The level's record is taken out first, so finding one afterwards shows
                      // that get_room_code put it back. Level 4 is the boss level, whose key is
                      // its own name and not a world and level code.
                      variable_struct_remove(file[active_slot][level_data], c.level == 4 ? "rm_shrewy"_s : "rm_w1_l2"_s);
                      const Value r = game::get_room_code();
                      code = Whole(r[world]) + " " + Whole(r[level]) + " " + Whole(r[subzone]);
                      kept = variable_struct_get(file[active_slot][level_data],
                                                 c.level == 4 ? "rm_shrewy"_s : "rm_w1_l2"_s)
                                     .IsUndefined()
                                 ? "no record"
                                 : "a record";
                  }),
                  "");
        EXPECT_EQ(code, c.code) << c.room;
        // The record is expected in all cases, the title included, since it belongs to the
        // cursor's level and not to the room.
        EXPECT_EQ(kept, "a record") << c.room;
    }
}

TEST_F(RoomCodesTest, TheCursorIsSetFromALevelRoomsName)
{
    ASSERT_TRUE(StartSample());
    struct Case {
        const char* name;
        const char* cursor;
    };
    // The order matters, because the cursor carries over: rm_title and w5 name no level and must
    // leave the values of the case before them. rm_w3_l1 works without a zone, and rm_w0_l0_00
    // gives 0 0 and not -1 -1.
    const std::vector<Case> cases = {
        {"rm_w2_l3_01", "1 2"}, {"rm_title", "1 2"}, {"rm_w1_b1_00", "0 0"}, {"rm_w3_l1", "2 0"},
        {"w5", "2 0"},          {"rm_w0_l0_00", "0 0"},
    };
    for (const Case& c : cases) {
        std::string cursor;
        // The sample is started once, before the loop, so each call begins with the cursor the
        // previous name left.
        EXPECT_EQ(Run([&] {
                      game::set_level_id_from_room(Value::String(c.name));
                      const Value file = Class(game::SaveFile);
                      cursor = Whole(file[world_id]) + " " + Whole(file[level_id]);
                  }),
                  "")
            << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
    }
}

} // namespace

} // namespace room_codes_test
