// The race trophy on the sample game: who won (the first finish line's
// won), the touch's celebration, the punch and its refusals, the flight
// against the model (the floor hit (2, 3) gives (1.6, -1.8)), the ghost
// launch, rest and falling out, the crowd it knocks over, the rival's
// knock-off and the reset, finished, no podium, and the frames it draws.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/game/race/props/PropsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace props_test {
namespace {

using namespace kit;
using namespace game::race::props;
using game_test::ShaderRecorder;

class RaceTrophyTest : public PropsGame {
protected:
    // A podium at (kX, kY) and the trophy it puts on its top.
    std::pair<CInstance*, CInstance*> PodiumWithTrophy(double px = kX)
    {
        CInstance* p = Place(game::obj_race_podium, px, kY);
        Tick(p);
        Value t;
        OnManager([&] { t = instance_nearest(px, Num(p, bbox_top), game::obj_race_trophy); });
        return {p, Of(t)};
    }
    // A trophy in free air, punched already, with the velocity given.
    CInstance* Flying(double px, double py, double h, double v)
    {
        CInstance* t = Place(game::obj_race_trophy, px, py);
        Tick(t);
        Set(t, state, 4);
        Set(t, hspd, h);
        Set(t, vspd, v);
        Set(t, ghost, false);
        return t;
    }
    bool HasHurtbox(CInstance* t)
    {
        bool has = false;
        EXPECT_EQ(RunOn(t, [&] { has = game::hurtbox_exists().Truth(); }), "");
        return has;
    }
    std::vector<double> Flags(const Value& result)
    {
        std::vector<double> f;
        for (const Var* v : {&hit_fail, &should_combo, &force_hit, &skip_hit}) f.push_back(result[*v].get().Real());
        return f;
    }
    std::vector<std::string> Box(CInstance* s)
    {
        return {Fixed(Num(s, bbox_left)), Fixed(Num(s, bbox_top)), Fixed(Num(s, bbox_right)), Fixed(Num(s, bbox_bottom))};
    }
};

TEST_F(RaceTrophyTest, WonIsTheFirstFinishLinesWonBeingTrue)
{
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(Call(t, won).Truth());
    CInstance* f = MakeFinish(undefined);
    EXPECT_FALSE(Call(t, won).Truth());
    Set(f, won, false);
    EXPECT_FALSE(Call(t, won).Truth());
    Set(f, won, true);
    EXPECT_TRUE(Call(t, won).Truth());
}

TEST_F(RaceTrophyTest, TouchOfAWonRaceCelebrates)
{
    auto [p, t] = PodiumWithTrophy();
    ASSERT_NE(t, nullptr);
    CInstance* f = MakeFinish(true);
    CInstance* f2 = MakeFinish(true);
    Set(f2, rain, 200);
    SetManager(pause_frames_v, 0);
    MakePlayer(Num(t, x), Num(t, y) - 8);
    Tick(t);
    EXPECT_EQ(Num(t, state), 1);
    EXPECT_EQ(Num(t, timr), 0);
    EXPECT_EQ(ManagerNum(pause_frames_v), 4);
    EXPECT_EQ(Num(f, rain), 120);
    EXPECT_EQ(Num(f2, rain), 200);
    EXPECT_EQ(Num(p, rt), 1);
    // Still punchable while touched, and it rides the rising podium.
    EXPECT_TRUE(HasHurtbox(t));
    Tick(p, 5);
    Tick(t);
    EXPECT_EQ(Num(t, y), Num(p, bbox_top) + Num(p, lip));
    EXPECT_EQ(Num(t, x), Num(p, x));
    // finished: once 210 ticks have passed since the touch.
    Tick(t, 208);
    EXPECT_FALSE(Call(t, finished, {Value(210)}).Truth());
    Tick(t);
    EXPECT_TRUE(Call(t, finished, {Value(210)}).Truth());
}

TEST_F(RaceTrophyTest, UntilTheRaceIsWonItCanBeNeitherTouchedNorPunched)
{
    auto [p, t] = PodiumWithTrophy();
    ASSERT_NE(t, nullptr);
    MakeFinish(false);
    MakePlayer(Num(t, x), Num(t, y) - 8);
    Tick(t, 3);
    EXPECT_EQ(Num(t, state), 0);
    EXPECT_FALSE(HasHurtbox(t));
    EXPECT_EQ(Flags(Call(t, on_hit, {Value(0)})), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(Num(t, state), 0);
    EXPECT_EQ(Num(p, rt), 0);
    // finished is false in state 0 whatever timr says.
    Set(t, timr, 1000);
    EXPECT_FALSE(Call(t, finished, {Value(210)}).Truth());
}

TEST_F(RaceTrophyTest, PunchLaunchesOnceWithTheCelebrationOnlyWhenUntouched)
{
    // Straight up: the facing becomes hspd, vspd is -4 - 2.
    auto [p, t] = PodiumWithTrophy();
    MakeFinish(true);
    MakePlayer(kX + 500, kY - 500, -1);
    Tick(t);
    ASSERT_TRUE(HasHurtbox(t));
    SetManager(pause_frames_v, 0);
    EXPECT_EQ(Flags(Call(t, on_hit, {Value(90)})), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(Num(t, state), 4);
    EXPECT_EQ(Num(t, hspd), -1);
    EXPECT_NEAR(Num(t, vspd), -6, 1e-6);
    EXPECT_EQ(ManagerNum(pause_frames_v), 4);
    EXPECT_EQ(Num(p, rt), 1);
    // A second punch is refused; the hurtbox goes at the next tick.
    EXPECT_EQ(Flags(Call(t, on_hit, {Value(0)})), (std::vector<double>{1, 0, 0, 1}));
    Tick(t);
    EXPECT_FALSE(HasHurtbox(t));
    // Punched after the touch: the hit-stop and the launch, no second rise.
    auto [q, u] = PodiumWithTrophy(kX + 2000);
    Set(u, state, 1);
    Set(q, rt, 0);
    SetManager(pause_frames_v, 0);
    Call(u, on_hit, {Value(0)});
    EXPECT_EQ(Num(u, state), 4);
    EXPECT_EQ(ManagerNum(pause_frames_v), 4);
    EXPECT_EQ(Num(q, rt), 0);
    EXPECT_NEAR(Num(u, hspd), 4, 1e-6);
    EXPECT_NEAR(Num(u, vspd), -2, 1e-6);
}

TEST_F(RaceTrophyTest, FlightBouncesAndComesToRestAsTheModelDoes)
{
    struct Case {
        const char* name;
        double h, v;
        int ticks;
        bool wall;
    } cases[] = {{"floor hit (2, 3)", 2, 2.75, 120, false}, {"into a wall", 3, -1, 160, true}};
    double at = kX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at += 2000;
        CInstance* floor_block = MakeSolid(at - 200, kY + 2, 400, 16);
        std::vector<std::string> args = {"trophy", Fixed(at), Fixed(kY), Fixed(c.h), Fixed(c.v), Fixed(0.6),
                                         std::to_string(c.ticks)};
        for (const auto& b : Box(floor_block)) args.push_back(b);
        if (c.wall) {
            CInstance* wall = MakeSolid(at + 40, kY - 200, 16, 202);
            for (const auto& b : Box(wall)) args.push_back(b);
        }
        CInstance* t = Flying(at, kY, c.h, c.v);
        const auto lines = ModelLines(args);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.ticks));
        for (int k = 0; k < c.ticks; ++k) {
            Tick(t);
            std::istringstream want(lines[k]);
            double mx, my, mh, mv, ma, mrest, mb;
            want >> mx >> my >> mh >> mv >> ma >> mrest >> mb;
            ASSERT_NEAR(Num(t, x), mx, 1e-6) << "tick " << k + 1;
            ASSERT_NEAR(Num(t, y), my, 1e-6) << "tick " << k + 1;
            ASSERT_NEAR(Num(t, hspd), mh, 1e-6) << "tick " << k + 1;
            ASSERT_NEAR(Num(t, vspd), mv, 1e-6) << "tick " << k + 1;
            ASSERT_NEAR(Num(t, ang), ma, 1e-6) << "tick " << k + 1;
            ASSERT_EQ(Get(t, rest).Truth(), mrest == 1) << "tick " << k + 1;
            if (k == 0 && !c.wall) {
                EXPECT_NEAR(Num(t, hspd), 1.6, 1e-9);
                EXPECT_NEAR(Num(t, vspd), -1.8, 1e-9);
            }
        }
        // At rest on whole pixels, unrotated, for good.
        ASSERT_TRUE(Get(t, rest).Truth());
        EXPECT_EQ(Num(t, x), std::round(Num(t, x)));
        EXPECT_EQ(Num(t, y), std::floor(Num(t, y)));
        EXPECT_EQ(Num(t, ang), 0);
        const double rx = Num(t, x), ry = Num(t, y);
        Tick(t, 5);
        EXPECT_EQ(Num(t, x), rx);
        EXPECT_EQ(Num(t, y), ry);
    }
}

