// The player's kill, combo and phase callbacks: KillActor with the boss's
// end and the collect sequence in the way, the combo's end and the cash-out
// question, the input callback once the level is complete, and the wake
// callback's presses given back after short, long and very long pauses, by
// the rule and through real pauses of the game.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/core/player_main/PlayerMainGame.h"

namespace player_methods_test {

namespace {

using namespace kit;
using namespace game::core::player;
using player_main_test::PlayerMainGame;

Var onions_v{"onions"}, break_payout_v{"break_payout"}, Update_v{"Update"};
Builtin static_get_b{"static_get"}, is_int64{"is_int64"};

const kit::Script& InputCallback = game::anon_40_8_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& WakeCallback = game::anon_40_9_40_qvl_Object_obj_tumbo_Create_0;

using PlayerMethodsTest = PlayerMainGame;

TEST_F(PlayerMethodsTest, KillActorStartsDyingOnceAndNeverDuringTheBossEnd)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    std::string seen;
    ASSERT_EQ(RunOn(p, [&] {
                  const Value qv = Value(game::QV);
                  auto report = [&](const char* what) {
                      seen += std::string(what) + " " + std::to_string(Value(death_state).Int()) +
                              (is_int64(death_state).Truth() ? "i" : "r") + "; ";
                      death_state = integer(game::core::update::ALIVE);
                  };
                  state = Value(game::actor_state_normal);
                  // The beaten boss's outro, and the end of its fight, hold the player.
                  const Value boss =
                      game::core::manager::instance_create_layer(0, 0, "Instances"_s, game::obj_boss_brimble);
                  boss[death_state] = integer(game::core::update::DYING);
                  KillActor();
                  report("outro");
                  boss[death_state] = integer(game::core::update::ALIVE);
                  KillActor();
                  report("boss fighting");
                  game::core::manager::instance_destroy(boss);
                  const Value end =
                      game::core::manager::instance_create_layer(0, 0, "Instances"_s, game::obj_cage_scene_end);
                  KillActor();
                  report("fight over");
                  game::core::manager::instance_destroy(end);
                  // A collect sequence ends first: the state before it comes back
                  // and the game pause is lifted.
                  state = Value(game::tumbo_collect);
                  last_state = Value(game::actor_state_normal);
                  qv[pause_frames] = 30;
                  KillActor();
                  seen += std::string(Value(state) == Value(game::actor_state_normal) ? "restored " : "kept ") +
                          std::to_string(qv[pause_frames].get().Int()) + " " +
                          std::to_string(Value(death_state).Int()) + "; ";
                  // A second kill in the same frame does nothing, not even the collect's end.
                  state = Value(game::tumbo_collect);
                  qv[pause_frames] = 30;
                  KillActor();
                  seen += std::string(Value(state) == Value(game::tumbo_collect) ? "again kept " : "again restored ") +
                          std::to_string(qv[pause_frames].get().Int()) + " " +
                          std::to_string(Value(death_state).Int()) + "; ";
                  qv[pause_frames] = -1;
                  using game::core::update::DEACTIVATED, game::core::update::DEAD, game::core::update::REZ;
                  for (int64_t s : {DEAD, REZ, DEACTIVATED}) {
                      death_state = integer(s);
                      KillActor();
                      seen += std::to_string(Value(death_state).Int());
                  }
              }),
              "");
    // The kill clears the collect's pause; the death then freezes the screen
    // for 30 frames of its own.
    EXPECT_EQ(seen, "outro 0i; boss fighting 1i; fight over 0i; restored 30 1; again kept 30 1; 234");
}

TEST_F(PlayerMethodsTest, AFailedComboPlaysItsSoundAndBreaksThePayoutOnlyWhenOneRuns)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    std::string seen;
    Value payout_probe;
    ASSERT_EQ(RunOn(p, [&] {
                  seen += std::string(combo_has_onions().Truth() ? "has" : "empty");
                  const Value counter = cashout_obj;
                  counter[onions_v] = 3;
                  seen += std::string(combo_has_onions().Truth() ? " has" : " empty");
                  // A counter whose payout break clears its own sampled input,
                  // so the call shows.
                  const Value probe = Struct({{j_right, true}});
                  probe[break_payout_v] = method(probe, game::clear_input);
                  cashout_obj = probe;
                  payout_probe = probe;
                  const Value qv = Value(game::QV);
                  qv[game::core::manager::combo] = 0;
                  clear_combo_onions();
                  seen += std::string(probe[j_right].get().Truth() ? " kept" : " broken");
                  // No sound was played for it: one may start now.
                  seen += game::PlayOnce("combo_fail"_s).IsUndefined() ? " muted" : " free";
              }),
              "");
    // Past the one-shot sound's interval.
    ASSERT_TRUE(RunFrames(6));
    ASSERT_EQ(RunOn(p, [&] {
                  const Value qv = Value(game::QV);
                  qv[game::core::manager::combo] = 5;
                  clear_combo_onions();
                  seen += " " + std::to_string(qv[game::core::manager::combo].get().Int()) +
                          (payout_probe[j_right].get().Truth() ? " kept" : " broken");
                  // The combo's failure sound has just started.
                  seen += game::PlayOnce("combo_fail"_s).IsUndefined() ? " played" : " silent";
              }),
              "");
    EXPECT_EQ(seen, "empty has kept free 0 broken played");
}

