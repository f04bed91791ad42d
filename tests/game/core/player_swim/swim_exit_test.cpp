// The ways out of Tumbo's swim state: leaving plain water, slime and torv
// surfaces while cruising (splash, hop) or dashing (a dash out), out of a
// body destroyed since, dashing onto holes, and the rebound off a wall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/core/player_skim/SkimGame.h"
#include "tests/game/core/player_swim/SwimNames.h"

namespace swim_test {

using namespace kit;
namespace R = game::level::rails;
using skim_test::kHigh;

namespace {


constexpr double kECx = 7000, kECy = kHigh, kEW = 480, kEH = 320;

} // namespace

class SwimExitTest : public skim_test::SkimGame {
protected:
    CInstance* Water(const Value& kind, double angle = 0)
    {
        // A torv surface keeps its own mask, which its sides' geometry
        // matches: 8 px per unit of scale.
        CInstance* w = kind == Value(game::obj_water_torv) ? Surface(kECx, kECy, angle, kEW / 8, kEH / 8)
                                                           : Body(kind, kECx, kECy, kEW, kEH);
        water_ = w;
        return w;
    }
    CInstance* Swimmer(double px, double py, double heading, double hs, double vs, bool dash)
    {
        CInstance* p = Player(px, py);
        On(p, [&] {
            iangle = heading;
            yscale = 1;
            R::hspd = hs;
            R::vspd = vs;
            swmspd = dash ? 10 : 2;
            stimr = dash ? 3 : 0;
            swmdash = dash;
            timr = 0;
            acc = 0.1;
            ispeed = 0.4;
            my_hitbox = noone;
            // Steered along its heading, so that the step does not turn it.
            j_hor = 1;
            j_ver = 0;
            j_dir = heading;
            j_action_pressed = false;
            j_action_held = dash;
            pool_type = water_ != nullptr ? Ref(water_) : Value(noone);
            R::state = Value(game::actor_state_swim);
        });
        return p;
    }
    CInstance* water_ = nullptr;

