// One table of the numbers the collectibles and their helpers come to, on
// one booted game (the waiting onions' stage in the emptied title room):
// a revealed onion out for 300 updates at 5 seconds and never timed out at
// 0; the helper's reveal delays by distance (12, 24, 36 frames at one to
// three tiles in its vertical mode, one delay for a column in the
// horizontal mode, one for a circle in the straight-line mode); the sensor
// region at 10 frames and half falloff (10, 5, 0, and five updates to fill
// again from 5); the cage fragments' free update, their fall capped at 5,
// their 28-update shrink and at most `bounce` clatters (they bounce inside
// the manager's view, which the stage holds); the riding button 8 pixels
// above what it follows; and the stack's 500 onions.
//
// Each family runs on the shared game in turn and removes what it placed
// before the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/cage/CageNames.h"
#include "game/level/signals/SignalNames.h"
#include "tests/game/level/onions/collect/CollectGame.h"

namespace collectible_numbers_test {

namespace {

using collect_test::Before;
using collect_test::HelperDelayCase;
using collect_test::kTile;
using collect_test::Sx;
using collect_test::Sy;
using namespace kit;

Var mask_v{"mask_index"}, cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"}, cam_h_v{"cam_h"};
Builtin audio_is_playing_b{"audio_is_playing"}, audio_stop_all_b{"audio_stop_all"};

class CollectibleNumbers : public collect_test::CollectGame {
protected:
    // Frames until the onion's state is name (at most limit); how many ran.
    int RunUntil(CInstance* onion, const std::string& name, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            if (!Frames(1)) return -1;
            if (StateName(onion) == name) return n;
        }
        return limit + 1;
    }
    void MoveTo(CInstance* i, double px, double py)
    {
        On(i, [&] {
            using namespace game::level::signals;
            x = px;
            y = py;
        });
    }
    void Set(CInstance* i, const Var& var, const Value& v)
    {
        On(i, [&] { var = v; });
    }
    // The signals refreshed, as the game manager's Step does once a frame.
    void RefreshSignals()
    {
        using namespace game::level::signals;
        On(Manager(), [] { static_get(game::Signals)[Update](); });
    }
    bool Says(CInstance* owner, const char* signal)
    {
        using namespace game::level::signals;
        bool on = false;
        On(owner, [&] { on = Value(SignalBus)[GetSignalStatus](kit::ConstString(signal)).Truth(); });
        return on;
    }
    // The player at (px, py) in its normal state, its mask the 16 x 16 square.
    CInstance* PlayerAt(double px, double py)
    {
        using namespace game::level::signals;
        CInstance* p = Place(game::obj_tumbo, px, py);
        if (p != nullptr) {
            On(p, [&] {
                mask_v = game::spr_solid;
                state = Value(game::actor_state_normal);
                death_state = kit::integer(ALIVE);
                hspd = 0;
                vspd = 0;
            });
        }
        return p;
    }
    // A plain actor with the 16 x 16 square for its mask, alive.
    CInstance* MakeActor(double px, double py)
    {
        using namespace game::level::signals;
        CInstance* a = Place(game::ACTOR, px, py);
        if (a != nullptr) {
            On(a, [&] {
                mask_v = game::spr_solid;
                death_state = kit::integer(ALIVE);
            });
        }
        return a;
    }

public:
    // The families, each on the shared game in turn.
    void TimedOnion();
    void HelperDelays();
    void Sensor();
    void Fragments();
    void Follower();
    void Stack();
};

// ---- the revealed onion's time out -----------------------------------------------------------

void CollectibleNumbers::TimedOnion()
{
    using namespace game::level::collect_onions;
    CInstance* timed = PlaceActor(game::obj_onion_triggered, Sx - 40, Sy);
    CInstance* endless = PlaceActor(game::obj_onion_triggered, Sx + 40, Sy);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(endless, nullptr);
    On(endless, [] { duration_max_seconds = 0; });
    for (CInstance* o : {timed, endless}) On(o, [] { reveal_signal = "on"_s; });
    ASSERT_LE(RunUntil(timed, "poof", 2), 2);
    // One reveal each: the signal goes off while the poofs play.
    for (CInstance* o : {timed, endless}) On(o, [] { reveal_signal = "off"_s; });
    ASSERT_LE(RunUntil(timed, "normal", 60), 60);
    ASSERT_EQ(StateName(endless), "normal");
    // The out phase counts its own updates: the 300th hides the onion,
    // still drawn in that frame.
    EXPECT_EQ(RunUntil(timed, "hidden", 400), 300);
    EXPECT_TRUE(Truth(timed, visible));
    EXPECT_EQ(Num(timed, duration), 0);
    // No limit: out all the while, the curve read at its end.
    ASSERT_TRUE(Frames(100));
    EXPECT_EQ(StateName(endless), "normal");
    EXPECT_EQ(Num(endless, duration), -400);
    EXPECT_NEAR(Num(endless, frequency) / Num(endless, frequency_base), 4, 1e-6) << "the curve's value at 1";
}

// ---- the helper's reveal delays --------------------------------------------------------------

void CollectibleNumbers::HelperDelays()
{
    using namespace game::level::collect_onions;
    using collect_test::image_xscale_v;
    using collect_test::image_yscale_v;
    const double t = kTile;
    const std::vector<HelperDelayCase> cases = {
        {"vertical, 1-3 tiles above and below, and level", 1, 0, 0,
         {{0, -t}, {0, 2 * t}, {0, -3 * t}, {0, 0}},
         {12, 24, 36, 0}},
        {"horizontal: a column shares its delay", 2, 0, 0,
         {{2 * t, -3 * t}, {2 * t, 0}, {2 * t, 2 * t}},
         {24, 24, 24}},
        {"straight line: a circle of 40 pixels shares its delay", 3, 0, 0,
         {{40, 0}, {0, -40}, {-24, 32}, {32, -24}},
         {30, 30, 30, 30}},
    };
    ExpectHelperDelays(cases);
}

// ---- the sensor region's timer ---------------------------------------------------------------

void CollectibleNumbers::Sensor()
{
    using namespace game::level::signals;
    struct Case {
        const char* name;
        double frames, falloff;
        std::string occupancy;  // I: the player inside for the update, O: outside
        std::vector<double> timers;
    };
    const Case cases[] = {
        {"10 at 0.5: 10, 5, 0 and never below",
         10,
         0.5,
         "IIIIIIIIIIOOO",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 0, 0}},
        {"10 at 0.5: re-entering at 5 takes five more updates",
         10,
         0.5,
         "IIIIIIIIIIOIIIII",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* region = Place(game::obj_sensor_region, Sx, Sy,
                                  {{&time_frames, c.frames}, {&time_falloff_percent, c.falloff}});
        CInstance* player = PlayerAt(Sx + 200, Sy);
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

// ---- the cage's fragments --------------------------------------------------------------------

void CollectibleNumbers::Fragments()
{
    using namespace game::level::cage;
    double left = 0, top = 0, width = 0;
    On(Manager(), [&] {
        left = Value(cam_x_v).Real();
        top = Value(cam_y_v).Real();
        width = Value(cam_w_v).Real();
    });
    // A fragment of the first piece in the view's upper middle.
    auto fragment = [&] { return Place(game::obj_cage_fragments, left + width / 2, top + 40, {{&iindex, 0}}); };
    // The fragment's update, as the framework's main phase runs it.
    auto update = [&](CInstance* f) {
        On(f, [] { method(game::anon_40_1_40_qvl_Object_obj_cage_fragments_Create_0)(); });
    };
    auto alive = [&](CInstance* f) {
        bool is = false;
        On(Manager(), [&] { is = instance_exists(kit::integer(f->m_ID)).Truth(); });
        return is;
    };

    {
        SCOPED_TRACE("one free update moves, falls and spins");
        struct Case {
            double hspd, vspd, vspd_after;
        };
        const Case cases[] = {{0, 4.8, 5}, {2, -1, -0.7}, {-1.5, 5, 5}, {0, 0, 0.3}, {1, -4, -3.7}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.hspd << ", " << c.vspd);
            CInstance* f = fragment();
            On(f, [&] {
                hspd = c.hspd;
                vspd = c.vspd;
            });
            const double x0 = Get(f, x).Real(), y0 = Get(f, y).Real();
            update(f);
            EXPECT_NEAR(Get(f, x).Real(), x0 + c.hspd, 1e-4) << "positions are kept in single precision";
            EXPECT_NEAR(Get(f, y).Real(), y0 + c.vspd, 1e-4);
            EXPECT_NEAR(Get(f, vspd).Real(), c.vspd_after, 1e-9);
            const double turn = std::hypot(c.hspd, c.vspd_after) * 6 * ((c.hspd > 0) - (c.hspd < 0));
            EXPECT_NEAR(Get(f, iangle).Real(), turn, 1e-4) << "no spin without horizontal speed";
            EXPECT_EQ(Get(f, xscale).Real(), 1);
            Clear();
        }
    }
    {
        SCOPED_TRACE("falls no faster than five");
        CInstance* f = fragment();
        double fastest = 0;
        for (int i = 0; i < 30 && alive(f); ++i) {
            const double before = Get(f, bounce).Real();
            update(f);
            if (!alive(f) || Get(f, bounce).Real() != before) break;
            const double v = Get(f, vspd).Real();
            EXPECT_LE(v, 5);
            fastest = std::max(fastest, v);
        }
        EXPECT_EQ(fastest, 5) << "the fall reached its cap before the floor";
        Clear();
    }
    {
        SCOPED_TRACE("shrinks away in 28 updates once its bounces are spent");
        CInstance* f = fragment();
        On(f, [] { bounce = 0; });
        for (int i = 1; i <= 27; ++i) {
            update(f);
            ASSERT_TRUE(alive(f)) << "gone after " << i;
            EXPECT_NEAR(Get(f, xscale).Real(), std::pow(0.92, i), 1e-9);
            EXPECT_NEAR(Get(f, yscale).Real(), std::pow(0.92, i), 1e-9);
        }
        update(f);
        EXPECT_FALSE(alive(f)) << "below 0.1 after 28 updates";
        Clear();
    }
    for (const double bounces : {3.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "clatters for at most its bounces: " << bounces);
        // Thrown down at the view's bottom edge, which it bounces off.
        CInstance* f = fragment();
        On(f, [&] {
            bounce = bounces;
            vspd = 5;
            hspd = 0.5;
        });
        On(Manager(), [] { audio_stop_all_b(); });
        int updates = 0, contacts = 0, clatters = 0;
        while (alive(f) && updates < 200) {
            const double before = Get(f, bounce).Real();
            update(f);
            ++updates;
            if (alive(f) && Get(f, bounce).Real() < before) ++contacts;
            // Each update's clatter, heard and silenced before the next.
            On(Manager(), [&] {
                if (audio_is_playing_b(game::snd_bbounce).Truth()) ++clatters;
                audio_stop_all_b();
            });
        }
        EXPECT_FALSE(alive(f)) << "the view's edges end every fragment";
        EXPECT_GE(contacts, bounces);
        EXPECT_EQ(clatters, bounces);
        Clear();
    }
}

// ---- the riding button -----------------------------------------------------------------------

void CollectibleNumbers::Follower()
{
    using namespace game::level::signals;
    // The riding button: made as a room start makes it (its hurtbox built).
    auto follower = [&](const Value& following) {
        return PlaceActor(game::obj_button_follower, Sx, Sy - 100, {{&variable_following, following}});
    };
    auto hurtbox_x = [&](CInstance* button) {
        double bx = -1;
        On(button, [&] { bx = Value(Value(my_hurtbox)[x]).Real(); });
        return bx;
    };
    CInstance* platform = MakeActor(Sx + 40, Sy + 20);
    CInstance* still = follower(kit::noone);
    CInstance* rider = follower(Id(platform));
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(still, x), Sx) << "following nobody: never moves";
    EXPECT_EQ(Num(still, y), Sy - 100);
    MoveTo(platform, Sx + 70, Sy + 50);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(rider, x), Sx + 70);
    EXPECT_EQ(Num(rider, y), Sy + 50 - 8);
    EXPECT_EQ(hurtbox_x(rider), Sx + 70) << "the hurtbox moved along";

