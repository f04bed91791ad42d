// The hit exchange: hitboxes made by their owners find the hurtboxes they
// overlap, nearest first, and resolve each hit by teams and owners, the
// hurtbox's reply (landed, failed, forced, skipped), the combo and the
// once-per-frame mark; a hook that destroys the hitbox mid-scan ends it,
// and an attacker's reaction that removes the box it struck is passed over.
// Owners' hooks are built-ins made methods: json_parse answers with the reply
// the attack's direction spells, ds_stack_push records a combo call.

#include "engine/Files/Code/Object/ObjectBase.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace {

using namespace kit;

Var xscale{"xscale"}, yscale{"yscale"}, on_hit{"on_hit"}, my_hitbox{"my_hitbox"}, my_hurtbox{"my_hurtbox"},
    death_state{"death_state"}, pause_frames{"pause_frames"}, hit_team{"hit_team"}, hit_owner{"hit_owner"},
    is_dead{"is_dead"}, hits_owner{"hits_owner"}, hit_dir{"hit_dir"}, IncreaseCombo{"IncreaseCombo"},
    combo_lost{"combo_lost"}, hitbox_update_cbs{"hitbox_update_cbs"}, Update{"Update"}, team{"team"},
    on_hit_other{"on_hit_other"};
GlobalVar hitbox_visible{"hitbox_visible"};
Builtin method_of{"method"}, json_parse{"json_parse"}, is_string{"is_string"},
    ds_stack_create{"ds_stack_create"}, ds_stack_size{"ds_stack_size"}, ds_stack_push{"ds_stack_push"},
    is_numeric{"is_numeric"},
    destroy_instance{"instance_destroy"}, instance_exists_of{"instance_exists"};

// A built-in as a method value.
Value Hook(const Builtin& function)
{
    return method_of(undefined, static_cast<double>(function.id()));
}

const char* const kLands = R"({"hit_fail":false,"should_combo":true,"force_hit":false,"skip_hit":false})";
const char* const kForces = R"({"hit_fail":false,"should_combo":true,"force_hit":true,"skip_hit":false})";
const char* const kSkips = R"({"hit_fail":false,"should_combo":true,"force_hit":true,"skip_hit":true})";
const char* const kFails = R"({"hit_fail":true,"should_combo":true,"force_hit":false,"skip_hit":false})";

class HitExchangeTest : public MovementGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGame({{3, {{0, 0, "qvl_Object_ROOT_UPDATEABLE_Create_0"}}},
                               {10,
                                {{0, 0, "qvl_Object_HITBOX_Create_0"},
                                 {3, 1, "qvl_Object_HITBOX_Step_1"},
                                 {12, 0, "qvl_Object_HITBOX_CleanUp_0"}}},
                               {11, {{0, 0, "qvl_Object_HURTBOX_Create_0"}, {3, 2, "qvl_Object_HURTBOX_Step_2"}}},
                               {204, {{0, 0, "qvl_Object_obj_hazard_Create_0"}}}}));
        // What the game manager's Create sets up for the boxes.
        EXPECT_EQ(RunOn(nullptr, [&] { hitbox_visible = false; }), "");
        manager_ = Create(game::QV.index, 0, 0);
        EXPECT_EQ(RunOn(manager_, [&] {
                      combo_lost = false;
                      hitbox_update_cbs = ConstArray();
                      // What the manager's Step leaves while no hit-stop runs.
                      pause_frames = -1;
                  }),
                  "");
    }

    // An actor with its scales and no boxes, hit through a hurtbox of team
    // at its own position when onHit is given.
    CInstance* Actor(double atX, int64_t side, const Value& onHit, int32_t object = kMover)
    {
        CInstance* actor = CreateMover(object, atX, 100);
        EXPECT_EQ(RunOn(actor, [&] {
                      xscale = 1;
                      yscale = 1;
                      my_hitbox = noone;
                      my_hurtbox = noone;
                      hit_team = -1;
                      if (onHit.IsUndefined()) return;
                      on_hit = onHit;
                      game::create_hurtbox(atX, 100, 0, integer(side));
                      // What the root update object's Create gives every box.
                      my_hurtbox[death_state] = integer(0);
                      my_hurtbox[pause_frames] = 0;
                  }),
                  "");
        return actor;
    }
    // The attacker's hitbox, made away from everything, then set up and
    // moved to (atX, 100), where its Update scans.
    void Attack(CInstance* attacker, double atX, int64_t side, const Value& direction, bool hitsOwner = false)
    {
        EXPECT_EQ(RunOn(attacker, [&] {
                      game::create_hitbox(-500, -500, 0, integer(0), direction, integer(side));
                      const Value box = my_hitbox;
                      box[hits_owner] = hitsOwner;
                      game::set_hitbox_position(atX, 100);
                      box[Update]();
                  }),
                  "");
    }
    Value HurtboxOf(CInstance* actor)
    {
        Value box;
        RunOn(actor, [&] { box = my_hurtbox; });
        return box;
    }
    bool Landed(CInstance* actor)
    {
        double state = 0;
        RunOn(actor, [&] { state = Value(my_hurtbox)[death_state].get().Real(); });
        return state == 2;
    }
    bool Spent(CInstance* attacker)
    {
        bool dead = false;
        RunOn(attacker, [&] { dead = Value(my_hitbox)[is_dead].get().Truth(); });
        return dead;
    }

    CInstance* manager_ = nullptr;
};

