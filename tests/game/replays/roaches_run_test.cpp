// The roach room's recorded run, keys only: the player walks under the
// ceiling roach, which drops curled behind it, stops in front of the seal,
// which throws its ball, and punches the ball back, which knocks the seal
// out; the seal's flung body strikes the roach that names the seal as its
// own; the player walks on to the vine chomper, whose head hops, lunges and
// bites, and punches the resting head, which its base regrows. Played back
// headless three times, each run gives the committed per-frame checksum
// (over the player, every roach's, the seal's, its ball's and the chomper's
// place and state) and end state; the committed trace shows those things
// happen by the rules the enemies keep.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh roaches_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace roaches_run {

constexpr const char* kRun = "roaches_run";
constexpr const char* kRoom = "rm_run_roaches";

// The watched kinds, as "<short name> <object>"; each live instance of the
// object itself (not of its children) shows as "<short name><n>", n
// counting from 0 in the room's order.
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"roach", "obj_rock_n_roach"},
                           {"seal", "obj_seal"},
                           {"ball", "obj_seal_ball"},
                           {"head", "obj_vinechomp_head"},
                           {"base", "obj_vinechomp"}};

// The variables the large enemies keep their state methods in: a state that
// is one of the instance's own methods shows by that variable's name (the
// head's states are global functions and show by their own names).
constexpr const char* kStateVars[] = {"idle_state",     "move_state",    "drop_state",  "hit_state",
                                      "balance_ball",   "throwing_state", "thrown_state", "balance_state",
                                      "respawn_state",  "base_state",    "regrow_state", "waitout_state",
                                      "ini_state"};

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"}, instance_exists_b{"instance_exists"},
    object_get_name_b{"object_get_name"};
kit::Var object_index_v{"object_index"};

class RoachesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Enemies(between); });
    }

    // Every watched instance as "<name> <x> <y> <state> <hits> <death
    // state> <the object of its last hit's owner>" ("-" for none).
    std::string Enemies(const char* between)
    {
        std::string text = "enemies";
        char shown[200];
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            int n = 0;
            for (CInstance* e : Instances(kind.object)) {
                if (e->i_objectindex != index) continue;
                std::snprintf(shown, sizeof shown, "%s%s%d %.6g %.6g %s %.6g %.6g %s", between, kind.name, n++,
                              e->i_x, e->i_y, StateOf(e).c_str(), Zero(Number(e, "hits")),
                              Zero(Number(e, "death_state")), OwnerOf(e).c_str());
                text += shown;
            }
        }
        return text;
    }

private:
    static double Zero(double value) { return std::isnan(value) ? 0 : value; }

    // The instance's state: a global function by its name; a method by the
    // variable of the instance's own that holds it.
    std::string StateOf(CInstance* e)
    {
        std::string name = "?";
        RunOn(e, [&] {
            const kit::Value state = kit::Value::Adopt(Variable(e, "state"));
            if (!is_method_b(state).Truth()) {
                name = state.IsUndefined() ? "undefined" : script_get_name_b(state).Text();
                return;
            }
            for (const char* held : kStateVars) {
                const kit::Value own = kit::Value::Adopt(Variable(e, held));
                if (!own.IsUndefined() && own == state) {
                    name = held;
                    return;
                }
            }
            name = script_get_name_b(state).Text();
        });
        return name;
    }

    // The object of the instance that owned the last hitbox to hit it.
    std::string OwnerOf(CInstance* e)
    {
        std::string name = "-";
        RunOn(e, [&] {
            const kit::Value owner = kit::Value::Adopt(Variable(e, "hit_owner"));
            if (owner.IsUndefined() || !instance_exists_b(owner).Truth()) return;
            name = object_get_name_b(owner[object_index_v]).Text();
        });
        return name;
    }
};

