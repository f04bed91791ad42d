// The boss geyser: the slime geyser's child with its own defaults, a top
// held for exactly top_max_time seconds of the engine's frame lengths
// whatever its trigger says, and a reset to the start of its build-up in
// every frame of the player's revival.

#include <gtest/gtest.h>

#include "game/level/geysers/GeyserNames.h"
#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;
namespace gy = game::level::geysers;
using game::core::manager::instance_destroy;
using game::core::manager::static_get;

Var delta_time_v{"delta_time"};
Builtin object_is_ancestor_b{"object_is_ancestor"};

class BossGeyserTest : public ArenaGame {
protected:
    CInstance* MakeGeyser(const Vars& vars = {})
    {
        Vars all = {{&image_yscale_v, 5}};
        all.insert(all.end(), vars.begin(), vars.end());
        CInstance* g = Place(game::obj_geyser_boss, kX, kY, all);
        EXPECT_NE(g, nullptr);
        return g;
    }
    std::string StateName(CInstance* g)
    {
        if (Holds(g, state_v, gy::pressure_build_up_state)) return "build";
        if (Holds(g, state_v, gy::awaiting_trigger_state)) return "wait";
        if (Holds(g, state_v, gy::launching_state)) return "launch";
        if (Holds(g, state_v, gy::retreating_state)) return "retreat";
        return "other";
    }
};

TEST_F(BossGeyserTest, DefaultsAreTheSlimeGeysersOwn)
{
    bool child = false;
    OnManager([&] { child = object_is_ancestor_b(game::obj_geyser_boss, game::obj_geyser_slime).Truth(); });
    EXPECT_TRUE(child);
    CInstance* g = MakeGeyser();
    ASSERT_NE(g, nullptr);
    const struct {
        const Var* var;
        Value value;
    } settings[] = {{&gy::top_max_time, 1},           {&gy::time_to_max_pressure, 3},
                    {&gy::trigger_button, noone},      {&gy::signal_type, "pressed"_s},
                    {&gy::max_time_before_auto_erupt, 0}, {&gy::grow_speed, 20},
                    {&gy::shrink_speed, 10}};
    for (const auto& s : settings) EXPECT_EQ(Get(g, *s.var), s.value) << s.var->name();
    EXPECT_EQ(StateName(g), "build");
}

// At the top, with its trigger held on (which holds the slime geyser's
// column up), the boss geyser sinks once the frames' seconds reach
// top_max_time; with 0 it sinks in the step that reaches the top.
TEST_F(BossGeyserTest, TopHeldForTopMaxTimeWhateverTheTrigger)
{
    CInstance* button = Place(game::obj_button, kX - 900, kY);
    ASSERT_NE(button, nullptr);
    const double dt = Num(Manager(), delta_time_v) / 1000000;
    ASSERT_GT(dt, 0);
    for (double tmt : {0.0, 0.1, 0.5}) {
        SCOPED_TRACE(tmt);
        CInstance* g = MakeGeyser({{&gy::top_max_time, tmt}, {&gy::trigger_button, Get(button, id_v)}});
        Call(g, gy::RoomIni);
        HoldDown(button, true);
        OnManager([] { static_get(game::Signals)[game::core::manager::Update](); });
        // Half a rising step below the top.
        const double top = Num(g, gy::top), step = Num(g, gy::approach_top_spd);
        Set(g, gy::cap_top, top + step / 2);
        Set(g, state_v, Get(g, gy::launching_state));
        // The frames the top is held, as the seconds add up.
        int expected = 1;
        for (double t = dt; t < tmt - 0.00001; t += dt) ++expected;
        int calls = 0;
        while (StateName(g) == "launch" && calls < 1000) {
            Call(g, state_v);
            ++calls;
        }
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(StateName(g), "retreat");
        EXPECT_EQ(Num(g, gy::current_t), 0);
        OnManager([&] { instance_destroy(integer(g->m_ID)); });
    }
    OnManager([&] { instance_destroy(integer(button->m_ID)); });
}

// While the player comes back to life the geyser is put back every frame,
// from any state: the column down, the build-up from its start (at most
// the frame's own step counted).
TEST_F(BossGeyserTest, ResetInEveryFrameOfThePlayersRevival)
{
    CInstance* player = Place(game::obj_tumbo, kX + 600, kY);
    ASSERT_NE(player, nullptr);
    CInstance* g = MakeGeyser({{&gy::time_to_max_pressure, 100}});
    const double top = Num(g, gy::top), bottom = Num(g, gy::bottom);
    ASSERT_LT(top, bottom);
    const double dt = Num(Manager(), delta_time_v) / 1000000;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Set(g, state_v, Get(g, gy::launching_state));
        Set(g, gy::cap_top, top);
        Set(g, gy::current_t, 0.5);
        Set(player, death_state_v, integer(game::core::update::REZ));
        ASSERT_TRUE(Step(1));
        EXPECT_EQ(StateName(g), "build");
        EXPECT_EQ(Num(g, gy::cap_top), bottom);
        EXPECT_LE(Num(g, gy::current_t), dt + 1e-9);
    }
    OnManager([&] { instance_destroy(integer(g->m_ID)); });
}

} // namespace
} // namespace gator_arena_test
