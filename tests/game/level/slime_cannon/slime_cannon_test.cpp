// The slime cannon on the sample game as it ships: its set-up (angle and
// bounds), the follow speeds against a python3 model, the catch by hurts,
// invulnerability, onions and form, the firing spot's choice, the free
// height it asks for, the carry, the wait and the automatic shot, the hold
// given up when the player dies, and the drips of its trail and its shot.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/plane/PlaneGame.h"

namespace slime_cannon_test {

namespace {

using namespace kit;
using namespace game::player_plane;
using plane_test::PlaneGame;
using plane_test::Short;

Var follow_spd{"follow_spd"}, catch_wait{"catch_wait"}, area_left{"area_left"}, area_right{"area_right"},
    hurts{"hurts"}, back_dir{"back_dir"}, min_height{"min_height"}, drip_obj{"drip_obj"}, drip_rate{"drip_rate"},
    fire_drips{"fire_drips"}, catch_timr{"catch_timr"}, cool_timr{"cool_timr"}, slide_x{"slide_x"},
    area_lo{"area_lo"}, area_hi{"area_hi"}, drip_timr{"drip_timr"}, last_x{"last_x"}, shot_h{"shot_h"},
    find_spot{"find_spot"}, slime_fx{"slime_fx"}, slime_update{"slime_update"}, fire_ze_cannons{"fire_ze_cannons"},
    loaded{"loaded"}, launching{"launching"}, mouth_offset{"mouth_offset"}, fhspd{"fhspd"}, fvspd{"fvspd"},
    fdamping{"fdamping"}, hurt_timer{"hurt_timer"}, onions{"onions"}, ending_x{"ending_x"};
GlobalVar room_w{"room_width"};
using game::core::manager::data;
using game::core::update::invul;
Builtin slime_count{"instance_number"}, slime_find{"instance_find"};

class SlimeCannonTest : public PlaneGame {
protected:
    static constexpr double kCannonX = 4000, kCannonY = -2000;

