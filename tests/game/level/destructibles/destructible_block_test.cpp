// The plain breakable block on the sample game: the squash a hit's
// direction gives, a break's life through the frames (five visible steps,
// counted once, hidden, finished, its solid and hurtbox gone at once), the
// ground-pound rule by the attacker and its action button, debris in front
// of the block or behind the water, a second hit in the same step, a block
// broken off camera, and ini making a broken block whole again.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace destructibles_test {
namespace {

using namespace kit;
using namespace game::level::destructibles;

class DestructibleBlockTest : public DestructiblesGame {
protected:
    // The depths a punch's impact and rock debris are made at (0 for a
    // kind not made).
    std::vector<double> DebrisDepths(CInstance* b)
    {
        game_test::ShaderRecorder made({"instance_create_depth"});
        Hit(b, noone, 1, 0);
        std::vector<double> depths(2, 0);
        for (const auto& call : made.Calls()) {
            if (call.values.size() < 4) continue;
            if (call.values[3] == game::obj_impact.index) depths[0] = call.values[2];
            if (call.values[3] == game::obj_rocks.index) depths[1] = call.values[2];
        }
        return depths;
    }
};

TEST_F(DestructibleBlockTest, TheHitsDirectionPicksTheSquash)
{
    struct Case {
        double dir, xs, ys;
    };
    const Case cases[] = {{0, 0.8, 2}, {180, 0.8, 2}, {90, 2, 0.8}, {270, 2, 0.8}, {45, 2, 2}, {-90, 2, 2}};
    double px = Sx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        CInstance* b = MakeBlock(game::obj_destructible_block, px, Sy);
        px += 32;
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Hit(b, noone, 1, c.dir).IsUndefined());
        const auto [xs, ys] = SquashTargets(b);
        EXPECT_DOUBLE_EQ(xs, c.xs);
        EXPECT_DOUBLE_EQ(ys, c.ys);
        EXPECT_EQ(Num(b, death_state), 1);
    }
}

TEST_F(DestructibleBlockTest, ABreakSwellsFiveStepsThenCountsOnceAndFinishes)
{
    CInstance* b = MakeBlock(game::obj_destructible_block);
    ASSERT_NE(b, nullptr);
    const Value solid = Get(b, my_solid);
    ASSERT_TRUE(Active(solid));
    ASSERT_TRUE(Active(Get(b, my_hurtbox)));
    const double before = Tally();
    const int rocks = Count(game::obj_rocks);
    EXPECT_TRUE(Hit(b, noone, 1, 0).IsUndefined());
    // The solid and the hurtbox go with the hit itself.
    EXPECT_FALSE(Active(solid));
    EXPECT_FALSE(Active(Get(b, my_hurtbox)));
    EXPECT_GT(Count(game::obj_rocks), rocks);
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Frames(1));
        EXPECT_TRUE(Truth(b, visible));
        EXPECT_EQ(Num(b, death_state), 1);
        EXPECT_EQ(Tally(), before);
    }
    EXPECT_DOUBLE_EQ(Num(b, xgum), 0.8);
    EXPECT_DOUBLE_EQ(Num(b, ygum), 2);
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Truth(b, visible));
    EXPECT_EQ(Num(b, death_state), 2);
    EXPECT_EQ(Tally(), before + 1);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(b, death_state), 4);
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(Tally(), before + 1);
    EXPECT_FALSE(Active(solid));
}

TEST_F(DestructibleBlockTest, APlayersPoundEndsOnTheBlockUnlessActionIsHeld)
{
    struct Case {
        const char* name;
        bool player, held, other_input;
        bool forces;
    };
    // other_input: down held instead, which the plain block does not read.
    const Case cases[] = {
        {"player without the button", true, false, false, true},
        {"player holding action", true, true, false, false},
        {"player holding only down", true, false, true, true},
        {"an explosion", false, false, false, false},
        {"nobody", false, false, false, false},
    };
    double px = Sx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeBlock(game::obj_destructible_block, px, Sy);
        ASSERT_NE(b, nullptr);
        Value attacker = noone;
        if (c.player) {
            CInstance* p = MakePlayer(px, Sy - 40, Value(game::actor_state_ground_pound));
            On(p, [&] {
                j_action_held = c.held;
                j_down = c.other_input;
            });
            attacker = Id(p);
        } else if (std::string(c.name) == "an explosion") {
            attacker = Id(Place(game::obj_explosion, px, Sy - 40));
        }
        px += 64;
        EXPECT_TRUE(Hit(b, attacker, c.player ? 1 : 2, 270).IsUndefined());
        EXPECT_EQ(Truth(b, forces_gp_hit), c.forces);
        // Whoever hit, the block broke.
        EXPECT_EQ(Num(b, death_state), 1);
    }
}

