// The confetti in flight against a python3 model written from the rules
// (confetti_model.py), compared at every update; the drawing's no-sprite
// form; and the results screen as the race room makes it: its labels, the
// rival's licks taken over, and its end at the next room's start.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/race/RaceGame.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

// Runs hand-picked confetti pieces through the finish line's tick and compares their position,
// speed and angle with a Python process's output, one line per update. The other tests run tick
// and Draw events with a sprite or a player absent, then place a results screen with chosen
// creation values and read back what it set up. Pieces and the rival's table live in script
// variables of one instance, so they are written through that instance's id inside OnManager
// before a tick, an event or a new screen reads them.
Builtin method_get_self_b{"method_get_self"}, is_string_b{"is_string"};

class RaceConfettiClear : public RaceGame {};

// Splits one model line at ';' into pieces and each piece at white space into numbers: "1 2;3 4"
// gives {{1, 2}, {3, 4}}. An empty line gives no pieces at all, so an update with nothing left in
// flight still compares by size.
std::vector<std::vector<double>> Numbers(const std::string& line)
{
    std::vector<std::vector<double>> pieces;
    std::stringstream all(line);
    std::string piece;
    while (std::getline(all, piece, ';')) {
        std::stringstream in(piece);
        std::vector<double> v;
        double d;
        while (in >> d) v.push_back(d);
        pieces.push_back(v);
    }
    return pieces;
}

TEST_F(RaceConfettiClear, ConfettiFliesAsTheModelSaysUntilEachPassesItsFloor)
{
    // The same 20 and 180 go to the model below and must change together with this call. They put
    // the view's bottom at y 200, which is where the floor of 208 for a piece with b -1 comes
    // from.
    SetCamera(0, 20, 320, 180);
    // Thrown up and sideways; falling onto a floor; drifting left below the
    // view (floor 208); just under the speed limit; a slow riser.
    const std::vector<std::string> pieces = {"100,150,2.5,-3.2,1,10,-1", "50,180,0,0.5,2,200,190",
                                             "30,200,-1.2,0.1,3,44,-1", "70,100,0,0.79,4,90,-1",
                                             "90,120,0.5,-0.3,7,355,150"};
    const int updates = 150;
    std::vector<std::string> args = {std::string(LH_RACE_MODELS) + "/confetti_model.py", "20", "180",
                                     std::to_string(updates)};
    args.insert(args.end(), pieces.begin(), pieces.end());
    std::stringstream model(config_test::RunPython(args));

    CInstance* finish = Place(game::obj_race_finish, 1000, 400);
    OnManager([&] {
        const Value list = Array();
        for (const std::string& p : pieces) {
            // Parses the very strings handed to the model, so both sides start from the same seven
            // numbers.
            double v[7];
            ASSERT_EQ(std::sscanf(p.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                  &v[6]),
                      7);
            array_push(list, Struct({{x_v, v[0]}, {y_v, v[1]}, {hs, v[2]}, {vs, v[3]}, {f, v[4]}, {a, v[5]},
                                     {b, v[6]}}));
        }
        Value(integer(finish->m_ID))[confetti] = list;
    });
    std::string line;
    for (int u = 1; u <= updates; ++u) {
        ASSERT_TRUE(std::getline(model, line)) << "the model stopped at update " << u;
        // One model line is read before each tick, so the first line must hold the state after one
        // update, not the starting state.
        Call(finish, tick);
        const auto expected = Numbers(line);
        std::vector<std::vector<double>> got;
        EXPECT_EQ(RunOn(finish,
                        [&] {
                            const Value list = confetti;
                            for (int i = 0; i < array_length_b(list).Int(); ++i) {
                                const Value p = list[i];
                                // Same order as the model's numbers: x, y, hs, vs, a. The kind f
                                // and the floor b are left out of the comparison.
                                got.push_back({Value(p[x_v]).Real(), Value(p[y_v]).Real(), Value(p[hs]).Real(),
                                               Value(p[vs]).Real(), Value(p[a]).Real()});
                            }
                        }),
                  "");
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i. Pairing by index also means that the surviving pieces have to keep the model's
        // order.
        ASSERT_EQ(got.size(), expected.size()) << "update " << u;
        for (size_t i = 0; i < got.size(); ++i) {
            for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[i][k], expected[i][k], 2e-6) << "update " << u;
        }
    }
    // line still holds the last update here. Without this check the test could pass with no piece
    // ever removed, leaving the landing rule untried.
    EXPECT_LT(Numbers(line).size(), pieces.size()) << "pieces have landed on the way";
}

