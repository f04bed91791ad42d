// The level methods of the save file: the cursor's moves over a world table
// of three worlds of four levels, world completion, room names from the
// cursor, the entry results of the level table's levels, entering, and the
// level records handed out.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"

namespace level_navigation_test {

namespace {

using namespace kit;
using save_test::Class;

// Handles for the globals, fields and methods that the tests reach by name. Most tests follow one
// pattern: inside Run they set the cursor or the slot, call a method of the save file and copy the
// outcome into plain C++ values, which are compared outside. Run gives an empty string when the
// game code raised no error.
GlobalVar worlds{"worlds"}, leveldat{"leveldat"}, all_levels_unlocked{"all_levels_unlocked"};
Var world_id{"world_id"}, level_id{"level_id"}, active_slot{"active_slot"}, level_data{"level_data"},
    completed{"completed"}, last_selected_world{"last_selected_world"}, last_selected_stage{"last_selected_stage"},
    total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"}, levels{"levels"},
    boss_level{"boss_level"}, success{"success"}, reason{"reason"}, stage{"stage"};
Var IncrementLevel{"IncrementLevel"}, DecrementLevel{"DecrementLevel"}, IncrementWorld{"IncrementWorld"},
    DecrementWorld{"DecrementWorld"}, GetWorldCompletion{"GetWorldCompletion"}, GenerateRoomCode{"GenerateRoomCode"},
    FindRoomFromCode{"FindRoomFromCode"}, CanEnterLevel{"CanEnterLevel"}, EnterLevel{"EnterLevel"},
    ForceEnterLevel{"ForceEnterLevel"}, GetLevelDataV2{"GetLevelDataV2"},
    GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"};

Builtin variable_struct_get{"variable_struct_get"};
Builtin variable_struct_set{"variable_struct_set"};
Builtin variable_struct_remove{"variable_struct_remove"};
Builtin asset_get_index{"asset_get_index"};
Builtin string_of{"string"};
Builtin room_get_name{"room_get_name"};
Builtin room_goto{"room_goto"}, instance_create_depth{"instance_create_depth"};

// The save file's data and methods are reached through its class, so each call gives the same
// shared state; a change made through one result is seen through the next.
Value SaveFile()
{
    return Class(game::SaveFile);
}

// Indexed by world number and matching the boss levels in the table below; SetCompleted relies on
// the two agreeing.
const char* const kBosses[] = {"rm_shrewy", "rm_master_gator", "rm_fishpig"};

// Worlds of four levels each, the last its boss level.
Value FourLevelWorlds()
{
    // Worlds and levels count from 0 in the cursor but from 1 in these names: world 1, level 2 is
    // "rm_w2_l3". Level 3 is the boss level in each world.
    return Array(Struct({{levels, Array("rm_w1_l1"_s, "rm_w1_l2"_s, "rm_w1_l3"_s, "rm_shrewy"_s)},
                         {boss_level, "rm_shrewy"_s}}),
                 Struct({{levels, Array("rm_w2_l1"_s, "rm_w2_l2"_s, "rm_w2_l3"_s, "rm_master_gator"_s)},
                         {boss_level, "rm_master_gator"_s}}),
                 Struct({{levels, Array("rm_w3_l1"_s, "rm_w3_l2"_s, "rm_w3_l3"_s, "rm_fishpig"_s)},
                         {boss_level, "rm_fishpig"_s}}));
}

// Writes true or false for all three bosses, so nothing carries over from an earlier call. With
// {1}, the records of "rm_shrewy" and "rm_fishpig" become incomplete and that of "rm_master_gator"
// complete. The active slot must already hold a record for each boss.
void SetCompleted(const std::set<int>& complete)
{
    for (int w = 0; w < 3; ++w) {
        const Value record = variable_struct_get(SaveFile()[active_slot][level_data], Value::String(kBosses[w]));
        record[completed] = complete.count(w) > 0;
    }
}

class LevelNavigationTest : public save_test::SaveGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartSample());
        ASSERT_TRUE(Boot(game::rm_title));
        // Replaces the game's world table once it has booted; the tests' cursor positions count on
        // three worlds of four levels.
        ASSERT_EQ(Run([] { worlds = FourLevelWorlds(); }), "");
    }
};

