// The crate crushers (the measured fall, the stack, the caught player,
// breaking) and the boss's death (the fade, the cage, the tinted drawing,
// the delayed sounds).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "game/level/movers/WreckNames.h"
#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

namespace {
Builtin merge_colour_b{"merge_colour"};

int cage_plays = 0;
RValue* CountPlay(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++cage_plays;
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// The crates' stage, to the right of the title room's own instances and
// within its height: a crate looks for its floor down to 1000 pixels below
// the room.
constexpr double Cx = destructibles_test::Sx, Floor = 120;
} // namespace

class FishpigCrateTest : public FishpigGame {
protected:
    // The crates' floor, its top at Floor, wide.
    CInstance* MakeFloor(double left = Cx - 400)
    {
        return Place(game::obj_crate_floor, left, Floor + 8, {{&image_xscale, Value(60)}});
    }
    // A crate run through its state until it stands again (or n frames).
    int FallUntilLanded(CInstance* crate, int n = 600)
    {
        int f = 0;
        for (; f < n && StateIs(crate, falling_state); ++f) Call(crate);
        return f;
    }
};

TEST_F(FishpigCrateTest, TheFirstFallerMeasuresForEveryCrate)
{
    CInstance* floor_inst = Place(game::obj_crate_floor, Cx, Floor + 8, {{&image_xscale, Value(60)}});
    ASSERT_NE(floor_inst, nullptr);
    CInstance* a = Crate(kFirstCrate, Cx, Floor - 200);
    CInstance* b = Crate(kFirstCrate + 1, Cx + 64, Floor - 300);
    CInstance* crusher = Crate(kFinalCrusher, Cx + 128, Floor - 400);
    ASSERT_NE(a, nullptr);
    for (CInstance* c : {a, b, crusher}) EXPECT_EQ(Num(c, collision_dist), -1);
    const double expected = Num(floor_inst, bbox_top) - 1 - Num(a, bbox_bottom);
    On(a, [] { Begin(); });
    Call(a);
    for (CInstance* c : {a, b, crusher}) EXPECT_EQ(Num(c, collision_dist), expected);
    EXPECT_TRUE(Truth(a, first_faller));
    On(b, [] { Begin(); });
    Call(b);
    EXPECT_FALSE(Truth(b, first_faller)) << "measured once per room";
    EXPECT_EQ(Num(b, collision_dist), expected);
    // The crate lands with its bottom a pixel above the floor's top, on
    // the marker's spot.
    FallUntilLanded(a);
    EXPECT_TRUE(StateIs(a, awaiting_state));
    EXPECT_EQ(Num(a, bbox_bottom), Num(floor_inst, bbox_top) - 1);
    EXPECT_EQ(Num(a, y), Num(a, ystart) + expected);
    EXPECT_EQ(Num(a, vspd), 0);
    CInstance* solid = Ref(Get(a, my_solid));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(Num(solid, y), Num(a, y) + 16) << "the solid stays under the crate";
}

TEST_F(FishpigCrateTest, TenCratesDroppedOnOneSpotStack)
{
    MakeFloor();
    std::vector<CInstance*> row;
    for (int i = 0; i < 10; ++i) row.push_back(Crate(kFirstCrate + i, Cx, Floor - 400 - 40 * i));
    for (CInstance* c : row) {
        On(c, [] { Begin(); });
        FallUntilLanded(c);
        EXPECT_TRUE(StateIs(c, awaiting_state));
    }
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_NEAR(Num(row[i], bbox_bottom), Num(row[i - 1], bbox_top) - 1, 1e-3) << "crate " << i;
    }
    EXPECT_EQ(Num(row[0], bbox_bottom), Floor - 1);
}

