// The two TNT blocks on the sample game, through the engine's frames: their
// fuses against the python3 model (the wooden block blows in update 51, a
// one-second metal fuse in update 61), what a hit does to each, the button
// that must be seen released before its press lights, the player's
// resurrection, the blast (pause, shake, the chain-reaction blocks that
// touch it lit, the explosion it leaves) and fuses of no length.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/level/destructibles/TntNames.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/gates/GatesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::tnt;

// Handles for engine variables by name: the four flags of a hit's result, the manager's hit-stop
// counter, and what the squash test uses.
Var hit_fail_v{"hit_fail"}, should_combo_v{"should_combo"}, force_hit_v{"force_hit"}, skip_hit_v{"skip_hit"},
    pause_frames_v{"pause_frames"}, gummies_v{"gummies"}, push_gummy_stack_v{"push_gummy_stack"};
Builtin layer_create_b{"layer_create"}, layer_destroy_b{"layer_destroy"}, layer_exists_b{"layer_exists"},
    layer_set_visible_b{"layer_set_visible"};

// Runs the model with the given arguments and returns its output as one string, which the fuse
// tests compare whole with BurnFuse's lines.
std::string Model(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_TNT_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

// A hit's result as the hit framework reads it.
std::string Describe(const Value& r)
{
    // There are three shapes of result. Undefined and a false plain value both count as success, a
    // true plain value is a failure, and a struct is spelled out flag by flag.
    if (r.IsUndefined()) return "success";
    if (!r.IsStruct()) return r.Truth() ? "fail" : "success";
    std::string out = "struct";
    if (Value(r[hit_fail_v]).Truth()) out += " fail";
    // This flag is reported the other way round, when it is false. A text such as "struct fail
    // force" therefore also says that should_combo was true.
    if (!Value(r[should_combo_v]).Truth()) out += " no-combo";
    if (Value(r[force_hit_v]).Truth()) out += " force";
    if (Value(r[skip_hit_v]).Truth()) out += " skip";
    return out;
}

// A test usually makes a block with MakeTnt, hits it with Hit, and then lets Step or BurnFuse run
// the frames. The hit-stop counter on the manager outlives a single block, which is why both SetUp
// and Next put it back to 0.
class TntTest : public GatesGame {
protected:
    // Each test starts without an earlier blast's hit-stop.
    void SetUp() override
    {
        GatesGame::SetUp();
        // A pause left running would hold back the frames that the tests count exactly.
        EXPECT_EQ(RunOn(Manager(), [] { pause_frames_v = 0; }), "");
    }
    void TearDown() override
    {
        // The underground layer a case made goes with it.
        EXPECT_EQ(RunOn(Manager(), [] {
                      if (layer_exists_b("TilesUnderground"_s).Truth()) layer_destroy_b("TilesUnderground"_s);
                  }),
                  "");
        GatesGame::TearDown();
    }

    // The next case of a table starts alone and without the last blast's
    // hit-stop.
    void Next()
    {
        Clear();
        EXPECT_EQ(RunOn(Manager(), [] { pause_frames_v = 0; }), "");
    }
    // A block as a room start leaves it: solid, hurtbox, at rest.
    CInstance* MakeTnt(const Value& object, double px, double py, const Vars& before = {})
    {
        // The variables in before are handed over with the placement, so they are set ahead of
        // RoomIni.
        CInstance* t = Place(object, px, py, before);
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
        // failed placement is passed back as null for the test to assert on.
        if (t != nullptr) {
            EXPECT_EQ(RunOn(t, [] { RoomIni(); }), "");
        }
        return t;
    }
    CInstance* MakeChain(double px, double py)
    {
        CInstance* b = Place(game::obj_chain_reaction_block, px, py);
        if (b != nullptr) {
            EXPECT_EQ(RunOn(b, [] { RoomIni(); }), "");
        }
        return b;
    }
    // The hit framework's call: owner and flags set on the block, then on_hit.
    std::string Hit(CInstance* target, const Value& owner, int flags, double dir = 0)
    {
        // Stays empty if the call fails before on_hit returns, and an empty text matches none of
        // the expected results.
        std::string out;
        EXPECT_EQ(RunOn(target, [&] {
                      // The owner and flags are written before on_hit runs, since on_hit itself is
                      // passed only the direction.
                      hit_owner = owner;
                      hit_flags = integer(flags);
                      out = Describe(on_hit(dir));
                  }),
                  "");
        return out;
    }
    Value IdOf(CInstance* i) { return instance_ref(static_cast<int32_t>(Num(i, id))); }
    int DeathState(CInstance* i) { return static_cast<int>(Num(i, death_state)); }
    // True only while the block's hurtbox is an active instance, so it turns false once a hit has
    // taken the box away.
    bool HasHurtbox(CInstance* i) { return Active(Ref(i, my_hurtbox)); }
    // An owner for hits that is neither the player nor an explosion.
    CInstance* Bystander() { return MakeButton(); }
    void UndergroundLayer(bool visible)
    {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      // The layer is made only when it is missing, while its visibility is set on
                      // each call, so the helper can also switch an existing layer.
                      if (!layer_exists_b("TilesUnderground"_s).Truth()) layer_create_b(100, "TilesUnderground"_s);
                      layer_set_visible_b("TilesUnderground"_s, visible);
                  }),
                  "");
    }
    // The blast's hit-stop of 8 frames, of which the manager's step of the
    // frame that blew has used one, and its shake.
    void ExpectBlastPauseAndShake()
    {
        // The pause starts at 8 and one frame is already used: 8 - 1 = 7. The check must therefore
        // come right after the step that blew the block.
        EXPECT_EQ(Num(Manager(), pause_frames_v), 7);
        const auto [time, magnitude] = Shake();
        EXPECT_GE(time, 7);
        EXPECT_EQ(magnitude, 20);
    }
    // The fuse, one line a frame from the frame after lighting until it
    // blows, as the model prints it.
    std::string BurnFuse(CInstance* t, int frames)
    {
        // Each line holds ispeed after the step and then "lit" or "boom". The number formatting
        // and the line ends must match the model's output exactly, because the texts are compared
        // as a whole.
        std::string lines;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(Step(1));
            // Any death state other than 0 counts as blown, and that frame's line is the last one.
            // The number of lines is thus the number of the update that blew, unless the limit of
            // frames was reached first.
            const bool boom = DeathState(t) != 0;
            lines += Fixed(Num(t, ispeed)) + (boom ? " boom\n" : " lit\n");
            if (boom) break;
        }
        return lines;
    }
};

