// What the race objects draw, through a recorder of the drawing built-ins:
// the start tape whole (its last piece cut) and torn by the tear counter,
// the gate post's frames by claim and counter, the finish banner's wave
// strips on alternate runs of 6 updates, and confetti without its sprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/race/RaceGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;
using game_test::ShaderRecorder;

// Captures the drawing calls of a single Draw event and checks the sprites, frames, widths and
// rectangles among their arguments. Each test places an object, sets its counters or confetti by
// hand instead of running ticks, draws through Drawn and reads the arguments by position. In the
// sprite calls values[1] is the frame, while values[4] is the width for draw_sprite_part and the x
// scale for draw_sprite_ext. A new recorder is made for each Drawn call, so results from different
// counter values don't mix.
class RaceDrawing : public RaceGame {
protected:
    // The recorded calls of one Draw event of the instance.
    std::vector<ShaderRecorder::Call> Drawn(CInstance* instance, void (*draw_event)())
    {
        // The recorder has to exist before the event runs. A built-in that a test wants to count
        // or index must be named in this list.
        ShaderRecorder recorder({"draw_sprite", "draw_sprite_ext", "draw_sprite_part", "draw_rectangle",
                                 "draw_set_colour"});
        RunEvent(instance, draw_event);
        return recorder.Calls();
    }
};

TEST_F(RaceDrawing, StartTapeWholeInPiecesOf12ThenTornByTheCounter)
{
    CInstance* start = Place(game::obj_race_start, 1000, 300);
    // r is one past the box's right side, so r - l is the full width to be covered.
    const double l = Num(start, bbox_left_v), r = Num(start, bbox_right_v) + 1;
    const auto whole = Drawn(start, game::Object_obj_race_start_Draw_0);
    std::vector<double> widths, expected;
    for (const auto& c : whole) {
        if (c.builtin == "draw_sprite_part") widths.push_back(c.values[4]);
    }
    // A tape 40 wide would give 12, 12, 12 and 4: the last piece is cut to what remains.
    for (double i = l; i < r; i += 12) expected.push_back(std::min(12.0, r - i));
    EXPECT_EQ(widths, expected);

    Set(start, go, true);
    for (int s = 1; s <= 20; ++s) {
        Set(start, snap, s);
        const auto torn = Drawn(start, game::Object_obj_race_start_Draw_0);
        ASSERT_GE(torn.size(), 4u);
        // Integer division moves the frame on every 5 counts up to 4: snap 4 gives 1, 5 gives 2,
        // 10 gives 3, and 15 to 20 give 4.
        const double k = 1 + std::min(3, s / 5);
        EXPECT_EQ(torn[0].builtin, "draw_sprite");
        EXPECT_EQ(torn[0].values[1], k) << "snap " << s;
        EXPECT_EQ(torn[1].values[1], k) << "snap " << s;
        EXPECT_EQ(torn[1].values[4], -1) << "the right end mirrored";
        EXPECT_EQ(torn[2].values[1], 1) << "posts on their second frame";
        EXPECT_EQ(torn[3].values[1], 1);
    }
}

TEST_F(RaceDrawing, GatePostFramesFollowTheClaimerAndTheCounter)
{
    CInstance* gate = Place(game::obj_race_gate, 1000, 300);
    const auto post_frame = [&] {
        const auto calls = Drawn(gate, game::Object_obj_race_gate_Draw_0);
        EXPECT_EQ(calls.size(), 1u);
        // -1 matches no expected frame, so a Draw without a call fails the comparison instead of
        // indexing an empty list.
        return calls.empty() ? -1.0 : calls[0].values[1];
    };
    EXPECT_EQ(post_frame(), 0);
    // The player's frames are 1 + min(2, snap div 4), and the rival's are 3 higher: snap 5 is
    // frame 2 for one and 5 for the other.
    const struct {
        const char* who;
        int snap;
        double frame;
    } cases[] = {{"tumbo", 1, 1}, {"tumbo", 3, 1}, {"tumbo", 4, 2}, {"tumbo", 7, 2}, {"tumbo", 8, 3},
                 {"tumbo", 20, 3}, {"shadow", 1, 4}, {"shadow", 5, 5}, {"shadow", 19, 6}};
    for (const auto& c : cases) {
        Set(gate, first, Value::String(c.who));
        Set(gate, snap, c.snap);
        EXPECT_EQ(post_frame(), c.frame) << c.who << " at " << c.snap;
    }
}

TEST_F(RaceDrawing, BannerWavesOnAlternateRunsOfSixAndConfettiFallsBackToRectangles)
{
    CInstance* finish = Place(game::obj_race_finish, 1000, 400, {{&confetti_spr, noone}});
    const auto strips = [&](double w) {
        Set(finish, wave, w);
        int n = 0;
        for (const auto& c : Drawn(finish, game::Object_obj_race_finish_Draw_0)) n += c.builtin == "draw_sprite_part";
        return n;
    };
    // Strips appear while wave div 6 is odd: 11 gives 1 and draws, 12 gives 2 and does not, 18
    // gives 3 and draws. The starting value 120 gives 20, so the banner begins in a still run.
    const struct {
        double wave;
        int strips;
    } waves[] = {{0, 0}, {1, 0}, {5, 0}, {6, 4}, {11, 4}, {12, 0}, {18, 4}, {120, 0}};
    for (const auto& w : waves) EXPECT_EQ(strips(w.wave), w.strips) << "wave " << w.wave;

    // Kind 5 in purple; 3 x 2 while (a div 45) is odd, else 1 x 3.
    Set(finish, wave, 0);
    // 50 div 45 is 1, the wide shape; 100 div 45 is 2, the tall one. The corners are inclusive
    // whole pixels, so x 10.4 counts as 10 and 9 to 11 is 3 wide.
    const struct {
        double a;
        std::vector<double> rect;
    } pieces[] = {{50, {9, 10, 11, 11}}, {100, {10, 9, 10, 11}}};
    for (const auto& p : pieces) {
        OnManager([&] {
            Value(integer(finish->m_ID))[confetti] =
                Array(Struct({{x_v, 10.4}, {y_v, 10}, {hs, 0}, {vs, 0.5}, {f, 5}, {a, p.a}, {b, -1}}));
        });
        bool purple = false;
        std::vector<double> rect;
        for (const auto& c : Drawn(finish, game::Object_obj_race_finish_Draw_0)) {
            if (c.builtin == "draw_set_colour" && c.values[0] == 8388736) purple = true;
            if (c.builtin == "draw_rectangle") rect.assign(c.values.begin(), c.values.begin() + 4);
        }
        EXPECT_TRUE(purple);
        EXPECT_EQ(rect, p.rect) << "a " << p.a;
    }
}

} // namespace
} // namespace race_test
