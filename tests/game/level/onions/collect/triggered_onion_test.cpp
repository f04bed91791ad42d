// The signal-revealed onion on the program's one game: frame by frame
// against its python3 model through a reveal that times out and a reveal
// that a player's hit from afar collects (the poof's wait, the time out, the
// curve's pace of the wobble, the squash, the flight, the touch circle); what
// the arrival books and leaves; the combo raised once per ini; hits that do
// nothing; the onions a respawn brings back and those it does not; the ends
// a hide asks for; and the limit raised after ini and the onion without
// animation speed, whose wobble stays a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/onions/collect/CollectGame.h"

namespace collect_test {

namespace {

using namespace kit;
using namespace game::level::collect_onions;


std::string Text(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::vector<std::string> Split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class TriggeredOnionTest : public CollectGame {
protected:
    struct Box {
        double left, top, right, bottom;
    };
    Box BoxOf(CInstance* i, double ox = 0, double oy = 0)
    {
        return {Num(i, bbox_left_v) - ox, Num(i, bbox_top_v) - oy, Num(i, bbox_right_v) - ox,
                Num(i, bbox_bottom_v) - oy};
    }
    // A placed onion given its fields before the room start's ini.
    CInstance* PlaceOnion(double px, double py, double seconds, double delay = 0)
    {
        CInstance* o = Place(game::obj_onion_triggered, px, py);
        if (o == nullptr) return nullptr;
        On(o, [&] {
            duration_max_seconds = seconds;
            reveal_delay = delay;
            RoomIni();
        });
        return o;
    }
    void Signal(CInstance* o, const Var& which, bool on)
    {
        On(o, [&] { which = on ? "on"_s : "off"_s; });
    }
    double Combo() { return Num(Manager(), game::core::manager::combo); }
    // Runs frames until the onion is drawn, its first frame out (at most
    // limit); whether it came out.
    bool UntilOut(CInstance* o, int limit = 60)
    {
        for (int i = 0; i < limit; ++i) {
            if (!Frames(1)) return false;
            if (Truth(o, visible)) return true;
        }
        return false;
    }
};

// The model's settings for the onion and the player as they stand.
TEST_F(TriggeredOnionTest, AgreesWithTheModelThroughATimeOutAndACollection)
{
    CInstance* p = MakePlayer(Sx, Sy);
    ASSERT_NE(p, nullptr);
    CInstance* o = PlaceOnion(Sx + 90, Sy - 20, 1, 3);
    ASSERT_NE(o, nullptr);
    const Box hurt = BoxOf(InstanceById(Get(p, my_hurtbox).Int()));
    const Box own = BoxOf(o, Num(o, x), Num(o, y));
    const int frames = 175;
    const std::string events = "1:reveal,3:conceal,95:reveal,97:conceal,130:hit";
    const std::vector<std::string> settings = {
        LH_TRIGGERED_ONION_MODEL, "curves=" LH_GAME_CONTENT "/curves.json",
        "x=" + Text(Num(o, x)), "y=" + Text(Num(o, y)), "px=" + Text(Num(p, x)), "py=" + Text(Num(p, y)),
        "hl=" + Text(hurt.left), "ht=" + Text(hurt.top), "hr=" + Text(hurt.right), "hb=" + Text(hurt.bottom),
        "ol=" + Text(own.left), "ot=" + Text(own.top), "or=" + Text(own.right), "ob=" + Text(own.bottom),
        "amplitude=" + Text(Num(o, amplitude)), "ispeed=" + Text(Num(o, ispeed)), "seconds=1", "delay=3",
        "poof_frames=5", "poof_speed=" + Text(Num(o, reveal_ispeed)), "n=" + std::to_string(frames),
        "events=" + std::string(events)};
    std::istringstream model(config_test::RunPython(settings));
    const std::vector<double> before = Tally();
    const Value player = Id(p);
    int collected_at = 0, arrived_at = 0;
    for (int f = 1; f <= frames; ++f) {
        if (f == 1 || f == 95) Signal(o, reveal_signal, true);
        if (f == 3 || f == 97) Signal(o, reveal_signal, false);
        if (f == 130) {
            On(o, [&] {
                hit_owner = player;
                on_hit(0);
            });
        }
        ASSERT_TRUE(Frames(1));
        std::string line;
        ASSERT_TRUE(std::getline(model, line)) << "the model stopped at frame " << f;
        const std::vector<std::string> want = Split(line);
        ASSERT_EQ(want.size(), 10u) << line;
        SCOPED_TRACE("frame " + std::to_string(f) + ", model: " + line);
        const double life = Num(o, death_state);
        ASSERT_EQ(life, std::stod(want[9]));
        if (life == 4) {
            // Asleep: no state runs; the model's last state stands. The
            // arrival left its flash.
            if (arrived_at == 0) {
                arrived_at = f;
                EXPECT_EQ(Count(game::obj_impact), 1);
            }
            EXPECT_FALSE(Truth(o, visible));
            continue;
        }
        ASSERT_EQ(StateName(o), want[1]);
        ASSERT_EQ(Truth(o, visible), want[2] == "1");
        ASSERT_EQ(Num(o, duration), std::stod(want[3]));
        ASSERT_NEAR(Num(o, frequency), std::stod(want[4]), 1e-7);
        if (life == 0) {
            // The pops the collection queues take over the squash.
            ASSERT_NEAR(Num(o, xgum), std::stod(want[5]), 1e-6);
            ASSERT_NEAR(Num(o, ygum), std::stod(want[6]), 1e-6);
        } else if (collected_at == 0) {
            collected_at = f;
        }
        ASSERT_NEAR(Num(o, x), std::stod(want[7]), 1e-4);
        ASSERT_NEAR(Num(o, y), std::stod(want[8]), 1e-4);
    }
    std::string last;
    ASSERT_TRUE(std::getline(model, last));
    EXPECT_EQ(last, "near 0") << "the touch circle came within a pixel of the box's edge";
    EXPECT_EQ(collected_at, 130) << "the hit collects in the next frame";
    EXPECT_GT(arrived_at, collected_at);
    // One placed onion booked once, the onion asleep without its hurtbox.
    EXPECT_EQ(Since(before), "1 1 0 0");
    EXPECT_FALSE(Exists(InstanceById(Get(o, my_hurtbox).Int())));
}

TEST_F(TriggeredOnionTest, ArrivalPlaysTheCoinPopsThePlayerAndBelowTheCountNoSwumbo)
{
    CInstance* p = MakePlayer(Sx, Sy);
    ASSERT_NE(p, nullptr);
    CInstance* o = PlaceOnion(Sx + 10, Sy, 5);
    Signal(o, reveal_signal, true);
    ASSERT_TRUE(UntilOut(o));
    Signal(o, reveal_signal, false);
    // Touching from the first frame out: dying, then dead, then the arrival.
    std::vector<double> played;
    for (int i = 0; i < 6 && Num(o, death_state) != 4; ++i) {
        const std::vector<double> now = SoundsOf([&] { ASSERT_TRUE(Frames(1)); });
        played.insert(played.end(), now.begin(), now.end());
        // Popped to 1.5 in the arrival, its own spring already easing it.
        if (Num(o, death_state) == 4) {
            EXPECT_GT(Num(p, xgum), 1.3);
        }
    }
    ASSERT_EQ(Num(o, death_state), 4);
    EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_coin.index)), 1);
    EXPECT_FALSE(Truth(p, is_swole_v));
}

