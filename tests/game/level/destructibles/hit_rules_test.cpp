// What each breakable block makes of each attack, in one table: the normal
// form's punch, the Swumbo form's attack, a dig and an explosion, on the
// plain, facade, steel facade, triggered facade, mega, Swumbo and onion
// blocks. A break returns nothing and leaves the block dying without solid
// or hurtbox, with impact debris and rock (in front) or metal (behind)
// debris; a refusal is a struct that fails the hit and feeds no combo; a
// dig on a strong block is plainly true. An attacker gone by the time its
// hit arrives changes nothing of that.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace destructibles_test {
namespace {

using namespace kit;
using namespace game::level::destructibles;


enum Attack { kPunch, kSwumbo, kDig, kExplosion };

class HitRulesTest : public DestructiblesGame {
protected:
    // The attacker of the attack, next to the block at (px, py), on the
    // ground beside it (not on top).
    Value Attacker(Attack a, double px, double py)
    {
        // The explosion well away: its own hitbox is not the hit under test.
        if (a == kExplosion) return Id(Place(game::obj_explosion, px, py - 400));
        const Value st = a == kPunch    ? Value(game::actor_state_punch)
                         : a == kSwumbo ? Value(game::swumbo_state_normal)
                                        : Value(game::actor_state_dig);
        return Id(MakePlayer(px - 24, py, st));
    }

    // What a hit did: "break rocks", "break metal", "refused" or "true",
    // with anything out of place spelt out after it.
    std::string Outcome(CInstance* b, const Value& attacker, Attack a)
    {
        const double flags = a == kPunch ? 1 : 2, dir = a == kExplosion ? 90 : 0;
        const Value solid = Get(b, my_solid), hurtbox = Get(b, my_hurtbox);
        game_test::ShaderRecorder made({"instance_create_depth"});
        const Value r = Hit(b, attacker, flags, dir);
        int rocks = 0, metal = 0, impacts = 0;
        double metal_depth = 0;
        for (const auto& call : made.Calls()) {
            if (call.values.size() < 4) continue;
            if (call.values[3] == game::obj_rocks.index) ++rocks;
            if (call.values[3] == game::obj_impact.index) ++impacts;
            if (call.values[3] == game::obj_metal.index) {
                ++metal;
                metal_depth = call.values[2];
            }
        }
        std::string out;
        bool result_struct = false, result_true = false;
        On(Manager(), [&] {
            result_struct = is_struct_b(r).Truth();
            result_true = is_bool_b(r).Truth() && r.Truth();
        });
        if (r.IsUndefined()) {
            out = rocks > 0 && metal == 0 ? "break rocks" : metal > 0 && rocks == 0 ? "break metal" : "break ?";
            if (impacts == 0) out += " no impact";
            if (metal > 0 && metal_depth != Num(b, depth) + 1) out += " metal at the wrong depth";
            if (Num(b, death_state) != 1) out += " not dying";
            if (Active(solid) || Active(hurtbox)) out += " boxes left";
            return out;
        }
        if (result_struct) {
            out = "refused";
            On(Manager(), [&] {
                if (!r[hit_fail].get().Truth()) out += " not failed";
                if (r[should_combo].get().Truth()) out += " combo fed";
                if (r[force_hit].get().Truth()) out += " forced";
                if (r[skip_hit].get().Truth()) out += " skipped";
            });
        } else {
            out = result_true ? "true" : "other result";
        }
        if (rocks + metal + impacts > 0) out += " debris";
        if (Num(b, death_state) != 0) out += " not alive";
        if (!Active(solid) || !Active(hurtbox)) out += " boxes gone";
        return out;
    }
};

TEST_F(HitRulesTest, EveryKindAgainstEveryAttack)
{
    struct Kind {
        const char* name;
        Value object;
        const char* punch;
        const char* swumbo;
        const char* dig;
        const char* explosion;
    };
    const Kind kinds[] = {
        {"plain", game::obj_destructible_block, "break rocks", "break rocks", "break rocks", "break rocks"},
        {"facade", game::obj_destructible_facade_block, "break rocks", "break rocks", "break rocks", "break rocks"},
        {"onion", game::obj_destructible_onion_block, "break rocks", "break rocks", "break rocks", "break rocks"},
        {"steel facade", game::obj_destructible_steel_facade_block, "refused", "break metal", "true", "break metal"},
        {"mega", game::obj_destructible_block_mega, "refused", "break metal", "true", "break metal"},
        {"Swumbo", game::obj_destructible_block_swumbo, "refused", "break metal", "true", "break metal"},
        {"triggered facade", game::obj_destructible_triggered_facade_block, "refused", "refused", "refused",
         "refused"},
    };
    double px = Sx;
    for (const Kind& k : kinds) {
        const char* expected[] = {k.punch, k.swumbo, k.dig, k.explosion};
        for (Attack a : {kPunch, kSwumbo, kDig, kExplosion}) {
            SCOPED_TRACE(std::string(k.name) + ", attack " + std::to_string(a));
            CInstance* b = MakeBlock(k.object, px, Sy);
            ASSERT_NE(b, nullptr);
            const Value attacker = Attacker(a, px, Sy);
            EXPECT_EQ(Outcome(b, attacker, a), expected[a]);
            px += 80;
        }
        Clear();
        px = Sx;
    }
}

TEST_F(HitRulesTest, AnAttackerGoneBeforeItsHitArrivesStandsOnNothingAndDigsNothing)
{
    struct Case {
        const char* name;
        Value object;
        Attack attack;
        const char* expected;
    };
    const Case cases[] = {
        {"mega, a punch", game::obj_destructible_block_mega, kPunch, "refused"},
        {"mega, a dig", game::obj_destructible_block_mega, kDig, "break metal"},
        {"steel facade, a dig", game::obj_destructible_steel_facade_block, kDig, "break metal"},
        {"plain, a punch", game::obj_destructible_block, kPunch, "break rocks"},
    };
    double px = Sx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeBlock(c.object, px, Sy);
        ASSERT_NE(b, nullptr);
        // Standing on the block, then gone.
        CInstance* p = MakePlayer(px, Num(b, bbox_top) - 8, c.attack == kDig ? Value(game::actor_state_dig)
                                                                : Value(game::actor_state_punch));
        const Value gone = Id(p);
        On(Manager(), [&] { game::core::manager::instance_destroy(gone); });
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(Outcome(b, gone, c.attack), c.expected);
        px += 80;
    }
}

} // namespace
} // namespace destructibles_test
