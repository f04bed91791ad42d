// The cannon's travel and aiming, step by step against a python3 model of
// the travel states: the defaults' full turn per leg, the swing, the
// straight, wave and circle legs, the rests, and the four ways a button and
// moves_both_ways drive a leg. The main phase's call is made directly, one a
// step, with the button's bus evaluated before each as the manager's step
// leaves it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/game/level/cannon/CannonGame.h"

namespace cannon_test {

namespace {

using namespace kit;
using namespace game::level::cannon;

// The state is the one in force as the step begins, while the place and angle are those after it;
// Run records the game's steps this way to match the model's lines.
struct Step {
    double x, y, angle;
    std::string state;
};

Step Parse(const std::string& line)
{
    // Fields are read by position, so the model has to print x, y, angle and state in this order,
    // separated by blanks.
    std::istringstream in(line);
    Step s;
    in >> s.x >> s.y >> s.angle >> s.state;
    return s;
}

// Angles compare round the circle: the game's single-precision curve may
// land a whole turn a hair either side of 360.
double AngleGap(double a, double b)
{
    // The remainder drops whole turns, and the shorter way round is taken: 359.9995 against 0.0002
    // differs by 359.9993, which gives a gap of 0.0007.
    const double d = std::fmod(std::fabs(a - b), 360);
    return std::min(d, 360 - d);
}

class TravelTest : public CannonGame {
protected:
    // The same set-up is written twice, as game variables in vars and as the model's arguments in
    // model. A change to one needs the same change in the other, or the two travel differently.
    struct Case {
        const char* name;
        Vars vars;
        std::vector<std::string> model;
        int steps;
        // The button: none, or a cannon whose "pressed" the reads drive.
        bool button = false;
        // One character for each step, '1' where the cannon's trigger test holds; the last
        // character stands for all steps beyond the string's end.
        std::string reads = "0";
        bool negated = false; // the cannon reads "!pressed"
    };

