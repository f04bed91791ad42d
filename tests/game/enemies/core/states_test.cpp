// The shared enemy states on the sample game: the patrol's turn points and
// wait, a ledge becoming a turn point, the hurt phase's five frames and its
// launch by hit direction, and the dead phase's blinking, trail, juggle
// boxes and its burst into four pieces of impact debris on the 61st frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/core/EnemyGame.h"

namespace enemy_test {

namespace {

using namespace kit;
using namespace game::enemies;

Builtin instance_number_b{"instance_number"}, instance_find_b{"instance_find"};
Var on_death_callback{"on_death_callback"};

class EnemyStatesTest : public EnemyGame {
protected:
    // A patrolling enemy at (px, py) walking at 2 a frame.
    CInstance* Patroller(double px, double py, double left, double right, double waitFrames)
    {
        CInstance* e = MakeEnemy(px, py, game::spr_solid);
        if (e == nullptr) return nullptr;
        On(e, [&] {
            state = game::enemy_state_patrol;
            tar_left = left;
            tar_right = right;
            wlkspd = 2;
            game::core::update::wait = waitFrames;
            timr = 0;
            xscale = 1;
        });
        return e;
    }

    double Count(const kit::ObjectAsset& kind)
    {
        double n = 0;
        On(Manager(), [&] { n = instance_number_b(kind).Real(); });
        return n;
    }
};

TEST_F(EnemyStatesTest, ThePatrolIdlesWaitPlusOneFramesAtEachTurnPointAndWalksBetween)
{
    // On the title room's floor (its top at 112), between 130 and 150.
    CInstance* e = Patroller(150, 100, 130, 150, 20);
    ASSERT_NE(e, nullptr);
    std::vector<double> xs, hs;
    for (int frame = 0; frame < 55; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        xs.push_back(Get(e, x));
        hs.push_back(Get(e, hspd));
    }
    // Frames are counted from 1. Standing on tar_right with timr 0: 21
    // frames of idling, then 10 steps of 2 to tar_left.
    for (int f = 1; f <= 21; ++f) EXPECT_EQ(xs[f - 1], 150) << "frame " << f;
    EXPECT_EQ(xs[21], 148);
    EXPECT_EQ(hs[21], -2);
    EXPECT_EQ(Get(e, xscale), 1);
    EXPECT_EQ(xs[30], 130);
    int idle = 0;
    for (int f = 32; f <= 55 && hs[f - 1] == 0; ++f) ++idle;
    EXPECT_EQ(idle, 21);
    EXPECT_EQ(xs[52], 132);
    EXPECT_EQ(hs[52], 2);
}

TEST_F(EnemyStatesTest, ALedgeStopsThePatrolAndBecomesItsTurnPoint)
{
    // A ledge high above the room's floor, from x 40 to 136; the turn point
    // on the right lies far beyond it.
    MakeFloor(40, 60, 6);
    CInstance* e = Patroller(100, 48, 100, 1000, 10);
    ASSERT_NE(e, nullptr);
    Set(e, {{&timr, 11}});
    double stop = -1;
    for (int frame = 0; frame < 40 && stop < 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        if (Get(e, hspd) == 0) stop = Get(e, x);
    }
    // It stops when its front, one body ahead, leaves the ledge, its centre
    // still over it.
    EXPECT_GE(stop, 126);
    EXPECT_LE(stop, 130);
    EXPECT_EQ(Get(e, tar_right), stop);
    // It idles wait + 1 frames there, then walks back.
    ASSERT_TRUE(RunFrames(11));
    EXPECT_EQ(Get(e, x), stop);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Get(e, x), stop - 2);
    EXPECT_EQ(Get(e, xscale), -1);
}

struct LaunchCase {
    double death_dir;
    double player_xscale; // 0: no player in the room
    bool super;
    double hspd, vspd;
};

const LaunchCase kLaunches[] = {
    // With no player, a hit from above or below launches straight.
    {90, 0, false, 0, -8},
    {270, 0, false, 0, 8},
    {0, 1, false, 6, -4},
    {180, 1, false, -6, -4},
    {90, -1, false, -2, -8},
    {270, 1, false, 2, 8},
    {45, 1, false, 0, 0},
    {90, 1, true, 4, -16},
    {0, -1, true, 12, -8},
};

TEST_F(EnemyStatesTest, TheHurtPhaseHoldsFiveFramesThenLaunchesByTheHitDirection)
{
    CInstance* e = MakeEnemy(160, 40, game::spr_solid);
    ASSERT_NE(e, nullptr);
    CInstance* p = nullptr;
    for (const LaunchCase& c : kLaunches) {
        if (c.player_xscale != 0 && p == nullptr) {
            p = Make(game::obj_tumbo, 40, 40);
            ASSERT_NE(p, nullptr);
        }
        if (p != nullptr) Set(p, {{&xscale, c.player_xscale}});
        Set(e, {{&death_state, 1}, {&timr, 0}, {&hspd, 0}, {&vspd, 0}, {&death_dir, c.death_dir},
                {&super_dead, c.super ? 1.0 : 0.0}, {&x, 160}, {&y, 40}});
        const std::string label = std::to_string(c.death_dir) + (c.super ? " super" : "") + " player " +
                                  std::to_string(c.player_xscale);
        int launched = 0;
        for (int call = 1; call <= 6 && launched == 0; ++call) {
            On(e, [&] { game::enemy_state_hurt(); });
            if (Get(e, death_state) == 2) launched = call;
        }
        EXPECT_EQ(launched, 5) << label;
        EXPECT_EQ(Get(e, hspd), c.hspd) << label;
        EXPECT_EQ(Get(e, vspd), c.vspd) << label;
        bool boxesGone = false;
        On(e, [&] {
            boxesGone = !instance_exists(my_hitbox).Truth() && !instance_exists(my_hurtbox).Truth() &&
                        Value(sprite_index) == Value(hurt_sprite);
        });
        EXPECT_TRUE(boxesGone) << label;
    }
}

TEST_F(EnemyStatesTest, TheDeadPhaseBlinksJugglesAndBurstsOnItsSixtyFirstFrame)
{
    CInstance* e = MakeEnemy(160, 40, game::spr_solid);
    CInstance* spent = MakeEnemy(260, 40, game::spr_solid);
    ASSERT_TRUE(e != nullptr && spent != nullptr);
    Set(e, {{&death_state, 2}, {&timr, 0}, {&timr2, 0}, {&hits, 1}, {&hit_cooldown, 0}, {&image_alpha, 0.5},
            {&grav, 0}});
    On(e, [&] {
        game::destroy_hitbox();
        game::destroy_hurtbox();
    });
    // A body whose hits reached the limit flies without boxes.
    Set(spent, {{&death_state, 2}, {&hits, 3}, {&hit_cooldown, 0}, {&grav, 0}});
    On(spent, [&] {
        game::destroy_hitbox();
        game::destroy_hurtbox();
        game::enemy_state_death();
    });
    bool spentBare = false;
    On(spent, [&] { spentBare = !instance_exists(my_hitbox).Truth() && !instance_exists(my_hurtbox).Truth(); });
    EXPECT_TRUE(spentBare);

    // The enemy's own callback for the burst: here the hurt phase, whose
    // run shows in the timer it restarts and the launch it gives.
    On(e, [&] { on_death_callback = Value(game::enemy_state_hurt); });

    const double dustBefore = Count(game::obj_dust);
    std::vector<double> alphas, states, impacts;
    std::string boxes;
    double burstX = 0, burstY = 0, burstDepth = 0;
    for (int call = 1; call <= 61; ++call) {
        On(e, [&] { game::enemy_state_death(); });
        alphas.push_back(Get(e, image_alpha));
        states.push_back(Get(e, death_state));
        impacts.push_back(Count(game::obj_impact));
        if (call == 60) {
            // The body stands here until the burst's frame is over.
            burstX = Get(e, x);
            burstY = Get(e, y);
            burstDepth = Get(e, depth);
        }
        if (call == 1) {
            On(e, [&] {
                boxes = std::to_string(Value(my_hurtbox)[team].get().Int()) + " " +
                        std::to_string(Value(my_hitbox)[team].get().Int());
            });
        }
    }
    EXPECT_EQ(boxes, "2 0");
    const std::vector<double> firstAlphas(alphas.begin(), alphas.begin() + 13);
    EXPECT_EQ(firstAlphas, (std::vector<double>{0.5, 0.5, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1}));
    // A trail effect every sixth frame: ten by the 60th.
    EXPECT_EQ(Count(game::obj_dust) - dustBefore, 10);
    EXPECT_EQ(states[59], 2);
    EXPECT_EQ(impacts[59], 0);
    EXPECT_EQ(states[60], 4);
    EXPECT_EQ(impacts[60], 4);

    std::vector<double> dirs;
    bool placed = true, hidden = false;
    On(e, [&] {
        hidden = !Value(visible).Truth() && !instance_exists(my_hitbox).Truth() &&
                 !instance_exists(my_hurtbox).Truth();
        for (int i = 0; i < 4; ++i) {
            const Value piece = instance_find_b(game::obj_impact, i);
            dirs.push_back(piece[dir].get().Real());
            placed = placed && piece[x].get().Real() == burstX && piece[y].get().Real() == burstY &&
                     piece[depth].get().Real() == burstDepth - 1;
        }
    });
    EXPECT_EQ(dirs, (std::vector<double>{45, 135, 225, 315}));
    EXPECT_TRUE(placed);
    // The callback ran after the pieces were made: its launch moved the
    // body away from where they lie.
    EXPECT_EQ(Get(e, timr), 0);
    EXPECT_EQ(Get(e, hspd), 6);
    EXPECT_NE(Get(e, x), burstX);
    EXPECT_TRUE(hidden);
}

} // namespace

} // namespace enemy_test
