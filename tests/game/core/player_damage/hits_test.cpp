// The player's two sides of a hit: on_hit's refusals, the punch priority,
// the slime splash, the damage gate and the kill; on_hit_other's results by
// state, team and flags, and the handlers it hands the framework.

#include <cmath>

#include "tests/game/core/player_damage/DamageGame.h"

namespace player_damage_test {

namespace hits {

using namespace kit;
using namespace game::core::player;

Var combo_handled{"combo_handled"}, hit_success_v{"hit_success"}, hits_multiple{"hits_multiple"},
    instance_destroyed{"instance_destroyed"}, hit_target{"hit_target"},
    on_hit_success_callback{"on_hit_success_callback"}, on_hit_fail_callback{"on_hit_fail_callback"},
    hit_fail_v{"hit_fail"}, hit_dash{"hit_dash"}, forces_dash{"forces_dash"}, punch_priority{"punch_priority"},
    mask_v{"mask_index"}, owner_v{"owner"};
GlobalVar tune{"tune"};
Builtin is_method_b{"is_method"}, is_struct_b{"is_struct"};

class PlayerHitTest : public DamageGame {
protected:
    // The player's on_hit from an attacker (hit_owner), as the framework
    // calls it: what it returned.
    std::string Hit(CInstance* p, CInstance* attacker, double dir = 0)
    {
        std::string answer;
        On(p, [&] {
            hit_owner = attacker == nullptr ? Value(noone) : Value(Value::Object(attacker));
            const Value r = on_hit(dir);
            answer = r.IsUndefined() ? "none" : (r.Truth() ? "refused" : "false");
        });
        return answer;
    }