TEST_F(FishpigCrateTest, APlayerUnderACrateIsKilledOnLandingOrSquashedOnASolid)
{
    struct Case {
        const char* what;
        // The player's top below the crate's bottom; what lies under the
        // player (0: nothing, 1: a plain solid, 2: a one-way platform).
        double gap;
        int under;
        bool dies;
    } cases[] = {
        {"standing on the floor where the crate lands", 20, -1, true},
        {"pushed down onto a plain solid", 10, 1, true},
        {"pushed down onto a one-way platform", 10, 2, true},
        {"pushed down through open air, far above the floor", 10, 0, false},
    };
    for (const Case& c : cases) {
        CInstance* floor_inst = c.under < 0 ? MakeFloor() : Place(game::obj_crate_floor, Cx, Floor + 400);
        ASSERT_NE(floor_inst, nullptr);
        CInstance* crate = Crate(kFirstCrate, Cx - 16, Floor - 200);
        ASSERT_NE(crate, nullptr);
        const double top = Num(crate, bbox_bottom) + c.gap;
        // The player's 16 x 16 mask is centred on its position.
        const double py = c.under < 0 ? Floor - 8 : top + 8;
        CInstance* player = Player(Cx, py);
        ASSERT_NE(player, nullptr);
        if (c.under == 1) Place(game::obj_solid, Cx, py + 30);
        if (c.under == 2) Place(game::obj_owp, Cx, py + 30);
        On(crate, [] { Begin(); });
        // Open air: the crate pushes the player for a while, far from the
        // floor it will land on.
        FallUntilLanded(crate, c.under == 0 ? 120 : 400);
        if (c.under == 0) {
            EXPECT_GT(Num(player, y), py + 10) << c.what << ": pushed along";
        }
        EXPECT_EQ(Num(player, death_state) != 0, c.dies) << c.what;
        Clear();
    }
}

TEST_F(FishpigCrateTest, OnlyObject240WithFlagsTwoBreaksACrate)
{
    struct Case {
        bool by_240;
        double flags;
        bool breaks;
    } cases[] = {{true, 2, true}, {true, 1, false}, {true, 3, false}, {false, 2, false}};
    for (const Case& c : cases) {
        CInstance* crate = Crate(kFirstCrate, Cx, Floor - 100);
        CInstance* hitter = Place(c.by_240 ? Value(game::obj_crate_wrecking_ball) : Value(game::obj_solid), Cx, Floor - 50);
        ASSERT_NE(crate, nullptr);
        Call(crate);
        const Value r = Hit(crate, Id(hitter), c.flags, 0);
        On(Manager(), [&] { EXPECT_TRUE(Value(r[skip_hit]).Truth()); });
        EXPECT_EQ(Num(crate, death_state) == 4, c.breaks) << c.flags;
        EXPECT_EQ(!Truth(crate, visible), c.breaks) << c.flags;
        CInstance* solid = Ref(Get(crate, my_solid));
        ASSERT_NE(solid, nullptr) << "a broken crate keeps its solid";
        EXPECT_EQ(Num(solid, sprite_index), c.breaks ? game::spr_empty_mask.index : game::spr_solid.index);
        EXPECT_EQ(Num(solid, mask_index), c.breaks ? game::spr_empty_mask.index : game::spr_solid.index)
            << "a broken crate stands in nobody's way";
        Clear();
    }
}

