// The onions on the sample game as it ships, in a playing room: the pickup's
// reach and flight, what an arrival leaves (sound, sparkle, counters by
// kind), an onion removed on its way, the culled onion that runs and draws
// nothing, the placed onion's return at a respawn, and the dropped onion's
// delay, flicker, end and bounce. python3 models the flight and the
// dropped onion's counters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/level/OnionNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace onion_test {

namespace {

using namespace game::level::onions;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Var bbox_left_v{"bbox_left"}, bbox_bottom_v{"bbox_bottom"}, in_level_transition_v{"in_level_transition"},
    is_system_paused_v{"is_system_paused"}, pause_frames_v{"pause_frames"}, bbox_right_v{"bbox_right"}, onions_spawned_v{"onions_spawned"},
    onions_cashout_v{"onions_cashout"}, onions_collected_v{"onions_collected"};
Var mask_index_v{"mask_index"}, update_v{"Update"}, push_lookat_v{"PushLookat"}, pop_camera_state_v{"PopCameraState"};
Builtin sprite_get_bbox_bottom_b{"sprite_get_bbox_bottom"}, sprite_get_yoffset_b{"sprite_get_yoffset"};
// The top of the room's floor, its two bottom rows of 16-pixel tiles.
constexpr double kFloorTop = 112;
Builtin real_b{"real"}, is_numeric_b{"is_numeric"}, array_length_b{"array_length"}, layer_get_id_b{"layer_get_id"}, instance_number_b{"instance_number"};

std::string Model(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_ONION_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

std::string ShownNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

double Sum(const Value& list)
{
    double s = 0;
    for (int32_t i = 0; i < array_length_b(list).Int(); ++i) s += list[Value(i)].get().Real();
    return s;
}

// The manager's variables the onions, their player and the tests change.
Var combo_v{"combo"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, ss_x_v{"ss_x"}, ss_y_v{"ss_y"}, no_hit_v{"no_hit"},
    pacifist_v{"pacifist"}, player_lives_v{"player_lives"}, qv_cam_state_stack_v{"qv_cam_state_stack"};
Builtin variable_clone_b{"variable_clone"};
// The level's counters as a test found them, where the collector sees them.
GlobalVar onion_test_counters{"onion_test_counters"};

// The level's counters: held, and by kind.
const Var* const kCounters[] = {&onions, &onions_collected_v, &onions_spawned_v, &onions_cashout_v};

// The tests share one game, booted and taken into the level room once (the
// boot is most of a test's time): what a test made goes at its end, and the
// manager's variables and the level's counters are put back.
class OnionTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(StartShared([&] { return BootInLevel(); },
                                {&pause_frames_v, &in_level_transition_v, &is_system_paused_v, &combo_v, &ss_t_v,
                                 &ss_mag_v, &ss_x_v, &ss_y_v, &no_hit_v, &pacifist_v, &player_lives_v, &cam_x,
                                 &cam_y, &cam_w, &cam_h, &qv_cam_state_stack_v}))
            << "the suite's game did not boot";
        ASSERT_EQ(RunOn(ManagerGame::Manager(), [] {
                      const Value d = Value(game::QV)[data];
                      const Value kept = Array();
                      for (const Var* counter : kCounters) array_push(kept, variable_clone_b(d[*counter]));
                      onion_test_counters = kept;
                  }),
                  "");
    }

    void TearDown() override
    {
        if (Running() && ManagerGame::Manager() != nullptr && CurrentRoomName() == "rm_w1_l1_00") {
            EXPECT_EQ(RunOn(ManagerGame::Manager(), [] {
                          const Value d = Value(game::QV)[data];
                          const Value kept = onion_test_counters;
                          for (int i = 0; i < 4; ++i) d[*kCounters[i]] = Value(kept[Value(i)]);
                          onion_test_counters = undefined;
                      }),
                      "");
        }
        ManagerGame::TearDown();
    }

    // The sample booted with its sounds played for real, on SDL's dummy
    // output, and taken into the level's first room.
    bool BootInLevel()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        EnableAudio();
        if (!BootSample()) return false;
        if (RunOn(ManagerGame::Manager(), [] { room_goto(game::rm_w1_l1_00); }) != "") return false;
        for (int i = 0; i < 5 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
        if (CurrentRoomName() != "rm_w1_l1_00") return false;
        // The level's own crabs walk its floor and would hurt the player,
        // who then throws the onions it holds, and its placed player would
        // collect onions meant for the test's: these tests make what they
        // need and nothing else.
        return RunOn(ManagerGame::Manager(), [] {
                   instance_destroy(game::ENEMY);
                   instance_destroy(game::obj_tumbo);
               }) == "" &&
               RunFrames(1);
    }

    // An instance made by the manager on the room's instance layer; an onion
    // also runs its ini, as the room start would.
    CInstance* Make(const kit::Asset<kit::AssetKind::Object>& object, double px, double py, const std::function<Value()>& vars = {})
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = vars ? instance_create_layer(px, py, "Instances"_s, object, vars())
                                           : instance_create_layer(px, py, "Instances"_s, object);
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    // A player standing on the room's floor at px in its normal state, as it
    // is once its spawn is over, colliding with the idle shape its main update
    // gives it. At x 128 it stands in the view's dead zone, so the view stays
    // where the room start put it, (0, 0) and 256 x 144.
    CInstance* StandPlayer(double px)
    {
        CInstance* p = Make(game::obj_tumbo, px, 0);
        if (p == nullptr) return nullptr;
        EXPECT_EQ(RunOn(p, [] {
                      mask_index_v = game::spr_idle;
                      state = Value(game::actor_state_normal);
                      const Value feet = sprite_get_bbox_bottom_b(game::spr_idle) + 1 - sprite_get_yoffset_b(game::spr_idle);
                      y = kFloorTop - feet;
                  }),
                  "");
        // Its landing (a sound, a puff) is over before a test looks.
        EXPECT_TRUE(RunFrames(2));
        return p;
    }

    CInstance* MakeOnion(double px, double py, bool is_spawned = true, bool is_payout = false)
    {
        CInstance* o = Make(game::obj_onion, px, py, [&] {
            return Struct({{spawned, is_spawned}, {combo_payout, is_payout}});
        });
        if (o != nullptr) { EXPECT_EQ(RunOn(o, [] { ini(); }), ""); }
        return o;
    }

    // The level's counters: held, level onions, spawned, cashed out.
    std::string Counters()
    {
        std::string out;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value d = Value(game::QV)[data];
                      std::ostringstream s;
                      s << d[onions].get().Real() << " " << Sum(d[onions_collected_v]) << " "
                        << Sum(d[onions_spawned_v]) << " " << Sum(d[onions_cashout_v]);
                      out = s.str();
                  }),
                  "");
        return out;
    }

    bool HasHurtbox(CInstance* o)
    {
        bool has = false;
        EXPECT_EQ(RunOn(o, [&] { has = instance_exists(my_hurtbox).Truth(); }), "");
        return has;
    }

    double Manager(const char* name) { return Get(ManagerGame::Manager(), name); }

    // A variable of an instance as a number, built-in variables included (NaN
    // when it holds no number).
    const Var* Known(const char* name)
    {
        static const std::map<std::string, const Var*> known = {
            {"bbox_bottom", &bbox_bottom_v}, {"bbox_left", &bbox_left_v}, {"bbox_right", &bbox_right_v},
            {"cam_h", &cam_h}, {"cam_w", &cam_w}, {"cam_x", &cam_x}, {"cam_y", &cam_y},
            {"death_state", &death_state}, {"flicker", &flicker}, {"iindex", &iindex},
            {"in_level_transition", &in_level_transition_v}, {"is_system_paused", &is_system_paused_v},
            {"offscr", &offscr}, {"pause_frames", &pause_frames_v}, {"ran_first_step", &ran_first_step},
            {"skip_update", &skip_update}, {"visible", &visible}, {"x", &x}, {"y", &y}, {"xgum", &xgum},
            {"hspd", &hspd}, {"vspd", &vspd}, {"attracting", &attracting}, {"life", &life}, {"iangle", &iangle},
            {"depth", &depth}, {"tile_size", &tile_size}, {"start_index", &start_index}};
        const auto at = known.find(name);
        if (at == known.end()) {
            ADD_FAILURE() << "no variable " << name;
            return nullptr;
        }
        return at->second;
    }

    double Get(CInstance* instance, const char* name)
    {
        const Var* at = Known(name);
        if (at == nullptr) return NAN;
        double v = NAN;
        EXPECT_EQ(RunOn(instance, [&] {
                      const Value got = at->get();
                      if (is_numeric_b(got).Truth()) v = real_b(got).Real();
                  }),
                  "");
        return v;
    }

    void Set(CInstance* instance, const char* name, double value)
    {
        const Var* at = Known(name);
        if (at != nullptr) { EXPECT_EQ(RunOn(instance, [&] { *at = value; }), ""); }
    }

    using ManagerGame::Manager;
};