    void ResetManager()
    {
        On(Manager(), [] {
            pause_frames = 0;
            ss_t = 0;
            ss_mag = 0;
            combo = 0;
            combo_lost = false;
            no_hit = true;
        });
    }
};

// Refusals, the gate and the outcomes of on_hit, from a plain hazard.
TEST_F(PlayerHitTest, OnHitRefusesProtectsHurtsOrKillsByFormStateAndOnions)
{
    struct Case {
        const char* name;
        const Value* state;
        bool swole;
        double onions;
        double hurt_timer, invul, death_state;
        // Expected: what on_hit returns, and the player's state after it:
        // "hurt", "dying" or "same".
        const char* answer;
        const char* outcome;
    };
    const Value normal = Value(game::actor_state_normal), collect = Value(game::tumbo_collect),
                plane = Value(game::actor_state_plane);
    const Case cases[] = {
        {"swole", &normal, true, 5, 0, 0, 0, "refused", "same"},
        {"collect", &collect, false, 5, 0, 0, 0, "none", "same"},
        {"hurting", &normal, false, 5, 3, 0, 0, "none", "same"},
        {"invulnerable", &normal, false, 5, 0, 1, 0, "none", "same"},
        {"dying", &normal, false, 5, 0, 0, 1, "none", "same"},
        {"onions", &normal, false, 5, 0, 0, 0, "none", "hurt"},
        {"no onions", &normal, false, 0, 0, 0, 0, "none", "dying"},
        {"plane, no onions", &plane, false, 0, 0, 0, 0, "none", "hurt"},
    };
    CInstance* hazard = Make(game::obj_solid, 20, 20);
    double x0 = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        SetOnions(c.onions);
        CInstance* p = MakePlayer(x0, 60);
        x0 += 30;
        On(p, [&] {
            state = *c.state;
            is_swole = c.swole;
            hurt_timer = c.hurt_timer;
            invul = c.invul;
            death_state = c.death_state;
        });
        EXPECT_EQ(Hit(p, hazard), c.answer);
        const std::string outcome = c.outcome;
        On(p, [&] {
            const bool hurt = Value(state) == Value(game::tumbo_state_hurt);
            const bool dying = Value(death_state) == Value(integer(DYING)) && c.death_state == 0;
            EXPECT_EQ(hurt, outcome == "hurt");
            EXPECT_EQ(dying, outcome == "dying");
            // A hit that lands stretches the player and marks the level hit.
            const bool landed = outcome != "same";
            EXPECT_EQ(Value(xgum).Real(), landed ? 3 : 1);
            EXPECT_EQ(Value(ygum).Real(), landed ? 3 : 1);
            EXPECT_EQ(Value(game::QV)[no_hit].get().Truth(), !landed);
        });
    }
}

// A hit during a combo breaks it before the damage.
TEST_F(PlayerHitTest, AHitDuringACountedComboMarksItLost)
{
    CInstance* hazard = Make(game::obj_solid, 20, 20);
    CInstance* p = MakePlayer(80, 60);
    ResetManager();
    SetOnions(4);
    On(Manager(), [] { combo = 6; });
    On(p, [] { state = Value(game::actor_state_normal); });
    EXPECT_EQ(Hit(p, hazard), "none");
    On(Manager(), [] { EXPECT_TRUE(Value(combo_lost).Truth()); });
}

// The punch priority: an enemy whose box touches the punch's box in the
// punch's first four frames does no harm, the box mirrored by facing.
TEST_F(PlayerHitTest, APunchInItsFirstFramesWinsAgainstAnEnemyTouchingItsBox)
{
    // The player punches at (100, 80): the punch's box spans 20 pixels in
    // front of it and 24 above its origin, x 100..119 and y 56..79 facing
    // right. The enemy's box spans 8 pixels to each side of its position
    // (the engine's right and bottom edges lie one past the last pixel).
    struct Case {
        const char* name;
        double facing, iindex, priority;
        bool enemy;
        double ex, ey;
        bool wins;
    };
    const Case cases[] = {
        {"touching the front edge", 1, 0, 1, true, 127, 70, true},
        {"one pixel beyond it", 1, 0, 1, true, 128, 70, false},
        {"touching the top edge", 1, 3, 1, true, 110, 48, true},
        {"one pixel above it", 1, 3, 1, true, 110, 47, false},
        {"touching the bottom edge", 1, 2, 1, true, 110, 87, true},
        {"one pixel below it", 1, 2, 1, true, 110, 88, false},
        {"behind, facing right", 1, 0, 1, true, 74, 70, false},
        {"touching the left edge, facing left", -1, 0, 1, true, 73, 70, true},
        {"beyond the left edge", -1, 0, 1, true, 72, 70, false},
        {"at the fifth frame", 1, 4, 1, true, 110, 70, false},
        {"priority turned off", 1, 0, 0, true, 110, 70, false},
        {"a hazard, not an enemy", 1, 0, 1, false, 110, 70, false},
    };
    double x_shift = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetManager();
        SetOnions(6);
        // Each case well apart from the last, so no box meets another's.
        CInstance* p = MakePlayer(100 + x_shift, 80);
        CInstance* attacker = Make(c.enemy ? game::obj_crab : game::obj_destructible_block, c.ex + x_shift, c.ey);
        On(attacker, [] { sprite_index = game::spr_solid; });
        x_shift += 200;
        On(Manager(), [&] { tune[punch_priority] = c.priority; });
        On(p, [&] {
            state = Value(game::actor_state_punch);
            xscale = c.facing;
            iindex = c.iindex;
        });
        EXPECT_EQ(Hit(p, attacker), "none");
        On(p, [&] {
            EXPECT_EQ(Value(iindex).Real(), c.wins ? 4 : c.iindex);
            EXPECT_EQ(Value(state) == Value(game::tumbo_state_hurt), !c.wins);
        });
    }
    On(Manager(), [] { tune[punch_priority] = 1; });
}

// A slime pool splashes the player upwards even when it is protected, and
// adds 5 more to the knock-back when it hurts.
TEST_F(PlayerHitTest, ASlimePoolSplashesEvenAProtectedPlayer)
{
    CInstance* pool = Make(game::obj_slime_pool, 20, 200);
    struct Case {
        double invul;
        double vspd_after;
    };
    const Case cases[] = {{1, 2 - 8}, {0, -9}};
    double x0 = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invul);
        SetOnions(5);
        CInstance* p = MakePlayer(x0, 60);
        x0 += 40;
        On(p, [&] {
            state = Value(game::actor_state_normal);
            invul = c.invul;
            vspd = 2;
        });
        EXPECT_EQ(Hit(p, pool), "none");
        EXPECT_EQ(Number(p, "vspd"), c.vspd_after);
    }
    // The collect state splashes nothing.
    CInstance* p = MakePlayer(x0, 60);
    On(p, [] {
        state = Value(game::tumbo_collect);
        vspd = 2;
    });
    EXPECT_EQ(Hit(p, pool), "none");
    EXPECT_EQ(Number(p, "vspd"), 2);
}

