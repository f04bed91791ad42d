// The cannon's launch cycle on the running game: the 25 runs with their
// frames, the shot in run 11 along the barrel with the player's flight
// start and hitbox, the manager's hit-stop held at 1 by every run, the
// player's own update back from the step after the cycle, the muzzle puff's
// life, and the cannon's "pressed" signal in both of its meanings.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/level/cannon/CannonGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace cannon_test {

namespace {

using namespace kit;
using namespace game::level::cannon;

Var owner_v{"owner"}, flags_v{"flags"}, hit_dir_v{"hit_dir"}, team_v{"team"}, destroy_on_hit_v{"destroy_on_hit"},
    layer_v{"layer"};
Builtin layer_get_name_b{"layer_get_name"}, instance_number_b{"instance_number"}, array_length_b{"array_length"},
    instance_find_b{"instance_find"}, gone_layer_b{"layer_destroy"}, new_layer_b{"layer_create"},
    event_perform_b{"event_perform"};

// The Draw event's kind for event_perform.
constexpr int64_t kDrawEvent = 8;

class CycleTest : public CannonGame {
protected:
    // What the player's in-cannon state does on an action press in a step:
    // it asks the cannon to fire from the player's update, after the
    // cannon's own run of that step.
    void PressAction(CInstance* cannon)
    {
        ASSERT_EQ(RunOn(cannon, [] { fire_ze_cannons(); }), "");
    }
    double ManagerPause() { return Num(Manager(), pause_frames); }
};

// One step of the cycle as it stands after the step's frame.
struct Seen {
    double timr, iindex, pause;
    bool launching;
    double player_y;
    bool player_in_flight;
};

TEST_F(CycleTest, ActionInStepKFiresAlongTheBarrelInKPlus11AndThePlayerMovesFromKPlus26)
{
    const struct {
        bool swole;
        const kit::Script& flight;
    } forms[] = {{false, game::actor_state_cannon_ball}, {true, game::swumbo_state_cannon_ball}};
    // The stage lies outside the title room, whose edges turn a flight back;
    // the room is made to hold it while the player flies.
    double room_w = 0, room_h = 0;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  room_w = Value(game::core::manager::room_width).Real();
                  room_h = Value(game::core::manager::room_height).Real();
                  game::core::manager::room_width = kStageX * 2;
                  game::core::manager::room_height = kFloorY * 4;
              }),
              "");
    for (const auto& form : forms) {
        SCOPED_TRACE(form.swole ? "swole" : "normal");
        CInstance* cannon = PlaceCannon(kStageX, kFloorY - 64, {{&image_angle, 90}, {&rotation_amt, 0}});
        CInstance* player = StandPlayer(kStageX + 64);
        ASSERT_NE(cannon, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(RunOn(player, [&] { is_swole = form.swole; }), "");
        ASSERT_DOUBLE_EQ(Num(cannon, iangle), 90);
        const double rest_y = Num(player, y);

        PressAction(cannon); // in step k
        std::vector<Seen> seen;
        for (int run = 1; run <= 27; ++run) {
            ASSERT_TRUE(RunFrames(1));
            bool flying = false;
            ASSERT_EQ(RunOn(player, [&] { flying = Value(state) == Value(form.flight); }), "");
            seen.push_back({Num(cannon, timr), Num(cannon, iindex), ManagerPause(), Flag(cannon, launching),
                            Num(player, y), flying});
            if (run == 10) {
                // Nothing has reached the player yet.
                EXPECT_EQ(Num(player, vspd), 0);
                ASSERT_EQ(RunOn(player, [&] { EXPECT_FALSE(Value(state) == Value(form.flight)); }), "");
            }
            if (run == 11) {
                EXPECT_NEAR(Num(player, hspd), 0, 1e-9);
                EXPECT_NEAR(Num(player, vspd), -5, 1e-9);
                EXPECT_EQ(Num(player, ispeed), 0.5);
                EXPECT_EQ(Num(player, ialpha), 1);
                EXPECT_EQ(Num(player, timr2), 0);
                ASSERT_EQ(RunOn(player, [&] { EXPECT_TRUE(Value(last_cannon) == instance_ref(cannon->m_ID)); }), "");
                std::string hitbox;
                ASSERT_EQ(RunOn(player, [&] {
                              EXPECT_TRUE(Value(state) == Value(form.flight));
                              const Value box = my_hitbox;
                              hitbox = std::to_string(Value(box[sprite_index]) == Value(game::spr_cannonball_hitbox)) +
                                       " owner " + std::to_string(Value(box[owner_v]) == Value(id)) + " flags " +
                                       std::to_string(box[flags_v].get().Int()) + " dir " +
                                       std::to_string(box[hit_dir_v].get().Int()) + " team " +
                                       std::to_string(box[team_v].get().Int()) + " destroy " +
                                       std::to_string(box[destroy_on_hit_v].get().Truth());
                          }),
                          "");
                EXPECT_EQ(hitbox, "1 owner 1 flags 2 dir 90 team 0 destroy 0");
            }
        }
        for (int run = 1; run <= 27; ++run) {
            const Seen& s = seen[run - 1];
            SCOPED_TRACE("run " + std::to_string(run));
            EXPECT_EQ(s.timr, run <= 24 ? run : 0);
            EXPECT_EQ(s.iindex, run <= 14 ? 1 : run <= 25 ? 2 : 0);
            EXPECT_EQ(s.launching, run <= 24);
            // Every run sets 1 (the shot's screen pause of 4 included); the
            // manager's step then takes 1 off.
            EXPECT_EQ(s.pause, run <= 25 ? 0 : run == 26 ? -1 : -2);
            if (run <= 25) EXPECT_EQ(s.player_y, rest_y);
            if (run >= 11 && run <= 25) EXPECT_TRUE(s.player_in_flight) << "its update has not run yet";
        }
        // The player's own update runs again from step k + 26: its flight
        // moves it, or hands it on to the state that does.
        EXPECT_TRUE(seen[25].player_y < rest_y || !seen[25].player_in_flight);
        EXPECT_LT(seen[26].player_y, rest_y);
        Clear();
    }
    ASSERT_EQ(RunOn(Manager(), [&] {
                  game::core::manager::room_width = room_w;
                  game::core::manager::room_height = room_h;
              }),
              "");
}

