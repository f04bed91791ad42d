// The shrewy boss's moving states against its python3 model
// (shrewy_states_model.py): the dig to off screen, the freeze, the teleport
// to the edge away from the player and the rise into the kick; the
// tornado's wind-up turns and its spin's length. And the knock-back: its
// length, trail and speed cap; the kick's landing back to the interrupted
// state; the dodge.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

// Checks the boss's movement in two ways. The dig and tornado tests run the game frame by frame
// beside a Python model that gives one line per frame: its first word names the phase, and the
// rest are the values to match. The other tests skip the frame loop and call the boss's current
// state function by hand, so they count calls and see that state's work alone. In both, fields are
// set before the stepping starts, and loops that wait for a change have an upper bound so that a
// stuck state fails instead of hanging.
class ShrewyStates : public ShrewyGame {};

TEST_F(ShrewyStates, DigTeleportAndRiseAgainstTheModel)
{
    // The player's place decides which edge the boss teleports to and which way it then faces, so
    // several places across the view are tried.
    for (double px : {40.0, 128.0, 230.0}) {
        SCOPED_TRACE(px);
        Player(ViewX() + px, FloorTop() - 12);
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 100, FloorTop() - 16);
        EnterState(boss, shrewy_dig);
        const double y0 = Num(boss, y);
        // Box edges as offsets from y. With these the model can work out when the boss has left
        // the view from y alone.
        const double top = Num(boss, bbox_top) - y0, bottom = Num(boss, bbox_bottom) - y0;
        const auto model = ModelLines("shrewy_states_model.py",
                                      {"dig", Short(y0), "0", Short(top), Short(bottom), Short(ViewX()), Short(ViewY()), Short(ViewW()),
                                       Short(ViewH()), Short(ViewX() + px), "32"});
        // Without lines the loop below would compare nothing.
        ASSERT_FALSE(model.empty());
        int frozen = 0;
        for (size_t f = 0; f < model.size(); ++f) {
            // Taken before the frame runs, since the frame may itself move the boss to its next
            // state. The model's line names the state that did the work, not the one that follows.
            const std::string before = BossState(boss);
            ASSERT_TRUE(RunFrames(1));
            std::istringstream m(model[f]);
            std::string what;
            m >> what;
            // Frozen frames are only counted; their total is checked after the loop.
            if (what == "frozen") {
                ++frozen;
                continue;
            }
            if (what == "dig" || what == "rise") {
                std::string wy, wv;
                m >> wy >> wv;
                ASSERT_EQ(before, what) << "frame " << f;
                // Both sides go through the same short text form, so numbers are compared as the
                // model prints them and not bit by bit.
                ASSERT_EQ(Short(Num(boss, y)), wy) << "frame " << f;
                ASSERT_EQ(Short(Num(boss, vspd)), wv) << "frame " << f;
            } else if (what == "teleport") {
                std::string wx, ws;
                m >> wx >> ws;
                ASSERT_EQ(before, "teleport") << "frame " << f;
                ASSERT_EQ(Short(Num(boss, x)), wx) << "frame " << f;
                ASSERT_EQ(Short(Num(boss, xscale)), ws) << "frame " << f;
            } else if (what == "kick") {
                ASSERT_EQ(before, "kick") << "frame " << f;
            }
        }
        // Each freeze of 15 loses one on the frame that sets it, which leaves 14 frozen frames,
        // and 2 x 14 = 28.
        EXPECT_EQ(frozen, 28) << "two freezes of 15 frames, counted down from the frame that set them";
        Clear();
    }
}

TEST_F(ShrewyStates, TornadoWindUpAndSpinAgainstTheModel)
{
    for (const auto& [facing, panicked] : {std::pair{1.0, false}, std::pair{-1.0, false}, std::pair{1.0, true}}) {
        SCOPED_TRACE(std::to_string(facing) + (panicked ? " panicked" : ""));
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 128, FloorTop() - 40);
        Call(boss, ini);
        OnManager([] { PopCameraState(); });
        // Set after ini has run, so that nothing ini writes can replace the chosen facing and
        // panic.
        Set(boss, xscale, facing);
        Set(boss, is_panicked, panicked);
        EnterState(boss, shrewy_enter_tornado_state);
        const auto model =
            ModelLines("shrewy_states_model.py", {"tornado", Short(facing), panicked ? "1" : "0", "1.8"});
        int spins = 0;
        for (size_t f = 0; f < model.size(); ++f) {
            const std::string before = BossState(boss);
            ASSERT_TRUE(RunFrames(1));
            std::istringstream m(model[f]);
            std::string what;
            m >> what;
            if (what == "enter") {
                ASSERT_EQ(before, "enter") << "frame " << f;
                // Opposite in sign to the facing: a boss facing 1 moves at -1.5, so it backs off
                // before the wind-up.
                EXPECT_DOUBLE_EQ(Num(boss, hspd), -1.5 * facing);
            } else if (what == "wind") {
                std::string count, dir, xs;
                m >> count >> dir >> xs;
                ASSERT_EQ(Short(Num(boss, windup_count)), count) << "frame " << f;
                // The engine keeps the direction within a turn.
                ASSERT_EQ(Short(Num(boss, direction)), Short(std::fmod(std::stod(dir), 360))) << "frame " << f;
                ASSERT_EQ(Short(Num(boss, xscale)), xs) << "frame " << f;
            } else if (what == "spin") {
                ++spins;
                std::string t;
                m >> t;
                ASSERT_EQ(Short(Num(boss, spin_timer)), t) << "frame " << f;
                ASSERT_TRUE(Flag(boss, in_tornado));
                // The limit of 2 holds for each axis by itself, so a diagonal spin may be faster
                // than 2 overall.
                ASSERT_LE(std::fabs(Num(boss, hspd)), 2);
                ASSERT_LE(std::fabs(Num(boss, vspd)), 2);
            } else if (what == "end") {
                // Reads the state after the frame, unlike the other phases, because this line
                // marks the change itself.
                EXPECT_EQ(BossState(boss), "land");
            } else if (what == "land") {
                ASSERT_EQ(before, "land") << "frame " << f;
            }
        }
        // A calm spin lasts 180 frames; panic stretches it by the 1.8 given to the model, and 180
        // x 1.8 = 324.
        EXPECT_EQ(spins, panicked ? 324 : 180);
        Clear();
    }
}

