// check_grounded and check_spring on the sample game: the landing's squash
// and sound once per landing after more than three checks in the air, the
// air time of an actor that never had one, a check that does not mark the
// actor, the player alone getting its air punches back, the slime pool as
// ground in the normal state only, one-way platforms, and the springboard
// probe with no springboard type in the game.

#include <gtest/gtest.h>

#include <string>

#include "game/core/player_states/MovesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/player_moves/MovesGame.h"

namespace moves_test {

namespace {

using namespace kit;
using namespace game::core::player_moves;

Var mask_index{"mask_index"};
Builtin variable_instance_exists{"variable_instance_exists"};

using GroundingTest = MovesGame;

TEST_F(GroundingTest, ALandingAfterMoreThanThreeChecksInTheAirSquashesAndSoundsOnce)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Silence();
    struct Case {
        int air_checks; // checks without ground before the one that finds it
        bool lands;     // squash and sound
    };
    const Case cases[] = {{1, false}, {3, false}, {4, true}, {10, true}};
    for (const Case& c : cases) {
        std::string seen;
        On(p, [&] {
            state = Value(game::actor_state_normal);
            // Standing: the check keeps it grounded, quietly.
            y = RestY();
            grounded = true;
            air_t = 0;
            xgum = 1;
            ygum = 1;
            EXPECT_TRUE(game::check_grounded().Truth());
            // Off the floor for a number of checks.
            y = RestY() - 50;
            for (int k = 0; k < c.air_checks; ++k) EXPECT_FALSE(game::check_grounded().Truth());
            seen = "air " + std::to_string(Value(air_t).Int()) + (Value(grounded).Truth() ? " grounded" : " aloft");
            air_punches = 2;
            y = RestY();
            EXPECT_TRUE(game::check_grounded().Truth());
            seen += " then " + std::to_string(Value(air_t).Int()) + " " + std::to_string(Value(xgum).Real()) + " " +
                    std::to_string(Value(ygum).Real()) + " punches " + std::to_string(Value(air_punches).Int());
        });
        const bool sounded = Played(game::snd_land);
        const std::string squash = c.lands ? "1.500000 0.500000" : "1.000000 1.000000";
        EXPECT_EQ(seen, "air " + std::to_string(c.air_checks) + " aloft then 0 " + squash + " punches 0")
            << c.air_checks;
        EXPECT_EQ(sounded, c.lands) << c.air_checks;
        // The next check on ground is no landing.
        On(p, [&] {
            xgum = 1;
            EXPECT_TRUE(game::check_grounded().Truth());
            EXPECT_EQ(Value(xgum).Real(), 1);
        });
        EXPECT_FALSE(Played(game::snd_land)) << c.air_checks;
    }
}

TEST_F(GroundingTest, TheAirTimeOfAnActorWithoutOneAndAGroundTestThatLeavesTheFlag)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Silence();
    // Never had an air time, on ground and not grounded: counts as 99, so it
    // lands.
    On(p, [&] {
        EXPECT_FALSE(variable_instance_exists(Value(self), "air_t"_s).Truth());
        grounded = false;
        xgum = 1;
        EXPECT_TRUE(game::check_grounded().Truth());
        EXPECT_EQ(Value(xgum).Real(), 1.5);
        EXPECT_EQ(Value(air_t).Real(), 0);
    });
    EXPECT_TRUE(Played(game::snd_land));
    // Without one and in the air: 100 on its first check; an undefined air
    // time counts the same.
    CInstance* q = MakePlayer(kStartX + 50);
    ASSERT_NE(q, nullptr);
    On(q, [&] {
        y = RestY() - 40;
        EXPECT_FALSE(game::check_grounded().Truth());
        EXPECT_EQ(Value(air_t).Real(), 100);
        air_t = undefined;
        EXPECT_FALSE(game::check_grounded().Truth());
        EXPECT_EQ(Value(air_t).Real(), 100);
    });
    // check_grounded(false) on ground: true, the flag left false, the air
    // time and the air punches reset.
    On(p, [&] {
        y = RestY();
        grounded = false;
        air_t = 2;
        air_punches = 3;
        EXPECT_TRUE(game::check_grounded(false).Truth());
        EXPECT_FALSE(Value(grounded).Truth());
        EXPECT_EQ(Value(air_t).Real(), 0);
        EXPECT_EQ(Value(air_punches).Real(), 0);
    });
    // Another actor, itself of a ground type, neither counts itself as ground
    // nor has its air punches touched.
    std::string other;
    On(Manager(), [&] {
        const Value block = instance_create_layer(kStartX + 100, RestY() - 100, "Instances"_s, game::obj_solid);
        block[grounded] = true;
        block[state] = 0;
        block[air_punches] = 5;
        block[ignore_owp] = false;
        block[vspd] = 0;
        block[force_no_owp_displace] = false;
        with(block, [&] {
            const bool found = game::check_grounded().Truth();
            other = std::string(found ? "ground" : "air") + " " + (Value(grounded).Truth() ? "grounded" : "aloft") +
                    " " + std::to_string(Value(air_t).Int()) + " " + std::to_string(Value(air_punches).Int());
        });
    });
    EXPECT_EQ(other, "air aloft 100 5");
}

