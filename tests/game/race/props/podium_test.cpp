// The podium on the sample game: its sunk start and its solid, the rise
// against the model (2 pixels first, up after 117 ticks, 281 with the race
// rooms' 6 seconds), the rider and the push-out, the first-update trophy,
// the crowd it raises, the shake, the pause, and what it draws.

#include <gtest/gtest.h>

#include "tests/game/race/props/PropsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace props_test {
namespace {

using namespace kit;
using namespace game::race::props;
using game_test::ShaderRecorder;

class RacePodiumTest : public PropsGame {
protected:
    CInstance* MakePodium(const Vars& vars = {}) { return Place(game::obj_race_podium, kX, kY, vars); }
    CInstance* SolidOf(CInstance* podium) { return Of(Get(podium, my_solid)); }
    // Moves the player so that its bounding box's bottom lies on the row.
    void PutFeet(CInstance* player, double row) { Set(player, y, Num(player, y) + row - Num(player, bbox_bottom)); }
    // The standing line: the podium's top plus its lip.
    double Standing(CInstance* podium) { return Num(podium, bbox_top) + Num(podium, lip); }
};

TEST_F(RacePodiumTest, StartsSunkWithItsTopRowsStandingAndSolidBelowTheLip)
{
    // The engine's bounding box takes in its far edge: the 64 x 60 art
    // makes a box of 61 rows, bbox_top to bbox_bottom.
    const double placed_bottom = kY;
    CInstance* p = MakePodium();
    ASSERT_NE(p, nullptr);
    const double g = Num(p, gy);
    EXPECT_EQ(g, placed_bottom + 1);
    EXPECT_EQ(Num(p, bbox_right) - Num(p, bbox_left), 64);
    // 12 rows above the ground line, the other 49 below it.
    EXPECT_EQ(Num(p, sink0), 49);
    EXPECT_EQ(Num(p, sink), 49);
    EXPECT_EQ(Num(p, rt), 0);
    EXPECT_EQ(Num(p, lip), 2);
    EXPECT_EQ(g - Num(p, bbox_top), 12);
    EXPECT_EQ(Num(p, bbox_bottom), g - 1 + 49);
    // The solid: from the standing line (below the 2-row lip) to the
    // ground line, as wide as the podium.
    CInstance* s = SolidOf(p);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Num(s, bbox_top), Num(p, bbox_top) + 2);
    EXPECT_EQ(Num(s, bbox_bottom), g);
    EXPECT_EQ(Num(s, bbox_left), Num(p, bbox_left));
    EXPECT_EQ(Num(s, bbox_right), Num(p, bbox_right));
}

TEST_F(RacePodiumTest, WithoutArtItKeepsItsOwnSizeAndAShortOneNeverRises)
{
    // Its own 16 x 16 mask (a 17-row box): 5 rows sunk under the 12 shown.
    CInstance* p = MakePodium({{&art, noone}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Num(p, bbox_right) - Num(p, bbox_left), 16);
    EXPECT_EQ(Num(p, sink0), 5);
    // Not taller than show: risen from the start; rise changes nothing.
    CInstance* q = Place(game::obj_race_podium, kX + 200, kY, {{&art, noone}, {&show, 17}});
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Num(q, sink0), 0);
    const double top = Num(q, bbox_top);
    SetManager(ss_t_v, 0);
    SetManager(ss_mag_v, 0);
    Call(q, rise);
    Tick(q, 3);
    EXPECT_EQ(Num(q, rt), 0);
    EXPECT_EQ(Num(q, bbox_top), top);
    EXPECT_EQ(ManagerNum(ss_t_v), 0);
    // The solid is one row at least.
    CInstance* s = SolidOf(q);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(Num(s, bbox_bottom), Num(s, bbox_top));
}

TEST_F(RacePodiumTest, RisesInWholePixelsOnTheCubicEaseOut)
{
    // show 13 sinks the sample podium by 48 rows.
    struct Case {
        double rise_time, show_rows;
        int up_after;
    } cases[] = {{2.5, 13, 117}, {6, 13, 281}, {0, 13, 1}, {2.5, 12, 117}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise_time);
        CInstance* p = MakePodium({{&rise_time, c.rise_time}, {&show, c.show_rows}, {&trophy, false}});
        const double deep = Num(p, sink0);
        ASSERT_EQ(deep, 61 - c.show_rows);
        ASSERT_NE(p, nullptr);
        Tick(p);
        const double y0 = Num(p, y);
        Call(p, rise);
        EXPECT_EQ(Num(p, rt), 1);
        const int ticks = c.up_after + 3;
        const auto lines = ModelLines({"podium", Fixed(deep), Fixed(c.rise_time), std::to_string(ticks)});
        ASSERT_EQ(lines.size(), static_cast<size_t>(ticks));
        CInstance* s = SolidOf(p);
        int up = -1;
        for (int k = 0; k < ticks; ++k) {
            Tick(p);
            const double d = Num(p, sink);
            ASSERT_EQ(Fixed(d), lines[k]) << "tick " << k + 1;
            ASSERT_EQ(Num(p, y), y0 - (deep - d)) << "tick " << k + 1;
            ASSERT_EQ(Num(s, bbox_top), Standing(p)) << "tick " << k + 1;
            if (d == 0 && up < 0) up = k + 1;
        }
        EXPECT_EQ(up, c.up_after);
        if (c.rise_time == 2.5 && deep == 48) {
            EXPECT_EQ(lines[0], Fixed(46));
        }
        // Risen for good: a second rise changes nothing.
        const double rt_now = Num(p, rt);
        Call(p, rise);
        EXPECT_EQ(Num(p, rt), rt_now);
        EXPECT_EQ(Num(p, bbox_bottom) + 1, Num(p, gy));
    }
}

