// A race built in the race room rm_w1_b1_00, emptied of its own pieces,
// and run on the game's own frames (its own game: it changes rooms): the
// objects' Begin Steps hand their work to the game manager, a respawn
// resets before the ticks of the same frame, the player's finish grants the
// room's achievement and the cartridge, and the after-race wait ends in the
// wipe to the level-complete room, where the result shows.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/race/RaceGame.h"
#include "tests/support/ConsoleCapture.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

Var persistent_v{"persistent"};
Builtin instance_destroy_b{"instance_destroy"}, instance_exists_b{"instance_exists"},
    instance_activate_object_b{"instance_activate_object"};
Var GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"}, completed_v{"completed"};
Builtin static_get_b{"static_get"};
Var run_v{"run"}, current_voice_v{"current_voice"}, blend_alpha_v{"__blend_alpha"};
Builtin string_b{"string"};

// The rival's take for the rival-first race: a walk along the floor from x
// 880, two pixels a row, whose 60th row is on the finish line's box (x
// 1000-1016, y 304-400).
std::string RivalTake()
{
    std::string take;
    for (int f = 0; f < 120; ++f) {
        take += std::to_string(f) + "," + std::to_string(880 + 2 * f) +
                ",380,2,0,actor_state_normal,0,0,0,0,0,0,spr_walk,0,1\n";
    }
    return take;
}

class RaceRoom : public manager_test::ManagerGame {
protected:
    // The save's record of the level being played, as the manager's Room
    // End writes it.
    Value LevelRecord(const Var& var)
    {
        Value v;
        OnManager([&] { v = Value(Value(static_get_b(game::SaveFile))[GetMutableLevelDataViewV2]())[var]; });
        return v;
    }
    // The race room entered and emptied of its own pieces (the instances
    // its file lists, ids below 1,000,000, without their Destroy events),
    // widened to hold the course, with its layers and a floor at y 400.
    void EnterRaceRoom()
    {
        OnManager([] { room_goto(game::rm_w1_b1_00); });
        ASSERT_TRUE(RunFrames(2));
        ASSERT_EQ(CurrentRoomName(), "rm_w1_b1_00");
        const std::vector<int32_t> placed = InstanceIds();
        OnManager([&] {
            for (int32_t id : placed) {
                if (id >= 1000000) continue;
                const Value i = id;
                // A deactivated instance is out of reach of instance_destroy.
                instance_activate_object_b(i);
                if (instance_exists_b(i).Truth() && !i[persistent_v].get().Truth()) instance_destroy_b(i, false);
            }
        });
        ASSERT_TRUE(RunFrames(1));
        OnManager([] {
            for (const char* name : {"RaceStage", "front_layer"}) {
                if (!layer_exists_b(Value::String(name)).Truth()) layer_create_b(0, Value::String(name));
            }
            // The room as the sample ships it is one screen: widened to hold
            // the course, so the player does not fall out of it.
            room_width = 2000;
            room_height = 600;
        });
        for (double fx = 0; fx < 1600; fx += 64) {
            Make(game::obj_solid, fx + 32, 408, {{&image_xscale_v, 4}});
        }
    }
    // The player made at (px, py), standing, once its arrival's hit-stop is
    // over.
    CInstance* Player(double px, double py)
    {
        CInstance* p = Make(game::obj_tumbo, px, py);
        EXPECT_NE(p, nullptr);
        if (p == nullptr) return nullptr;
        Set(p, mask_index_v, game::spr_solid);
        Set(p, state_v, Value(game::actor_state_normal));
        for (int guard = 0; guard < 120 && Get(Manager(), pause_frames).Real() > 0; ++guard) {
            if (!RunFrames(1)) return nullptr;
        }
        return RunFrames(1) ? p : nullptr;
    }
    CInstance* Make(const Value& object, double px, double py, const Vars& before = {})
    {
        CInstance* made = nullptr;
        OnManager([&] {
            const Value vars = Struct({});
            for (const auto& [name, value] : before) vars[*name] = value;
            made = InstanceById(instance_create_layer(px, py, "RaceStage"_s, object, vars).Int());
        });
        return made;
    }
    Value Get(CInstance* instance, const Var& var)
    {
        Value v;
        EXPECT_EQ(RunOn(instance, [&] { v = var.get(); }), "") << var.name();
        return v;
    }
    void Set(CInstance* instance, const Var& var, const Value& value)
    {
        EXPECT_EQ(RunOn(instance, [&] { var = value; }), "") << var.name();
    }
    // The player put at (px, py) as if it had moved there in place.
    void Put(CInstance* p, double px, double py)
    {
        EXPECT_EQ(RunOn(p,
                        [&] {
                            x_v = px;
                            y_v = py;
                            xprevious_v = px;
                            yprevious_v = py;
                        }),
                  "");
    }
};

