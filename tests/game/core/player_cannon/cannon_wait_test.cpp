// Getting into a cannon and waiting in it: both entries, the hidden pose of
// each form, the ride along with a loaded cannon and the firing press.

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_cannon/PlayerCannonGame.h"

namespace player_cannon_test {
namespace {

using namespace kit;
using namespace game::player_cannon;

// These tests put a player in a cannon through the entry functions, then advance it frame by frame
// and check what changed on the player, the cannon, the manager and other players. The state that
// the entry sets decides what later frames do, so the waiting and firing tests both enter first.
// Code meant for one instance runs through On, so a bare name such as x or hspd belongs to
// whichever instance On was given. Each pass of a loop makes its own instances and ends with
// Clear, so that a row or form does not meet the objects of the previous one.
Builtin layer_destroy{"layer_destroy"};



TEST_F(PlayerCannonGame, EachEntryLoadsTheCannonAndLeavesAnImpactWhereThePlayerWas)
{
    // The last two rows make the same call on the same form and differ only in whether the decals
    // layer exists, which isolates the fallback to the player's depth.
    const struct {
        const char* name;
        bool swole;
        bool swole_entry;
        const char* want_state;
        bool effect_on_decals;
        bool room_has_decals;
    } cases[] = {
        {"normal form, normal entry", false, false, "actor_state_cannon", false, true},
        {"swole form, normal entry", true, false, "swumbo_state_cannon", false, true},
        {"swole form, swole entry", true, true, "swumbo_state_cannon", true, true},
        // No script error: the effect goes at the player's depth instead.
        {"swole entry, room without decals", true, true, "swumbo_state_cannon", false, false},
    };
    LookAt(kOpenX, kOpenY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last row removes the layer, so no later row of this table has to do without it.
        if (!c.room_has_decals) On(Manager(), [] { layer_destroy("decals"_s); });
        CInstance* p = MakeFlyer(c.swole, Value(game::actor_state_normal));
        // The cannon stands 6 right of and 4 above the player's start, so the checks can tell the
        // two places apart: the player must end at the cannon, the effect must stay at the start.
        CInstance* cannon = MakeCannon(kOpenX + 6, kOpenY - 4);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(cannon, nullptr);
        // Impacts left from before would break the count of exactly one below.
        On(Manager(), [] { instance_destroy(game::obj_impact); });
        double player_depth = 0;
        On(p, [&] {
            // Speeds and boxes are set first so that the later checks prove something: a player
            // already at rest and without boxes would pass them even if the entry cleared nothing.
            hspd = 3;
            vspd = -2;
            game::create_hitbox(x, y, game::spr_solid);
            game::create_hurtbox(x, y, game::spr_idle, integer(0));
            // Read before the entry call, so the effect is compared with the depth the player had
            // outside the cannon.
            player_depth = Value(depth).Real();
            const Value cn = instance_ref(cannon->m_ID);
            if (c.swole_entry) {
                game::swumbo_enter_cannon(cn);
            } else {
                // The first two rows both come through here yet expect different states: the state
                // follows the player's form, not the entry called.
                game::enter_cannon(cn);
            }
        });
        EXPECT_EQ(State(p), c.want_state);
        EXPECT_EQ(Get(p, x), kOpenX + 6);
        EXPECT_EQ(Get(p, y), kOpenY - 4);
        EXPECT_EQ(Get(p, hspd), 0);
        EXPECT_EQ(Get(p, vspd), 0);
        EXPECT_EQ(Get(cannon, loaded), 1);
        On(p, [] {
            EXPECT_FALSE(game::hurtbox_exists().Truth()) << "no vulnerable area in a cannon";
            EXPECT_TRUE(game::hitbox_exists().Truth()) << "the waiting state removes the hitbox, not the entry";
        });
        On(Manager(), [&] {
            ASSERT_EQ(instance_number(game::obj_impact).Int(), 1);
            const Value fx = game::player_dig::instance_find(game::obj_impact, 0);
            EXPECT_EQ(fx[x].get().Real(), kOpenX);
            EXPECT_EQ(fx[y].get().Real(), kOpenY);
            if (c.room_has_decals) {
                // Compares two truths, so a row that expects false fails if the effect does land
                // on the decals layer.
                EXPECT_EQ(fx[layer] == layer_get_id("decals"_s), c.effect_on_decals);
            }
            if (!c.effect_on_decals) {
                EXPECT_EQ(fx[depth].get().Real(), player_depth);
            }
        });
        Clear();
    }
}

TEST_F(PlayerCannonGame, TheWaitHidesThePlayerEveryFrameAndRidesOnlyALoadedCannon)
{
    for (bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "swole" : "normal");
        CInstance* p = MakeFlyer(swole, Value(game::actor_state_normal));
        CInstance* cannon = MakeCannon(kOpenX, kOpenY);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(cannon, nullptr);
        On(p, [&] {
            // Starts from false, so a true value after the step can only come from the cannon
            // code.
            skip_draw = false;
            game::enter_cannon(instance_ref(cannon->m_ID));
        });
        // Boxes another source gives the waiting player go on its next frame.
        On(p, [] {
            game::create_hitbox(x, y, game::spr_solid);
            game::create_hurtbox(x, y, game::spr_idle, integer(0));
            visible = true;
        });
        Step(p);
        On(p, [&] {
            EXPECT_FALSE(game::hitbox_exists().Truth());
            EXPECT_FALSE(game::hurtbox_exists().Truth());
            EXPECT_FALSE(Value(visible).Truth());
            EXPECT_EQ(Value(sprite_index), swole ? Value(swole_ball_sprite) : Value(normal_wait_sprite));
            EXPECT_EQ(Value(skip_draw).Truth(), !swole) << "only the normal form skips its drawing";
        });

        // A loaded cannon carries the player along.
        On(cannon, [] { x += 5; y -= 3; });
        Step(p);
        EXPECT_EQ(Get(p, x), kOpenX + 5);
        EXPECT_EQ(Get(p, y), kOpenY - 3);
        // Once the firing sequence cleared loaded, the player stays put.
        On(cannon, [] {
            loaded = false;
            x += 4;
        });
        Step(p);
        // The cannon is now at kOpenX + 9 and the player still at kOpenX + 5, where the loaded
        // ride left it.
        EXPECT_EQ(Get(p, x), kOpenX + 5);
        // Without a cannon at its place, nothing else happens.
        On(cannon, [] { x += 400; });
        Step(p, Input{.action = true});
        EXPECT_FALSE(FireAsked(cannon));
        EXPECT_EQ(State(p), swole ? "swumbo_state_cannon" : "actor_state_cannon");
        Clear();
    }
}

TEST_F(PlayerCannonGame, AnActionPressFiresUnlessASolidCoversThePlayer)
{
    for (bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "swole" : "normal");
        CInstance* p = MakeFlyer(swole, Value(game::actor_state_normal));
        // This player never enters the cannon; it shows that firing marks players other than the
        // one inside.
        CInstance* other = MakeFlyer(false, Value(game::actor_state_normal), kOpenX + 300);
        CInstance* cannon = MakeCannon(kOpenX, kOpenY);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(cannon, nullptr);
        On(p, [&] { game::enter_cannon(instance_ref(cannon->m_ID)); });
        auto pause = [&] { return Get(Manager(), pause_frames); };
        // The freeze is measured against this baseline, so frames already pending after the entry
        // do not matter.
        const double pause0 = pause();

        // No press, no request.
        Step(p);
        EXPECT_FALSE(FireAsked(cannon));

        // A plain solid over the player holds the press back entirely.
        CInstance* blocker = Place(game::obj_solid, kOpenX, kOpenY - 8);
        ASSERT_NE(blocker, nullptr);
        Step(p, Input{.action = true});
        EXPECT_FALSE(FireAsked(cannon));
        EXPECT_EQ(Get(p, from_cannon), 0);
        EXPECT_EQ(Get(other, from_cannon), 0);
        EXPECT_EQ(pause(), pause0);
        // The blocker must go before the loop, since it would hold back those presses too.
        On(Manager(), [&] { instance_destroy(instance_ref(blocker->m_ID)); });

        // Each press asks again; every player has fired a cannon; the normal
        // form freezes one more frame per press, the swole form none.
        for (int press = 1; press <= 2; ++press) {
            Step(p, Input{.action = true});
            EXPECT_TRUE(FireAsked(cannon)) << press;
            // With a baseline of 0 the normal form reads 1 and then 2, while the swole form reads
            // 0 both times.
            EXPECT_EQ(pause(), pause0 + (swole ? 0 : press)) << press;
        }
        EXPECT_EQ(Get(p, from_cannon), 1);
        EXPECT_EQ(Get(other, from_cannon), 1);
        Clear();
    }
}

} // namespace
} // namespace player_cannon_test