TEST_F(RoachesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(RoachesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RoachesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The trace shows the watched instances' places in six digits: a step
// between two of them is good to a hundredth of a pixel.
constexpr double kShown = 0.01;

// A watched instance as a committed trace's frame shows it.
struct Seen {
    double x = 0, y = 0, hits = 0, death = 0;
    std::string state, owner;
};

// A committed trace's frame: the player's place, speed and state, and every
// watched instance by its name.
struct Frame {
    int n = 0;
    double px = NAN, py = NAN, phspd = NAN;
    std::string state;
    std::map<std::string, Seen> seen;
    const Seen& Of(const std::string& name) const
    {
        static const Seen none{NAN, NAN, NAN, NAN, "gone", "-"};
        const auto it = seen.find(name);
        return it == seen.end() ? none : it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.n = static_cast<int>(line.frame);
        f.px = line.Player("x");
        f.py = line.Player("y");
        f.phspd = line.Player("hspd");
        f.state = line.State();
        std::istringstream words(line.Section("enemies"));
        std::string word;
        while (words >> word) {
            Seen e;
            words >> e.x >> e.y >> e.state >> e.hits >> e.death >> e.owner;
            f.seen[word] = e;
        }
        if (!std::isnan(f.px)) frames.push_back(f);
    }
    return frames;
}

class RoachesRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The index of the first frame from `from` on where the test holds
    // (Frames().size() when none).
    template <class Test>
    size_t First(const Test& test, size_t from = 0) const
    {
        for (size_t i = from; i < Frames().size(); ++i) {
            if (test(Frames()[i])) return i;
        }
        return Frames().size();
    }
};

// The ceiling roach patrols until the player, walking below it, will be
// within 32 px of it in 15 frames; it lets go on the first such frame, falls
// 0.3 px/frame faster each frame up to 5, and stays curled where it lands.
TEST_F(RoachesRunTrace, TheCeilingRoachDropsAsThePlayerComesBelowAndStaysCurled)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    const auto ahead = [](const Frame& f) {
        return std::abs(f.px + 15 * f.phspd - f.Of("roach0").x) < 32 && f.py > f.Of("roach0").y;
    };
    const size_t drop = First([](const Frame& f) { return f.Of("roach0").state == "drop_state"; });
    ASSERT_LT(drop, frames.size()) << "the ceiling roach never let go";
    EXPECT_TRUE(ahead(frames[drop])) << "frame " << frames[drop].n;
    for (size_t i = 0; i < drop; ++i) {
        const std::string& was = frames[i].Of("roach0").state;
        EXPECT_TRUE(was == "idle_state" || was == "move_state") << "frame " << frames[i].n << " " << was;
        if (frames[i].seen.count("roach0") != 0) {
            EXPECT_FALSE(ahead(frames[i])) << "no drop at frame " << frames[i].n;
        }
    }
    // The fall, frame by frame, until the cap.
    const double top = frames[drop].Of("roach0").y;
    double was = top, speed = 0;
    size_t i = drop + 1;
    for (; i < frames.size() && speed < 5; ++i) {
        speed = std::min(speed + 0.3, 5.0);
        const double now = frames[i].Of("roach0").y;
        EXPECT_NEAR(now - was, speed, kShown) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].Of("roach0").x, frames[drop].Of("roach0").x);
        was = now;
    }
    // Landed: curled, still, to the end of the run.
    const Seen& last = frames.back().Of("roach0");
    EXPECT_EQ(last.state, "drop_state");
    EXPECT_EQ(last.death, 0);
    EXPECT_GT(last.y, was);
    for (size_t k = i + 2; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k].Of("roach0").y, last.y) << "frame " << frames[k].n;
    }
}