TEST_F(RaceRoom, StartGatesFinishAndTheWipeOnTheGamesFrames)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    // The room emptied of its own pieces, widened, with its floor: the test
    // lays out a course of its own, on the room's race number, and holds no
    // cartridge yet.
    EnterRaceRoom();
    if (HasFatalFailure()) return;
    OnManager([] { carts_v = Array(); });

    // The start, a gate standing and one lying, the finish at its defaults,
    // a confetti zone, the player and the rival.
    CInstance* start = Make(game::obj_race_start, 100, 352);
    CInstance* gate = Make(game::obj_race_gate, 400, 368);
    CInstance* lying = Make(game::obj_race_gate, 600, 300, {{&image_angle_v, 90}});
    CInstance* finish = Make(game::obj_race_finish, 1000, 384);
    Make(game::obj_race_confetti, 900, 200, {{&burst, 4}});
    CInstance* rival = Make(game::obj_shadow, 0, 0);
    CInstance* p = Make(game::obj_tumbo, 40, 380);
    ASSERT_NE(p, nullptr);
    Set(p, mask_index_v, game::spr_solid);
    // Standing, not digging its way up as a level's start has it.
    Set(p, state_v, Value(game::actor_state_normal));
    // The player's arrival holds a hit-stop; the race objects stand still
    // through it, and run after it.
    for (int guard = 0; guard < 120 && Get(Manager(), pause_frames).Real() > 0; ++guard) {
        EXPECT_TRUE(Get(start, gx1).IsUndefined());
        ASSERT_TRUE(RunFrames(1));
    }
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Get(start, gx1).IsUndefined()) << "the start line's tick ran from the manager's list";
    EXPECT_FALSE(Get(lying, gx1).IsUndefined());
    EXPECT_FALSE(Get(start, go).Truth());
    EXPECT_FALSE(Get(finish, scratch).Truth()) << "a race room of a numbered series";

    Put(p, 116, 380);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Get(start, go).Truth());
    Put(p, 400, 380);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Get(gate, first), Tumbo());
    ASSERT_TRUE(RunFrames(4));

    // A respawn frame: the reset runs before the ticks, so the gate the
    // player stands on is claimed afresh and the start line re-arms.
    Set(p, death_state_v, 3);
    ASSERT_TRUE(RunFrames(1));
    Set(p, death_state_v, 0);
    EXPECT_FALSE(Get(start, go).Truth());
    EXPECT_EQ(Get(gate, first), Tumbo());
    EXPECT_LE(Get(gate, snap).Real(), 2) << "claimed again, not carried over";

    // The finish, the rival still running: a win.
    ConsoleCapture console;
    Put(p, 1008, 380);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Get(finish, won).Truth());
    EXPECT_FALSE(Get(rival, won).IsUndefined());
    EXPECT_TRUE(console.Contains("ACH_RACE_1")) << console.Text();
    CInstance* results = InstanceOf("obj_race_clear");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(Get(results, cart).Truth());
    EXPECT_EQ(array_length_b(Get(Manager(), carts_v)).Int(), 1);

    // The wait of a won race without a trophy, the combo empty, then the
    // wipe, which leaves for the level-complete room.
    Put(p, 1300, 380);
    for (int guard = 0; guard < 400 && CurrentRoomName() == "rm_w1_b1_00"; ++guard) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_clear");
    ASSERT_NE(InstanceOf("obj_race_clear"), nullptr) << "the result carried into the room";
    // The dark wipe has that room's shape spawners spawn on its next update
    // there, and goes.
    for (int guard = 0; guard < 10 && InstanceOf("obj_slime_transition") != nullptr; ++guard)
        ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(InstanceOf("obj_slime_transition"), nullptr) << "the wipe went in the level-complete room";
    EXPECT_TRUE(LevelRecord(completed_v).Truth()) << "a won race completes its level";
}