TEST_F(HitExchangeTest, TeamsAndOwnersDecideWhoIsHit)
{
    struct Case {
        const char* what;
        int64_t attackTeam, hurtTeam;
        bool ownHurtbox, hitsOwner, hit;
    };
    const Case cases[] = {
        {"other team", 0, 1, false, false, true},
        {"same team", 1, 1, false, false, false},
        {"own hurtbox", 0, 1, true, false, false},
        {"same team, hits_owner", 1, 1, false, true, true},
        {"own hurtbox, hits_owner", 0, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* attacker = Actor(50, 0, c.ownHurtbox ? Hook(json_parse) : Value());
        CInstance* target = c.ownHurtbox ? attacker : Actor(100, c.hurtTeam, Hook(json_parse));
        if (c.ownHurtbox) {
            EXPECT_EQ(RunOn(attacker, [&] { HurtboxOf(attacker)[team] = integer(c.hurtTeam); }), "");
        }
        Attack(attacker, c.ownHurtbox ? 50 : 100, c.attackTeam, Value::String(kLands), c.hitsOwner);
        EXPECT_EQ(Landed(target), c.hit);
        EXPECT_EQ(Get(target, hit_team), c.hit ? double(c.attackTeam) : -1.0);
        Destroy(attacker);
        if (target != attacker) Destroy(target);
    }
}

TEST_F(HitExchangeTest, RepliesDecideWhetherTheScanGoesOnAndTheAttackIsSpent)
{
    // Two overlapping hurtboxes, the nearer at 104, the farther at 110.
    struct Case {
        const char* reply;
        bool nearHit, farHit, spent;
    };
    const Case cases[] = {
        {kLands, true, true, false},
        {kForces, true, false, true},
        // Skipped hits leave the hurtboxes hittable and never stop the scan.
        {kSkips, false, false, false},
        {kFails, false, false, false},
        {"true", false, false, false},
        {"false", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        CInstance* attacker = Actor(0, 0, Value());
        CInstance* farther = Actor(110, 1, Hook(json_parse));
        CInstance* nearer = Actor(104, 1, Hook(json_parse));
        Attack(attacker, 100, 0, Value::String(c.reply));
        EXPECT_EQ(Landed(nearer), c.nearHit);
        EXPECT_EQ(Landed(farther), c.farHit);
        EXPECT_EQ(Spent(attacker), c.spent);
        Destroy(attacker);
        Destroy(nearer);
        Destroy(farther);
    }
}

TEST_F(HitExchangeTest, AComboIsRaisedForLandedHitsUnlessTheComboIsLost)
{
    struct Case {
        const char* what;
        const Builtin& onHit;
        bool lost, combo;
    };
    const Case cases[] = {
        {"landed", is_string, false, true},
        // The reply true (the direction, a stack handle, is numeric) fails the hit.
        {"failed", is_numeric, false, false},
        {"landed while the combo is lost", is_string, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value stack;
        RunOn(nullptr, [&] { stack = ds_stack_create(); });
        CInstance* attacker = Actor(0, 0, Value());
        CInstance* target = Actor(100, 1, Hook(c.onHit));
        Set(target, IncreaseCombo, Hook(ds_stack_push));
        Set(manager_, combo_lost, c.lost);
        // The direction is the stack IncreaseCombo pushes the hitter on.
        Attack(attacker, 100, 0, stack);
        double pushed = 0;
        RunOn(nullptr, [&] { pushed = ds_stack_size(stack).Real(); });
        EXPECT_EQ(pushed, c.combo ? 1 : 0);
        // A failed hit leaves the hurtbox hittable.
        EXPECT_EQ(Landed(target), c.what[0] != 'f');
        Destroy(attacker);
        Destroy(target);
    }
}

TEST_F(HitExchangeTest, ALandedHitMarksTheHurtboxForTheRestOfTheFrame)
{
    CInstance* first = Actor(0, 0, Value());
    CInstance* second = Actor(0, 0, Value());
    CInstance* target = Actor(100, 1, Hook(json_parse));
    Attack(first, 100, 0, Value::String(kLands));
    ASSERT_TRUE(Landed(target));
    // Without on_hit_other the second attack still delivers, and the hurtbox
    // answers false without asking its owner: a reply that would have
    // failed the hit now lands.
    Set(target, hit_team, -1);
    Attack(second, 100, 2, Value::String(kFails));
    EXPECT_EQ(Get(target, hit_team), 2);
    EXPECT_TRUE(Landed(target));
    // Its End Step makes it hittable again.
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Landed(target));
}

// A frame whose gameplay the manager held back for a hit-stop (its counter,
// counted down before any End Step, still above -0.5) does not end the mark:
// an attacker with on_hit_other whose hitbox stands through the pause does
// not strike the box again, so a hit that pauses the game cannot re-arm the
// pause in every frame after it. The first frame played in full ends it.
TEST_F(HitExchangeTest, AFrameHeldForAHitStopDoesNotEndTheMark)
{
    CInstance* attacker = Actor(0, 0, Value());
    CInstance* target = Actor(100, 1, Hook(json_parse));
    Attack(attacker, 100, 0, Value::String(kLands));
    ASSERT_TRUE(Landed(target));
    struct Step {
        double counterAfter;
        bool marked;
    };
    // The counter as the Step leaves it: a one-frame pause (1 while the
    // lists ran), a longer one running out, then frames played in full.
    for (const Step& s : {Step{0, true}, Step{2, true}, Step{0.5, true}, Step{-0.5, false}}) {
        SCOPED_TRACE(s.counterAfter);
        Set(manager_, pause_frames, s.counterAfter);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Landed(target), s.marked);
    }
    // Held again after a hit: the standing attack, whose owner tells hits
    // apart, passes the marked box by without asking its owner.
    Attack(attacker, 100, 0, Value::String(kLands));
    Set(manager_, pause_frames, 0);
    ASSERT_TRUE(RunFrames(1));
    Set(target, hit_team, -1);
    EXPECT_EQ(RunOn(attacker, [&] {
                  on_hit_other = Hook(json_parse);
                  const Value box = my_hitbox;
                  box[Update]();
              }),
              "");
    EXPECT_EQ(Get(target, hit_team), -1.0) << "struck again in a frozen frame";
    Set(manager_, pause_frames, -1);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Landed(target));
    Destroy(attacker);
    Destroy(target);
}