// The seal starts its throw when the player reaches the zone 7 tiles in
// front of it, throws after its 30-frame throw animation, aimed at the
// player but kept at 170 degrees, at 3 px/frame; the player's punch sends
// the ball back at 5 px/frame (after the hit's two frames of hit stop), and
// the ball, a weapon of the player's now, knocks the seal out. The ball
// forgets a hit 60 frames after the last (plus the hit stop), another 30
// frames later.
TEST_F(RoachesRunTrace, TheSealThrowsAndThePunchedBallKnocksItOut)
{
    const std::vector<Frame>& frames = Frames();
    const size_t throwing = First([](const Frame& f) { return f.Of("seal0").state == "throwing_state"; });
    ASSERT_LT(throwing, frames.size()) << "the seal never threw";
    const double seal_x = frames[throwing].Of("seal0").x, zone = seal_x - 7 * 16;
    EXPECT_GT(frames[throwing].px, zone - 16) << "thrown at a player far from the zone";
    EXPECT_LT(frames[throwing - 1].px, frames[throwing].px);
    for (size_t i = 0; i < throwing; ++i) EXPECT_EQ(frames[i].Of("seal0").state, "balance_ball");
    const size_t thrown = First([](const Frame& f) { return f.Of("seal0").state == "thrown_state"; }, throwing);
    ASSERT_LT(thrown, frames.size());
    EXPECT_EQ(frames[thrown].n - frames[throwing].n, 30) << "the throw animation's length";
    const Seen& launched = frames[thrown].Of("ball0");
    EXPECT_EQ(launched.state, "hit_state");
    EXPECT_EQ(launched.hits, 1) << "the throw counts as a hit";
    EXPECT_EQ(launched.owner, "obj_seal");
    // Flying at 170 degrees: 3 cos 170 px a frame to the left.
    const size_t punched = First([](const Frame& f) { return f.Of("ball0").owner == "obj_tumbo"; }, thrown);
    ASSERT_LT(punched, frames.size()) << "the player never hit the ball";
    int flying = 0;
    for (size_t i = thrown + 1; i < punched; ++i) {
        const double step = frames[i].Of("ball0").x - frames[i - 1].Of("ball0").x;
        if (step == 0) continue; // the punch's hit stop
        EXPECT_NEAR(step, 3 * std::cos(170 * M_PI / 180), kShown) << "frame " << frames[i].n;
        ++flying;
    }
    EXPECT_GE(flying, 15);
    EXPECT_EQ(frames[punched].state, "actor_state_punch");
    EXPECT_EQ(frames[punched].Of("ball0").hits, 2);
    // Sent back to the right at 5 px/frame once the hit stop is over.
    size_t moving = punched + 1;
    while (moving < frames.size() && frames[moving].Of("ball0").x == frames[punched].Of("ball0").x) ++moving;
    ASSERT_LT(moving + 5, frames.size());
    EXPECT_LE(moving - punched, 3u) << "a hit stop longer than the hit's";
    for (size_t i = moving; i < moving + 5; ++i) {
        EXPECT_NEAR(frames[i].Of("ball0").x - frames[i - 1].Of("ball0").x, 5, kShown) << "frame " << frames[i].n;
    }
    // The seal falls to the ball.
    const size_t out = First([](const Frame& f) { return f.Of("seal0").death != 0; }, punched);
    ASSERT_LT(out, frames.size()) << "the seal was never hit";
    EXPECT_EQ(frames[out].Of("seal0").owner, "obj_seal_ball");
    EXPECT_LT(std::abs(frames[out].Of("ball0").x - frames[out].Of("seal0").x), 32);
    // The ball's hits wear off: 2, then 1, then 0, and no other hit counts.
    const size_t one = First([](const Frame& f) { return f.Of("ball0").hits == 1; }, punched);
    const size_t none = First([](const Frame& f) { return f.Of("ball0").hits == 0; }, punched);
    ASSERT_LT(none, frames.size());
    EXPECT_GE(frames[one].n - frames[punched].n, 60);
    EXPECT_LE(frames[one].n - frames[punched].n, 62);
    EXPECT_EQ(frames[none].n - frames[one].n, 30);
    for (size_t i = none; i < frames.size(); ++i) EXPECT_EQ(frames[i].Of("ball0").hits, 0) << "frame " << frames[i].n;
}

// The seal's flung body strikes the roach that names the seal as its own:
// the roach's fall starts with the seal's hit, while the seal is dying.
TEST_F(RoachesRunTrace, TheSealsBodyStrikesItsOwnRoach)
{
    const std::vector<Frame>& frames = Frames();
    const size_t struck = First([](const Frame& f) { return f.Of("roach1").death != 0; });
    ASSERT_LT(struck, frames.size()) << "the seal's roach was never hit";
    const Frame& f = frames[struck];
    EXPECT_EQ(f.Of("roach1").owner, "obj_seal");
    EXPECT_NE(f.Of("seal0").death, 0) << "struck by a living seal";
    EXPECT_LT(std::abs(f.Of("seal0").x - f.Of("roach1").x), 40);
    EXPECT_GT(std::abs(f.px - f.Of("roach1").x), 200) << "the player was not near";
    // Until then it paced its one tile of floor behind the seal.
    for (size_t i = 0; i < struck; ++i) {
        const Seen& r = frames[i].Of("roach1");
        EXPECT_GE(r.x, 736);
        EXPECT_LE(r.x, 752);
        EXPECT_EQ(r.y, 184);
    }
}

