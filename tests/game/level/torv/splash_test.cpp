// A torv surface's splash: the side an actor crosses, judged from where its
// box's centre lies and how it moves in the surface's frame, the crossing
// point on that side, and the fans of drops thrown from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "tests/game/level/torv/TorvGame.h"

namespace torv_test {
namespace splash {

using namespace kit;
namespace T = game::level::torv;

constexpr double kPi = std::numbers::pi;

Builtin instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"};

// instance_create_depth as it runs for a drop made inside a solid: the
// drop removes itself in its Create, and the caller gets it back gone.
TRoutine createOriginal = nullptr;
int madeGone = 0;

void CreateGone(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    createOriginal(result, self, other, argc, args);
    const Value made = Value::Copy(result);
    instance_destroy(made);
    if (!instance_exists(made).Truth()) ++madeGone;
}

struct DropsMadeInASolid {
    DropsMadeInASolid()
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("instance_create_depth", &id));
        Function_GetInfo(id, nullptr, &createOriginal, nullptr);
        Function_Replace("instance_create_depth", &CreateGone);
        madeGone = 0;
    }
    ~DropsMadeInASolid() { Function_Replace("instance_create_depth", createOriginal); }
};

class TorvSplashTest : public TorvGame {
protected:
    struct Drop {
        int32_t id;
        double x, y, fhspd, fvspd, fdamping, scaling_f, depth;
        bool shrink;
    };
    // The drops now in the room, oldest first.
    std::vector<Drop> Drops()
    {
        std::vector<Drop> out;
        On(Manager(), [&] {
            with(game::obj_water_node, [&] {
                out.push_back({Value(T::id).Int(), Value(T::x).Real(), Value(T::y).Real(), Value(T::fhspd).Real(),
                               Value(T::fvspd).Real(), Value(T::fdamping).Real(), Value(T::scaling_f).Real(),
                               Value(T::depth).Real(), Value(T::shrink).Truth()});
            });
        });
        std::sort(out.begin(), out.end(), [](const Drop& a, const Drop& b) { return a.id < b.id; });
        return out;
    }
    // The actor's box centre.
    std::pair<double, double> Centre(CInstance* actor)
    {
        return {(Get(actor, T::bbox_left) + Get(actor, T::bbox_right)) / 2,
                (Get(actor, T::bbox_top) + Get(actor, T::bbox_bottom)) / 2};
    }
    double Splash(CInstance* actor, CInstance* water, double hspd, double vspd, bool leaving, bool big = false)
    {
        double side = -1;
        On(actor, [&] {
            T::hspd = hspd;
            T::vspd = vspd;
            side = game::water_torv_splash(Ref(water), leaving, big).Real();
        });
        return side;
    }
};

TEST_F(TorvSplashTest, TheNearestSideTheActorMovesAcrossIsTheOneSplashed)
{
    // Box centres relative to a 80 by 16 surface's centre, with speeds.
    const struct {
        const char* what;
        double angle, xscale, yscale, pu, pv, hspd, vspd;
        bool leaving;
        double side, eu, ev, aim;
    } cases[] = {
        {"diving in from above", 0, 10, 2, 20, -10, 1, 5, false, 0, 20, -8, 90},
        {"coming out past the far end", 0, 10, 2, 45, 0, 3, 0, true, 3, 40, 0, 0},
        {"still: the nearest side", 0, 10, 2, 20, -10, 0, 0, false, 0, 20, -8, 90},
        {"still at the centre: the lower index of a tie", 0, 10, 2, 0, 0, 0, 0, false, 0, 0, -8, 90},
        {"still at a tall surface's centre: an end", 0, 1, 4, 0, 0, 0, 0, true, 2, -4, 0, 180},
        {"a speed within the tolerance is none", 0, 10, 2, 45, 0, 0.000001, 0, false, 3, 40, 0, 0},
        {"turned upright, through the top", 90, 10, 2, -10, 0, 5, 0, false, 0, -10, -8, 180},
        {"turned upright, out of the far end", 90, 10, 2, 45, 2, 0, -3, true, 3, 40, 2, 90},
    };
    for (const auto& c : cases) {
        CInstance* actor = Actor(400, -6000);
        const auto [cx, cy] = Centre(actor);
        // The surface placed so the centre lies at (pu, pv) in its frame.
        const double a = c.angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
        const double sx = cx - (c.pu * cs + c.pv * sn), sy = cy - (-c.pu * sn + c.pv * cs);
        CInstance* s = Surface(sx, sy, c.angle, c.xscale, c.yscale);
        EXPECT_EQ(Splash(actor, s, c.hspd, c.vspd, c.leaving), c.side) << c.what;
        const std::vector<Drop> drops = Drops();
        ASSERT_EQ(drops.size(), 8u) << c.what;
        const double wx = sx + c.eu * cs + c.ev * sn, wy = sy - c.eu * sn + c.ev * cs;
        for (const Drop& d : drops) {
            EXPECT_NEAR(d.x, wx, 1e-3) << c.what;
            EXPECT_NEAR(d.y, wy, 1e-3) << c.what;
        }
        // The small fan starts 60 degrees before its aim.
        const double first = std::atan2(-drops[0].fvspd, drops[0].fhspd) * 180 / kPi;
        EXPECT_NEAR(std::remainder(first - (c.aim - 60), 360), 0, 1e-3) << c.what;
        Clear();
    }
}