TEST_F(RacePodiumTest, CarriesAStandingPlayerAndPushesOutOneTheSolidReaches)
{
    CInstance* p = MakePodium({{&trophy, false}});
    ASSERT_NE(p, nullptr);
    Tick(p);
    const double line0 = Standing(p);
    // Feet on the row above the standing line: rides.
    CInstance* rider = MakePlayer(kX - 16, line0 - 20);
    ASSERT_NE(rider, nullptr);
    PutFeet(rider, line0 - 1);
    Call(p, rise);
    Tick(p);
    EXPECT_EQ(Num(rider, bbox_bottom), line0 - 3);
    EXPECT_EQ(Num(rider, bbox_bottom), Standing(p) - 1);
    Tick(p, 20);
    EXPECT_EQ(Num(rider, bbox_bottom), Standing(p) - 1);
    // Higher in the air than 2 rows: not carried.
    CInstance* q = Place(game::obj_race_podium, kX + 400, kY, {{&trophy, false}});
    Tick(q);
    const double line1 = Standing(q);
    CInstance* high = MakePlayer(kX + 400 - 16, line1 - 20);
    ASSERT_NE(high, nullptr);
    PutFeet(high, line1 - 4);
    const double before = Num(high, y);
    Call(q, rise);
    Tick(q);
    EXPECT_EQ(Num(high, y), before);
}

TEST_F(RacePodiumTest, PushOutLiftsAnOverlappedPlayerAtMost64PixelsAnUpdate)
{
    CInstance* p = MakePodium({{&trophy, false}});
    ASSERT_NE(p, nullptr);
    Tick(p);
    const double line0 = Standing(p);
    // Feet 6 rows into the solid: lifted just clear of it in one update.
    CInstance* pl = MakePlayer(kX, line0 - 20);
    ASSERT_NE(pl, nullptr);
    PutFeet(pl, line0 + 5);
    const double y0 = Num(pl, y);
    Tick(p);
    const Value block = Get(p, my_solid);
    bool clear = false, touching = false;
    EXPECT_EQ(RunOn(pl, [&] {
                  clear = !place_meeting(x, y, block).Truth();
                  touching = place_meeting(x, Value(y) + 1, block).Truth();
              }),
              "");
    EXPECT_TRUE(clear);
    EXPECT_TRUE(touching);
    EXPECT_GE(y0 - Num(pl, y), 5);
    // Deep inside a tall solid: 64 at most.
    Set(pl, y, Value(Num(pl, y) + 2000));
    CInstance* wall = MakeSolid(kX - 40, line0 + 1900, 80, 400);
    ASSERT_NE(wall, nullptr);
    Set(p, my_solid, integer(wall->m_ID));
    const double deep = Num(pl, y);
    Tick(p);
    EXPECT_EQ(Num(pl, y), deep - 64);
}

TEST_F(RacePodiumTest, FirstUpdatePutsATrophyOnTopUnlessOneStandsWithinReach)
{
    // None near: one is made at the standing line, in front of the podium.
    CInstance* p = MakePodium();
    ASSERT_NE(p, nullptr);
    const int before = Count(game::obj_race_trophy);
    Tick(p);
    ASSERT_EQ(Count(game::obj_race_trophy), before + 1);
    Tick(p);
    EXPECT_EQ(Count(game::obj_race_trophy), before + 1);
    EXPECT_TRUE(Get(p, made).Truth());
    // A trophy 8 pixels beyond the right edge, at any height, counts; 9 does not.
    struct Case {
        double beyond;
        int made;
    } cases[] = {{8, 0}, {9, 1}};
    double at = kX + 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        at += 1000;
        CInstance* q = Place(game::obj_race_podium, at, kY);
        ASSERT_NE(q, nullptr);
        Place(game::obj_race_trophy, Num(q, bbox_right) + c.beyond, kY - 500);
        const int n = Count(game::obj_race_trophy);
        Tick(q);
        EXPECT_EQ(Count(game::obj_race_trophy), n + c.made);
    }
    // With trophy false none is made.
    CInstance* r = Place(game::obj_race_podium, kX + 3000, kY, {{&trophy, false}});
    const int n = Count(game::obj_race_trophy);
    Tick(r);
    EXPECT_EQ(Count(game::obj_race_trophy), n);
}

