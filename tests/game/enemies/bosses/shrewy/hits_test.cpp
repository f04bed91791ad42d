// The shrewy boss's hit handling: every case of its results, with the state
// it leaves; five struck boulders to its death, panicked from the third,
// with mega boulders on the third to fifth hits unless one is in play.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

// Calls the boss's hit handler directly and checks two things each time: the result it answers
// with and the state it leaves on the boss. A test places its attacker, puts the boss into a
// chosen state with Set and EnterState, then passes Hit's result to Expect. No frame is run
// between the steps, so timers and speeds are read just as the handler wrote them. The handler
// also depends on fields left by an earlier hit, above all hit_cooldown, so a second hit on the
// same boss needs these put back first.
class ShrewyHits : public ShrewyGame {
protected:
    // A plain copy of the handler's answer. undefined starts true and is cleared only when a
    // struct came back, so a call that breaks off early cannot pass for a real result.
    struct Result {
        bool undefined = true, fail = false, combo = false, force = false, skip = false;
    };
    // The boss's on_hit with the owner and team a hitbox would store.
    Result Hit(CInstance* boss, const Value& owner, double team_of_hit)
    {
        Result r;
        EXPECT_EQ(RunOn(boss,
                        [&] {
                            // The handler reads its attacker from these two fields of the boss,
                            // not from arguments, so they must be set before the call.
                            hit_owner = owner;
                            hit_team = team_of_hit;
                            const Value v = Value(on_hit)(0);
                            r.undefined = !v.IsStruct();
                            if (!r.undefined) {
                                r.fail = Value(v[hit_fail]).Truth();
                                r.combo = Value(v[should_combo]).Truth();
                                r.force = Value(v[force_hit]).Truth();
                                r.skip = Value(v[skip_hit]).Truth();
                            }
                        }),
                  "");
        return r;
    }
    // A boulder flying back, struck by the player.
    CInstance* StruckBoulder(double px)
    {
        // Only the state and death_state tell this boulder from an ordinary one, so a test can
        // have both kinds in play.
        CInstance* b = Boulder(px);
        EXPECT_EQ(RunOn(b,
                        [&] {
                            death_state = integer(0);
                            state = Value(player_hit);
                        }),
                  "");
        return b;
    }
    static void Expect(const Result& r, bool fail, bool combo, bool force, bool skip)
    {
        // The four flags mean nothing without a struct. A failure here leaves only this helper;
        // the calling test goes on with its own checks.
        ASSERT_FALSE(r.undefined);
        EXPECT_EQ(r.fail, fail);
        EXPECT_EQ(r.combo, combo);
        EXPECT_EQ(r.force, force);
        EXPECT_EQ(r.skip, skip);
    }
};