TEST_F(RaceTrophyTest, AWallItStartsInsideDoesNotHoldItStepping)
{
    // Just inside a wall's right edge and drifting away from it: the step
    // up against the wall would walk right for ever; it walks the move's
    // length at most, then bounces.
    CInstance* wall = MakeSolid(kX - 100, kY - 100, 96, 200);
    const double edge = Num(wall, bbox_right);
    CInstance* t = Flying(edge + 4.5, kY, 0.3, -0.25);
    Tick(t);
    EXPECT_NEAR(Num(t, x), edge + 4.5 + 1 - 0.18, 1e-3);
    EXPECT_NEAR(Num(t, hspd), -0.18, 1e-9);
}

TEST_F(RaceTrophyTest, LaunchedInsideASolidItPassesThroughUntilClear)
{
    auto [p, t] = PodiumWithTrophy();
    MakeFinish(true);
    Tick(t);
    // Sunk into the podium's solid: a ghost at the punch.
    Set(t, y, Num(t, y) + 8);
    Call(t, on_hit, {Value(90)});
    EXPECT_TRUE(Get(t, ghost).Truth());
    int ticks = 0;
    while (Get(t, ghost).Truth() && ticks < 30) {
        Tick(t);
        ++ticks;
    }
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 30);
    EXPECT_LT(Num(t, vspd), 0);
}