TEST_F(PlayerMethodsTest, OnceTheLevelIsCompleteTheInputReadsAsNoneAndTheHistoriesStop)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    auto signal = [&](bool on) {
        return RunOn(Manager(), [&] {
            level_complete = on;
            static_get_b(game::Signals)[Update_v]();
        });
    };
    std::string seen;
    ASSERT_EQ(signal(true), "");
    ASSERT_EQ(RunOn(p, [&] {
                  j_right = true;
                  j_jump_held = true;
                  j_action_pressed = true;
                  j_hor = 1;
                  j_jump_buffer = integer(5);
                  j_action_buffer = integer(6);
                  InputCallback();
                  seen = std::to_string(Value(j_right).Truth()) + std::to_string(Value(j_jump_held).Truth()) +
                         std::to_string(Value(j_action_pressed).Truth()) + std::to_string(Value(j_hor).Int()) + " " +
                         std::to_string(Value(j_jump_buffer).Int64()) + " " +
                         std::to_string(Value(j_action_buffer).Int64());
              }),
              "");
    ASSERT_EQ(signal(false), "");
    ASSERT_EQ(RunOn(p, [&] {
                  InputCallback();
                  seen += " | " + std::to_string(Value(j_jump_buffer).Int64()) + " " +
                          std::to_string(Value(j_action_buffer).Int64());
              }),
              "");
    EXPECT_EQ(seen, "0000 5 6 | 10 12");
}

struct WakeCase {
    double sleep;
    int64_t jump_history, action_history;
    bool jump_before, action_before;
    bool jump_after, action_after;
};

TEST_F(PlayerMethodsTest, TheWakeCallbackGivesBackThePressesOfThePause)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    constexpr int64_t kOne = 1;
    const WakeCase cases[] = {
        // A short pause: a press in any of the newest s + 1 frames counts.
        {5, kOne << 5, kOne << 6, false, false, true, false},
        {5, kOne, 0, false, false, true, false},
        {13, kOne << 13, kOne << 14, false, false, true, false},
        // A long pause: only the press made s - 1 frames ago.
        {14, kOne << 13, kOne, false, false, true, false},
        {20, kOne << 19, kOne << 18, false, false, true, false},
        {20, (kOne << 20) | 1, 0, false, false, false, false},
        {63, kOne << 62, kOne << 61, false, false, true, false},
        // From 64 frames on, any press of the newest 63 frames; never the oldest bit.
        {64, kOne << 5, INT64_MIN, false, false, true, false},
        {1000, kOne, kOne << 62, false, false, true, true},
        // No pause, or none to speak of: the flags stay as they are.
        {0, -1, -1, false, false, false, false},
        {0, 0, 0, true, true, true, true},
        {-3, -1, -1, false, true, false, true},
        {20, 0, 0, true, false, true, false},
    };
    for (const WakeCase& c : cases) {
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      sleep_duration = c.sleep;
                      j_jump_buffer = integer(c.jump_history);
                      j_action_buffer = integer(c.action_history);
                      j_jump_pressed = c.jump_before;
                      j_action_pressed = c.action_before;
                      WakeCallback();
                      got = std::to_string(Value(j_jump_pressed).Truth()) +
                            std::to_string(Value(j_action_pressed).Truth()) + " " +
                            std::to_string(Value(sleep_duration).Real());
                  }),
                  "")
            << c.sleep;
        EXPECT_EQ(got, std::to_string(c.jump_after) + std::to_string(c.action_after) + " 0.000000")
            << "pause " << c.sleep << " histories " << c.jump_history << " " << c.action_history;
    }
}

