// The loader object: the boot without a save file, the answer to its own
// load only, the globals it publishes, the one room it enters, and the level
// cursor it leaves from that room's name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Files/Base/EventContext.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"
#include "tests/support/ConsoleCapture.h"

namespace loader_test {

namespace {

using namespace kit;
using save_test::Class;
using save_test::SaveFixture;

GlobalVar save_data{"save_data"}, active_save_slot{"active_save_slot"}, booted{"booted"};
Var save{"save"}, active_slot{"active_slot"}, loaded{"loaded"}, world_id{"world_id"}, level_id{"level_id"},
    room_to_enter{"room_to_enter"};
Var Load{"Load"}, loadid{"loadid"}, total_game_carts{"total_game_carts"};

Builtin instance_create_depth{"instance_create_depth"};
Builtin asset_get_index{"asset_get_index"};
Builtin ds_map_create{"ds_map_create"};
Builtin ds_map_add{"ds_map_add"};
Builtin ds_map_destroy{"ds_map_destroy"};

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LoaderTest : public save_test::SaveGame {
protected:
    // The cursor after the load, "world level".
    std::string Cursor()
    {
        std::string out;
        EXPECT_EQ(Run([&] {
                      const Value file = Class(game::SaveFile);
                      out = std::to_string(file[world_id].get().Int()) + " " + std::to_string(file[level_id].get().Int());
                  }),
                  "");
        return out;
    }
    // A new loader towards the room, answering a forced load of the file.
    bool LoadTowards(const std::string& room)
    {
        const std::string error = Run([&] {
            instance_create_depth(0, 0, 0, game::LOADEROBJ,
                                  Struct({{room_to_enter, asset_get_index(Value::String(room))}}));
            Class(game::SaveFile)[Load](true);
        });
        EXPECT_EQ(error, "");
        for (int i = 0; i < 5; ++i) {
            RunFrames(1);
            if (CurrentRoomName() == room) return true;
        }
        return false;
    }
};

TEST_F(LoaderTest, WithoutASaveFileTheGameBootsWithFreshDataAndPublishesIt)
{
    ASSERT_TRUE(StartSample());
    ConsoleCapture console;
    ASSERT_TRUE(Boot(game::rm_title));
    RunFrames(2);
    EXPECT_EQ(CurrentRoomName(), "rm_title");
    EXPECT_TRUE(console.Contains("Load failed!")) << console.Text();
    EXPECT_EQ(Count(console.Text(), "Room switch from rm_init to rm_title"), 1u) << console.Text();
    bool same_save = false, same_slot = false, is_loaded = false;
    EXPECT_EQ(Run([&] {
                  const Value file = Class(game::SaveFile);
                  same_save = Value(save_data) == file[save];
                  same_slot = Value(active_save_slot) == file[active_slot];
                  is_loaded = file[loaded].get().Truth();
              }),
              "");
    EXPECT_TRUE(same_save);
    EXPECT_TRUE(same_slot);
    EXPECT_TRUE(is_loaded);
    EXPECT_EQ(ReadSave(), "<missing>") << "the first save writes the file, not the boot";
}

TEST_F(LoaderTest, OnlyTheAnswerToItsOwnLoadIsTaken)
{
    WriteSave(SaveFixture("slot_index_7.onion"));
    ASSERT_TRUE(StartSample());
    ConsoleCapture console;
    double pending = -1;
    ASSERT_EQ(Run([&] {
                  instance_create_depth(0, 0, 0, game::LOADEROBJ, Struct({{room_to_enter, game::rm_title}}));
                  pending = Class(game::SaveFile)[loadid].get().Real();
              }),
              "");
    ASSERT_NE(pending, -1);
    // The answer to another request (a save's), successful, as the event
    // hands it to the waiting loader.
    CInstance* loader = InstanceOf("LOADEROBJ");
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(Run([&] {
                  const Value answer = ds_map_create();
                  ds_map_add(answer, "id"_s, pending + 1);
                  ds_map_add(answer, "status"_s, 1);
                  ds_map_add(answer, "error"_s, 0);
                  EventContext.async_load = answer.Int();
                  qvl_Object_LOADEROBJ_Other_72(loader, loader);
                  EventContext.async_load = -1;
                  ds_map_destroy(answer);
              }),
              "");
    bool is_loaded = true, has_booted = true;
    double still = 0;
    EXPECT_EQ(Run([&] {
                  is_loaded = Class(game::SaveFile)[loaded].get().Truth();
                  still = Class(game::SaveFile)[loadid].get().Real();
                  has_booted = booted.get().Truth();
              }),
              "");
    EXPECT_FALSE(is_loaded);
    EXPECT_FALSE(has_booted);
    EXPECT_EQ(still, pending);

    // Its own answer, in the frames that follow, finishes the load once.
    RunFrames(4);
    EXPECT_EQ(CurrentRoomName(), "rm_title");
    EXPECT_EQ(Count(console.Text(), "recent_slot_idx is 7"), 1u) << console.Text();
    EXPECT_EQ(Count(console.Text(), "Room switch from rm_init to rm_title"), 1u) << console.Text();
    double carts = 0;
    EXPECT_EQ(Run([&] { carts = active_save_slot[total_game_carts].get().Real(); }), "");
    EXPECT_EQ(carts, 6) << "the loaded file's first slot";
}

TEST_F(LoaderTest, TheCursorIsSetFromTheRoomEntered)
{
    // The world table: worlds of 5, 5, 5 and 1 levels.
    struct Case {
        const char* room;
        const char* cursor;
    };
    const std::vector<Case> cases = {
        {"rm_title", "3 0"},      // the slot's selection (7, 9) within the table
        {"rm_lvl_select", "3 0"}, {"rm_w2_l3_01", "1 2"}, {"rm_w0_l0_00", "0 0"}, {"rm_w3_b1_00", "2 0"},
        {"rm_fishpig", "2 4"},    {"rm_shrewy", "0 4"},   {"rm_master_gator", "1 4"},
        {"rm_minigame_punching", "1 4"}, // the world stays, its last level
    };
    // Empty rooms of those names, the front-end ones at their own indices:
    // the sample's level select holds instances that want a game manager,
    // which this boot does not make.
    std::vector<std::string> rooms;
    const size_t last = static_cast<size_t>(std::max({game::rm_lvl_clear.index, game::rm_lvl_select.index,
                                                      game::rm_title.index}));
    while (rooms.size() <= last) rooms.push_back("rm_filler_" + std::to_string(rooms.size()));
    rooms[0] = "rm_boot";
    rooms[game::rm_lvl_clear.index] = "rm_lvl_clear";
    rooms[game::rm_lvl_select.index] = "rm_lvl_select";
    rooms[game::rm_title.index] = "rm_title";
    for (const Case& c : cases) {
        if (std::find(rooms.begin(), rooms.end(), c.room) == rooms.end()) rooms.push_back(c.room);
    }
    ASSERT_TRUE(StartWithRooms(rooms));
    WriteSave("{\"schema_version\": 2, \"slot1\": {\"last_selected_world\": 7, \"last_selected_stage\": 9}}");
    ASSERT_TRUE(Boot(game::rm_lvl_clear));
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadTowards(c.room)) << c.room;
        EXPECT_EQ(Cursor(), c.cursor) << c.room;
    }
    // A selection within the table is taken as it is.
    WriteSave("{\"schema_version\": 2, \"slot1\": {\"last_selected_world\": 1, \"last_selected_stage\": 2}}");
    ASSERT_TRUE(LoadTowards("rm_lvl_select"));
    EXPECT_EQ(Cursor(), "1 2");
}

TEST_F(LoaderTest, ALevelRoomNameWithoutNumbersLeavesTheCursor)
{
    ASSERT_TRUE(StartWithRooms({"rm_boot", "rm_wild", "rm_w3", "rm_w2_lx_00", "rm_w2_l3_01"}));
    ConsoleCapture console;
    ASSERT_TRUE(Boot(RoomAsset{1}));
    EXPECT_EQ(CurrentRoomName(), "rm_wild");
    EXPECT_EQ(Cursor(), "0 0");
    for (const auto& [room, cursor] : std::vector<std::pair<std::string, std::string>>{
             {"rm_w3", "2 0"}, {"rm_w2_lx_00", "1 0"}, {"rm_w2_l3_01", "1 2"}, {"rm_wild", "1 2"}}) {
        ASSERT_TRUE(LoadTowards(room)) << room << console.Text();
        EXPECT_EQ(Cursor(), cursor) << room;
    }
    EXPECT_FALSE(console.Contains("unable to convert")) << console.Text();
}

} // namespace

} // namespace loader_test