TEST_F(RaceTrophyTest, FallingOutOfTheRoomStopsItForGood)
{
    double bottom = 0;
    OnManager([&] { bottom = Value(room_height).Real(); });
    CInstance* t = Flying(kX, bottom + 60, 1, 5);
    Tick(t);
    EXPECT_TRUE(Get(t, rest).Truth());
    const double y0 = Num(t, y);
    Tick(t, 3);
    EXPECT_EQ(Num(t, y), y0);
}

TEST_F(RaceTrophyTest, TheFlyingTrophyKnocksOverTheCrowdItMeets)
{
    CInstance* m = Place(game::obj_race_crowd, kX + 30, kY + 20, {{&art, game::spr_race_fan_a}, {&hide, false}});
    Tick(m);
    ASSERT_TRUE(Call(m, hittable).Truth());
    CInstance* t = Flying(kX, kY + 10, 6, -0.25);
    for (int k = 0; k < 8 && Num(m, dead) == 0; ++k) Tick(t);
    EXPECT_EQ(Num(m, dead), 1);
    EXPECT_EQ(Num(m, ddir), 0);
    // Flying left it strikes from 180.
    CInstance* n = Place(game::obj_race_crowd, kX + 1000, kY + 20, {{&art, game::spr_race_fan_b}, {&hide, false}});
    Tick(n);
    CInstance* u = Flying(kX + 1030, kY + 10, -6, -0.25);
    for (int k = 0; k < 8 && Num(n, dead) == 0; ++k) Tick(u);
    EXPECT_EQ(Num(n, dead), 1);
    EXPECT_EQ(Num(n, ddir), 180);
}

TEST_F(RaceTrophyTest, TheRivalKnocksOffOnlyAnUnclaimedTrophyAndDeathPutsItBack)
{
    SetCamera(kX - 1000, kY - 1000, 100000, 100000);
    auto [p, t] = PodiumWithTrophy();
    ASSERT_NE(t, nullptr);
    const double x0 = Num(t, x), y0 = Num(t, y);
    Call(t, bump);
    EXPECT_EQ(Num(t, state), 2);
    EXPECT_EQ(Num(t, hspd), 2.5);
    EXPECT_EQ(Num(t, vspd), -4);
    Tick(t);
    EXPECT_EQ(Num(t, x), x0 + 2.5);
    EXPECT_EQ(Num(t, y), y0 - 3.75);
    EXPECT_EQ(Num(t, ang), -15);
    // Hidden after more than 300 ticks inside the view.
    Tick(t, 299);
    EXPECT_EQ(Num(t, state), 2);
    Tick(t);
    EXPECT_EQ(Num(t, state), 3);
    // A bump in any other state does nothing.
    Call(t, bump);
    EXPECT_EQ(Num(t, state), 3);
    // Reset: standing again, back on the podium at the next tick.
    Call(t, reset);
    EXPECT_EQ(Num(t, state), 0);
    EXPECT_EQ(Num(t, ang), 0);
    EXPECT_EQ(Num(t, hspd), 0);
    Tick(t);
    EXPECT_EQ(Num(t, x), x0);
    EXPECT_EQ(Num(t, y), y0);
    // Gone sooner once more than 64 pixels below the view.
    SetCamera(kX - 1000, y0 - 100, 100000, 100);
    Call(t, bump);
    int ticks = 0;
    while (Num(t, state) == 2 && ticks < 300) {
        Tick(t);
        ++ticks;
    }
    EXPECT_EQ(Num(t, state), 3);
    EXPECT_GT(Num(t, y), y0 - 100 + 100 + 64);
    // Claimed trophies stay claimed through a reset.
    for (double s : {1.0, 4.0}) {
        Set(t, state, s);
        Call(t, bump);
        Call(t, reset);
        EXPECT_EQ(Num(t, state), s);
    }
}

