// The tools' per-frame tick on the stage: nothing without the recorder,
// the boot file's polls and log, the boost on the player's speed, and the
// segment take's start and end boxes, its save and its drop on a death;
// the lead's stop on a death and its new take after the respawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/race/tools/ToolsGame.h"

namespace tools_test {
namespace {

TEST_F(RecordingTools, TheBootFileRunsOnTheThirdTickAndEverySixtiethOnce)
{
    DebugLog log;
    Write("boot_done.txt", "old\n");
    Write("boot.txt", "# only a comment\n\n   \n");
    CInstance* p = Stand(200, -2000);
    ASSERT_NE(p, nullptr);
    RunToVt(2);
    EXPECT_EQ(ReadSave("boot.txt"), "# only a comment\n\n   \n") << "not before the third tick";
    RunToVt(3);
    EXPECT_EQ(ReadSave("boot.txt"), "<missing>");
    EXPECT_EQ(ReadSave("boot_done.txt"), "# only a comment\n\n   \n") << "the old one replaced";
    EXPECT_EQ(DebugLog::CountStarting("boot>"), 0);

    // A line whose command fails (a queue that is no array) is logged with
    // its error; the lines after it run.
    Tool([] { world_g.get()[q_v] = 5; });
    Write("boot.txt", "boost\nbogus words\nseg 7\n#seg 1\nseg off\n");
    RunToVt(59);
    EXPECT_NE(ReadSave("boot.txt"), "<missing>");
    RunToVt(60);
    EXPECT_EQ(ReadSave("boot.txt"), "<missing>");
    std::vector<std::string> got;
    for (const std::string& l : DebugLog::Lines())
        if (l.rfind("boot>", 0) == 0) got.push_back(l);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "boot> boost -> boost run 1.15 jump 1.15 hover 1.15 (off till rec lead / seg)");
    EXPECT_EQ(got[1], "boot> bogus words -> Error: unknown command bogus");
    EXPECT_EQ(got[2].rfind("boot> seg 7 -> Error: ", 0), 0u) << got[2];
    EXPECT_EQ(got[3], "boot> seg off -> seg off");
    EXPECT_EQ(QueueLength(), 0) << "the last line ran";

    // A poll that falls in a pause is missed: the file waits for the next.
    Write("boot.txt", "seg off\n");
    RunToVt(119);
    SetPaused(true);
    ASSERT_TRUE(RunFrames(1));
    SetPaused(false);
    EXPECT_EQ(Vt(), 120);
    EXPECT_EQ(ReadSave("boot.txt"), "seg off\n");
    RunToVt(180);
    EXPECT_EQ(ReadSave("boot.txt"), "<missing>");
    Drop("boot_done.txt");