TEST_F(LevelNavigationTest, TheCursorMovesThroughCompleteWorldsOnly)
{
    // The order must match the array of methods in the test body, which is indexed by these
    // values.
    enum Move { IncLevel, DecLevel, IncWorld, DecWorld };
    struct Case {
        int world, level;
        std::set<int> complete;
        Move move;
        int to_world, to_level;
        const char* returned; // "-" for the world moves, which return nothing
    };
    // The returned value tells whether a level move left its world. From world 0, level 3, one
    // step on passes the last level: with world 0 complete the cursor goes to world 1, level 0,
    // and gives true. From level 2 it stops at level 3 and gives false. World moves keep the
    // level, as from "1 1" to "2 1".
    const std::vector<Case> cases = {
        {0, 3, {0}, IncLevel, 1, 0, "true"},    // into the next, complete world
        {1, 3, {0}, IncLevel, 0, 0, "true"},    // past an incomplete world: the first
        {0, 2, {}, IncLevel, 0, 3, "false"},
        {2, 1, {0, 1, 2}, IncWorld, 0, 1, "-"}, // from the last world, complete as it is
        {1, 1, {0, 1}, IncWorld, 2, 1, "-"},
        {0, 0, {0, 1}, DecLevel, 2, 3, "true"}, // back to the first incomplete world, its last level
        {0, 0, {0}, DecLevel, 1, 3, "true"},
        {1, 2, {}, DecLevel, 1, 1, "false"},
        {1, 0, {}, DecWorld, 0, 0, "-"},
        {0, 0, {0, 1, 2}, DecWorld, 2, 0, "-"}, // all complete: the last world
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world << " " << c.level << " move " << c.move);
        std::string returned, cursor, selection;
        ASSERT_EQ(Run([&] {
                      // Completion is set before the move, as it decides which worlds the cursor
                      // may reach. The cursor is then placed directly through the fields.
                      SetCompleted(c.complete);
                      const Value file = SaveFile();
                      file[world_id] = c.world;
                      file[level_id] = c.level;
                      const Var* move[] = {&IncrementLevel, &DecrementLevel, &IncrementWorld, &DecrementWorld};
                      const Value result = file[*move[c.move]]();
                      // Undefined is sorted out before the truth test; otherwise a move that
                      // returns nothing would look like one that returns false.
                      returned = result.IsUndefined() ? "-" : (result.Truth() ? "true" : "false");
                      cursor = string_of(file[world_id]).Text() + std::string(" ") + string_of(file[level_id]).Text();
                      // The slot keeps its own copy of the selection apart from the cursor, so
                      // both are read after the move.
                      const Value slot = file[active_slot];
                      selection = string_of(slot[last_selected_world]).Text() + std::string(" ") +
                                  string_of(slot[last_selected_stage]).Text();
                  }),
                  "");
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(cursor, std::to_string(c.to_world) + " " + std::to_string(c.to_level));
        // A level move stores both; a world move the world.
        if (c.move == IncLevel || c.move == DecLevel) { EXPECT_EQ(selection, cursor); }
        // Compares the first character alone, the world, which is enough while world numbers have
        // one digit. The stage is left unchecked for world moves.
        if (c.move == IncWorld || c.move == DecWorld) { EXPECT_EQ(selection.substr(0, 1), cursor.substr(0, 1)); }
    }
}

TEST_F(LevelNavigationTest, AWorldIsCompleteWhenItsBossLevelIs)
{
    std::string got;
    ASSERT_EQ(Run([&] {
                  auto complete = [&](const Value& world) {
                      got += SaveFile()[GetWorldCompletion](world).Truth() ? "1" : "0";
                  };
                  SetCompleted({1});
                  complete(0);
                  complete(1);
                  // World 5 is outside the table of three and must give incomplete, not an error.
                  complete(5);
                  SaveFile()[world_id] = 1;
                  complete(undefined); // the cursor's world
                  // A boss level without a room counts as incomplete; a
                  // boss record that is no record is not read.
                  worlds[Value(1)][boss_level] = "rm_nowhere"_s;
                  // The entry is a bare true, so this would show if the value itself were taken
                  // for completion.
                  variable_struct_set(SaveFile()[active_slot][level_data], "rm_nowhere"_s, true);
                  complete(1);
                  // The room is a real one again, which leaves the record, now the number 7, as
                  // the sole reason for the answer.
                  worlds[Value(1)][boss_level] = "rm_master_gator"_s;
                  variable_struct_set(SaveFile()[active_slot][level_data], "rm_master_gator"_s, 7);
                  complete(1);
                  // The flag comes before any lookup: world 2 is not complete and world 5 does not
                  // exist, yet both count as complete.
                  all_levels_unlocked = true;
                  complete(2);
                  complete(5);
                  // A global, so it is put back once the two answers are taken.
                  all_levels_unlocked = false;
              }),
              "");
    // One digit per call, in order: worlds 0, 1, 5 and the cursor's give 0101, the missing room
    // and the broken record 00, and the two calls under the flag 11.
    EXPECT_EQ(got, "01010011");
}

