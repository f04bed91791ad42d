// Tumbo's swim state on the grind rails' shared boot: a swimmer placed in
// open plain or torv water (a blower where a case asks), stepped with given
// input and compared step by step with the independent model beside this
// file; then each way out of the state as a table.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/core/player_skim/SkimGame.h"
#include "tests/game/core/player_swim/SwimNames.h"

namespace swim_test {

using namespace kit;
namespace R = game::level::rails;
using skim_test::kHigh;

namespace {


// The water about this point, big enough that no case swims out of it.
constexpr double kSCx = 6000, kSCy = kHigh, kSW = 1600, kSH = 800;

// One step's input.
struct Input {
    // h and v are the stick's axes and dir its heading in degrees. Nothing derives dir from the
    // other two, so each input must spell out all three consistently. Up is v = -1 with dir 90, as
    // y grows downwards.
    double h, v, dir;
    bool pressed, held;
};

std::vector<Input> Repeat(const Input& in, int n)
{
    return std::vector<Input>(static_cast<size_t>(n), in);
}

// Takes a by value, so the caller's list stays as it was. Then({kPressRight}, Repeat(kHoldRight,
// 50)) gives 51 steps with the press on the first alone.
std::vector<Input> Then(std::vector<Input> a, const std::vector<Input>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// kIdle and kRight share dir 0 and differ only in h. A press also sets held, and a dash is kept up
// by following it with the matching hold.
const Input kIdle{0, 0, 0, false, false}, kRight{1, 0, 0, false, false}, kLeft{-1, 0, 180, false, false},
    kPressRight{1, 0, 0, true, true}, kHoldRight{1, 0, 0, false, true}, kPressUp{0, -1, 90, true, true},
    kHoldUp{0, -1, 90, false, true};

} // namespace

// Water has to run before Swimmer, which takes its pool_type from water_.
class SwimStateTest : public skim_test::SkimGame {
protected:
    // The water of the kind about (kSCx, kSCy), turned by angle (torv only).
    CInstance* Water(bool torv, double angle = 0)
    {
        CInstance* w = Body(torv ? Value(game::obj_water_torv) : Value(game::obj_water), kSCx, kSCy, kSW, kSH);
        if (torv) On(w, [&] { R::image_angle = angle; });
        water_ = w;
        return w;
    }
    // The push (bx, by) goes into xspd_max and yspd_max. The scales, here 100 by 50, are worked
    // out from the water's size, so a resized pool resizes the blower too.
    CInstance* Blower(double bx, double by)
    {
        CInstance* b = Place(game::obj_water_blower, kSCx, kSCy);
        On(b, [&] {
            R::sprite_index = game::spr_solid;
            R::mask_index = game::spr_solid;
            image_xscale = kSW / 16;
            image_yscale = kSH / 16;
            xspd_max = bx;
            yspd_max = by;
        });
        return b;
    }
    // A cruising swimmer at (px, py) in the swim state.
    CInstance* Swimmer(double px, double py, double heading, double ys, double hs = 0, double vs = 0)
    {
        CInstance* p = Player(px, py);
        On(p, [&] {
            iangle = heading;
            yscale = ys;
            R::hspd = hs;
            R::vspd = vs;
            swmspd = 2;
            stimr = 0;
            swmdash = false;
            timr = 0;
            acc = 0.1;
            ispeed = 0.4;
            my_hitbox = noone;
            // The water it entered, as the entry leaves it.
            pool_type = Ref(water_);
            R::state = Value(game::actor_state_swim);
        });
        return p;
    }
    // Writes all five inputs each time, so no press is left over from the step before.
    void Feed(CInstance* p, const Input& in)
    {
        On(p, [&] {
            j_hor = in.h;
            j_ver = in.v;
            j_dir = in.dir;
            j_action_pressed = in.pressed;
            j_action_held = in.held;
        });
    }
    CInstance* water_ = nullptr;

