// The rival's step over a whole take in single-run mode against a python3
// model of the step: rate, interpolation, the off-screen schedule factor at
// both clamps, a hold waited at and fast-forwarded, a leap over a hold with
// its arc, a hold fast-forwarded off screen, the finish and the result; and
// a start on the start line's go with the dash onto row 0.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/race/rival/RivalGame.h"

namespace rival_test {

namespace {

using namespace game;
using namespace game::race::rival;
using race_test::Vars;

Var go_v{"go"}, run_v{"run"}, margin_v{"margin"}, always_ff_v{"always_ff"}, leap_v{"leap"}, ff_rate_v{"ff_rate"};

struct Hold {
    double x, y, w, h;
    bool leap, always_ff;
    double margin;
};

struct Cam {
    int from;
    double x, y, w, h;
};

std::string Box(const std::vector<double>& b)
{
    std::ostringstream s;
    s << "[" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
    return s.str();
}

} // namespace

class RivalPlayback : public RivalGame {
protected:
    std::vector<double> BoxOf(CInstance* p)
    {
        return {Num(p, bbox_left_v), Num(p, bbox_top_v), Num(p, bbox_right_v), Num(p, bbox_bottom_v)};
    }

    CInstance* MakeHold(const Hold& h)
    {
        return Place(obj_shadow_hold, h.x, h.y,
                     {{&race_test::image_xscale_v, h.w / 16}, {&race_test::image_yscale_v, h.h / 16},
                      {&leap_v, h.leap}, {&always_ff_v, h.always_ff}, {&margin_v, h.margin}});
    }

    static const Cam& CamAt(const std::vector<Cam>& cams, int step)
    {
        const Cam* cur = &cams[0];
        for (const Cam& c : cams) {
            if (c.from <= step) cur = &c;
        }
        return *cur;
    }

    std::string CamsJson(const std::vector<Cam>& cams)
    {
        std::ostringstream s;
        s << "[";
        for (size_t k = 0; k < cams.size(); ++k) {
            s << (k ? ", " : "") << "[" << cams[k].from << ", " << cams[k].x << ", " << cams[k].y << ", "
              << cams[k].w << ", " << cams[k].h << "]";
        }
        s << "]";
        return s.str();
    }

    // The model's lines for a scenario.
    std::vector<std::string> Model(const std::string& scenario)
    {
        WriteFile("scenario.json", scenario);
        std::stringstream out(config_test::RunPython(
            {std::string(LH_RIVAL_FIXTURES) + "/playback_model.py", Folder().File("scenario.json")}));
        std::vector<std::string> lines;
        std::string l;
        while (std::getline(out, l)) lines.push_back(l);
        return lines;
    }

    // The rival's state after a step as the model prints it.
    std::string State(CInstance* r)
    {
        char b[256];
        const Value w = Get(r, game::race::won);
        std::snprintf(b, sizeof b, "%.6f %.6f %.6f %.6f %d %d %d %d", Num(r, x_r), Num(r, y_r), Num(r, i_),
                      Num(r, due), static_cast<int>(Num(r, hst)), static_cast<int>(Num(r, lp)),
                      Truth(r, game::race::done) ? 1 : 0, w.IsUndefined() ? -1 : (w.Truth() ? 1 : 0));
        return b;
    }

