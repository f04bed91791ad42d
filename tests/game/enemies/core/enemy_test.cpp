// The enemy parent on the sample game: its first values and the cooldown
// that runs down every frame, the hit on its hurtbox (cooldown, counting,
// the limit, the swole player's super hit, a re-hit from another side, the
// pacifist bookkeeping, an owner already gone), RegenHit, its own hitbox's
// landing and the combo rule.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/enemies/core/EnemyGame.h"

namespace enemy_test {

namespace {

using namespace kit;
using namespace game::enemies;

Builtin instance_destroy_b{"instance_destroy"}, is_struct_b{"is_struct"};

class EnemyParentTest : public EnemyGame {
protected:
    // on_hit(hit_dir) on the enemy; what the hitbox reads from the answer.
    std::string Hit(CInstance* e, double hit_dir)
    {
        std::string seen;
        EXPECT_EQ(RunOn(e, [&] {
                      const Value r = on_hit(hit_dir);
                      if (is_struct_b(r).Truth()) {
                          seen = r[skip_hit].get().Truth() ? "skipped" : "landed";
                      } else if (r.IsUndefined()) {
                          seen = "counted";
                      } else {
                          seen = r.Truth() ? "true" : "false";
                      }
                  }),
                  "");
        return seen;
    }

    // The enemy's hit_owner set to the instance (or noone).
    void OwnedBy(CInstance* e, CInstance* owner)
    {
        const Value who = owner == nullptr ? Value(noone) : Ref(owner);
        On(e, [&] { hit_owner = who; });
    }

    bool Pacifist()
    {
        bool p = false;
        On(Manager(), [&] { p = Value(pacifist).Truth(); });
        return p;
    }
    void SetPacifist(bool p)
    {
        On(Manager(), [&] { pacifist = p; });
    }
};

struct FieldCase {
    const char* name;
    double value;
};

TEST_F(EnemyParentTest, CreateSetsTheFieldsAndTheCooldownRunsDownWithoutAFloor)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    ASSERT_NE(e, nullptr);
    const FieldCase fields[] = {{"hits", 0},         {"ispeed", 0.1}, {"hit_cooldown", 6}, {"gummy_hurt_scale", 0.5},
                                {"spd", 2},          {"grav", 0.3},   {"death_dir", 0},    {"ini_team", 1},
                                {"combo_added", 1},  {"max_hits", 3}, {"wait", 100},       {"xscale", 1},
                                {"death_hitbox_flags", 0}};
    for (const FieldCase& c : fields) EXPECT_EQ(Number(e, c.name), c.value) << c.name;
    bool flags = false;
    On(e, [&] {
        flags = Value(has_ini_hitbox).Truth() && Value(can_start_combo).Truth() && !Value(super_dead).Truth() &&
                Value(hurt_sprite) == Value(game::spr_solid) && instance_exists(my_hurtbox).Truth() &&
                Value(my_hitbox)[team] == Value(1);
    });
    EXPECT_TRUE(flags);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(Get(e, hit_cooldown), -4);
}

TEST_F(EnemyParentTest, HitsInTheFirstSixFramesAreIgnoredThenOneCounts)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    ASSERT_NE(e, nullptr);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(Hit(e, 0), "skipped") << "frame " << frame;
        EXPECT_EQ(Get(e, hits), 0);
        EXPECT_EQ(Get(e, death_state), 0);
        ASSERT_TRUE(RunFrames(1));
    }
    // The cooldown is now 0: the hit counts and starts the dying phase.
    Set(e, {{&hspd, 3}, {&timr, 9}});
    EXPECT_EQ(Hit(e, 180), "counted");
    EXPECT_EQ(Get(e, hits), 1);
    EXPECT_EQ(Get(e, death_state), 1);
    EXPECT_EQ(Get(e, death_dir), 180);
    EXPECT_EQ(Get(e, hit_cooldown), 6);
    EXPECT_EQ(Get(e, hspd), 0);
    EXPECT_EQ(Get(e, timr), 0);
    EXPECT_EQ(Get(e, xgum), 3);
}

