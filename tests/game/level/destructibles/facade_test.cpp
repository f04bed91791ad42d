// The facade blocks on the sample game: the pound's rule keyed to down on
// the facade and the onion block, the tile each facade draws (none for a
// triggered one without a tile set), and the triggered facade's signal
// watch: a press on its button or sensor region removes it in the next
// steps without debris and counts it once; a bus whose instance is gone is
// never pressed and is reported once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace destructibles_test {
namespace {

using namespace kit;
using namespace game::level::destructibles;

Var time_falloff_percent{"time_falloff_percent"};

class FacadeTest : public DestructiblesGame {
protected:
    // A triggered facade driven by the instance bus_owner.
    CInstance* Triggered(CInstance* bus_owner, const Value& tiles = noone)
    {
        return MakeBlock(game::obj_destructible_triggered_facade_block, Sx, Sy,
                         {{&signal_bus, bus_owner == nullptr ? Value(noone) : Id(bus_owner)}, {&tileset, tiles},
                          {&tile_id, 5}});
    }
    // A button is put in its down phase, as a press leaves it; a sensor
    // region is passed through by a living player, gone again before the
    // next frame.
    void Press(CInstance* bus_owner)
    {
        if (Num(bus_owner, object_index) != game::obj_sensor_region.index) {
            HoldDown(bus_owner, true);
            RefreshSignals();
            return;
        }
        CInstance* player = MakePlayer(Num(bus_owner, x), Num(bus_owner, y), Value(game::actor_state_normal));
        RefreshSignals();
        On(Manager(), [&] { instance_destroy(Id(player)); });
    }
    // The draw_tile calls of one Draw event of the block.
    std::vector<std::vector<double>> Drawn(CInstance* b, void (*draw)())
    {
        game_test::ShaderRecorder calls({"draw_tile"});
        On(b, [&] { draw(); });
        std::vector<std::vector<double>> out;
        for (const auto& call : calls.Calls()) out.push_back(call.values);
        return out;
    }
};

TEST_F(FacadeTest, APoundPloughsOnThroughFacadesWhileDownIsHeld)
{
    struct Case {
        const char* name;
        Value object;
        bool down, action;
        bool forces;
    };
    const Case cases[] = {
        {"facade, down held", game::obj_destructible_facade_block, true, false, false},
        {"facade, only action held", game::obj_destructible_facade_block, false, true, true},
        {"facade, nothing held", game::obj_destructible_facade_block, false, false, true},
        {"onion, down held", game::obj_destructible_onion_block, true, false, false},
        {"onion, only action held", game::obj_destructible_onion_block, false, true, true},
    };
    double px = Sx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeBlock(c.object, px, Sy);
        CInstance* p = MakePlayer(px, Sy - 40, Value(game::actor_state_ground_pound));
        ASSERT_NE(b, nullptr);
        ASSERT_NE(p, nullptr);
        On(p, [&] {
            j_down = c.down;
            j_action_held = c.action;
        });
        EXPECT_TRUE(Hit(b, Id(p), 1, 90).IsUndefined());
        EXPECT_EQ(Truth(b, forces_gp_hit), c.forces);
        px += 64;
    }
}

TEST_F(FacadeTest, EachFacadeDrawsItsTileCentredOnTheBlock)
{
    const Before tile = {{&tileset, game::ts_destructible}, {&tile_id, 368}};
    CInstance* facade = MakeBlock(game::obj_destructible_facade_block, Sx, Sy, tile);
    CInstance* steel = MakeBlock(game::obj_destructible_steel_facade_block, Sx + 32, Sy, tile);
    CInstance* trig = MakeBlock(game::obj_destructible_triggered_facade_block, Sx + 64, Sy, tile);
    const double ts = game::ts_destructible.index;
    EXPECT_EQ(Drawn(facade, game::Object_obj_destructible_facade_block_Draw_0),
              (std::vector<std::vector<double>>{{ts, 368, 0, Sx - 8, Sy - 8}}));
    EXPECT_EQ(Drawn(steel, game::Object_obj_destructible_steel_facade_block_Draw_0),
              (std::vector<std::vector<double>>{{ts, 368, 0, Sx + 24, Sy - 8}}));
    EXPECT_EQ(Drawn(trig, game::Object_obj_destructible_triggered_facade_block_Draw_0),
              (std::vector<std::vector<double>>{{ts, 368, 0, Sx + 56, Sy - 8}}));
    EXPECT_TRUE(Truth(trig, visible));
}

TEST_F(FacadeTest, ATriggeredFacadeWithoutATileSetIsUnseenButSolid)
{
    CInstance* button = Place(game::obj_button, Sx - 300, Sy);
    CInstance* b = Triggered(button);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Drawn(b, game::Object_obj_destructible_triggered_facade_block_Draw_0).empty());
    EXPECT_TRUE(Active(Get(b, my_solid)));
    EXPECT_EQ(Num(b, combo_added), 0);
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Num(b, death_state), 0);
}

TEST_F(FacadeTest, APressRemovesTheTriggeredFacadeWithoutDebrisAndCountsItOnce)
{
    struct Case {
        const char* name;
        Value bus_object;
        Before vars;
    };
    // The region keeps its signal once the player has been in it.
    const Case cases[] = {{"a button", game::obj_button, {}},
                          {"a sensor region", game::obj_sensor_region, {{&time_falloff_percent, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* owner = Place(c.bus_object, Sx - 300, Sy, c.vars);
        CInstance* b = Triggered(owner, game::ts_destructible);
        ASSERT_NE(b, nullptr);
        const Value solid = Get(b, my_solid);
        ASSERT_TRUE(Frames(2));
        EXPECT_EQ(Num(b, death_state), 0);
        const double before = Tally();
        game_test::ShaderRecorder made({"instance_create_depth"});
        Press(owner);
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(Num(b, death_state), 1);
        EXPECT_FALSE(Active(solid));
        EXPECT_FALSE(Active(Get(b, my_hurtbox)));
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(Num(b, death_state), 2);
        EXPECT_FALSE(Truth(b, visible));
        EXPECT_EQ(Tally(), before + 1);
        ASSERT_TRUE(Frames(4));
        EXPECT_EQ(Num(b, death_state), 4);
        EXPECT_EQ(Tally(), before + 1);
        EXPECT_TRUE(made.Calls().empty()) << made.Calls().size() << " debris made";
        Clear();
    }
}

// A trigger that is gone, or one that keeps no signal bus (bad content):
// the block is never pressed, stays solid and whole, the game runs on, and
// the fault is said once.
TEST_F(FacadeTest, ABusWhoseInstanceIsGoneOrKeepsNoBusIsNeverPressedAndIsReportedOnce)
{
    const struct {
        const char* name;
        bool gone;
        const char* said;
    } cases[] = {{"a button that is gone", true, "no longer exists"},
                 {"an instance without a bus", false, "keeps no SignalBus"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* button = Place(c.gone ? game::obj_button : game::obj_solid, Sx - 300, Sy);
        CInstance* b = Triggered(button, game::ts_destructible);
        ASSERT_NE(b, nullptr);
        const Value trigger = Id(button);
        ConsoleCapture console;
        if (c.gone) On(Manager(), [&] { game::core::manager::instance_destroy(trigger); });
        ASSERT_TRUE(Frames(5));
        EXPECT_EQ(Num(b, death_state), 0);
        EXPECT_TRUE(Active(Get(b, my_solid)));
        const std::string& text = ConsoleCapture::Text();
        const size_t first = text.find(c.said);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find(c.said, first + 1), std::string::npos) << text;
        Clear();
    }
}

} // namespace
} // namespace destructibles_test