    bool Is(CInstance* p, const Script& fn)
    {
        bool is = false;
        On(p, [&] { is = Value(R::state) == Value(fn); });
        return is;
    }
};

// The swimmer in open water against the model, per step.
TEST_F(SwimStateTest, FollowsTheModelStepByStep)
{
    // A torv flow can be followed both ways: with flow 20, heading 80 is 60 degrees from 20 and
    // 120 from 200, so it turns to 20, while heading 170 is only 30 from 200.
    const struct {
        const char* what;
        bool torv;
        double flow;   // the torv surface's heading
        double bx, by; // a blower's push, when either is not 0
        double heading, ys, hs, vs;
        std::vector<Input> steps;
    } cases[] = {
        {"idle at 45 turns 7.5 a step to 0", false, 0, 0, 0, 45, 1, 0, 0, Repeat(kIdle, 10)},
        {"idle at 90 facing right turns to 0", false, 0, 0, 0, 90, 1, 0, 0, Repeat(kIdle, 4)},
        {"idle at 90 facing left turns to 180", false, 0, 0, 0, 90, -1, 0, 0, Repeat(kIdle, 4)},
        {"steering left from moving right", false, 0, 0, 0, 0, 1, 2, 0, Repeat(kLeft, 30)},
        {"a held dash: 18 steps at 10, the decay, cruising again", false, 0, 0, 0, 0, 1, 0, 0,
         Then({kPressRight}, Repeat(kHoldRight, 50))},
        {"a dash let go after 3 steps decays at once", false, 0, 0, 0, 0, 1, 0, 0,
         Then(Then({kPressRight}, Repeat(kHoldRight, 2)), Repeat(kRight, 30))},
        {"pressing again during a dash does nothing", false, 0, 0, 0, 0, 1, 0, 0,
         Then(Then({kPressRight}, Repeat(kPressRight, 5)), Repeat(kHoldRight, 10))},
        {"a dash turning up turns slowly", false, 0, 0, 0, 0, 1, 0, 0, Then({kPressUp}, Repeat(kHoldUp, 30))},
        {"torv cruising: 3 a step", true, 0, 0, 0, 0, 1, 0, 0, Repeat(kRight, 30)},
        {"torv idle lines up with its flow", true, 20, 0, 0, 80, 1, 0, 0, Repeat(kIdle, 20)},
        {"torv idle takes the nearer way along its flow", true, 20, 0, 0, 170, -1, 0, 0, Repeat(kIdle, 20)},
        {"a blower pushing with the swimmer is capped at 6", false, 0, 5, 0, 0, 1, 0, 0, Repeat(kRight, 60)},
        {"... at 7.5 in torv water", true, 0, 6, 0, 0, 1, 0, 0, Repeat(kRight, 60)},
        {"a blower cancelling the torv target leaves it at rest", true, 0, 3, 0, 180, -1, 0, 0,
         Repeat(kLeft, 20)},
        {"a dash ignores the blower", false, 0, 0, 4, 0, 1, 0, 0, Then({kPressRight}, Repeat(kHoldRight, 10))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Water(c.torv, c.flow);
        if (c.bx != 0 || c.by != 0) Blower(c.bx, c.by);
        // Starting 300 left of the centre leaves room to the right: 60 steps at the highest cap,
        // 7.5, cover 450 px and end 150 past the centre, well short of the edge at 800.
        const double x0 = kSCx - 300, y0 = kSCy;
        CInstance* p = Swimmer(x0, y0, c.heading, c.ys, c.hs, c.vs);
        std::ostringstream in;
        // kPressRight becomes "1,0,0,1,1;".
        for (const Input& s : c.steps) {
            in << s.h << ',' << s.v << ',' << s.dir << ',' << (s.pressed ? 1 : 0) << ',' << (s.held ? 1 : 0) << ';';
        }
        std::ostringstream num;
        // 17 digits carry a double through text unchanged. Emptying the stream with str("") keeps
        // this precision.
        num.precision(17);
        auto arg = [&](const char* k, double v) {
            num.str("");
            num << k << '=' << v;
            return num.str();
        };
        // The model gets the start and all inputs at once and none of the game's results. What
        // Swimmer fixes itself, such as swmspd 2 and acc 0.1, is not passed, so a change there
        // must be matched in the model.
        std::istringstream model(manager_test::RunModel(
            "player_swim/swim_model.py",
            {c.torv ? "water=torv" : "water=plain", arg("flow", c.flow), arg("bx", c.bx), arg("by", c.by),
             arg("x", x0), arg("y", y0), arg("hspd", c.hs), arg("vspd", c.vs), arg("iangle", c.heading),
             arg("yscale", c.ys), "steps=" + in.str()}));
        size_t n = 0;
        for (std::string line; std::getline(model, line); ++n) {
            // Guards the index into c.steps should the model print too many lines; the count after
            // the loop catches too few.
            ASSERT_LT(n, c.steps.size());
            SCOPED_TRACE("step " + std::to_string(n + 1));
            double want[10];
            std::istringstream fields(line);
            for (double& w : want) fields >> w;
            // Fails when a line holds fewer than ten readable numbers.
            ASSERT_TRUE(fields) << line;
            Feed(p, c.steps[n]);
            Step(p);
            ASSERT_TRUE(Is(p, game::actor_state_swim));
            // The order here, in names and in the model's columns must be the same.
            const double got[] = {Get(p, R::x),   Get(p, R::y),      Get(p, R::hspd), Get(p, R::vspd),
                                  Get(p, iangle), Get(p, yscale),    Get(p, swmspd),  Get(p, stimr),
                                  Get(p, timr),   Get(p, swmdash)};
            const char* names[] = {"x",      "y",     "hspd", "vspd",   "iangle", "yscale",
                                   "swmspd", "stimr", "timr", "swmdash"};
            // Angles are compared as plain numbers, so 360 against 0 would fail: both sides must
            // wrap alike.
            for (int i = 0; i < 10; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << names[i];
            // Later steps would only repeat the first difference. The break skips ++n, so the
            // count check below fails as well.
            if (HasFailure()) break;
        }
        EXPECT_EQ(n, c.steps.size());
        ClearAll();
        // HasFailure stays true for the rest of the test, so any further case would stop after its
        // first step.
        if (HasFailure()) break;
    }
}

} // namespace swim_test
