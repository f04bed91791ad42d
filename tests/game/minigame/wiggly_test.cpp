// The wobbling outlines on the sample game: each shape is sampled into the
// point count its size gives and drawn as one strip (two with the shadow,
// which comes first, 2 pixels down and right in black at half the alpha);
// the band builder's mitres at straight, right-angled, doubled-back and
// very sharp joints; a closed band ends on its first two vertices; the
// point forms and the wobble's value. A recorder stands in for the
// primitive built-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/minigame/MinigameGame.h"

namespace minigame_test {

namespace wiggly_test {

namespace {

using namespace kit;
using game_test::ShaderRecorder;

Var x_v{"x"}, y_v{"y"};

struct Vertex {
    double x, y, colour, alpha;
};

// The strips drawn, each the vertices between a begin and an end.
std::vector<std::vector<Vertex>> Strips(const std::vector<ShaderRecorder::Call>& calls)
{
    std::vector<std::vector<Vertex>> strips;
    for (const auto& c : calls) {
        if (c.builtin == "draw_primitive_begin") {
            EXPECT_EQ(c.values.at(0), 5);
            strips.emplace_back();
        } else if (c.builtin == "draw_vertex_colour" && !strips.empty()) {
            strips.back().push_back({c.values.at(0), c.values.at(1), c.values.at(2), c.values.at(3)});
        }
    }
    return strips;
}

const std::vector<std::string> kPrimitives = {"draw_primitive_begin", "draw_vertex_colour", "draw_primitive_end"};

class WigglyTest : public MinigameGame {
protected:
    bool Shared()
    {
        return StartShared([&] { return BootTitle(); });
    }

    // What body drew, as strips.
    template <class Body>
    std::vector<std::vector<Vertex>> Drawn(const Body& body)
    {
        ShaderRecorder recorder(kPrimitives);
        OnManager(body);
        return Strips(recorder.Calls());
    }