// A spin striking the ceiling knocks a boulder down from the view's top at
// the boss's x, only when the boss is panicked.
TEST_F(ShrewyStates, CeilingStrikeDropsABoulderOnlyWhenPanicked)
{
    for (bool panicked : {false, true}) {
        SCOPED_TRACE(panicked ? "panicked" : "calm");
        // Just under the view's top and moving up at 2, so the ceiling is met within the few calls
        // allowed below.
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 100, ViewY() + 18);
        Set(boss, is_panicked, panicked);
        // A finished wind-up together with in_tornado starts the boss in mid-spin, with no turns
        // to sit through.
        Set(boss, windup_count, 6);
        Set(boss, spin_timer, 5);
        Set(boss, in_tornado, true);
        Set(boss, hspd, 0);
        Set(boss, vspd, -2);
        EnterState(boss, shrewy_tornado_state);
        // The calm boss drops nothing, so its loop ends when the vertical speed turns; the boulder
        // count can end only the panicked one.
        for (int f = 0; f < 6 && Count(game::obj_boss_shrewy_boulder) == 0 && Num(boss, vspd) < 0; ++f) {
            Call(boss, state);
        }
        ASSERT_GT(Num(boss, vspd), 0) << "the ceiling turned the spin down";
        EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), panicked ? 1 : 0);
        Clear();
    }
}

// The knock-back: 181 frames, a trail every fourth (45), never faster than
// 4.4 + 1.1 per lost point; then the dig.
TEST_F(ShrewyStates, KnockBackLengthTrailAndSpeedCap)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 128, FloorTop() - 60);
    // Two points lost, so the cap is 4.4 + 1.1 x 2 = 6.6. The starting speed of 9 on both axes,
    // about 12.7 in all, is well above it.
    Set(boss, hp, 3);
    Set(boss, harm_bounce_timer, 180);
    Set(boss, hspd, 9);
    Set(boss, vspd, -9);
    EnterState(boss, shrewy_harmed_state);
    // Dust already in the room is subtracted later, so only the trail of this knock-back is
    // counted.
    const double trails_before = Count(game::obj_dust);
    int frames = 0;
    double fastest = 0;
    while (BossState(boss) == "harmed" && frames < 400) {
        Call(boss, state);
        ++frames;
        // Skipped on the call that leaves for the dig, whose speed is not bound by this cap.
        if (BossState(boss) == "harmed") fastest = std::max(fastest, std::hypot(Num(boss, hspd), Num(boss, vspd)));
    }
    // One call more than the timer's 180. A trail every fourth call then gives 45.
    EXPECT_EQ(frames, 181);
    EXPECT_EQ(BossState(boss), "dig");
    EXPECT_EQ(Count(game::obj_dust) - trails_before, 45);
    EXPECT_LE(fastest, 4.4 + 1.1 * 2 + 1e-6);
    // The lower bound shows that the speed really comes close to the cap of 6.6; a boss that
    // barely moved would pass the upper bound too.
    EXPECT_GT(fastest, 6.5);
}

// The kick lands back into the state a dodge interrupted, or idle.
TEST_F(ShrewyStates, KickLandsBackIntoTheInterruptedState)
{
    for (const char* back : {"stomp", "idle"}) {
        SCOPED_TRACE(back);
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 128, FloorTop() - 40);
        EXPECT_EQ(RunOn(boss,
                        [&] {
                            // An undefined last_state stands for a kick that no dodge led to, and
                            // it must land in idle.
                            last_state = std::string(back) == "stomp" ? Value(shrewy_stomp_state) : Value(undefined);
                            // The jump is prepared before the kick state takes over, as the state
                            // is called directly from here on.
                            set_jump_params();
                            state = Value(shrewy_kick_state);
                        }),
                  "");
        int f = 0;
        while (BossState(boss) == "kick" && f < 100) {
            Call(boss, state);
            ++f;
        }
        EXPECT_EQ(BossState(boss), back);
        // The flag must be down again after landing, ready for the next kick.
        EXPECT_FALSE(Flag(boss, kick_started));
        Clear();
    }
}

// The dodge: towards the attacker and past it, then a pop-up into the rise.
TEST_F(ShrewyStates, DodgeGoesPastTheAttacker)
{
    CInstance* player = Player(ViewX() + 150, FloorTop() - 12);
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 100, FloorTop() - 16);
    // The dodge takes its speed and target from these two fields, which the hit handler normally
    // fills in; here they are set by hand.
    Set(boss, avoid_hspd, 4);
    Set(boss, avoid_target, Ref(player));
    EnterState(boss, shrewy_avoid_state);
    int f = 0;
    while (BossState(boss) == "avoid" && f < 100) {
        Call(boss, state);
        ++f;
    }
    EXPECT_EQ(BossState(boss), "rise");
    // Starting 50 pixels to the left of the player, the boss has to cover more than 82 to end over
    // 32 beyond it.
    EXPECT_GT(Num(boss, x) - Num(player, x), 32);
    EXPECT_DOUBLE_EQ(Num(boss, vspd), -3);
}

} // namespace
} // namespace shrewy_test
