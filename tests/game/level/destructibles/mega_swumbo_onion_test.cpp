// The mega and Swumbo blocks and the onion block on the sample game: a
// refused hit that counts as landed only from an attacker standing on the
// block (less than 3 pixels between its bottom and the block's top, on the
// ground), the Swumbo block's solid following a carried block until it
// breaks and its ini letting go, and the onion block's onion: one per
// break, at the block, from a punch or a geyser rising into it, that
// turns and breathes as a bonus onion does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace destructibles_test {
namespace {

using namespace kit;
using namespace game::level::destructibles;

Var ispeed_v{"ispeed"}, start_index_v{"start_index"}, frequency_v{"frequency"}, t_start_v{"t_start"},
    amplitude_v{"amplitude"};
Var bottom_v{"bottom"}, tl_v{"tl"}, tr_v{"tr"}, br_v{"br"}, bl_v{"bl"}, origin_v{"origin"};

class StrongBlockTest : public DestructiblesGame {
protected:
    // A geyser of object 102 as far as the block and the water renderer see
    // one: a 16 x 16 mask, its cap's top and bottom, its corners and origin.
    CInstance* Geyser(double px, double py)
    {
        CInstance* g = Place(game::obj_geyser_slime, px, py);
        if (g != nullptr) {
            On(g, [] {
                mask_index = game::spr_solid;
                cap_top = Value(y) - 8;
                bottom_v = Value(y) + 8;
                const auto at = [](double cx, double cy) { return Struct({{x, cx}, {y, cy}}); };
                tl_v = at(-8, -8);
                tr_v = at(8, -8);
                br_v = at(8, 8);
                bl_v = at(-8, 8);
                origin_v = at(0, 0);
            });
        }
        return g;
    }
    // The onions an onion block let out, with where and on which layer.
    struct Onion {
        double x, y, layer;
    };
    std::vector<Onion> Onions()
    {
        std::vector<Onion> out;
        On(Manager(), [&] {
            with(game::obj_onion_block_onion, [&] {
                out.push_back({Value(x).Real(), Value(y).Real(), Value(layer).Real()});
            });
        });
        return out;
    }
};

TEST_F(StrongBlockTest, ARefusalCountsAsLandedOnlyFromAnAttackerStandingOnTheBlock)
{
    struct Case {
        const char* name;
        double gap; // the attacker's bottom less the block's top
        bool on_ground;
        bool forced;
    };
    const Case cases[] = {
        {"2 above the top", -2, true, true},  {"2 into the block", 2, true, true},
        {"3 above the top", -3, true, false}, {"3 into the block", 3, true, false},
        {"in the air on top", 0, false, false}, {"beside it on the floor", 20, true, false},
    };
    double px = Sx;
    for (const Value& object : {Value(game::obj_destructible_block_mega), Value(game::obj_destructible_block_swumbo)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (object == Value(game::obj_destructible_block_mega) ? ", mega" : ", Swumbo"));
            CInstance* b = MakeBlock(object, px, Sy);
            ASSERT_NE(b, nullptr);
            const double top = Num(b, bbox_top);
            CInstance* p = MakePlayer(px, Sy - 100, Value(game::actor_state_punch));
            ASSERT_NE(p, nullptr);
            On(p, [&] {
                y = Value(y) + (top + c.gap - Value(bbox_bottom).Real());
                grounded = c.on_ground;
            });
            ASSERT_EQ(Num(p, bbox_bottom) - top, c.gap);
            const Value r = Hit(b, Id(p), 1, 270);
            bool is_struct = false, forced = false, failed = false, combo = true;
            On(Manager(), [&] {
                is_struct = is_struct_b(r).Truth();
                if (!is_struct) return;
                forced = r[force_hit].get().Truth();
                failed = r[hit_fail].get().Truth();
                combo = r[should_combo].get().Truth();
            });
            ASSERT_TRUE(is_struct);
            EXPECT_EQ(forced, c.forced);
            EXPECT_TRUE(failed);
            EXPECT_FALSE(combo);
            EXPECT_EQ(Num(b, death_state), 0);
            px += 64;
        }
    }
}

TEST_F(StrongBlockTest, ASwumboPunchToTheLeftSquashesAcross)
{
    CInstance* b = MakeBlock(game::obj_destructible_block_mega);
    CInstance* p = MakePlayer(Sx + 40, Sy, Value(game::swumbo_state_normal));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Hit(b, Id(p), 2, 180).IsUndefined());
    EXPECT_EQ(SquashTargets(b), std::make_pair(0.8, 2.0));
    EXPECT_FALSE(Truth(b, forces_gp_hit));
}

