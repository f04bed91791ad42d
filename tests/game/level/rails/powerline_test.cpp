// The powerline rail: the arc its sag makes of its width, its mask, and its
// cable drawing through the recording fake of the draw built-ins (pieces a
// pass, the shadow first, fixed ends, nothing out of view).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/game/level/rails/RailGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace rails_test {
namespace powerline {

using namespace kit;
namespace R = game::level::rails;
using game_test::ShaderRecorder;

Var image_xscale{"image_xscale"}, sag{"sag"}, ialpha_v{"ialpha"};
Builtin camera_set_view_pos{"camera_set_view_pos"};

class PowerlineTest : public RailGame {
protected:
    CInstance* Powerline(double px, double width, double droop)
    {
        return Place(game::obj_rail_powerline, px, kSky, {{&image_xscale, width / 16}, {&sag, droop}});
    }
    void LookAt(double cx, double cy)
    {
        OnManager([&] { camera_set_view_pos(R::view_get_camera(0), cx, cy); });
    }
    std::vector<std::vector<double>> Pieces(CInstance* rail)
    {
        ShaderRecorder rec({"draw_sprite_ext", "shader_set"});
        On(rail, [] { game::Object_obj_rail_powerline_Draw_0(); });
        std::vector<std::vector<double>> out;
        for (const auto& c : rec.Calls()) {
            if (c.builtin == "draw_sprite_ext") out.push_back(c.values);
        }
        shaders_ = 0;
        for (const auto& c : rec.Calls()) shaders_ += c.builtin == "shader_set";
        return out;
    }
    int shaders_ = 0;
};

TEST_F(PowerlineTest, TheSagBendsTheWidthIntoAnArcThroughBothEnds)
{
    const struct {
        double width, sag, radius, sweep, depth;
        bool curved;
    } cases[] = {
        {200, 40, 145, 87.2056, 40, true},
        // More sag than half the width: the shorter arc, less deep.
        {64, 60, (4 * 60 * 60 + 64 * 64) / (8.0 * 60), -1, 64.0 * 64 / (4 * 60), true},
        {200, 0, 48, 0, 0, false},
    };
    for (const auto& c : cases) {
        CInstance* p = Powerline(100, c.width, c.sag);
        EXPECT_NEAR(Get(p, R::radius), c.radius, 1e-9) << c.width << " " << c.sag;
        if (c.sweep >= 0) {
            EXPECT_NEAR(Get(p, R::sweep), c.sweep, 1e-4) << c.width << " " << c.sag;
        }
        EXPECT_LE(Get(p, R::sweep), 180);
        EXPECT_NEAR(Get(p, R::image_angle), -Get(p, R::sweep) / 2, 1e-4);
        EXPECT_EQ(Get(p, R::look), 0);
        EXPECT_NE(Get(p, R::ignore_cull_test), 0);
        const double mask = Get(p, R::mask_index);
        if (c.curved) {
            EXPECT_EQ(mask, game::spr_empty_mask);
        } else {
            EXPECT_NE(mask, game::spr_empty_mask);
        }
        double ex = 0, ey = 0, mid = 0;
        On(p, [&] {
            R::at(R::len);
            ex = Value(R::px).Real();
            ey = Value(R::py).Real();
            R::at(Value(R::len) / 2);
            mid = Value(R::py).Real();
        });
        // The heading is kept as a single float: ends to within 1e-4.
        EXPECT_NEAR(ex, 100 + c.width, 1e-4) << c.width << " " << c.sag;
        EXPECT_NEAR(ey, kSky, 1e-4);
        EXPECT_NEAR(mid - kSky, c.depth, 1e-4) << "hangs below the chord";
        EXPECT_EQ(Get(p, R::arc_k) != 0, c.curved);
        Clear();
    }
}

TEST_F(PowerlineTest, TheCableIsDrawnInPiecesShadowFirstWithItsEndsFixed)
{
    CInstance* p = Powerline(100, 200, 40);
    On(p, [] { ialpha_v = 1; });
    LookAt(60, kSky - 40);
    const auto pieces = Pieces(p);
    const double len = Get(p, R::len);
    const size_t most = static_cast<size_t>(std::floor(len / 8)) + 1;
    ASSERT_GE(pieces.size(), 2u);
    ASSERT_LE(pieces.size(), 2 * most);
    ASSERT_EQ(pieces.size() % 2, 0u);
    const size_t half = pieces.size() / 2;
    EXPECT_EQ(shaders_, 0) << "no rail shader for a curved cable";
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_EQ(pieces[i].size(), 9u);
        EXPECT_EQ(pieces[i][7], i < half ? 0 : 16777215) << "piece " << i;
        EXPECT_EQ(pieces[i][8], i < half ? 0.5 : 1) << "piece " << i;
    }
    EXPECT_NEAR(pieces[0][2], 102, 1e-6) << "the shadow 2 px off";
    EXPECT_NEAR(pieces[0][3], kSky + 2, 1e-6);
    EXPECT_NEAR(pieces[half][2], 100, 1e-6) << "the cable starts at the pole";
    EXPECT_NEAR(pieces[half][3], kSky, 1e-6);
    // The last piece ends at the other pole: its start plus its stretched
    // sprite width (8 px of cable) along its direction.
    const auto& last = pieces.back();
    const double a = last[6] * std::numbers::pi / 180, reach = last[4] * 8;
    EXPECT_NEAR(last[2] + reach * std::cos(a), 300, 1e-3);
    EXPECT_NEAR(last[3] - reach * std::sin(a), kSky, 1e-3);
    // Out of view: nothing at all.
    LookAt(2000, kSky - 40);
    EXPECT_TRUE(Pieces(p).empty());
}