    // Runs the case and returns the game's steps; fails where the model's differ.
    std::vector<Step> Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        // A copy, since the button's id is known only once it has been placed and the case itself
        // is const.
        Vars vars = c.vars;
        CInstance* button = nullptr;
        if (c.button) {
            button = PlaceCannon(kX - 400, kY, {{&rotation_amt, 0}});
            vars.push_back({&button_inst, instance_ref(button->m_ID)});
            if (c.negated) vars.push_back({&trigger, Value("!pressed"_s)});
        }
        CInstance* cannon = PlaceCannon(kX, kY, vars);
        std::vector<std::string> args = c.model;
        args.push_back("x=" + std::to_string(kX));
        args.push_back("y=" + std::to_string(kY));
        args.push_back("steps=" + std::to_string(c.steps));
        if (c.button) {
            args.push_back("button=1");
            args.push_back("reads=" + c.reads);
        }
        const std::vector<std::string> model = TravelModel(args);
        // A short output is reported here without ending the run; the loop below is bounded by the
        // model's size too, so it compares only the lines there are.
        EXPECT_EQ(model.size(), static_cast<size_t>(c.steps));
        std::vector<Step> game;
        int reported = 0;
        for (int i = 0; i < c.steps && i < static_cast<int>(model.size()); ++i) {
            if (button != nullptr) {
                const bool pressed = (i < static_cast<int>(c.reads.size()) ? c.reads[i] : c.reads.back()) == '1';
                // The reads describe what the cannon's test yields, not the button. For a negated
                // case, '1' means "!pressed" holds, so loaded becomes true != true, which is
                // false.
                EXPECT_EQ(RunOn(button, [&] { loaded = pressed != c.negated; }), "");
                // No frames run in this loop, so the bus is evaluated by hand; otherwise the
                // cannon would not see the value of loaded just set.
                EvaluateSignals();
            }
            Step s;
            // Taken before the move, which may itself switch the cannon to its next state.
            s.state = TravelState(cannon);
            MoveStep(cannon);
            s.x = Num(cannon, x);
            s.y = Num(cannon, y);
            s.angle = Num(cannon, iangle);
            game.push_back(s);
            const Step m = Parse(model[i]);
            const bool same = std::fabs(s.x - m.x) < 0.02 && std::fabs(s.y - m.y) < 0.02 &&
                              AngleGap(s.angle, m.angle) < 0.001 && s.state == m.state;
            // Reports the first three differing steps of a case at most, since one early slip
            // tends to shift all that follow; the remaining steps are still run and returned.
            if (!same && reported++ < 3) {
                ADD_FAILURE() << "step " << i + 1 << ": game " << s.x << " " << s.y << " " << s.angle << " "
                              << s.state << ", model " << model[i];
            }
        }
        // Cases run one after another in the same test, so this one's cannon and button must go
        // before the next are placed.
        Clear();
        return game;
    }
};

int CountState(const std::vector<Step>& steps, const std::string& state)
{
    int n = 0;
    for (const Step& s : steps) n += s.state == state;
    return n;
}

TEST_F(TravelTest, TheDefaultsStayInPlaceAndTurnOnceALegIn59Steps)
{
    // The arrival step and two legs of 60 steps make 121.
    const std::vector<Step> steps = Run({"defaults", {}, {}, 121});
    ASSERT_EQ(steps.size(), 121u);
    // The first step arrives at the start; the leg's 59 turning steps and
    // its arrival follow, counter-clockwise.
    int turning = 0;
    for (int i = 1; i <= 60; ++i) turning += AngleGap(steps[i].angle, steps[i - 1].angle) > 0.001;
    EXPECT_EQ(turning, 59);
    // Each turning step takes one fifty-ninth of the circle, about 6.1 degrees; the positive sign
    // is what shows the counter-clockwise direction.
    EXPECT_NEAR(steps[2].angle, 360.0 / 59, 1e-3);
    for (const Step& s : steps) {
        EXPECT_EQ(s.x, kX);
        EXPECT_EQ(s.y, kY);
    }
}

TEST_F(TravelTest, ShapesRestsAndTurnsFollowTheModel)
{
    const Case cases[] = {
        {"swing 90", {{&continuous_turn, false}, {&rotation_amt, 90}, {&image_angle, 30}},
         {"cont=0", "amt=90", "angle=30"}, 130},
        {"no turn amount", {{&rotation_amt, 0}, {&image_angle, 30}}, {"amt=0", "angle=30"}, 70},
        {"no turns per leg", {{&rotations_per_period, 0}, {&image_angle, 30}}, {"rpp=0", "angle=30"}, 70},
        {"turning clockwise from 45", {{&rotation_amt, -90}, {&image_angle, 45}}, {"amt=-90", "angle=45"}, 130},
        {"two turns in half a second",
         {{&rotations_per_period, 2}, {&period, 0.5}, {&movement_axis, integer(1)}, {&distance, 2}},
         {"rpp=2", "period=0.5", "axis=1", "tiles=2"}, 70},
        {"diagonal", {{&movement_axis, integer(3)}, {&distance, 2}, {&rotation_amt, 0}},
         {"axis=3", "tiles=2", "amt=0"}, 130},
        {"rest of half a second",
         {{&movement_axis, integer(1)}, {&distance, 4}, {&wait_period, 0.5}},
         {"axis=1", "tiles=4", "wait=0.5"}, 200},
        {"wave along x", {{&movement_type, integer(2)}, {&movement_axis, integer(1)}, {&distance, 4}},
         {"type=2", "axis=1", "tiles=4"}, 70},
        {"wave along y", {{&movement_type, integer(3)}, {&movement_axis, integer(2)}, {&distance, 4}},
         {"type=3", "axis=2", "tiles=4"}, 70},
        {"wave without an axis", {{&movement_type, integer(2)}, {&distance, 4}}, {"type=2", "tiles=4"}, 70},
        {"circle", {{&movement_type, integer(4)}, {&distance, 4}}, {"type=4", "tiles=4"}, 130},
        {"circle ignores the axis", {{&movement_type, integer(5)}, {&movement_axis, integer(1)}, {&distance, 4}},
         {"type=5", "axis=1", "tiles=4"}, 70},
    };
    // The returned steps are not needed here: Run itself records a failure wherever game and model
    // part.
    for (const Case& c : cases) Run(c);
}

TEST_F(TravelTest, TheDiagonalRunsThirtyTwoPixelsEachWayAndTheRestTakes29Steps)
{
    const std::vector<Step> diagonal =
        Run({"diagonal", {{&movement_axis, integer(3)}, {&distance, 2}}, {"axis=3", "tiles=2"}, 122});
    ASSERT_EQ(diagonal.size(), 122u);
    // Two tiles of 16 pixels make 32 on each axis. Index 61 stands at the far end, and a leg of 60
    // steps later, at index 121, the cannon is back, hence the 122 steps.
    EXPECT_NEAR(diagonal[61].x - kX, 32, 1e-6);
    EXPECT_NEAR(diagonal[61].y - kY, 32, 1e-6);
    EXPECT_NEAR(diagonal[121].x - kX, 0, 1e-6);

    const std::vector<Step> rest = Run({"rest", {{&movement_axis, integer(1)}, {&distance, 4}, {&wait_period, 0.5}},
                                        {"axis=1", "tiles=4", "wait=0.5"}, 160});
    ASSERT_EQ(rest.size(), 160u);
    // Half a second is 30 steps at 60 a second, of which 29 begin in "await"; two rests within the
    // 160 steps give 58.
    EXPECT_EQ(CountState(rest, "await"), 29 * 2) << "one rest at the start, one at the end";
    // Resting, the place and the angle hold (the rest's first step still
    // places the cannon where its leg's last step took it).
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i].state != "await" || rest[i - 1].state != "await") continue;
        EXPECT_EQ(rest[i].x, rest[i - 1].x);
        EXPECT_EQ(rest[i].angle, rest[i - 1].angle);
    }
}