// The player's hitbox meeting hurtboxes: on_hit_other's answers.
class PlayerHitOtherTest : public PlayerHitTest {
protected:
    void SetUp() override
    {
        PlayerHitTest::SetUp();
        player = MakePlayer(-2000, 60);
        // The framework's default results come from a live hitbox: the
        // player's own, away from every hurtbox.
        On(player, [] { game::create_hitbox(x, y, game::spr_tumbo_punch_hitbox, 1); });
    }

    // A victim of the object, with a hurtbox of the team; the hurtbox.
    Value Victim(const Value& object, double team, double px)
    {
        CInstance* v = Make(object, px, 300);
        Value box;
        On(v, [&] {
            // The scales an actor has, which the hurtbox copies.
            xscale = 1;
            yscale = 1;
            game::create_hurtbox(x, y, game::spr_solid, team);
            box = my_hurtbox;
        });
        return box;
    }

    // on_hit_other as the hitbox calls it.
    Value Contact(const Value& hurtbox, double flags, double dir = 0)
    {
        Value results;
        On(player, [&] { results = on_hit_other(hurtbox, flags, dir); });
        return results;
    }

    CInstance* player = nullptr;
};

TEST_F(PlayerHitOtherTest, TheResultsFollowTheStateTheTeamAndTheFlags)
{
    enum Callbacks { kNone, kPlayers, kSwole };
    struct Case {
        const char* name;
        bool plane_punch;
        double team, flags;
        bool block_owner;
        // Expected: results returned, combo_handled, hits_multiple, the
        // callbacks, and whether the air punches came back.
        bool results;
        bool handled, multiple;
        Callbacks callbacks;
        bool refills;
    };
    const Case cases[] = {
        {"plane punch", true, 1, 1, false, true, true, false, kNone, false},
        {"plane punch on team 3", true, 3, 1, false, true, true, true, kNone, false},
        {"team 3", false, 3, 1, false, true, false, false, kPlayers, false},
        {"punch on an enemy", false, 1, 1, false, true, false, false, kPlayers, true},
        {"punch on a breakable block", false, 1, 1, true, true, false, false, kPlayers, false},
        {"swole hit", false, 1, 2, false, true, false, false, kSwole, false},
        {"shockwave", false, 1, 0, false, false, false, false, kNone, false},
        {"grind", false, 2, 3, false, false, false, false, kNone, false},
    };
    double px = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value hurtbox = Victim(c.block_owner ? game::obj_destructible_block : game::obj_crab, c.team, px);
        px += 40;
        On(player, [&] {
            state = c.plane_punch ? Value(game::actor_state_plane_punch) : Value(game::actor_state_normal);
            air_punches = 2;
            hit_success_v = undefined;
            hit_fail_v = undefined;
        });
        const Value r = Contact(hurtbox, c.flags);
        On(player, [&] {
            EXPECT_EQ(Value(air_punches).Real(), c.refills ? 0 : 2);
            ASSERT_EQ(is_struct_b(r).Truth(), c.results);
            if (!c.results) return;
            EXPECT_EQ(r[combo_handled].get().Truth(), c.handled);
            EXPECT_TRUE(r[hit_success_v].get().Truth());
            EXPECT_EQ(r[hits_multiple].get().Truth(), c.multiple);
            EXPECT_FALSE(r[instance_destroyed].get().Truth());
            EXPECT_TRUE(r[hit_target] == hurtbox[owner_v]);
            const Value ok = r[on_hit_success_callback], fail = r[on_hit_fail_callback];
            switch (c.callbacks) {
            case kNone:
                EXPECT_TRUE(ok.IsUndefined());
                EXPECT_TRUE(fail.IsUndefined());
                break;
            case kPlayers:
                EXPECT_TRUE(ok == Value(hit_success_v));
                EXPECT_TRUE(fail == Value(hit_fail_v));
                break;
            case kSwole:
                EXPECT_TRUE(is_method_b(ok).Truth());
                EXPECT_TRUE(is_method_b(fail).Truth());
                EXPECT_FALSE(ok == Value(hit_success_v));
                EXPECT_FALSE(fail == Value(hit_fail_v));
                break;
            }
        });
    }
}

