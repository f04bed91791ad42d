// The fishpig boss's hits: the swole player's real hits and the squeal,
// other attackers' fake hits with their recoil and glide back, advancing
// fake hits that send it on to the next path, and the cool-downs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

// Extends the shared game fixture with a reader for the manager's combo count. The hit table
// compares that count before and after a hit.
class FishpigHitTest : public FishpigGame {
protected:
    // The count sits inside the manager's own QV struct, so it is read while running as the
    // manager and handed out through a captured local. Callers take the difference of two
    // readings, so the count's starting value does not matter.
    double Combo()
    {
        double c = 0;
        On(Manager(), [&] { c = Value(Value(game::QV)[game::core::manager::combo]).Real(); });
        return c;
    }
};

TEST_F(FishpigHitTest, HitsAreSortedByAttackerStateAndCooldown)
{
    enum Attacker { kSwole, kNormal, kOther };
    struct Case {
        const char* what;
        Attacker attacker;
        // Holds the address of the variable that names a state, not the state itself. The value is
        // fetched by get() only once the case runs as the boss.
        const Var* state;
        double cooldown, hspd;
        // Results.
        bool skip, fail;
        const Var* after;
        // A speed of 0 means the speed is not checked for that row, not that the boss must stand
        // still. The combo is the gain from this one hit, not the running total.
        double speed, combo, new_cooldown;
    } cases[] = {
        {"a real hit on a boss at rest", kSwole, &follow_path_state, 0, 0, false, false, &squeel_piggy, 3, 1, 8},
        {"a real hit on a boss at 10 px a frame", kSwole, &follow_path_state, 0, 10, false, false, &squeel_piggy, 10,
         4, 8},
        {"a real hit while squealing", kSwole, &squeel_piggy, 0, 0, false, false, &squeel_piggy, 3, 1, 8},
        {"during the cool-down", kSwole, &follow_path_state, 3, 0, true, false, &follow_path_state, 0, 0, 3},
        {"the player in normal form", kNormal, &follow_path_state, 0, 0, false, true, &follow_path_state, 0, 0, 0},
        {"the normal player on a squealing boss", kNormal, &squeel_piggy, 0, 0, false, false, &squeel_piggy, 0, 0, 0},
        {"another attacker: a fake hit", kOther, &follow_path_state, 0, 0, false, true, &fake_hurt, 3, 0, 15},
        {"another attacker while recoiling", kOther, &fake_hurt, 0, 0, false, true, &fake_hurt, 0, 0, 0},
        {"another attacker on a dying boss", kOther, &dying_like_a_pig, 0, 0, false, true, &dying_like_a_pig, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        CInstance* boss = Boss();
        ASSERT_NE(boss, nullptr);
        const double bx = Num(boss, x), by = Num(boss, y);
        // The attacker stands 50 pixels to the boss's left, so a push away from it must give a
        // positive hspd. The normal and the swole player differ only in the last argument.
        CInstance* by_whom = c.attacker == kOther ? Place(game::obj_solid, bx - 50, by)
                                                  : Player(bx - 50, by, c.attacker == kSwole);
        ASSERT_NE(by_whom, nullptr);
        On(boss, [&] {
            state = c.state->get();
            hit_cooldown = c.cooldown;
            hspd = c.hspd;
            vspd = 0;
        });
        // Read just before the hit, so that nothing from the setup counts towards the gain.
        const double combo = Combo();
        const Value r = Hit(boss, Id(by_whom), 1, 0);
        On(Manager(), [&] {
            EXPECT_EQ(Value(r[skip_hit]).Truth(), c.skip) << c.what;
            EXPECT_EQ(Value(r[hit_fail]).Truth(), c.fail) << c.what;
        });
        EXPECT_TRUE(StateIs(boss, *c.after)) << c.what;
        // The length of the velocity, whatever its direction. In the second row the boss moves at
        // 10 and must still have 10 after the hit, while from rest it gets 3.
        const double speed = std::hypot(Num(boss, hspd), Num(boss, vspd));
        if (c.speed > 0) {
            EXPECT_NEAR(speed, c.speed, 1e-3) << c.what;
        }
        if (c.speed > 0 && c.attacker == kSwole) {
            EXPECT_GT(Num(boss, hspd), 0) << c.what << ": away from the player";
        }
        EXPECT_EQ(Combo() - combo, c.combo) << c.what;
        EXPECT_EQ(Num(boss, hit_cooldown), c.new_cooldown) << c.what;
        // A hit that falls in the cool-down is left out here, as it is expected to be skipped.
        if (c.attacker == kSwole && !c.skip) {
            EXPECT_GE(Num(boss, hits), 1) << c.what;
        }
        Clear();
    }
}

TEST_F(FishpigHitTest, AFakeHitRecoilsFifteenPixelsAndGlidesBackToResume)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const double bx = Num(boss, x), by = Num(boss, y);
    // The boss is put in its first wait with a timer of 33, a value that is easy to recognise when
    // the wait resumes. The fake hit then pushes at angle 0 with speed 3 and does not advance the
    // path.
    On(boss, [] {
        state = Value(waiting_states)[0];
        spawn_timer = 33;
        FakeHit(0, 3, false);
    });
    EXPECT_TRUE(StateIs(boss, fake_hurt));
    EXPECT_EQ(Num(boss, xgum), 1.5);
    // Stopping one frame short and then running one more pins the recoil to exactly 26 frames.
    Call(boss, 25);
    EXPECT_TRUE(StateIs(boss, fake_hurt));
    Call(boss);
    EXPECT_TRUE(StateIs(boss, fake_return)) << "the 26th frame ends the recoil";
    // The speed starts at 3 and shrinks to 0.8 of itself each frame, so the distance is a
    // geometric sum. After 26 frames it is 15 * (1 - 0.003), about 14.95, just under the limit of
    // 15.
    EXPECT_NEAR(Num(boss, x) - bx, 3 * (1 - std::pow(0.8, 26)) / 0.2, 1e-3);
    EXPECT_NEAR(Num(boss, x) - bx, 14.95, 0.01);
    EXPECT_EQ(Num(boss, hspd), 0);
    Call(boss, 21);
    EXPECT_TRUE(StateIs(boss, fake_return));
    Call(boss);
    EXPECT_TRUE(InWait(boss, 0)) << "22 frames of glide";
    // The landing is compared exactly: the glide must end on the starting point itself, not merely
    // near it.
    EXPECT_EQ(Num(boss, x), bx);
    EXPECT_EQ(Num(boss, y), by);
    EXPECT_EQ(Num(boss, spawn_timer), 33) << "the wait carries on where it stopped";
}