    // A slime cannon at (px, py) with the variables a room would set; its
    // bounds, unless given, take in the far place the tests use (the title
    // room is narrow).
    CInstance* MakeCannon(double px = kCannonX, double py = kCannonY,
                          std::vector<std::pair<const Var*, Value>> vars = {})
    {
        const auto given = [&](const Var& v) {
            for (const auto& [name, value] : vars) {
                if (name == &v) return true;
            }
            return false;
        };
        if (!given(area_left)) vars.push_back({&area_left, 0});
        if (!given(area_right)) vars.push_back({&area_right, kCannonX * 2});
        return Place(game::obj_cannon_slime, px, py, vars);
    }
    // One run of a method of the cannon.
    void Run(CInstance* cannon, const Var& method)
    {
        On(cannon, [&] {
            const Value m = method;
            m();
        });
    }
};

TEST_F(SlimeCannonTest, CreatePointsItUpAndKeepsItInsideItsBounds)
{
    struct Case {
        const char* name;
        double x, angle, left, right;
        double want_x, want_angle, want_lo, want_hi; // want_hi < 0: the room's width less half the sprite
    };
    const Case cases[] = {
        {"placed at 0 it points up", 100, 0, -1, -1, 100, 90, -1, -1},
        {"placed at 45 it keeps 45", 100, 45, -1, -1, 100, 45, -1, -1},
        {"both bounds -1: half the sprite from the room's left edge", 2, 0, -1, -1, -1, 90, -1, -1},
        {"left of its left bound", 50, 0, 100, 900, 100, 90, 100, 900},
        {"right of its right bound", 950, 0, 100, 900, 900, 90, 100, 900},
    };
    for (const Case& c : cases) {
        CInstance* s =
            MakeCannon(c.x, kCannonY, {{&image_angle, c.angle}, {&area_left, c.left}, {&area_right, c.right}});
        ASSERT_NE(s, nullptr);
        On(s, [&] {
            const double half = Value(sprite_width).Real() / 2;
            const double want_x = c.want_x < 0 ? half : c.want_x;
            EXPECT_DOUBLE_EQ(Value(x).Real(), want_x) << c.name;
            EXPECT_DOUBLE_EQ(Value(image_angle).Real(), c.want_angle) << c.name;
            EXPECT_DOUBLE_EQ(Value(area_lo).Real(), c.want_lo < 0 ? half : c.want_lo) << c.name;
            EXPECT_DOUBLE_EQ(Value(area_hi).Real(), c.want_hi < 0 ? Value(room_w).Real() - half : c.want_hi)
                << c.name;
            EXPECT_DOUBLE_EQ(Value(starting_x).Real(), want_x) << c.name;
            EXPECT_EQ(Value(catch_timr).Real(), -1) << c.name;
        });
        Clear();
    }
}

TEST_F(SlimeCannonTest, ItFollowsThePlayerAtTheSpeedsTheModelGives)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    CInstance* s = MakeCannon(kCannonX, kCannonY, {{&area_left, 0}, {&area_right, kCannonX + 200}});
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        double dx, above, fall; // the player from the cannon, and its vspd
        double ratio;           // the speed over follow_spd, when the rules name one (else 0)
    };
    const Case cases[] = {
        {"level with it", 80, 0, 0, 1},
        {"below it", 80, -60, 3, 1},
        {"90 pixels above, not falling", 80, 90, 0, 2.5},
        {"just above", 80, 1, 0, 0},
        {"180 pixels above", 80, 180, 0, 1},
        {"300 above, not falling", 80, 300, 0, 1},
        {"falling from 100 above at 4, 50 to the side", 50, 100, 4, 0},
        {"falling slowly from far above and far to the side", -150, 400, 1, 0},
        {"a target past the right bound", 500, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const double px = kCannonX + c.dx, py = kCannonY - c.above;
        On(p, [&] {
            x = px;
            y = py;
            vspd = c.fall;
        });
        On(s, [&] {
            x = kCannonX;
            cool_timr = 0;
        });
        std::istringstream out(config_test::RunPython(
            {LH_SLIME_MODEL, Short(kCannonX), Short(kCannonY), Short(px), Short(py), Short(c.fall), "0.5", "0",
             Short(kCannonX + 200)}));
        double spd = 0, want = 0;
        out >> spd >> want;
        Run(s, slime_update);
        double got = 0;
        On(s, [&] { got = Value(x).Real(); });
        EXPECT_NEAR(got, want, 1e-4) << c.name;
        if (c.ratio > 0) {
            EXPECT_NEAR((got - kCannonX) / 0.5, std::copysign(c.ratio, c.dx), 1e-4) << c.name;
        }
        if (c.fall == 4) {
            EXPECT_GE(std::fabs(got - kCannonX), 2.5 - 1e-9) << c.name;
        }
        On(s, [&] {
            EXPECT_EQ(Value(starting_x), Value(x)) << c.name;
            EXPECT_EQ(Value(ending_x), Value(x)) << c.name;
        });
    }
    Clear();
}

TEST_F(SlimeCannonTest, TouchingThePlayerHitsKillsOrSwallowsItByHurtsInvulnerabilityOnionsAndForm)
{
    struct Case {
        const char* name;
        bool hurts, swole;
        double invul, onions;
        const char* outcome; // "hit": hit and swallowed; "killed"; "swallowed": without a hit
    };
    const Case cases[] = {
        {"hurts, not invulnerable, holding onions", true, false, 0, 3, "hit"},
        {"hurts, swole, not invulnerable", true, true, 0, 0, "hit"},
        {"hurts, invulnerable, small, no onions", true, false, 50, 0, "killed"},
        {"hurts, invulnerable, small, onions", true, false, 50, 3, "swallowed"},
        {"hurts, invulnerable, swole, no onions", true, true, 50, 0, "swallowed"},
        {"does not hurt", false, false, 0, 0, "swallowed"},
    };
    for (const Case& c : cases) {
        CInstance* p = MakePlayer(kCannonX, kCannonY);
        ASSERT_NE(p, nullptr);
        CInstance* s = MakeCannon(kCannonX, kCannonY, {{&hurts, c.hurts}});
        ASSERT_NE(s, nullptr);
        On(Manager(), [&] { Value(Value(game::QV)[data])[onions] = c.onions; });
        On(p, [&] {
            is_swole = c.swole;
            invul = c.invul;
            hurt_timer = 7;
        });
        Run(s, slime_update);
        const std::string outcome = c.outcome;
        On(p, [&] {
            if (outcome == "hit") {
                EXPECT_EQ(Value(invul).Real(), 120) << c.name;
                EXPECT_EQ(Value(hurt_timer).Real(), 0) << c.name;
            } else {
                EXPECT_EQ(Value(invul).Real(), c.invul) << c.name;
            }
            EXPECT_EQ(Value(death_state) != 0, outcome == "killed") << c.name;
            if (outcome != "killed") {
                const Value waiting = c.swole ? Value(game::swumbo_state_cannon) : Value(game::actor_state_cannon);
                EXPECT_EQ(Value(state), waiting) << c.name << ": taken in through its form's entry";
            }
        });
        On(s, [&] {
            if (outcome == "killed") {
                EXPECT_EQ(Value(catch_timr).Real(), -1) << c.name;
                EXPECT_EQ(Value(cool_timr).Real(), 60) << c.name;
            } else {
                EXPECT_EQ(Value(catch_timr).Real(), 30) << c.name;
                EXPECT_TRUE(Value(loaded).Truth()) << c.name;
            }
        });
        Clear();
        On(Manager(), [&] { game::core::movement::instance_destroy(game::obj_tumbo); });
    }
}

TEST_F(SlimeCannonTest, TheFiringSpotIsTheNearestFreeColumnOnThePreferredSide)
{
    // Blocks over the cannon with their edges between the candidates (every
    // 2 pixels from the cannon); a column 3 pixels each side of a candidate.
    struct Case {
        const char* name;
        double back, block_left, block_right; // the block's span from the cannon's x
        double want;                          // the spot from the cannon's x
    };
    const Case cases[] = {
        {"back_dir -1 takes 40 left over 10 right", -1, -36, 6, -40},
        {"back_dir 1 takes 10 right", 1, -36, 6, 10},
        {"back_dir 0 takes the nearer, 10 right", 0, -36, 6, 10},
        {"back_dir 0 at equal distance goes right", 0, -16, 16, 20},
        {"free straight above stays", -1, 6, 30, 0},
        {"nothing free within the bounds stays", -1, -96, 96, 0},
    };
    for (const Case& c : cases) {
        CInstance* s = MakeCannon(kCannonX, kCannonY,
                                  {{&back_dir, c.back}, {&area_left, kCannonX - 80}, {&area_right, kCannonX + 80}});
        ASSERT_NE(s, nullptr);
        const double width = c.block_right - c.block_left;
        Place(game::obj_solid, kCannonX + (c.block_left + c.block_right) / 2, kCannonY - 60,
              {{&image_xscale, width / 16}});
        double got = 0;
        On(s, [&] {
            const Value search = find_spot;
            got = search(3, 100).Real() - kCannonX;
        });
        EXPECT_DOUBLE_EQ(got, c.want) << c.name;
        Clear();
    }
}

TEST_F(SlimeCannonTest, TheFreeHeightIsTheShotsRiseOrTheSetOne)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        double min, grav, want;
    };
    const Case cases[] = {
        {"the default shot at the player's gravity", -1, 0.3, 3.5 * 90 + 3.5 * 3.5 / 0.6},
        {"a set height", 100, 0.3, 100},
        {"a player without gravity: the rise alone, no division", -1, 0, 315},
    };
    for (const Case& c : cases) {
        CInstance* s = MakeCannon(kCannonX, kCannonY, {{&min_height, c.min}});
        ASSERT_NE(s, nullptr);
        On(p, [&] { grav = c.grav; });
        double got = 0;
        On(s, [&] {
            const Value h = shot_h;
            got = h().Real();
        });
        EXPECT_NEAR(got, c.want, 1e-9) << c.name;
        Clear();
    }
}