// What the player saw of one game pause run through the frames: the pause's
// length it recorded, the frame (counted from the pause's start) on which
// its updates came back, and whether a jump counted as pressed then.
struct SleptPause {
    double slept = 0;
    int woke = -1;
    bool jump = false;
};

class RealPauseTest : public PlayerMainGame {
protected:
    static constexpr int32_t kJumpKey = 90;

    // A pause of n frames, its first frame frame 1, with the jump key's press
    // reaching the game in frame press (a few frames before the pause at the
    // earliest; below that, no press).
    SleptPause Pause(CInstance* p, double n, int press)
    {
        SleptPause out;
        for (int f = -kLead; f <= n + 10 && out.woke < 0; ++f) {
            if (f == 1) {
                EXPECT_EQ(RunOn(Manager(), [&] { game::screenpause(n); }), "");
            }
            // A key reaches the game with the frame after the one it is pressed in.
            if (f == press - 1) PressKey(kJumpKey);
            if (f == press + 1) ReleaseKey(kJumpKey);
            EXPECT_TRUE(RunFrames(1));
            if (f < 1) continue;
            // Outside a pause the field holds the manager's spent counter,
            // at or below 0.
            const double s = Number(p, "sleep_duration");
            if (s > 0) out.slept = s;
            if (s <= 0 && out.slept > 0) {
                out.woke = f;
                out.jump = Number(p, "j_jump_pressed") != 0;
            }
        }
        ReleaseKey(kJumpKey);
        EXPECT_TRUE(RunFrames(2));
        return out;
    }

    static constexpr int kLead = 2;

    // A dry pause whose recorded length is s: the manager counts a pause
    // down in its own Step, which may come before the player's records it.
    SleptPause DryPause(CInstance* p, double s, double* requested)
    {
        SleptPause dry;
        for (double n = s; n <= s + 2; ++n) {
            dry = Pause(p, n, -100);
            *requested = n;
            if (dry.slept == s) break;
        }
        EXPECT_EQ(dry.slept, s);
        EXPECT_GT(dry.woke, 0);
        EXPECT_FALSE(dry.jump);
        return dry;
    }
};

TEST_F(RealPauseTest, APressDuringAShortPauseCountsOnWakingAndALongPauseGivesBackOneFrame)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(RunFrames(3));
    double n5 = 0, n20 = 0;
    const SleptPause dry5 = DryPause(p, 5, &n5), dry20 = DryPause(p, 20, &n20);
    ASSERT_GT(dry5.woke, 0);
    ASSERT_GT(dry20.woke, 0);
    // After 5 frames a press in the newest 6 at waking counts, one older does not.
    struct Press {
        double n;
        int frame;
        bool counts;
    };
    const Press presses[] = {
        {n5, dry5.woke - 2, true},   {n5, dry5.woke - 5, true},    {n5, dry5.woke - 6, false},
        {n20, dry20.woke - 19, true}, {n20, dry20.woke - 18, false}, {n20, dry20.woke - 20, false},
        {n20, dry20.woke - 3, false},
    };
    for (const Press& press : presses) {
        const SleptPause run = Pause(p, press.n, press.frame);
        const SleptPause& dry = press.n == n5 ? dry5 : dry20;
        EXPECT_EQ(run.woke, dry.woke);
        EXPECT_EQ(run.jump, press.counts) << "pause " << dry.slept << ", press " << dry.woke - press.frame
                                          << " frames before waking";
    }
}

} // namespace

} // namespace player_methods_test
