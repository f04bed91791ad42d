// The bonus onion and the onion stack on the program's one game. The bonus
// onion: collected by itself on its first update, 8 pixels an update towards
// the last HUD onion element, the minigame's multiplier raised once on
// arrival (none without a controller), the coin and the sparkle a frame
// later, no counter raised; removed on its way it counts one spawned onion;
// without a HUD element it waits; hits do nothing; the slime renderer's
// mask pass passes over it once it is gone. The stack: drawn to a player
// within 24 pixels or by any hit, then 15 % of the way an update.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/level/onions/collect/CollectGame.h"

namespace collect_test {

namespace {

using namespace kit;
using namespace game::level::collect_onions;

Var masks_v{"masks"}, WriteToSurface_v{"WriteToSurface"}, ui_root_v{"ui_root"}, ui_onions_v{"ui_onions"},
    refresh_v{"refresh"}, Tick_v{"Tick"};
Builtin array_contains{"array_contains"}, instance_destroy_b{"instance_destroy"};

class BonusOnionTest : public CollectGame {
protected:
    // A HUD onion element where the HUD's layout puts it: an element without
    // a sprite has a box only once it has been moved.
    CInstance* Hud(double px, double py)
    {
        CInstance* h = Place(game::obj_ui_base, 0, 0);
        if (h != nullptr) {
            On(h, [&] {
                x = px;
                y = py;
            });
        }
        return h;
    }
    CInstance* Controller()
    {
        CInstance* c = Place(game::MG_punching_controller, Sx - 400, Sy);
        if (c != nullptr) {
            On(c, [] {
                combo_multi = 0;
                // The scene's two counters are UI elements too: they stand
                // aside for records that take their upkeep and do nothing,
                // so the onion heads for the element the test places.
                instance_destroy_b(ui_root_v);
                instance_destroy_b(ui_onions_v);
                const Value idle = method(undefined, game::anon_40_1_40_fade_out);
                ui_root_v = Struct({{refresh_v, idle}, {Tick_v, idle}});
                ui_onions_v = Struct({{refresh_v, idle}, {Tick_v, idle}});
            });
        }
        return c;
    }
};

TEST_F(BonusOnionTest, FliesToTheHudAndRaisesTheMultiplierOnArrivalAlone)
{
    CInstance* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(Count(game::obj_ui_base), 0);
    CInstance* hud = Hud(Sx + 96, Sy + 72);
    ASSERT_NE(hud, nullptr);
    CInstance* b = Spawn(game::obj_onion_bonus, Sx, Sy);
    ASSERT_NE(b, nullptr);
    // A hit before its first update does nothing.
    On(b, [] { on_hit(0); });
    EXPECT_EQ(Num(b, death_state), 0);
    const std::vector<double> before = Tally();
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(b, death_state), 1);
    EXPECT_FALSE(Exists(InstanceById(Get(b, my_hurtbox).Int())));
    double px = Num(b, x), py = Num(b, y);
    int flown = 0;
    while (Num(b, death_state) == 1 && flown < 30) {
        ASSERT_TRUE(Frames(1));
        ++flown;
        const double nx = Num(b, x), ny = Num(b, y);
        // 8 pixels along the 3-4-5 line to the element.
        EXPECT_NEAR(nx - px, 6.4, 1e-3) << flown;
        EXPECT_NEAR(ny - py, 4.8, 1e-3) << flown;
        px = nx;
        py = ny;
        EXPECT_EQ(Num(controller, combo_multi), Num(b, death_state) == 2 ? 1 : 0) << flown;
    }
    ASSERT_EQ(Num(b, death_state), 2);
    EXPECT_EQ(Count(game::obj_onion_collect), 0) << "the sparkle comes with the next Begin Step";
    std::vector<double> played = SoundsOf([&] { ASSERT_TRUE(Frames(1)); });
    EXPECT_FALSE(Exists(b));
    EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_coin.index)), 1);
    EXPECT_EQ(Count(game::obj_onion_collect), 1);
    EXPECT_EQ(Num(controller, combo_multi), 1);
    EXPECT_EQ(Since(before), "0 0 0 0");
}