// The player's box 23 pixels from one onion's and 24 from another's: the
// first is collected, flies 15 % of the way a frame (as the model has it)
// and on arrival plays the coin, leaves a sparkle on "decals" and counts.
TEST_F(OnionTest, CollectedAtTwentyThreePixelsAndFlownInAtFifteenPercent)
{
    CInstance* p = StandPlayer(128);
    ASSERT_NE(p, nullptr);
    const double py = Get(p, "y");
    CInstance* near = MakeOnion(60, py);
    CInstance* far = MakeOnion(200, py);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Horizontal gaps between the boxes, set to 23 and 24 exactly.
    const double near_gap = Get(p, "bbox_left") - Get(near, "bbox_right");
    Set(near, "x", 60 + near_gap - 23);
    const double far_gap = Get(far, "bbox_left") - Get(p, "bbox_right");
    Set(far, "x", 200 - far_gap + 24);
    ASSERT_EQ(Get(p, "bbox_left") - Get(near, "bbox_right"), 23);
    ASSERT_EQ(Get(far, "bbox_left") - Get(p, "bbox_right"), 24);
    const std::string before = Counters();
    ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Get(near, "death_state"), 1);
    EXPECT_EQ(Get(far, "death_state"), 0);
    // The flight, frame by frame, until the onion stops being dying.
    const double x0 = Get(near, "x"), y0 = Get(near, "y");
    std::vector<std::string> seen;
    for (int i = 0; i < 60 && Get(near, "death_state") == 1; ++i) {
        ASSERT_TRUE(RunFrames(1));
        if (Get(near, "death_state") == 1 || Get(near, "death_state") == 2) {
            seen.push_back(ShownNumber(Get(near, "x")) + " " + ShownNumber(Get(near, "y")));
        }
    }
    ASSERT_FALSE(seen.empty());
    ASSERT_LT(seen.size(), 60u);
    std::istringstream model(Model({"flight", ShownNumber(x0), ShownNumber(y0), ShownNumber(Get(p, "x")), ShownNumber(Get(p, "y")),
                                    std::to_string(seen.size())}));
    for (const std::string& at : seen) {
        std::string want;
        std::getline(model, want);
        EXPECT_EQ(at, want);
    }
    EXPECT_EQ(Get(p, "x"), 128) << "the player stood still";
    EXPECT_TRUE(sounds.Calls().empty()) << "no sound before the arrival is handled";
    // Arrived: the spawned onion is gone, counted once as spawned.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(InstanceById(far->m_ID), far);
    EXPECT_EQ(Instances("obj_onion").size(), 1u + 5u) << "the far one and the room's five";
    std::istringstream b(before);
    double held = 0, level = 0, spawned_n = 0, cashed = 0;
    b >> held >> level >> spawned_n >> cashed;
    std::ostringstream want;
    want << held + 1 << " " << level << " " << spawned_n + 1 << " " << cashed;
    EXPECT_EQ(Counters(), want.str());
    // One sound started in all that time, at the coin pattern's pitch.
    ASSERT_EQ(sounds.Calls().size(), 1u);
    const std::vector<double>& played = sounds.Calls()[0].values;
    ASSERT_EQ(played.size(), 7u);
    EXPECT_GE(played[6], 0.9);
    EXPECT_LE(played[6], 1.1);
    CInstance* sparkle = InstanceOf("obj_onion_collect");
    ASSERT_NE(sparkle, nullptr);
    bool on_decals = false;
    ASSERT_EQ(RunOn(sparkle, [&] { on_decals = Value(layer) == layer_get_id_b("decals"_s); }), "");
    EXPECT_TRUE(on_decals);
    // Four frames at 0.2 a frame: the sparkle's twentieth update removes it.
    int updates = 0;
    while (InstanceOf("obj_onion_collect") != nullptr && updates < 40) {
        ASSERT_TRUE(RunFrames(1));
        ++updates;
    }
    EXPECT_EQ(updates, 20);
}

