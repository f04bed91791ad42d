// The action block on the sample game as it ships: its set-up and room-start
// initialisation, the paying first hit (onion, combo, enemies worn) and the
// hits after it, the emptied block's slowing animation and its return on
// the 91st dying step, the hurtboxes that do and do not hold it back, the
// shake while it waits, the blockers' owners killed on the 121st blocked
// check and the block back at its start when the waiting ends; and the same
// return through the actor framework's own phases in the game's frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/level/blocks/BlocksGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace blocks_test {

namespace {

using namespace kit;
using namespace game::level::blocks;
using game_test::ShaderRecorder;

// These are variables on the block itself: MakeAction fills them in, so a test may call them only
// on a block it made and only inside On(b, ...).
Var always_h{"test_always"}, dying_h{"test_dying"}, death_h{"test_death"};

class ActionBlockTest : public BlocksGame {
protected:
    // An action block set up as a room start sets it up: the framework's
    // initialisation runs, which for a block that does not respawn by
    // itself only a room start may run.
    CInstance* MakeAction(double px = Bx, double py = By)
    {
        // Place can hand back null, which is passed on before anything is set, so a test can check
        // the result with ASSERT_NE.
        CInstance* b = Place(game::obj_action_block, px, py);
        if (b == nullptr) return nullptr;
        // respawns is raised just long enough for ini() to run, then lowered again, so the block
        // under test is one that does not respawn by itself. The first test checks that it ends up
        // false.
        On(b, [] {
            respawns = true;
            ini();
            respawns = false;
            // The handlers as the framework holds them, for the tests to
            // call one step at a time.
            always_h = method(game::anon_40_106_40_qvl_Object_obj_action_block_Create_0);
            dying_h = method(game::anon_40_403_40_qvl_Object_obj_action_block_Create_0);
            // This handler belongs to the end of the wait: the tests call it by hand once a dying
            // step has moved death_state to 2, and it takes the block back to state 0.
            death_h = method(game::anon_40_1738_40_qvl_Object_obj_action_block_Create_0);
        });
        return b;
    }

    // The cool-down and hit count are written after the crab is placed, so they replace whatever
    // its own creation gave it and a test starts from known numbers.
    CInstance* MakeCrab(double px, double py, double cooldown, double hits_now)
    {
        CInstance* c = Place(game::obj_crab, px, py);
        if (c != nullptr) {
            On(c, [&] {
                hit_cooldown = cooldown;
                hits = hits_now;
            });
        }
        return c;
    }

    // A hurtbox with spr_solid's mask centred at (px, py).
    CInstance* MakeHurtbox(double px, double py, double side, bool asleep, CInstance* of = nullptr)
    {
        CInstance* h = Place(game::HURTBOX, px, py, {{&sprite_index, game::spr_solid}});
        if (h == nullptr) return nullptr;
        // Without an owner the box holds noone, so it can block the return but gives the block no
        // instance to kill. AKeptBlockShakesKillsItsBlockersAndReturnsToItsStart passes a crab
        // here for that reason.
        const Value who = of != nullptr ? Value::Object(Instance_AsObject(of)) : Value(noone);
        // Asleep is expressed as death_state 2 and awake as 0, set after creation together with
        // the team, since the return check depends on both.
        On(h, [&] {
            team = side;
            owner = who;
            death_state = integer(asleep ? 2 : 0);
        });
        return h;
    }

    // The block hit from dir, as its hurtbox passes a hit on.
    void Hit(CInstance* b, double dir)
    {
        // This calls the block's on_hit directly, so it works with no regard to the hurtbox. The
        // payout test goes through my_hurtbox instead, to cover that link as well.
        On(b, [&] { on_hit(dir); });
    }

    // Runs the dying handler once (one step of the dying phase).
    void DyingStep(CInstance* b)
    {
        // Nothing but the dying handler runs here. The shake needs a separate always_h() call, and
        // the return after state 2 needs death_h(), so a test can look at the block between these
        // stages.
        On(b, [] { dying_h(); });
    }

