// The finish line: its height, the test-room flag, the crossing tests, the
// crossing itself (who was first, the result, the celebration, the
// cartridge and the results screen), the confetti fans, the respawn reset
// and the after-race wait that ends in one dark wipe.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/race/RaceGame.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

// Drives the finish line by calling its methods directly or by running tick, then reads the state
// left behind. first names who arrived first, and won stays undefined until the player has
// finished. timr then counts updates from 1, t_end records the count at which the level was marked
// complete, and timr becomes -1 once the wipe is made. Several tests set these fields by hand to
// start in the middle of that course, so the values they set must be ones the sequence could
// reach.
Var onions_v{"onions"}, cashout_obj_v{"cashout_obj"}, subzone_v{"subzone"}, touch_v{"touch"}, bump_v{"bump"};

class RaceFinish : public RaceGame {
protected:
    // The finish line of six tiles placed at (1000, 400): its box is x
    // 1000-1016, y 320-416, its centre column x 1008.
    CInstance* MakeFinish(const Vars& before = {}) { return Place(game::obj_race_finish, 1000, 400, before); }

    int Pieces(CInstance* finish)
    {
        int n = 0;
        EXPECT_EQ(RunOn(finish, [&] { n = array_length_b(confetti).Int(); }), "");
        return n;
    }
    Value Piece(CInstance* finish, int i)
    {
        Value p;
        EXPECT_EQ(RunOn(finish, [&] { p = Value(confetti)[i]; }), "");
        return p;
    }
    // Runs cross alone, without tick, so timr reads 1 right after the player's crossing. A
    // crossing that tick itself detects has already been counted on to 2.
    void Cross(CInstance* finish, const Value& who)
    {
        EXPECT_EQ(RunOn(finish, [&] { cross(who); }), "");
    }
    // The first results screen's creation value.
    Value Result(const Var& var)
    {
        // A missing screen is recorded as a failure and answered with an empty value, so the test
        // goes on without reading through a null pointer.
        CInstance* r = First(game::obj_race_clear);
        EXPECT_NE(r, nullptr) << "no results screen";
        return r == nullptr ? Value() : Get(r, var);
    }
};

TEST_F(RaceFinish, StretchesUpwardsFromWhereItWasPlacedAndKnowsATestRoom)
{
    CInstance* tall = MakeFinish();
    // Six tiles of 16 are 96 high. The bottom stays at 400 + 16 = 416, so the top rises to 320.
    EXPECT_EQ(Num(tall, image_yscale_v), 6);
    EXPECT_EQ(Num(tall, bbox_bottom_v), 416) << "where the placed line ended";
    EXPECT_EQ(Num(tall, bbox_top_v), 320);
    EXPECT_TRUE(Get(tall, scratch).Truth()) << "the title room is in no numbered series and no level";
    // With tiles_tall 0 the line keeps the scale and y it was placed with, which lets a room set
    // its height itself.
    CInstance* placed = Place(game::obj_race_finish, 1100, 400, {{&tiles_tall, 0}});
    EXPECT_EQ(Num(placed, image_yscale_v), 1);
    EXPECT_EQ(Num(placed, y_v), 400);
}

TEST_F(RaceFinish, PlayerCrossingIsASweepLeftToRightTheMaskOrTheColumnAbove)
{
    // xprev, yprev to px, py is the player's move in one update. The line's box spans y 320 to
    // 416, so a sweep at 440 passes under it, while y 100 in the centre column still counts
    // although it is far above the box.
    const struct {
        const char* name;
        double xprev, yprev, px, py, death;
        bool crossed;
    } cases[] = {
        {"sweep past the centre without touching", 960, 400, 1040, 400, 0, true},
        {"sweep right to left", 1040, 400, 960, 400, 0, false},
        {"sweep below the line's bottom", 960, 440, 1040, 440, 0, false},
        {"over the post's top", 1008, 100, 1008, 100, 0, true},
        {"on the line", 1008, 380, 1008, 380, 0, true},
        {"on the line while dying", 1008, 380, 1008, 380, 1, false},
    };
    for (const auto& c : cases) {
        // Each case needs its own finish line, because a crossing leaves won and timr set.
        CInstance* finish = MakeFinish();
        CInstance* p = MakePlayer(c.px, c.py);
        // Set after the player is placed, so that the sweep starts from the case's own point.
        Set(p, xprevious_v, c.xprev);
        Set(p, yprevious_v, c.yprev);
        Set(p, death_state_v, c.death);
        Call(finish, tick);
        // cross sets timr to 1 and the rest of the same tick counts it once more, hence 2.
        EXPECT_EQ(Num(finish, timr), c.crossed ? 2 : 0) << c.name;
        EXPECT_EQ(Get(finish, won).IsUndefined(), !c.crossed) << c.name;
        Remove({finish, p});
    }
}

