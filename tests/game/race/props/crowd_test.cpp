// The crowd on the sample game: the sunk start with a podium in the room,
// the rise after up against the model (rlen 150, the delay by distance),
// the hurtbox from half-way up, the knock-over's timeline (ten puffs, four
// sparks), the blow's snapping and launch, bounces and the ghost start,
// on_hit's flags and the combo, reset, a member without art or without a
// "_dead" sprite, the pause, and what it draws.

#include <gtest/gtest.h>

#include <set>

#include "tests/game/race/props/PropsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace props_test {
namespace {

using namespace kit;
using namespace game::race::props;
using game_test::ShaderRecorder;

class RaceCrowdTest : public PropsGame {
protected:
    // A podium far off, so that members start sunk.
    void AddPodium() { Place(game::obj_race_podium, kX - 5000, kY, {{&trophy, false}}); }
    CInstance* MakeMember(double px, double py, const Vars& vars = {})
    {
        Vars all = {{&art, game::spr_race_fan_a}};
        all.insert(all.end(), vars.begin(), vars.end());
        return Place(game::obj_race_crowd, px, py, all);
    }
    // A member standing from the start, far from any solid.
    CInstance* Standing(const Vars& vars = {})
    {
        Vars all = {{&hide, false}};
        all.insert(all.end(), vars.begin(), vars.end());
        CInstance* m = MakeMember(kX, kY - 3000, all);
        Tick(m);
        return m;
    }
    bool HasHurtbox(CInstance* m)
    {
        bool has = false;
        EXPECT_EQ(RunOn(m, [&] { has = game::hurtbox_exists().Truth(); }), "");
        return has;
    }
    std::vector<double> Flags(const Value& result)
    {
        std::vector<double> f;
        for (const Var* v : {&hit_fail, &should_combo, &force_hit, &skip_hit}) f.push_back(result[*v].get().Real());
        return f;
    }
};

TEST_F(RaceCrowdTest, SinksDeepEnoughOnlyWithAPodiumAndHide)
{
    // No podium: standing from the first tick, and up is ignored.
    CInstance* alone = MakeMember(kX, kY);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(Num(alone, sink), -1);
    Tick(alone);
    EXPECT_EQ(Num(alone, sink0), 0);
    EXPECT_EQ(Num(alone, sink), 0);
    Call(alone, up, {Value(0)});
    EXPECT_EQ(Num(alone, rt), 0);
    // With one: the box (33 rows, the engine's box taking in its far edge)
    // or the 32-row picture, whichever is deeper, and two rows to spare.
    AddPodium();
    CInstance* m = MakeMember(kX + 100, kY);
    Tick(m);
    EXPECT_EQ(Num(m, gy), Num(m, bbox_bottom) + 1);
    EXPECT_EQ(Num(m, gy) - Num(m, bbox_top), 33);
    EXPECT_EQ(Num(m, sink0), 35);
    EXPECT_EQ(Num(m, sink), 35);
    // hide false stands even so; without art the box alone sets the depth.
    CInstance* shown = MakeMember(kX + 200, kY, {{&hide, false}});
    Tick(shown);
    EXPECT_EQ(Num(shown, sink), 0);
    CInstance* box = MakeMember(kX + 300, kY, {{&art, noone}, {&image_yscale, 2}});
    Tick(box);
    EXPECT_EQ(Num(box, sink0), Num(box, gy) - Num(box, bbox_top) + 2);
    EXPECT_GT(Num(box, sink0), 35);
}

TEST_F(RaceCrowdTest, RisesOnTheQuadraticEaseWithItsHurtboxFromHalfWay)
{
    AddPodium();
    struct Case {
        double rise_delay, delay, rise_time;
        int ticks;
    } cases[] = {{0, 0, 2.5, 151}, {0.5, 10, 2.5, 200}, {1.25, 0, 4, 320}};
    double at = kX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay + c.rise_delay * 60);
        at += 200;
        CInstance* m = MakeMember(at, kY, {{&rise_delay, c.rise_delay}, {&rise_time, c.rise_time}});
        Tick(m);
        Call(m, up, {Value(c.delay)});
        EXPECT_EQ(Num(m, rt), 1);
        EXPECT_EQ(Num(m, rlen), std::round(c.rise_time * 60));
        const auto lines = ModelLines({"crowd", Fixed(Num(m, sink0)), Fixed(c.rise_time), Fixed(c.rise_delay), Fixed(c.delay),
                                       std::to_string(c.ticks)});
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.ticks));
        int up_at = -1;
        for (int k = 0; k < c.ticks; ++k) {
            Tick(m);
            const double s = Num(m, sink);
            const bool can = Call(m, hittable).Truth();
            ASSERT_EQ(Fixed(s) + " " + (can ? "1" : "0"), lines[k]) << "tick " << k + 1;
            ASSERT_EQ(HasHurtbox(m), can) << "tick " << k + 1;
            if (can) {
                CInstance* box = Of(Get(m, my_hurtbox));
                ASSERT_NE(box, nullptr);
                ASSERT_EQ(Num(box, y), Num(m, gy) + s);
            }
            if (s == 0 && up_at < 0) up_at = k + 1;
        }
        const double wait = std::round(c.delay + c.rise_delay * 60);
        EXPECT_GE(up_at, 1);
        EXPECT_LE(up_at, wait + std::round(c.rise_time * 60) - 1);
        // Up already: a second up changes nothing.
        Call(m, up, {Value(0)});
        EXPECT_EQ(Num(m, dl), 0);
    }
}