// Each kind is booked in its own counter; a placed onion sleeps, a spawned
// one goes. Hits count only from the player.
TEST_F(OnionTest, CountersByKindAndOnlyThePlayersHitsCollect)
{
    CInstance* p = StandPlayer(128);
    ASSERT_NE(p, nullptr);
    const double py = Get(p, "y");
    struct Case {
        bool spawned, payout;
        int level, spawned_n, cashed;
        bool stays;
    };
    const Case cases[] = {{false, false, 1, 0, 0, true}, {true, false, 0, 1, 0, false}, {true, true, 0, 0, 1, false}};
    for (const Case& c : cases) {
        CInstance* o = MakeOnion(128, py, c.spawned, c.payout);
        ASSERT_NE(o, nullptr);
        const int32_t id = o->m_ID;
        std::istringstream b(Counters());
        double held = 0, level = 0, spawned_n = 0, cashed = 0;
        b >> held >> level >> spawned_n >> cashed;
        for (int i = 0; i < 10 && InstanceById(id) != nullptr && Get(o, "death_state") != 4; ++i) RunFrames(1);
        std::ostringstream want;
        want << held + 1 << " " << level + c.level << " " << spawned_n + c.spawned_n << " " << cashed + c.cashed;
        EXPECT_EQ(Counters(), want.str()) << c.spawned << c.payout;
        EXPECT_EQ(InstanceById(id) != nullptr, c.stays);
        if (c.stays) { EXPECT_EQ(Get(o, "death_state"), 4); }
    }
    // Onions a tile apart along a row start one animation frame apart.
    CInstance* first = MakeOnion(64, 100);
    ASSERT_NE(first, nullptr);
    const double tile = Get(first, "tile_size");
    CInstance* next = MakeOnion(64 + tile, 100);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::fmod(Get(next, "start_index") - Get(first, "start_index") + 4, 4), 1);
    // A hit whose owner is not the player, or is gone, does nothing (the
    // onion is out of the player's reach).
    CInstance* o = MakeOnion(200, py);
    CInstance* stranger = Make(game::obj_solid, 300, 20);
    ASSERT_NE(stranger, nullptr);
    ASSERT_EQ(RunOn(o, [&] {
                  hit_owner = Value::Object(Instance_AsObject(stranger));
                  on_hit();
              }),
              "");
    EXPECT_EQ(Get(o, "death_state"), 0);
    ASSERT_EQ(RunOn(o, [&] { instance_destroy(hit_owner); }), "");
    RunFrames(1);
    ASSERT_EQ(RunOn(o, [&] { on_hit(); }), "");
    EXPECT_EQ(Get(o, "death_state"), 0);
    ASSERT_EQ(RunOn(o, [&] {
                  hit_owner = Value::Object(Instance_AsObject(p));
                  on_hit();
              }),
              "");
    EXPECT_EQ(Get(o, "death_state"), 1);
    // Arriving with 499 held, the onion calls for the swole form instead of
    // the pop: the player starts its transformation, and the onion still
    // counts.
    ASSERT_EQ(RunOn(ManagerGame::Manager(), [] {
                  const Value qv = game::QV;
                  qv[data][onions] = 499;
              }),
              "");
    const int32_t capped = o->m_ID;
    for (int i = 0; i < 30 && InstanceById(capped) != nullptr; ++i) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(InstanceById(capped), nullptr);
    EXPECT_EQ(std::stod(Counters()), 500);
    bool transforming = false;
    ASSERT_EQ(RunOn(p, [&] { transforming = Value(state) == Value(game::swumbo_state_transform); }), "");
    EXPECT_TRUE(transforming);
}

