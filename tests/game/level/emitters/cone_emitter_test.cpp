// The cone emitter: its edges from the placed sprite (mirrored and flipped
// too), the fan, the random burst and the sweep over them, one sound per
// call, and calls that emit whatever the signal or running time say while
// the emitter never emits by itself.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level/emitters/EmitterGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace emitters_test {

namespace {

using namespace kit;
using namespace game::level::emitters;
using game_test::ShaderRecorder;

// The edge of a 64 x 32 cone: atan(16 / 64) in degrees.
const double kEdge = std::atan(16.0 / 64) * 180 / M_PI;

class ConeEmitterTest : public EmitterGame {
protected:
    // A cone of the default 64 x 32 sprite, scaled, throwing kPiece at speed 2.
    CInstance* Cone(const Vars& settings, double xs = 1, double ys = 1)
    {
        Vars all = {{&fx_obj, kPiece}, {&image_xscale, xs}, {&image_yscale, ys}, {&min_speed, 2}, {&max_speed, 2}};
        all.insert(all.end(), settings.begin(), settings.end());
        return Place(game::obj_cone_emitter, kX, kY, all);
    }
    static std::vector<double> Directions(const std::vector<Piece>& pieces)
    {
        std::vector<double> out;
        for (const Piece& p : pieces) out.push_back(p.direction);
        return out;
    }
    // The sounds asked of the engine while body ran.
    template <class Body>
    std::vector<double> Sounds(const Body& body)
    {
        ShaderRecorder calls({"audio_play_sound", "audio_play_sound_on"});
        body();
        std::vector<double> out;
        for (const ShaderRecorder::Call& c : calls.Calls()) {
            const size_t at = c.builtin == "audio_play_sound_on" ? 1 : 0;
            if (c.values.size() > at) out.push_back(c.values[at]);
        }
        return out;
    }
};

// An angle in (-180, 180].
double Wrapped(double a)
{
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

TEST_F(ConeEmitterTest, TheEdgesComeFromThePlacedSpriteAndThePiecesFanBetweenThem)
{
    const struct {
        const char* name;
        double xs, ys, angle, cw, ccw;
    } cases[] = {
        {"as drawn", 1, 1, 0, -kEdge, kEdge},
        {"turned to 90", 1, 1, 90, 90 - kEdge, 90 + kEdge},
        // Mirrored: the range from the clockwise to the counter-clockwise
        // edge runs through 0, the wide side.
        {"mirrored", -1, 1, 0, -(180 - kEdge), 180 - kEdge},
        // Flipped: the two edges swap.
        {"flipped", 1, -1, 0, kEdge, -kEdge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* cone = Cone({{&fx_count, 20}, {&image_angle, c.angle}}, c.xs, c.ys);
        ASSERT_NE(cone, nullptr);
        EXPECT_NEAR(Num(cone, anchor_clockwise), c.cw, 1e-6);
        EXPECT_NEAR(Num(cone, anchor_c_clockwise), c.ccw, 1e-6);
        EXPECT_NEAR(Num(cone, dwidth), 64 * c.xs, 1e-9);
        EXPECT_NEAR(Num(cone, dheight), 16 * c.ys, 1e-9);
        // Nothing is drawn; the mask keeps the box.
        EXPECT_EQ(Num(cone, sprite_index), -1);
        EXPECT_EQ(Num(cone, mask_index), game::spr_cone_emitter_mask.index);
        Call(cone, Spawn);
        const std::vector<double> got = Directions(TakePieces());
        ASSERT_EQ(got.size(), 20u);
        for (size_t i = 0; i < got.size(); ++i) {
            const double want = c.cw + (c.ccw - c.cw) * double(i + 1) / 21;
            EXPECT_NEAR(Wrapped(got[i] - want), 0, 1e-3) << "piece " << i;
        }
        Clear();
    }
    // As drawn, the fan runs from -12.699 to +12.699 degrees.
    EXPECT_NEAR(-kEdge + 2 * kEdge / 21, -12.699, 5e-4);
}

TEST_F(ConeEmitterTest, TheSweepTurnsAtTheEdgesAndKeepsItsPlaceBetweenCalls)
{
    // Opened to 30 degrees each side: half the height is 64 tan 30.
    const double ys = 2 * 64 * std::tan(M_PI / 6) / 32;
    CInstance* cone = Cone({{&emitter_type, integer(3)}, {&fx_count, 4}}, 1, ys);
    ASSERT_NE(cone, nullptr);
    const std::vector<double> want = {0, 15, 30, 15, 0, -15, -30, -15, 0, 15};
    for (size_t k = 0; k < want.size(); ++k) {
        Call(cone, Spawn);
        const std::vector<double> got = Directions(TakePieces());
        ASSERT_EQ(got.size(), 1u) << "call " << k + 1;
        EXPECT_NEAR(got[0], want[k], 1e-3) << "call " << k + 1;
        // The sweep writes its next direction into image_angle (a float).
        EXPECT_NEAR(Num(cone, image_angle), Num(cone, emitter_angle), 1e-4);
    }
    Clear();

    // Flipped, the step is negative and the sweep never turns: it keeps
    // moving clockwise by one step a call.
    cone = Cone({{&emitter_type, integer(3)}, {&fx_count, 4}}, 1, -ys);
    ASSERT_NE(cone, nullptr);
    for (int k = 0; k < 8; ++k) {
        Call(cone, Spawn);
        const std::vector<double> got = Directions(TakePieces());
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(Wrapped(got[0] - (0 - 15.0 * k)), 0, 1e-3) << "call " << k + 1;
        EXPECT_EQ(Num(cone, iterator_direction), 1);
    }
}

TEST_F(ConeEmitterTest, RandomPiecesStayInsideTheCone)
{
    for (const int64_t type : {int64_t{1}, int64_t{2}}) {
        SCOPED_TRACE(type);
        CInstance* cone = Cone({{&emitter_type, integer(type)}, {&fx_count, 20}, {&min_speed, 3}, {&max_speed, 6},
                                {&spd_damping, 0.033}});
        ASSERT_NE(cone, nullptr);
        Call(cone, Spawn);
        const std::vector<Piece> pieces = TakePieces();
        ASSERT_EQ(pieces.size(), type == 1 ? 20u : 1u);
        for (const Piece& p : pieces) {
            EXPECT_GE(p.direction, -kEdge - 1e-3);
            EXPECT_LE(p.direction, kEdge + 1e-3);
            EXPECT_GE(p.speed, 3 - 1e-5);
            EXPECT_LT(p.speed, 6);
            EXPECT_EQ(p.x, kX);
            EXPECT_EQ(p.y, kY);
        }
        Clear();
    }
}

TEST_F(ConeEmitterTest, EachCallPlaysItsSoundOnceAndEmitsWhateverItsSignalSays)
{
    // The boss rooms' four cone emitters, called together.
    std::vector<CInstance*> cones;
    for (int k = 0; k < 4; ++k) {
        cones.push_back(Cone({{&emitter_type, integer(1)}, {&fx_count, 20}, {&fx_sound, "impact"_s},
                              {&signal_name, k % 2 == 0 ? "off"_s : "on"_s}}));
        ASSERT_NE(cones.back(), nullptr);
    }
    Set(cones[3], is_finished, true);
    const std::vector<double> sounds = Sounds([&] {
        OnManager([] { with(game::obj_cone_emitter, [] { Spawn(); }); });
    });
    EXPECT_EQ(sounds, std::vector<double>(4, double(game::snd_impact.index)));
    EXPECT_EQ(TakePieces().size(), 80u);
    // A silent cone throws its pieces without a sound.
    Set(cones[0], fx_sound, ""_s);
    EXPECT_EQ(Sounds([&] { Call(cones[0], Spawn); }), std::vector<double>{});
    EXPECT_EQ(TakePieces().size(), 20u);
}

TEST_F(ConeEmitterTest, SwitchedOnButNeverCalledItEmitsNothing)
{
    CInstance* cone = Cone({{&emitter_type, integer(2)}, {&fx_count, 4}, {&period, 0.1}, {&signal_name, "on"_s}});
    ASSERT_NE(cone, nullptr);
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(Count(kPiece), 0);
    EXPECT_EQ(Num(cone, death_state), 0) << "alive by its signal";
    EXPECT_TRUE(Flag(cone, is_active));
    EXPECT_EQ(Num(cone, duration), infinity) << "a running time of 0 never ends";
}

} // namespace

} // namespace emitters_test