TEST_F(RaceCrowdTest, KnockOverHoldsFliesPuffsAndBurstsOnTime)
{
    // The puffs and sparks of a view that sees them (made out of view they
    // remove themselves).
    SetCamera(kX - 1000, kY - 4000, 2000, 2000);
    CInstance* m = Standing();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(HasHurtbox(m));
    const int dust0 = Count(game::obj_dust);
    Call(m, hit, {Value(0)});
    EXPECT_EQ(Num(m, dead), 1);
    // The blow's own debris comes first.
    const int sparks0 = Count(game::obj_impact);
    // The picture's centre: its origin is at its feet, 32 rows tall.
    const double cx = Num(m, x), cy = Num(m, gy) - 32 + 16;
    EXPECT_EQ(Num(m, dx), cx);
    EXPECT_EQ(Num(m, dy), cy);
    for (int k = 2; k <= 5; ++k) {
        Tick(m);
        ASSERT_EQ(Num(m, dead), k);
        ASSERT_EQ(Num(m, dx), cx);
        ASSERT_EQ(Num(m, hspd), 0);
    }
    EXPECT_FALSE(HasHurtbox(m));
    Tick(m);
    EXPECT_EQ(Num(m, dead), 6);
    EXPECT_EQ(Num(m, hspd), 6);
    EXPECT_EQ(Num(m, vspd), -4);
    EXPECT_EQ(Num(m, dx), cx);
    // The flight: the spin takes vspd + 3 hspd before gravity.
    Tick(m);
    EXPECT_EQ(Num(m, ang), -4 + 18);
    EXPECT_DOUBLE_EQ(Num(m, vspd), -3.7);
    EXPECT_EQ(Num(m, dx), cx + 6);
    EXPECT_DOUBLE_EQ(Num(m, dy), cy - 3.7);
    for (int k = 8; k <= 66; ++k) Tick(m);
    EXPECT_EQ(Num(m, dead), 66);
    EXPECT_EQ(Count(game::obj_impact), sparks0);
    Tick(m);
    EXPECT_EQ(Num(m, dead), -1);
    EXPECT_FALSE(Get(m, visible_v).Truth());
    EXPECT_EQ(Count(game::obj_dust) - dust0, 10);
    ASSERT_EQ(Count(game::obj_impact) - sparks0, 4);
    std::set<double> dirs;
    OnManager([&] {
        const int n = Count(game::obj_impact);
        for (int i = 0; i < n; ++i) {
            const Value s = instance_find(game::obj_impact, i);
            if (s[dir].get().IsUndefined()) continue;
            if (s[spd_v].get() == 0.9) dirs.insert(s[dir].get().Real());
        }
    });
    EXPECT_EQ(dirs, (std::set<double>{45, 135, 225, 315}));
    // Gone: nothing more happens.
    Tick(m, 5);
    EXPECT_EQ(Num(m, dead), -1);
}