TEST_F(SlimeCannonTest, ItCarriesThePlayerToTheSpotWaitsAndFiresByItself)
{
    struct Case {
        const char* name;
        double wait;       // catch_wait
        int carry, fire;   // steps carrying; the step at the spot that fires
    };
    // 40 pixels left at 3 a step: 14 steps; a wait of 0.5 s fires in the
    // 31st step at the spot, one of 0 in the first.
    const Case cases[] = {{"a half-second wait", 0.5, 14, 31}, {"no wait", 0, 14, 1}};
    for (const Case& c : cases) {
        CInstance* p = MakePlayer(kCannonX, kCannonY);
        ASSERT_NE(p, nullptr);
        CInstance* s = MakeCannon(kCannonX, kCannonY, {{&hurts, false}, {&catch_wait, c.wait}, {&min_height, 100}});
        ASSERT_NE(s, nullptr);
        // A block that leaves the player's column (its half width and the
        // pad each side) free 40 to the left and 10 to the right, its edges
        // midway between the candidates.
        double half = 0;
        On(p, [&] { half = (Value(bbox_right) - Value(bbox_left)).Real() / 2 + 8; });
        const double left = -39 + half, right = 9 - half;
        Place(game::obj_solid, kCannonX + (left + right) / 2, kCannonY - 60, {{&image_xscale, (right - left) / 16}});
        Run(s, slime_update);
        On(s, [&] { ASSERT_DOUBLE_EQ(Value(slide_x).Real(), kCannonX - 40) << c.name; });
        int carried = 0;
        for (; carried < 30; ++carried) {
            double at = 0;
            On(s, [&] { at = Value(x).Real(); });
            if (at == kCannonX - 40) break;
            // Action while carried is refused.
            Run(s, fire_ze_cannons);
            On(s, [&] { EXPECT_FALSE(Value(launching).Truth()) << c.name; });
            Run(s, slime_update);
            double now_x = 0;
            On(s, [&] { now_x = Value(x).Real(); });
            EXPECT_EQ(now_x, std::max(at - 3, kCannonX - 40)) << c.name;
            // The player rides on the cannon.
            On(p, [&] {
                EXPECT_EQ(Value(x).Real(), now_x) << c.name;
                EXPECT_EQ(Value(y).Real(), kCannonY) << c.name;
            });
        }
        EXPECT_EQ(carried, c.carry) << c.name;
        int fired = 0;
        for (int step = 1; step <= 40 && fired == 0; ++step) {
            Run(s, slime_update);
            On(s, [&] {
                if (Value(launching).Truth()) fired = step;
            });
        }
        EXPECT_EQ(fired, c.fire) << c.name;
        On(s, [&] {
            EXPECT_EQ(Value(catch_timr).Real(), -1) << c.name;
            EXPECT_EQ(Value(cool_timr).Real(), 40) << c.name;
        });
        Clear();
        On(Manager(), [&] { game::core::movement::instance_destroy(game::obj_tumbo); });
    }
}