TEST_F(TriggeredOnionTest, ComboRisesOncePerIniAndOnlyForThePlayerWhileOut)
{
    CInstance* p = MakePlayer(Sx, Sy);
    CInstance* crab = Place(game::obj_crab, Sx - 300, Sy);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(crab, nullptr);
    CInstance* o = PlaceOnion(Sx + 120, Sy, 0);
    On(o, [] { increases_combo = true; });
    const Value player = Id(p), enemy = Id(crab);
    const double start = Combo();
    // Hidden: no hit counts.
    On(o, [&] { IncreaseCombo(0, player); });
    EXPECT_EQ(Combo(), start);
    Signal(o, reveal_signal, true);
    ASSERT_TRUE(UntilOut(o));
    Signal(o, reveal_signal, false);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first ini" : "after ini again");
        const double from = Combo();
        On(o, [&] {
            IncreaseCombo(0, enemy);
            hit_owner = enemy;
            on_hit(0);
        });
        EXPECT_EQ(Combo(), from) << "an enemy's hit";
        EXPECT_EQ(Num(o, death_state), 0) << "an enemy's hit collects nothing";
        On(o, [&] {
            IncreaseCombo(0, player);
            IncreaseCombo(0, player);
        });
        EXPECT_EQ(Combo(), from + 1);
        On(o, [] { ini(); });
        Signal(o, reveal_signal, true);
        ASSERT_TRUE(UntilOut(o));
        Signal(o, reveal_signal, false);
    }
}