    // A command file that cannot take its new name (a folder in the way)
    // runs once and is reported once, not at every poll.
    std::filesystem::create_directories(SavePath("boot_done.txt"));
    Write("boot_done.txt/keep", "x");
    Write("boot.txt", "seg off\n");
    const int before = DebugLog::CountStarting("boot>"), ran = DebugLog::CountStarting("boot> seg off -> seg off");
    RunToVt(300);
    EXPECT_EQ(ReadSave("boot.txt"), "seg off\n") << "left where it was";
    EXPECT_EQ(DebugLog::CountStarting("boot>") - before, 2) << "the report and the line, once";
    EXPECT_EQ(DebugLog::CountStarting("boot> seg off -> seg off") - ran, 1);
    std::filesystem::remove_all(SavePath("boot_done.txt"));
    Drop("boot.txt");
    Remove({p, floor_});
}

TEST_F(RecordingTools, TheBoostScalesTheBaseSpeedOnceAndTheRivalLosesItsHurtbox)
{
    CInstance* p = Stand(200, -2000);
    ASSERT_NE(p, nullptr);
    RunToVt(3);
    Set(p, spd_v, 2);
    Tool([] {
        rec_boost_g = Struct({{run_v, 1.5}, {jump_v, 1}, {hover_v, 2}});
        game::world_boost(true);
    });
    ASSERT_TRUE(RunFrames(3));
    EXPECT_DOUBLE_EQ(Num(p, spd_v), 3) << "no compounding";
    EXPECT_EQ(World(spd0_v).Real(), 2);
    Set(p, floating_tv, true);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_DOUBLE_EQ(Num(p, spd_v), 4);
    Set(p, floating_tv, false);
    Tool([] { game::world_boost(false); });
    EXPECT_DOUBLE_EQ(Num(p, spd_v), 2);

    // A rail the player grinds is marked ridden (one tick, called as the
    // time source calls it, so no grind step of the player's runs).
    CInstance* rail = Place(game::obj_rail, 600, -2600, {{&race_test::image_xscale_v, 2}});
    ASSERT_NE(rail, nullptr);
    Set(p, state_t, Value(game::actor_state_grind_torv));
    Set(p, torv_rail_tv, InstanceRef(rail));
    Tool([] { game::world_tick(); });
    Set(p, state_t, Value(game::actor_state_normal));
    Set(p, torv_rail_tv, noone);
    EXPECT_TRUE(Truth(rail, rode_v));
    Remove({p, floor_, rail});
}

TEST_F(RecordingTools, ASegmentTakeIsSavedAtAnEndBoxOnlyAfterItsStartAndDroppedOnADeath)
{
    const std::string room = RoomName();
    CInstance* p = Stand(200, -2000);
    ASSERT_NE(p, nullptr);
    RunToVt(3);
    const auto put = [&](double px) {
        Set(p, race_test::x_v, px);
        ASSERT_TRUE(RunFrames(1));
    };
    // An earlier take kept; then under way: the start box around x 300, the
    // end box around x 100.
    std::string kept_take;
    Tool([&] {
        game::rec_start();
        kept_take = Value(Value(Value(game::QV)[rec_v])[path_v]).Text();
        game::rec_stop(true);
        game::rec_start();
        const Value w = world_g;
        w[st_v] = 2;
        w[q_v] = Array(Struct({{id_v, "1"_s}, {key_v, "*"_s}, {note_v, ""_s}}));
        w[cell_v] = Value(w[q_v])[0];
        w[seg_box_v] = Array(290, -2100, 310, -1900);
        w[ends_v] = Array(Array(90, -2100, 110, -1900));
        w[base_v] = Value(Value(Value(game::QV)[rec_v])[path_v]);
        w[crossed_v] = false;
    });
    put(100);
    EXPECT_EQ(World(st_v).Real(), 2) << "an end box before the start saves nothing";
    put(300);
    EXPECT_TRUE(World(crossed_v).Truth());
    put(200);
    put(100);
    EXPECT_EQ(World(st_v).Real(), 1);
    EXPECT_EQ(QueueLength(), 0);
    Tool([] { EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("saved 1 *")); });
    EXPECT_NE(ReadSave("segs/" + room + "_1_def.csv"), "<missing>");
    Drop("segs/" + room + "_1_def.csv");
    // The raw take is gone; the latest take there is the kept one, for a
    // rival without a manifest to replay.
    Tool([&] { EXPECT_EQ(Value(game::rec_latest_path()).Text(), kept_take); });
    Drop(kept_take);

    // A death while recording: the take dropped, the job kept.
    std::string take;
    Tool([&] {
        game::rec_start();
        const Value w = world_g;
        w[st_v] = 2;
        w[q_v] = Array(Struct({{id_v, "1"_s}, {key_v, "*"_s}, {note_v, ""_s}}));
        w[cell_v] = Value(w[q_v])[0];
        take = Value(Value(Value(game::QV)[rec_v])[path_v]).Text();
        w[base_v] = Value::String(take);
    });
    CInstance* rail = Place(game::obj_rail, 600, -2600, {{&race_test::image_xscale_v, 2}});
    ASSERT_NE(rail, nullptr);
    Set(rail, rode_v, true);
    Set(p, race_test::death_state_v, 1);
    ASSERT_TRUE(RunFrames(1));
    Set(p, race_test::death_state_v, 0);
    EXPECT_FALSE(Truth(rail, rode_v)) << "a death clears the rails' rides";
    Remove({rail});
    EXPECT_EQ(World(st_v).Real(), 1);
    EXPECT_EQ(QueueLength(), 1);
    EXPECT_EQ(ReadSave(take), "<missing>");
    Tool([] { EXPECT_EQ(Value(world_msg_g.get()).Text(), std::string("SEG 1 again")); });
    Remove({p, floor_});
}