TEST_F(ShrewyHits, ResultsTable)
{
    CInstance* player = Player(ViewX() + 40, FloorTop() - 12);
    CInstance* crab = Place(game::obj_crab, ViewX() + 220, FloorTop() - 12);

    {
        SCOPED_TRACE("cool-down running: skipped, yet the freeze and the drop list go");
        CInstance* boss = Boss(ViewX() + 128);
        Set(boss, hit_cooldown, 5);
        // The freeze and the list entry are planted so that their removal can be seen:
        // pause_frames goes from 9 to 0 and opts from one entry to none, even though the hit
        // itself is refused.
        Set(boss, pause_frames, 9);
        EXPECT_EQ(RunOn(boss, [] { game::core::manager::array_push(opts, 1); }), "");
        Expect(Hit(boss, Ref(player), 0), true, false, true, true);
        EXPECT_DOUBLE_EQ(Num(boss, pause_frames), 0);
        // Starts at -1 so that a read that never happened cannot look like an empty list.
        double n = -1;
        EXPECT_EQ(RunOn(boss, [&] { n = Value(opts).ArrayLength(); }), "");
        EXPECT_EQ(n, 0);
        Clear();
    }
    {
        SCOPED_TRACE("no attacker");
        CInstance* boss = Boss(ViewX() + 128);
        Expect(Hit(boss, noone, 0), true, false, true, false);
        EXPECT_EQ(BossState(boss), "idle");
        Clear();
    }
    {
        SCOPED_TRACE("a struck boulder while the boss can be hit");
        player = Player(ViewX() + 40, FloorTop() - 12);
        CInstance* boss = Boss(ViewX() + 128);
        // A second boulder that takes no part in the hit. It shows that striking the boss also
        // reaches the other boulders in play.
        CInstance* other = Boulder(ViewX() + 200);
        CInstance* b = StruckBoulder(ViewX() + 100);
        // Level with the boss, the boulder at 100 pushes the boss at 128 straight to the right, so
        // the whole speed of 4 shows up in hspd.
        Set(b, y, Num(boss, y));
        Set(boss, can_hit, true);
        Expect(Hit(boss, Ref(b), 0), false, true, true, false);
        EXPECT_DOUBLE_EQ(Num(boss, hp), 4);
        EXPECT_EQ(BossState(boss), "harmed");
        EXPECT_DOUBLE_EQ(Num(boss, hit_cooldown), 8);
        EXPECT_DOUBLE_EQ(Num(boss, harm_bounce_timer), 180);
        EXPECT_NEAR(Num(boss, hspd), 4, 1e-4) << "away from the boulder";
        EXPECT_DOUBLE_EQ(Num(other, death_state), 2);
        EXPECT_TRUE(Flag(other, shrewy_hit));
        // The freeze is checked as a range from 1 to 4, not as one exact value.
        EXPECT_GE(Num(other, pause_frames), 1);
        EXPECT_LE(Num(other, pause_frames), 4);

        SCOPED_TRACE("re-hit during the knock-back");
        // The first hit has just set the cool-down to 8; left running, it would send this hit down
        // the skipped path.
        Set(boss, hit_cooldown, 0);
        // A known speed of 5 with no vertical part. The hit may turn it but must keep its length,
        // and the same 5 gives the combo of 2. The timer gains 8 on top of its 180.
        Set(boss, hspd, 5);
        Set(boss, vspd, 0);
        Set(Manager(), combo, 0);
        Expect(Hit(boss, Ref(player), 0), false, false, true, false);
        EXPECT_DOUBLE_EQ(Num(boss, harm_bounce_timer), 188);
        EXPECT_NEAR(std::hypot(Num(boss, hspd), Num(boss, vspd)), 5, 1e-4) << "the same speed";
        EXPECT_DOUBLE_EQ(Num(Manager(), combo), 2) << "floor(5 / 2.2)";
        EXPECT_DOUBLE_EQ(Num(boss, hit_cooldown), 8);
        Clear();
    }
    {
        SCOPED_TRACE("a struck boulder while the boss digs does not hurt it");
        CInstance* boss = Boss(ViewX() + 128);
        EnterState(boss, shrewy_dig);
        Set(boss, can_hit, false);
        // Same boulder and place as in the harming case, so the lost point there depends on the
        // boss's condition and not on the boulder.
        CInstance* b = StruckBoulder(ViewX() + 100);
        Expect(Hit(boss, Ref(b), 0), true, false, true, false);
        EXPECT_DOUBLE_EQ(Num(boss, hp), 5);
        Clear();
    }
    {
        SCOPED_TRACE("the player deflects the tornado");
        player = Player(ViewX() + 40, FloorTop() - 12);
        CInstance* boss = Boss(ViewX() + 128);
        EnterState(boss, shrewy_tornado_state);
        // With in_tornado set the boss is already spinning, which sets this case apart from the
        // wind-up further down. The hit takes 0.1 off the speed of 2, leaving 1.9, and that loss
        // times 10 gives the combo of 1.
        Set(boss, in_tornado, true);
        Set(boss, windup_count, 6);
        Set(boss, hspd, -2);
        Set(boss, vspd, 0);
        Set(Manager(), combo, 0);
        Expect(Hit(boss, Ref(player), 0), true, false, true, false);
        EXPECT_NEAR(std::hypot(Num(boss, hspd), Num(boss, vspd)), 1.9, 1e-4);
        EXPECT_GT(Num(boss, hspd), 0) << "away from the player";
        EXPECT_DOUBLE_EQ(Num(Manager(), combo), 1) << "|round(0.1 x 10)|";
        Clear();
    }
    {
        SCOPED_TRACE("another team's hit");
        crab = Place(game::obj_crab, ViewX() + 220, FloorTop() - 12);
        CInstance* boss = Boss(ViewX() + 128);
        // The crab's hit carries team 1, where the other cases pass 0. The handler then gives no
        // struct at all, which differs from a struct with fail set.
        EXPECT_TRUE(Hit(boss, Ref(crab), 1).undefined);
        EXPECT_EQ(BossState(boss), "idle");
        Clear();
    }
    {
        SCOPED_TRACE("a player's hit while stomping or idle: the dodge");
        for (const Var* st : {&shrewy_stomp_state, &shrewy_idle_state}) {
            player = Player(ViewX() + 200, FloorTop() - 12);
            CInstance* boss = Boss(ViewX() + 128);
            EnterState(boss, *st);
            Expect(Hit(boss, Ref(player), 0), true, false, true, false);
            EXPECT_EQ(BossState(boss), "avoid");
            // Positive because the player at 200 stands to the right of the boss at 128: the dodge
            // heads towards the attacker.
            EXPECT_DOUBLE_EQ(Num(boss, avoid_hspd), 4);
            bool kept = false;
            // The interrupted state is remembered in last_state, which is where the kick returns
            // to when it lands.
            EXPECT_EQ(RunOn(boss, [&] { kept = Value(last_state) == Value(*st); }), "");
            EXPECT_TRUE(kept);
            Clear();
        }
    }
    {
        SCOPED_TRACE("a player's hit in the wind-up cuts it short");
        player = Player(ViewX() + 200, FloorTop() - 12);
        CInstance* boss = Boss(ViewX() + 128);
        EnterState(boss, shrewy_tornado_state);
        // in_tornado is not set here, so the boss is still winding up. The hit moves the count
        // from 2 straight to 6 instead of deflecting it.
        Set(boss, windup_count, 2);
        Expect(Hit(boss, Ref(player), 0), true, false, true, false);
        EXPECT_DOUBLE_EQ(Num(boss, windup_count), 6);
        Clear();
    }
    {
        SCOPED_TRACE("a swole player kills it");
        player = Player(ViewX() + 200, FloorTop() - 12);
        Set(player, is_swole, true);
        CInstance* boss = Boss(ViewX() + 128);
        EnterState(boss, shrewy_dig);
        EXPECT_TRUE(Hit(boss, Ref(player), 0).undefined);
        EXPECT_DOUBLE_EQ(Num(boss, death_state), 1);
        SCOPED_TRACE("and, dying, it answers with the parent's result");
        // Cleared first so that the check proves this second hit set it again. The result of the
        // call is left unread; the flag is the evidence.
        Set(boss, starts_combo, false);
        Hit(boss, Ref(player), 0);
        EXPECT_TRUE(Flag(boss, starts_combo));
        Clear();
    }
}