    // The band of an open or closed path of thickness 2 h, without shadow.
    std::vector<Vertex> Band(const std::vector<double>& xs, const std::vector<double>& ys, bool closed, double h)
    {
        const auto strips = Drawn([&] {
            Value vx = ConstArray(), vy = ConstArray();
            for (size_t i = 0; i < xs.size(); ++i) {
                vx[static_cast<int32_t>(i)] = xs[i];
                vy[static_cast<int32_t>(i)] = ys[i];
            }
            game::__wiggly_strip(vx, vy, closed, h * 2, 255, 1, false);
        });
        EXPECT_EQ(strips.size(), 1u);
        return strips.empty() ? std::vector<Vertex>{} : strips[0];
    }
};

TEST_F(WigglyTest, ShapesDrawTheirSampledPointsAsOneStripAfterTheirShadow)
{
    ASSERT_TRUE(Shared());
    struct Case {
        const char* what;
        std::function<void()> draw;
        size_t vertices;
    };
    const std::vector<Case> cases = {
        // 12 points at the least, closed: 2n + 2.
        {"circle of radius 10", [] { game::draw_wiggly_circle(100, 80, 10); }, 26},
        {"circle of radius 32", [] { game::draw_wiggly_circle(100, 80, 32); }, 70},
        {"circle of radius 0", [] { game::draw_wiggly_circle(100, 80, 0); }, 26},
        // 10 + 5 + 10 + 5 points, closed.
        {"rectangle 60 by 30", [] { game::draw_wiggly_rect(10, 10, 70, 40); }, 62},
        {"rectangle walked backwards", [] { game::draw_wiggly_rect(70, 10, 10, 40); }, 62},
        // ceil(60 / 6) + 1 points, open: 2n.
        {"line 60 long", [] { game::draw_wiggly_line(ConstArray(0, 0), ConstArray(60, 0)); }, 22},
        {"line 1 long", [] { game::draw_wiggly_line(ConstArray(5, 5), ConstArray(6, 5)); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto strips = Drawn(c.draw);
        ASSERT_EQ(strips.size(), 2u);
        ASSERT_EQ(strips[0].size(), c.vertices);
        ASSERT_EQ(strips[1].size(), c.vertices);
        for (size_t i = 0; i < c.vertices; ++i) {
            EXPECT_NEAR(strips[0][i].x, strips[1][i].x + 2, 1e-9);
            EXPECT_NEAR(strips[0][i].y, strips[1][i].y + 2, 1e-9);
            EXPECT_EQ(strips[0][i].colour, 0);
            EXPECT_EQ(strips[0][i].alpha, 0.5);
            EXPECT_EQ(strips[1][i].colour, 16777215);
            EXPECT_EQ(strips[1][i].alpha, 1);
        }
    }
}

TEST_F(WigglyTest, DegenerateShapesDrawNothingAndShadowOffDrawsOneStrip)
{
    ASSERT_TRUE(Shared());
    EXPECT_TRUE(Drawn([] { game::draw_wiggly_line(ConstArray(0, 0), ConstArray(0.5, 0)); }).empty());
    EXPECT_TRUE(Drawn([] { game::draw_wiggly_rect(10, 10, 10.2, 10.2); }).empty());
    EXPECT_TRUE(Drawn([] { game::__wiggly_strip(ConstArray(1), ConstArray(1), false, 4, 0, 1, true); }).empty());
    EXPECT_TRUE(Drawn([] { game::__wiggly_strip(undefined, undefined, true, 4, 0, 1, true); }).empty());
    // 0 and false stay as passed: no shadow, a band of thickness 0.
    const auto strips = Drawn([] {
        game::draw_wiggly_circle(50, 50, 10, 0, undefined, undefined, 255, 0.25, false);
    });
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].size(), 26u);
    EXPECT_EQ(strips[0][0].colour, 255);
    EXPECT_EQ(strips[0][0].alpha, 0.25);
    EXPECT_NEAR(strips[0][0].x, strips[0][1].x, 1e-9);
}

TEST_F(WigglyTest, LineEndsStayOnTheirPointsAndACircleWithoutSpinStartsToTheRight)
{
    ASSERT_TRUE(Shared());
    // Thickness 0 puts both vertices of a point on the point itself.
    const auto line = Drawn([] {
        game::draw_wiggly_line(ConstArray(10, 20), ConstArray(110, 70), 0, 5, undefined, undefined, undefined, false);
    });
    ASSERT_EQ(line.size(), 1u);
    const auto& l = line[0];
    ASSERT_GE(l.size(), 4u);
    EXPECT_NEAR(l.front().x, 10, 1e-9);
    EXPECT_NEAR(l.front().y, 20, 1e-9);
    EXPECT_NEAR(l.back().x, 110, 1e-9);
    EXPECT_NEAR(l.back().y, 70, 1e-9);
    // Amplitude 0: point 0 of the ring lies at angle 0, right of the centre.
    const auto ring = Drawn([] { game::draw_wiggly_circle(50, 60, 20, 0, 0, undefined, undefined, undefined, false); });
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NEAR(ring[0][0].x, 70, 1e-9);
    EXPECT_NEAR(ring[0][0].y, 60, 1e-9);
}

TEST_F(WigglyTest, BandMitresAtTheJoints)
{
    ASSERT_TRUE(Shared());
    {
        SCOPED_TRACE("two points: a rectangle round the segment");
        const auto b = Band({0, 10}, {0, 0}, false, 2);
        ASSERT_EQ(b.size(), 4u);
        const double want[4][2] = {{0, 2}, {0, -2}, {10, 2}, {10, -2}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(b[i].x, want[i][0], 1e-9);
            EXPECT_NEAR(b[i].y, want[i][1], 1e-9);
        }
    }
    {
        SCOPED_TRACE("a right angle: the corner h / 0.707 from the point");
        const auto b = Band({0, 10, 10}, {0, 0, 10}, false, 1);
        ASSERT_EQ(b.size(), 6u);
        EXPECT_NEAR(b[2].x, 9, 1e-9);
        EXPECT_NEAR(b[2].y, 1, 1e-9);
        EXPECT_NEAR(b[3].x, 11, 1e-9);
        EXPECT_NEAR(b[3].y, -1, 1e-9);
    }
    {
        SCOPED_TRACE("doubling back: the incoming normal, a mitre of h");
        const auto b = Band({0, 10, 0}, {0, 0, 0}, false, 3);
        ASSERT_EQ(b.size(), 6u);
        EXPECT_NEAR(b[2].x, 10, 1e-9);
        EXPECT_NEAR(b[2].y, 3, 1e-9);
        EXPECT_NEAR(b[3].y, -3, 1e-9);
    }
    {
        SCOPED_TRACE("a very sharp corner: the mitre capped at 2 h");
        const auto b = Band({0, 10, 0}, {0, 0, 1}, false, 3);
        ASSERT_EQ(b.size(), 6u);
        EXPECT_NEAR(std::hypot(b[2].x - 10, b[2].y), 6, 1e-6);
    }
    {
        SCOPED_TRACE("repeated points divide by nothing");
        const auto b = Band({5, 5, 5}, {5, 5, 5}, false, 1);
        ASSERT_EQ(b.size(), 6u);
        for (const Vertex& v : b) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
    {
        SCOPED_TRACE("closed: 2n + 2, the last two the first two");
        const auto b = Band({0, 10, 10, 0}, {0, 0, 10, 10}, true, 1);
        ASSERT_EQ(b.size(), 10u);
        EXPECT_EQ(b[8].x, b[0].x);
        EXPECT_EQ(b[8].y, b[0].y);
        EXPECT_EQ(b[9].x, b[1].x);
        EXPECT_EQ(b[9].y, b[1].y);
    }
}

TEST_F(WigglyTest, PointFormsAndTheWobble)
{
    ASSERT_TRUE(Shared());
    const int32_t id = MakeId(game::obj_shape_spawner, 33, 44);
    ASSERT_GE(id, 0);
    OnManager([&] {
        const Value list = ConstArray(10, 20, 30);
        const Value same = game::__wiggly_pt(list);
        EXPECT_EQ(same.ArrayLength(), 3);
        same[0] = 99;
        EXPECT_EQ(Value(list[0]).Real(), 99) << "the array itself, not a copy";
        const Value from_struct = game::__wiggly_pt(Struct({{x_v, 5}, {y_v, 6}}));
        EXPECT_EQ(Value(from_struct[0]).Real(), 5);
        EXPECT_EQ(Value(from_struct[1]).Real(), 6);
        const Value none = game::__wiggly_pt(undefined);
        EXPECT_EQ(Value(none[0]).Real(), 0);
        EXPECT_EQ(Value(none[1]).Real(), 0);
        const Value inst = game::__wiggly_pt(id);
        EXPECT_EQ(Value(inst[0]).Real(), 33);
        EXPECT_EQ(Value(inst[1]).Real(), 44);
        EXPECT_NEAR(game::__wiggly_wave(0, 1, 0).Real(), 0.5, 1e-12);
        // A whole number of waves meets itself at both ends of the path.
        EXPECT_NEAR(game::__wiggly_wave(0, 3, 37).Real(), game::__wiggly_wave(1, 3, 37).Real(), 1e-9);
    });
}

} // namespace

} // namespace wiggly_test

} // namespace minigame_test
