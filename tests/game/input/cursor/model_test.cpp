// The transform and the cursor against a python3 model written from their
// rules: every pair of spaces at three view angles, the three limits with
// views off, on and turned, and the elastic step over several steps.

#include <cstdio>
#include <sstream>

#include "tests/game/input/cursor/CursorFixture.h"

namespace {

using namespace cursor_test;
using kit::Value;

// The model's "x y" for each case, in order.
std::vector<std::pair<double, double>> Model(const std::vector<std::string>& cases)
{
    // All cases travel as arguments of one shell command, so Python starts once per test. They
    // need no quoting because Join writes just a letter, numbers and commas.
    std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_CURSOR_MODEL;
    for (const std::string& c : cases) command += " " + c;
    std::string output;
    // If the pipe does not open, the output stays empty and the count check below reports it.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::vector<std::pair<double, double>> out;
    std::istringstream lines(output);
    // Reading stops at the first text that is not a number, so an error message in the output
    // shows up as too few pairs.
    double x, y;
    while (lines >> x >> y) out.emplace_back(x, y);
    // A function that returns a value cannot use ASSERT, so each caller asserts the size again
    // before indexing.
    EXPECT_EQ(out.size(), cases.size()) << output;
    return out;
}

std::string Join(const std::vector<double>& fields, const char* kind)
{
    std::string out = kind;
    char text[40];
    for (double f : fields) {
        // Seventeen significant digits carry a double through text without loss, so the model
        // computes with the very same inputs. Fields 1 and 0.5 of kind "t" become "t,1,0.5".
        std::snprintf(text, sizeof text, ",%.17g", f);
        out += text;
    }
    return out;
}

// The tests share one pattern: run the library on a list of inputs, write the same inputs as case
// strings in the same order, then compare the two lists index by index.
class CursorModelTest : public CursorFixture {
protected:
    void SetUp() override
    {
        StartLibrary();
        FakeMeasures();
    }
};

TEST_F(CursorModelTest, TheTransformMatchesTheModelForEveryPairOfSpaces)
{
    SetViews(true);
    const Measures& m = Faked;
    const std::pair<double, double> points[] = {{0, 0}, {260, 140}, {-37.5, 512.25}, {1000, -20}};
    std::vector<std::string> cases;
    std::vector<std::pair<double, double>> ours;
    for (double angle : {0.0, 30.0, 90.0}) {
        Faked.viewAngle = angle;
        for (int from = 0; from < 3; ++from) {
            for (int to = 0; to < 3; ++to) {
                // Equal spaces return the point unchanged and need no model. That leaves 3 angles
                // x 6 pairs x 4 points = 72 cases.
                if (from == to) continue;
                for (const auto& [x, y] : points) {
                    cases.push_back(Join({x, y, double(from), double(to), m.viewX, m.viewY, m.viewW, m.viewH, angle,
                                          m.guiW, m.guiH, m.drawL, m.drawT, m.drawR, m.drawB},
                                         "t"));
                    const Value r =
                        Call("__InputCursorTransformCoordinate", {Value(x), Value(y), Value(from), Value(to)});
                    // The numbers are taken out at once, because the next conversion overwrites
                    // the same result struct.
                    ours.emplace_back(Number(Field(r, "x")), Number(Field(r, "y")));
                }
            }
        }
    }
    const auto model = Model(cases);
    ASSERT_EQ(model.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_NEAR(ours[i].first, model[i].first, 1e-9) << cases[i];
        EXPECT_NEAR(ours[i].second, model[i].second, 1e-9) << cases[i];
    }
}

TEST_F(CursorModelTest, LimitsMatchTheModelWithViewsOffOnAndTurned)
{
    SetRoomSize(640, 360);
    // What a to d hold depends on type: centre and radius for 3, left, top, right and bottom for
    // 2, the margin for 1. The list includes a circle of radius 0 and a box whose bounds are
    // swapped.
    struct Limit {
        double type, a, b, c, d;
        const char* setter;
    } limits[] = {
        {3, 100, 100, 50, 0, "InputCursorLimitCircle"}, {3, -20, 40, 0, 0, "InputCursorLimitCircle"},
        {2, 0, 0, 100, 100, "InputCursorLimitAABB"},    {2, 100, 80, 0, 20, "InputCursorLimitAABB"},
        {1, 0, 0, 0, 0, "InputCursorLimitBoundary"},    {1, 12.5, 0, 0, 0, "InputCursorLimitBoundary"},
    };
    const std::pair<double, double> points[] = {{100, 100}, {130, 100}, {300, 100}, {-50, 400}, {700, -3}, {101, 99}};
    struct View {
        bool on;
        double angle;
    } views[] = {{false, 0}, {true, 0}, {true, 30}, {true, 90}};
    std::vector<std::string> cases;
    std::vector<std::pair<double, double>> ours;
    for (const View& view : views) {
        SetViews(view.on);
        Faked.viewAngle = view.angle;
        for (const Limit& l : limits) {
            for (const auto& [x, y] : points) {
                // Placing ignores the limit left by the previous case, and the setter then
                // replaces it, so cases do not affect one another.
                Call("InputCursorSet", {Value(x), Value(y)});
                if (l.type == 3) Call(l.setter, {Value(l.a), Value(l.b), Value(l.c)});
                else if (l.type == 2) Call(l.setter, {Value(l.a), Value(l.b), Value(l.c), Value(l.d)});
                else Call(l.setter, {Value(l.a)});
                ours.emplace_back(Number(Call("InputCursorX")), Number(Call("InputCursorY")));
                const Measures& m = Faked;
                // The closing 640 and 360 repeat the room size set at the top of the test and must
                // change together with it.
                cases.push_back(Join({x, y, l.type, l.a, l.b, l.c, l.d, view.on ? 1.0 : 0.0, m.viewX, m.viewY, m.viewW,
                                      m.viewH, view.angle, 640, 360},
                                     "l"));
            }
        }
    }
    const auto model = Model(cases);
    ASSERT_EQ(model.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_NEAR(ours[i].first, model[i].first, 1e-9) << cases[i];
        EXPECT_NEAR(ours[i].second, model[i].second, 1e-9) << cases[i];
    }
}

TEST_F(CursorModelTest, TheElasticStepMatchesTheModel)
{
    // Hotswapping is turned off before the device is chosen, so that input cannot switch the
    // player to another one.
    Call("InputSetHotswap", {Value(false)});
    Call("InputPlayerSetDevice", {Value(-666)});
    SetField(Call("__InputCursorSystem"), "__clusterIndex", Value(0));
    const Value clusterX = Field(Player(), "__clusterXArray");
    const Value clusterY = Field(Player(), "__clusterYArray");
    struct Case {
        double speed, dx, dy, strength, ax, ay;
        int steps;
    } cases[] = {
        {8, 1, 0, 0.5, 0, 0, 1},      {8, 1, 0, 0.5, 0, 0, 7},      {3, -0.5, 0.25, 0.3, 40, -10, 5},
        {8, 0.7, -0.7, 1, 5, 6, 2},   {8, 1, 1, 0, 100, 100, 3},    {2.5, 0, 1, 0.9, -30, 12, 4},
    };
    // Holds the case strings sent to the model; its answers arrive in expected.
    std::vector<std::string> model;
    std::vector<std::pair<double, double>> ours;
    for (const Case& c : cases) {
        Call("InputCursorSet", {Value(10), Value(20)});
        Call("InputCursorSetSpeed", {Value(c.speed)});
        // The last argument matters from the second case on: without false, going from anchor (0,
        // 0) to (40, -10) would shift the start from (10, 20) to (-30, 30), while the model is
        // told (10, 20).
        Call("InputCursorElasticSet", {Value(c.ax), Value(c.ay), Value(c.strength), Value(0), Value(false)});
        // The arrays were fetched once and are written in place for each case. No frame runs in
        // between; the steps are direct calls, so their number is exactly the one given to the
        // model.
        clusterX.v.pArray->elements[0].AssignValue(Value(c.dx).v);
        clusterY.v.pArray->elements[0].AssignValue(Value(c.dy).v);
        for (int i = 0; i < c.steps; ++i) CallMethodOf(Cursor(), "__Update");
        ours.emplace_back(Number(Call("InputCursorX")), Number(Call("InputCursorY")));
        model.push_back(Join({10, 20, c.speed, c.dx, c.dy, c.strength, c.ax, c.ay, double(c.steps)}, "e"));
    }
    const auto expected = Model(model);
    ASSERT_EQ(expected.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_NEAR(ours[i].first, expected[i].first, 1e-9) << model[i];
        EXPECT_NEAR(ours[i].second, expected[i].second, 1e-9) << model[i];
    }
}

} // namespace