// Five struck boulders: panicked after the third, dead after the fifth; a
// mega boulder on the third, fourth and fifth hits unless one is in play.
TEST_F(ShrewyHits, FiveBouldersToTheEnd)
{
    Player(ViewX() + 40, FloorTop() - 12);
    CInstance* boss = Boss(ViewX() + 128);
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        // Counted before the hit, because a mega boulder from an earlier hit changes what is
        // expected. Hit 3 goes from 0 to 1, hit 4 stays at 1, and hit 5 goes from 0 to 1 once the
        // boulder has been removed.
        const double megas_before = [&] {
            double n = 0;
            OnManager([&] { with(game::obj_boss_shrewy_boulder, [&] { n += Value(is_mega).Truth() ? 1 : 0; }); });
            return n;
        }();
        CInstance* b = StruckBoulder(ViewX() + 100);
        // The previous hit left the boss knocked back with its cool-down running. All three
        // settings are needed for the next boulder to count as a harming hit.
        EnterState(boss, shrewy_idle_state);
        Set(boss, can_hit, true);
        Set(boss, hit_cooldown, 0);
        Expect(Hit(boss, Ref(b), 0), false, true, true, false);
        // Runs 4, 3, 2, 1, 0, so panic begins when 2 points are left and death comes at 0.
        EXPECT_DOUBLE_EQ(Num(boss, hp), 5 - hit);
        EXPECT_EQ(Flag(boss, is_panicked), hit >= 3);
        double megas = 0;
        OnManager([&] { with(game::obj_boss_shrewy_boulder, [&] { megas += Value(is_mega).Truth() ? 1 : 0; }); });
        if (hit < 3) {
            EXPECT_EQ(megas, 0);
        } else {
            EXPECT_EQ(megas, megas_before == 0 ? 1 : megas_before);
        }
        if (hit == 4) {
            // The mega boulder goes before the fifth hit: one falls again.
            OnManager([] {
                with(game::obj_boss_shrewy_boulder, [] {
                    if (Value(is_mega).Truth()) instance_destroy();
                });
            });
        }
        EXPECT_DOUBLE_EQ(Num(boss, death_state), hit == 5 ? 1 : 0);
    }
}

} // namespace
} // namespace shrewy_test