TEST_F(GroundingTest, TheSlimePoolIsGroundInTheNormalStateAndOneWayPlatformsHoldOnlyFeetNearTheirTop)
{
    CInstance* p = MakePlayer(kStartX);
    ASSERT_NE(p, nullptr);
    const double px = kStartX - 200;
    // A slime pool and a one-way platform, each as wide as a solid, with
    // their top edges where the floor's is, off to the side.
    On(Manager(), [&] {
        const Value pool = instance_create_layer(px, kFloorY - 200, "Instances"_s, game::obj_slime_pool);
        pool[mask_index] = game::spr_solid;
        instance_create_layer(px + 100, kFloorY - 200, "Instances"_s, game::obj_owp);
    });
    struct Case {
        const char* name;
        double x, y_above_top; // the player's feet above the top edge (negative: below)
        bool normal, ignore_owp;
        double vspd;
        bool expected;
    };
    const double top = kFloorY - 200 - 8;
    const Case cases[] = {
        {"pool in the normal state", px, 0, true, false, 0, true},
        {"pool in another state", px, 0, false, false, 0, false},
        {"platform at rest on top", px + 100, 0, false, false, 0, true},
        {"platform with feet 3 below its top", px + 100, -3, false, false, 0, true},
        {"platform with feet 4 below its top", px + 100, -4, false, false, 0, false},
        {"platform while rising", px + 100, 0, false, false, -1, false},
        {"platform ignored", px + 100, 0, false, true, 0, false},
    };
    for (const Case& c : cases) {
        bool found = !c.expected;
        double platform_y = 0;
        On(p, [&] {
            x = c.x;
            y = top - Feet() - c.y_above_top;
            vspd = c.vspd;
            ignore_owp = c.ignore_owp;
            force_no_owp_displace = false;
            state = c.normal ? Value(game::actor_state_normal) : Value(game::actor_state_punch);
            found = game::check_grounded().Truth();
        });
        On(Manager(), [&] { platform_y = Value(game::obj_owp)[y].get().Real(); });
        EXPECT_EQ(found, c.expected) << c.name;
        EXPECT_EQ(platform_y, kFloorY - 200) << c.name << ": the platform is back in place";
    }
    // A script error inside the check (an air time that is text) still puts
    // the platform it parked back.
    const std::string error = RunOn(p, [&] {
        x = px + 100;
        y = top - Feet();
        vspd = 0;
        ignore_owp = true;
        air_t = "soon"_s;
        game::check_grounded();
    });
    EXPECT_NE(error, "");
    double platform_y = 0;
    On(Manager(), [&] { platform_y = Value(game::obj_owp)[y].get().Real(); });
    EXPECT_EQ(platform_y, kFloorY - 200);
}

TEST_F(GroundingTest, WithNoSpringboardNearNoSpringLaunchesAndTheListIsMadeOnce)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    On(p, [&] {
        const Value a = game::get_springboards(), b = game::get_springboards();
        // The sample game tags one springboard type.
        ASSERT_EQ(a.ArrayLength(), 1);
        EXPECT_EQ(a[0].get().Real(), game::obj_springboard.index);
        EXPECT_TRUE(a == b) << "one array for every call";
        grounded = true;
        hspd = 0;
        vspd = 0;
        EXPECT_FALSE(game::check_spring().Truth());
        hspd = 2;
        vspd = -3;
        EXPECT_FALSE(game::check_spring().Truth());
    });
}

} // namespace

} // namespace moves_test