    // Compares x and y within 2e-3 (an instance keeps its position in single
    // precision), i and due within 1e-6 and the flags exactly.
    static bool Same(const std::string& a, const std::string& b)
    {
        std::istringstream sa(a), sb(b);
        for (int k = 0; k < 8; ++k) {
            double va = 0, vb = 0;
            if (!(sa >> va) || !(sb >> vb)) return false;
            if (std::fabs(va - vb) > (k < 2 ? 2e-3 : k < 4 ? 1e-6 : 0)) return false;
        }
        return true;
    }
};

TEST_F(RivalPlayback, ASingleRunFollowsTheModelOfTheStepAtEveryStep)
{
    const std::vector<Hold> holds = {{880, 360, 64, 48, false, false, 48},
                                     {1580, 360, 200, 48, true, false, 32},
                                     {1980, 360, 80, 48, false, true, 32}};
    // On screen to the first hold, where it waits; away, so it fast-forwards
    // and catches up at the upper clamp; on screen for the leap; away with
    // the rival ahead of its schedule (the lower clamp) and at the third hold.
    const std::vector<Cam> cams = {
        {0, 0, 250, 1000, 200}, {440, 1150, 250, 320, 180}, {650, 1300, 250, 700, 200}, {830, 0, 0, 100, 100}};
    const int steps = 1200, complete = 1000;
    std::vector<CInstance*> made;
    for (const Hold& h : holds) made.push_back(MakeHold(h));
    EXPECT_EQ(Num(made[0], margin_v), 48) << "the creation values come after the marker's defaults";
    EXPECT_EQ(Num(made[0], ff_rate_v), 4);
    CInstance* finish = Place(obj_race_finish, 2320, 400);
    Set(finish, race_test::x_v, Num(finish, race_test::x_v) + (2304 - Num(finish, bbox_left_v)));
    made.push_back(finish);
    made.push_back(MakePlayer(100, 400));
    CInstance* rival = MakeRival(64, 400, {{&run_v, "take.csv"_s}});
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(Num(rival, fin), 1150);

    std::ostringstream sc;
    sc << "{\"take\": \"" << Folder().File("take.csv") << "\", \"steps\": " << steps
       << ", \"rate\": 1.15, \"sched_min\": 0.8, \"sched_max\": 1.5, \"rail_rate\": 1, \"dash_t\": 30,"
       << " \"rival\": [64, 400], \"start\": null, \"complete_step\": " << complete << ", \"cams\": " << CamsJson(cams)
       << ", \"player\": [[0, 100, 400]], \"finish\": " << Box(BoxOf(finish)) << ", \"holds\": [";
    for (size_t k = 0; k < holds.size(); ++k) {
        sc << (k ? ", " : "") << "{\"box\": " << Box(BoxOf(made[k])) << ", \"margin\": " << holds[k].margin
           << ", \"ff_rate\": 4, \"always_ff\": " << (holds[k].always_ff ? "true" : "false")
           << ", \"leap\": " << (holds[k].leap ? "true" : "false") << "}";
    }
    sc << "]}";
    const std::vector<std::string> model = Model(sc.str());
    ASSERT_EQ(model.size(), static_cast<size_t>(steps));

    for (int step = 0; step < steps; ++step) {
        const Cam& c = CamAt(cams, step);
        SetCamera(c.x, c.y, c.w, c.h);
        if (step == complete) OnManager([&] { race_test::level_complete_v = true; });
        Tick(rival);
        const std::string got = State(rival);
        ASSERT_TRUE(Same(got, model[step])) << "step " << step << "\n game:  " << got << "\n model: " << model[step];
    }
    EXPECT_TRUE(Truth(rival, game::race::done));
    made.push_back(rival);
    Remove(made);
}

TEST_F(RivalPlayback, TheRaceStartsOnGoAndTheRivalDashesOntoItsFirstRow)
{
    CInstance* ground = MakeSolid(-36, 420, 4, 1);
    CInstance* line = Place(obj_race_start, 40, 400, {{&go_v, false}});
    CInstance* player = MakePlayer(1500, 400);
    CInstance* rival = MakeRival(-36, 380, {{&run_v, "take.csv"_s}});
    SetCamera(-200, 250, 640, 200);
    // It settles on the ground while the start is held; nothing plays.
    Tick(rival, 40);
    EXPECT_FALSE(Truth(rival, started));
    EXPECT_EQ(Num(rival, pre), 0) << "the player is more than a view's width away";
    const double sx = Num(rival, x_r), sy = Num(rival, y_r);
    Set(line, go_v, true);

    std::ostringstream sc;
    sc << "{\"take\": \"" << Folder().File("take.csv") << "\", \"steps\": 150"
       << ", \"rate\": 1.15, \"sched_min\": 0.8, \"sched_max\": 1.5, \"rail_rate\": 1, \"dash_t\": 30,"
       << " \"rival\": [" << sx << ", " << sy << "], \"start\": {\"go_step\": 0}, \"complete_step\": 100000,"
       << " \"cams\": [[0, -200, 250, 640, 200]], \"player\": [[0, 1500, 400]], \"finish\": [9000, 0, 9001, 1],"
       << " \"holds\": []}";
    const std::vector<std::string> model = Model(sc.str());
    ASSERT_EQ(model.size(), 150u);
    for (int step = 0; step < 150; ++step) {
        Tick(rival);
        if (step == 0) {
            EXPECT_EQ(Num(rival, go_t), 75);
            EXPECT_EQ(Num(rival, dsh), 29) << "a 30-step dash, one step of it run";
        }
        const std::string got = State(rival);
        ASSERT_TRUE(Same(got, model[step])) << "step " << step << "\n game:  " << got << "\n model: " << model[step];
    }
    EXPECT_EQ(Num(rival, go_t), 0);
    Remove({ground, line, player, rival});
}

} // namespace rival_test
