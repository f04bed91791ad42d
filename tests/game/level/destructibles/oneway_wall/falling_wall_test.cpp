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

class FallingWallTest : public OnewayWallGame {
protected:
    void SetUp() override
    {
        OnewayWallGame::SetUp();
        if (HasFatalFailure()) return;
        Reset();
    }
    void Reset()
    {
        Clear();
        LookAt(Sx, Sy);
        ClearShake();
    }
    // One frame with the camera on the stage (about the height cy) while
    // the pieces update (the game manager moves it back towards its own
    // target in its Step), so that debris thrown there stays.
    void FrameOnStage(double cy = Sy)
    {
        LookAt(Sx, cy);
        ASSERT_TRUE(Frames(1));
    }
    void Release(CInstance* w, bool on) { Set(w, mve, on); }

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
        {"the default target: up to the room's top edge", -3000, "1", 83, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Before vars;
        if (!c.default_target) vars.push_back({&variable_endd, Sy + c.distance});
        CInstance* w = MakeWall(Sx, Sy, vars);
        ASSERT_NE(w, nullptr);
        const double target = c.default_target ? 0 : Sy + c.distance;
        EXPECT_EQ(Num(w, variable_endd), target);
        const auto model = Model(Sy, target, c.released, 200);
        const auto game_lines = Run(w, c.released, 200);
        EXPECT_EQ(game_lines, model);
        EXPECT_EQ(game_lines.size(), static_cast<size_t>(c.lands_on));
        EXPECT_EQ(Num(w, y), target);
        EXPECT_EQ(Num(w, x), Sx);
        Reset();
    }
}

// Landing: a shake, a burst of dig debris at the wall's origin and the
// three impact puffs along its foot (the middle, the right edge, the left),
// one depth step in front of it; once only.
TEST_F(FallingWallTest, AWallAtItsTargetLandsOnItsFirstUpdate)
{
    CInstance* w = MakeWall(Sx, Sy, {{&variable_endd, Sy}, {&sprite_index, game::spr_falling_wall_alt}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Get(w, sprite_index) == Value(game::spr_falling_wall_alt));
    const double width = Num(w, sprite_width), wall_depth = Num(w, depth);
    EXPECT_EQ(width, 16);
    FrameOnStage();
    EXPECT_TRUE(Truth(w, lnd));
    EXPECT_FALSE(Truth(w, mve));
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_EQ(Shake().second, 5);
    EXPECT_GE(Shake().first, 4);
    EXPECT_EQ(CountAt(game::obj_rocks, Sx, Sy), 5);
    EXPECT_EQ(CountAt(game::obj_impact, Sx + width / 2, Sy), 4);
    EXPECT_EQ(CountAt(game::obj_impact, Sx + width, Sy), 4);
    EXPECT_EQ(CountAt(game::obj_impact, Sx, Sy), 4);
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
    EXPECT_EQ(Num(w, y), Sy);
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_EQ(Shake().second, 0);
    // The first puffs have played out and none came after them.
    EXPECT_EQ(Count(game::obj_impact), 0);
    EXPECT_LE(CountAt(game::obj_rocks, Sx, Sy), 5);
}

TEST_F(FallingWallTest, AWallTakesNoHitsAndWaitsUnreleased)
{
    CInstance* w = MakeWall(Sx, Sy, {{&variable_endd, Sy + 50}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Get(w, my_hurtbox) == Value(noone));
    EXPECT_TRUE(Get(w, sprite_index) == Value(game::spr_falling_wall));
    ASSERT_TRUE(Frames(30));
    EXPECT_EQ(Num(w, y), Sy);
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_FALSE(Truth(w, lnd));
    EXPECT_EQ(CountAt(game::obj_rocks, Sx, Sy), 0);
}

// The player's respawn runs the wall's ini: back at its start, waiting,
// with its flags and its trail count cleared, and it slides and lands the
// same way when it is released again.
TEST_F(FallingWallTest, ThePlayersRespawnPutsTheWallBack)
{
    CInstance* w = MakeWall(Sx, Sy, {{&variable_endd, Sy + 10}});
    ASSERT_NE(w, nullptr);
    const auto first = Run(w, "1", 40);
    ASSERT_EQ(first.size(), 29u);
    // Half-way through a second slide, the respawn.
    Reset();
    w = MakeWall(Sx, Sy, {{&variable_endd, Sy + 100}});
    ASSERT_NE(w, nullptr);
    Run(w, "1", 8);
    ASSERT_NE(Num(w, y), Sy);
    ASSERT_NE(Num(w, timr), 0);
    CInstance* p = MakePlayer(Sx + 400, Sy, Value(game::actor_state_normal));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    ASSERT_TRUE(Frames(1));
    // Only the one frame: the player leaves the stage.
    EXPECT_EQ(RunOn(p, [] { instance_destroy(); }), "");
    EXPECT_EQ(Num(w, y), Sy);
    EXPECT_FALSE(Truth(w, mve));
    EXPECT_FALSE(Truth(w, lnd));
    EXPECT_EQ(Num(w, timr), 0);
    EXPECT_TRUE(Get(w, my_hurtbox) == Value(noone));
    // Released again: the whole slide, as from the start.
    const auto again = Run(w, "1", 80);
    EXPECT_EQ(again, Model(Sy, Sy + 100, "1", 80));
}

} // namespace
} // namespace oneway_test