TEST_F(RaceFinish, PlayerFirstWinsWithRainBurstsAndAResultsScreen)
{
    CInstance* finish = MakeFinish();
    Cross(finish, Tumbo());
    EXPECT_EQ(Get(finish, first), Tumbo());
    EXPECT_TRUE(Get(finish, won).Truth());
    EXPECT_EQ(Num(finish, rain), 300);
    EXPECT_EQ(Num(finish, wave), 120);
    EXPECT_EQ(Num(finish, timr), 1);
    EXPECT_FALSE(Get(Manager(), show_hud_v).Truth());
    // Must hold before the loop below, which reads 60 pieces by index.
    ASSERT_EQ(Pieces(finish), 60) << "30 from each post";
    int left = 0;
    for (int i = 0; i < 60; ++i) {
        const Value p = Piece(finish, i);
        EXPECT_EQ(Value(p[y_v]).Real(), 320);
        EXPECT_EQ(Value(p[b]).Real(), -1);
        // The posts throw from 10 to either side of the centre column, 1008 - 10 = 998 and 1008 +
        // 10 = 1018, with up to 3 of spread.
        const double px = Value(p[x_v]).Real();
        left += std::fabs(px - 998) <= 3 ? 1 : 0;
        EXPECT_TRUE(std::fabs(px - 998) <= 3 || std::fabs(px - 1018) <= 3) << px;
        EXPECT_LT(Value(p[vs]).Real(), 0) << "every piece starts upwards";
    }
    // Each of the 60 pieces is near one post or the other, so 30 on the left also proves 30 on the
    // right.
    EXPECT_EQ(left, 30);
    EXPECT_EQ(Count(game::obj_race_clear), 1);
    EXPECT_TRUE(Result(won).Truth());
    EXPECT_FALSE(Result(cart).Truth()) << "no cartridge in a test room";
    // No rival exists in this test; -1 stands for a rival without a finishing time.
    EXPECT_EQ(Result(him).Real(), -1);
    EXPECT_EQ(Result(rm), Get(Manager(), room));

    // A second crossing of the player, and the rival's late one, change nothing.
    Cross(finish, Tumbo());
    // A late rival must not replace the first arrival or open another results screen.
    Cross(finish, Shadow());
    EXPECT_EQ(Count(game::obj_race_clear), 1);
    EXPECT_EQ(Get(finish, first), Tumbo());
    EXPECT_EQ(Num(finish, timr), 1);
}

TEST_F(RaceFinish, RivalFirstOnlyRecordsTheArrivalThenThePlayerLoses)
{
    CInstance* finish = MakeFinish();
    CInstance* rival = Place(game::obj_shadow, 0, 0);
    const double level_time = 7000000;
    OnManager([&] {
        const Value level_data = data_v;
        level_data[time_v] = level_time;
    });
    // done is the rival's own record of having finished. It outlives the finish line's reset, and
    // the result further down depends on it.
    Set(rival, done, true);
    Set(rival, t0, 1000);
    Set(rival, tv, 5000000);
    Cross(finish, Shadow());
    EXPECT_EQ(Get(finish, first), Shadow());
    EXPECT_EQ(Num(finish, wave), 120);
    // The rival's arrival starts the banner but not the after-race wait, which belongs to the
    // player's crossing.
    EXPECT_EQ(Num(finish, timr), 0);
    EXPECT_TRUE(Get(finish, won).IsUndefined());
    EXPECT_EQ(Count(game::obj_race_clear), 0);

    // A respawn forgets the arrival, but the rival has still finished.
    Call(finish, reset);
    EXPECT_EQ(Get(finish, first), ""_s);
    EXPECT_EQ(Num(finish, wave), 0);
    Cross(finish, Tumbo());
    // first now names the player, yet won is false: the result can't be worked out from first
    // alone, because a respawn clears it while the rival's finish still counts.
    EXPECT_EQ(Get(finish, first), Tumbo());
    EXPECT_FALSE(Get(finish, won).Truth());
    EXPECT_FALSE(Get(rival, won).Truth()) << "the rival is told the result";
    EXPECT_EQ(Num(finish, rain), 0);
    EXPECT_EQ(Pieces(finish), 0);
    EXPECT_FALSE(Result(won).Truth());
    EXPECT_FALSE(Result(cart).Truth());
    EXPECT_EQ(Result(him).Real(), 5000000);
    // The player's time is the level clock less the rival's t0, 7000000 - 1000 = 6999000, and the
    // rival's is tv as it stands. 6999000 is more than 5000000, in line with the loss.
    EXPECT_NEAR(Result(you).Real(), level_time - 1000, 1e-6);

    // A respawn after the finish keeps the result.
    Call(finish, reset);
    EXPECT_FALSE(Get(finish, won).IsUndefined());
    Remove({finish, rival});
}