// An onion removed on its way to the player counts once; one removed alive
// or asleep counts nothing.
TEST_F(OnionTest, RemovedInFlightCountsOnce)
{
    CInstance* p = StandPlayer(128);
    ASSERT_NE(p, nullptr);
    const double py = Get(p, "y");
    struct Case {
        const char* when;
        int collect_frames; // -1: never collected
        double added;
    };
    const Case cases[] = {{"alive", -1, 0}, {"flying", 0, 1}, {"asleep", 30, 0}};
    for (const Case& c : cases) {
        CInstance* o = MakeOnion(c.collect_frames < 0 ? 220 : 128, py, false);
        ASSERT_NE(o, nullptr);
        if (c.collect_frames >= 0) {
            ASSERT_EQ(RunOn(o, [] { CollectOnion(); }), "");
            RunFrames(c.collect_frames);
        }
        const double expected_state = c.collect_frames < 0 ? 0 : c.collect_frames == 0 ? 1 : 4;
        EXPECT_EQ(Get(o, "death_state"), expected_state) << c.when;
        const double held = std::stod(Counters());
        ASSERT_EQ(RunOn(ManagerGame::Manager(), [&] { instance_destroy(Value::Object(Instance_AsObject(o))); }), "");
        EXPECT_EQ(std::stod(Counters()), held + c.added) << c.when;
        RunFrames(1);
        EXPECT_EQ(std::stod(Counters()), held + c.added) << c.when;
    }
    // Also with no player at all, a flying onion waits where it is.
    CInstance* o = MakeOnion(300, 60, false);
    ASSERT_EQ(RunOn(o, [] { CollectOnion(); }), "");
    ASSERT_EQ(RunOn(ManagerGame::Manager(), [] { instance_destroy(game::obj_tumbo); }), "");
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Get(o, "death_state"), 1);
    EXPECT_EQ(Get(o, "x"), 300);
}

