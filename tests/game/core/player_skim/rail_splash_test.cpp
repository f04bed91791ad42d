// A rail dipping into water: the body's passing into or out of water makes
// one splash, or a skim when it comes down onto a skimmable surface the
// rail runs out onto.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/player_skim/SkimGame.h"

namespace skim_test {
namespace rail_splash {

using namespace kit;
namespace R = game::level::rails;

constexpr double kX = 5000, kR = kHigh;
Builtin instance_number{"instance_number"};

class RailSplashTest : public SkimGame {};

TEST_F(RailSplashTest, EnteringFromAboveWhereTheRailRunsOutSkimsElseSplashes)
{
    // A level rail at kR whose far end is at its x plus its length; the
    // rider 4 px before a point, speed (4, 3); a surface whose skim line
    // lies 8 px over the rail, where the swim mask meets it.
    const struct {
        const char* what;
        double rider_back;   // the rider this far before the rail's far end
        double surface_dx;   // the surface's centre from the rider
        double vspd;
        bool skimmable, swole, leaving, slime;
        const char* expect;  // "skim", or "splash N" with N drops thrown
    } cases[] = {
        {"onto a surface the rail runs out onto", 4, 34, 3, true, false, false, false, "skim"},
        {"the rail runs on far past the surface", 150, 0, 3, true, false, false, false, "splash 8"},
        {"coming up from below", 4, 34, 0 - 3, true, false, false, false, "splash 8"},
        {"a surface that is not skimmable", 4, 34, 3, false, false, false, false, "splash 8"},
        {"Swumbo", 4, 34, 3, true, true, false, false, "splash 11"},
        {"leaving the water", 4, 34, 3, true, false, true, false, "splash 8"},
        {"into slime", 4, 0, 3, false, false, false, true, "slime"},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(kX - 200, kR, 0, 0, 48, 16);
        const double len = Get(rail, R::len);
        const double t = len - c.rider_back;
        const double px = kX - 200 + t;
        CInstance* water = c.slime ? Body(game::obj_slime_pool, px, kR - 16, 64, 16)
                                   : (c.skimmable ? Skimmable(px + c.surface_dx, kR - 10, 0, 10)
                                                  : Surface(px + c.surface_dx, kR - 10, 0, 10, 2));
        CInstance* p = Player(px, c.leaving ? kR - 300 : kR - 22);
        ResetShake();
        const Value mask_before = Value(game::spr_tumbo_grind);
        bool skimmed = false;
        On(p, [&] {
            R::mask_index = mask_before;
            R::torv_rail = Ref(rail);
            R::rail_t = t;
            R::rail_dir = 1;
            R::rail_prev = noone;
            R::hspd = 4;
            R::vspd = c.vspd;
            R::is_swole = c.swole;
            R::rail_in_water = c.leaving ? Ref(water) : Value(noone);
            R::state = Value(game::actor_state_grind_torv);
            skimmed = game::grind_water_splash().Truth();
            EXPECT_EQ(Value(R::mask_index), mask_before) << c.what;
        });
        const std::string expect = c.expect;
        if (expect == "skim") {
            EXPECT_TRUE(skimmed) << c.what;
            On(p, [&] {
                EXPECT_EQ(Value(R::torv_rail), Ref(water)) << c.what;
                EXPECT_EQ(Value(R::rail_prev), Ref(rail)) << c.what;
                EXPECT_EQ(Value(R::rail_in_water), Value(noone)) << c.what;
            });
            EXPECT_EQ(rec.heard, (std::vector<std::string>{"play splash"})) << "only the skim's own: " << c.what;
            EXPECT_EQ(Shake(), (std::pair<double, double>{0, 0})) << c.what;
            EXPECT_EQ(Get(rail, R::px), kX - 200 + t) << "the rail's cursor back at the rider: " << c.what;
        } else {
            EXPECT_FALSE(skimmed) << c.what;
            EXPECT_EQ(rec.heard, (std::vector<std::string>{"play splash"})) << c.what;
            EXPECT_EQ(Shake(), (std::pair<double, double>{2, 2})) << c.what;
            On(p, [&] {
                EXPECT_EQ(Value(R::torv_rail), Ref(rail)) << c.what;
                EXPECT_EQ(Value(R::rail_in_water), c.leaving ? Value(noone) : Ref(water)) << c.what;
            });
            double slime_nodes = 0;
            OnManager([&] { slime_nodes = instance_number(game::obj_slime_node).Real(); });
            if (c.slime) {
                EXPECT_EQ(Drops().size(), 0u) << c.what;
                EXPECT_GT(slime_nodes, 0) << c.what;
            } else {
                EXPECT_EQ("splash " + std::to_string(Drops().size()), expect) << c.what;
                EXPECT_EQ(slime_nodes, 0) << c.what;
            }
        }
        ClearAll();
    }
}

TEST_F(RailSplashTest, OnlyAChangeBetweenSomeWaterAndNoneCounts)
{
    CInstance* rail = Arc(kX - 200, kR, 0, 0, 48, 16);
    CInstance* a = Surface(kX, kR - 10, 0, 10, 2);
    CInstance* b = Surface(kX + 600, kR - 10, 0, 10, 2);
    CInstance* p = Player(kX, kR - 22);
    const struct {
        const char* what;
        Value before; // rail_in_water, or undefined for none yet
        bool in_water;
        bool splash;
    } cases[] = {
        {"still in the same water", Ref(a), true, false},
        {"straight from one water into another", Ref(b), true, false},
        {"still out of water", noone, false, false},
        {"never had the field, starting in water", Value(), true, true},
        {"left water that is gone since", Value(-100), false, false},
    };
    for (const auto& c : cases) {
        rec.heard.clear();
        // A player never grinding before has no rail_in_water at all.
        CInstance* rider = c.before.IsUndefined() ? MakePlayer(kX, kR - 22) : p;
        On(rider, [&] {
            R::x = kX;
            R::y = c.in_water ? kR - 22 : kR - 300;
            R::torv_rail = Ref(rail);
            R::rail_t = 10;
            R::rail_dir = 1;
            R::hspd = 4;
            R::vspd = 0;
            R::is_swole = false;
            if (!c.before.IsUndefined()) R::rail_in_water = c.before;
            EXPECT_FALSE(game::grind_water_splash().Truth()) << c.what;
        });
        EXPECT_EQ(!rec.heard.empty(), c.splash) << c.what;
    }
}

} // namespace rail_splash
} // namespace skim_test
