// The chain-reaction block on the sample game, through the engine's frames:
// a lit block's pop and fuse against the python3 model (blown up on the
// eleventh update), a chain with a bend that runs to its end a block every
// ten or eleven frames, what a blast leaves (the explosion in front, the
// solid gone), a lit block lit again, and the explosion's least form.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/level/gates/GatesGame.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::gates;

Var flags_v{"flags"}, hit_dir_v{"hit_dir"}, team_v{"team"}, destroy_on_hit_v{"destroy_on_hit"};

class ChainBlockTest : public GatesGame {
protected:
    // A block as a room start leaves it: its ini registered with the
    // framework and run, with the other room-start components.
    CInstance* MakeBlock(double px, double py, double angle = 0)
    {
        CInstance* b = Place(game::obj_chain_reaction_block, px, py, {{&image_angle, angle}});
        if (b != nullptr) {
            EXPECT_EQ(RunOn(b, [] { RoomIni(); }), "");
        }
        return b;
    }
    int DeathState(CInstance* b) { return static_cast<int>(Num(b, death_state)); }
};

TEST_F(ChainBlockTest, FuseAndPopAsTheModel)
{
    CInstance* b = MakeBlock(kX, kY);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Active(Ref(b, my_solid)));
    EXPECT_EQ(RunOn(b, [] { trigger(); }), "");
    EXPECT_TRUE(Truth(b, ignore_cull_test));
    const auto model = ModelLines({"chain", "30"});
    std::vector<std::string> game_lines;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(Step(1));
        const bool boom = DeathState(b) != 0;
        game_lines.push_back(Fixed(Num(b, xscale)) + " " + Fixed(Num(b, yscale)) + " " +
                             std::to_string(static_cast<int>(Num(b, ticker))) + (boom ? " boom" : " lit"));
        if (boom) break;
    }
    EXPECT_EQ(game_lines, model);
    EXPECT_EQ(game_lines.size(), 11u);
    // The explosion in front of the block, with the explosion art.
    bool found = false;
    const double depth_b = Num(b, depth);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_explosion, [&] {
                      if (Value(x) != kX || Value(y) != kY) return;
                      found = true;
                      EXPECT_TRUE(Value(sprite_index) == Value(game::spr_explosion));
                      EXPECT_EQ(Value(depth).Real(), depth_b - 1);
                  });
              }),
              "");
    EXPECT_TRUE(found);
    // Dying, then dead: hidden and no longer solid.
    ASSERT_TRUE(Step(3));
    EXPECT_EQ(DeathState(b), 4);
    EXPECT_FALSE(Truth(b, visible));
    EXPECT_FALSE(Active(Ref(b, my_solid)));
}

TEST_F(ChainBlockTest, ARowWithABendRunsToItsEnd)
{
    // A, B, C in a row pointing right; C turned up at D, which faces nothing.
    const std::vector<std::pair<const char*, CInstance*>> blocks = {
        {"A", MakeBlock(kX, kY)},
        {"B", MakeBlock(kX + 16, kY)},
        {"C", MakeBlock(kX + 32, kY, 90)},
        {"D", MakeBlock(kX + 32, kY - 16)},
    };
    CInstance* off_line = MakeBlock(kX + 48, kY);
    for (const auto& [name, b] : blocks) ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(RunOn(blocks[0].second, [] { trigger(); }), "");
    std::map<std::string, int> lit, boom;
    lit["A"] = 0;
    for (int frame = 1; frame <= 80 && boom.size() < blocks.size(); ++frame) {
        ASSERT_TRUE(Step(1));
        for (const auto& [name, b] : blocks) {
            if (!lit.count(name) && Truth(b, ignite)) lit[name] = frame;
            if (!boom.count(name) && DeathState(b) != 0) boom[name] = frame;
        }
    }
    ASSERT_EQ(boom.size(), blocks.size());
    EXPECT_EQ(boom["A"], 11);
    for (size_t i = 0; i + 1 < blocks.size(); ++i) {
        const std::string me = blocks[i].first, next = blocks[i + 1].first;
        SCOPED_TRACE(me);
        EXPECT_EQ(lit[next], boom[me]);
        const int fuse = boom[next] - boom[me];
        EXPECT_TRUE(fuse == 10 || fuse == 11) << fuse;
    }
    // The block right of C was never faced.
    EXPECT_FALSE(Truth(off_line, ignite));
    EXPECT_EQ(DeathState(off_line), 0);
}

TEST_F(ChainBlockTest, LightingALitBlockRestartsItsFuse)
{
    CInstance* b = MakeBlock(kX, kY);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RunOn(b, [] { trigger(); }), "");
    ASSERT_TRUE(Step(6));
    EXPECT_EQ(Num(b, ticker), 4);
    EXPECT_EQ(Num(b, xscale), 1);
    EXPECT_EQ(RunOn(b, [] { trigger(); }), "");
    EXPECT_EQ(Num(b, ticker), 10);
    EXPECT_EQ(Num(b, xscale), 1.5);
    EXPECT_EQ(Num(b, yscale), 1.5);
}

TEST_F(ChainBlockTest, ThePlayersRespawnPutsTheChainBack)
{
    CInstance* a = MakeBlock(kX, kY);
    CInstance* b = MakeBlock(kX + 16, kY);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RunOn(a, [] { trigger(); }), "");
    ASSERT_TRUE(Step(14));
    ASSERT_EQ(DeathState(a), 4);
    ASSERT_TRUE(Truth(b, ignite));
    // One frame of the player's respawn.
    CInstance* p = MakePlayer(kX + 300, kY);
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
    for (CInstance* block : {a, b}) {
        EXPECT_FALSE(Truth(block, ignite));
        EXPECT_EQ(Num(block, ticker), 30);
        EXPECT_EQ(Num(block, xscale), 1);
        EXPECT_EQ(Num(block, yscale), 1);
        EXPECT_EQ(DeathState(block), 0);
        EXPECT_TRUE(Truth(block, visible));
        EXPECT_TRUE(Active(Ref(block, my_solid)));
    }
}

TEST_F(ChainBlockTest, ExplosionHitsStronglyUntilItsArtHasPlayed)
{
    CInstance* e = Place(game::obj_explosion, kX, kY, {{&sprite_index, game::spr_explosion}});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(Truth(e, triggers_combo));
    // No hitbox while the blast builds up; its fifth update makes one.
    EXPECT_FALSE(Active(Ref(e, my_hitbox)));
    ASSERT_TRUE(Step(5));
    const Value box = Ref(e, my_hitbox);
    ASSERT_TRUE(Active(box));
    CInstance* h = InstanceById(box.Int());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Num(h, flags_v), 2);
    EXPECT_EQ(Num(h, hit_dir_v), 90);
    EXPECT_EQ(Num(h, team_v), 4);
    EXPECT_FALSE(Truth(h, destroy_on_hit_v));
    // Gone with its hitbox once its eight frames have played (the 25th
    // update finds the last one).
    ASSERT_TRUE(Step(19));
    EXPECT_EQ(Count(game::obj_explosion), 1);
    ASSERT_TRUE(Step(2));
    EXPECT_EQ(Count(game::obj_explosion), 0);
    EXPECT_EQ(Count(game::HITBOX), 0);
}

} // namespace
} // namespace gates_test