TEST_F(CycleTest, TheShotLeavesAnImpactAtTheMouthAndAPuffThatLivesItsFramesOnce)
{
    // In the view: an impact effect made off camera removes itself at once.
    constexpr double kCx = 128, kCy = 72;
    for (const bool decals : {true, false}) {
        SCOPED_TRACE(decals ? "on the decals layer" : "in a room without one");
        if (!decals) ASSERT_EQ(RunOn(Manager(), [] { gone_layer_b("decals"_s); }), "");
        CInstance* cannon = PlaceCannon(kCx, kCy, {{&image_angle, 0}, {&rotation_amt, 0}});
        ASSERT_NE(cannon, nullptr);
        const double mouth = Num(cannon, mouth_offset);
        EXPECT_EQ(mouth, 22) << "the body's width less its pivot";
        PressAction(cannon);
        std::vector<double> puff;
        std::string impact;
        for (int run = 1; run <= 24; ++run) {
            ASSERT_TRUE(RunFrames(1));
            puff.push_back(Num(cannon, poof_t));
            if (run != 10 && run != 11) continue;
            ASSERT_EQ(RunOn(Manager(), [&] {
                          impact += std::to_string(instance_number_b(game::obj_impact).Int());
                          if (run == 10) return;
                          const Value fx = instance_find_b(game::obj_impact, 0);
                          impact += " " + std::to_string(Value(fx[x]).Real() - kCx) + " " +
                                    std::to_string(Value(fx[y]).Real() - kCy) + " ";
                          impact += decals ? layer_get_name_b(fx[layer_v]).Text()
                                           : (Value(fx[depth]) == Value(cannon->i_depth) ? "cannon depth" : "other");
                      }),
                      "");
        }
        EXPECT_EQ(impact, "01 " + std::to_string(mouth) + " 0.000000 " + (decals ? "decals" : "cannon depth"));
        // Born at run 11, half a frame a step (30 frames a second at 60),
        // gone once past its 5 frames.
        for (int run = 1; run <= 24; ++run) {
            const double want = run < 11 ? -1 : run <= 20 ? (run - 11) * 0.5 : -1;
            EXPECT_DOUBLE_EQ(puff[run - 1], want) << "run " << run;
        }
        Clear();
        if (!decals) ASSERT_EQ(RunOn(Manager(), [] { new_layer_b(-100, "decals"_s); }), "");
    }
}