// The room's crate-breaking wrecking ball, placed as the room places it
// beside the row's last crate (60 pixels right of the crate's left edge, 50
// above the floor): at rest it clears the landed crates and a player walking
// under it, and breaks nothing; a strong punch from the right sends it left
// over the row, and its fast swing sweeps the last crate's top and breaks it.
TEST_F(FishpigCrateTest, TheRoomsWreckingBallKnockedOverTheRowBreaksTheCrateItSweeps)
{
    ASSERT_NE(MakeFloor(), nullptr);
    std::vector<CInstance*> row;
    for (int i = 0; i < 3; ++i) {
        // As the room's crates, updated wherever the camera is.
        CInstance* crate = Place(game::obj_crate_crusher, Cx - 80 + 40 * i, Floor - 200,
                                 {{&game::core::update::ignore_cull_test, Value(true)}});
        ASSERT_NE(crate, nullptr);
        On(crate, [] { ini(); });
        On(crate, [] { Begin(); });
        FallUntilLanded(crate);
        ASSERT_NEAR(Num(crate, bbox_bottom), Floor - 1, 0.5);
        row.push_back(crate);
    }
    const double last = Num(row.back(), x);
    CInstance* ball = Place(game::obj_crate_wrecking_ball, last + 60, Floor - 50);
    ASSERT_NE(ball, nullptr);
    On(ball, [] { ini(); });
    // The rope hangs straight up to its mount, above the room's ceiling line.
    EXPECT_EQ(Num(ball, game::level::wreck::mount_x), last + 60);
    EXPECT_EQ(Num(ball, game::level::wreck::mount_y), Floor - 50 - 176);
    CInstance* player = Player(last + 60, Floor - 8);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Frames(60));
    for (CInstance* crate : row) EXPECT_EQ(Num(crate, death_state), 0) << "a ball at rest breaks nothing";
    EXPECT_EQ(Num(player, death_state), 0) << "nor does it touch a player under it";
    EXPECT_NEAR(Num(ball, x), last + 60, 0.5) << "it hangs where it was placed";
    EXPECT_NEAR(Num(ball, y), Floor - 50, 3);

    // Swumbo's punch: the player's update keeps its form from its onions,
    // so the form is given just before the punch lands.
    Set(player, is_swole, true);
    Hit(ball, Id(player), 2, 180, 0);
    for (int f = 0; f < 60 && Num(row.back(), death_state) != 4; ++f) ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(row.back(), death_state), 4) << "the swing breaks the crate it sweeps";
    EXPECT_FALSE(Truth(row.back(), visible));
    CInstance* solid = Ref(Get(row.back(), my_solid));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(Num(solid, mask_index), game::spr_empty_mask.index) << "a broken crate is out of the way";
    EXPECT_EQ(Num(row.front(), death_state), 0) << "a crate the swing does not reach stands";
}

TEST_F(FishpigCrateTest, TheCrusherBreaksOnTheBossAndStartsItsDeathOnce)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const double bx = Num(boss, x), by = Num(boss, y);
    CInstance* crusher = Crate(kFinalCrusher, bx - 16, by - 200);
    ASSERT_NE(crusher, nullptr);
    Call(crusher);
    SetState(boss, try_fixing_weapon_state);
    SetState(crusher, crush_fishpig_state);
    Call(crusher);
    EXPECT_EQ(Ref(Get(crusher, my_solid)), nullptr) << "no solid from the first frame";
    for (int f = 0; f < 100 && Num(crusher, death_state) == 0; ++f) Call(crusher);
    EXPECT_EQ(Num(crusher, death_state), 4);
    EXPECT_FALSE(Truth(crusher, visible));
    EXPECT_TRUE(StateIs(boss, dying_like_a_pig));
    EXPECT_EQ(Num(boss, fade), 0);

    // After a resurrection the crusher hangs again, with a new solid.
    On(crusher, [] { ini(); });
    Call(crusher);
    CInstance* solid = Ref(Get(crusher, my_solid));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(Num(solid, sprite_index), game::spr_solid.index);
    EXPECT_EQ(Num(solid, y), Num(crusher, y) + 16);
}

TEST_F(FishpigCrateTest, TheDeathFadesForOneHundredAndEightyOneRunsAndDropsTheCageOnce)
{
    CInstance* boss = Boss();
    CInstance* cage = PlaceAs(kCage, game::obj_solid, 3920, 216);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(cage, nullptr);
    On(cage, [] {
        Value play;
        MakeMethod(&play.v, &CountPlay, nullptr);
        play_seq = play;
    });
    cage_plays = 0;
    On(boss, [] {
        harm_bounce_timer = 2;
        start_death();
    });
    EXPECT_TRUE(StateIs(boss, dying_like_a_pig));
    EXPECT_EQ(Num(boss, vspd), -2);
    Made(game::obj_dust);
    int puffs = 0;
    for (int run = 1; run <= 181; ++run) {
        Call(boss);
        puffs += Made(game::obj_dust);
        if (run == 180) {
            EXPECT_LT(Num(boss, fade), 1);
            EXPECT_EQ(cage_plays, 0);
        }
    }
    EXPECT_EQ(Num(boss, fade), 1);
    EXPECT_EQ(cage_plays, 1);
    Call(boss, 30);
    EXPECT_EQ(cage_plays, 1) << "the cage drops once";
    EXPECT_EQ(Num(boss, fade), 1);
    // The counter went on from the squeal's 2: puffs on runs 3, 7, 11, ...
    EXPECT_EQ(puffs, 45);
}

