// The portcullis on the sample game: its travel tick by tick against the
// python3 model (the 30-tick delay, the 24-tick drop, the wait just short
// of shut while the player stands in it, a gate with no player in the room
// at all, a signal that drops, a gate that starts shut on the player), the
// solid's switches, the shake in and out of view, a missing or destroyed
// button, what Begin Step queues, and the drawn columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/gates/GatesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::gates;
using game_test::ShaderRecorder;


class PortcullisTest : public GatesGame {
protected:
    CInstance* MakeGate(CInstance* button, const Vars& more = {})
    {
        Vars vars = {{&image_xscale, 2}, {&image_yscale, 3}};
        if (button != nullptr) vars.push_back({&button_inst, instance_ref(static_cast<int32_t>(Num(button, id)))});
        vars.insert(vars.end(), more.begin(), more.end());
        return Place(game::obj_portcullis, kX, kY, vars);
    }
    void PutPlayer(CInstance* p, bool inside)
    {
        EXPECT_EQ(RunOn(p, [&] {
                      x = inside ? kX : kX + 300;
                      y = kY;
                  }),
                  "");
    }
    // One line a tick, as the model prints it: t and whether the solid is on.
    std::vector<std::string> Trace(CInstance* gate, CInstance* button, CInstance* player, const std::string& signal,
                                   const std::string& inside)
    {
        std::vector<std::string> lines;
        for (size_t k = 0; k < signal.size(); ++k) {
            if (player != nullptr) PutPlayer(player, inside[k] == '1');
            Press(button, signal[k] == '1');
            Tick(gate);
            lines.push_back(Fixed(Num(gate, t)) + " " + (Active(Ref(gate, my_solid)) ? "1" : "0"));
        }
        return lines;
    }
};