// Outside the padded view an alive onion runs no phase (its frame and
// squash stand still, the player on it does not collect it) and draws
// nothing; a dying one, one attracting, or any while the player is not
// alive or the level is complete runs as usual.
TEST_F(OnionTest, CulledOnionsRunNothingAndDrawNothing)
{
    CInstance* p = StandPlayer(128);
    ASSERT_NE(p, nullptr);
    RunFrames(3);
    ASSERT_EQ(Manager("cam_x"), 0) << "the player stands in the view's dead zone";
    ASSERT_EQ(Manager("cam_y"), 0);
    // The padding is half the view each way.
    const double right = Manager("cam_x") + Manager("cam_w") * 1.5;
    const double bottom = Manager("cam_y") + Manager("cam_h") * 1.5;
    struct Case {
        const char* name;
        double x, y;
        std::function<void(CInstance*)> set, undo;
        bool culled;
    };
    auto none = [](CInstance*) {};
    const Case cases[] = {
        {"beyond the right edge", right + 1, 60, none, none, true},
        {"on the padded edge", right, bottom, none, none, false},
        {"attracting", right + 50, 60, [&](CInstance* o) { Set(o, "attracting", 1); }, none, false},
        {"player dying", right + 50, 60, [&](CInstance*) { Set(p, "death_state", 1); },
         [&](CInstance*) { Set(p, "death_state", 0); }, false},
    };
    for (const Case& c : cases) {
        CInstance* o = MakeOnion(c.x, c.y);
        ASSERT_NE(o, nullptr);
        RunFrames(1);
        c.set(o);
        const double frame = Get(o, "iindex"), squash = Get(o, "xgum");
        ShaderRecorder draws({"draw_sprite_ext"});
        RunFrames(5);
        int drawn = 0;
        for (const ShaderRecorder::Call& call : draws.Calls()) drawn += call.values.size() > 2 && call.values[2] == c.x;
        EXPECT_EQ(Get(o, "offscr") != 0, c.culled) << c.name;
        EXPECT_EQ(drawn == 0, c.culled) << c.name;
        EXPECT_EQ(Get(o, "iindex") == frame && Get(o, "xgum") == squash, c.culled) << c.name;
        c.undo(o);
        ASSERT_EQ(RunOn(ManagerGame::Manager(), [&] { instance_destroy(Value::Object(Instance_AsObject(o))); }), "");
    }
    // The player standing on a culled onion does not collect it: the view
    // held where it is by a look-at, as a cut-scene holds it, while the player
    // stands beyond its padded edge.
    ASSERT_EQ(RunOn(ManagerGame::Manager(), [] {
                  const Value qv = game::QV;
                  qv[push_lookat_v](0, 0);
              }),
              "");
    Set(p, "x", right + 30);
    CInstance* o = MakeOnion(right + 30, Get(p, "y"));
    RunFrames(3);
    EXPECT_EQ(Manager("cam_x"), 0);
    EXPECT_EQ(Get(o, "offscr"), 1);
    EXPECT_EQ(Get(o, "death_state"), 0);
    ASSERT_EQ(RunOn(ManagerGame::Manager(), [] {
                  const Value qv = game::QV;
                  qv[pop_camera_state_v]();
              }),
              "");
}

