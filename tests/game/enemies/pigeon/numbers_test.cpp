// The pigeons' numbers in one table: the coop's launches at frames 0, 76,
// 152 and 228 and its 200-frame reload, the general's strict 12-tile
// adoption and its perch pulses of an eighth, and the egg's shake redrawn on
// updates 14, 28 and 42 and its fall (0.1 a frame up to 3, turning up to 12
// degrees a frame).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/enemies/pigeon/PigeonGame.h"

namespace pigeon_test {

namespace {

using namespace kit;
using namespace game::enemies::pigeon;

Builtin distance_to_object_b{"distance_to_object"};

} // namespace

TEST_F(PigeonTest, TheCoopsTheGeneralsAndTheEggsNumbers)
{
    // The coop: a player staying in range draws a pigeon on frames 0, 76,
    // 152 and 228; the last launch's frame turns to awaiting the reload.
    {
        CInstance* c = Enemy(game::obj_pigeonnier, Sx, Sy);
        ASSERT_NE(c, nullptr);
        CInstance* p = Player(Sx + 20, Sy - 60);
        std::vector<int> launches;
        double shots = 4;
        for (int f = 0; f <= 228; ++f) {
            Call(c);
            const double now = Num(c, current_shots);
            if (now != shots) launches.push_back(f);
            shots = now;
            EXPECT_EQ(StateIs(c, await_reload_state), f == 228) << "frame " << f;
        }
        EXPECT_EQ(launches, (std::vector<int>{0, 76, 152, 228}));
        // The reload by the coop alone: needs_reload reads true after each
        // of the first 199 frames, and the 200th completes the charge.
        int waited = 0;
        while (StateIs(c, await_reload_state) && waited < 400) {
            Call(c);
            ++waited;
            if (StateIs(c, await_reload_state)) {
                EXPECT_TRUE(Truth(c, needs_reload)) << "frame " << waited;
            }
        }
        EXPECT_EQ(waited, 200);
        EXPECT_TRUE(StateIs(c, reload_state));
        EXPECT_FALSE(Truth(c, needs_reload));
        EXPECT_EQ(Num(c, charge_percent), 0);
        // A reload_time of 0 never charges by itself; a charge already full
        // completes in the first frame.
        On(c, [] {
            reload_time = 0;
            state = await_reload_state;
        });
        Call(c, 300);
        EXPECT_TRUE(StateIs(c, await_reload_state));
        On(c, [] { charge_percent = 1; });
        Call(c);
        EXPECT_TRUE(StateIs(c, reload_state));
        On(Manager(), [&] {
            instance_destroy(Id(p));
            instance_destroy(Id(c));
            instance_destroy(game::obj_squabber_missile);
        });
    }

    // The general's adoption: box to box, strictly less than 12 tiles.
    {
        struct Case {
            double gap;
            bool adopted;
        };
        for (const Case k : {Case{12, false}, Case{11.9375, true}, Case{0, true}}) {
            SCOPED_TRACE(k.gap);
            CInstance* c = Enemy(game::obj_pigeonnier, Sx + 100, Sy);
            CInstance* g = Place(game::obj_pigeonnier_general, Sx - 300, Sy - 24);
            ASSERT_NE(g, nullptr);
            // The coop moved right so that its box lies the gap from the
            // general's, as distance_to_object measures it.
            double d = 0;
            On(g, [&] { d = distance_to_object_b(Id(c)).Real(); });
            On(c, [&] {
                x = Value(x) + (k.gap * tile_ - d);
                xstart = x;
            });
            On(g, [&] { d = distance_to_object_b(Id(c)).Real(); });
            ASSERT_EQ(d, k.gap * tile_);
            On(g, [] { ini(); });
            EXPECT_EQ(Num(g, roost_count), k.adopted ? 1 : 0);
            On(Manager(), [&] {
                instance_destroy(Id(g));
                instance_destroy(Id(c));
                instance_destroy(game::obj_squabber_missile);
            });
        }
    }

    // A perch pulse on a real coop awaiting its reload: an eighth on top of
    // the coop's own 1/200 a frame.
    {
        CInstance* c = Enemy(game::obj_pigeonnier, Sx, Sy);
        On(c, [] {
            current_shots = 0;
            state = await_reload_state;
        });
        Call(c, 10);
        CInstance* g = Enemy(game::obj_pigeonnier_general, Sx, Sy - 48 + 12);
        On(g, [&] {
            roost_at = Id(c);
            state = roost_at_pigeonnier_state;
        });
        Call(g);
        EXPECT_NEAR(Num(c, charge_percent), 10.0 / 200 + 0.125, 1e-9);
        Call(c);
        EXPECT_NEAR(Num(c, charge_percent), 11.0 / 200 + 0.125, 1e-9);
        On(Manager(), [&] {
            instance_destroy(Id(g));
            instance_destroy(Id(c));
            instance_destroy(game::obj_squabber_missile);
        });
    }

    // The egg's shake: 0 for the first 13 updates, drawn anew on the 14th,
    // 28th and 42nd within ±1 and ±3 whole pixels.
    {
        CInstance* e = Enemy(game::obj_squabber_bomba, Sx, Sy - 100);
        ASSERT_NE(e, nullptr);
        std::vector<int> redrawn;
        for (int u = 1; u <= 50; ++u) {
            Call(e);
            if (Num(e, timr) == 0) redrawn.push_back(u);
            const double ox = Num(e, xoff), oy = Num(e, yoff);
            if (u < 14) {
                EXPECT_EQ(ox, 0);
                EXPECT_EQ(oy, 0);
            }
            EXPECT_TRUE(ox == -1 || ox == 0 || ox == 1) << ox;
            EXPECT_TRUE(oy >= -3 && oy <= 3 && oy == static_cast<int>(oy)) << oy;
        }
        EXPECT_EQ(redrawn, (std::vector<int>{14, 28, 42}));

        // The fall from rest: 0.1 more a frame up to 3, a turn of 4 degrees
        // per unit of speed, so at most 12 a frame.
        On(e, [] { drop(); });
        double v = 0, angle = 0, fy = Num(e, y);
        for (int u = 1; u <= 40; ++u) {
            Call(e);
            v = std::min(v + 0.1, 3.0);
            angle += 4 * v;
            fy = F32(fy + v);
            EXPECT_NEAR(Num(e, vspd), v, 1e-9) << "update " << u;
            EXPECT_NEAR(Num(e, iangle), angle, 1e-6) << "update " << u;
            EXPECT_NEAR(Num(e, y), fy, 1e-3) << "update " << u;
        }
        EXPECT_EQ(Num(e, vspd), 3);
    }
}

} // namespace pigeon_test