// Every contact shortens the next flags-2 freeze by a frame, down to 1.
TEST_F(PlayerHitOtherTest, ChainedContactsShortenTheSwoleFreezeDownToOneFrame)
{
    const Value hurtbox = Victim(game::obj_crab, 1, 100);
    CInstance* target = Make(game::obj_tumbo, 600, 300);
    struct Step {
        int contacts;
        double wait_after;
    };
    const Step steps[] = {{5, 5}, {3, 2}, {4, 1}};
    On(player, [] { timrw = 30; });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.contacts);
        Value r;
        for (int i = 0; i < s.contacts; ++i) r = Contact(hurtbox, i + 1 == s.contacts ? 2 : 0);
        EXPECT_EQ(Number(player, "wait"), s.wait_after);
        EXPECT_EQ(Number(player, "timrw"), 0);
        ResetManager();
        On(player, [&] {
            r[on_hit_success_callback](0, 1, Value::Object(target));
            EXPECT_EQ(Value(xgum).Real(), 2);
            EXPECT_EQ(Value(ygum).Real(), 2);
            EXPECT_EQ(Value(sprite_override_timer).Real(), 8);
            xgum = 1;
            ygum = 1;
        });
        On(Manager(), [&] {
            EXPECT_EQ(Value(pause_frames).Real(), s.wait_after);
            EXPECT_EQ(Value(ss_t).Real(), s.wait_after);
            EXPECT_EQ(Value(ss_mag).Real(), 2);
        });
    }
}

// The flags-2 success handler does nothing for a victim that died of the
// hit, or that its own on_hit destroyed, unless it is a block, which is
// never asked.
TEST_F(PlayerHitOtherTest, TheSwoleSuccessSkipsADeadVictimButNotABlock)
{
    const Value hurtbox = Victim(game::obj_crab, 1, 100);
    struct Case {
        const char* name;
        bool block;
        bool dead;
        bool destroyed; // by its own on_hit, before the handler runs
        bool effects;
    };
    const Case cases[] = {
        {"live actor", false, false, false, true},
        {"dead actor", false, true, false, false},
        {"dead block", true, true, false, true},
        {"destroyed actor", false, false, true, false},
    };
    double px = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* target = Make(c.block ? game::obj_destructible_block : game::obj_tumbo, px, 300);
        px += 40;
        if (c.dead) On(target, [] { death_state = integer(DEAD); });
        Value victim;
        On(target, [&] { victim = id; });
        if (c.destroyed) On(Manager(), [&] { game::core::manager::instance_destroy(victim); });
        const Value r = Contact(hurtbox, 2);
        ResetManager();
        On(player, [&] {
            sprite_override_timer = 0;
            r[on_hit_success_callback](0, 1, victim);
            // The refusal handler of such a hit changes nothing.
            r[on_hit_fail_callback](0, 1, victim);
            EXPECT_EQ(Value(sprite_override_timer).Real(), c.effects ? 8 : 0);
        });
        On(Manager(), [&] { EXPECT_EQ(Value(pause_frames).Real() > 0, c.effects); });
    }
}

// The success handler: dash on through an enemy, or stay in the ground
// pound; a 2-frame hit stop; a big shake for team 1.
TEST_F(PlayerHitOtherTest, ALandedHitDashesOnAndShakesByTeam)
{
    struct Case {
        const char* name;
        bool pounding;
        double team;
        bool forces_dash_on;
        // Expected: dashed on, and the shake (0: none at all).
        bool dashed;
        double shake_t, shake_mag;
    };
    const Case cases[] = {
        {"enemy", false, 1, false, true, 10, 8},
        {"team 2", false, 2, false, true, 2, 2},
        {"team 3", false, 3, false, false, 0, 0},
        {"team 3 forcing a dash", false, 3, true, true, 2, 2},
        {"ground pound on an enemy", true, 1, false, false, 10, 8},
    };
    double px = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* target = Make(game::obj_crab, px, 300);
        px += 40;
        if (c.forces_dash_on) On(target, [] { forces_dash = true; });
        ResetManager();
        On(player, [&] {
            state = c.pounding ? Value(game::actor_state_ground_pound) : Value(game::actor_state_normal);
            hit_dash = false;
            xgum = 1;
            hit_success_v = method(game::anon_40_1_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0);
            hit_success_v(0, c.team, Value::Object(target));
            EXPECT_EQ(Value(hit_dash).Truth(), c.dashed);
            EXPECT_EQ(Value(xgum).Real(), c.dashed ? 2 : 1);
        });
        On(Manager(), [&] {
            EXPECT_EQ(Value(pause_frames).Real(), c.shake_t > 0 ? 2 : 0);
            EXPECT_EQ(Value(ss_t).Real(), c.shake_t);
            EXPECT_EQ(Value(ss_mag).Real(), c.shake_mag);
        });
    }
}

