// The settling chain, the subway train and the train smasher on the sample
// game: the chain's free end resting on the surface below it as that moves,
// passing through a wrecking ball, and going back to its placed length when
// the surface leaves; the train's chase, its hit reaction and knock-back;
// the smasher following the train and killing once per initialisation.
// (The release's timing is in the movers' numbers table.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/game/level/movers/wreck/WreckGame.h"

namespace wreck_test {
namespace {

using namespace kit;
namespace W = game::level::wreck;

Var image_yscale_v{"image_yscale"};
Builtin camera_get_view_x_b{"camera_get_view_x"};

class ChainTrainTest : public WreckGame {
protected:
    double ViewLeft()
    {
        double v = 0;
        On(Manager(), [&] { v = camera_get_view_x_b(W::view_camera[Value(0)]).Real(); });
        return v;
    }
    bool HasHitbox(CInstance* actor)
    {
        bool has = false;
        On(actor, [&] { has = game::hitbox_exists().Truth(); });
        return has;
    }
};

TEST_F(ChainTrainTest, ChainRestsOnTheSurfaceBelowAndGoesBackWhenItLeaves)
{
    // Hanging 32 pixels down from (Sx, Sy); the surface's top 40 below.
    CInstance* chain = Place(game::obj_chain, Sx, Sy, {{&image_yscale_v, -2.0}});
    CInstance* floor = Place(game::obj_solid, Sx, Sy + 48);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(floor, nullptr);
    struct Step {
        const char* name;
        double floor_top;  // where the surface's top is moved first (0: gone)
        double yscale;     // the chain's scale after the frame
    };
    const Step steps[] = {
        {"reaches down to the surface", Sy + 40, -2.5},
        {"follows it 10 pixels down", Sy + 50, -3.125},
        {"pulls back out of it when it rises", Sy + 30, -1.875},
        {"more than 64 pixels away: back to the placed length", Sy + 200, -2},
        {"within reach again", Sy + 60, -3.75},
        {"gone: the placed length", 0, -2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.floor_top == 0) {
            On(Manager(), [&] { W::instance_destroy(Id(floor)); });
        } else {
            Set(floor, W::y, s.floor_top + 8);
        }
        FrameOnStage();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(Num(chain, image_yscale_v), s.yscale, 1e-9);
        EXPECT_TRUE(Truth(chain, W::settled));
    }
}

TEST_F(ChainTrainTest, ChainRidesAMovingPlatformBelowAndGoesBackWhenItLeaves)
{
    // The default platform rises 6 tiles and comes back, 60 updates each way.
    CInstance* platform = MakeBlock(game::obj_moving_platform, Sx, Sy + 120);
    ASSERT_NE(platform, nullptr);
    const double low_top = Num(platform, game::level::destructibles::bbox_top);
    CInstance* chain = Place(game::obj_chain, Sx + 24, low_top - 140, {{&image_yscale_v, -2.0}});
    ASSERT_NE(chain, nullptr);
    const auto end_of = [&] { return Num(chain, W::y) - 16 * Num(chain, image_yscale_v); };
    double highest = low_top;
    for (int frame = 1; frame <= 120; ++frame) {
        FrameOnStage();
        ASSERT_FALSE(HasFatalFailure());
        const double top = Num(platform, game::level::destructibles::bbox_top);
        highest = std::min(highest, top);
        // The chain settles in its own step, before or after the platform
        // moves in that frame: at most one frame's move behind.
        if (frame > 3) {
            EXPECT_NEAR(end_of(), top, 2.0) << "frame " << frame;
        }
    }
    EXPECT_LT(highest, low_top - 90) << "the platform rose";
    On(Manager(), [&] { W::instance_destroy(Id(platform)); });
    FrameOnStage();
    EXPECT_NEAR(Num(chain, image_yscale_v), -2, 1e-9) << "back to its placed length";
}

TEST_F(ChainTrainTest, ChainIgnoresBallsAndAZeroLengthChainStays)
{
    CInstance* chain = Place(game::obj_chain, Sx, Sy, {{&image_yscale_v, -1.0}});
    CInstance* ball = MakeBall(Sx, Sy + 40, Sx, Sy + 30);
    CInstance* floor = Place(game::obj_solid, Sx, Sy + 88);
    CInstance* flat = Place(game::obj_chain, Sx + 200, Sy, {{&image_yscale_v, 0.0}});
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(flat, nullptr);
    // The ball is frozen in place so that only the chain moves.
    Set(ball, W::x, Sx);
    for (int i = 0; i < 3; ++i) {
        Set(ball, W::y, Sy + 40);
        FrameOnStage();
    }
    // From 16 pixels down through the ball to the floor's top, 80 down, in
    // 64-pixel passes.
    EXPECT_NEAR(Num(chain, image_yscale_v), -5, 1e-9);
    EXPECT_EQ(Num(flat, image_yscale_v), 0);
    EXPECT_FALSE(Truth(flat, W::settled));
}

TEST_F(ChainTrainTest, ChasesTheViewsLeftEdgeWithoutOvershooting)
{
    // Left of the release point the chase runs with a player or without.
    CInstance* train = MakeBlock(game::obj_train, 1000, Sy);
    ASSERT_NE(train, nullptr);
    for (int i = 0; i < 5; ++i) {
        const double before = Num(train, W::x);
        const double view_before = ViewLeft();
        FrameOnStage();
        // The view may move in the frame after the train has read it.
        const double after = Num(train, W::x);
        bool one_of_the_rates = false;
        for (const double view : {view_before, ViewLeft()}) {
            const double share = (after - before) / (view - before);
            one_of_the_rates |= std::fabs(share - 0.014) < 1e-4 || std::fabs(share - 0.016) < 1e-4;
        }
        EXPECT_TRUE(one_of_the_rates) << before << " to " << after << " towards " << ViewLeft();
        EXPECT_TRUE(HasHitbox(train));
    }
    Reset();
    // Past it, a train without a living player keeps chasing: white, no walls
    // released.
    CInstance* lone = MakeBlock(game::obj_train, Sx, Sy);
    ASSERT_NE(lone, nullptr);
    FrameOnStage();
    EXPECT_LT(Num(lone, W::x), Sx);
    EXPECT_EQ(Num(lone, W::blnd), W::kWhite);
}

TEST_F(ChainTrainTest, StrikingThePlayerShowsTheHitAndKnocksAHurtPlayerBack)
{
    struct Case {
        const char* name;
        bool invul, hurt;
        bool reacts;
        double knock;
    };
    const Case cases[] = {
        {"a hurt player is pushed right", false, true, true, 5},
        {"a player not hurt is not pushed", false, false, true, 0},
        {"an invulnerable player: no reaction", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* train = MakeBlock(game::obj_train, 1000, Sy);
        CInstance* player = MakePlayer(Sx + 400, Sy, Value(game::actor_state_normal));
        CInstance* hurtbox = Place(game::HURTBOX, Sx + 400, Sy);
        ASSERT_NE(train, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hurtbox, nullptr);
        Set(hurtbox, W::owner, Id(player));
        Set(player, W::invul, c.invul);
        On(train, [&] { W::on_hit_other(Id(hurtbox)); });
        EXPECT_EQ(Num(train, W::hittimr), c.reacts ? 10 : 0);
        EXPECT_EQ(Num(train, W::sprite_index), c.reacts ? W::kTrainHit.index : W::kTrainNormal.index);
        EXPECT_EQ(Num(train, W::xgum), c.reacts ? 1.2 : 1);
        Set(player, W::state, c.hurt ? Value(game::tumbo_state_hurt) : Value(game::actor_state_normal));
        Set(player, W::hspd, 0);
        On(train, [] { W::main_update(); });
        EXPECT_EQ(Num(player, W::hspd), c.knock);
        EXPECT_FALSE(Truth(train, W::kb_pending));
        if (c.reacts) {
            for (int i = 0; i < 9; ++i) On(train, [] { W::main_update(); });
            EXPECT_EQ(Num(train, W::sprite_index), W::kTrainNormal.index);
            EXPECT_EQ(Num(train, W::xgum), 1);
        }
        Reset();
    }
}

TEST_F(ChainTrainTest, SmasherFollowsTheTrainAndKillsOncePerIni)
{
    CInstance* smasher = MakeBlock(game::obj_train_smasher, 1040, Sy);
    CInstance* player = MakePlayer(1060, Sy + 20, Value(game::actor_state_normal));
    ASSERT_NE(smasher, nullptr);
    ASSERT_NE(player, nullptr);
    const auto step = [&] { On(smasher, [] { game::Object_obj_train_smasher_Step_0(); }); };

    // No train: it stays, measures nothing and kills nobody.
    step();
    EXPECT_EQ(Num(smasher, W::x), 1040);
    On(smasher, [] { EXPECT_TRUE(Value(W::x_off).IsUndefined()); });
    EXPECT_EQ(Num(player, W::death_state), 0);

    CInstance* train = MakeBlock(game::obj_train, 1000, Sy);
    ASSERT_NE(train, nullptr);
    step();
    EXPECT_EQ(Num(smasher, W::x_off), 40);
    EXPECT_EQ(Num(player, W::death_state), 1) << "killed on touch";
    Set(player, W::death_state, integer(W::ALIVE));
    Set(train, W::x, 1010);
    step();
    EXPECT_EQ(Num(smasher, W::x), 1050) << "kept its distance to the train";
    EXPECT_EQ(Num(player, W::death_state), 0) << "not killed twice before its ini";
    On(smasher, [] { W::ini(); });
    step();
    EXPECT_EQ(Num(player, W::death_state), 1) << "its ini lets it kill again";
    EXPECT_EQ(Num(smasher, W::x_off), 40) << "the distance is measured once";
}

} // namespace
} // namespace wreck_test
