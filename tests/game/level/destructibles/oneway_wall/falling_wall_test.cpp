// The falling wall on the sample game, through the engine's frames: its
// eased slide update by update against the python3 model (landing on the
// 29th, 51st and 59th update for 10, 100 and 250 pixels, either way), the
// debris of its trail and of its landing with the three puffs along its
// foot, a wall that stands at its target from the start, a landed wall that
// is released again, and the player's respawn that puts it back.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/oneway_wall/OnewayWallGame.h"

namespace oneway_test {
namespace {

using namespace kit;
using namespace game::level::oneway;

Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};

class FallingWallTest : public OnewayWallGame {
protected:
    static constexpr double kRange = 600;

    void SetUp() override
    {
        OnewayWallGame::SetUp();
        if (HasFatalFailure()) return;
        Reset();
    }
    void Reset()
    {
        Clear();
        SetCamera(kX - kRange, kY - kRange, 2 * kRange, 2 * kRange);
        ClearShake();
    }
    // One frame with the camera on the stage (about the height cy) while
    // the pieces update (the game manager moves it back towards its own
    // target in its Step), so that debris thrown there stays.
    void FrameOnStage(double cy = kY)
    {
        SetCamera(kX - kRange, cy - kRange, 2 * kRange, 2 * kRange);
        ASSERT_TRUE(Step(1));
    }
    void Release(CInstance* w, bool on)
    {
        EXPECT_EQ(RunOn(w, [&] { mve = on; }), "");
    }

    static std::vector<std::string> Model(double start, double target, const std::string& released, int updates)
    {
        std::istringstream out(config_test::RunPython(
            {LH_WALL_MODEL, Text(start), Text(target), released, std::to_string(updates)}));
        std::vector<std::string> lines;
        for (std::string l; std::getline(out, l);) lines.push_back(l);
        return lines;
    }
    static std::string Text(double v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", v);
        return text;
    }

    // The wall's updates, one a frame, as the model prints them: "n y timr
    // trail landing", until it lands or after the given count.
    std::vector<std::string> Run(CInstance* w, const std::string& released, int updates)
    {
        std::vector<std::string> lines;
        const double wx = Num(w, x);
        for (int n = 1; n <= updates; ++n) {
            const size_t k = std::min(static_cast<size_t>(n), released.size()) - 1;
            Release(w, released[k] == '1');
            const double before = Num(w, y);
            const int rocks_before = CountAt(game::obj_rocks, wx, before);
            FrameOnStage(before);
            if (HasFatalFailure()) break;
            const bool trail = CountAt(game::obj_rocks, wx, before) - rocks_before == 5;
            const bool landing = Truth(w, lnd);
            char text[128];
            std::snprintf(text, sizeof text, "%d %.6f %d %d %d", n, Num(w, y), static_cast<int>(Num(w, timr)),
                          trail ? 1 : 0, landing ? 1 : 0);
            lines.push_back(text);
            if (landing) break;
        }
        return lines;
    }
};

TEST_F(FallingWallTest, EasesOntoItsTargetAsTheModel)
{
    struct Case {
        const char* name;
        double distance;
        const char* released;
        int lands_on;
        bool default_target = false;
    };
    const Case cases[] = {
        {"10 pixels down", 10, "1", 29},
        {"100 pixels down", 100, "1", 51},
        {"250 pixels down", 250, "1", 59},
        {"100 pixels up", -100, "1", 51},
        {"released after five updates", 10, "000001", 34},
        {"released, held back, released", 100, "11110000001", 57},
        {"the default target: the room's top edge", 3000, "1", 83, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vars vars;
        if (!c.default_target) vars.push_back({&variable_endd, kY + c.distance});
        CInstance* w = MakeWall(kX, kY, vars);
        ASSERT_NE(w, nullptr);
        const double target = c.default_target ? 0 : kY + c.distance;
        EXPECT_EQ(Num(w, variable_endd), target);
        const auto model = Model(kY, target, c.released, 200);
        const auto game_lines = Run(w, c.released, 200);
        EXPECT_EQ(game_lines, model);
        EXPECT_EQ(game_lines.size(), static_cast<size_t>(c.lands_on));
        EXPECT_EQ(Num(w, y), target);
        EXPECT_EQ(Num(w, x), kX);
        Reset();
    }
}

// Landing: a shake, a burst of dig debris at the wall's origin and the
// three impact puffs along its foot (the middle, the right edge, the left),
// one depth step in front of it; once only.
TEST_F(FallingWallTest, AWallAtItsTargetLandsOnItsFirstUpdate)
{
    CInstance* w = MakeWall(kX, kY, {{&variable_endd, kY}, {&sprite_index, game::spr_falling_wall_alt}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Ref(w, sprite_index) == Value(game::spr_falling_wall_alt));
    const double width = Num(w, sprite_width), wall_depth = Num(w, depth);
    EXPECT_EQ(width, 16);
    FrameOnStage();
    EXPECT_TRUE(Truth(w, lnd));
    EXPECT_FALSE(Truth(w, mve));
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_EQ(Num(Manager(), ss_mag_v), 5);
    EXPECT_GE(Num(Manager(), ss_t_v), 4);
    EXPECT_EQ(CountAt(game::obj_rocks, kX, kY), 5);
    EXPECT_EQ(CountAt(game::obj_impact, kX + width / 2, kY), 4);
    EXPECT_EQ(CountAt(game::obj_impact, kX + width, kY), 4);
    EXPECT_EQ(CountAt(game::obj_impact, kX, kY), 4);
    EXPECT_EQ(Count(game::obj_impact), 12);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (const Value kind : {Value(game::obj_impact), Value(game::obj_rocks)}) {
                      with(kind, [&] { EXPECT_EQ(Value(depth).Real(), wall_depth - 1); });
                  }
              }),
              "");
    // Landed: released or not, nothing more happens.
    ClearShake();
    Release(w, true);
    for (int frame = 0; frame < 30; ++frame) {
        FrameOnStage();
    }
    EXPECT_EQ(Num(w, y), kY);
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_EQ(Num(Manager(), ss_mag_v), 0);
    // The first puffs have played out and none came after them.
    EXPECT_EQ(Count(game::obj_impact), 0);
    EXPECT_LE(CountAt(game::obj_rocks, kX, kY), 5);
}