TEST_F(RaceFinish, ResetBeforeTheFinishClearsTheResult)
{
    // The fields are set by hand and no crossing takes place, so timr is still 0. This is the
    // opposite case to a reset after the player's finish, where the result has to stay.
    CInstance* finish = MakeFinish();
    Set(finish, first, Shadow());
    Set(finish, won, true);
    Set(finish, rain, 40);
    Call(finish, reset);
    EXPECT_TRUE(Get(finish, won).IsUndefined());
    EXPECT_EQ(Num(finish, rain), 0);
    EXPECT_EQ(Get(finish, first), ""_s);
}

TEST_F(RaceFinish, CartridgeOnlyWhenNewAndNotInATestRoom)
{
    OnManager([] { carts_v = Array(); });
    CInstance* finish = MakeFinish();
    // This room counts as a test room, where no cartridge is given, so the flag is lifted by hand
    // after creation.
    Set(finish, scratch, false);
    Cross(finish, Tumbo());
    EXPECT_TRUE(Result(cart).Truth());
    const Value found = Get(Manager(), carts_v);
    ASSERT_EQ(array_length_b(found).Int(), 1);
    // The cartridge is identified by zone and placed position. The y is the 400 it was placed at,
    // not the 320 where the stretched line's box begins, so a change of height would not make it a
    // new one.
    EXPECT_EQ(Value(Value(found[0])[x_pos]).Real(), 1000);
    EXPECT_EQ(Value(Value(found[0])[y_pos]).Real(), 400) << "where it was placed";
    EXPECT_EQ(Value(Value(found[0])[subzone_v]), Get(Manager(), zone_index_v));
    Remove({finish});

    // The same cartridge back from a save, its numbers reals: not again.
    OnManager([] {
        const Value saved = Struct({{subzone_v, Value(zone_index_v)}, {x_pos, 1000.0}, {y_pos, 400.0}});
        carts_v = Array(saved);
    });
    // A new finish line stands for a later visit to the level. The flag has to be lifted again
    // because it belongs to the instance.
    finish = MakeFinish();
    Set(finish, scratch, false);
    Cross(finish, Tumbo());
    EXPECT_FALSE(Result(cart).Truth());
    EXPECT_EQ(array_length_b(Get(Manager(), carts_v)).Int(), 1);
}

TEST_F(RaceFinish, BurstsAppendTheirCountFromOnePoint)
{
    // The count is cut to a whole number, so 2.7 gives 2 pieces, and zero or a negative count
    // gives none.
    const struct {
        double n, floor;
        int pieces;
    } cases[] = {{30, -1, 30}, {2.7, -1, 2}, {5, 100, 5}, {0, -1, 0}, {-2, 100, 0}};
    CInstance* finish = MakeFinish();
    for (const auto& c : cases) {
        // burst appends to the list, so it is emptied for each case to make the count that case's
        // own.
        Set(finish, confetti, Array());
        EXPECT_EQ(RunOn(finish,
                        [&] {
                            // Calling without the last argument tests the default: the pieces must
                            // then carry b -1, the same value the table uses for no floor.
                            if (c.floor < 0) burst(500, 200, c.n);
                            else burst(500, 200, c.n, c.floor);
                        }),
                  "");
        ASSERT_EQ(Pieces(finish), c.pieces) << c.n;
        for (int i = 0; i < c.pieces; ++i) {
            const Value p = Piece(finish, i);
            EXPECT_EQ(Value(p[y_v]).Real(), 200);
            EXPECT_LE(std::fabs(Value(p[x_v]).Real() - 500), 3);
            EXPECT_EQ(Value(p[b]).Real(), c.floor);
            const double f_kind = Value(p[f]).Real();
            EXPECT_TRUE(f_kind >= 0 && f_kind <= 7 && f_kind == std::floor(f_kind));
            // The speed is recovered from its two parts and must lie between 1.5 and 4, with a
            // little slack for rounding.
            const double spd = std::hypot(Value(p[hs]).Real(), Value(p[vs]).Real());
            EXPECT_TRUE(spd >= 1.5 - 1e-4 && spd <= 4 + 1e-4) << spd;
            // Keeps the throw within 35 degrees of straight up on either side. At speed 4 the
            // outermost piece has hs about 2.29 and vs about -3.28. The bound also rules out a
            // piece thrown downwards, as its right side would turn negative.
            EXPECT_LE(std::fabs(Value(p[hs]).Real()), -Value(p[vs]).Real() * std::tan(35 * M_PI / 180) + 1e-4);
        }
    }
}