    std::string State(CInstance* p)
    {
        std::string name = "other";
        On(p, [&] {
            const Value s = R::state;
            if (s == Value(game::actor_state_swim)) name = "swim";
            if (s == Value(game::actor_state_normal)) name = "normal";
            if (s == Value(game::actor_state_dash)) name = "dash";
            if (s == Value(game::tumbo_state_exit_dig)) name = "exit_dig";
        });
        return name;
    }
    double Count(const Value& object)
    {
        double n = 0;
        OnManager([&] { n = instance_number(object).Real(); });
        return n;
    }
};

// Leaving the water by kind and sub-state: the next state, the speeds it
// leaves with, the debris and the swim fields reset.
TEST_F(SwimExitTest, LeavingTheWater)
{
    const double top = kECy - kEH / 2;
    const double r50 = 50 * M_PI / 180;
    // The top edge's middle of a surface turned by 50 degrees, and a point
    // 5 px beyond it, where the box still touches but the lifted one not;
    // the swimmer heads up-left (a dash up) and moves out along the normal
    // (whose dash, 140, goes left).
    const double nx = std::cos(r50 + M_PI / 2), ny = -std::sin(r50 + M_PI / 2);
    const struct {
        const char* what;
        int kind; // 0 plain, 1 slime, 2 torv, 3 torv standing on end, 4 torv at 50 degrees
        double px, py, heading, hs, vs;
        bool dash;
        const char* state;
        double hspd, vspd; // after the step's move; NAN: only its sign counts, given by the other
        const char* debris; // "water", "slime" or "-"
    } cases[] = {
        {"cruising out of plain water hops", 0, kECx, top + 4, 90, 0, -2, false, "normal", 0, -4, "water"},
        {"cruising out of slime hops", 1, kECx, top + 4, 90, 0, -2, false, "normal", 0, -4, "slime"},
        {"cruising out of a torv top: (3, 1) to (3, -4)", 2, kECx, top + 4, 0, 3, 1.15, false, "normal", 3, -4,
         "-"},
        {"dashing out of plain water dashes up", 0, kECx, top + 4, 0, 3, -3, true, "dash", 0, -1, "water"},
        {"dashing out of a torv top dashes along its outward way", 4, kECx + nx * (kEH / 2 + 5),
         kECy + ny * (kEH / 2 + 5), 100, 3 * nx, 3 * ny, true, "dash", -1, 0, "-"},
        {"dashing out of a torv end dashes the heading", 3, kECx, kECy - kEW / 2 + 4, 0, 3, -3, true, "dash", 1, 0,
         "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Value kinds[] = {game::obj_water, game::obj_slime_pool, game::obj_water_torv, game::obj_water_torv,
                               game::obj_water_torv};
        const double angles[] = {0, 0, 0, 90, 50};
        Water(kinds[c.kind], angles[c.kind]);
        CInstance* p = Swimmer(c.px, c.py, c.heading, c.hs, c.vs, c.dash);
        OnManager([] { pause_frames = -1; });
        ResetShake();
        const double water0 = Count(game::obj_water_node), slime0 = Count(game::obj_slime_node);
        Step(p);
        EXPECT_EQ(State(p), c.state);
        const double hs = Get(p, R::hspd), vs = Get(p, R::vspd);
        if (c.state == std::string("normal")) {
            EXPECT_NEAR(hs, c.hspd, 1e-4);
            EXPECT_NEAR(vs, c.vspd, 1e-4);
        } else {
            // The dash's speed is its own; only the way it goes counts.
            EXPECT_EQ(c.hspd > 0 ? 1 : c.hspd < 0 ? -1 : 0, hs > 0.5 ? 1 : hs < -0.5 ? -1 : 0) << hs;
            EXPECT_EQ(c.vspd > 0 ? 1 : c.vspd < 0 ? -1 : 0, vs > 0.5 ? 1 : vs < -0.5 ? -1 : 0) << vs;
        }
        EXPECT_EQ(Get(p, iangle), 0);
        EXPECT_EQ(Get(p, yscale), 1);
        EXPECT_EQ(Get(p, swmspd), 2);
        EXPECT_EQ(Get(p, stimr), 0);
        EXPECT_FALSE(Value(Get(p, swmdash)).Truth());
        EXPECT_EQ(Shake(), std::make_pair(4.0, 2.0));
        double frames = 0;
        OnManager([&] { frames = Value(pause_frames).Real(); });
        EXPECT_EQ(frames, 4);
        const std::string debris = Count(game::obj_water_node) > water0   ? "water"
                                   : Count(game::obj_slime_node) > slime0 ? "slime"
                                                                          : "-";
        if (c.kind < 2) {
            EXPECT_EQ(debris, c.debris);
        }
        ClearAll();
        if (HasFailure()) break;
    }
}

// The water the swimmer remembers was destroyed: it still leaves, with no
// debris and no read of the destroyed body.
TEST_F(SwimExitTest, LeavingAWaterDestroyedSince)
{
    CInstance* w = Water(game::obj_water);
    CInstance* p = Swimmer(kECx, kECy - kEH, 90, 0, -2, false);
    const Value water = Ref(w);
    OnManager([&] { instance_destroy(water); });
    On(p, [&] { pool_type = water; });
    const double water0 = Count(game::obj_water_node);
    Step(p);
    EXPECT_EQ(State(p), "normal");
    EXPECT_NEAR(Get(p, R::vspd), -4, 1e-4);
    EXPECT_EQ(Count(game::obj_water_node), water0);
}

// A dash onto an exit opening one pixel below drops into it, centred on it;
// a cruising swimmer over it swims on.
TEST_F(SwimExitTest, DashingOntoHoles)
{
    for (bool dash : {false, true}) {
        SCOPED_TRACE(dash ? "dashing" : "cruising");
        Water(game::obj_water);
        CInstance* hole = Place(game::obj_exit_opening, kECx + 37, kECy + 16);
        On(hole, [] {
            R::sprite_index = game::spr_solid;
            R::mask_index = game::spr_solid;
        });
        CInstance* p = Swimmer(kECx + 30, kECy, 0, 0, 0, dash);
        Step(p);
        if (dash) {
            EXPECT_EQ(State(p), "exit_dig");
            EXPECT_EQ(Get(p, R::hspd), 0);
            EXPECT_EQ(Get(p, R::vspd), 4);
            EXPECT_EQ(Get(p, R::x), (Get(hole, R::bbox_left) + Get(hole, R::bbox_right)) / 2);
        } else {
            EXPECT_EQ(State(p), "swim");
        }
        ClearAll();
    }
}

// A dash that catches a rail ends the step there: the rail's state takes
// over and the frame the catch set is not animated on.
TEST_F(SwimExitTest, ADashCatchingARailEndsTheStep)
{
    Water(game::obj_water);
    Arc(kECx - 60, kECy, 0, 0, 48, 4);
    CInstance* p = Swimmer(kECx - 30, kECy - 10, 0, 3, 0, true);
    On(p, [] { ispeed = 1; });
    Step(p);
    EXPECT_EQ(StateName(p), "grind_torv");
    EXPECT_EQ(Get(p, iindex), 0);
}

// A swimmer driven head-on into a wall it touches leaves it at about 2.2 a
// step, whatever its speed.
TEST_F(SwimExitTest, ReboundsOffAWall)
{
    for (double speed : {2.0, 5.0}) {
        SCOPED_TRACE(speed);
        Water(game::obj_water);
        CInstance* wall = Place(game::obj_solid, kECx + 48, kECy);
        CInstance* p = Swimmer(kECx + 32, kECy, 0, speed, 0, false);
        (void)wall;
        Step(p);
        EXPECT_LT(Get(p, R::hspd), 0);
        EXPECT_NEAR(Get(p, R::hspd), -2.2, 0.05);
        EXPECT_EQ(State(p), "swim");
        ClearAll();
    }
}

} // namespace swim_test