TEST_F(HitExchangeTest, AHookThatDestroysTheHitboxEndsTheScanCleanly)
{
    CInstance* attacker = Actor(0, 0, Value());
    CInstance* nearer = Actor(104, 1, Hook(is_string));
    CInstance* farther = Actor(110, 1, Hook(is_string));
    // IncreaseCombo(hit_dir, hitter) of the nearer target destroys the
    // hitbox its direction names, Clean Up freeing the list the scan reads.
    Set(nearer, IncreaseCombo, Hook(destroy_instance));
    EXPECT_EQ(RunOn(attacker, [&] {
                  game::create_hitbox(-500, -500, 0);
                  const Value box = my_hitbox;
                  box[hit_dir] = box;
                  game::set_hitbox_position(100, 100);
                  box[Update]();
              }),
              "");
    EXPECT_TRUE(Landed(nearer));
    EXPECT_FALSE(Landed(farther));
    bool exists = true;
    RunOn(attacker, [&] { exists = game::hitbox_exists().Truth(); });
    EXPECT_FALSE(exists);
}

// The attacker's own reaction to striking (on_hit_other) may remove the
// box it struck, as when an egg bomb's explosion, made in the egg's
// reaction, hurts the player: the scan passes over the gone box, and
// nobody is hit through it.
TEST_F(HitExchangeTest, AnAttackersReactionThatRemovesTheStruckBoxIsPassedOver)
{
    CInstance* attacker = Actor(0, 0, Value());
    CInstance* target = Actor(100, 1, Hook(json_parse));
    const Value struck = HurtboxOf(target);
    // The reaction: a function whose whole body removes the instance it runs
    // on (the egg bomb's death event), bound to the struck box.
    EXPECT_EQ(RunOn(attacker, [&] {
                  on_hit_other = kit::method(struck, game::anon_40_5_40_qvl_Object_obj_squabber_bomba_Create_0);
              }),
              "");
    EXPECT_EQ(RunOn(attacker, [&] {
                  game::create_hitbox(-500, -500, 0, integer(0), Value::String(kLands), integer(0));
                  game::set_hitbox_position(100, 100);
                  const Value box = my_hitbox;
                  box[Update]();
              }),
              "");
    bool gone = false;
    EXPECT_EQ(RunOn(manager_, [&] { gone = !instance_exists_of(struck).Truth(); }), "");
    EXPECT_TRUE(gone) << "the reaction left the box; the case is not shown";
    EXPECT_EQ(Get(target, hit_team), -1.0) << "hit through a box that is gone";
    Destroy(attacker);
    Destroy(target);
}

TEST_F(HitExchangeTest, AHazardReachesEveryoneButHurtsOnlyThePlayer)
{
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "player" : "other actor");
        CInstance* hazard = Create(game::obj_hazard.index, 0, 100);
        EXPECT_EQ(RunOn(hazard, [&] { my_hitbox = noone; }), "");
        CInstance* target = Actor(100, 0, Hook(json_parse), player ? game::obj_tumbo.index : kMover);
        Attack(hazard, 100, 1, Value::String(kLands));
        // Anything but the player is not asked (hit_success false), yet the
        // exchange takes the success path and names the hitter on it.
        EXPECT_EQ(Landed(target), player);
        EXPECT_EQ(Get(target, hit_team), 1);
        Destroy(hazard);
        Destroy(target);
    }
}

} // namespace
} // namespace movement_test