TEST_F(TntTest, TheWoodenFuseBurnsAsTheModelAndBlowsInUpdate51)
{
    CInstance* t = MakeTnt(game::obj_tnt, kX, kY);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Hit(t, IdOf(Bystander()), 1), "success");
    // The limit of 60 leaves room beyond the expected 51, so a fuse that burns too long shows up
    // as extra lines and not as a text cut short.
    const std::string game_lines = BurnFuse(t, 60);
    EXPECT_EQ(game_lines, Model({"wood", "60"}));
    EXPECT_EQ(std::count(game_lines.begin(), game_lines.end(), '\n'), 51);
}

TEST_F(TntTest, MetalFusesBurnAsTheModel)
{
    // At 60 updates a second a fuse blows one update after its full length: 1 * 60 + 1 = 61, 0.25
    // * 60 + 1 = 16, and 1.6667 * 60 + 1 = 101. The default case sets nothing on the block and
    // gives the length to the model alone, so it also pins the block's own default.
    const struct {
        const char* name;
        Vars vars;
        std::string fuse;
        int blows_in;
    } cases[] = {
        {"default", {}, "1.6666666666666667", 101},
        {"one second", {{&fuse_time, 1}}, "1", 61},
        {"a quarter second", {{&fuse_time, 0.25}}, "0.25", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* t = MakeTnt(game::obj_tnt_triggered, kX, kY, c.vars);
        ASSERT_NE(t, nullptr);
        // The metal block needs flags of 2 to light; the wooden one above was lit with 1.
        EXPECT_EQ(Hit(t, IdOf(Bystander()), 2), "success");
        EXPECT_FALSE(HasHurtbox(t));
        const std::string game_lines = BurnFuse(t, 200);
        EXPECT_EQ(game_lines, Model({"metal", c.fuse, "200"}));
        EXPECT_EQ(std::count(game_lines.begin(), game_lines.end(), '\n'), c.blows_in);
        Next();
    }
}

TEST_F(TntTest, WhatAHitDoesToTheWoodenBlock)
{
    // The owner decides most of the outcome. The player lights an unlit block yet gets a forced
    // failure unless a visible underground lets the hit turn into a dig; an explosion kills the
    // block at once; a block already lit answers "struct skip" to both.
    enum Owner { OTHER, PLAYER, EXPLOSION };
    const struct {
        const char* name;
        Owner owner;
        int underground; // -1 missing, 0 hidden, 1 shown
        bool lit_before;
        std::string result;
        bool hurtbox_stays, digs;
        int death_state;
    } cases[] = {
        {"a bystander lights it", OTHER, -1, false, "success", false, false, 0},
        {"the player, no underground", PLAYER, -1, false, "struct fail force", true, false, 0},
        {"the player, underground hidden", PLAYER, 0, false, "struct fail force", true, false, 0},
        {"the player, underground shown, digs", PLAYER, 1, false, "success", false, true, 0},
        {"an explosion blows it at once", EXPLOSION, -1, false, "success", false, false, 1},
        {"a lit block lets the player pass", PLAYER, 1, true, "struct skip", false, false, 0},
        {"a lit block lets an explosion pass", EXPLOSION, -1, true, "struct skip", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 leaves the layer missing, which holds only because the end of each case destroys it.
        if (c.underground >= 0) UndergroundLayer(c.underground == 1);
        CInstance* t = MakeTnt(game::obj_tnt, kX, kY);
        // The player and the explosion stand 300 and 600 pixels away, so that they act as owners
        // of the hit and do not touch the block themselves.
        CInstance* player = MakePlayer(kX + 300, kY);
        CInstance* explosion = Place(game::obj_explosion, kX + 600, kY, {{&sprite_index, game::spr_explosion}});
        ASSERT_NE(t, nullptr);
        // The reference is taken before the hit, so the solid can still be asked for after the
        // block has died.
        const Value solid = Ref(t, my_solid);
        if (c.lit_before) {
            EXPECT_EQ(Hit(t, IdOf(Bystander()), 1), "success");
            // Five steps let the fuse advance, so that the comparison with speed_before below has
            // a running fuse to look at.
            ASSERT_TRUE(Step(5));
        }
        const double speed_before = Num(t, ispeed);
        // The speeds are set after those steps and directly before the hit, so no update can alter
        // them in between.
        EXPECT_EQ(RunOn(t, [] {
                      hspd = 1.5;
                      vspd = -2;
                  }),
                  "");
        const Value owner = IdOf(c.owner == PLAYER ? player : c.owner == EXPLOSION ? explosion : Bystander());
        EXPECT_EQ(Hit(t, owner, c.owner == PLAYER ? 1 : 2), c.result);
        // Holds for each row, including those where the hit itself is reported as failed.
        EXPECT_TRUE(Truth(t, ignite));
        EXPECT_EQ(HasHurtbox(t), c.hurtbox_stays);
        EXPECT_EQ(StateName(player) == "other", c.digs);
        EXPECT_EQ(DeathState(t), c.death_state);
        // The solid lasts as long as the block is alive, so among these cases only the explosion
        // on an unlit block removes it.
        EXPECT_EQ(Active(solid), c.death_state == 0);
        if (c.lit_before) {
            EXPECT_EQ(Num(t, ispeed), speed_before) << "the fuse is not shortened";
            EXPECT_EQ(Num(t, hspd), 1.5);
        } else {
            // A hit on an unlit block turns both speeds around, 1.5 to -1.5 and -2 to 2, while a
            // lit block keeps its own.
            EXPECT_EQ(Num(t, hspd), -1.5);
            EXPECT_EQ(Num(t, vspd), 2);
        }
        Next();
        // Without this the layer shown in one case would still be there for a following case that
        // wants it missing.
        EXPECT_EQ(RunOn(Manager(), [] {
                      if (layer_exists_b("TilesUnderground"_s).Truth()) layer_destroy_b("TilesUnderground"_s);
                  }),
                  "");
    }
}

TEST_F(TntTest, AnExplosionOverAnUnlitBlockBlowsItThroughTheFrames)
{
    CInstance* t = MakeTnt(game::obj_tnt, kX, kY);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(Place(game::obj_explosion, kX, kY, {{&sprite_index, game::spr_explosion}}), nullptr);
    // The blast's first hitbox comes with its fifth update.
    ASSERT_TRUE(Step(6));
    EXPECT_TRUE(Truth(t, ignite));
    EXPECT_NE(DeathState(t), 0);
}

TEST_F(TntTest, TheWoodenBlastLightsTheChainBlocksItTouchesOnce)
{
    CInstance* t = MakeTnt(game::obj_tnt, kX, kY);
    ASSERT_NE(t, nullptr);
    // Sharing an edge and touching a corner; a pixel apart to the right and
    // two below.
    CInstance* edge = MakeChain(kX + 16, kY);
    CInstance* corner = MakeChain(kX - 16, kY - 16);
    // An offset of 33 puts this block 17 from the edge block, one more than the 16 between
    // touching neighbours, so it must not be lit by way of that one either. The block below is 18
    // away from the TNT, which leaves a gap of 2.
    CInstance* apart = MakeChain(kX + 17 + 16, kY);
    CInstance* below = MakeChain(kX, kY + 18);
    ASSERT_NE(below, nullptr);
    // Earlier shaking is cleared, so the values read after the blast belong to this blast.
    ClearShake();
    EXPECT_EQ(Hit(t, IdOf(Bystander()), 1), "success");
    ASSERT_TRUE(Step(51));
    ASSERT_EQ(DeathState(t), 1);
    ExpectBlastPauseAndShake();
    // The solid is gone as soon as the block dies, before the pause is over and the explosion
    // appears.
    EXPECT_FALSE(Active(Ref(t, my_solid)));
    // The blast is the dying step, once the pause is over.
    for (int f = 0; f < 20 && !Truth(t, blown); ++f) ASSERT_TRUE(Step(1));
    // The loop gives up after 20 frames, so this tells a blast that came from a wait that ran out.
    ASSERT_TRUE(Truth(t, blown));
    EXPECT_TRUE(Truth(edge, ignite));
    EXPECT_TRUE(Truth(corner, ignite));
    EXPECT_FALSE(Truth(apart, ignite));
    EXPECT_FALSE(Truth(below, ignite));
    EXPECT_FALSE(HasHurtbox(t));
    bool found = false;
    const double depth_t = Num(t, game::level::tnt::depth);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_explosion, [&] {
                      // Only an explosion exactly at the block's position is compared by depth;
                      // those elsewhere leave found as it is.
                      if (Value(x) == kX && Value(y) == kY) found = Value(game::level::tnt::depth).Real() == depth_t;
                  });
              }),
              "");
    EXPECT_TRUE(found) << "an explosion at the block, at its depth";
    ASSERT_TRUE(Step(3));
    // Three more steps carry the block through the rest of its dying to the final state, where it
    // is no longer drawn.
    EXPECT_EQ(DeathState(t), 4);
    EXPECT_FALSE(Truth(t, visible));
}

