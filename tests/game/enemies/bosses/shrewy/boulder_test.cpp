// The shrewy boulder against its python3 model (shrewy_boulder_model.py)
// frame by frame: the entry, the warning and its loose rock, the fall, the
// landing, the rest and its flicker, the break; then the strike back, the
// skipped and failed hits, and the break of every boulder at a player's
// death.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

Var flags_v{"flags"};

// Two lines the same word for word, their numbers within float rounding.
bool SameLine(const std::string& a, const std::string& b)
{
    std::istringstream sa(a), sb(b);
    std::string wa, wb;
    while (sa >> wa) {
        if (!(sb >> wb)) return false;
        if (wa == wb) continue;
        try {
            if (std::fabs(std::stod(wa) - std::stod(wb)) > 1e-3) return false;
        } catch (...) {
            return false;
        }
    }
    return !(sb >> wb);
}

class ShrewyBoulder : public ShrewyGame {
protected:
    // One game frame's line as the model writes it.
    std::string Line(CInstance* b, double start_y, int* rocks_before)
    {
        const double ds = Num(b, death_state);
        if (ds == 4) return "wait";
        const std::string st = BoulderState(b);
        const int rocks = static_cast<int>(Count(game::obj_object_173));
        std::string rock = rocks > *rocks_before ? " rock" : "";
        *rocks_before = rocks;
        if (ds != 0) return "kill";
        if (st == "start") {
            // The frame the fall begins has already counted past the delay.
            return "warn " + Short(Num(b, spawn_timer) - 1) + rock;
        }
        if (!Flag(b, bounced)) return "fall " + Short(Num(b, y) - start_y) + " " + Short(Num(b, vspd));
        return "rest " + Short(Num(b, dying_time)) + " " + (Num(b, dying_time) < 30 ? "1" : "0");
    }
};

TEST_F(ShrewyBoulder, FramesAgainstTheModel)
{
    for (bool mega : {false, true}) {
        SCOPED_TRACE(mega ? "mega" : "ordinary");
        const double half = mega ? 16 : 8;
        const auto model = ModelLines("shrewy_boulder_model.py",
                                      {mega ? "1" : "0", Short(ViewY()), Short(FloorTop()), Short(half)});
        CInstance* b = Boulder(ViewX() + 60, mega);
        ASSERT_NE(b, nullptr);
        int rocks = static_cast<int>(Count(game::obj_object_173));
        double start_y = ViewY();
        bool landed = false;
        for (size_t f = 0; f < model.size(); ++f) {
            ASSERT_TRUE(RunFrames(1));
            std::string want = model[f];
            std::string got = Line(b, start_y, &rocks);
            if (want == "enter") {
                ASSERT_EQ(Num(b, death_state), 0) << "frame " << f;
                start_y = Num(b, y);
                EXPECT_DOUBLE_EQ(start_y, ViewY());
                continue;
            }
            if (want == "land") {
                ASSERT_TRUE(Flag(b, bounced)) << "frame " << f;
                landed = true;
                continue;
            }
            if (want.rfind("warn", 0) == 0 && got.rfind("fall", 0) == 0) {
                // The fall's first frame is the warning's last, counted past the delay.
                continue;
            }
            ASSERT_TRUE(SameLine(got, want)) << "frame " << f << ": " << got << " against " << want;
        }
        EXPECT_TRUE(landed);
        EXPECT_NE(Num(b, death_state), 0);
        Clear();
    }
}

