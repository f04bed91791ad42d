// The egg bomb and the general's role in it: the laying with its jitter
// (one pair of offsets for all generals), the growth, the carry and the
// drop over the player, and the egg's own ends: a landing or a touch of the
// player, each with one explosion on the front layer and one report to its
// owner, which the general passes on to its loaded coops (here stand-ins
// that keep the orders). An egg with no owner tells nobody.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/pigeon/PigeonGame.h"

namespace pigeon_test {

namespace {

using namespace kit;
using namespace game::enemies::pigeon;

} // namespace

TEST_F(PigeonTest, TheGeneralLaysJittersAndCarriesOnceTheEggHasGrown)
{
    CInstance* g = General(Sx, Sy - 100, {}, &make_egg_state);
    ASSERT_NE(g, nullptr);
    On(g, [] {
        egg_lay_x = x;
        egg_lay_y = y;
    });
    Call(g);
    ASSERT_EQ(Count(game::obj_squabber_bomba), 1);
    CInstance* e = Ref(g, egg);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(Names(Get(e, owner), g));
    EXPECT_NEAR(Num(e, xgum), 0.1, 1e-9);
    EXPECT_NEAR(Num(e, ygum), 0.1, 1e-9);
    EXPECT_EQ(LayerName(e), LayerName(g));
    // The jitter: ±2 on each axis, a new pair every 7 frames.
    for (int k = 1; k <= 22; ++k) {
        if (k > 1) Call(g);
        const double dx = Num(g, x) - Sx, dy = Num(g, y) - (Sy - 100);
        EXPECT_EQ(std::abs(dx), 2) << "frame " << k;
        EXPECT_EQ(std::abs(dy), 2) << "frame " << k;
        EXPECT_EQ(Num(g, timr2), 1 + (k - 1) / 7) << "frame " << k;
        EXPECT_EQ(Num(g, iindex), 0);
        EXPECT_EQ(Num(g, sprite_index), game::spr_pigeonnier_general_fly.index);
    }
    EXPECT_EQ(Count(game::obj_squabber_bomba), 1) << "one egg per laying";

    // A second general laying at the same time takes the same offsets.
    CInstance* h = General(Sx + 200, Sy - 100, {}, &make_egg_state);
    ASSERT_NE(h, nullptr);
    On(h, [] {
        egg_lay_x = x;
        egg_lay_y = y;
        // It never draws offsets of its own here: those it shows are the
        // ones the first general drew.
        timr = 100;
    });
    for (int k = 0; k < 10; ++k) {
        Call(g);
        Call(h);
        EXPECT_EQ(Num(h, x) - (Sx + 200), Num(g, x) - Sx);
        EXPECT_EQ(Num(h, y) - Num(h, egg_lay_y), Num(g, y) - Num(g, egg_lay_y));
    }

    // Through the game's frames the egg grows to full size in 45 frames
    // and the general then carries it.
    CInstance* second = Ref(h, egg);
    On(Manager(), [&] {
        instance_destroy(Id(second));
        instance_destroy(Id(h));
    });
    LookAt(Sx, Sy - 100);
    int grown = 0;
    while (StateIs(g, make_egg_state) && grown < 100) {
        ASSERT_TRUE(Frames(1));
        ++grown;
    }
    EXPECT_TRUE(StateIs(g, drop_egg_state));
    EXPECT_NEAR(Num(e, xgum), 1, 1e-9);
    // Laid outside the frames, the egg grows in the Steps of frames 1 to 45;
    // the general sees it grown in its update of frame 46.
    EXPECT_EQ(grown, 46);
}

TEST_F(PigeonTest, AnEggGoneBeforeItHasGrownKeepsTheGeneralLaying)
{
    CInstance* g = General(Sx, Sy - 100, {}, &make_egg_state);
    ASSERT_NE(g, nullptr);
    On(g, [] {
        egg_lay_x = x;
        egg_lay_y = y;
    });
    Call(g);
    On(Manager(), [&] { instance_destroy(Id(Ref(g, egg))); });
    Call(g, 60);
    EXPECT_TRUE(StateIs(g, make_egg_state));
    EXPECT_EQ(Count(game::obj_squabber_bomba), 0) << "no second egg until its next ini";
}

TEST_F(PigeonTest, TheCarriedEggHangsUnderItsOwnerAndDropsOverThePlayer)
{
    CInstance* g = General(Sx, Sy - 200, {}, &drop_egg_state);
    ASSERT_NE(g, nullptr);
    CInstance* e = Egg(Sx, Sy - 200, g);
    ASSERT_NE(e, nullptr);
    On(g, [&] {
        egg = Id(e);
        egg_lay_y = Sy - 200;
    });
    // The player off to the left, out of the drop's reach: the general bobs
    // and follows at 0.7 pixels a frame.
    // The player's own frames would move it: the clock is moved on before
    // it is placed, and the carry then runs by calls at one time.
    LookAt(Sx, Sy - 200);
    ASSERT_TRUE(Frames(7));
    On(g, [] { x = xstart; });
    double now = 0;
    On(Manager(), [&] { now = current_time.get().Real(); });
    EXPECT_GT(now, 0);
    CInstance* p = Player(Sx - 100, Sy - 50);
    for (int k = 1; k <= 20; ++k) {
        const double gx = Num(g, x) - 0.7;
        Call(g);
        Call(e);
        EXPECT_NEAR(Num(g, x), F32(gx), 1e-3) << "frame " << k;
        EXPECT_NEAR(Num(g, y), F32(Sy - 200 + 4 * std::cos(now / 150)), 1e-4) << "frame " << k;
        EXPECT_NEAR(Num(e, x), Num(g, x) + Num(e, xoff), 1e-4);
        EXPECT_NEAR(Num(e, y), Num(g, y) + 3 + Num(e, yoff), 1e-4);
        ASSERT_TRUE(StateIs(g, drop_egg_state));
    }
    // The player right below, within 10 tiles: the egg is let go.
    const double above = Num(g, x);
    On(p, [&] { x = above; });
    Call(g);
    EXPECT_TRUE(StateIs(g, pick_action_state));
    EXPECT_EQ(Ref(g, egg), nullptr);
    EXPECT_TRUE(StateIs(e, falling_state));
    EXPECT_EQ(Num(e, vspd), 0);

    // An egg gone before its drop counts as dropped.
    CInstance* e2 = Egg(Sx, Sy - 200, g);
    On(g, [&] {
        egg = Id(e2);
        state = drop_egg_state;
    });
    On(Manager(), [&] { instance_destroy(Id(e2)); });
    Call(g);
    EXPECT_TRUE(StateIs(g, pick_action_state));
    EXPECT_EQ(Ref(g, egg), nullptr);
}

TEST_F(PigeonTest, ALandingOrATouchOfThePlayerExplodesOnceAndReportsUpTheChain)
{
    struct Case {
        const char* name;
        bool owned;
        bool lands; // else it touches the player
    };
    const std::vector<Case> cases = {
        {"a landing", true, true},
        {"a touch of the player", true, false},
        {"a landing with no owner", false, true},
        {"a touch of the player with no owner", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* coop = CoopStandIn(Sx + 300, Sy, false);
        CInstance* g = c.owned ? General(Sx, Sy - 300, {coop}, &make_egg_state) : nullptr;
        CInstance* e = Egg(Sx, Sy - 40, g);
        ASSERT_NE(e, nullptr);
        CInstance* floor = Place(game::obj_solid, Sx, Sy);
        CInstance* p = Player(Sx + 150, Sy - 40, true);
        On(e, [] { drop(); });
        const int before = Count(game::obj_explosion);
        if (c.lands) {
            int k = 0;
            double ex = 0, ey = 0;
            while (Active(Id(e)) && k < 200) {
                ex = Num(e, x);
                Call(e);
                ++k;
                if (Active(Id(e))) ey = Num(e, y);
            }
            ASSERT_FALSE(Active(Id(e))) << "destroyed in the update it lands";
            ASSERT_EQ(Count(game::obj_explosion), before + 1);
            CInstance* boom = Nth(game::obj_explosion, Count(game::obj_explosion) - 1);
            ASSERT_NE(boom, nullptr);
            EXPECT_EQ(Num(boom, x), ex);
            EXPECT_GE(Num(boom, y), ey);
            EXPECT_LE(Num(boom, y), Sy - 8) << "on the floor, not in it";
            EXPECT_EQ(LayerName(boom), "front_layer");
            EXPECT_EQ(Num(boom, sprite_index), game::spr_squabber_bomba_explosion.index);
            if (c.owned) {
                EXPECT_EQ(Num(coop, target_x), Num(boom, x));
                EXPECT_EQ(Num(coop, target_y), Num(boom, y));
            }
        } else {
            Call(e, 3);
            On(e, [&] { on_hit_other(Get(p, my_hurtbox)); });
            ASSERT_EQ(Count(game::obj_explosion), before + 1);
            EXPECT_EQ(Num(e, death_state), 2) << "dead at once";
            // A second touch before it is gone explodes nothing more.
            On(e, [&] { on_hit_other(Get(p, my_hurtbox)); });
            EXPECT_EQ(Count(game::obj_explosion), before + 1);
            if (c.owned) {
                EXPECT_TRUE(Names(Get(coop, target), p));
            }
            // The frames run without the player and the explosion, which would
            // start the player's own dying and hold the actors' phases.
            On(Manager(), [&] {
                instance_destroy(Id(p));
                instance_destroy(game::obj_explosion);
            });
            LookAt(Sx, Sy - 40);
            int frames = 0;
            while (Active(Id(e)) && frames < 30) {
                ASSERT_TRUE(Frames(1));
                ++frames;
            }
            EXPECT_FALSE(Active(Id(e))) << "its death event removes it";
            EXPECT_EQ(frames, 1) << "in its first update as a dead actor";
        }
        if (!c.owned) {
            EXPECT_EQ(Num(coop, target_x), Sx + 300) << "nobody is told";
        }
        On(Manager(), [&] {
            instance_destroy(game::obj_explosion);
            instance_destroy(Id(floor));
            instance_destroy(Id(p));
            instance_destroy(Id(coop));
            if (g != nullptr) instance_destroy(Id(g));
        });
    }
}

TEST_F(PigeonTest, ATouchOfAnythingButThePlayerDoesNothing)
{
    CInstance* g = General(Sx, Sy - 300, {}, &make_egg_state);
    CInstance* e = Egg(Sx, Sy - 40, g);
    ASSERT_NE(e, nullptr);
    const int before = Count(game::obj_explosion);
    On(e, [&] { on_hit_other(Get(g, my_hurtbox)); });
    EXPECT_EQ(Count(game::obj_explosion), before);
    EXPECT_EQ(Num(e, death_state), 0);
    EXPECT_TRUE(StateIs(e, awaiting_state));
    // Carried by nobody, it stays where it is while its shake runs on.
    On(e, [] { owner = noone; });
    Call(e, 14);
    EXPECT_EQ(Num(e, x), Sx);
    EXPECT_EQ(Num(e, y), Sy - 40);
    EXPECT_EQ(Num(e, timr), 0);
}

} // namespace pigeon_test