// The real rival plays a take over the line before the player gets
// there: the player loses, the music goes four times as fast, nothing
// rains, the results screen holds the rival's time and titles the rival's
// win in the level-complete room, and the level's record stays not
// completed.
TEST_F(RaceRoom, TheRivalOverTheLineFirstWinsAndTheLevelStaysNotCompleted)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    Folder().Write("rival_first.csv", RivalTake());
    EnterRaceRoom();
    if (HasFatalFailure()) return;
    OnManager([] { carts_v = Array(); });
    CInstance* p = Player(900, 380);
    ASSERT_NE(p, nullptr);
    CInstance* finish = Make(game::obj_race_finish, 1000, 384);
    CInstance* rival = Make(game::obj_shadow, 880, 380, {{&run_v, "rival_first.csv"_s}});
    ASSERT_EQ(Num(finish, bbox_left_v), 1000);
    ASSERT_EQ(Num(finish, bbox_bottom_v), 400);

    // No start line: the rival sets off at once and plays its take to the
    // line while the player stands.
    for (int guard = 0; guard < 200 && !Truth(rival, done); ++guard) ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(Truth(rival, done)) << "the rival played its take to the line";
    EXPECT_EQ(Get(finish, first), Shadow());
    const double rival_time = Num(rival, tv);
    EXPECT_GT(rival_time, 0) << "the level's clock ran from the rival's start";
    EXPECT_TRUE(Get(finish, won).IsUndefined()) << "the rival's arrival decides nothing yet";
    EXPECT_EQ(InstanceOf("obj_race_clear"), nullptr);
    // The test game runs without audio, so the level track is no voice:
    // an abstract voice of the library stands in for it.
    Value voice;
    OnManager([&] {
        voice = game::PlatterAbstract(1, 1);
        Value(static_get_b(game::SoundPlayer))[current_voice_v] = voice;
    });

    Put(p, 1008, 380);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Get(finish, won).IsUndefined());
    EXPECT_FALSE(Get(finish, won).Truth());
    EXPECT_FALSE(Get(rival, won).Truth()) << "the rival is told the result";
    EXPECT_EQ(Num(finish, rain), 0);
    CInstance* lost = InstanceOf("obj_race_clear");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(Get(lost, won).Truth());
    EXPECT_FALSE(Get(lost, cart).Truth());
    EXPECT_EQ(Get(lost, him).Real(), rival_time);
    // The level voice fades at rate 4: silent and stopped a quarter of a
    // second on (15 updates), where the won race's rate 1 takes a second.
    int stopped = 0;
    for (int frame = 1; frame <= 40 && stopped == 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        OnManager([&] {
            if (!game::PlatterIsPlaying(voice).Truth()) stopped = frame;
        });
    }
    EXPECT_GE(stopped, 13) << "the update it stopped on (0: still playing after 40)";
    EXPECT_LE(stopped, 17) << "the update it stopped on (0: still playing after 40)";
    Put(p, 1300, 380);
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(Num(finish, rain), 0);
    EXPECT_EQ(array_length_b(Get(finish, confetti)).Int(), 0) << "no rain and no post bursts";

    // The rival's wait, then the wipe to the level-complete room, where the
    // screen titles the rival's win: its text is drawn, the win's is not.
    for (int guard = 0; guard < 800 && CurrentRoomName() == "rm_w1_b1_00"; ++guard) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_lvl_clear");
    lost = InstanceOf("obj_race_clear");
    ASSERT_NE(lost, nullptr) << "the result carried into the room";
    EXPECT_FALSE(Get(lost, won).Truth());
    Value rival_wins, player_wins;
    OnManager([&] {
        const Value texts = Value(Value(game::QV)[selected_lang])[race_texts];
        const auto title = [&](const Var& text) {
            return game::dozadovi(string_b("[{0}][fa_center][rainbow][wave]{1}"_s, big_font.get(), texts[text]),
                                  undefined);
        };
        rival_wins = title(velocity_wins);
        player_wins = title(clear_text);
        rival_wins[blend_alpha_v] = 0.25;
        player_wins[blend_alpha_v] = 0.25;
    });
    ASSERT_TRUE(RunFrames(1));
    OnManager([&] {
        EXPECT_EQ(Value(rival_wins[blend_alpha_v]).Real(), 1) << "the rival's win is the title";
        EXPECT_EQ(Value(player_wins[blend_alpha_v]).Real(), 0.25);
    });
    EXPECT_FALSE(LevelRecord(completed_v).Truth()) << "a lost race leaves its level not completed";
    EXPECT_EQ(array_length_b(Get(Manager(), carts_v)).Int(), 0);
}

} // namespace
} // namespace race_test