TEST_F(RecordingTools, ALeadStopsOnceOnADeathAndStartsAgainAfterTheRespawn)
{
    CInstance* p = Stand(200, -2000);
    ASSERT_NE(p, nullptr);
    RunToVt(3);
    std::string first;
    Tool([&] {
        game::world_lead();
        first = Value(Value(Value(game::QV)[rec_v])[path_v]).Text();
    });
    OnManager([] { player_lives_v = 1; });
    Set(p, race_test::death_state_v, 1);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(World(lead_dead_v).Truth());
    EXPECT_FALSE(RecField(active_v).Truth());
    const std::string stem = first.substr(0, first.size() - 4);
    EXPECT_NE(ReadSave(stem + "_died.csv"), "<missing>") << "kept as a died take";
    Set(p, race_test::death_state_v, 0);
    Set(p, state_t, Value(game::tumbo_state_spawn));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(World(lead_dead_v).Truth()) << "still respawning";
    Set(p, state_t, Value(game::actor_state_normal));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(World(lead_dead_v).Truth());
    EXPECT_TRUE(RecField(active_v).Truth());
    OnManager([] { EXPECT_EQ(player_lives_v.get(), player_lives_base_v.get()); });
    const std::string second = RecField(path_v).Text();
    EXPECT_NE(second, first);
    Tool([] { game::world_lead_off(); });
    EXPECT_EQ(ReadSave(second).rfind("#lead,1.15,1.15,1.15\r\n", 0), 0u);
    Drop(stem + "_died.csv");
    Drop(second);
    Remove({p, floor_});
}

TEST_F(RecordingTools, AToolErrorInTheTickIsLoggedOnceAndTheGameGoesOn)
{
    DebugLog log;
    const std::string manifest = "shadow_" + RoomName() + ".json";
    Write(manifest, "{ this is no json");
    CInstance* m = MakeMarker(1, "", 400, -2000, 2, 4, "B=inst_B");
    CInstance* p = Stand(200, -2000);
    ASSERT_TRUE(m && p);
    RunToVt(3);
    Set(p, state_t, Value(game::actor_state_normal));
    Tool([] {
        const Value w = world_g;
        w[q_v] = Array(Struct({{id_v, "1"_s}, {key_v, "B=1"_s}, {note_v, ""_s}}));
        w[st_v] = 1;
    });
    ASSERT_TRUE(RunFrames(5)) << "the frames go on";
    EXPECT_EQ(DebugLog::CountStarting("world_tick: "), 1) << "said once";
    EXPECT_EQ(World(st_v).Real(), 1) << "the jump did not happen";
    Drop(manifest);
    Tool([] { game::world_seg_cmd("off"_s); });
    Remove({m, p, floor_});
}

// The game run without "-devrec": the manager carries no recorder, and the
// tick leaves the message line and the boot file alone.
class ToolsWithoutRecorder : public race_test::RaceGame {};

TEST_F(ToolsWithoutRecorder, TheTickDoesNothing)
{
    CInstance* floor = MakeSolid(200, -1976, 20, 1);
    CInstance* p = MakePlayer(200, -2000);
    ASSERT_TRUE(floor && p);
    EXPECT_EQ(Run([] { game::world_say("held"_s, 50); }), "");
    WriteSave("boost 2\n", "boot.txt");
    ASSERT_TRUE(RunFrames(8));
    EXPECT_EQ(Run([] { EXPECT_EQ(Value(world_msg_t_g.get()).Real(), 50); }), "");
    EXPECT_EQ(ReadSave("boot.txt"), "boost 2\n");
    Remove({floor, p});
}

} // namespace
} // namespace tools_test