    // A spawner: nothing spawned yet, then its spawned instance is ridden.
    CInstance* spawner = MakeActor(Sx - 300, Sy);
    Set(spawner, spawned, kit::noone);
    CInstance* waiting = follower(Id(spawner));
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(waiting, x), Sx) << "stays until the spawned instance exists";
    CInstance* child = MakeActor(Sx - 500, Sy - 40);
    Set(spawner, spawned, Id(child));
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(waiting, x), Sx - 500);
    EXPECT_EQ(Num(waiting, y), Sy - 48);

    // The target destroyed: the button stays where it was and still works.
    On(Manager(), [&] { instance_destroy(Id(platform)); });
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Num(rider, x), Sx + 70);
    EXPECT_EQ(Num(rider, y), Sy + 42);
    On(rider, [] { on_hit(0); });
    EXPECT_EQ(Num(rider, death_state), DYING);
    Clear();
}

// ---- the onion stack -------------------------------------------------------------------------

void CollectibleNumbers::Stack()
{
    using namespace game::level::collect_onions;
    using collect_test::is_swole_v;
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "level complete" : "level playing");
        On(Manager(), [&] { game::core::manager::level_complete = complete; });
        CInstance* p = MakePlayer(Sx, Sy);
        ASSERT_NE(p, nullptr);
        CInstance* stack = PlaceActor(game::obj_onion_stack, Sx + 4, Sy);
        ASSERT_NE(stack, nullptr);
        const std::vector<double> before = Tally();
        std::vector<double> played = SoundsOf([&] { ASSERT_TRUE(Frames(1)); });
        EXPECT_FALSE(Exists(stack));
        EXPECT_EQ(Since(before), "500 500 0 0");
        EXPECT_EQ(Count(game::obj_onion_collect_big), 1);
        EXPECT_NE(std::find(played.begin(), played.end(), double(game::snd_coin.index)), played.end());
        EXPECT_EQ(Truth(p, is_swole_v), !complete);
        On(Manager(), [] {
            const Value run = Value(game::QV)[data];
            run[onions] = 0;
            instance_destroy(game::obj_onion_collect_big);
            instance_destroy(game::obj_tumbo);
            game::core::manager::pause_frames = 0;
        });
        ASSERT_TRUE(Frames(1));
    }
}

TEST_F(CollectibleNumbers, TheCollectiblesComeToTheirNumbers)
{
    const std::pair<const char*, void (CollectibleNumbers::*)()> families[] = {
        {"the revealed onion's time out", &CollectibleNumbers::TimedOnion},
        {"the helper's delays", &CollectibleNumbers::HelperDelays},
        {"the sensor region", &CollectibleNumbers::Sensor},
        {"the cage's fragments", &CollectibleNumbers::Fragments},
        {"the riding button", &CollectibleNumbers::Follower},
        {"the onion stack", &CollectibleNumbers::Stack},
    };
    for (const auto& [what, family] : families) {
        SCOPED_TRACE(what);
        (this->*family)();
        // A family that stopped early leaves its instances: the next starts alone.
        Clear();
    }
}

} // namespace

} // namespace collectible_numbers_test