TEST_F(RaceFinish, ConfettiZonesDropTheirOwnCountOnAWin)
{
    // The zone is 16 x 16 from (600, 200), scaled to 64 x 32: its box ends at
    // x 664 and y 232.
    Place(game::obj_race_confetti, 600, 200, {{&burst, 3}, {&image_xscale_v, 4}, {&image_yscale_v, 2}});
    // This zone sets no burst of its own and must add nothing to the count.
    Place(game::obj_race_confetti, 800, 200);
    CInstance* finish = MakeFinish();
    Cross(finish, Tumbo());
    ASSERT_EQ(Pieces(finish), 63) << "60 from the posts, 3 from the zone that asks for 3, none from the other";
    // The posts' 60 pieces come first in the list, so the zone's are 60 to 62.
    for (int i = 60; i < 63; ++i) {
        const Value p = Piece(finish, i);
        EXPECT_EQ(Value(p[y_v]).Real(), 200);
        // The floor is one below the box's end at 232, while the pieces start at its top, y 200.
        EXPECT_EQ(Value(p[b]).Real(), 233);
        // 632 is the middle of the zone, 600 + 64 / 2; 35 is half its width, 32, plus the 3 of
        // spread a burst adds.
        EXPECT_LE(std::fabs(Value(p[x_v]).Real() - 632), 35);
    }
}

TEST_F(RaceFinish, RainFallsFromZonesAtTheirRateOrFromAboveTheView)
{
    SetCamera(0, 50, 320, 180);
    CInstance* finish = MakeFinish();
    Set(finish, rain, 4);
    Call(finish, tick);
    ASSERT_EQ(Pieces(finish), 2) << "no zone: two pieces an update";
    const Value p = Piece(finish, 0);
    EXPECT_EQ(Value(p[b]).Real(), -1);
    // Rain is spread round x 1000 by half the view's width, 160, plus 1. It follows the finish
    // line and not the camera, whose view here covers only x 0 to 320.
    EXPECT_LE(std::fabs(Value(p[x_v]).Real() - 1000), 161);
    Remove({finish});

    CInstance* zone = Place(game::obj_race_confetti, 600, 200, {{&amount, 0.5}});
    finish = MakeFinish();
    Set(finish, rain, 4);
    // A rate of 0.5 adds up over the updates: 0.5, 1, 1.5 and 2 give 0, 1, 1 and 2 whole pieces.
    // The zone replaces the rain from above the view, which would have given 2 in each update.
    const int counts[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Call(finish, tick);
        EXPECT_EQ(Pieces(finish), counts[i]) << "update " << i + 1;
    }
    EXPECT_EQ(Num(finish, rain), 0);
    Call(finish, tick);
    EXPECT_EQ(Pieces(finish), 2) << "the rain is over";
    Remove({finish, zone});
}

TEST_F(RaceFinish, AfterRaceWaitsByResultThenHoldsForTheComboAndWipesOnce)
{
    SetCamera(100, 50, 320, 180);
    const struct {
        const char* name;
        bool won;
        double end;
    } cases[] = {{"lost", false, 600}, {"won without a trophy", true, 300}};
    for (const auto& c : cases) {
        CInstance* finish = MakeFinish();
        CInstance* p = MakePlayer(3000, 100);
        Set(finish, won, c.won);
        Set(finish, timr, 1);
        Set(p, is_swole_v, true);
        // timr starts at 1, so end - 2 ticks leave it one short of the end: 598 ticks reach 599
        // for a loss, and the next tick must set t_end to 600.
        Call(finish, tick, static_cast<int>(c.end) - 2);
        EXPECT_EQ(Num(finish, t_end), 0) << c.name;
        Call(finish, tick);
        EXPECT_EQ(Num(finish, t_end), c.end) << c.name;
        EXPECT_TRUE(Get(Manager(), level_complete_v).Truth());
        EXPECT_FALSE(Get(p, is_swole_v).Truth()) << "a swole player turns back";
        EXPECT_EQ(Get(p, state_v), Value(game::swumbo_state_transform));

        // Onions still in the combo hold the wipe back.
        const Value cashout = Get(p, cashout_obj_v);
        OnManager([&] { cashout[onions_v] = 3; });
        // 25 updates are more than the 21 that bring the wipe when no combo is open, so what holds
        // it back here is the onions and not the time.
        Call(finish, tick, 25);
        EXPECT_EQ(Count(game::obj_slime_transition), 0) << c.name;
        OnManager([&] { cashout[onions_v] = 0; });
        // The delay has already run out during the hold, so one tick after the combo empties is
        // enough.
        Call(finish, tick);
        EXPECT_EQ(Num(finish, timr), -1);
        ASSERT_EQ(Count(game::obj_slime_transition), 1);
        CInstance* w = First(game::obj_slime_transition);
        EXPECT_EQ(Num(w, death_state_v), 0);
        EXPECT_TRUE(Get(w, dark).Truth());
        EXPECT_EQ(Num(w, i_xscale), 1.25);
        EXPECT_EQ(Num(w, i_yscale), 1.25);
        // The camera moves after the wipe was made, to show that the wipe is kept at the middle of
        // the view: 300 + 160 = 460 and 90 + 90 = 180.
        SetCamera(300, 90, 320, 180);
        Call(finish, tick, 3);
        EXPECT_EQ(Count(game::obj_slime_transition), 1) << "one wipe";
        EXPECT_EQ(Num(w, x_v), 460);
        EXPECT_EQ(Num(w, y_v), 180);
        // Put back because the next case starts from this camera.
        SetCamera(100, 50, 320, 180);
        Remove({finish, p});
    }
}

