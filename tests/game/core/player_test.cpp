// The player object on the sample game, made by the game manager of its
// title room: the fields its Create gives and ini restores, its companions
// and the rerouted main phase, the phases its Begin Step queues by life state
// and pause, the fall out of the level, the drawing flags, and the input
// sampling from pressed keys with its press histories.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/core/PlayerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace player_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;
using namespace game::core::player;

Builtin array_length_b{"array_length"}, is_int64_b{"is_int64"};
Var bbox_bottom_v{"bbox_bottom"}, depth_v{"depth"};

constexpr int32_t kKeyUp = 38, kKeyRight = 39, kKeyX = 88, kKeyZ = 90;

// The tests share one booted game (the boot is most of a test's time): the
// players a test made, their boxes and companions go at its end, and the
// manager's queues are emptied.
class PlayerTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        if (!TakeKeptGame()) {
            ASSERT_TRUE(BootSample());
        }
        ids_ = InstanceIds();
    }
    void TearDown() override
    {
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            DrainAll();
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    // A new player, made by the manager at (px, py) on the room's instance
    // layer, as a placed player would be; its ini has not run.
    CInstance* MakePlayer(double px = 100, double py = 80)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(px, py, "Instances"_s, game::obj_tumbo);
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    std::string BeginStep(CInstance* p)
    {
        return RunOn(p, [&] {
            booted = true;
            qvl_Object_obj_tumbo_Step_1(p, p);
        });
    }

    // The length of one of the manager's queues, which is then emptied.
    int32_t Drain(const Var& list)
    {
        int32_t n = -1;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      n = array_length_b(list).Int();
                      array_resize(list, 0);
                  }),
                  "");
        return n;
    }

    void DrainAll()
    {
        for (const Var* list : {&always_update_cbs, &on_wake_cbs, &tumbo_update, &respawn_cbs, &dying_cbs,
                                &death_cbs, &player_dying_cbs, &player_dead_cbs, &player_respawn_cbs}) {
            Drain(*list);
        }
    }

private:
    std::vector<int32_t> ids_;
};

struct FieldCase {
    const char* name;
    double value;
};

// The fields whose first values the states and methods rely on, after the
// Create and again after ini undoes a life's changes.
const FieldCase kFirstValues[] = {
    {"spd", 2},         {"acch", 0.3},           {"acc", 0.1},         {"grav", 0.3},
    {"float", 0.1},     {"dash_spd", 4},         {"dash_timer", 0},    {"dash_timer_max", 20},
    {"dash_timer_vert_max", 20},                 {"swmspd", 2},        {"hurt_timer_max", 15},
    {"death_timer", 30}, {"wait", 10},           {"defualt_wait", 10}, {"min_wait", 1},
    {"timrw", 45},      {"my_hitbox", -4},       {"my_hurtbox", -4},   {"pool_type", -4},
    {"ispeed", 0.1},    {"xscale", 1},           {"yscale", 1},        {"ialpha", 1},
    {"anim_scale", 1},  {"hspd", 0},             {"vspd", 0},          {"invul", 0},
    {"planespd", 3},    {"motor_p", 0.8},        {"motor_p_max", 1.5},
};

TEST_F(PlayerTest, CreateGivesTheFieldsTheirFirstValuesInTheSpawnState)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    for (const FieldCase& c : kFirstValues) EXPECT_NEAR(Number(p, c.name), c.value, 1e-9) << c.name;
    bool spawning = false, ignored = false, histories_int = false, last_is_ini_state = false;
    ASSERT_EQ(RunOn(p, [&] {
                  spawning = Value(state) == Value(game::tumbo_state_spawn);
                  ignored = Value(ignore_cull_test).Truth() && !Value(has_ini_hurtbox).Truth();
                  histories_int = is_int64_b(j_jump_buffer).Truth() && is_int64_b(j_action_buffer).Truth();
                  last_is_ini_state = Value(last_state) == Value(ini_state);
              }),
              "");
    EXPECT_TRUE(spawning);
    EXPECT_TRUE(ignored);
    EXPECT_TRUE(histories_int);
    EXPECT_TRUE(last_is_ini_state);
}