// A placed onion, collected, sleeps until the player respawns and is then
// back at its place with a new hurtbox.
TEST_F(OnionTest, PlacedOnionsReturnAtRespawn)
{
    CInstance* placed = InstanceOf("obj_onion");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(HasHurtbox(placed)) << "the room start ran its ini";
    const double px = Get(placed, "x"), py = Get(placed, "y");
    CInstance* p = Make(game::obj_tumbo, px, py);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 60 && Get(placed, "death_state") != 4; ++i) RunFrames(1);
    ASSERT_EQ(Get(placed, "death_state"), 4);
    EXPECT_EQ(Get(placed, "visible"), 0);
    Set(p, "x", px + 200);
    Set(p, "death_state", 3);
    RunFrames(1);
    Set(p, "death_state", 0);
    EXPECT_EQ(Get(placed, "death_state"), 0);
    EXPECT_EQ(Get(placed, "visible"), 1);
    EXPECT_EQ(Get(placed, "x"), px);
    EXPECT_EQ(Get(placed, "y"), py);
    EXPECT_TRUE(HasHurtbox(placed));
}

// A dropped onion as the damage script throws it (wait 10): its flicker and
// end follow the model update by update; one on a player is picked up in
// its eleventh update, not before; one thrown over a floor bounces there
// for all of its 130 updates.
TEST_F(OnionTest, DroppedOnionsDelayFlickerEndAndBounce)
{
    auto drop = [&](double px, double py, double h, double v) {
        CInstance* o = Make(game::obj_onion_dropped, px, py, [] { return Struct({{game::core::update::wait, 10}}); });
        if (o != nullptr) {
            Set(o, "hspd", h);
            Set(o, "vspd", v);
        }
        return o;
    };
    CInstance* p = StandPlayer(128);
    ASSERT_NE(p, nullptr);
    // In the air, far from everything.
    CInstance* lone = drop(300, -400, 0, 0);
    ASSERT_NE(lone, nullptr);
    const int32_t lone_id = lone->m_ID;
    // On the player from its first update, thrown from where the damage
    // script throws it.
    CInstance* held = drop(128, Get(p, "y") - 8, 0, 0);
    ASSERT_NE(held, nullptr);
    Set(held, "vspd", -0.2); // gravity cancels, so it stays on the player while waiting
    const int32_t held_id = held->m_ID;
    // In a box of solids (floor, walls), thrown sideways and up.
    const double floor_y = 40, left_wall = 384, right_wall = 576;
    for (double wx = left_wall; wx <= right_wall; wx += 16) ASSERT_NE(Make(game::obj_solid, wx, floor_y), nullptr);
    for (double wy = floor_y - 16; wy >= floor_y - 160; wy -= 16) {
        ASSERT_NE(Make(game::obj_solid, left_wall, wy), nullptr);
        ASSERT_NE(Make(game::obj_solid, right_wall, wy), nullptr);
    }
    // One made inside the floor is lost in its first update, uncounted.
    CInstance* buried = drop(400, floor_y, 0, 0);
    ASSERT_NE(buried, nullptr);
    const int32_t buried_id = buried->m_ID;
    CInstance* bouncer = drop(460, floor_y - 30, 2.5, -4);
    ASSERT_NE(bouncer, nullptr);
    const int32_t bouncer_id = bouncer->m_ID;
    double lowest_bottom = -1e9, leftmost = 1e9, rightmost = -1e9;

    std::istringstream model(Model({"dropped", "10", "120", "131"}));
    const std::string before = Counters();
    const size_t impacts = Instances("obj_impact").size();
    size_t impacts_at_pick = 0;
    int picked_at = -1;
    bool bouncer_lived = true;
    for (int update = 1; update <= 131; ++update) {
        ASSERT_TRUE(RunFrames(1));
        int u = 0, collectable = 0, flicker_on = 0, alive = 0;
        model >> u >> collectable >> flicker_on >> alive;
        if (update == 1) { EXPECT_EQ(InstanceById(buried_id), nullptr); }
        CInstance* l = InstanceById(lone_id);
        EXPECT_EQ(l != nullptr, alive == 1) << update;
        if (l != nullptr) { EXPECT_EQ(Get(l, "flicker") != 0, flicker_on == 1) << update; }
        if (picked_at < 0 && InstanceById(held_id) == nullptr) {
            picked_at = update;
            impacts_at_pick = Instances("obj_impact").size();
        }
        CInstance* b = InstanceById(bouncer_id);
        if (update < 130 && b == nullptr) bouncer_lived = false;
        if (b != nullptr) {
            lowest_bottom = std::max(lowest_bottom, Get(b, "bbox_bottom"));
            leftmost = std::min(leftmost, Get(b, "bbox_left"));
            rightmost = std::max(rightmost, Get(b, "bbox_right"));
        }
    }
    EXPECT_EQ(picked_at, 11);
    EXPECT_EQ(impacts_at_pick, impacts + 1) << "the pick-up's flash";
    std::istringstream b(before);
    double h = 0, level = 0, spawned_n = 0, cashed = 0;
    b >> h >> level >> spawned_n >> cashed;
    std::ostringstream want;
    want << h + 1 << " " << level << " " << spawned_n + 1 << " " << cashed;
    EXPECT_EQ(Counters(), want.str());
    EXPECT_TRUE(bouncer_lived);
    EXPECT_EQ(InstanceById(bouncer_id), nullptr);
    // Never into the floor or the walls (boxes may touch them).
    // Collision boxes are whole pixels, so a box may reach under a pixel in.
    EXPECT_LT(lowest_bottom, floor_y - 8 + 1);
    EXPECT_GT(leftmost, left_wall + 8 - 1);
    EXPECT_LT(rightmost, right_wall - 8 + 1);
}