TEST_F(PortcullisTest, TravelsAsTheModelTickByTick)
{
    const struct {
        const char* name;
        double drop_time;
        bool start_shut, player, inside_at_reset;
        std::string signal, inside;
    } cases[] = {
        // Held 60 ticks: reacts on the 31st, shut 24 ticks later; then back.
        // No player in the room at all: the gate still closes.
        {"no player", 0.4, false, false, false, Repeat('1', 60) + Repeat('0', 30), Repeat('0', 90)},
        // The player stands in it as it arrives, and leaves 10 ticks later.
        {"player in the way", 0.4, false, true, false, Repeat('1', 70),
         Repeat('0', 50) + Repeat('1', 15) + Repeat('0', 5)},
        // A signal that drops for one tick before the delay starts over.
        {"signal drops", 0.4, false, false, false, Repeat('1', 20) + "0" + Repeat('1', 60), Repeat('0', 81)},
        // Starts shut on the player: short of shut, no solid, until it leaves.
        {"starts shut on the player", 0.4, true, true, true, Repeat('0', 6), "111000"},
        // A drop time below a frame moves the whole way in one tick.
        {"instant", 0.01, false, false, false, Repeat('1', 33) + Repeat('0', 2), Repeat('0', 35)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* button = MakeButton();
        CInstance* player = c.player ? MakePlayer(kX + 300, kY) : nullptr;
        if (player != nullptr) PutPlayer(player, c.inside_at_reset);
        CInstance* gate = MakeGate(button, {{&drop_time, c.drop_time}, {&start_shut, c.start_shut}});
        ASSERT_NE(gate, nullptr);
        std::string model_inside = c.inside;
        if (!c.player) model_inside = Repeat('0', static_cast<int>(c.signal.size()));
        const auto model = ModelLines({"portcullis", Fixed(c.drop_time), "0.5", c.start_shut ? "1" : "0",
                                       c.inside_at_reset ? "1" : "0", c.signal, model_inside});
        EXPECT_EQ(Trace(gate, button, player, c.signal, c.inside), model);
        Clear();
    }
}

TEST_F(PortcullisTest, ReactsOnTick31AndShutsAfter24)
{
    CInstance* button = MakeButton();
    CInstance* gate = MakeGate(button);
    ASSERT_NE(gate, nullptr);
    Tick(gate); // the tick after a reset only counts the hold down
    Press(button, true);
    int first_move = 0, shut_at = 0;
    for (int k = 1; k <= 60 && shut_at == 0; ++k) {
        Tick(gate);
        if (first_move == 0 && Num(gate, t) > 0) first_move = k;
        if (Active(Ref(gate, my_solid))) shut_at = k;
    }
    EXPECT_EQ(first_move, 31);
    EXPECT_EQ(shut_at, 31 + 23);
    // The solid goes on the first tick of opening.
    Press(button, false);
    Tick(gate);
    EXPECT_LT(Num(gate, t), 1);
    EXPECT_FALSE(Active(Ref(gate, my_solid)));
}

TEST_F(PortcullisTest, ShakesOnlyWhenItSlamsInView)
{
    for (bool in_view : {true, false}) {
        SCOPED_TRACE(in_view);
        CInstance* gate = MakeGate(nullptr, {{&start_shut, true}, {&drop_time, 0}});
        ASSERT_NE(gate, nullptr);
        // Open it by hand, then let it fall back to its start.
        EXPECT_EQ(RunOn(gate, [] {
                      t = 0;
                      hold = 0;
                  }),
                  "");
        SetCamera(in_view ? kX - 100 : kX + 100, kY - 100, 200, 200);
        ClearShake();
        Tick(gate);
        EXPECT_TRUE(Active(Ref(gate, my_solid)));
        EXPECT_EQ(Shake(), (in_view ? std::pair<double, double>{4, 8} : std::pair<double, double>{0, 0}));
        Clear();
    }
}

TEST_F(PortcullisTest, WithoutAButtonItStaysAtItsStart)
{
    CInstance* button = MakeButton();
    CInstance* gate = MakeGate(button);
    CInstance* lone = MakeGate(nullptr);
    ASSERT_NE(gate, nullptr);
    Press(button, true);
    Tick(gate, 40);
    Tick(lone, 40);
    EXPECT_GT(Num(gate, t), 0);
    EXPECT_EQ(Num(lone, t), 0);
    // The button destroyed: the signal counts as off and the gate goes back.
    EXPECT_EQ(RunOn(Manager(), [&] { instance_destroy(integer(Num(button, id))); }), "");
    ASSERT_TRUE(Step(1));
    Tick(gate, 40);
    EXPECT_EQ(Num(gate, t), 0);
}

TEST_F(PortcullisTest, BeginStepQueuesTickAndTheRespawnReset)
{
    CInstance* gate = MakeGate(nullptr);
    CInstance* p = MakePlayer(kX + 300, kY);
    ASSERT_NE(gate, nullptr);
    for (bool respawning : {false, true}) {
        SCOPED_TRACE(respawning);
        EXPECT_EQ(RunOn(p, [&] { death_state = integer(respawning ? REZ : ALIVE); }), "");
        EXPECT_EQ(RunOn(Manager(), [] {
                      array_resize(main_update_cbs, 0);
                      array_resize(player_respawn_cbs, 0);
                  }),
                  "");
        RunEvent(gate, game::Object_obj_portcullis_Step_1);
        EXPECT_EQ(RunOn(Manager(), [&] {
                      EXPECT_EQ(Value(main_update_cbs).ArrayLength(), 1);
                      EXPECT_EQ(Value(player_respawn_cbs).ArrayLength(), respawning ? 1 : 0);
                      array_resize(main_update_cbs, 0);
                      array_resize(player_respawn_cbs, 0);
                  }),
                  "");
    }
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
}

TEST_F(PortcullisTest, ThePlayersRespawnResetsItEveryFrame)
{
    CInstance* button = MakeButton();
    CInstance* gate = MakeGate(button, {{&delay, 0}});
    CInstance* p = MakePlayer(kX + 300, kY);
    ASSERT_NE(gate, nullptr);
    Press(button, true);
    Tick(gate, 10);
    ASSERT_GT(Num(gate, t), 0);
    // Through the engine's frames: Begin Step queues the reset, which runs
    // before the tick, so the gate stays at its start for the whole respawn.
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Step(1));
        EXPECT_EQ(Num(gate, t), 0);
        EXPECT_EQ(Num(gate, hold), 0);
    }
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
}

TEST_F(PortcullisTest, DrawsColumnsOfSixteenAndTheRest)
{
    // 40 pixels wide: columns of 16, 16 and 8; fully open, 7 pixels long.
    CInstance* gate = Place(game::obj_portcullis, kX, kY, {{&image_xscale, 2.5}, {&image_yscale, 3}});
    ASSERT_NE(gate, nullptr);
    ShaderRecorder rec({"draw_sprite_part"});
    RunEvent(gate, game::Object_obj_portcullis_Draw_0);
    std::vector<double> tip_widths;
    for (const auto& c : rec.Calls()) {
        // values: sprite, subimage, left, top, width, height, x, y
        if (c.values[1] == 0 && c.values[2] == 2 && c.values[5] == 8) tip_widths.push_back(c.values[4]);
    }
    EXPECT_EQ(tip_widths, (std::vector<double>{16, 16, 8}));
    // Too short for the guides' lower ends: three columns of tips and caps
    // (no shafts above a 7-pixel tip) and the two guide caps.
    EXPECT_EQ(rec.Calls().size(), 3u * 2 + 2);
}

} // namespace
} // namespace gates_test