TEST_F(RaceTrophyTest, WithoutAPodiumItStaysWhereItWasPlaced)
{
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    MakeFinish(true);
    Tick(t);
    EXPECT_TRUE(Get(t, podium) == noone);
    EXPECT_EQ(Num(t, x), kX);
    EXPECT_EQ(Num(t, y), kY);
    MakePlayer(kX, kY - 8);
    Tick(t);
    EXPECT_EQ(Num(t, state), 1);
    EXPECT_EQ(Num(t, x), kX);
}

TEST_F(RaceTrophyTest, WithoutAPlayerAStraightPunchKeepsItsSmallDrift)
{
    ASSERT_EQ(Count(game::obj_tumbo), 0);
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    MakeFinish(true);
    Tick(t);
    EXPECT_EQ(Flags(Call(t, on_hit, {Value(90)})), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_LT(std::fabs(Num(t, hspd)), 1e-5);
    EXPECT_NEAR(Num(t, vspd), -6, 1e-6);
}

TEST_F(RaceTrophyTest, DrawsItsTwoRunsOfFramesAndNothingWhenGone)
{
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    ShaderRecorder rec({"draw_sprite", "draw_sprite_ext"});
    struct Case {
        double state, timr, frame;
    } cases[] = {{0, 0, 1},  {0, 11, 6},  {0, 12, 0},  {0, 59, 0},  {0, 60, 7},   {0, 79, 11}, {0, 80, 0},
                 {0, 100, 1}, {1, 16, 7},  {1, 35, 11}, {1, 36, 0}, {4, 40, 1},   {1, 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.timr));
        Set(t, state, c.state);
        Set(t, timr, c.timr);
        Set(t, ang, 0);
        rec.Calls().clear();
        ASSERT_EQ(RunEvent(t, game::Object_obj_race_trophy_Draw_0), "");
        ASSERT_EQ(rec.Calls().size(), 1u);
        EXPECT_EQ(rec.Calls()[0].builtin, "draw_sprite");
        EXPECT_EQ(rec.Calls()[0].values[1], c.frame);
    }
    // Turned about the point half its height above the foot.
    Set(t, state, 2);
    Set(t, ang, 90);
    rec.Calls().clear();
    ASSERT_EQ(RunEvent(t, game::Object_obj_race_trophy_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].builtin, "draw_sprite_ext");
    EXPECT_EQ(rec.Calls()[0].values[1], 0);
    EXPECT_NEAR(rec.Calls()[0].values[2], kX + 12, 1e-4);
    EXPECT_NEAR(rec.Calls()[0].values[3], kY - 12, 1e-4);
    Set(t, state, 3);
    rec.Calls().clear();
    ASSERT_EQ(RunEvent(t, game::Object_obj_race_trophy_Draw_0), "");
    EXPECT_TRUE(rec.Calls().empty());
}

TEST_F(RaceTrophyTest, PausedItNeitherCountsNorMoves)
{
    CInstance* t = Flying(kX, kY, 2, 0);
    SetManager(is_system_paused_v, true);
    Tick(t, 5);
    EXPECT_EQ(Num(t, x), kX);
    SetManager(is_system_paused_v, false);
    const double timr0 = Num(t, timr);
    Tick(t);
    EXPECT_EQ(Num(t, timr), timr0 + 1);
    EXPECT_NE(Num(t, x), kX);
}

} // namespace
} // namespace props_test