TEST_F(EnemyParentTest, AHitAtTheLimitIsSkippedUnlessThePlayerIsSwole)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    ASSERT_NE(e, nullptr);
    // Three counted hits reach max_hits 3; the fourth is ignored. Dying but
    // out of the cooldown each time, the player nowhere.
    for (int n = 0; n < 3; ++n) {
        Set(e, {{&hit_cooldown, 0}});
        EXPECT_EQ(Hit(e, 0), "counted") << n;
    }
    Set(e, {{&hit_cooldown, 0}});
    EXPECT_EQ(Hit(e, 0), "skipped");
    EXPECT_EQ(Get(e, hits), 3);
    EXPECT_EQ(Get(e, super_dead), 0);

    // A hit during a hit pause of the enemy or of the manager is ignored.
    Set(e, {{&hits, 1}, {&hit_cooldown, 0}, {&pause_frames, 2}});
    EXPECT_EQ(Hit(e, 0), "skipped");
    Set(e, {{&pause_frames, 0}});
    On(Manager(), [&] { pause_frames = 2; });
    EXPECT_EQ(Hit(e, 0), "skipped");
    EXPECT_EQ(Get(e, hits), 1);
    On(Manager(), [&] { pause_frames = 0; });

    // With the player swole the hit beyond the limit lands as a super hit,
    // and a super-dead enemy then ignores every hit.
    CInstance* p = Make(game::obj_tumbo, 40, 40);
    ASSERT_NE(p, nullptr);
    On(p, [&] { is_swole = true; });
    Set(e, {{&hits, 3}, {&hit_cooldown, 0}, {&timr, 4}});
    EXPECT_EQ(Hit(e, 0), "landed");
    EXPECT_EQ(Get(e, super_dead), 1);
    EXPECT_EQ(Get(e, death_state), 1);
    EXPECT_EQ(Get(e, xgum), 3);
    EXPECT_EQ(Get(e, ygum), 3);
    EXPECT_EQ(Get(e, gummy_freeze_timer), 5);
    EXPECT_EQ(Get(e, timr), 0);
    Set(e, {{&hits, 0}, {&hit_cooldown, -3}});
    EXPECT_EQ(Hit(e, 0), "skipped");
    EXPECT_EQ(Get(e, hits), 0);
}

// Who hit a dying enemy that was struck from direction 0 before, now from
// 180: only the player's hit wins back half a hit (RegenHit(3)) and turns
// the enemy, and only the player's clears the pacifist flag.
struct OwnerCase {
    const char* owner;
    double hits_after;
    double death_dir_after;
    bool pacifist_after;
};

const OwnerCase kOwners[] = {
    {"player", 1.5, 180, false},
    {"other enemy", 2, 0, true},
    {"nobody", 2, 0, true},
    // The player's instance is gone by the time its hitbox is answered.
    {"destroyed player", 2, 0, true},
};

TEST_F(EnemyParentTest, OnlyThePlayerRegainsAReHitFromAnotherSideAndEndsPacifism)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    CInstance* other = MakeEnemy(200, 60, game::spr_solid);
    CInstance* p = Make(game::obj_tumbo, 40, 40);
    ASSERT_TRUE(e != nullptr && other != nullptr && p != nullptr);
    for (const OwnerCase& c : kOwners) {
        const std::string who = c.owner;
        SetPacifist(true);
        Set(e, {{&death_state, 1}, {&death_dir, 0}, {&hit_cooldown, 0}, {&hits, 1}, {&timr, 3}});
        if (who == "player") OwnedBy(e, p);
        if (who == "other enemy") OwnedBy(e, other);
        if (who == "nobody") OwnedBy(e, nullptr);
        if (who == "destroyed player") {
            CInstance* gone = Make(game::obj_tumbo, 60, 40);
            ASSERT_NE(gone, nullptr);
            OwnedBy(e, gone);
            On(gone, [&] { instance_destroy_b(); });
        }
        EXPECT_EQ(Hit(e, 180), "counted") << who;
        EXPECT_EQ(Get(e, hits), c.hits_after) << who;
        EXPECT_EQ(Get(e, death_dir), c.death_dir_after) << who;
        EXPECT_EQ(Get(e, hit_cooldown), 6) << who;
        EXPECT_EQ(Pacifist(), c.pacifist_after) << who;
    }
}

TEST_F(EnemyParentTest, AnEnemyWithoutAHurtSpriteGoesInactiveAndKeepsPacifism)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    CInstance* p = Make(game::obj_tumbo, 40, 40);
    ASSERT_TRUE(e != nullptr && p != nullptr);
    SetPacifist(true);
    On(e, [&] { hurt_sprite = noone; });
    Set(e, {{&hit_cooldown, 0}});
    OwnedBy(e, p);
    EXPECT_EQ(Hit(e, 0), "false");
    EXPECT_EQ(Get(e, death_state), 4);
    EXPECT_EQ(Get(e, hits), 1);
    EXPECT_TRUE(Pacifist());
}

struct RegenCase {
    double cooldown, hits, timr;
    double amount, divisor; // divisor 0: left out
    bool ready;
    double cooldown_after, hits_after, timr_after;
};

const RegenCase kRegens[] = {
    // Far below the floor: 1.5 off, then the cooldown is set to the amount.
    {-10, 2, 5, 3, 0, true, 3, 1.5, 3.5},
    // Still cooling down after the take-off: nothing else changes.
    {4, 2, 5, 3, 0, false, 2.5, 2, 5},
    // Exactly ready: the timer and the hits stop at 0.
    {0, 0.25, 1, 3, 0, true, 3, 0, 0},
    // A divisor of its own.
    {2, 1, 6, 3, 1, true, 3, 0.5, 3},
};