TEST_F(PlayerTest, CompanionsSitAtTheViewAndTheMainPhaseGoesToThePlayerQueue)
{
    CInstance* p = MakePlayer(120, 90);
    ASSERT_NE(p, nullptr);
    CInstance* second = MakePlayer(200, 90);
    ASSERT_NE(second, nullptr);
    // A second player finds the camera follower there and makes no other.
    EXPECT_EQ(Instances("obj_tumbo_cam").size(), 1u);
    std::string where, queue;
    ASSERT_EQ(RunOn(p, [&] {
                  const Value c = cashout_obj;
                  const Value mgr = Value(game::QV);
                  where = std::to_string(c[x].get().Real() - (mgr[cam_x] + mgr[cam_w]).Real()) + " " +
                          std::to_string(c[y].get().Real() - mgr[cam_y].get().Real()) + " " +
                          (c[layer].get() == Value(layer) ? "same layer" : "other layer");
                  const Value list = Components[main][raw_updates];
                  queue = std::to_string(list.ArrayLength()) + " " +
                          (list[0] == mgr[tumbo_update].get() ? "player queue first" : "other first") + " " +
                          (list[0] == mgr[main_update_cbs].get() || list[1] == mgr[main_update_cbs].get()
                               ? "general queue kept"
                               : "general queue gone");
              }),
              "");
    EXPECT_EQ(where, "-10.000000 34.000000 same layer");
    EXPECT_EQ(queue, "2 player queue first general queue gone");
}

TEST_F(PlayerTest, APlayerMadeAtADepthKeepsItsCompanionsAtThatDepth)
{
    std::string seen;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value p = instance_create_depth(50, 50, 7, game::obj_tumbo);
                  const Value c = p[cashout_obj];
                  seen = std::to_string(c[depth_v].get().Int()) + " " +
                         std::to_string(Value(instance_number(game::obj_tumbo_cam)).Int());
              }),
              "");
    EXPECT_EQ(seen, "7 1");
}

TEST_F(PlayerTest, IniBringsALifeBackToTheStartAndLeavesTheKeptFields)
{
    CInstance* p = MakePlayer(64, 48);
    ASSERT_NE(p, nullptr);
    std::string after;
    ASSERT_EQ(RunOn(p, [&] {
                  for (const Var* v : {&spd, &acch, &grav, &float_, &dash_spd, &dash_timer, &hurt_timer_max,
                                       &death_timer, &game::core::update::wait, &defualt_wait, &min_wait, &timrw, &hspd, &vspd, &ispeed,
                                       &xscale, &yscale, &anim_scale, &my_hitbox, &pool_type, &invul}) {
                      *v = 77;
                  }
                  x = 300;
                  y = 10;
                  image_angle = 30;
                  is_swole = true;
                  death_state = integer(DEAD);
                  state = Value(ini_state);
                  level_started = true;
                  air_punches = 2;
                  dash_timer_max = 5;
                  ini();
                  after = std::to_string(Value(x).Int()) + "," + std::to_string(Value(y).Int()) + " angle " +
                          std::to_string(Value(image_angle).Int()) + " state " +
                          std::to_string(Value(death_state).Int()) +
                          (is_int64_b(death_state).Truth() ? " int" : " real") +
                          (Value(state) == Value(game::tumbo_state_spawn) ? " spawn" : " other") +
                          (Value(is_swole).Truth() ? " swole" : " normal") + " kept " +
                          (Value(level_started).Truth() ? "started " : "fresh ") +
                          std::to_string(Value(air_punches).Int()) + " " + std::to_string(Value(dash_timer_max).Int());
              }),
              "");
    EXPECT_EQ(after, "64,48 angle 0 state 0 int spawn normal kept started 2 5");
    for (const FieldCase& c : kFirstValues) {
        const std::string n = c.name;
        if (n == "my_hurtbox" || n == "ialpha" || n == "dash_timer_vert_max" || n == "acc" || n == "swmspd" ||
            n.rfind("motor", 0) == 0 || n == "planespd" || n == "dash_timer_max") {
            continue; // not ini's to set, or not touched above
        }
        EXPECT_NEAR(Number(p, c.name), c.value, 1e-9) << c.name;
    }
}