TEST_F(TorvSplashTest, ACandidateNearerByLessThanTheToleranceDoesNotWin)
{
    // Moving in down and right: the top and the start end are candidates,
    // the top 5 px away and the start end 5 px less a little.
    for (const auto& [shave, side] : {std::pair{1.0 / (1 << 17), 0.0}, std::pair{1.0 / (1 << 13), 2.0}}) {
        CInstance* actor = Actor(65, -6000);
        const auto [cx, cy] = Centre(actor);
        CInstance* s = Surface(cx + 35 + shave, cy + 3, 0, 10, 2);
        EXPECT_EQ(Splash(actor, s, 1, 1, false), side) << "shaved by " << shave;
        Clear();
    }
}

TEST_F(TorvSplashTest, TheFansOfEightAndElevenDrops)
{
    CInstance* actor = Actor(400, -6000);
    const double depth = Get(actor, T::depth);
    const struct {
        bool big;
        size_t count;
        double start, step, speed, damping, size;
    } fans[] = {{false, 8, 30, 15, 4, 0.95, 7}, {true, 11, 50, 80.0 / 11, 7, 0.86, 10}};
    for (const auto& f : fans) {
        On(actor, [&] { game::water_torv_burst(410, -6010, 90, f.big); });
        const std::vector<Drop> drops = Drops();
        ASSERT_EQ(drops.size(), f.count);
        for (size_t i = 0; i < drops.size(); ++i) {
            const Drop& d = drops[i];
            const double dir = (f.start + f.step * static_cast<double>(i)) * kPi / 180;
            EXPECT_NEAR(d.fhspd, f.speed * std::cos(dir), 1e-5) << "drop " << i;
            EXPECT_NEAR(d.fvspd, -f.speed * std::sin(dir), 1e-5) << "drop " << i;
            EXPECT_EQ(d.fdamping, f.damping);
            EXPECT_EQ(d.scaling_f, f.size);
            EXPECT_TRUE(d.shrink);
            EXPECT_EQ(d.depth, depth - 1);
            EXPECT_EQ(d.x, 410);
            EXPECT_EQ(d.y, -6010);
        }
        if (!f.big) {
            EXPECT_NEAR(drops[0].fhspd, 3.464, 1e-3);
            EXPECT_NEAR(drops[0].fvspd, -2, 1e-5);
            EXPECT_NEAR(std::atan2(-drops[7].fvspd, drops[7].fhspd) * 180 / kPi, 135, 1e-4);
        } else {
            EXPECT_NEAR(std::atan2(-drops[10].fvspd, drops[10].fhspd) * 180 / kPi, 122.7273, 1e-3);
        }
        On(Manager(), [] { instance_destroy(game::obj_water_node); });
    }
}

TEST_F(TorvSplashTest, DropsGoneInTheirCreateAreGivenNoLaunch)
{
    CInstance* actor = Actor(400, -6000);
    {
        const DropsMadeInASolid solid;
        EXPECT_EQ(RunOn(actor, [] { game::water_torv_burst(410, -6010, 90, true); }), "");
        EXPECT_EQ(madeGone, 11);
    }
    EXPECT_TRUE(Drops().empty());
}

} // namespace splash
} // namespace torv_test
