// The race camera on the sample game: watching without a trophy, what
// counts as the claim, the winner's shot and its look-at state, the eased
// glide against the model (half way at 15, there at 30), the cut, the
// return to watching, the vertical follow, and a trophy without a podium.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/game/race/props/PropsGame.h"

namespace props_test {
namespace {

using namespace kit;
using namespace game::race::props;

Var PopCameraState_v{"PopCameraState"};

class RaceCamTest : public PropsGame {
protected:
    void SetUp() override
    {
        PropsGame::SetUp();
        OnManager([&] { looks_ = array_length(Value(game::QV)[fixed_pos]).Real(); });
    }
    void TearDown() override
    {
        // Every look-at state a test pushed goes again.
        if (Manager() != nullptr) {
            OnManager([&] {
                const Value manager = game::QV;
                while (array_length(manager[fixed_pos]).Real() > looks_) manager[PopCameraState_v]();
            });
        }
        PropsGame::TearDown();
    }
    CInstance* MakeCam(const Vars& vars = {}) { return Place(game::obj_race_cam, kX, kY, vars); }
    double Looks()
    {
        double n = 0;
        OnManager([&] { n = array_length(Value(game::QV)[fixed_pos]).Real(); });
        return n;
    }
    std::pair<double, double> Look(CInstance* cam)
    {
        const Value l = Get(cam, look);
        return {l[x].get().Real(), l[y].get().Real()};
    }
    double RoomW()
    {
        double v = 0;
        OnManager([&] { v = Value(room_width).Real(); });
        return v;
    }
    double RoomH()
    {
        double v = 0;
        OnManager([&] { v = Value(room_height).Real(); });
        return v;
    }