TEST_F(TntTest, TheWoodenBlastRunsOnceWhileASquashStillPlays)
{
    CInstance* t = MakeTnt(game::obj_tnt, kX, kY);
    ASSERT_NE(t, nullptr);
    CInstance* chain = MakeChain(kX + 16, kY);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(RunOn(t, [] {
                  // The squash is queued before the kill, so the block enters its dying state with
                  // an animation still to wait for.
                  push_gummy_stack_v(2, 2, 0.01, 0.01, 2);
                  KillActor();
              }),
              "");
    const int before = Count(game::obj_explosion);
    // The dying step is called directly, without frames in between, so nothing else can end the
    // squash. Three calls must still add just one explosion.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RunOn(t, [] { specialized_death_event(); }), "");
    EXPECT_EQ(Count(game::obj_explosion), before + 1);
    EXPECT_EQ(DeathState(t), 1) << "still waiting for its squash";
    // The neighbour is lit during the wait, so the blast does not hold off until the squash is
    // done.
    EXPECT_TRUE(Truth(chain, ignite));
    // Once the squash is over the standard dying step moves it on.
    EXPECT_EQ(RunOn(t, [] { gummies_v = Array(); }), "");
    EXPECT_EQ(RunOn(t, [] { specialized_death_event(); }), "");
    EXPECT_EQ(DeathState(t), 2);
    EXPECT_EQ(Count(game::obj_explosion), before + 1);
    // Made whole again by the room start, it blows again.
    EXPECT_EQ(RunOn(t, [] { RoomIni(); }), "");
    EXPECT_EQ(DeathState(t), 0);
    // The room start has to clear this mark along with the death state, otherwise the call below
    // would leave the count at one explosion.
    EXPECT_FALSE(Truth(t, blown));
    EXPECT_EQ(RunOn(t, [] { specialized_death_event(); }), "");
    EXPECT_EQ(Count(game::obj_explosion), before + 2);
}