TEST_F(PlayerTest, BeginStepQueuesThePhasesOfTheLifeStateAndThePause)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    DrainAll();

    // Alive and never paused: always and main, no wake-up (both counters
    // below 0 after their decrements).
    ASSERT_EQ(RunOn(p, [&] { pause_frames = -5; }), "");
    ASSERT_EQ(RunOn(Manager(), [&] { pause_frames = -5; }), "");
    ASSERT_EQ(BeginStep(p), "");
    EXPECT_EQ(Drain(always_update_cbs), 1);
    EXPECT_EQ(Drain(tumbo_update), 1);
    EXPECT_EQ(Drain(on_wake_cbs), 0);

    // A pause of 3: no main update for two frames, then main, wake-up and
    // the last position in the third.
    ASSERT_EQ(RunOn(p, [&] { pause_frames = 3; }), "");
    std::vector<int32_t> mains, wakes;
    std::vector<double> lasts;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(RunOn(p, [&] { x = 100 + frame; }), "");
        ASSERT_EQ(BeginStep(p), "");
        mains.push_back(Drain(tumbo_update));
        wakes.push_back(Drain(on_wake_cbs));
        lasts.push_back(Number(p, "x_last"));
        DrainAll();
    }
    EXPECT_EQ(mains, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(wakes, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(lasts[2], 102);
    EXPECT_NE(lasts[1], 101);

    // Being resurrected: the player's and the self-resurrection lists, the
    // clock reset, and no main update on that frame.
    ASSERT_EQ(RunOn(p, [&] {
                  RoomIni();
                  pause_frames = 0;
                  death_state = integer(REZ);
                  death_time = 9;
              }),
              "");
    ASSERT_EQ(BeginStep(p), "");
    EXPECT_EQ(Number(p, "death_time"), 0);
    EXPECT_EQ(Drain(tumbo_update), 0);
    EXPECT_GE(Drain(player_respawn_cbs), 1);
    DrainAll();

    // Dying queues the player-dying list and the dying state's callback.
    ASSERT_EQ(RunOn(p, [&] {
                  pause_frames = 0;
                  death_state = integer(DYING);
              }),
              "");
    ASSERT_EQ(BeginStep(p), "");
    EXPECT_EQ(Drain(tumbo_update), 0);
    EXPECT_EQ(Drain(dying_cbs), 1);
    EXPECT_EQ(Drain(always_update_cbs), 1);
}

TEST_F(PlayerTest, AFallFourTilesBelowTheRoomKillsOnceAndLiftsTheBoxToTheViewsBottom)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    std::string result;
    ASSERT_EQ(RunOn(p, [&] {
                  const double below = Value(room_height).Real() + 64;
                  // Spawning, or not yet four tiles down: left alone.
                  y = below + 10;
                  qvl_Object_obj_tumbo_Other_40(p, p);
                  result += std::to_string(Value(death_state).Int());
                  state = Value(ini_state);
                  y = below - 1;
                  qvl_Object_obj_tumbo_Other_40(p, p);
                  result += std::to_string(Value(death_state).Int());
                  y = below;
                  qvl_Object_obj_tumbo_Other_40(p, p);
                  const Value mgr = Value(game::QV);
                  result += std::to_string(Value(death_state).Int()) +
                            (Value(sprite_index) == Value(game::spr_tumbo_pitfall) ? " pit" : " other") + " " +
                            std::to_string((Value(bbox_bottom_v) - (mgr[cam_y] + mgr[cam_h])).Real());
                  // Dying now: a further frame out of view changes nothing.
                  const double lifted = Value(y).Real();
                  y = below + 100;
                  qvl_Object_obj_tumbo_Other_40(p, p);
                  result += Value(y).Real() == below + 100 && lifted != below + 100 ? " idle" : " moved";
              }),
              "");
    EXPECT_EQ(result, "001 pit 0.000000 idle");
}

