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
    mask_v{"mask_index"};
GlobalVar tune{"tune"};
Builtin is_method_b{"is_method"}, is_struct_b{"is_struct"};

class HitsTest : public DamageGame {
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
TEST_F(HitsTest, OnHitRefusesProtectsHurtsOrKillsByFormStateAndOnions)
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
TEST_F(HitsTest, AHitDuringACountedComboMarksItLost)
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
TEST_F(HitsTest, APunchInItsFirstFramesWinsAgainstAnEnemyTouchingItsBox)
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
TEST_F(HitsTest, ASlimePoolSplashesEvenAProtectedPlayer)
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

} // namespace hits

} // namespace player_damage_test