TEST_F(PowerlineTest, TheCableSwaysALittleAndMovesMoreOnlyNearItsRider)
{
    CInstance* p = Powerline(100, 200, 40);
    LookAt(60, kSky - 40);
    const double len = Get(p, R::len);
    // How far each piece of the cable pass starts off the arc at its t.
    const auto offsets = [&] {
        const auto pieces = Pieces(p);
        const size_t half = pieces.size() / 2;
        std::vector<std::pair<double, double>> out;
        for (size_t i = half; i < pieces.size(); ++i) {
            const double t = 8 * static_cast<double>(i - half);
            double ax = 0, ay = 0;
            On(p, [&] {
                R::at(t);
                ax = Value(R::px).Real();
                ay = Value(R::py).Real();
            });
            out.emplace_back(t, std::hypot(pieces[i][2] - ax, pieces[i][3] - ay));
        }
        return out;
    };
    for (const auto& [t, off] : offsets()) EXPECT_LE(off, 0.7 + 1e-6) << "idle, t " << t;
    const double rider_t = len / 2;
    CInstance* player = MakePlayer(0, kSky - 400);
    On(player, [&] {
        R::state = Value(game::actor_state_grind_torv);
        R::torv_rail = integer(p->m_ID);
        R::rail_t = rider_t;
    });
    for (const auto& [t, off] : offsets()) {
        const double s = std::sin(std::numbers::pi * t / len);
        const double near = std::abs(t - rider_t);
        const double wobble = 4 * s * std::max(0.0, 1 - near / 60);
        const double dip = 2 * s * std::pow(std::max(0.0, 1 - near / 90), 2);
        EXPECT_LE(off, 0.7 * s + wobble + dip + 1e-6) << "ridden, t " << t;
    }
    // Riding another rail, or in another state, leaves only the sway.
    On(player, [] { R::state = Value(game::actor_state_normal); });
    for (const auto& [t, off] : offsets()) EXPECT_LE(off, 0.7 + 1e-6) << "not grinding, t " << t;
}

} // namespace powerline
} // namespace rails_test