TEST_F(RaceConfettiClear, ConfettiWithoutItsSpriteDrawsRectanglesAndNoPieceOrPlayerIsNeeded)
{
    CInstance* finish = Place(game::obj_race_finish, 1000, 400, {{&confetti_spr, noone}});
    OnManager([&] {
        Value(integer(finish->m_ID))[confetti] =
            Array(Struct({{x_v, 10}, {y_v, 10}, {hs, 0}, {vs, 0.5}, {f, 5}, {a, 50}, {b, -1}}));
    });
    RunEvent(finish, game::Object_obj_race_finish_Draw_0);
    // 6 is the lowest wave at which the banner's strips are drawn, so this second Draw takes a
    // path that the first one, before any crossing, did not.
    Set(finish, wave, 6);
    RunEvent(finish, game::Object_obj_race_finish_Draw_0);
    CInstance* start = Place(game::obj_race_start, 200, 200);
    Call(start, tick);
    RunEvent(start, game::Object_obj_race_start_Draw_0);
    CInstance* gate = Place(game::obj_race_gate, 300, 200, {{&image_angle_v, 90}});
    Call(gate, tick);
    RunEvent(gate, game::Object_obj_race_gate_Draw_0);
}

TEST_F(RaceConfettiClear, ResultsOnALossTakeTheRivalsLicksBoundToThemselves)
{
    CInstance* rival = Place(game::obj_shadow, 0, 0);
    OnManager([&] { Value(integer(rival->m_ID))[sax_licks] = Array(Array(Array(4, 6, 0))); });
    // The player's 1000000 against the rival's 900000 is a loss by 100000.
    CInstance* results = Place(game::obj_race_clear, 0, 0,
                               {{&won, false}, {&cart, false}, {&you, 1000000}, {&him, 900000}, {&rm, 0}});
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Num(results, sax_next), 60);
    EXPECT_EQ(Num(results, sax_v), -1);
    EXPECT_EQ(Num(results, sax_lk), -1);
    EXPECT_EQ(Num(results, sax_t), 0);
    EXPECT_EQ(Get(results, sax_licks), Get(rival, sax_licks)) << "the rival's own table, not a copy";
    Value self_of_play;
    // The licks come from the rival but must play on the results screen, so the method's bound
    // self has to be the screen and not the rival.
    OnManager([&] { self_of_play = method_get_self_b(Value(integer(results->m_ID))[sax_play]); });
    EXPECT_EQ(Value(self_of_play[id]).Int(), results->m_ID);
    EXPECT_TRUE(Get(results, rap).IsUndefined());
    const Value labels = Get(results, opts);
    ASSERT_EQ(array_length_b(labels).Int(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(is_string_b(labels[i]).Truth());
    EXPECT_EQ(Get(results, art), Value(game::spr_race_loss));
    EXPECT_EQ(Num(results, win_art), noone);

    // Outside the level-complete room the screen waits and draws nothing...
    RunEvent(results, game::Object_obj_race_clear_Step_0);
    EXPECT_EQ(Num(results, timr), 0);
    RunEvent(results, game::Object_obj_race_clear_Draw_0);
    // ...and a room's start other than that room's ends it.
    const int32_t gone = results->m_ID;
    // Other_4 is the Room Start event. The id was copied out beforehand because the event ends the
    // instance, after which results must not be read.
    RunEvent(results, game::Object_obj_race_clear_Other_4);
    EXPECT_FALSE(Active(gone));
    Remove({rival});
}

TEST_F(RaceConfettiClear, ResultsOfAWinPlayNoLicks)
{
    // A rival is present on purpose: sax_play is then undefined because the race was won, not
    // because there was nobody to take licks from.
    Place(game::obj_shadow, 0, 0);
    CInstance* results =
        Place(game::obj_race_clear, 0, 0, {{&won, true}, {&cart, true}, {&you, 1000000}, {&him, -1}, {&rm, 0}});
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(Get(results, sax_play).IsUndefined());
    EXPECT_EQ(Num(results, sel), 0);
    EXPECT_FALSE(Get(results, picked).Truth());
    Remove({results});
}

} // namespace
} // namespace race_test