// The puff goes 8 pixels past the mouth, turned with the barrel, its shadow
// (2, 2) off in near-black at half alpha, and both under the body.
TEST_F(CycleTest, ThePuffIsDrawnPastTheMouthWithItsShadowBeforeTheBody)
{
    CInstance* cannon = PlaceCannon(kStageX, kFloorY - 64, {{&rotation_amt, 0}});
    ASSERT_NE(cannon, nullptr);
    ASSERT_EQ(RunOn(cannon, [] {
                  poof_t = 2.6;
                  iangle = 90;
                  ialpha = 0.75;
              }),
              "");
    std::vector<std::vector<double>> calls;
    {
        game_test::ShaderRecorder recorder({"draw_sprite_ext"});
        ASSERT_EQ(RunOn(cannon, [] { event_perform_b(kDrawEvent, 0); }), "");
        for (const auto& c : recorder.Calls()) calls.push_back(c.values);
    }
    ASSERT_EQ(calls.size(), 4u) << "the puff and its shadow, then the body and its shadow";
    const double mx = kStageX, my = kFloorY - 64 - (22 + 8);
    const std::vector<double> shadow = {2, mx + 2, my + 2, 1, 1, 90, 0x151515, 0.5};
    const std::vector<double> puff = {2, mx, my, 1, 1, 90, 0xFFFFFF, 0.75};
    for (size_t i = 0; i < shadow.size(); ++i) {
        EXPECT_NEAR(calls[0][i + 1], shadow[i], 1e-9) << "shadow argument " << i + 1;
        EXPECT_NEAR(calls[1][i + 1], puff[i], 1e-9) << "puff argument " << i + 1;
    }
    // The body follows at the cannon's own place.
    EXPECT_EQ(calls[3][2], kStageX);
    ASSERT_EQ(RunOn(cannon, [] { poof_t = -1; }), "");
    {
        game_test::ShaderRecorder recorder({"draw_sprite_ext"});
        ASSERT_EQ(RunOn(cannon, [] { event_perform_b(kDrawEvent, 0); }), "");
        EXPECT_EQ(recorder.Calls().size(), 2u) << "no puff once it is over";
    }
}

TEST_F(CycleTest, ACallDuringTheCycleOnlySquashesAgainAndTheShotTakesTheAngleOfRun11)
{
    CInstance* cannon = PlaceCannon(kStageX, kFloorY - 64, {{&image_angle, 90}, {&rotation_amt, 0}});
    CInstance* player = StandPlayer(kStageX + 64);
    ASSERT_NE(player, nullptr);
    PressAction(cannon);
    ASSERT_TRUE(RunFrames(5));
    const double queued = [&] {
        double n = 0;
        EXPECT_EQ(RunOn(cannon, [&] { n = array_length_b(gummies).Real(); }), "");
        return n;
    }();
    PressAction(cannon);
    double after = 0;
    ASSERT_EQ(RunOn(cannon, [&] {
                  after = array_length_b(gummies).Real();
                  // Something else turns the barrel while the travel stands.
                  iangle = 0;
              }),
              "");
    EXPECT_EQ(after, queued + 2);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Num(cannon, timr), 10) << "the cycle did not restart";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Num(player, hspd), 5, 1e-9);
    EXPECT_NEAR(Num(player, vspd), 0, 1e-9);
    ASSERT_TRUE(RunFrames(14));
    EXPECT_FALSE(Flag(cannon, launching));
    EXPECT_EQ(Num(cannon, timr), 0);
}

TEST_F(CycleTest, ACycleWithNoPlayerLeftStillRunsToItsEnd)
{
    CInstance* cannon = PlaceCannon(kStageX, kFloorY - 64, {{&rotation_amt, 0}});
    PressAction(cannon);
    ASSERT_TRUE(RunFrames(25));
    EXPECT_FALSE(Flag(cannon, launching));
    EXPECT_EQ(Num(cannon, timr), 0);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Num(cannon, iindex), 0);
}

// The bus's "pressed" as a reader sees it after each step: with
// signal_on_enter, from the player's entry until the cycle's first run;
// without it, for the cycle's 25 runs.
TEST_F(CycleTest, PressedReportsAPlayerInsideOrTheCycleAsSet)
{
    for (const bool on_enter : {true, false}) {
        SCOPED_TRACE(on_enter ? "signal_on_enter" : "signal while launching");
        CInstance* cannon = PlaceCannon(kStageX, kFloorY - 64, {{&rotation_amt, 0}, {&signal_on_enter, on_enter}});
        ASSERT_NE(cannon, nullptr);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_FALSE(BusStatus(cannon));
        EXPECT_TRUE(BusStatus(cannon, "!pressed"));
        // The player enters (its entry sets loaded) and waits three steps.
        ASSERT_EQ(RunOn(cannon, [] { loaded = true; }), "");
        std::string seen;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(RunFrames(1));
            seen += BusStatus(cannon) ? '1' : '0';
        }
        PressAction(cannon);
        seen += ' ';
        for (int run = 1; run <= 27; ++run) {
            ASSERT_TRUE(RunFrames(1));
            seen += BusStatus(cannon) ? '1' : '0';
        }
        EXPECT_EQ(seen, on_enter ? "111 000000000000000000000000000" : "000 111111111111111111111111000");
        Clear();
    }
}

} // namespace

} // namespace cannon_test
