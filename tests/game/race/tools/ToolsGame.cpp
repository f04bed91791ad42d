/*
 * Boots a sample game with "-devrec" for tests of the recording tools and puts the recorder and
 * the tools' globals back to one known state around each test. SetUp and TearDown both go through
 * ResetTools, so a test starts from the same values whatever the one before it left. The other
 * methods read tool state, delete save files and place markers, running their script code inside
 * the game.
 */
#include "tests/game/race/tools/ToolsGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Object/Instance.h"

namespace tools_test {

namespace {

Builtin layer_exists_tb{"layer_exists"}, layer_create_tb{"layer_create"}, layer_set_visible_tb{"layer_set_visible"},
    file_delete_tb{"file_delete"};
Var image_xscale_tv{"image_xscale"}, image_yscale_tv{"image_yscale"}, room_tv{"room"}, sprite_index_tv{"sprite_index"},
    mask_index_tv{"mask_index"};

} // namespace

void RecordingTools::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(StartShared(
                    [this] {
                        if (!BootSample({"-devrec"}) || !EmptyTitleRoom()) return false;
                        return RunOn(Manager(), [] {
                                   // A layer is created only where the room lacks it, at depth 0.
                                   // The loop comes before the hiding below, which needs
                                   // TilesUnderground to exist. RunOn gives an empty string when
                                   // no script error occurred, so an error here fails the boot.
                                   for (const char* name :
                                        {"RaceStage", "front_layer", "UndergroundInstances", "TilesUnderground"}) {
                                       const Value n = Value::String(name);
                                       if (!layer_exists_tb(n).Truth()) layer_create_tb(0, n);
                                   }
                                   layer_set_visible_tb(Value::String("TilesUnderground"), false);
                               }) == "";
                    },
                    {&race_test::cam_x_v, &race_test::cam_y_v, &race_test::cam_w_v, &race_test::cam_h_v,
                     &race_test::is_system_paused_v, &player_lives_v}))
        << "the suite's game did not boot";
    // Not reached when the boot fails, as the assertion above returns from SetUp.
    ResetTools();
}

void RecordingTools::TearDown()
{
    ResetTools();
    RaceGame::TearDown();
}

Value RecordingTools::World(const Var& field)
{
    Value v;
    Tool([&] { v = Value(world_g.get())[field]; });
    return v;
}

Value RecordingTools::RecField(const Var& field)
{
    // Here rec is read in the manager's own scope; ResetTools reaches the same variable through
    // game::QV.
    Value v;
    OnManager([&] { v = Value(Value(rec_v.get())[field]); });
    return v;
}

void RecordingTools::ResetTools()
{
    Tool([] {
        const Value rec = Value(game::QV)[rec_v];
        // Passing false drops the running take and its file. Clearing auto next keeps the recorder
        // from opening an automatic take in a room with a player.
        if (Value(rec[active_v]).Truth()) game::rec_stop(false);
        rec[auto_v] = false;
        rec_boost_g = Struct({{run_v, 1.15}, {jump_v, 1.15}, {hover_v, 1.15}});
        rec_boost_jump_g = 1;
        rec_hdr_g = Array();
        world_msg_g = ""_s;
        world_msg_t_g = 0;
        // Structs are held by reference, so writes through w change the global's own struct.
        const Value w = world_g;
        w[on_v] = false;
        w[spd0_v] = -1;
        w[spd_id_v] = noone;
        w[lead_v] = false;
        w[lead_rm_v] = -1;
        w[lead_dead_v] = false;
        w[q_v] = Array();
        w[st_v] = 0;
        w[cell_v] = undefined;
        w[last_v] = undefined;
        w[rm_v] = -1;
        w[seg_v] = noone;
        w[seg_box_v] = Array(0, 0, 0, 0);
        w[ends_v] = Array();
        w[base_v] = ""_s;
        w[crossed_v] = false;
        w[watch_v] = noone;
        w[watch_t_v] = 0;
    });
}

void RecordingTools::Drop(const std::string& name)
{
    // With an error code given, remove does not throw, and a file already gone is no failure.
    std::error_code ignored;
    std::filesystem::remove(SavePath(name), ignored);
}

std::string RecordingTools::RoomName()
{
    std::string n;
    Tool([&] { n = Value(room_get_name_b(Value(room_tv))).Text(); });
    return n;
}

CInstance* RecordingTools::MakeMarker(double n, const std::string& b, double cx, double cy, double xs, double ys,
                                 const std::string& vars)
{
    CInstance* m = Place(game::obj_seg, cx, cy, {{&image_xscale_tv, xs}, {&image_yscale_tv, ys}});
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(RunOn(m,
                    [&] {
                        // Set once Place has returned, so these values replace those from the
                        // object's creation. The mask follows the sprite, and xs and ys scale
                        // both.
                        seg_v = n;
                        branch_v = Value::String(b);
                        kind_v = "seg"_s;
                        vars_v = Value::String(vars);
                        sprite_index_tv = game::spr_solid;
                        mask_index_tv = game::spr_solid;
                    }),
              "");
    return m;
}

} // namespace tools_test