// A won race waits for its trophy: unclaimed up to 720 updates, touched
// until 210 updates after the touch (720 still the bound), knocked off by
// the rival the plain 300. The trophy ticks before the finish line each
// update, as their Begin Steps queue them.
TEST_F(RaceFinish, AWonRaceWaitsForItsTrophyUpToTheBoundOrTheTouchAndItsClearWait)
{
    SetCamera(100, 50, 320, 180);
    const struct {
        const char* name;
        int touch_at;  // the finish line's timr when the trophy is touched, -1 never
        int bump_at;   // the same for the rival's knock-off
        double end;
    } cases[] = {{"unclaimed", -1, -1, 720},
                 {"touched at 100", 100, -1, 310},
                 {"touched at 600", 600, -1, 720},
                 {"knocked off at 50", -1, 50, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* finish = MakeFinish();
        CInstance* trophy = Place(game::obj_race_trophy, 1400, 400);
        Set(finish, won, true);
        Set(finish, timr, 1);
        // Stops as soon as t_end is set; the limit of 800 lies past the longest wait, 720, so a
        // wait that never ends fails instead of hanging.
        for (int update = 0; update < 800 && Num(finish, t_end) == 0; ++update) {
            // Read before either tick, so a touch at 100 ends the wait at 100 + 210 = 310. A touch
            // at 600 would give 810, and the bound of 720 comes first.
            const double at = Num(finish, timr);
            if (at == c.touch_at) Call(trophy, touch_v);
            if (at == c.bump_at) Call(trophy, bump_v);
            Call(trophy, tick);
            Call(finish, tick);
        }
        EXPECT_EQ(Num(finish, t_end), c.end);
        if (c.touch_at >= 0) {
            EXPECT_EQ(Num(trophy, state_v), 1) << "still touched, not knocked or gone";
        }
        EXPECT_TRUE(Get(Manager(), level_complete_v).Truth());
        Remove({finish, trophy});
    }
}

TEST_F(RaceFinish, WithoutAPlayerTheComboCountsAsEmpty)
{
    CInstance* finish = MakeFinish();
    Set(finish, won, true);
    Set(finish, timr, 1);
    // 299 ticks take timr from 1 to 300, the end for a win without a trophy, and 21 more bring the
    // wipe.
    Call(finish, tick, 299 + 21);
    EXPECT_EQ(Num(finish, timr), -1);
    EXPECT_EQ(Count(game::obj_slime_transition), 1);
    Remove({finish});
}

TEST_F(RaceFinish, PausedNothingMoves)
{
    CInstance* finish = MakeFinish();
    // All three counters start above zero, so that a single update slipping through the pause
    // would show. The rain would also have dropped pieces, which the last check would catch.
    Set(finish, timr, 5);
    Set(finish, rain, 10);
    Set(finish, wave, 10);
    SetPaused(true);
    Call(finish, tick, 3);
    SetPaused(false);
    EXPECT_EQ(Num(finish, timr), 5);
    EXPECT_EQ(Num(finish, rain), 10);
    EXPECT_EQ(Num(finish, wave), 10);
    EXPECT_EQ(Pieces(finish), 0);
}

} // namespace
} // namespace race_test