TEST_F(RaceCrowdTest, BlowsSnapToRightAnglesAndLaunchByThem)
{
    struct Snap {
        double dir, ddir;
    } snaps[] = {{0, 0}, {359, 0}, {100, 90}, {180, 180}, {260, 270}, {-90, 270}, {45, 0}, {135, 180}};
    for (const Snap& c : snaps) {
        SCOPED_TRACE(c.dir);
        CInstance* m = Standing();
        Call(m, hit, {Value(c.dir)});
        EXPECT_EQ(Num(m, ddir), c.ddir);
    }
    // Launch: sideways fixed, up and down with twice the player's facing.
    ASSERT_EQ(Count(game::obj_tumbo), 0);
    struct Launch {
        double dir, h_none, h_left, v;
    } launches[] = {{0, 6, 6, -4}, {180, -6, -6, -4}, {90, 0, -2, -8}, {270, 0, -2, 8}};
    for (bool player : {false, true}) {
        if (player) MakePlayer(kX + 900, kY + 900, -1);
        for (const Launch& c : launches) {
            SCOPED_TRACE(c.dir + (player ? 1000 : 0));
            CInstance* m = Standing();
            Call(m, hit, {Value(c.dir)});
            Tick(m, 5);
            EXPECT_EQ(Num(m, hspd), player ? c.h_left : c.h_none);
            EXPECT_EQ(Num(m, vspd), c.v);
        }
    }
}

TEST_F(RaceCrowdTest, FlyingFigureBouncesOffWallsAndFloorsUnlessLaunchedInside)
{
    // Flying left into a wall 30 pixels away: -6 becomes 4, one bounce.
    CInstance* m = Standing();
    const double cx = Num(m, x), cy = Num(m, gy) - 16;
    MakeSolid(cx - 40, cy - 200, 16, 400);
    Call(m, hit, {Value(180)});
    Tick(m, 5);
    EXPECT_FALSE(Get(m, ghost).Truth());
    std::vector<double> h;
    for (int k = 0; k < 20; ++k) {
        Tick(m);
        h.push_back(Num(m, hspd));
    }
    int flips = 0;
    for (size_t k = 1; k < h.size(); ++k) {
        if (h[k] != h[k - 1]) {
            ++flips;
            EXPECT_EQ(h[k - 1], -6);
            EXPECT_DOUBLE_EQ(h[k], 4);
        }
    }
    EXPECT_EQ(flips, 1);
    // A floor under a downward blow: vspd reverses and shrinks by 1.1.
    CInstance* d = MakeMember(kX + 600, kY - 3000, {{&hide, false}});
    Tick(d);
    const double fy = Num(d, gy) - 16;
    MakeSolid(kX + 560, fy + 20, 80, 16);
    Call(d, hit, {Value(270)});
    Tick(d, 5);
    double last = Num(d, vspd);
    bool bounced = false;
    for (int k = 0; k < 10 && !bounced; ++k) {
        Tick(d);
        const double v = Num(d, vspd);
        if (v < 0) {
            EXPECT_DOUBLE_EQ(v, -(last + 0.3) / 1.1);
            bounced = true;
        }
        last = v;
    }
    EXPECT_TRUE(bounced);
    // Launched inside a solid: a ghost, passing through until clear.
    CInstance* g = MakeMember(kX + 1200, kY - 3000, {{&hide, false}});
    Tick(g);
    MakeSolid(kX + 1190, Num(g, gy) - 26, 20, 20);
    Call(g, hit, {Value(0)});
    Tick(g, 5);
    EXPECT_TRUE(Get(g, ghost).Truth());
    Tick(g);
    EXPECT_EQ(Num(g, hspd), 6);
    for (int k = 0; k < 10; ++k) Tick(g);
    EXPECT_FALSE(Get(g, ghost).Truth());
    EXPECT_EQ(Num(g, hspd), 6);
}