TEST_F(BonusOnionTest, ArrivesWithoutAControllerAndWaitsWithoutAHud)
{
    CInstance* hud = Hud(Sx + 40, Sy);
    CInstance* b = Spawn(game::obj_onion_bonus, Sx, Sy);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 10 && Exists(b); ++i) ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Exists(b)) << "arrived and gone, nothing to raise";
    On(Manager(), [] { instance_destroy(game::obj_ui_base); });
    CInstance* waiting = Spawn(game::obj_onion_bonus, Sx, Sy);
    ASSERT_TRUE(Frames(10));
    EXPECT_EQ(Num(waiting, death_state), 1);
    EXPECT_EQ(Num(waiting, x), Sx);
    EXPECT_EQ(Num(waiting, hspd), 0);
}

TEST_F(BonusOnionTest, RemovedOnItsWayCountsOneSpawnedOnionAndTheMaskPassSkipsIt)
{
    CInstance* b = Spawn(game::obj_onion_bonus, Sx, Sy);
    ASSERT_NE(b, nullptr);
    const Value entry = Id(b);
    ASSERT_TRUE(Frames(2));
    ASSERT_EQ(Num(b, death_state), 1);
    const std::vector<double> before = Tally();
    On(Manager(), [&] { instance_destroy(entry); });
    EXPECT_EQ(Since(before), "1 0 1 0");
    On(Manager(), [&] {
        using namespace game::core::manager;
        const Value renderer = slime_controls;
        EXPECT_TRUE(array_contains(renderer[masks_v], entry).Truth()) << "kept to the room's end";
        renderer[WriteToSurface_v](cam_x, cam_y);
    });
}

class OnionStackTest : public CollectGame {};

TEST_F(OnionStackTest, DrawnToANearPlayerOrByAnyHitThenFifteenPercentAnUpdate)
{
    // A level already complete: the pickups bring out no Swumbo, whose
    // transformation would hold the game for a while.
    On(Manager(), [] { game::core::manager::level_complete = true; });
    CInstance* p = MakePlayer(Sx, Sy);
    ASSERT_NE(p, nullptr);
    const double px = Num(p, x), py = Num(p, y);
    // Beyond the pull: it rests. Within it: it comes.
    CInstance* far = PlaceActor(game::obj_onion_stack, Sx + 60, Sy);
    CInstance* near = PlaceActor(game::obj_onion_stack, Sx - 24, Sy - 6);
    CInstance* struck = PlaceActor(game::obj_onion_stack, Sx, Sy + 80);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(struck, nullptr);
    const Value someone = Id(far);
    On(struck, [&] {
        hit_owner = someone;
        on_hit(0);
    });
    EXPECT_FALSE(Exists(InstanceById(Get(struck, my_hurtbox).Int())));
    const std::vector<double> before = Tally();
    double sx = Num(struck, x), sy = Num(struck, y);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Frames(1));
        sx += (px - sx) * 0.15;
        sy += (py - sy) * 0.15;
        // Positions are kept in single precision.
        EXPECT_NEAR(Num(struck, x), sx, 1e-3);
        EXPECT_NEAR(Num(struck, y), sy, 1e-3);
    }
    EXPECT_EQ(Num(far, x), Sx + 60);
    EXPECT_FALSE(Truth(far, attracting));
    EXPECT_TRUE(Truth(near, attracting));
    for (int i = 0; i < 40 && (Exists(struck) || Exists(near)); ++i) ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Exists(near)) << "drawn in and collected";
    EXPECT_FALSE(Exists(struck));
    EXPECT_EQ(Since(before), "1000 1000 0 0");
}

} // namespace

} // namespace collect_test