TEST_F(SlimeCannonTest, ActionAtTheSpotFiresAtOnceAndTheHoldEndsWithTheShot)
{
    CInstance* p = MakePlayer(kCannonX, kCannonY);
    ASSERT_NE(p, nullptr);
    CInstance* s = MakeCannon(kCannonX, kCannonY, {{&hurts, false}, {&min_height, 100}});
    ASSERT_NE(s, nullptr);
    Run(s, slime_update);
    Run(s, slime_update);
    On(s, [&] { EXPECT_EQ(Value(catch_timr).Real(), 29); });
    Run(s, fire_ze_cannons);
    On(s, [&] { EXPECT_TRUE(Value(launching).Truth()); });
    Run(s, slime_update);
    On(s, [&] {
        EXPECT_EQ(Value(catch_timr).Real(), -1);
        EXPECT_EQ(Value(cool_timr).Real(), 40);
    });
    Clear();
}

TEST_F(SlimeCannonTest, AHoldEndsWithThePlayersDeath)
{
    CInstance* p = MakePlayer(kCannonX, kCannonY);
    ASSERT_NE(p, nullptr);
    CInstance* s = MakeCannon(kCannonX, kCannonY, {{&hurts, false}, {&min_height, 100}});
    ASSERT_NE(s, nullptr);
    // A spot 40 to the left, so that the hold has a carry left.
    Place(game::obj_solid, kCannonX, kCannonY - 60, {{&image_xscale, 4}});
    Run(s, slime_update);
    On(s, [&] { ASSERT_GE(Value(catch_timr).Real(), 0); });
    // The player dies inside: no carry, no countdown, and the hold is let go.
    On(p, [&] { death_state = integer(1); });
    for (int i = 0; i < 5; ++i) Run(s, slime_update);
    double held_x = 0;
    On(s, [&] {
        EXPECT_EQ(Value(catch_timr).Real(), -1);
        EXPECT_FALSE(Value(loaded).Truth());
        held_x = Value(x).Real();
    });
    EXPECT_EQ(held_x, kCannonX) << "no carry while the player is dead";
    // Alive again far away: the cannon follows, never writes the player's
    // place, and never fires at a player that did not enter.
    On(p, [&] {
        death_state = integer(0);
        x = kCannonX + 300;
        y = kCannonY - 500;
        vspd = 0;
        state = Value(game::actor_state_normal);
    });
    for (int i = 0; i < 40; ++i) Run(s, slime_update);
    On(p, [&] { EXPECT_EQ(Value(x).Real(), kCannonX + 300); });
    On(s, [&] {
        EXPECT_FALSE(Value(launching).Truth());
        EXPECT_GT(Value(x).Real(), kCannonX);
    });
    Clear();
}

