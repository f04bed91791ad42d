// The rival off its rows against a python3 model, step by step: punches
// landed, refused and repeated in flight, the knock-back's hang, gravity and
// bounces, settling near its path (a fading offset) or far from it (a
// dash), the fall where its rows stand over a gap and the rows it skips,
// the podium hop after finishing first with the trophy's bump, the tumble
// off the podium and the hop back, and the drop of a rival that finished
// after the player. Then the hit's refusals and the state a hit leaves.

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

Var run_k{"run"}, on_hit_k{"on_hit"}, state_k{"state"}, podium_k{"podium"}, room_height_k{"room_height"},
    hit_fail_k{"hit_fail"}, should_combo_k{"should_combo"}, force_hit_k{"force_hit"}, skip_hit_k{"skip_hit"},
    pause_frames_k{"pause_frames"}, spot_k{"spot"}, my_hurtbox_k{"my_hurtbox"}, id_k{"id"}, hspd_k{"hspd"}, vspd_k{"vspd"}, timr_k{"timr"};
Builtin sprite_get_height_k{"sprite_get_height"}, sprite_get_yoffset_k{"sprite_get_yoffset"},
    json_stringify_k{"json_stringify"};

// A take row: a running row (hspd 2, vspd 0.5), or a standing one.
struct TakeRow {
    double x, y;
    bool standing = false;
};

std::string Csv(const std::vector<TakeRow>& rows)
{
    std::ostringstream out;
    for (size_t f = 0; f < rows.size(); ++f) {
        const TakeRow& r = rows[f];
        out << f << "," << r.x << "," << r.y << ",2," << (r.standing ? "0" : "0.5") << ",actor_state_normal,0,0,0,0,0,0,"
            << (r.standing ? "spr_idle" : "spr_walk") << ",0,1\n";
    }
    return out.str();
}

std::string Json(const std::vector<double>& v)
{
    std::ostringstream s;
    s.precision(10);
    s << "[";
    for (size_t k = 0; k < v.size(); ++k) s << (k ? ", " : "") << v[k];
    s << "]";
    return s.str();
}

} // namespace

class RivalKnock : public RivalGame {
protected:
    struct Scenario {
        std::string name;
        std::vector<TakeRow> rows;
        // Solids as centre, x scale and y scale of a 16-pixel square.
        std::vector<std::vector<double>> solids;
        std::vector<std::pair<int, double>> hits;
        int steps = 200;
        int complete = 100000;
        bool podium = false;
        double podium_x = 0, podium_y = 0;
    };

    // The rival's body box about its origin, as the model takes it.
    std::vector<double> BodyBox(CInstance* rival)
    {
        std::vector<double> box;
        On(rival, [&] {
            const Value saved = mask_index;
            mask_index = kBody;
            const double ox = Value(x_r).Real(), oy = Value(y_r).Real();
            box = {Value(bbox_left_v).Real() - ox, Value(bbox_top_v).Real() - oy, Value(bbox_right_v).Real() - ox,
                   Value(bbox_bottom_v).Real() - oy};
            mask_index = saved;
        });
        return box;
    }

    std::string State(CInstance* r, int refused)
    {
        char b[320];
        std::snprintf(b, sizeof b, "%.4f %.4f %.4f %.4f %d %d %.6f %.6f %d %d %d %d %d %d %d %d", Num(r, x_r),
                      Num(r, y_r), Num(r, hspd_k), Num(r, vspd_k), static_cast<int>(Num(r, fly)),
                      static_cast<int>(Num(r, ft)), Num(r, i_), Num(r, due), static_cast<int>(Num(r, kt)),
                      static_cast<int>(Num(r, dsh)), static_cast<int>(Num(r, hurt)), static_cast<int>(Num(r, sp)),
                      static_cast<int>(Num(r, hop)), static_cast<int>(Num(r, timr_k)),
                      Truth(r, game::race::done) ? 1 : 0, refused);
        return b;
    }