TEST_F(EnemyParentTest, RegenHitWinsBackPartOfAHitOnceTheCooldownIsOver)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    ASSERT_NE(e, nullptr);
    for (const RegenCase& c : kRegens) {
        Set(e, {{&hit_cooldown, c.cooldown}, {&hits, c.hits}, {&timr, c.timr}});
        bool ready = false;
        On(e, [&] { ready = (c.divisor == 0 ? RegenHit(c.amount) : RegenHit(c.amount, c.divisor)).Truth(); });
        const std::string label = "from " + std::to_string(c.cooldown);
        EXPECT_EQ(ready, c.ready) << label;
        EXPECT_DOUBLE_EQ(Get(e, hit_cooldown), c.cooldown_after) << label;
        EXPECT_DOUBLE_EQ(Get(e, hits), c.hits_after) << label;
        EXPECT_DOUBLE_EQ(Get(e, timr), c.timr_after) << label;
    }
}

struct LandingCase {
    double my_team, their_team, cooldown;
    const char* result; // "refused", "combo" or "default"
};

const LandingCase kLandings[] = {
    {1, 3, 0, "refused"},  {0, 3, 0, "refused"}, {0, 1, 0, "combo"},
    {0, 1, 6, "default"},  {0, 0, 0, "default"}, {1, 2, 0, "default"},
};

TEST_F(EnemyParentTest, ItsHitboxNeverLandsOnTeamThreeAndAKnockedOutBodyAddsToTheCombo)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    CInstance* box = Make(game::HURTBOX, 120, 60);
    ASSERT_TRUE(e != nullptr && box != nullptr);
    for (const LandingCase& c : kLandings) {
        On(box, [&] { team = c.their_team; });
        On(Manager(), [&] { combo = 4; });
        Set(e, {{&hit_cooldown, c.cooldown}, {&xgum, 1}});
        std::string seen;
        const Value boxRef = Ref(box);
        On(e, [&] {
            with(my_hitbox, [&] { team = c.my_team; });
            const Value r = on_hit_other(boxRef, 0, 0);
            if (r.IsUndefined()) {
                seen = "default";
            } else if (!r[hit_success].get().Truth()) {
                seen = "refused";
            } else if (r[combo_handled].get().Truth()) {
                seen = "combo";
            }
        });
        const std::string label = std::to_string(c.my_team) + " on " + std::to_string(c.their_team);
        EXPECT_EQ(seen, c.result) << label;
        double combo_now = 0;
        On(Manager(), [&] { combo_now = Value(combo).Real(); });
        const bool handled = std::string(c.result) == "combo";
        EXPECT_EQ(combo_now, handled ? 5 : 4) << label;
        EXPECT_EQ(Get(e, xgum), handled ? 3 : 1) << label;
    }
}

TEST_F(EnemyParentTest, TheComboRuleGoesByWhoAttacked)
{
    CInstance* e = MakeEnemy(100, 60, game::spr_solid);
    CInstance* p = Make(game::obj_tumbo, 40, 40);
    CInstance* boom = Make(game::obj_explosion, 150, 40);
    CInstance* other = MakeEnemy(200, 60, game::spr_solid);
    CInstance* gone = MakeEnemy(220, 60, game::spr_solid);
    ASSERT_TRUE(e != nullptr && p != nullptr && boom != nullptr && other != nullptr && gone != nullptr);
    const Value goneRef = Ref(gone);
    On(gone, [&] { instance_destroy_b(); });
    struct Case {
        CInstance* attacker;
        bool starts, dying;
        double combo_now;
        bool counts;
        const char* label;
    };
    const Case cases[] = {
        {p, false, false, 0, false, "player, no combo, does not start one"},
        {p, true, false, 0, true, "player, starts a combo"},
        {p, false, false, 2, true, "player, combo running"},
        {boom, false, false, 0, true, "explosion"},
        {other, false, true, 0, true, "dying enemy"},
        {other, false, false, 0, false, "living enemy"},
        {nullptr, true, false, 2, false, "destroyed attacker"},
    };
    for (const Case& c : cases) {
        const Value who = c.attacker != nullptr ? Ref(c.attacker) : goneRef;
        if (c.attacker == other) Set(other, {{&death_state, c.dying ? 1.0 : 0.0}});
        On(Manager(), [&] { combo = c.combo_now; });
        bool counts = false;
        On(e, [&] {
            starts_combo = c.starts;
            counts = combo_predicate(0, who).Truth();
        });
        EXPECT_EQ(counts, c.counts) << c.label;
    }
}

} // namespace

} // namespace enemy_test