TEST_F(FishpigHitTest, TheWreckingBallsPushOnPathOneSendsTheBossToPathTwo)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const double bx = Num(boss, x);
    // As the ball calls it: away from the ball, speed 10, advancing on path 1.
    On(boss, [] { FakeHit(180, 10, Value(path_state) == 1); });
    Call(boss, 26);
    EXPECT_NEAR(bx - Num(boss, x), 10 * (1 - std::pow(0.8, 26)) / 0.2, 1e-2) << "about 49.85 pixels";
    EXPECT_TRUE(StateIs(boss, fake_return));
    EXPECT_EQ(Num(boss, path_state), 2);
    // The glide's target is now x 1000, where path 2 starts, instead of the place where the boss
    // was hit.
    EXPECT_EQ(Num(boss, fake_hx), 1000);
    // A second advancing hit while gliding moves on once more.
    On(boss, [] { FakeHit(0, 3, true); });
    // No frame runs between the hit and this check, so during a glide the advance must take effect
    // at once. The target moves from 1000 to 1700, the start of path 3.
    EXPECT_EQ(Num(boss, path_state), 3);
    EXPECT_EQ(Num(boss, fake_hx), 1700);
    // The cap of 200 frames keeps a glide that never ends from hanging the test; the state check
    // after the loop would then fail.
    for (int f = 0; f < 200 && StateIs(boss, fake_return); ++f) Call(boss);
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    EXPECT_EQ(Num(boss, x), 1700);

    // A second fake hit during a recoil neither restarts it nor repeats its
    // effects, but its advance is kept.
    On(boss, [] {
        path_state = 1;
        start_path();
        FakeHit(0, 3, false);
    });
    Call(boss, 10);
    // The result is dropped on purpose: it clears the sounds heard so far, so the next call shows
    // what the second hit alone played.
    Sounds();
    On(boss, [] { FakeHit(90, 3, true); });
    EXPECT_TRUE(Sounds().empty());
    // Still 10, the frames run since the first hit: a restarted recoil would show a smaller
    // number.
    EXPECT_EQ(Num(boss, fake_timr), 10);
    // With the 10 frames before, this makes the full 26, so the recoil ends on its first schedule.
    // Only then is the second hit's advance looked for.
    Call(boss, 16);
    EXPECT_EQ(Num(boss, path_state), 2);
    EXPECT_EQ(Num(boss, fake_hx), 1000);
}

TEST_F(FishpigHitTest, TheSquealClimbsOutOfGroundBoundedAndEndsWithTheStrongForm)
{
    CInstance* boss = Boss();
    CInstance* player = Player(100, 100, true);
    ASSERT_NE(boss, nullptr);
    On(boss, [] {
        ignore_cull_test = true;
        hits = 1;
        hspd = 0;
        vspd = 0;
        state = squeel_piggy;
    });
    const double bx = Num(boss, x), by = Num(boss, y);
    On(Manager(), [&] {
        using namespace game::core::manager;
        // Centres the 384 by 216 view on the boss: 192 and 108 are half its width and height.
        cam_x = bx - 192;
        cam_y = by - 108;
        cam_w = 384;
        cam_h = 216;
    });
    // Ground under the boss's middle: lifted clear before it moves.
    CInstance* ground = Place(game::obj_solid, bx, by);
    ASSERT_NE(ground, nullptr);
    Call(boss);
    bool inside = true;
    On(boss, [&] { inside = place_meeting(x, y, Id(ground)).Truth(); });
    EXPECT_FALSE(inside);
    EXPECT_LT(Num(boss, y), by);
    EXPECT_TRUE(StateIs(boss, squeel_piggy));
    EXPECT_EQ(Num(boss, harm_bounce_timer), 1);

    // Ground reaching far above the room: the climb gives up instead of
    // running on.
    On(boss, [&] {
        x = bx;
        y = by;
    });
    Place(game::obj_solid, bx, by - 4000, {{&image_yscale, Value(600)}, {&image_xscale, Value(8)}});
    // The room's height serves as the bound on the climb. The check below allows one room height
    // plus 20 pixels above the starting point.
    double room_h = 0;
    On(Manager(), [&] { room_h = Value(game::core::manager::room_height).Real(); });
    Call(boss);
    EXPECT_GE(Num(boss, y), by - room_h - 20);
    // Taking the strong form from the player is the only change before the next frame, so the
    // switch to dying must come from it.
    On(player, [] { is_swole = false; });
    Call(boss);
    EXPECT_TRUE(StateIs(boss, dying_like_a_pig)) << "the strong form ended";
}

} // namespace fishpig_test