TEST_F(TntTest, WhatAHitDoesToTheMetalBlock)
{
    // Flags of 1 fail whoever the owner is. Flags of 2 succeed except when they come from a player
    // in the dig state, so the third and fourth rows differ in that state alone.
    const struct {
        const char* name;
        int flags;
        bool by_player, digging;
        std::string result;
    } cases[] = {
        {"the player's punch", 1, true, false, "fail"},
        {"a weak hit of anything", 1, false, false, "fail"},
        {"the digging player", 2, true, true, "fail"},
        {"the Swumbo form's attack", 2, true, false, "success"},
        {"an explosion", 2, false, false, "success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* t = MakeTnt(game::obj_tnt_triggered, kX, kY);
        CInstance* player = MakePlayer(kX + 300, kY);
        ASSERT_NE(t, nullptr);
        if (c.digging) {
            EXPECT_EQ(RunOn(player, [] { state = Value(game::actor_state_dig); }), "");
        }
        // The expected result also decides the rest: a hit that succeeds lights the fuse and takes
        // the hurtbox, and one that fails leaves both as they were.
        const bool lights = c.result == "success";
        EXPECT_EQ(Hit(t, IdOf(c.by_player ? player : Bystander()), c.flags), c.result);
        EXPECT_EQ(Truth(t, ignite), lights);
        EXPECT_EQ(HasHurtbox(t), !lights);
        ASSERT_TRUE(Step(1));
        // The fuse moves only in a step, so one frame is run before looking. An unlit block stays
        // at 0.
        EXPECT_EQ(Num(t, ispeed) > 0, lights);
        Next();
    }
}

TEST_F(TntTest, AButtonPressedFromTheStartLightsOnlyAfterARelease)
{
    CInstance* button = MakeButton();
    ASSERT_NE(button, nullptr);
    // Pressed before the block exists, so the block has not seen the button in any other state.
    Press(button, true);
    // A fuse of 5 seconds lasts about 300 updates, far more than the 24 steps run here, so the
    // block cannot blow in the middle of the test.
    CInstance* t = MakeTnt(game::obj_tnt_triggered, kX, kY, {{&trigger_button, IdOf(button)}, {&fuse_time, 5}});
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(Step(20));
    EXPECT_FALSE(Truth(t, ignite));
    EXPECT_FALSE(Truth(t, was_in_off_state));
    EXPECT_TRUE(HasHurtbox(t));
    Press(button, false);
    ASSERT_TRUE(Step(1));
    EXPECT_FALSE(Truth(t, ignite));
    // The release is remembered on the block without lighting it; the next press is what does
    // that.
    EXPECT_TRUE(Truth(t, was_in_off_state));
    Press(button, true);
    ASSERT_TRUE(Step(1));
    EXPECT_TRUE(Truth(t, ignite));
    EXPECT_FALSE(HasHurtbox(t));
    EXPECT_DOUBLE_EQ(Num(t, ispeed), Num(t, fuse_p)) << "the update that lit it counts";

    // The player's resurrection puts the fuse out but keeps what was seen of
    // the button, which is still held: lit again at once.
    CInstance* p = MakePlayer(kX + 300, kY);
    // The player is put into REZ for one step and back to ALIVE for the next, and the block is
    // expected to react to this by itself.
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
    ASSERT_TRUE(Step(1));
    EXPECT_TRUE(Truth(t, was_in_off_state));
    EXPECT_TRUE(Truth(t, ignite));
    // Three updates have passed since the press. Without a reset the fuse would stand at 3 *
    // fuse_p, so a bound of two shows that it started over. The small term allows for rounding.
    EXPECT_LE(Num(t, ispeed), 2 * Num(t, fuse_p) + 1e-9);
    EXPECT_EQ(Num(t, alpha), 1);
}

TEST_F(TntTest, TheMetalBlastLeavesTheRoomsExplosionAndLightsItsNeighbours)
{
    // triggers_combo is set on the block only to be found again on the explosion it leaves.
    CInstance* t = MakeTnt(game::obj_tnt_triggered, kX, kY, {{&fuse_time, 0.1}, {&triggers_combo, false}});
    ASSERT_NE(t, nullptr);
    CInstance* edge = MakeChain(kX, kY + 16);
    // This one lies on the side away from the edge block, 33 above, with nothing in between.
    CInstance* apart = MakeChain(kX, kY - 17 - 16);
    ASSERT_NE(apart, nullptr);
    const Value solid = Ref(t, my_solid);
    ClearShake();
    EXPECT_EQ(Hit(t, IdOf(Bystander()), 2), "success");
    // A fuse of 0.1 seconds is 6 updates long, so it blows in the seventh.
    ASSERT_TRUE(Step(7));
    EXPECT_EQ(DeathState(t), 1);
    EXPECT_FALSE(Active(solid));
    ExpectBlastPauseAndShake();
    // The neighbour is already lit in the frame of the blast, with the pause still ahead. The
    // wooden block does this only in its dying step, after the pause.
    EXPECT_TRUE(Truth(edge, ignite));
    EXPECT_TRUE(Truth(edge, ignore_cull_test));
    EXPECT_FALSE(Truth(apart, ignite));
    int explosions = 0;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_explosion, [&] {
                      // Explosions at other places are skipped, so both the count and the check of
                      // the flag concern this block's own.
                      if (Value(x) != kX || Value(y) != kY) return;
                      ++explosions;
                      EXPECT_FALSE(Value(triggers_combo).Truth());
                  });
              }),
              "");
    EXPECT_EQ(explosions, 1);
    // After the pause, the standard dying and death.
    ASSERT_TRUE(Step(12));
    EXPECT_EQ(DeathState(t), 4);
    EXPECT_FALSE(Truth(t, visible));
}

TEST_F(TntTest, AFuseOfNoLengthIsSaidAndBlowsInTheUpdateThatLightsIt)
{
    for (double fuse : {0.0, -1.0}) {
        SCOPED_TRACE(fuse);
        // Created before the block, because the message about fuse_time is expected while the
        // block is being set up.
        ConsoleCapture console;
        CInstance* t = MakeTnt(game::obj_tnt_triggered, kX, kY, {{&fuse_time, fuse}});
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(ConsoleCapture::Contains("fuse_time")) << ConsoleCapture::Text();
        // A length of zero or less must not blow the block by itself; it still takes a hit to
        // light it.
        ASSERT_TRUE(Step(3));
        EXPECT_EQ(DeathState(t), 0) << "unlit, it waits";
        EXPECT_EQ(Hit(t, IdOf(Bystander()), 2), "success");
        // One step is enough, in line with the other fuses: 0 * 60 + 1 = 1. The negative length
        // behaves the same way.
        ASSERT_TRUE(Step(1));
        EXPECT_EQ(DeathState(t), 1);
        Next();
    }
}

} // namespace
} // namespace gates_test