    double looks_ = 0;
};

TEST_F(RaceCamTest, WithoutATrophyItOnlyKeepsLooking)
{
    CInstance* c = MakeCam();
    ASSERT_NE(c, nullptr);
    Tick(c, 3);
    EXPECT_TRUE(Get(c, trophy) == noone);
    EXPECT_FALSE(Get(c, on).Truth());
    EXPECT_EQ(Looks(), looks_);
    // A trophy placed later is found.
    CInstance* t = Place(game::obj_race_trophy, kX + 50, kY);
    Tick(c);
    EXPECT_EQ(Get(c, trophy).Int(), t->m_ID);
}

TEST_F(RaceCamTest, OnlyATouchedOrPunchedTrophyOrARisingPodiumIsAClaim)
{
    CInstance* t = Place(game::obj_race_trophy, kX + 50, kY);
    CInstance* c = MakeCam();
    Tick(c);
    for (double s : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE(s);
        Set(t, state, s);
        EXPECT_EQ(Call(c, got).Truth(), s == 1 || s == 4);
    }
    // A rising podium counts even with the trophy still waiting.
    CInstance* p = Place(game::obj_race_podium, kX + 50, kY + 200, {{&trophy, false}});
    Set(t, state, 0);
    Set(t, podium, integer(p->m_ID));
    Call(c, find);
    EXPECT_EQ(Get(c, podium).Int(), p->m_ID);
    EXPECT_FALSE(Call(c, got).Truth());
    Call(p, rise);
    EXPECT_TRUE(Call(c, got).Truth());
    Set(t, state, 2);
    EXPECT_TRUE(Call(c, got).Truth());
}

TEST_F(RaceCamTest, GlidesEasedToTheWinnersShotAndHoldsIt)
{
    SetCamera(500, 300, 320, 180);
    CInstance* p = Place(game::obj_race_podium, kX + 50, kY, {{&trophy, false}});
    CInstance* t = Place(game::obj_race_trophy, kX + 60, kY - 100);
    Set(t, podium, integer(p->m_ID));
    CInstance* c = MakeCam();
    Tick(c);
    EXPECT_FALSE(Get(c, on).Truth());
    Set(t, state, 1);
    Tick(c);
    ASSERT_TRUE(Get(c, on).Truth());
    EXPECT_EQ(Looks(), looks_ + 1);
    // The shot: the trophy centred, the ground line one tile over the bottom.
    const double w = RoomW(), h = RoomH();
    const double want_tx = std::min(w - 320, std::max(0.0, kX + 60 - 160));
    const double want_ty = std::min(h - 180, std::max(0.0, Num(p, gy) + 16 - 180));
    EXPECT_EQ(Num(c, tx), want_tx);
    EXPECT_EQ(Num(c, ty), want_ty);
    EXPECT_EQ(Num(c, sx), 500);
    EXPECT_EQ(Num(c, sy), 300);
    // The look-at struct is the manager's last one, at the start for now.
    bool same = false;
    OnManager([&] { same = array_last(Value(game::QV)[fixed_pos]) == Value(Get(c, look)); });
    EXPECT_TRUE(same);
    EXPECT_EQ(Look(c), (std::pair<double, double>{500, 300}));
    const auto lines = ModelLines({"cam", "500", "300", Fixed(want_tx), Fixed(want_ty), "0.5", "40"});
    ASSERT_EQ(lines.size(), 40u);
    for (int k = 0; k < 40; ++k) {
        Tick(c);
        const auto [lx, ly] = Look(c);
        std::istringstream want(lines[k]);
        double mx, my;
        want >> mx >> my;
        ASSERT_NEAR(lx, mx, 1e-9) << "t " << k + 1;
        ASSERT_NEAR(ly, my, 1e-9) << "t " << k + 1;
        if (k + 1 == 15) {
            EXPECT_NEAR(lx, (500 + want_tx) / 2, 1e-9);
            EXPECT_NEAR(ly, (300 + want_ty) / 2, 1e-9);
        }
    }
    EXPECT_EQ(Look(c), (std::pair<double, double>{want_tx, want_ty}));
    EXPECT_EQ(Num(c, game::race::props::t), 40);
    EXPECT_EQ(Looks(), looks_ + 1);
}

TEST_F(RaceCamTest, ZeroGlideCutsAndAWaitingTrophyEndsTheHold)
{
    SetCamera(10, 20, 320, 180);
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    CInstance* c = MakeCam({{&cam_lerp, 0}});
    Tick(c);
    Set(t, state, 4);
    Tick(c);
    Tick(c);
    EXPECT_EQ(Look(c), (std::pair<double, double>{Num(c, tx), Num(c, ty)}));
    // No podium: the ground line is the trophy's bottom row plus one.
    double h = RoomH();
    EXPECT_EQ(Num(c, ty), std::min(h - 180, std::max(0.0, Num(t, bbox_bottom) + 1 + 16 - 180)));
    // Back to waiting (the player's death), with no podium rising: watching
    // again; the look-at state stays; a new claim pushes another.
    Set(t, state, 0);
    Tick(c);
    EXPECT_FALSE(Get(c, on).Truth());
    EXPECT_EQ(Looks(), looks_ + 1);
    Set(t, state, 1);
    Tick(c);
    EXPECT_TRUE(Get(c, on).Truth());
    EXPECT_EQ(Looks(), looks_ + 2);
}

TEST_F(RaceCamTest, InTheGamesFramesThePropsQueueTheirOwnTicks)
{
    // The Begin Steps queue the ticks and the game manager's Step runs
    // them: the podium's first update makes the trophy, the camera finds
    // it, and a claim starts the shot in the next frame.
    SetCamera(kX - 200, kY - 200, 320, 180);
    Place(game::obj_race_podium, kX, kY);
    CInstance* c = MakeCam();
    const int before = Count(game::obj_race_trophy);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(Count(game::obj_race_trophy), before + 1);
    ASSERT_TRUE(RunFrames(1));
    Value prize;
    OnManager([&] { prize = instance_nearest(kX, kY, game::obj_race_trophy); });
    CInstance* t = Of(prize);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Get(c, trophy).Int(), t->m_ID);
    EXPECT_FALSE(Get(c, on).Truth());
    Set(t, state, 1);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Get(c, on).Truth());
    EXPECT_EQ(Looks(), looks_ + 1);
}

TEST_F(RaceCamTest, UnlockedTheShotFollowsThePlayerWithinTheRoom)
{
    SetCamera(0, 0, 320, 180);
    CInstance* t = Place(game::obj_race_trophy, kX, kY);
    CInstance* pl = MakePlayer(kX + 100, kY);
    CInstance* c = MakeCam({{&cam_lock, false}, {&cam_lerp, 0}});
    Tick(c);
    Set(t, state, 1);
    Tick(c);
    EXPECT_EQ(Num(c, vy), kY);
    Set(pl, y, kY - 40);
    Tick(c);
    const double h = RoomH();
    EXPECT_EQ(Look(c).second, std::min(h - 180, std::max(0.0, Num(c, ty) - 40)));
    Set(pl, y, kY + 40);
    Tick(c);
    EXPECT_EQ(Look(c).second, std::min(h - 180, std::max(0.0, Num(c, ty) + 40)));
}

} // namespace
} // namespace props_test