    static bool Same(const std::string& a, const std::string& b)
    {
        std::istringstream sa(a), sb(b);
        for (int k = 0; k < 16; ++k) {
            double va = 0, vb = 0;
            if (!(sa >> va) || !(sb >> vb)) return false;
            const double tol = k < 2 ? 2e-3 : k < 4 ? 1e-4 : k == 6 || k == 7 ? 1e-6 : 0;
            if (std::fabs(va - vb) > tol) return false;
        }
        return true;
    }

    // Punches the rival as its hurtbox would; true when it was refused, and
    // then the refusal record must be the fresh, whole one.
    bool Punch(CInstance* rival, double dir)
    {
        Value got;
        On(rival, [&] { got = Value(on_hit_k)(dir); });
        if (!got.IsStruct()) {
            EXPECT_TRUE(got == Value(false)) << "a landed hit answers false";
            return false;
        }
        std::string text;
        OnManager([&] { text = Value(json_stringify_k(got)).Text(); });
        EXPECT_TRUE(Value(got[hit_fail_k]).Truth() && Value(got[skip_hit_k]).Truth() &&
                    !Value(got[should_combo_k]).Truth() && !Value(got[force_hit_k]).Truth())
            << text;
        return true;
    }

    void Run(const Scenario& sc)
    {
        SCOPED_TRACE(sc.name);
        std::vector<CInstance*> made;
        std::vector<std::vector<double>> boxes;
        for (const auto& s : sc.solids) {
            CInstance* solid = MakeSolid(s[0], s[1], s[2], s[3]);
            made.push_back(solid);
            boxes.push_back({Num(solid, bbox_left_v), Num(solid, bbox_top_v), Num(solid, bbox_right_v),
                             Num(solid, bbox_bottom_v)});
        }
        CInstance* podium = nullptr;
        CInstance* trophy = nullptr;
        if (sc.podium) {
            podium = Place(obj_race_podium, sc.podium_x, sc.podium_y);
            trophy = Place(obj_race_trophy, sc.podium_x, Num(podium, bbox_top_v), {{&podium_k, -1}});
            made.push_back(podium);
            made.push_back(trophy);
        }
        WriteFile("knock.csv", Csv(sc.rows));
        CInstance* rival = MakeRival(sc.rows[0].x, sc.rows[0].y, {{&run_k, "knock.csv"_s}});
        ASSERT_NE(rival, nullptr);
        made.push_back(rival);
        SetCamera(0, 100, 1400, 700);
        std::ostringstream bad_rows;
        bad_rows << "{";
        bool any = false;
        for (size_t j = 0; j < sc.rows.size(); ++j) {
            std::string kind_;
            On(rival, [&] { kind_ = Value(bad(static_cast<double>(j))).Text(); });
            if (kind_.empty()) continue;
            bad_rows << (any ? ", " : "") << "\"" << j << "\": \"" << kind_ << "\"";
            any = true;
        }
        bad_rows << "}";
        double body_h = 0, body_yo = 0;
        OnManager([&] {
            body_h = Value(sprite_get_height_k(kBody)).Real();
            body_yo = Value(sprite_get_yoffset_k(kBody)).Real();
        });

        std::ostringstream s;
        s.precision(10);
        s << "{\"rows\": [";
        for (size_t k = 0; k < sc.rows.size(); ++k) s << (k ? ", " : "") << "[" << sc.rows[k].x << ", " << sc.rows[k].y << "]";
        s << "], \"bad\": " << bad_rows.str() << ", \"solids\": [";
        for (size_t k = 0; k < boxes.size(); ++k) s << (k ? ", " : "") << Json(boxes[k]);
        s << "], \"body\": " << Json(BodyBox(rival)) << ", \"body_h\": " << body_h << ", \"body_yo\": " << body_yo
          << ", \"cam\": [0, 100, 1400, 700], \"room_height\": 1000, \"rate\": 1.15, \"rival\": [" << sc.rows[0].x
          << ", " << sc.rows[0].y << "], \"hits\": [";
        for (size_t k = 0; k < sc.hits.size(); ++k) s << (k ? ", " : "") << "[" << sc.hits[k].first << ", " << sc.hits[k].second << "]";
        s << "], \"complete_step\": " << sc.complete << ", \"steps\": " << sc.steps;
        if (podium != nullptr) {
            s << ", \"podium\": {\"x\": " << Num(podium, x_r) << ", \"y\": " << Num(podium, y_r)
              << ", \"top\": " << Num(podium, bbox_top_v) << "}";
        }
        s << "}";
        WriteFile("knock.json", s.str());
        std::stringstream out(config_test::RunPython(
            {std::string(LH_RIVAL_FIXTURES) + "/knock_model.py", Folder().File("knock.json")}));
        std::vector<std::string> model;
        for (std::string l; std::getline(out, l);) model.push_back(l);
        ASSERT_EQ(model.size(), static_cast<size_t>(sc.steps)) << s.str();

        int refused = 0, bumped_at = -1;
        size_t next_hit = 0;
        for (int step = 0; step < sc.steps; ++step) {
            if (next_hit < sc.hits.size() && sc.hits[next_hit].first == step) {
                refused += Punch(rival, sc.hits[next_hit].second) ? 1 : 0;
                ++next_hit;
            }
            if (step == sc.complete) OnManager([&] { race_test::level_complete_v = true; });
            Tick(rival);
            if (trophy != nullptr && bumped_at < 0 && Num(trophy, state_k) == 2) bumped_at = step;
            const std::string got = State(rival, refused);
            ASSERT_TRUE(Same(got, model[step])) << "step " << step << "\n game:  " << got << "\n model: " << model[step]
                                                 << "\n before: " << (step > 0 ? model[step - 1] : "");
        }
        if (trophy != nullptr) {
            // The trophy is bumped in the step the first hop lands (the
            // first step with hop 30), and never when the rival does not hop.
            int landing = -1;
            for (int step = 0; step < sc.steps && landing < 0; ++step) {
                std::istringstream l(model[step]);
                std::vector<double> v(16);
                for (double& e : v) l >> e;
                if (v[12] == 30) landing = step;
            }
            EXPECT_EQ(bumped_at, landing);
        }
        OnManager([&] { race_test::level_complete_v = false; });
        Remove(made);
    }