TEST_F(TriggeredOnionTest, RespawnBringsBackPlacedAndHelperMadeOnionsHiddenNotSpawnedOnes)
{
    CInstance* p = MakePlayer(Sx, Sy);
    ASSERT_NE(p, nullptr);
    CInstance* placed = PlaceOnion(Sx + 12, Sy, 5);
    CInstance* spawned_one = Spawn(game::obj_onion_triggered, Sx - 12, Sy, {{&spawned, true}});
    ASSERT_NE(Place(game::obj_onion, Sx, Sy - 14), nullptr);
    CInstance* helper = Place(game::obj_triggered_onion_helper, Sx - 8, Sy - 22);
    RoomStartOf(helper);
    ASSERT_EQ(Count(game::obj_onion_triggered), 3);
    std::vector<CInstance*> all = All(game::obj_onion_triggered);
    CInstance* made = nullptr;
    for (CInstance* o : all) made = o != placed && o != spawned_one ? o : made;
    ASSERT_NE(made, nullptr);
    for (CInstance* o : all) Signal(o, reveal_signal, true);
    const std::vector<double> before = Tally();
    // The helper's onion waits 6 frames more for its poof.
    for (int i = 0; i < 80 && (Exists(spawned_one) || Num(placed, death_state) != 4 || Num(made, death_state) != 4);
         ++i) {
        ASSERT_TRUE(Frames(1));
    }
    EXPECT_EQ(Since(before), "3 2 1 0") << "two placed onions and one spawned";
    EXPECT_FALSE(Exists(spawned_one));
    for (CInstance* o : {placed, made}) {
        EXPECT_EQ(Num(o, death_state), 4);
        Signal(o, reveal_signal, false);
    }
    Respawn(p);
    for (CInstance* o : {placed, made}) {
        EXPECT_EQ(Num(o, death_state), 0);
        EXPECT_EQ(StateName(o), "hidden");
        EXPECT_FALSE(Truth(o, visible));
    }
    EXPECT_EQ(Count(game::obj_onion_triggered), 2);
}

TEST_F(TriggeredOnionTest, HidingEndsTheOnionWhenAskedSpawnedGoneAndPlacedAsleep)
{
    struct Case {
        const char* what;
        bool is_spawned, dies;
        const char* after;
    };
    for (const Case& c : {Case{"placed, back to hidden", false, false, "hidden"},
                          Case{"placed, asleep", false, true, "asleep"},
                          Case{"spawned, gone", true, true, "gone"}}) {
        SCOPED_TRACE(c.what);
        CInstance* o = c.is_spawned ? Spawn(game::obj_onion_triggered, Sx, Sy, {{&spawned, true}})
                                    : PlaceOnion(Sx, Sy, 5);
        ASSERT_NE(o, nullptr);
        On(o, [&] { dies_on_hidden = c.dies; });
        // Both signals on: out, and hidden in the same first update out.
        Signal(o, reveal_signal, true);
        Signal(o, hide_signal, true);
        int frames = 0;
        while (Count(game::obj_dust_small) == 0 && frames < 60) {
            ASSERT_TRUE(Frames(1));
            ++frames;
        }
        ASSERT_EQ(Count(game::obj_dust_small), 1) << "the small poof of the hide";
        Signal(o, reveal_signal, false);
        const std::string after = !Exists(o)                  ? "gone"
                                  : Num(o, death_state) == 4 ? "asleep"
                                                             : StateName(o);
        EXPECT_EQ(after, c.after);
        if (Exists(o)) {
            EXPECT_EQ(Num(o, duration), 0);
            // Still drawn in its hiding frame unless it ended; gone from view
            // with the next.
            EXPECT_EQ(Truth(o, visible), !c.dies);
            ASSERT_TRUE(Frames(1));
            EXPECT_FALSE(Truth(o, visible));
        }
        On(Manager(), [] { instance_destroy(game::obj_dust_small); });
        On(Manager(), [] { instance_destroy(game::obj_onion_triggered); });
        ASSERT_TRUE(Frames(1));
    }
}

// A limit raised after ini would put the curve's progress below 0; an onion
// without animation speed has no rest frequency, and 0 / 0 would make its
// squash NaN.
TEST_F(TriggeredOnionTest, WobbleStaysOnTheCurveAndANumber)
{
    CInstance* raised = PlaceOnion(Sx - 30, Sy, 1);
    On(raised, [] { duration_max_seconds = 5; });
    CInstance* still = Place(game::obj_onion_triggered, Sx + 30, Sy);
    On(still, [] {
        ini_ispeed = 0;
        RoomIni();
    });
    for (CInstance* o : {raised, still}) Signal(o, reveal_signal, true);
    ASSERT_TRUE(UntilOut(raised));
    ASSERT_TRUE(UntilOut(still));
    for (CInstance* o : {raised, still}) Signal(o, reveal_signal, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Num(raised, max_anim_duration), 60);
    EXPECT_GT(Num(raised, duration), 60);
    EXPECT_NEAR(Num(raised, frequency) / Num(raised, frequency_base), 1, 1e-6) << "the curve's start";
    EXPECT_EQ(Num(still, frequency_base), 0);
    EXPECT_EQ(Num(still, xgum), 1);
    EXPECT_EQ(Num(still, ygum), 1);
}

} // namespace

} // namespace collect_test