TEST_F(RaceCrowdTest, OnHitLandsOnceCountsForTheComboAndMissesOtherwise)
{
    CInstance* m = Standing();
    const Value landed = Call(m, on_hit, {Value(0)});
    EXPECT_EQ(Flags(landed), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(Num(m, dead), 1);
    // A second blow in the same frame finds it down already.
    const Value again = Call(m, on_hit, {Value(180)});
    EXPECT_EQ(Flags(again), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(Num(m, ddir), 0);
    Call(m, hit, {Value(180)});
    EXPECT_EQ(Num(m, ddir), 0);
    // The combo: one more, whatever it is passed.
    SetManager(combo_v, 7);
    Call(m, IncreaseCombo, {Value(90), Value(123)});
    EXPECT_EQ(ManagerNum(combo_v), 8);
    // A sunk member is no target yet: under half way up it still misses.
    AddPodium();
    CInstance* low = MakeMember(kX + 500, kY);
    Tick(low);
    EXPECT_EQ(Flags(Call(low, on_hit, {Value(0)})), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(Num(low, dead), 0);
}

TEST_F(RaceCrowdTest, ResetPutsItBackAndTheRiseGoesOn)
{
    CInstance* m = Standing();
    Call(m, hit, {Value(0)});
    Tick(m, 70);
    ASSERT_EQ(Num(m, dead), -1);
    Call(m, reset);
    EXPECT_EQ(Num(m, dead), 0);
    EXPECT_EQ(Num(m, ang), 0);
    EXPECT_EQ(Num(m, hspd), 0);
    EXPECT_TRUE(Get(m, visible_v).Truth());
    Tick(m);
    EXPECT_TRUE(HasHurtbox(m));
    // Knocked during the rise: back where the rise had got to, still rising.
    AddPodium();
    CInstance* r = MakeMember(kX + 400, kY);
    Tick(r);
    Call(r, up, {Value(0)});
    Tick(r, 60);
    ASSERT_TRUE(Call(r, hittable).Truth());
    Call(r, hit, {Value(90)});
    const double s = Num(r, sink);
    Tick(r, 10);
    EXPECT_EQ(Num(r, sink), s);
    Call(r, reset);
    Tick(r, 10);
    EXPECT_LT(Num(r, sink), s);
    // Reset on a member that stands does nothing.
    Set(m, ang, 5);
    Call(m, reset);
    EXPECT_EQ(Num(m, ang), 5);
    // The player being restored queues the reset in the Begin Step.
    CInstance* p = MakePlayer(kX + 900, kY + 900);
    Set(p, death_state_v, 3);
    double before = 0, after = 0;
    OnManager([&] { before = array_length(Value(game::QV)[player_respawn_cbs]).Real(); });
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Step_1), "");
    OnManager([&] {
        after = array_length(Value(game::QV)[player_respawn_cbs]).Real();
        array_resize(Value(game::QV)[player_respawn_cbs], before);
        array_resize(Value(game::QV)[main_update_cbs], 0);
    });
    EXPECT_EQ(after, before + 1);
}

TEST_F(RaceCrowdTest, WithoutArtOrItsDeadSpriteNothingFails)
{
    // Art noone: never hittable, no hurtbox, no phase, no knocked sprite.
    CInstance* box = Standing({{&art, noone}});
    EXPECT_EQ(Num(box, ph), 0);
    EXPECT_TRUE(Get(box, dspr) == noone);
    EXPECT_FALSE(Call(box, hittable).Truth());
    EXPECT_FALSE(HasHurtbox(box));
    Call(box, hit, {Value(0)});
    EXPECT_EQ(Num(box, dead), 0);
    // The knocked sprite by name where one exists, else the art itself.
    CInstance* a = Standing();
    bool named = false;
    EXPECT_EQ(RunOn(a, [&] { named = sprite_get_name(dspr) == Value("spr_race_fan_a_dead"_s); }), "");
    EXPECT_TRUE(named);
    CInstance* c = Standing({{&art, game::spr_race_fan_c}});
    EXPECT_TRUE(Get(c, dspr) == noone);
    Call(c, hit, {Value(0)});
    Tick(c);
    ShaderRecorder rec({"draw_sprite_ext"});
    ASSERT_EQ(RunEvent(c, game::Object_obj_race_crowd_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].values[0], game::spr_race_fan_c.index);
    // A fixed phase is kept; a random one lies in one cycle.
    CInstance* f = Standing({{&phase, 0.25}});
    EXPECT_EQ(Num(f, ph), 0.25);
    const double cycle = 4.0 / 6.0;
    EXPECT_GE(Num(a, ph), 0);
    EXPECT_LT(Num(a, ph), cycle);
}

TEST_F(RaceCrowdTest, DrawsRisingRowsFlickersWhenFlyingAndCaptionsOnlyWhenUp)
{
    AddPodium();
    CInstance* m = MakeMember(kX, kY, {{&flip, true}});
    ShaderRecorder rec({"draw_sprite_part_ext", "draw_sprite_ext", "draw_text_ext"});
    // Unset and fully sunk: nothing.
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Draw_0), "");
    Tick(m);
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Draw_0), "");
    EXPECT_TRUE(rec.Calls().empty());
    Call(m, up, {Value(0)});
    Tick(m, 40);
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    // Only the rows above the ground line, mirrored within the same box.
    const auto& part = rec.Calls()[0].values;
    const double g = Num(m, gy), s = Num(m, sink);
    EXPECT_EQ(part[5], 32 - s);
    EXPECT_EQ(part[7], g + s - 32);
    EXPECT_EQ(part[6], Num(m, x) - 12 + 24);
    EXPECT_EQ(part[8], -1);
    // Flying: hidden every sixth tick.
    Tick(m, 200);
    Call(m, hit, {Value(0)});
    Tick(m, 5);
    rec.Calls().clear();
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Draw_0), "");
    EXPECT_TRUE(rec.Calls().empty());
    Tick(m);
    ASSERT_EQ(RunEvent(m, game::Object_obj_race_crowd_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].values[4], -1);
    // The placeholder's caption: only once fully up.
    CInstance* box = MakeMember(kX + 300, kY, {{&art, noone}});
    Tick(box);
    Set(box, sink, 10);
    rec.Calls().clear();
    ASSERT_EQ(RunEvent(box, game::Object_obj_race_crowd_Draw_0), "");
    EXPECT_TRUE(rec.Calls().empty());
    Set(box, sink, 0);
    ASSERT_EQ(RunEvent(box, game::Object_obj_race_crowd_Draw_0), "");
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].builtin, "draw_text_ext");
}

TEST_F(RaceCrowdTest, PausedItDoesNotChange)
{
    CInstance* m = Standing();
    Call(m, hit, {Value(0)});
    SetManager(is_system_paused_v, true);
    Tick(m, 10);
    EXPECT_EQ(Num(m, dead), 1);
    SetManager(is_system_paused_v, false);
    Tick(m);
    EXPECT_EQ(Num(m, dead), 2);
}

} // namespace
} // namespace props_test