// The refusal handler: a sideways punch knocks the player back off the
// victim, unless the player stands on a team-2 victim; nothing while
// digging, spawning or for an upward punch.
TEST_F(PlayerHitOtherTest, ARefusedSidewaysHitKnocksThePlayerBack)
{
    struct Case {
        const char* name;
        const char* state; // "punch", "spawn", "dig", "autodig", "exit", "pound"
        bool swole;
        double dir, team;
        bool on_top;
        // Expected: knocked back, with this hspd.
        bool knocked;
        double hspd_after;
    };
    const Case cases[] = {
        {"sideways to the right", "punch", false, 0, 1, false, true, -4},
        {"sideways to the left", "punch", false, 180, 1, false, true, 4},
        {"upwards", "punch", false, 90, 1, false, false, 1},
        {"swole", "punch", true, 0, 1, false, true, -4},
        {"team 2 underfoot", "punch", false, 0, 2, true, false, 1},
        {"team 2 beside", "punch", false, 0, 2, false, true, -4},
        {"team 1 underfoot", "punch", false, 0, 1, true, true, -4},
        {"spawning", "spawn", false, 0, 1, false, false, 1},
        {"digging", "dig", false, 0, 1, false, false, 1},
        {"digging on its own", "autodig", false, 0, 1, false, false, 1},
        {"leaving a dig", "exit", false, 0, 1, false, false, 1},
        {"ground pound in the air on team 2", "pound", false, 0, 2, false, false, 1},
    };
    double px = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* p = MakePlayer(px, 60);
        // A 16 x 16 victim right under the player's feet, or beside it.
        CInstance* target = Make(game::obj_crab, c.on_top ? px : px + 20, 0);
        On(target, [&] { sprite_index = game::spr_solid; });
        On(p, [&] {
            Value(Value::Object(target))[y] = Value(bbox_bottom) + 8;
        });
        px += 60;
        const std::string name = c.state;
        const Value before = name == "spawn"     ? Value(game::tumbo_state_spawn)
                             : name == "dig"     ? Value(game::actor_state_dig)
                             : name == "autodig" ? Value(game::tumbo_state_autodig)
                             : name == "exit"    ? Value(game::tumbo_state_exit_dig)
                             : name == "pound"   ? Value(game::actor_state_ground_pound)
                                                 : Value(game::actor_state_punch);
        On(p, [&] {
            state = before;
            is_swole = c.swole;
            hspd = 1;
            vspd = 1;
            dash_timer = 7;
            game::create_hitbox(x - 1000, y, game::spr_tumbo_punch_hitbox, 1);
            // A mask that meets nothing: the test must use the player's
            // collision shape and then give this one back.
            mask_v = game::spr_empty_mask;
            hit_fail_v = method(game::anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0);
            hit_fail_v(c.dir, c.team, Value::Object(target));
            EXPECT_TRUE(Value(mask_v) == Value(game::spr_empty_mask));
            EXPECT_EQ(Value(hspd).Real(), c.hspd_after);
            EXPECT_EQ(Value(vspd).Real(), c.knocked ? -2 : 1);
            EXPECT_EQ(Value(dash_timer).Real(), c.knocked ? 0 : 7);
            EXPECT_EQ(game::hitbox_exists().Truth(), !c.knocked);
            const Value back = c.swole ? Value(game::swumbo_state_normal) : Value(game::actor_state_normal);
            EXPECT_TRUE(Value(state) == (c.knocked ? back : before));
        });
    }
}

} // namespace hits

} // namespace player_damage_test