// The chomper's head hops within 36 px of its base; with the player near it
// winds up for 35 frames at the least, lunges at 8.4 px/frame (a tenth of
// its 84 px reach) until the floor stops it, and the bite hurts the player;
// the player's punch fells the resting head. Each time the head is felled
// (the seal's ball fells it once before), the base regrows it on its first
// update after the head is gone: 24 frames of regrow animation, then 16
// frames to the revival, when the head flies home.
TEST_F(RoachesRunTrace, TheChomperLungesBitesAndIsRegrownAfterThePunch)
{
    const std::vector<Frame>& frames = Frames();
    for (const Frame& f : frames) {
        const Seen& head = f.Of("head0");
        if (head.state == "vinechomp_idle_state" && head.death == 0) {
            EXPECT_LE(std::abs(head.x - f.Of("base0").x), 36 + 2) << "frame " << f.n;
        }
    }
    const size_t prepare =
        First([](const Frame& f) { return f.Of("head0").state == "vinechomp_prepare_chomp_state"; });
    const size_t chomp = First([](const Frame& f) { return f.Of("head0").state == "vinechomp_chomp_state"; });
    const size_t rest = First([](const Frame& f) { return f.Of("head0").state == "vinechomp_chomp_cooldown_state"; });
    ASSERT_LT(rest, frames.size()) << "the head never lunged";
    ASSERT_LT(prepare, chomp);
    EXPECT_GE(frames[chomp].n - frames[prepare].n, 35);
    EXPECT_LT(std::hypot(frames[prepare].px - frames[prepare].Of("head0").x,
                         frames[prepare].py - frames[prepare].Of("head0").y),
              50 + 24)
        << "woken by a player out of range";
    for (size_t i = chomp + 1; i + 1 < rest; ++i) {
        const Seen &now = frames[i].Of("head0"), &was = frames[i - 1].Of("head0");
        EXPECT_NEAR(std::hypot(now.x - was.x, now.y - was.y), 8.4, kShown) << "frame " << frames[i].n;
        EXPECT_LT(now.x, was.x) << "lunged away from the player";
    }
    bool bitten = false;
    for (size_t i = chomp; i < rest + 4; ++i) bitten = bitten || frames[i].state == "tumbo_state_hurt";
    EXPECT_TRUE(bitten) << "the bite hurt nobody";
    // The punch on the resting head.
    const size_t felled = First([](const Frame& f) { return f.Of("head0").death != 0; }, rest);
    ASSERT_LT(felled, frames.size()) << "the player never felled the head";
    EXPECT_EQ(frames[felled].Of("head0").owner, "obj_tumbo");
    EXPECT_EQ(frames[felled].Of("head0").state, "vinechomp_chomp_cooldown_state");
    EXPECT_TRUE(frames[felled].state == "actor_state_punch" || frames[felled].state == "actor_state_dash")
        << frames[felled].state;
    // Both regrowths.
    int regrown = 0;
    for (size_t from = 0;;) {
        const size_t gone = First([](const Frame& f) { return f.Of("head0").death == 4; }, from);
        if (gone == frames.size()) break;
        const size_t regrow = First([](const Frame& f) { return f.Of("base0").state == "regrow_state"; }, gone);
        const size_t wait = First([](const Frame& f) { return f.Of("base0").state == "waitout_state"; }, regrow);
        const size_t back = First([](const Frame& f) { return f.Of("base0").state == "base_state"; }, wait);
        ASSERT_LT(back, frames.size()) << "never regrown after frame " << frames[gone].n;
        EXPECT_EQ(frames[wait].n - frames[regrow].n, 24) << "the regrow animation";
        EXPECT_EQ(frames[back].n - frames[wait].n, 16) << "the wait before the revival";
        EXPECT_EQ(frames[back].Of("head0").death, 0);
        EXPECT_EQ(frames[back].Of("head0").state, "vinechomp_return_home_state");
        for (size_t i = gone; i < regrow; ++i) EXPECT_EQ(frames[i].Of("head0").death, 4);
        ++regrown;
        from = back;
    }
    EXPECT_EQ(regrown, 2);
    // The second time the base stood in view: it began on the next frame.
    const size_t second = First([](const Frame& f) { return f.Of("head0").death == 4; }, felled);
    ASSERT_LT(second + 1, frames.size());
    EXPECT_EQ(frames[second + 1].Of("base0").state, "regrow_state");
}

} // namespace roaches_run

} // namespace replay_test