TEST_F(FishpigCrateTest, TheDyingBossIsDrawnTintedBelowAFullFadeAndItsYIsKept)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    double expected = 0;
    On(Manager(), [&] { expected = merge_colour_b(16777215, 3153933, 0.5).Real(); });
    const auto r = static_cast<int>(expected) & 255, g = (static_cast<int>(expected) >> 8) & 255,
               b = (static_cast<int>(expected) >> 16) & 255;
    EXPECT_NEAR(r, (255 + 13) / 2.0, 1);
    EXPECT_NEAR(g, (255 + 32) / 2.0, 1);
    EXPECT_NEAR(b, (255 + 48) / 2.0, 1);
    struct Case {
        bool dying;
        double fade_at;
        bool tinted;
    } cases[] = {{true, 0.5, true}, {true, 0, true}, {true, 1, false}, {false, 0.5, false}};
    for (const Case& c : cases) {
        On(boss, [&] {
            state = c.dying ? dying_like_a_pig.get() : follow_path_state.get();
            fade = c.fade_at;
            bob = 1.3;
            y = 128.1;
            xgum = 2;
            ygum = 0.5;
        });
        const double y_before = Num(boss, y);
        Drawn();
        On(boss, [] { game::Object_obj_boss_fishpig_Draw_0(); });
        EXPECT_EQ(Num(boss, y), y_before) << "the picture moves, not the boss";
        const auto calls = Drawn();
        if (!c.tinted) continue;
        ASSERT_EQ(calls.size(), 2u);
        // Shadow, then the boss: sprite, frame, x, y, xscale, yscale, angle,
        // colour, alpha.
        EXPECT_EQ(calls[0][7], 1381653);
        EXPECT_EQ(calls[0][8], 0.5);
        EXPECT_NEAR(calls[0][3] - calls[1][3], 2, 1e-4);
        EXPECT_NEAR(calls[1][3], y_before + 1.3, 1e-4);
        EXPECT_EQ(calls[1][4], 2);
        EXPECT_EQ(calls[1][5], 0.5);
        double want = 0;
        On(Manager(), [&] { want = merge_colour_b(16777215, 3153933, c.fade_at).Real(); });
        EXPECT_EQ(calls[1][7], want);
        if (c.fade_at == 0.5) {
            EXPECT_EQ(calls[1][7], expected);
        }
    }
}

TEST_F(FishpigCrateTest, TheDelayedSoundsComeOnTimeThroughThePauseAndNotWithoutTheBoss)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    On(boss, [] { ignore_cull_test = true; });
    Sounds();
    On(boss, [] { start_death(); });
    Sounds();
    int at58 = -1, at59 = -1;
    for (int f = 1; f <= 40; ++f) {
        ASSERT_TRUE(Frames(1));
        for (double s : Sounds()) {
            if (s == game::snd_sfx_058.index) at58 = f;
            if (s == game::snd_sfx_059.index) at59 = f;
        }
    }
    EXPECT_EQ(at58, 12);
    EXPECT_EQ(at59, 30);

    // The boss gone before its sounds are due: silence.
    boss = Boss();
    On(boss, [] { start_death(); });
    On(Manager(), [&] { instance_destroy(Id(boss)); });
    Sounds();
    ASSERT_TRUE(Frames(35));
    const auto heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), game::snd_sfx_058.index), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), game::snd_sfx_059.index), 0);
}

} // namespace fishpig_test