    // The count covers the whole room, so tests compare it before and after a hit instead of
    // expecting a fixed number.
    double Onions()
    {
        double n = 0;
        On(Manager(), [&] { n = instance_number(game::obj_onion).Real(); });
        return n;
    }
};

// A block that has just been set up has no wait running, shown by a timer of -1. A hit later sets
// that timer to respawn_timer_max, which is 90.
TEST_F(ActionBlockTest, StartsFullWithAHurtboxAndASolid)
{
    CInstance* b = MakeAction();
    ASSERT_NE(b, nullptr);
    On(b, [&] {
        EXPECT_EQ(Value(ini_ispeed).Real(), 0);
        EXPECT_FALSE(Value(respawns).Truth());
        EXPECT_TRUE(Value(forces_gp_hit).Truth());
        EXPECT_EQ(Value(revive_state).Int64(), 1);
        EXPECT_TRUE(Value(loaded).Truth());
        EXPECT_FALSE(Value(paid_out).Truth());
        EXPECT_FALSE(combo_predicate().Truth());
        EXPECT_EQ(Value(respawn_timer).Real(), -1);
        EXPECT_EQ(Value(respawn_timer_max).Real(), 90);
        EXPECT_EQ(Value(respawn_stress).Real(), 0);
        EXPECT_EQ(Value(max_respawn_stress).Real(), 120);
        EXPECT_EQ(Value(alpha).Real(), 1);
        EXPECT_EQ(Value(sprite_index).Real(), game::spr_action_block.index);
        EXPECT_EQ(Value(death_state).Real(), 0);
        const Value box = my_hurtbox;
        ASSERT_TRUE(instance_exists_b(box).Truth());
        // The team is compared with the block's ini_team, and the owner with its id, because hits
        // and the return check both rely on the hurtbox pointing back to the right block.
        EXPECT_EQ(Value(box[team]).Real(), Value(ini_team).Real());
        EXPECT_TRUE(Value(box[owner]) == Value(id));
        ASSERT_TRUE(instance_exists_b(my_solid).Truth());
        EXPECT_EQ(Value(Value(my_solid)[x]).Real(), Bx);
    });
}

// Three crabs mark out the effect: one 40 pixels away and ready, one equally near but cooling
// down, and one 100 pixels away and out of reach.
TEST_F(ActionBlockTest, TheFirstHitPaysAnOnionAndWearsTheEnemiesNearby)
{
    CInstance* b = MakeAction();
    CInstance* worn = MakeCrab(Bx + 40, By, 0, 2);
    CInstance* cooling = MakeCrab(Bx - 40, By, 5, 2);
    CInstance* far = MakeCrab(Bx + 100, By, 0, 2);
    const double onions = Onions();
    double impacts = 0;
    On(Manager(), [&] { impacts = instance_number(game::obj_impact).Real(); });
    Calm();
    // The hit comes through the block's hurtbox, as a hitbox delivers it.
    On(b, [] { Value{my_hurtbox}[on_hit](0); });
    // This has to stop the test on failure, because the lines below take the last onion in the
    // list to be the one just paid out.
    ASSERT_EQ(Onions(), onions + 1);
    On(Manager(), [&] {
        const Value o = instance_find(game::obj_onion, instance_number(game::obj_onion) - 1);
        EXPECT_EQ(Value(o[x]).Real(), Bx);
        // The onion appears 24 pixels above the block's centre, since y grows downwards.
        EXPECT_EQ(Value(o[y]).Real(), By - 24);
        EXPECT_TRUE(Value(o[spawned]).Truth());
        EXPECT_GT(instance_number(game::obj_impact).Real(), impacts) << "impact debris at the block";
    });
    On(b, [&] {
        EXPECT_FALSE(Value(loaded).Truth());
        EXPECT_TRUE(Value(paid_out).Truth());
        EXPECT_TRUE(combo_predicate().Truth());
        EXPECT_EQ(Value(sprite_index).Real(), game::spr_action_block_side.index);
        EXPECT_EQ(Value(death_state).Real(), 1);
        EXPECT_EQ(Value(respawn_timer).Real(), 90);
        // Hurtbox and solid both go at the hit, so during the wait the block can be neither hit
        // again through its box nor stood on.
        EXPECT_FALSE(instance_exists_b(my_hurtbox).Truth());
        EXPECT_FALSE(instance_exists_b(my_solid).Truth()) << "the solid is put away";
    });
    EXPECT_GE(PauseFrames(), 3) << "the hit-stop";
    // The hit takes 3 from the cool-down of both nearby crabs: 0 becomes -3 and 5 becomes 2. Only
    // the first of them also loses a hit, from 2 to 1.
    EXPECT_EQ(Get(worn, hit_cooldown), -3);
    EXPECT_EQ(Get(worn, hits), 1);
    EXPECT_EQ(Get(cooling, hit_cooldown), 2);
    EXPECT_EQ(Get(cooling, hits), 2);
    // At 100 pixels neither number moves, which puts the edge of the reach somewhere between 40
    // and 100 pixels.
    EXPECT_EQ(Get(far, hit_cooldown), 0);
    EXPECT_EQ(Get(far, hits), 2);
    // The payout lasts until the next step's always handler.
    On(b, [] {
        // paid_out is a one-step flag that combo_predicate follows, so running the always handler
        // once must clear both or the combo would be counted again.
        always_h();
        EXPECT_FALSE(Value(paid_out).Truth());
        EXPECT_FALSE(combo_predicate().Truth());
    });
}

// The sprite depends on the axis of the hit: 0 and 180 give the side sprite, 90 and 270 the
// vertical one, and the diagonal 45 falls to the side.
TEST_F(ActionBlockTest, EveryHitEmptiesTheBlockByItsAxisButOnlyTheFirstPays)
{
    struct Case {
        double dir, sprite;
    };
    const Case cases[] = {{0, game::spr_action_block_side.index},
                          {90, game::spr_action_block_vert.index},
                          {180, game::spr_action_block_side.index},
                          {270, game::spr_action_block_vert.index},
                          {45, game::spr_action_block_side.index}};
    for (const Case& c : cases) {
        CInstance* b = MakeAction();
        // At 20 pixels this crab is well within the reach shown by the payout test, so its
        // unchanged hits prove that wearing enemies down belongs to the payout.
        CInstance* crab = MakeCrab(Bx + 20, By, 0, 2);
        // Clearing loaded by hand makes the single hit below count as a later one, without a first
        // payout to wait out.
        On(b, [] { loaded = false; });
        const double onions = Onions();
        Hit(b, c.dir);
        EXPECT_EQ(Get(b, sprite_index), c.sprite) << "dir " << c.dir;
        EXPECT_EQ(Get(b, death_state), 1) << "dir " << c.dir;
        EXPECT_EQ(Get(b, respawn_timer), 90) << "dir " << c.dir;
        EXPECT_EQ(Onions(), onions) << "dir " << c.dir << ": an emptied block pays nothing";
        EXPECT_FALSE(Get(b, paid_out)) << "dir " << c.dir;
        EXPECT_EQ(Get(crab, hits), 2) << "dir " << c.dir;
        Clear();
    }
}

// The timer starts at 90 and the step that finds it at 0 makes the return check. Steps 1 to 90
// count it down, so step 91 is the first that can end the wait.
TEST_F(ActionBlockTest, ComesBackOnTheNinetyFirstDyingStep)
{
    CInstance* b = MakeAction();
    Hit(b, 0);
    for (int step = 1; step <= 91; ++step) {
        // The timer is read before the step because the animation speed comes from its value
        // before the countdown: 90/90 = 1 on step 1, 1/90 on step 90 and 0 on step 91.
        double was_timer = Get(b, respawn_timer);
        DyingStep(b);
        EXPECT_NEAR(Get(b, ispeed), was_timer / 90, 1e-12) << "step " << step;
        EXPECT_EQ(Get(b, alpha), 0.7) << "step " << step;
        EXPECT_EQ(Get(b, death_state), step < 91 ? 1 : 2) << "step " << step;
    }
    On(b, [] {
        death_h();
        EXPECT_EQ(Value(death_state).Real(), 0);
        EXPECT_EQ(Value(sprite_index).Real(), game::spr_action_block.index);
        EXPECT_EQ(Value(alpha).Real(), 1);
        EXPECT_EQ(Value(iindex).Real(), 0);
        EXPECT_EQ(Value(ispeed).Real(), 0);
        EXPECT_EQ(array_length_b(gummies).Real(), 2) << "the pulse is queued";
        const Value box = my_hurtbox;
        ASSERT_TRUE(instance_exists_b(box).Truth());
        // Team 2 is the block's own team, the same one that is let through in
        // OnlyAnAwakeHurtboxOfAnotherTeamHoldsItBack.
        EXPECT_EQ(Value(box[team]).Real(), 2);
        EXPECT_EQ(Value(box[sprite_index]).Real(), game::spr_action_block.index);
        EXPECT_EQ(Value(box[x]).Real(), Bx);
        EXPECT_TRUE(instance_exists_b(my_solid).Truth()) << "the solid is back";
        EXPECT_FALSE(Value(loaded).Truth()) << "the onion is not given back";
    });
}

TEST_F(ActionBlockTest, OnlyAnAwakeHurtboxOfAnotherTeamHoldsItBack)
{
    struct Case {
        const char* name;
        double side;
        bool asleep, blocks;
    };
    const Case cases[] = {
        {"a pick-up's hurtbox", 3, false, false},
        {"a hurtbox of the block's own team", 2, false, false},
        {"an asleep enemy hurtbox", 1, true, false},
        {"an awake enemy hurtbox", 1, false, true},
        {"an awake player hurtbox", 0, false, true},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeAction();
        Hit(b, 0);
        // Four pixels off centre still overlaps the block, so what decides each case is the team
        // and the sleep state, not the distance.
        MakeHurtbox(Bx + 4, By, c.side, c.asleep);
        // With the timer at 0 the very next dying step makes the return check, which saves running
        // the 90 steps before it.
        On(b, [] { respawn_timer = 0; });
        DyingStep(b);
        EXPECT_EQ(Get(b, death_state), c.blocks ? 1 : 2) << c.name;
        if (c.blocks) {
            // A blocked check leaves the block dying with its timer at 0, so the check repeats
            // each step, and respawn_stress counts the failures.
            On(b, [&] {
                EXPECT_EQ(Value(sprite_index).Real(), game::spr_action_block.index) << c.name << ": shown full, frozen";
                EXPECT_EQ(Value(iindex).Real(), 0) << c.name;
                EXPECT_EQ(Value(respawn_timer).Real(), 0) << c.name << ": checked again next step";
                EXPECT_EQ(Value(respawn_stress).Real(), 1) << c.name;
            });
        }
        Clear();
    }
}

TEST_F(ActionBlockTest, AKeptBlockShakesKillsItsBlockersAndReturnsToItsStart)
{
    CInstance* b = MakeAction();
    // The crab stands 300 pixels off, so the kill can be traced to its being the box's owner and
    // not to its being near the block.
    CInstance* crab = MakeCrab(Bx + 300, By, 0, 0);
    CInstance* box = MakeHurtbox(Bx, By, 1, false, crab);
    Hit(b, 0);
    On(b, [] { respawn_timer = 0; });
    for (int check = 1; check <= 121; ++check) {
        DyingStep(b);
        const double stress = Get(b, respawn_stress);
        if (check <= 120) {
            ASSERT_EQ(stress, check);
            EXPECT_EQ(Get(crab, death_state), 0) << "check " << check;
        }
        // The dying step counts the stress and the always handler then shifts the block by it, so
        // this order lets the shake be compared with the same check's number.
        On(b, [] { always_h(); });
        // The shift grows by 2 pixels per 60 checks: none up to check 59, 2 from 60 to 119 and 4
        // at 120. Check 121 resets the count, so it is 0 again. The sign may go either way, hence
        // the absolute values.
        const double shake = check <= 120 ? std::floor(check / 60.0) * 2 : 0;
        EXPECT_EQ(std::fabs(Get(b, x) - Bx), shake) << "check " << check;
        EXPECT_EQ(std::fabs(Get(b, y) - By), shake) << "check " << check;
    }
    // The 121st check killed the blocker's owner and started the count again,
    // with the block back at its start.
    EXPECT_EQ(Get(b, respawn_stress), 0);
    EXPECT_EQ(Get(crab, death_state), 1);
    EXPECT_EQ(Get(b, x), Bx);
    EXPECT_EQ(Get(b, y), By);
    EXPECT_EQ(Get(b, death_state), 1);
    // Its box still stands there; once it leaves, the next check respawns.
    DyingStep(b);
    // Killing the owner does not end the wait. No game frame runs here to take the crab's box
    // away, so the block is still held back and counting starts afresh from 1.
    EXPECT_EQ(Get(b, respawn_stress), 1);
    On(box, [] { x = Value(x) + 200; });
    DyingStep(b);
    EXPECT_EQ(Get(b, death_state), 2);
    EXPECT_EQ(Get(b, respawn_stress), 0);
    EXPECT_EQ(Get(b, x), Bx) << "back at its start after a shaken wait";
    EXPECT_EQ(Get(b, y), By);
}

TEST_F(ActionBlockTest, ABlockThatWasShakingComesBackAtItsStart)
{
    // The box has no owner and 70 checks stay below the limit of 120, so the wait ends because the
    // box leaves and not through the reset at check 121.
    CInstance* b = MakeAction();
    CInstance* box = MakeHurtbox(Bx, By, 1, false);
    Hit(b, 0);
    On(b, [] { respawn_timer = 0; });
    for (int check = 1; check <= 70; ++check) {
        DyingStep(b);
        On(b, [] { always_h(); });
    }
    // At check 70 the shift is floor(70 / 60) * 2 = 2. The test stops if the block has not moved,
    // as its return to the start would then show nothing.
    ASSERT_EQ(std::fabs(Get(b, x) - Bx), 2) << "shaken by the long wait";
    On(box, [] { x = Value(x) + 200; });
    DyingStep(b);
    ASSERT_EQ(Get(b, death_state), 2);
    On(b, [] { death_h(); });
    // The position is read after death_h, so the test holds whichever of the two handlers moves
    // the block back.
    EXPECT_EQ(Get(b, x), Bx);
    EXPECT_EQ(Get(b, y), By);
    On(b, [] { EXPECT_EQ(Value(Value(my_hurtbox)[x]).Real(), Bx) << "its new hurtbox where its solid is"; });
}

// No handler is called by hand after the hit, so this covers the change from hit to dying to
// returned as the framework drives it.
TEST_F(ActionBlockTest, InTheGamesFramesTheEmptiedBlockComesBackByItself)
{
    CInstance* b = MakeAction();
    Hit(b, 90);
    int frames = 0;
    double state_now = 1;
    // The 120-frame limit leaves room for the hit-stop and the 91 dying steps, and keeps a block
    // that never returns from hanging the test.
    while (frames < 120 && state_now != 0) {
        ASSERT_TRUE(Frames(1));
        ++frames;
        state_now = Get(b, death_state);
    }
    EXPECT_EQ(state_now, 0);
    EXPECT_GT(frames, 90) << "the delay runs in dying steps, after the hit-stop";
    On(b, [] {
        EXPECT_TRUE(instance_exists_b(my_hurtbox).Truth());
        EXPECT_TRUE(instance_exists_b(my_solid).Truth());
        EXPECT_EQ(Value(sprite_index).Real(), game::spr_action_block.index);
    });
}

TEST_F(ActionBlockTest, DrawsItsSpriteWithItsSpringsAndAlpha)
{
    CInstance* b = MakeAction();
    // The values are chosen to differ from one another, so a swapped argument in the draw call
    // would show up.
    On(b, [] {
        iindex = 2;
        xgum = 1.25;
        ygum = 0.8;
        xscale = -1;
        iangle = 10;
        alpha = 0.7;
    });
    // Recording starts right before the draw event, so the size check below counts the calls of
    // that one event.
    ShaderRecorder draws({"draw_sprite_ext"});
    On(b, [] { event_perform(8, 0); });
    ASSERT_EQ(draws.Calls().size(), 1u) << "no shadow, no parent drawing";
    // The order is that of draw_sprite_ext: sprite, sub-image, x, y, the two scales, angle, colour
    // and alpha. The horizontal scale is xscale times its spring, -1 * 1.25 = -1.25.
    EXPECT_EQ(draws.Calls()[0].values,
              (std::vector<double>{double(game::spr_action_block.index), 2, Bx, By, -1.25, 0.8, 10, 0xFFFFFF, 0.7}));
}

} // namespace

} // namespace blocks_test