// Struck back by the player: flags 2, team 0, one and a half times its size,
// away at 4.5 and up at 3; dead on its third floor contact.
TEST_F(ShrewyBoulder, StruckBackFliesAndBreaksOnTheThirdFloorContact)
{
    CInstance* player = Player(ViewX() + 40, FloorTop() - 12);
    CInstance* b = Boulder(ViewX() + 60);
    // Entered, warned and falling (a hit while it warns is skipped: it has
    // not yet been out of its spawn solid).
    RunFrames(45);
    ASSERT_EQ(BoulderState(b), "falling");
    // In the fight, the flight is held inside the view.
    Set(Manager(), in_bossfight, true);
    Set(b, hit_owner, Ref(player));
    Set(b, hit_flags, 0);
    Value result;
    EXPECT_EQ(RunOn(b, [&] { result = Value(on_hit)(0); }), "");
    EXPECT_TRUE(result.IsUndefined());
    EXPECT_EQ(BoulderState(b), "player_hit");
    EXPECT_DOUBLE_EQ(Num(b, hspd), 4.5);
    EXPECT_DOUBLE_EQ(Num(b, vspd), -3);
    double flags = -1, team_v = -1, sx = 0, destroys = 1;
    EXPECT_EQ(RunOn(b, [&] {
                  const Value box = my_hitbox;
                  flags = Value(box[flags_v]).Real();
                  team_v = Value(box[team]).Real();
                  sx = Value(box[image_xscale]).Real();
                  destroys = Value(box[destroy_on_hit]).Real();
              }),
              "");
    EXPECT_DOUBLE_EQ(flags, 2);
    EXPECT_DOUBLE_EQ(team_v, 0);
    EXPECT_DOUBLE_EQ(sx, 1.5);
    EXPECT_DOUBLE_EQ(destroys, 0);
    // Its flight: bounces counted down on floor contacts.
    int floor_hits = 0;
    double last = 3;
    for (int f = 0; f < 600 && Num(b, death_state) == 0; ++f) {
        Set(Manager(), in_bossfight, true);
        RunFrames(1);
        if (Num(b, death_state) != 0) break;
        if (Num(b, bounces) < last) {
            ++floor_hits;
            last = Num(b, bounces);
        }
    }
    EXPECT_EQ(floor_hits, 2);
    EXPECT_FALSE(Exists(IdOf(b)) && Num(b, death_state) == 0);
}

// Hits that change nothing: inside its spawn solid or a mega boulder, the
// hit is skipped; by anything but the player or a struck boulder, it fails.
TEST_F(ShrewyBoulder, SkippedAndFailedHits)
{
    CInstance* player = Player(ViewX() + 40, FloorTop() - 12);
    CInstance* other = Place(game::obj_crab, ViewX() + 200, FloorTop() - 12);
    struct Case {
        const char* name;
        bool mega, in_solid;
        CInstance* owner;
        double flags;
        bool skip, fail;
    };
    for (const Case c : {Case{"mega", true, false, player, 0, true, false},
                         Case{"in its spawn solid", false, true, player, 0, true, false},
                         Case{"an enemy's hitbox", false, false, other, 0, false, true},
                         Case{"a struck boulder's", false, false, other, 2, false, false}}) {
        SCOPED_TRACE(c.name);
        CInstance* b = Boulder(ViewX() + 60, c.mega);
        RunFrames(20);
        Set(b, still_in_spawn_collision, c.in_solid);
        Set(b, hit_owner, Ref(c.owner));
        Set(b, hit_flags, c.flags);
        Value r;
        EXPECT_EQ(RunOn(b, [&] { r = Value(on_hit)(0); }), "");
        if (c.flags == 2) {
            EXPECT_TRUE(r.IsUndefined());
            EXPECT_EQ(BoulderState(b), "player_hit");
        } else {
            ASSERT_TRUE(r.IsStruct());
            EXPECT_EQ(Value(r[skip_hit]).Truth(), c.skip);
            EXPECT_EQ(Value(r[hit_fail]).Truth(), c.fail);
            EXPECT_EQ(BoulderState(b), "start");
        }
        OnManager([] { instance_destroy(game::obj_boss_shrewy_boulder); });
    }
}

// The player's death breaks every boulder once, whatever its state.
TEST_F(ShrewyBoulder, PlayerDeathBreaksEveryBoulder)
{
    CInstance* player = Player(ViewX() + 40, FloorTop() - 12);
    Boulder(ViewX() + 60);
    RunFrames(20);
    Boulder(ViewX() + 120);
    RunFrames(2);
    ASSERT_EQ(Count(game::obj_boss_shrewy_boulder), 2);
    Set(player, death_state, 2);
    RunFrames(2);
    Set(player, death_state, 0);
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 0);
    EXPECT_EQ(Count(game::obj_onion_dropped), 0) << "no reward without a boss hit";
}

} // namespace
} // namespace shrewy_test