TEST_F(RacePodiumTest, TheMadeTrophyStandsOnTheStandingLineInFront)
{
    CInstance* p = MakePodium();
    ASSERT_NE(p, nullptr);
    Tick(p);
    Value made_one;
    OnManager([&] { made_one = instance_nearest(Num(p, x), Num(p, y), game::obj_race_trophy); });
    CInstance* t = Of(made_one);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Num(t, x), Num(p, x));
    EXPECT_EQ(Num(t, y), Standing(p));
    EXPECT_EQ(Num(t, depth), Num(p, depth) - 2);
}

TEST_F(RacePodiumTest, RiseShakesTheScreenAndRaisesTheCrowdByDistance)
{
    CInstance* p = MakePodium({{&trophy, false}});
    ASSERT_NE(p, nullptr);
    CInstance* near = Place(game::obj_race_crowd, kX, kY + 100, {{&art, game::spr_race_fan_a}});
    CInstance* far = Place(game::obj_race_crowd, kX + 160, kY + 100, {{&art, game::spr_race_fan_b}});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Tick(near);
    Tick(far);
    SetManager(ss_t_v, 0);
    SetManager(ss_mag_v, 0);
    Call(p, rise);
    EXPECT_GE(ManagerNum(ss_t_v), 10);
    EXPECT_GE(ManagerNum(ss_mag_v), 2);
    EXPECT_EQ(Num(near, rt), 1);
    EXPECT_EQ(Num(far, dl) - Num(near, dl), 10);
    // A second rise tells nobody again.
    Set(near, dl, 0);
    Call(p, rise);
    EXPECT_EQ(Num(near, dl), 0);
}

TEST_F(RacePodiumTest, PausedItDoesNothingAtAll)
{
    CInstance* p = MakePodium();
    ASSERT_NE(p, nullptr);
    const int n = Count(game::obj_race_trophy);
    SetManager(is_system_paused_v, true);
    Tick(p, 3);
    EXPECT_FALSE(Get(p, made).Truth());
    EXPECT_EQ(Count(game::obj_race_trophy), n);
    Call(p, rise);
    const double top = Num(p, bbox_top);
    Tick(p, 3);
    EXPECT_EQ(Num(p, bbox_top), top);
    SetManager(is_system_paused_v, false);
    Tick(p);
    EXPECT_EQ(Count(game::obj_race_trophy), n + 1);
    EXPECT_LT(Num(p, bbox_top), top);
}

TEST_F(RacePodiumTest, DrawsOnlyAboveTheGroundLine)
{
    CInstance* p = MakePodium({{&trophy, false}});
    ASSERT_NE(p, nullptr);
    const double g = Num(p, gy);
    ShaderRecorder rec({"draw_sprite_part", "draw_rectangle", "draw_text"});
    // The art, its foot on the box's bottom edge: cut at the ground line
    // while sunk, whole once up.
    ASSERT_EQ(RunEvent(p, game::Object_obj_race_podium_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    const double top = Num(p, bbox_bottom) + 1 - 60;
    EXPECT_EQ(rec.Calls()[0].values[5], g - top);
    EXPECT_EQ(rec.Calls()[0].values[7], top);
    EXPECT_LE(rec.Calls()[0].values[7] + rec.Calls()[0].values[5], g);
    Call(p, rise);
    Tick(p, 130);
    rec.Calls().clear();
    ASSERT_EQ(RunEvent(p, game::Object_obj_race_podium_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].values[5], 60);
    EXPECT_EQ(rec.Calls()[0].values[7], Num(p, bbox_bottom) + 1 - 60);
    // The placeholder: box and band down to the ground line, and the "1"
    // already on its 12 visible rows; none on 11.
    struct Case {
        double show_rows;
        size_t texts;
    } cases[] = {{12, 1}, {11, 0}};
    double at = kX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show_rows);
        at += 500;
        CInstance* q = Place(game::obj_race_podium, at, kY,
                             {{&art, noone}, {&show, c.show_rows}, {&trophy, false}, {&image_yscale, 4}});
        ASSERT_NE(q, nullptr);
        rec.Calls().clear();
        ASSERT_EQ(RunEvent(q, game::Object_obj_race_podium_Draw_0), "");
        size_t texts = 0;
        for (const auto& call : rec.Calls()) {
            if (call.builtin == "draw_text") ++texts;
            if (call.builtin == "draw_rectangle") {
                EXPECT_LE(call.values[3], Num(q, gy) - 1);
            }
        }
        EXPECT_EQ(texts, c.texts);
    }
}

} // namespace
} // namespace props_test