    void Pose(CInstance* r, const Vars& vars)
    {
        for (const auto& [var, value] : vars) Set(r, *var, value);
    }

    void SetUp() override
    {
        RivalGame::SetUp();
        OnManager([&] {
            saved_height = Value(room_height_k).Real();
            room_height_k = 1000;
        });
    }
    void TearDown() override
    {
        OnManager([&] { room_height_k = saved_height; });
        RivalGame::TearDown();
    }
    double saved_height = 0;
};

TEST_F(RivalKnock, OffItsRowsTheRivalFollowsTheModelAtEveryStep)
{
    // The floor's top at y 416 (a 16-pixel square about y 424); a row stands
    // on it when the body's box ends there.
    const double floor_y = 424, top = 416;
    std::vector<double> body;
    {
        CInstance* probe = MakeRival(100, 100);
        body = BodyBox(probe);
        Remove({probe});
    }
    const double on_floor = top - body[3];
    auto run = [&](int n, double y0, double x0 = 200) {
        std::vector<TakeRow> rows;
        for (int f = 0; f < n; ++f) rows.push_back({x0 + 2 * f, y0});
        return rows;
    };
    std::vector<Scenario> cases;
    {
        // Punched while running: knocked back against its travel, the
        // punch in the stun refused, a second punch in flight keeping its
        // direction; it settles by its rows and fades back onto them.
        Scenario sc{"near", run(400, on_floor), {{700, floor_y, 80, 1}}, {{40, 0}, {60, 180}, {73, 180}}};
        sc.steps = 220;
        cases.push_back(sc);
    }
    {
        // Rows 64 pixels above the floor: it settles too far from them and
        // dashes back.
        Scenario sc{"far", run(400, on_floor - 64), {{700, floor_y, 80, 1}}, {{30, 0}}};
        sc.steps = 160;
        cases.push_back(sc);
    }
    {
        // Standing rows over a gap: it falls to the floor 100 pixels down
        // and rejoins the first row there that fits, skipping the bad ones.
        Scenario sc{"fall", {}, {{150, floor_y, 10, 1}, {700, floor_y + 100, 80, 1}}, {}};
        for (int f = 0; f < 300; ++f) {
            const double px = 200 + 2 * f;
            if (f < 30) {
                sc.rows.push_back({px, on_floor});
            } else if (f < 60) {
                sc.rows.push_back({px, on_floor, true});
            } else {
                sc.rows.push_back({px, on_floor + 100});
            }
        }
        sc.steps = 160;
        cases.push_back(sc);
    }
    {
        // First at the end of its take: the hop onto the podium and the
        // trophy's bump; a punch while it hops is refused; punched from
        // above on the podium it tumbles off and hops back.
        Scenario sc{"podium", run(100, on_floor), {{700, floor_y, 80, 1}}, {{100, 0}, {140, 90}}};
        sc.podium = true;
        sc.podium_x = 460;
        sc.podium_y = top - 8;
        sc.steps = 260;
        cases.push_back(sc);
    }
    {
        // The player finished first: at its end the rival drops 40 pixels
        // to the floor and stays there.
        Scenario sc{"behind", run(100, on_floor - 40), {{700, floor_y, 80, 1}}, {}};
        sc.complete = 20;
        sc.podium = true;
        sc.podium_x = 460;
        sc.podium_y = top - 8;
        sc.steps = 160;
        cases.push_back(sc);
    }
    for (const Scenario& sc : cases) Run(sc);
}

} // namespace rival_test