// The pound's hitbox is tested before the frame's movement at the place the
// last frame's boxes update left it, and the pound ends the frame after it
// lands: its last test is up to two frames' fall (6 px each) above where it
// lands. So the pound's box, which its hitbox takes, reaches that far below
// the feet, for either player's pound: a player two falls above a block
// meets it with that box, not with its own mask.
TEST_F(DestructibleBlockTest, ThePoundsBoxReachesTheBlockUnderTheFeet)
{
    struct Case {
        const char* name;
        kit::SpriteAsset stand, pound;
    };
    const Case cases[] = {{"tumbo", game::spr_idle, game::spr_tumbo_groundpound},
                          {"swumbo", game::spr_swumbo_idle, game::spr_swumbo_groundpound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeBlock(game::obj_destructible_block, Sx, Sy);
        ASSERT_NE(b, nullptr);
        const Value hurtbox = Get(b, my_hurtbox);
        ASSERT_TRUE(Active(hurtbox));
        CInstance* p = MakePlayer(Sx, Sy, Value(game::actor_state_ground_pound));
        ASSERT_NE(p, nullptr);
        On(p, [&] {
            mask_index = c.stand;
            // Lowered onto the block: a pixel lower would meet it.
            y = Sy - 80;
            for (int step = 0; step < 100 && !place_meeting_b(x, Value(y) + 1, hurtbox).Truth(); ++step) y = Value(y) + 1;
            EXPECT_FALSE(place_meeting_b(x, y, hurtbox).Truth());
            EXPECT_TRUE(place_meeting_b(x, Value(y) + 1, hurtbox).Truth());
            mask_index = c.pound;
            EXPECT_TRUE(place_meeting_b(x, Value(y) - 12, hurtbox).Truth());
        });
        Clear();
    }
}

TEST_F(DestructibleBlockTest, ASecondHitInTheSameStepDoesNothing)
{
    CInstance* b = MakeBlock(game::obj_destructible_block);
    ASSERT_NE(b, nullptr);
    const int rocks = Count(game::obj_rocks);
    Hit(b, noone, 1, 0);
    const int after_one = Count(game::obj_rocks);
    EXPECT_GT(after_one, rocks);
    Hit(b, noone, 1, 90);
    EXPECT_EQ(Count(game::obj_rocks), after_one);
    // The first hit's squash stands.
    EXPECT_EQ(SquashTargets(b), std::make_pair(0.8, 2.0));
}

TEST_F(DestructibleBlockTest, DebrisFliesInFrontOfTheBlockOrBehindTheWater)
{
    CInstance* dry = MakeBlock(game::obj_destructible_block);
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(DebrisDepths(dry), std::vector<double>(2, Num(dry, depth) - 1));

    CInstance* water = Place(game::obj_water, Sx + 64, Sy);
    ASSERT_NE(water, nullptr);
    On(water, [] { mask_index = game::spr_solid; });
    CInstance* wet = MakeBlock(game::obj_destructible_block, Sx + 64, Sy);
    ASSERT_NE(wet, nullptr);
    // Whatever the block's own depth.
    On(wet, [] { depth = -300; });
    EXPECT_EQ(DebrisDepths(wet), std::vector<double>(2, Num(Manager(), background_depth) - 1));
}

TEST_F(DestructibleBlockTest, IniMakesABrokenBlockWholeAgain)
{
    CInstance* b = MakeBlock(game::obj_destructible_block);
    ASSERT_NE(b, nullptr);
    const Value solid = Get(b, my_solid);
    const double before = Tally();
    Hit(b, noone, 1, 0);
    ASSERT_TRUE(Frames(8));
    ASSERT_EQ(Num(b, death_state), 4);
    On(b, [] { ini(); });
    EXPECT_EQ(Num(b, death_state), 0);
    EXPECT_TRUE(Truth(b, visible));
    EXPECT_TRUE(Get(b, my_solid) == solid);
    EXPECT_TRUE(Active(solid));
    EXPECT_TRUE(Active(Get(b, my_hurtbox)));
    // Broken again, counted again.
    EXPECT_TRUE(Hit(b, noone, 1, 180).IsUndefined());
    ASSERT_TRUE(Frames(8));
    EXPECT_EQ(Num(b, death_state), 4);
    EXPECT_EQ(Tally(), before + 2);
}

// The rules that need a room of their own: culling runs only in a level,
// and the level-complete room counts nothing. The suite leaves the title
// room, so it boots a game of its own.
class BlockRoomRulesTest : public DestructiblesGame {
protected:
    void GoTo(const Value& target)
    {
        On(Manager(), [&] { game::core::manager::room_goto(target); });
        ASSERT_TRUE(Frames(3));
        On(Manager(), [&] { ASSERT_TRUE(Value(game::core::manager::room) == target); });
    }
};

TEST_F(BlockRoomRulesTest, ABlockBrokenOffCameraIsCountedWhenItComesBack)
{
    GoTo(game::rm_w1_l1_00);
    // Far outside any camera the room allows.
    CInstance* b = MakeBlock(game::obj_destructible_block, -20000, -20000);
    ASSERT_NE(b, nullptr);
    const double before = Tally();
    Hit(b, noone, 1, 0);
    ASSERT_TRUE(Frames(20));
    EXPECT_EQ(Num(b, death_state), 1);
    EXPECT_TRUE(Truth(b, visible));
    EXPECT_EQ(Tally(), before);
    // Into the middle of the view: the swell plays, then the block counts.
    On(b, [&] {
        using namespace game::core::manager;
        const Value qv = Value(game::QV);
        x = qv[cam_x] + qv[cam_w] / 2;
        y = qv[cam_y] + qv[cam_h] / 2;
    });
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(Num(b, death_state), 1);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(b, death_state), 2);
    EXPECT_EQ(Tally(), before + 1);
}

TEST_F(BlockRoomRulesTest, TheLevelCompleteRoomCountsNoBlock)
{
    GoTo(game::rm_lvl_clear);
    CInstance* b = MakeBlock(game::obj_destructible_block);
    ASSERT_NE(b, nullptr);
    const double before = Tally();
    Hit(b, noone, 1, 0);
    ASSERT_TRUE(Frames(8));
    EXPECT_EQ(Num(b, death_state), 4);
    EXPECT_FALSE(Truth(b, visible));
    EXPECT_EQ(Tally(), before);
}

} // namespace
} // namespace destructibles_test