TEST_F(LevelNavigationTest, RoomNamesComeFromTheCursor)
{
    std::vector<std::string> got;
    double found = 0;
    ASSERT_EQ(Run([&] {
                  const Value file = SaveFile();
                  file[world_id] = 0;
                  file[level_id] = 0;
                  // The arguments are the room number, the world and the level, and the numbers go
                  // into the name as given. The room number is padded to two digits, so 3 gives
                  // "03" and 12 stays "12".
                  got.push_back(file[GenerateRoomCode](3, 1, 2).Text());
                  got.push_back(file[GenerateRoomCode](12, 1, 2).Text());
                  // World and level are left out, so the cursor's 0 and 0 are used.
                  got.push_back(file[GenerateRoomCode](0).Text());
                  // Without an argument the code is built from the cursor, here "rm_w0_l0_00", and
                  // the room's index comes back; a name with no room gives -1.
                  found = file[FindRoomFromCode]().Real();
                  got.push_back(file[FindRoomFromCode]("rm_nowhere"_s) == -1 ? "none" : "found");
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{"rm_w1_l2_03", "rm_w1_l2_12", "rm_w0_l0_00", "none"}));
    EXPECT_EQ(found, game::rm_w0_l0_00.index);
}

TEST_F(LevelNavigationTest, EntryResultsOfTheLevelTable)
{
    struct Case {
        const char* code;
        double carts, thumbs;
        const char* result; // success reason stage
    };
    // The reasons seen here: 0 entry granted, 1 a code not in the level table, 2 no such room, 3
    // an entry without a requirement, 4 too few carts or thumbs. The counts sit on both sides of
    // the limit: 1 cart fails where 2 are asked and 2 pass, 19 thumbs fail where 20 are asked and
    // 20 pass. Plenty of the other kind does not help, as 50 thumbs or 100 carts show.
    const std::vector<Case> cases = {
        {"rm_w1_l2", 1, 50, "false 4 rm_w1_l2_00"}, // 2 carts asked
        {"rm_w1_l2", 2, 0, "true 0 rm_w1_l2_00"},
        {"rm_w1_b1", 100, 19, "false 4 rm_w1_b1_00"}, // 20 thumbs asked
        {"rm_w1_b1", 0, 20, "true 0 rm_w1_b1_00"},
        {"rm_shrewy", 8, 0, "true 0 rm_shrewy"}, // a boss's room is its code
        {"rm_nope", 99, 99, "false 1 -1"},
        {"rm_tubm_e", 99, 99, "false 2 -1"}, // no room of that name
        {"rm_w0_l0", 99, 99, "false 3 rm_w0_l0_00"}, // no requirement (below)
    };
    for (const Case& c : cases) {
        std::string result;
        ASSERT_EQ(Run([&] {
                      // Adds an entry with no fields, which is how the last case gets a level that
                      // is in the table and has a room but asks for nothing.
                      variable_struct_set(leveldat, "rm_w0_l0"_s, Struct({}));
                      const Value slot = SaveFile()[active_slot];
                      slot[total_game_carts] = c.carts;
                      slot[total_thumbs_up] = c.thumbs;
                      const Value r = SaveFile()[CanEnterLevel](Value::String(c.code));
                      const Value room = r[stage];
                      // The reason must be a 64-bit integer; any other kind turns into -99 and
                      // fails the comparison. The room is tested against -1 before its name is
                      // asked for, since -1 is no room.
                      result = std::string(r[success].get().Truth() ? "true " : "false ") +
                               std::to_string(r[reason].get().Kind() == KIND_INT64 ? r[reason].get().Int64() : -99) +
                               " " + (room == -1 ? "-1" : room_get_name(room).Text());
                  }),
                  "");
        EXPECT_EQ(result, c.result) << c.code << " " << c.carts << " " << c.thumbs;
    }
}

TEST_F(LevelNavigationTest, EnteringALockedLevelStaysAndForcingItGoes)
{
    // The level room's pieces read the game manager as they start: one is
    // made, and its start-up's way back to the title taken, first.
    ASSERT_EQ(Run([] { instance_create_depth(0, 0, 0, game::QV); }), "");
    ASSERT_EQ(Run([] { room_goto(game::rm_title); }), "");
    // Lets the room change asked for above take place and settle, so that a later change can come
    // only from the calls under test.
    RunFrames(5);
    // Two calls that must both leave the room alone: with 0 carts "rm_w1_l2" is locked, and
    // forcing skips the requirement but cannot help a code that leads to no room.
    ASSERT_EQ(Run([] {
                  SaveFile()[active_slot][total_game_carts] = 0;
                  SaveFile()[EnterLevel]("rm_w1_l2"_s);
                  SaveFile()[ForceEnterLevel]("rm_nope"_s);
              }),
              "");
    // A room change takes effect as frames run, so the current room is read after them; read at
    // once, it would still be the old one.
    RunFrames(2);
    EXPECT_EQ(CurrentRoomName(), "rm_title");
    // The carts are still 0, so it is the forcing that gets past the requirement.
    ASSERT_EQ(Run([] { SaveFile()[ForceEnterLevel]("rm_w1_l2"_s); }), "");
    RunFrames(2);
    EXPECT_EQ(CurrentRoomName(), "rm_w1_l2_00");
    // Two carts would open "rm_w1_l2" but fall short of the 4 asked here, so the room must stay as
    // it is.
    ASSERT_EQ(Run([] {
                  SaveFile()[active_slot][total_game_carts] = 2;
                  SaveFile()[EnterLevel]("rm_w1_l3"_s); // 4 asked
              }),
              "");
    RunFrames(2);
    EXPECT_EQ(CurrentRoomName(), "rm_w1_l2_00");
    // Now the 2 carts meet the requirement of the level the game is already in, and entering it
    // ends in that level's first room.
    ASSERT_EQ(Run([] { SaveFile()[EnterLevel]("rm_w1_l2"_s); }), "");
    RunFrames(2);
    EXPECT_EQ(CurrentRoomName(), "rm_w1_l2_00");
}

TEST_F(LevelNavigationTest, TheRecordsHandedOutAreTheSlotsOrCopiesOfThem)
{
    std::string got;
    ASSERT_EQ(Run([&] {
                  const Value file = SaveFile();
                  const Value container = file[active_slot][level_data];
                  // Taken out first, so that the next call finds no entry and has to make one.
                  variable_struct_remove(container, "rm_w2_l2"_s);
                  // Never played: a fresh record, kept in the slot.
                  const Value copy = file[GetLevelDataV2](1, 1);
                  got += string_of(copy[level_id]).Text();
                  // Read from the slot's container, not through the method, to show that asking
                  // for a copy also stored a record.
                  const Value kept = variable_struct_get(container, "rm_w2_l2"_s);
                  got += kept.IsUndefined() ? " missing" : " kept";
                  // The copy is not the slot's record.
                  copy[completed] = true;
                  // The flag was set on the copy; if the slot's record showed it too, callers
                  // could change the save by accident.
                  got += kept[completed].get().Truth() ? " shared" : " apart";
                  // The mutable view is; the cursor is the default.
                  file[world_id] = 1;
                  file[level_id] = 1;
                  // Structs compare by identity, so this holds only when the view is the very
                  // record stored in the slot. Changes made through it do reach the save.
                  got += file[GetMutableLevelDataViewV2]() == kept ? " same" : " other";
                  // An entry that is no record is replaced.
                  variable_struct_set(container, "rm_w2_l2"_s, 7);
                  // Called without arguments, so the cursor set above still picks "rm_w2_l2". The
                  // number 7 has no level_id to give, so the name shows that a new record took its
                  // place.
                  got += " " + std::string(string_of(file[GetLevelDataV2]()[level_id]).Text());
              }),
              "");
    EXPECT_EQ(got, "rm_w2_l2 kept apart same rm_w2_l2");
}

} // namespace

} // namespace level_navigation_test