namespace rival_test {

namespace {

// A take line: frame, point, speeds, state, sprite and facing.
std::string Line(int f, double px, double py, double hs, const char* state, const char* sprite, int facing)
{
    std::ostringstream out;
    out << f << "," << px << "," << py << "," << hs << ",0.5," << state << ",0,0,0,0,0,0," << sprite << ",0," << facing
        << "\n";
    return out.str();
}

} // namespace

TEST_F(RivalKnock, HitsAreRefusedOrLandAsTheRaceStands)
{
    // Rows 0-99 run right, 100-149 skim a torv surface, 150-199 stand still
    // facing left.
    std::string take;
    for (int f = 0; f < 200; ++f) {
        if (f < 100) {
            take += Line(f, 200 + 2 * f, 380, 2, "actor_state_normal", "spr_walk", 1);
        } else if (f < 150) {
            take += Line(f, 200 + 2 * f, 380, 2, "actor_state_grind_torv", "spr_walk", 1);
        } else {
            take += Line(f, 500, 380, 0, "actor_state_normal", "spr_walk", -1);
        }
    }
    WriteFile("hits.csv", take);
    SetCamera(0, 100, 1400, 700);
    struct Case {
        const char* name;
        Vars vars;
        bool refused;
        double kd_after = 0;
        bool player_grinds = false;
        const char* run = "hits.csv";
    };
    const std::vector<Case> cases = {
        {"before the start", {{&started, false}}, true},
        {"with an empty take", {{&started, true}}, true, 0, false, "missing.csv"},
        {"still stunned", {{&started, true}, {&i_, 60}, {&hurt, 3}}, true},
        {"replaying a skim", {{&started, true}, {&i_, 120}}, true},
        {"replaying a skim, but flying", {{&started, true}, {&i_, 120}, {&fly, 1}, {&kd, 1}}, false, 1},
        {"while the player grinds", {{&started, true}, {&i_, 60}}, true, 0, true},
        {"while the player grinds, flying", {{&started, true}, {&i_, 60}, {&fly, 1}}, true, 0, true},
        {"running right: knocked left", {{&started, true}, {&i_, 60}, {&x_r, 320}}, false, -1},
        {"near the take's start, against row 0", {{&started, true}, {&i_, 10}, {&x_r, 220}}, false, -1},
        {"standing still facing left: knocked right", {{&started, true}, {&i_, 190}, {&x_r, 500}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* player = MakePlayer(900, 380);
        if (c.player_grinds) On(player, [&] { race_test::state_v = Value(actor_state_grind); });
        CInstance* rival = MakeRival(320, 380, {{&run_k, Value::String(c.run)}});
        for (const auto& [var, value] : c.vars) Set(rival, *var, value);
        const double hurt_before = Num(rival, hurt), fly_before = Num(rival, fly);
        EXPECT_EQ(Punch(rival, 0), c.refused);
        if (c.refused) {
            // Each refusal a record of its own: one the resolution changes
            // is not the next one's.
            Value first, second;
            On(rival, [&] {
                first = Value(on_hit_k)(0);
                second = Value(on_hit_k)(0);
            });
            EXPECT_TRUE(first.IsStruct() && second.IsStruct());
            OnManager([&] { first[hit_fail_k] = false; });
            EXPECT_TRUE(Value(second[hit_fail_k]).Truth());
        }
        if (c.refused) {
            EXPECT_EQ(Num(rival, hurt), hurt_before) << "a refusal changes nothing";
            EXPECT_EQ(Num(rival, fly), fly_before);
        } else {
            EXPECT_EQ(Num(rival, kd), c.kd_after);
            EXPECT_EQ(Num(rival, fly), 1);
            EXPECT_EQ(Num(rival, ft), 0);
            EXPECT_EQ(Num(rival, hspd_k), 3 * c.kd_after);
            EXPECT_EQ(Num(rival, vspd_k), -4);
            EXPECT_EQ(Num(rival, hurt), 30);
            EXPECT_EQ(Num(rival, mask_index), spr_idle.index);
            double paused = 0;
            On(rival, [&] { paused = Value(Value(my_hurtbox_k)[pause_frames_k]).Real(); });
            EXPECT_EQ(paused, 30) << "the hurtbox shares the stun";
        }
        Remove({player, rival});
    }
}

TEST_F(RivalKnock, ALandedHitFreesTheHoldAndASecondKeepsTheFirstsDirectionAndLag)
{
    SetCamera(0, 100, 1400, 700);
    std::string take;
    for (int f = 0; f < 200; ++f) take += Line(f, 200 + 2 * f, 380, 2, "actor_state_normal", "spr_walk", 1);
    WriteFile("hits.csv", take);
    CInstance* hold_marker = Place(obj_shadow_hold, 600, 380);
    CInstance* rival = MakeRival(320, 380, {{&run_k, "hits.csv"_s}});
    const Value marker = Get(hold_marker, id_k);
    Pose(rival, {{&started, true}, {&i_, 60}, {&due, 66}, {&hst, 1}, {&hold, marker}, {&held, Array(7, marker)},
                 {&dsh, 3}, {&sw, 2}, {&stand, true}, {&lp, 5}});
    EXPECT_FALSE(Punch(rival, 180));
    EXPECT_EQ(Num(rival, hst), 0);
    EXPECT_EQ(Num(rival, hold), -4);
    std::string left;
    OnManager([&] { left = Value(json_stringify_k(Get(rival, held))).Text(); });
    EXPECT_EQ(left, "[7.0]") << "the hold is taken out of the passed ones";
    for (const Var* v : {&dsh, &stand, &lp}) EXPECT_EQ(Num(rival, *v), 0);
    EXPECT_EQ(Num(rival, sw), -1);
    EXPECT_EQ(Num(rival, kd), -1) << "against its travel, whatever the hit's direction";
    EXPECT_EQ(Num(rival, owe), 6);
    // In flight, later: the same direction and lag, the flight afresh.
    Pose(rival, {{&hurt, 0}, {&ft, 12}, {&due, 90}, {&i_, 60}});
    EXPECT_FALSE(Punch(rival, 0));
    EXPECT_EQ(Num(rival, kd), -1);
    EXPECT_EQ(Num(rival, owe), 6);
    EXPECT_EQ(Num(rival, ft), 0);
    Remove({hold_marker, rival});
}

TEST_F(RivalKnock, FinishedItIsKnockedAwayFromThePlayerUnlessItStillHops)
{
    SetCamera(0, 100, 1400, 700);
    std::string take;
    for (int f = 0; f < 100; ++f) take += Line(f, 200 + 2 * f, 380, 2, "actor_state_normal", "spr_walk", 1);
    WriteFile("hits.csv", take);
    CInstance* player = MakePlayer(600, 380);
    CInstance* podium = Place(obj_race_podium, 420, 400);
    CInstance* rival = MakeRival(398, 380, {{&run_k, "hits.csv"_s}});
    Pose(rival, {{&started, true}, {&i_, 99}, {&game::race::done, true}, {&perch, Get(podium, id_k)},
                 {&hop, 10}});
    EXPECT_TRUE(Punch(rival, 90)) << "still hopping onto the podium";
    Pose(rival, {{&hop, 30}});
    for (double dir : {90.0, 270.0}) {
        Pose(rival, {{&hurt, 0}, {&sp, 0}});
        EXPECT_FALSE(Punch(rival, dir));
        EXPECT_EQ(Num(rival, kd), -1) << "the player stands to its right";
        EXPECT_EQ(Num(rival, sp), 1);
        EXPECT_EQ(Num(rival, fly), 0) << "the tumble is not a flight";
        EXPECT_EQ(Num(rival, vspd_k), -4);
    }
    Pose(rival, {{&hurt, 0}, {&sp, 0}});
    EXPECT_FALSE(Punch(rival, 0)) << "a mostly level hit goes its own way";
    EXPECT_EQ(Num(rival, kd), 1);
    Remove({player, podium, rival});
}

TEST_F(RivalKnock, AwayTooLongAndUnseenItResumesAheadWhereNobodyLooks)
{
    std::string take;
    for (int f = 0; f < 400; ++f) take += Line(f, 200 + 2 * f, 0, 2, "actor_state_normal", "spr_walk", 1);
    CInstance* probe = MakeRival(0, 0);
    const double body_bottom = BodyBox(probe)[3];
    Remove({probe});
    // The rows lie on the floor whose top is at 416.
    const double on_floor = 416 - body_bottom;
    take.clear();
    for (int f = 0; f < 400; ++f) take += Line(f, 200 + 2 * f, on_floor, 2, "actor_state_normal", "spr_walk", 1);
    WriteFile("hits.csv", take);
    CInstance* floor = MakeSolid(700, 424, 80, 1);
    CInstance* rival = MakeRival(400, on_floor, {{&run_k, "hits.csv"_s}});
    // The camera far above: neither the rival nor its rows are seen.
    SetCamera(0, -3000, 640, 360);
    Pose(rival, {{&started, true}, {&i_, 100}, {&due, 105}, {&owe, 5}, {&fly, 1}, {&ft, 199}, {&vspd_k, 0.5},
                 {&hspd_k, 0}, {&mask_index, spr_idle}});
    double expected = -1;
    On(rival, [&] { expected = Value(spot_k(100 + 20 * 1.15, true)).Real(); });
    Tick(rival);
    EXPECT_EQ(Num(rival, fly), 0);
    EXPECT_EQ(Num(rival, i_), expected);
    EXPECT_GT(expected, 100) << "put ahead by the rows of its extra time";
    EXPECT_EQ(Num(rival, due), expected + 5);
    EXPECT_EQ(Num(rival, kt), 0);
    EXPECT_EQ(Num(rival, mask_index), -1);
    Remove({floor, rival});
}

} // namespace rival_test