TEST_F(StrongBlockTest, TheSwumboBlocksSolidFollowsItWhileItIsWhole)
{
    CInstance* b = MakeBlock(game::obj_destructible_block_swumbo);
    ASSERT_NE(b, nullptr);
    const Value solid = Get(b, my_solid);
    CInstance* s = InstanceById(solid.Int());
    ASSERT_NE(s, nullptr);
    // Carried 24 pixels to the right and up.
    On(b, [] {
        held = true;
        x = Value(x) + 24;
        y = Value(y) - 10;
    });
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(s, x), Sx + 24);
    EXPECT_EQ(Num(s, y), Sy - 10);
    // ini: let go, and the solid back on the block at its start.
    On(b, [] { ini(); });
    EXPECT_FALSE(Truth(b, held));
    EXPECT_EQ(Num(b, x), Sx);
    EXPECT_EQ(Num(s, x), Sx);
    EXPECT_EQ(Num(s, y), Sy);
    // Broken, it leaves its solid where it broke.
    EXPECT_TRUE(Hit(b, noone, 2, 0).IsUndefined());
    On(b, [] { x = Value(x) + 40; });
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Num(s, x), Sx);
    EXPECT_FALSE(Active(solid));
}

TEST_F(StrongBlockTest, APunchLetsOneOnionOutWhereTheOnionBlockStood)
{
    // (The frames below run without a player: left to itself it would fall
    // out of the room.)
    CInstance* b = MakeBlock(game::obj_destructible_onion_block);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Hit(b, noone, 1, 0).IsUndefined());
    EXPECT_EQ(SquashTargets(b), std::make_pair(0.8, 2.0));
    const auto onions = Onions();
    ASSERT_EQ(onions.size(), 1u);
    EXPECT_EQ(onions[0].x, Sx);
    EXPECT_EQ(onions[0].y, Sy);
    EXPECT_EQ(onions[0].layer, Num(b, layer));
    // A second hit, or a geyser, lets out nothing more.
    Hit(b, noone, 1, 0);
    CInstance* g = Geyser(Sx, Sy);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Onions().size(), 1u);
    // Whole again, it holds another.
    ASSERT_TRUE(Frames(6));
    On(Manager(), [&] { game::core::manager::instance_destroy(Id(g)); });
    ASSERT_TRUE(Frames(1));
    On(b, [] { ini(); });
    EXPECT_TRUE(Hit(b, noone, 1, 180).IsUndefined());
    EXPECT_EQ(Onions().size(), 2u);
}

TEST_F(StrongBlockTest, TheOnionLetOutTurnsAndBreathesAsABonusOnionAtItsPlace)
{
    // A bonus onion made where the block stood, the way the block makes its
    // own, is the released onion's twin: the same frame speed, start frame,
    // breath rate and phase; each breath's depth is its own random pick.
    CInstance* b = MakeBlock(game::obj_destructible_onion_block);
    ASSERT_NE(b, nullptr);
    Hit(b, noone, 1, 0);
    const double block_layer = Num(b, layer);
    On(Manager(), [&] { game::create_actor_instance(Sx, Sy, block_layer, game::obj_onion_bonus, undefined); });
    struct Pose {
        double speed, frame, rate, phase, depth;
    };
    ASSERT_TRUE(Frames(2));
    std::vector<Pose> released, bonus;
    On(Manager(), [&] {
        with(game::obj_onion_bonus, [&] {
            const Pose p{Value(ispeed_v).Real(), Value(start_index_v).Real(), Value(frequency_v).Real(),
                         Value(t_start_v).Real(), Value(amplitude_v).Real()};
            (Value(object_index) == game::obj_onion_block_onion ? released : bonus).push_back(p);
        });
    });
    ASSERT_EQ(released.size(), 1u);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_GT(released[0].speed, 0);
    EXPECT_GT(released[0].rate, 0);
    EXPECT_EQ(released[0].speed, bonus[0].speed);
    EXPECT_EQ(released[0].frame, bonus[0].frame);
    EXPECT_EQ(released[0].rate, bonus[0].rate);
    EXPECT_EQ(released[0].phase, bonus[0].phase);
    EXPECT_GE(released[0].depth, 0.08);
    EXPECT_LE(released[0].depth, 0.1);
}

TEST_F(StrongBlockTest, AGeyserRisingIntoTheOnionBlockBreaksItUpward)
{
    CInstance* b = MakeBlock(game::obj_destructible_onion_block);
    CInstance* g = Geyser(Sx, Sy + 40);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Num(b, death_state), 0);
    // The geyser's top reaches into the block.
    On(g, [] {
        y = Value(y) - 30;
        cap_top = Value(y) - 8;
        bottom_v = Value(y) + 8;
    });
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(b, death_state), 1);
    EXPECT_EQ(SquashTargets(b), std::make_pair(2.0, 0.8));
    EXPECT_EQ(Num(b, hit_team), 4);
    EXPECT_TRUE(Get(b, hit_owner) == Get(g, id));
    EXPECT_FALSE(Truth(b, forces_gp_hit));
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Onions().size(), 1u);
}

} // namespace
} // namespace destructibles_test