TEST_F(FallingWallTest, AWallTakesNoHitsAndWaitsUnreleased)
{
    CInstance* w = MakeWall(kX, kY, {{&variable_endd, kY + 50}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Ref(w, my_hurtbox) == Value(noone));
    EXPECT_TRUE(Ref(w, sprite_index) == Value(game::spr_falling_wall));
    ASSERT_TRUE(Step(30));
    EXPECT_EQ(Num(w, y), kY);
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_FALSE(Truth(w, lnd));
    EXPECT_EQ(CountAt(game::obj_rocks, kX, kY), 0);
}

// The player's respawn runs the wall's ini: back at its start, waiting,
// with its flags and its trail count cleared, and it slides and lands the
// same way when it is released again.
TEST_F(FallingWallTest, ThePlayersRespawnPutsTheWallBack)
{
    CInstance* w = MakeWall(kX, kY, {{&variable_endd, kY + 10}});
    ASSERT_NE(w, nullptr);
    const auto first = Run(w, "1", 40);
    ASSERT_EQ(first.size(), 29u);
    // Half-way through a second slide, the respawn.
    Reset();
    w = MakeWall(kX, kY, {{&variable_endd, kY + 100}});
    ASSERT_NE(w, nullptr);
    Run(w, "1", 8);
    ASSERT_NE(Num(w, y), kY);
    ASSERT_NE(Num(w, timr), 0);
    CInstance* p = MakePlayer(kX + 400, kY);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
    EXPECT_EQ(Num(w, y), kY);
    EXPECT_FALSE(Truth(w, mve));
    EXPECT_FALSE(Truth(w, lnd));
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_TRUE(Ref(w, my_hurtbox) == Value(noone));
    // Released again: the whole slide, as from the start.
    const auto again = Run(w, "1", 80);
    EXPECT_EQ(again, Model(kY, kY + 100, "1", 80));
}

} // namespace
} // namespace oneway_test