TEST_F(SlimeCannonTest, ItDripsBehindWhileMovingAndSpraysABurstWithTheShot)
{
    const auto drips = [&] {
        double n = 0;
        On(Manager(), [&] { n = slime_count(game::obj_slime_node).Real(); });
        return n;
    };
    // The burst: fire_drips whole drips from the mouth, in the step of the
    // shot; none without a drip object.
    struct Burst {
        Value drips_given, object;
        double want;
    };
    const Value node = game::obj_slime_node;
    for (const Burst& b : {Burst{Value(8), node, 8}, Burst{Value(2.7), node, 2}, Burst{Value(0), node, 0},
                           Burst{Value(8), Value(noone), 0}}) {
        CInstance* s = MakeCannon(kCannonX, kCannonY, {{&fire_drips, b.drips_given}, {&drip_obj, b.object}});
        ASSERT_NE(s, nullptr);
        // The travel aims the barrel every step; here it is aimed by hand.
        On(s, [&] {
            iangle = 90;
            launching = true;
            timr = 10;
        });
        Run(s, slime_fx);
        EXPECT_EQ(drips(), 0) << "not before the shot's step";
        On(s, [&] { timr = 11; });
        Run(s, slime_fx);
        EXPECT_EQ(drips(), b.want) << b.drips_given.Real();
        On(Manager(), [&] {
            for (int i = 0; i < slime_count(game::obj_slime_node).Int(); ++i) {
                const Value d = slime_find(game::obj_slime_node, i);
                EXPECT_DOUBLE_EQ(Value(d[fdamping].get()).Real(), 0.97);
                EXPECT_NEAR(Value(d[x].get()).Real(), kCannonX, 1e-3) << "the mouth, straight up";
                EXPECT_LT(Value(d[fvspd].get()).Real(), 0) << "thrown up the barrel";
            }
            game::core::movement::instance_destroy(game::obj_slime_node);
        });
        Clear();
    }

    // The trail: a move of 0.5 a step leaves none; faster, one every 6th
    // moving step, thrown back; standing still keeps the count.
    CInstance* s = MakeCannon(kCannonX, kCannonY);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 12; ++i) {
        On(s, [&] { x = Value(x) + 0.5; });
        Run(s, slime_fx);
    }
    EXPECT_EQ(drips(), 0) << "0.5 a step is standing still";
    for (int i = 0; i < 5; ++i) {
        On(s, [&] { x = Value(x) + 2; });
        Run(s, slime_fx);
    }
    EXPECT_EQ(drips(), 0);
    for (int i = 0; i < 4; ++i) Run(s, slime_fx);
    On(s, [&] { EXPECT_EQ(Value(drip_timr).Real(), 5) << "standing still keeps the count"; });
    On(s, [&] { x = Value(x) + 2; });
    Run(s, slime_fx);
    EXPECT_EQ(drips(), 1);
    On(Manager(), [&] {
        const Value d = slime_find(game::obj_slime_node, 0);
        EXPECT_DOUBLE_EQ(Value(d[fhspd].get()).Real(), -0.6) << "thrown back at 0.3 of the move";
        EXPECT_DOUBLE_EQ(Value(d[y].get()).Real(), kCannonY - 2);
        EXPECT_EQ(Value(d[timr].get()).Real(), 0);
        game::core::movement::instance_destroy(game::obj_slime_node);
    });
    Clear();
}

} // namespace

} // namespace slime_cannon_test