// The sparkles end on "decals" whatever layer they were made on; the glow
// follows a player in the collect pose, turning 3 degrees a frame, for at
// most 301 frames, ends the pose when the player leaves it alive and only
// goes when the player is not alive; with no player it neither moves nor
// ages.
TEST_F(OnionTest, SparklesAndTheGlowBehindThePlayer)
{
    for (const auto* object : {&game::obj_onion_collect, &game::obj_onion_collect_big}) {
        CInstance* s = Make(*object, 60, 60);
        ASSERT_NE(s, nullptr);
        bool on_decals = false;
        ASSERT_EQ(RunOn(s, [&] { on_decals = Value(layer) == layer_get_id_b("decals"_s); }), "");
        EXPECT_TRUE(on_decals);
        const int32_t id = s->m_ID;
        int updates = 0;
        while (InstanceById(id) != nullptr && updates < 40) {
            ASSERT_TRUE(RunFrames(1));
            ++updates;
        }
        EXPECT_EQ(updates, 20);
    }

    CInstance* lone = Make(game::obj_behind_collect, 50, 50);
    ASSERT_NE(lone, nullptr);
    const double made_depth = Get(lone, "depth");
    RunFrames(3);
    EXPECT_EQ(Get(lone, "life"), 0);
    EXPECT_EQ(Get(lone, "x"), 50);

    CInstance* p = Make(game::obj_tumbo, 120, 60);
    ASSERT_NE(p, nullptr);
    // The player's own update stays asleep: only its state is read.
    ASSERT_EQ(RunOn(p, [] {
                  pause_frames_v = 1000000;
                  state = game::tumbo_collect;
              }),
              "");
    EXPECT_EQ(Get(p, "depth") - 100, made_depth) << "made at the layer's depth, drawn 100 nearer";
    const int32_t lone_id = lone->m_ID;
    RunFrames(1);
    EXPECT_EQ(Get(lone, "x"), 120);
    EXPECT_EQ(Get(lone, "y"), 60);
    EXPECT_EQ(Get(lone, "iangle"), 3);
    // The next 300 updates called directly: the count is the glow's own, and
    // 300 whole frames take most of a minute in the sanitised build.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(RunOn(lone, [] { update_v(); }), "");
    ASSERT_NE(InstanceById(lone_id), nullptr) << "301 frames of following";
    EXPECT_EQ(Get(lone, "iangle"), 3 * 301);
    RunFrames(1);
    EXPECT_EQ(InstanceById(lone_id), nullptr) << "gone in the 302nd update";

    struct Case {
        const char* name;
        double death_state;
    };
    for (const Case& c : {Case{"leaves the pose alive", 0}, Case{"dies in the pose", 2}}) {
        ASSERT_EQ(RunOn(p, [] { state = game::tumbo_collect; }), "");
        Set(p, "death_state", 0);
        CInstance* g = Make(game::obj_behind_collect, 80, 80);
        ASSERT_NE(g, nullptr);
        const int32_t id = g->m_ID;
        RunFrames(1);
        ASSERT_NE(InstanceById(id), nullptr) << c.name;
        ASSERT_EQ(RunOn(p, [] { state = game::tumbo_state_spawn; }), "");
        Set(p, "death_state", c.death_state);
        RunFrames(1);
        EXPECT_EQ(InstanceById(id), nullptr) << c.name;
    }
    Set(p, "death_state", 0);
}

} // namespace

} // namespace onion_test