TEST_F(TravelTest, TheFourButtonSetUpsFollowTheModel)
{
    const Vars leg = {{&movement_axis, integer(1)}, {&distance, 4}};
    const std::vector<std::string> legArgs = {"axis=1", "tiles=4"};
    // Both helpers extend a copy, so the shared leg and its arguments stay as they are for the
    // other cases.
    auto with = [&](const Vars& more) {
        Vars v = leg;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    auto args = [&](std::initializer_list<const char*> more) {
        std::vector<std::string> a = legArgs;
        for (const char* m : more) a.push_back(m);
        return a;
    };
    // The presses are sized against a leg of 60 steps. Held lasts 140, long enough to reach the
    // end and stay there, and tap lasts 2, far less than a leg. Pulses has one press of 30,
    // shorter than a leg, and one of 80, longer than it.
    const std::string held = std::string(10, '0') + std::string(140, '1') + std::string(110, '0');
    const std::string tap = std::string(10, '0') + "11" + std::string(150, '0');
    const std::string pulses = std::string(5, '0') + std::string(30, '1') + std::string(20, '0') +
                               std::string(80, '1') + std::string(45, '0');
    // The values after the step count are button, reads and negated, and those left out keep their
    // defaults. The negated case shares the tap and the model arguments of the plain one, as Run
    // inverts the button for it.
    Case cases[] = {
        {"no button, both ways: stays at the start", with({{&moves_both_ways, true}}), args({"both=1"}), 90},
        {"button held: out, held at the end, back", leg, args({}), 260, true, held},
        {"button tapped: a whole leg", leg, args({}), 160, true, tap},
        {"button both ways", with({{&moves_both_ways, true}}), args({"both=1"}), 180, true, pulses},
        {"button read negated", leg, args({}), 160, true, tap, true},
    };
    for (const Case& c : cases) {
        const std::vector<Step> steps = Run(c);
        // True when the name starts with "no button", so renaming that case would silently drop
        // the two checks below.
        if (std::string(c.name).rfind("no button", 0) == 0) {
            for (const Step& s : steps) EXPECT_EQ(s.x, kX);
            // All but one of the 90 steps begin in "in", although the cannon never leaves its
            // start.
            EXPECT_EQ(CountState(steps, "in"), 89);
        }
    }
}

} // namespace

} // namespace cannon_test