TEST_F(PlayerTest, DrawBlinksAtHalfAlphaAndSkipsOneFrame)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    // The blink lasts while the player is invulnerable; the frame's update
    // counts 9 down to 8, which keeps it.
    ASSERT_EQ(RunOn(p, [&] {
                  invul = 9;
                  invul_blink = true;
                  skip_draw = true;
              }),
              "");
    ASSERT_TRUE(RunFrames(1));
    std::string seen = std::to_string(Number(p, "ialpha")) + (Number(p, "skip_draw") != 0 ? " skip" : " drawn");
    ASSERT_EQ(RunOn(p, [&] { invul_blink = false; }), "");
    ASSERT_TRUE(RunFrames(1));
    seen += " " + std::to_string(Number(p, "ialpha"));
    EXPECT_EQ(seen, "0.500000 drawn 1.000000");
}

struct BufferCase {
    int64_t buffer;
    double frames;
    double count; // NAN: left out
    bool expected;
};

TEST_F(PlayerTest, ABufferWindowHoldsExactlyTheWantedPresses)
{
    const BufferCase cases[] = {
        {0b100001, 6, NAN, false},       // two presses in six frames are not one
        {0b100001, 6, 2, true},          //
        {0b100001, 5, NAN, true},        // the older press is outside five frames
        {0b1, 0, 0, true},               // an empty window holds no press
        {0b1, 0, NAN, false},            //
        {0b1, 64, 0, true},              // the shift wraps at 64: empty again
        {0b11, 65, NAN, true},           // 65 is a window of one frame
        {INT64_MIN, 63, 0, true},        // the oldest bit lies beyond 63 frames
        {-1, 63, 63, true},              //
        {0, 10, 0, true},                //
    };
    for (const BufferCase& c : cases) {
        bool got = !c.expected;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      got = std::isnan(c.count)
                                ? game::get_input_buffer_result(integer(c.buffer), c.frames).Truth()
                                : game::get_input_buffer_result(integer(c.buffer), c.frames, c.count).Truth();
                  }),
                  "");
        EXPECT_EQ(got, c.expected) << c.buffer << " " << c.frames << " " << c.count;
    }
}

TEST_F(PlayerTest, KeysAreSampledIntoTheFieldsEveryFrameWithTheirPressHistories)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    auto fields = [&] {
        std::string s;
        for (const char* n : {"j_right", "j_left", "j_up", "j_down", "j_right_pressed", "j_up_pressed",
                              "j_action_pressed", "j_action_held", "j_jump_pressed", "j_jump_held"}) {
            s += Number(p, n) != 0 ? "1" : "0";
        }
        return s + " " + std::to_string(static_cast<int>(Number(p, "j_hor"))) + " " +
               std::to_string(static_cast<int>(Number(p, "j_ver"))) + " " +
               std::to_string(static_cast<int>(std::lround(Number(p, "j_dir")))) + " a" +
               std::to_string(static_cast<int64_t>(Number(p, "j_action_buffer"))) + " j" +
               std::to_string(static_cast<int64_t>(Number(p, "j_jump_buffer")));
    };
    // A key reaches the game with the frame after the one it is pressed in.
    struct Frame {
        std::vector<int32_t> press, release;
        const char* expected;
    };
    const Frame frames[] = {
        {{}, {}, "0000000000 0 0 0 a0 j0"},
        {{kKeyRight, kKeyX}, {}, "0000000000 0 0 0 a0 j0"},
        {{}, {}, "1000101100 1 0 0 a1 j0"},
        {{kKeyUp, kKeyZ}, {}, "1000000100 1 0 0 a2 j0"},
        // A keyboard diagonal keeps both held flags.
        {{}, {}, "1010010111 1 -1 45 a4 j1"},
        {{}, {kKeyRight, kKeyUp, kKeyX, kKeyZ}, "1010000101 1 -1 45 a8 j2"},
        {{}, {}, "0000000000 0 0 0 a16 j4"},
    };
    int n = 0;
    for (const Frame& f : frames) {
        for (int32_t k : f.press) PressKey(k);
        for (int32_t k : f.release) ReleaseKey(k);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(fields(), f.expected) << "frame " << n++;
    }
    // Cleared input leaves the histories as they are.
    ASSERT_EQ(RunOn(p, [&] {
                  j_right = true;
                  j_dir = 90;
                  game::clear_input();
              }),
              "");
    EXPECT_EQ(fields(), "0000000000 0 0 0 a16 j4");
}

} // namespace

} // namespace player_test
