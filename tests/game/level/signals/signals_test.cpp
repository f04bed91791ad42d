// The signal pieces on the sample game as it ships, on the breakable blocks'
// stage (one booted game for the suite): the sensor region's timer through
// occupancy, falloff and the player's death; the signal bridge's writes
// from the instances it watches; and the riding button's ride, its break
// away with two bursts of debris and its lasting "pressed". The timer at 10
// frames and half falloff, and the button's ride 8 pixels above what it
// follows, are rows of the collectibles' numbers table
// (tests/game/level/collectibles_numbers).
//
// The sensor's and the bridge's tests run once per signal-system update;
// most cases run that update alone (as the game manager's Step does once a
// frame), so nothing else of a frame moves what they look at.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/signals/SignalNames.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace signals_test {
namespace {

using namespace kit;
using namespace game::level::signals;
using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;
using game::level::destructibles::mask_index;

Var gate_open{"gate_open"}, IsAsleep_v{"IsAsleep"};
Builtin variable_struct_get_b{"variable_struct_get"};

class SignalsTest : public destructibles_test::DestructiblesGame {
protected:
    // A region over the 16 x 16 square about (px, py), scaled by sx, sy.
    CInstance* MakeSensor(double px, double py, Before vars = {}, double sx = 1, double sy = 1)
    {
        vars.push_back({&image_xscale, sx});
        vars.push_back({&image_yscale, sy});
        return Place(game::obj_sensor_region, px, py, vars);
    }
    // A plain actor with the 16 x 16 square for its mask, in the life state given.
    CInstance* MakeActor(double px, double py, int64_t life = ALIVE)
    {
        CInstance* a = Place(game::ACTOR, px, py);
        if (a != nullptr) {
            On(a, [&] {
                mask_index = game::spr_solid;
                death_state = integer(life);
            });
        }
        return a;
    }
    // A plain actor with a bus whose "pressed" is on while it is asleep,
    // as a pressed button's is.
    CInstance* MakeSwitch(bool on)
    {
        CInstance* s = Place(game::ACTOR, Sx - 600, Sy - 600);
        if (s != nullptr) {
            On(s, [&] {
                const Value bus = static_get(game::Signals)[AddBus](string_of("test_switch:{0}"_s, id));
                bus[AddSignalType]("pressed"_s, IsAsleep_v.get());
                SignalBus = bus;
            });
            Switch(s, on);
        }
        return s;
    }
    void Switch(CInstance* s, bool on)
    {
        On(s, [&] { death_state = integer(on ? DEAD : ALIVE); });
    }
    void MoveTo(CInstance* i, double px, double py)
    {
        On(i, [&] {
            x = px;
            y = py;
        });
    }
    bool Says(CInstance* owner, const char* signal)
    {
        bool on = false;
        On(owner, [&] { on = Value(SignalBus)[GetSignalStatus](ConstString(signal)).Truth(); });
        return on;
    }
    void Set(CInstance* i, const Var& var, const Value& v)
    {
        On(i, [&] { var = v; });
    }
    // The riding button: made as a room start makes it (its hurtbox built).
    CInstance* MakeFollower(const Value& following, Before vars = {})
    {
        vars.push_back({&variable_following, following});
        return MakeBlock(game::obj_button_follower, Sx, Sy - 100, vars);
    }
    void Hit(CInstance* button)
    {
        On(button, [] { on_hit(0); });
    }
    bool HasHurtbox(CInstance* button)
    {
        bool has = false;
        On(button, [&] { has = instance_exists(my_hurtbox).Truth(); });
        return has;
    }
    // The impact debris the recorder saw made.
    static int Impacts(game_test::ShaderRecorder& made)
    {
        int n = 0;
        for (const auto& call : made.Calls()) {
            if (call.values.size() >= 4 && call.values[3] == game::obj_impact.index) ++n;
        }
        return n;
    }
    // Frames until the button leaves its press (at most 40); how many.
    int PressFrames(CInstance* button)
    {
        int n = 0;
        while (Num(button, death_state) == DYING && n < 40) {
            if (!Frames(1)) break;
            ++n;
        }
        return n;
    }
};

// ---- the sensor region ---------------------------------------------------------------------

TEST_F(SignalsTest, TheSensorTimerClimbsFallsOffAndReentersAsItsSettingsSay)
{
    struct Case {
        const char* name;
        double frames, falloff;
        std::string occupancy;  // I: the player inside for the update, O: outside
        std::vector<double> timers;
    };
    const Case cases[] = {
        {"defaults: on with the first occupied update, off with the first after", 1, 1, "OIIOO", {0, 1, 1, 0, 0}},
        {"falloff 0 keeps the signal after the occupant left", 3, 0, "IIIOOO", {1, 2, 3, 3, 3, 3}},
        {"more occupied updates than needed hold the timer full", 2, 1, "IIIIO", {1, 2, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* region = MakeSensor(Sx, Sy, {{&time_frames, c.frames}, {&time_falloff_percent, c.falloff}});
        CInstance* player = MakePlayer(Sx + 200, Sy, Value(game::actor_state_normal));
        ASSERT_NE(region, nullptr);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(Num(region, timer), 0);
        EXPECT_FALSE(Says(region, "pressed")) << "off until an update has found an occupant";
        for (size_t i = 0; i < c.occupancy.size(); ++i) {
            MoveTo(player, c.occupancy[i] == 'I' ? Sx : Sx + 200, Sy);
            RefreshSignals();
            EXPECT_EQ(Num(region, timer), c.timers[i]) << "update " << i;
            EXPECT_EQ(Says(region, "pressed"), c.timers[i] == c.frames) << "update " << i;
            EXPECT_EQ(Says(region, "!pressed"), c.timers[i] != c.frames) << "update " << i;
        }
        Clear();
    }
}

TEST_F(SignalsTest, TheSensorCountsOnlyLivingOccupantsAndThePlayersDeathEmptiesIt)
{
    // Occupants of another type: two actors in the region, the player away.
    CInstance* region = MakeSensor(Sx, Sy, {{&col_objs, Array(game::ACTOR)}, {&time_frames, 2}}, 4, 4);
    CInstance* first = MakeActor(Sx - 10, Sy, DYING);
    CInstance* second = MakeActor(Sx + 10, Sy, DEAD);
    CInstance* player = MakePlayer(Sx + 400, Sy, Value(game::actor_state_normal));
    ASSERT_NE(player, nullptr);
    RefreshSignals();
    EXPECT_EQ(Num(region, timer), 0) << "only dying and dead occupants";
    Set(second, death_state, integer(ALIVE));
    RefreshSignals();
    EXPECT_EQ(Num(region, timer), 1) << "a living occupant anywhere in the list counts";
    Set(first, death_state, integer(ALIVE));
    RefreshSignals();
    EXPECT_TRUE(Says(region, "pressed"));
    // The player dying far away resets a region that does not sense it, for
    // as long as it is not alive.
    Set(player, death_state, integer(DYING));
    RefreshSignals();
    EXPECT_EQ(Num(region, timer), 0);
    EXPECT_FALSE(Says(region, "pressed"));
    Set(player, death_state, integer(DEAD));
    RefreshSignals();
    EXPECT_EQ(Num(region, timer), 0);
    Set(player, death_state, integer(ALIVE));
    RefreshSignals();
    EXPECT_EQ(Num(region, timer), 1) << "counting again once the player lives";
    Clear();

    // The player's death clears a region it stands in.
    region = MakeSensor(Sx, Sy, {{&time_frames, 10}, {&time_falloff_percent, 0}});
    player = MakePlayer(Sx, Sy, Value(game::actor_state_normal));
    for (int i = 0; i < 10; ++i) RefreshSignals();
    EXPECT_TRUE(Says(region, "pressed"));
    Set(player, death_state, integer(DYING));
    RefreshSignals();
    EXPECT_FALSE(Says(region, "pressed")) << "cleared by the death, even with no falloff";
    EXPECT_EQ(Num(region, timer), 0);
}

TEST_F(SignalsTest, TheSensorRunsInTheGamesOwnFramesAndLeavesNoListBehind)
{
    // The game manager updates the signals once a frame; the region's state
    // is what that frame's update found. The list the regions share holds
    // nothing of one region's occupants when the next one looks.
    CInstance* region = MakeSensor(Sx, Sy, {}, 8, 8);
    CInstance* empty = MakeSensor(Sx + 300, Sy);
    CInstance* player = MakePlayer(Sx + 400, Sy, Value(game::actor_state_normal));
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Says(region, "pressed"));
    MoveTo(player, Sx, Sy);
    Set(player, death_state, integer(DEACTIVATED));  // held still where it is put
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Says(region, "pressed")) << "a player that is not alive is no occupant";
    Set(player, death_state, integer(ALIVE));
    MoveTo(player, Sx, Sy);
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(Says(region, "pressed"));
    EXPECT_EQ(Num(region, timer), 1);
    EXPECT_FALSE(Says(empty, "pressed"));
    EXPECT_EQ(Num(empty, timer), 0);
}

TEST_F(SignalsTest, TheSensorMovesWithTheInstanceItFollowsUntilThatIsGone)
{
    CInstance* carrier = MakeActor(Sx - 300, Sy);
    CInstance* region = MakeSensor(Sx, Sy, {{&follow_inst, Id(carrier)}});
    On(carrier, [] {
        xprevious = x;
        yprevious = y;
        x += 5;
        y -= 3;
    });
    RefreshSignals();
    EXPECT_EQ(Num(region, x), Sx + 5);
    EXPECT_EQ(Num(region, y), Sy - 3);
    RefreshSignals();
    EXPECT_EQ(Num(region, x), Sx + 10) << "the motion since the carrier's previous position, each update";
    // The moved region senses where it now is.
    MakePlayer(Sx + 10, Sy - 6, Value(game::actor_state_normal));
    On(Manager(), [&] { instance_destroy(Id(carrier)); });
    RefreshSignals();
    EXPECT_EQ(Num(region, x), Sx + 10) << "left where the carrier last put it";
    EXPECT_EQ(Num(region, y), Sy - 6);
    EXPECT_TRUE(Says(region, "pressed"));
}

TEST_F(SignalsTest, TheSensorsAlarmWritesItsTimerAndRearmsItself)
{
    // Three occupied updates, then the player gone: with no falloff and no
    // player in the room the timer stays at 3.
    CInstance* region = MakeSensor(Sx, Sy, {{&time_frames, 10}, {&time_falloff_percent, 0}});
    CInstance* player = MakePlayer(Sx, Sy, Value(game::actor_state_normal));
    for (int i = 0; i < 3; ++i) RefreshSignals();
    On(Manager(), [&] { instance_destroy(Id(player)); });
    On(region, [] { game::level::signals::alarm[Value(0)] = 1; });
    ConsoleCapture console;
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(ConsoleCapture::Contains("3\n")) << ConsoleCapture::Text();
    EXPECT_EQ(Num(region, timer), 3);
    double next = 0;
    On(region, [&] { next = Value(game::level::signals::alarm[Value(0)]).Real(); });
    EXPECT_EQ(next, 5);
}

// ---- the signal bridge ---------------------------------------------------------------------

TEST_F(SignalsTest, TheBridgeWritesOnEachOnUpdateAndKeepsTheValueAfter)
{
    CInstance* source = MakeSwitch(false);
    CInstance* target = MakeActor(Sx + 100, Sy);
    Set(target, gate_open, 0);
    CInstance* bridge = Place(game::obj_signals_bridge, Sx, Sy,
                              {{&signal_obj, Id(source)},
                               {&obj_to_target, Id(target)},
                               {&variable_to_set, "gate_open"_s},
                               {&value_on_true, 7}});
    RefreshSignals();
    EXPECT_EQ(Num(target, gate_open), 0) << "nothing written while off";
    Switch(source, true);
    for (int i = 0; i < 3; ++i) {
        RefreshSignals();
        EXPECT_EQ(Num(target, gate_open), 7) << "on-update " << i;
        Set(target, gate_open, -1);  // the target's own change is written back
    }
    Set(target, gate_open, 7);
    Switch(source, false);
    for (int i = 0; i < 2; ++i) {
        RefreshSignals();
        EXPECT_EQ(Num(target, gate_open), 7) << "kept once off";
    }
    Set(target, gate_open, 3);
    RefreshSignals();
    EXPECT_EQ(Num(target, gate_open), 3) << "not written while off";
    EXPECT_FALSE(Says(bridge, "pressed")) << "the bridge's own signal is always off";
    EXPECT_TRUE(Says(bridge, "!pressed"));
}

TEST_F(SignalsTest, TheLastWatchedInstanceDecidesAndOneWithoutABusReadsAsOff)
{
    struct Case {
        const char* name;
        bool first_on, second_on;
        bool second_has_bus;
        bool written;
    };
    const Case cases[] = {
        {"first on, second off", true, false, true, false},
        {"first off, second on", false, true, true, true},
        {"both on", true, true, true, true},
        {"first on, second without a bus", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two buttons, watched by their object and down or up, in the order
        // the bridge asks them; the second's bus taken away where the case
        // says.
        Place(game::obj_button, Sx - 200, Sy - 200);
        Place(game::obj_button, Sx - 100, Sy - 200);
        std::vector<CInstance*> asked;
        On(Manager(), [&] {
            with(game::obj_button, [&] { asked.push_back(InstanceById(Value(id).Int())); });
        });
        ASSERT_EQ(asked.size(), 2u);
        HoldDown(asked[0], c.first_on);
        HoldDown(asked[1], c.second_on);
        if (!c.second_has_bus) Set(asked[1], SignalBus, Value());
        const Value target = Struct({{gate_open, false}});
        Place(game::obj_signals_bridge, Sx, Sy,
              {{&signal_obj, game::obj_button},
               {&obj_to_target, target},
               {&variable_to_set, "gate_open"_s},
               {&value_on_true, true}});
        RefreshSignals();
        EXPECT_EQ(Value(target[gate_open]).Truth(), c.written);
        Clear();
    }
}

TEST_F(SignalsTest, ABridgeWithNothingToWatchWritesNothingAndAnEmptyNameIsAScriptError)
{
    CInstance* target = MakeActor(Sx + 100, Sy);
    Set(target, gate_open, 0);
    // The defaults watch nobody.
    Place(game::obj_signals_bridge, Sx, Sy, {{&obj_to_target, Id(target)}, {&variable_to_set, "gate_open"_s}});
    // A plain actor has no bus.
    Place(game::obj_signals_bridge, Sx, Sy,
          {{&signal_obj, Id(MakeActor(Sx - 100, Sy))},
           {&obj_to_target, Id(target)},
           {&variable_to_set, "gate_open"_s},
           {&value_on_true, 1}});
    RefreshSignals();
    EXPECT_EQ(Num(target, gate_open), 0);
    Clear();

    CInstance* source = MakeSwitch(true);
    Place(game::obj_signals_bridge, Sx, Sy,
          {{&signal_obj, Id(source)}, {&obj_to_target, Id(MakeActor(Sx + 100, Sy))}, {&value_on_true, 1}});
    const std::string error = RunOn(Manager(), [] { static_get(game::Signals)[Update](); });
    EXPECT_NE(error.find("empty names"), std::string::npos) << error;
}

// ---- the riding button ---------------------------------------------------------------------

TEST_F(SignalsTest, APressBreaksTheFollowerAwayWithTwoBurstsAndPressedHolds)
{
    // An on_time that would have released it long before the end.
    CInstance* platform = MakeActor(Sx + 40, Sy + 20);
    CInstance* b = MakeFollower(Id(platform), {{&on_time, 0.25}});
    ASSERT_TRUE(Frames(1));
    ASSERT_TRUE(HasHurtbox(b));
    game_test::ShaderRecorder made({"instance_create_depth"});
    Hit(b);
    const int burst = Impacts(made);
    EXPECT_GT(burst, 0) << "the first burst comes with the hit";
    EXPECT_EQ(Num(b, death_state), DYING);
    EXPECT_EQ(PressFrames(b), 16) << "the press animation: 4 frames at a quarter frame an update";
    EXPECT_EQ(Num(b, death_state), DEAD);
    EXPECT_EQ(Impacts(made), 2 * burst) << "a second burst as it breaks away";
    EXPECT_TRUE(Truth(b, gone));
    EXPECT_EQ(Num(b, sprite_index), -1) << "nothing drawn";
    EXPECT_FALSE(HasHurtbox(b));
    EXPECT_TRUE(Says(b, "pressed"));
    // Long past its on_time it is still down, still riding, and a hit does nothing.
    MoveTo(platform, Sx + 90, Sy + 20);
    ASSERT_TRUE(Frames(40));
    Hit(b);
    EXPECT_EQ(Num(b, death_state), DEAD);
    EXPECT_TRUE(Says(b, "pressed"));
    EXPECT_EQ(Num(b, timr), 0) << "a broken-away button does not count down";
    EXPECT_EQ(Num(b, x), Sx + 90);
    EXPECT_EQ(Impacts(made), 2 * burst);
    // A reset makes it whole: up, seen, pressable and able to break away again.
    On(b, [] { ini(); });
    EXPECT_FALSE(Truth(b, gone));
    EXPECT_EQ(Num(b, death_state), ALIVE);
    EXPECT_EQ(Num(b, sprite_index), game::spr_button.index);
    EXPECT_TRUE(HasHurtbox(b));
    Hit(b);
    EXPECT_EQ(PressFrames(b), 16);
    EXPECT_TRUE(Truth(b, gone));
}

TEST_F(SignalsTest, WithoutBreakingAwayTheFollowerPopsBackUpAsThePlainButton)
{
    struct Case {
        const char* name;
        double on_time;
        bool pops_up;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {{"half a second", 0.5, true}, {"for good", infinity, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* platform = MakeActor(Sx + 40, Sy + 20);
        CInstance* b = MakeFollower(Id(platform), {{&on_time, c.on_time}, {&destroy_on_press, false}});
        ASSERT_TRUE(Frames(1));
        Hit(b);
        EXPECT_EQ(PressFrames(b), 16);
        EXPECT_FALSE(Truth(b, gone));
        EXPECT_EQ(Num(b, sprite_index), game::spr_button_held.index) << "seen, held down";
        EXPECT_TRUE(HasHurtbox(b));
        EXPECT_TRUE(Says(b, "pressed"));
        MoveTo(platform, Sx + 60, Sy + 20);
        int down = 0;
        while (Num(b, death_state) == DEAD && down < 90) {
            ASSERT_TRUE(Frames(1));
            ++down;
        }
        EXPECT_EQ(Num(b, x), Sx + 60) << "riding while down";
        if (c.pops_up) {
            EXPECT_EQ(down, 30) << "on_time seconds down";
            EXPECT_EQ(Num(b, death_state), ALIVE);
            EXPECT_EQ(Num(b, sprite_index), game::spr_button_popup.index);
            ASSERT_TRUE(Frames(1));
            EXPECT_FALSE(Says(b, "pressed"));
        } else {
            EXPECT_EQ(Num(b, death_state), DEAD);
            EXPECT_EQ(Num(b, sprite_index), game::spr_button_held.index) << "no warning comes";
            EXPECT_TRUE(Says(b, "pressed"));
        }
        Clear();
    }
}

} // namespace
} // namespace signals_test
