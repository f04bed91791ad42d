// The fishpig boss room's recorded fight, keys only, from the room's start to
// the cage broken and the level complete. Played back headless three times
// from one seed, each run gives the committed per-frame checksum (over the
// player, the level's onions, the boss's state, path, position and crates
// still to drop, the crusher, the cage and the level's flags) and end state;
// the committed trace shows each path and the wait at its end, the jam, the
// crusher's fall onto the boss, the boss's death and fade, the cage and the
// level's completion.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh fishpig_fight_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace fishpig_fight_run {

constexpr const char* kRun = "fishpig_fight_run";
constexpr const char* kRoom = "rm_fishpig";

constexpr int32_t kCrusher = 100736, kCage = 100737;

kit::Var boss_x{"x"}, boss_y{"y"}, level_data{"data"}, onions{"onions"};

// The boss's states, by the variables that hold them.
constexpr const char* kBossStates[] = {"ini_state", "follow_path_state", "try_fire_missile_state",
                                       "borked_weapon_state", "try_fixing_weapon_state", "firing_missiles_state",
                                       "reload_state", "forced_fire_state", "fake_hurt", "fake_return",
                                       "squeel_piggy", "dying_like_a_pig"};
constexpr const char* kCrateStates[] = {"awaiting_state", "falling_state", "crush_fishpig_state"};

class FishpigFightRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Fight(between); });
    }

    // "fishpig", then the boss's state (a section wait as "wait<k>"), its
    // path, position, crates still to drop, fade and weapon flags ("fishpig
    // gone" once it is); "crusher", its state, y and death state; "cage",
    // its y, its sequence (noone, -4, until it plays one; then a struct,
    // shown "-") and whether it was broken; the manager's boss-fight flag
    // and the level's completion, the onions the player holds, and whether
    // the player is swole.
    std::string Fight(const char* between)
    {
        const auto real = [](double v) { return std::isnan(v) ? std::string("-") : replay_run::ShownReal(v); };
        std::string text = "fishpig";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        if (CInstance* boss = InstanceOf("obj_boss_fishpig")) {
            std::string state = StateOf(boss, kBossStates);
            RunOn(boss, [&] {
                const kit::Value waits = kit::Value::Adopt(Variable(boss, "waiting_states"));
                const kit::Value now = kit::Value::Adopt(Variable(boss, "state"));
                for (int32_t k = 0; k < waits.ArrayLength(); ++k) {
                    if (waits[k].get() == now) state = "wait" + std::to_string(k);
                }
            });
            add("boss", state);
            add("path", real(Number(boss, "path_state")));
            double bx = 0, by = 0;
            int32_t crates = 0;
            RunOn(boss, [&] {
                bx = kit::Value(boss_x).Real();
                by = kit::Value(boss_y).Real();
                crates = kit::Value::Adopt(Variable(boss, "crates")).ArrayLength();
            });
            add("bx", real(bx));
            add("by", real(by));
            add("crates", std::to_string(crates));
            add("fade", real(Number(boss, "fade")));
            add("sawswole", real(Number(boss, "saw_swole")));
            add("sent", real(Number(boss, "crate_sent")));
        } else {
            text += std::string(between) + "gone";
        }
        text += " | crusher";
        if (CInstance* c = InstanceById(kCrusher)) {
            add("cstate", StateOf(c, kCrateStates));
            add("cy", real(c->i_y));
            add("cdeath", real(Number(c, "death_state")));
        } else {
            text += std::string(between) + "gone";
        }
        text += " | cage";
        if (CInstance* cage = InstanceById(kCage)) {
            add("ky", real(cage->i_y));
            add("seq", real(Number(cage, "seq")));
            add("broken", real(Number(cage, "was_punched")));
        } else {
            text += std::string(between) + "gone";
        }
        text += " | level";
        if (CInstance* manager = Manager()) {
            add("bossfight", real(Number(manager, "in_bossfight")));
            add("complete", real(Number(manager, "level_complete")));
            double held = NAN;
            RunOn(manager, [&] {
                const kit::Value level = level_data;
                if (level.IsStruct()) held = kit::Value(level[onions]).Real();
            });
            add("onions", real(held));
        }
        if (CInstance* player = InstanceOf("obj_tumbo")) add("swole", real(Number(player, "is_swole")));
        return text;
    }
};

TEST_F(FishpigFightRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(FishpigFightRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(FishpigFightRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// A probe for whoever makes a new key script for the fight, run on request
// only: records the key script named by FPF_KEYS (not the committed one)
// and writes the run's trace to FPF_OUT.trace and its last frame to
// FPF_OUT.ppm, so that a script can be tried out frame by frame without
// committing anything.
TEST_F(FishpigFightRunReplay, DISABLED_ProbeKeyScript)
{
    const char* keysPath = std::getenv("FPF_KEYS");
    const char* out = std::getenv("FPF_OUT");
    ASSERT_TRUE(keysPath != nullptr && out != nullptr);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(keysPath), &script, &error)) << error;
    // FPF_DUMP "<frame> <left> <top> <right> <bottom>": on that frame's line,
    // every live instance whose box meets the rectangle.
    if (const char* dump = std::getenv("FPF_DUMP")) {
        std::istringstream words(dump);
        int64_t at = 0;
        double l = 0, t = 0, r = 0, b = 0;
        words >> at >> l >> t >> r >> b;
        WatchAlso([this, at, l, t, r, b](const char* between) {
            std::string text = Fight(between);
            if (Frames() < at || Frames() > at + 1 || CurrentRoom == nullptr) return text;
            text += " | dump " + std::to_string(Frames());
            for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next;
                 link != &CurrentRoom->m_Active.sentinel; link = link->next) {
                CInstance* in = link->instance;
                if (!in->IsLive()) continue;
                const InstanceBBox& box = in->i_bbox;
                if (box.right < l || box.left > r || box.bottom < t || box.top > b) continue;
                text += std::string(" ") + Object_GetName(in->i_objectindex) + "#" + std::to_string(in->m_ID) + "@" +
                        replay_run::ShownReal(in->i_x) + "," + replay_run::ShownReal(in->i_y) + "[" +
                        replay_run::ShownReal(box.left) + "," + replay_run::ShownReal(box.top) + "," +
                        replay_run::ShownReal(box.right) + "," + replay_run::ShownReal(box.bottom) + "]";
            }
            return text;
        });
    }
    KeepLastFrame();
    const RunResult r = Record(kRoom, script, std::string(out) + ".rec");
    WriteRunTrace(r, std::string(out) + ".trace");
    WriteLastFramePpm(r, std::string(out) + ".ppm");
}

// ---- what the run shows ------------------------------------------------------------------------

// The paths' first and last points, path 1 first.
struct PathEnds {
    double firstX, firstY, lastX, lastY;
};
constexpr PathEnds kPaths[] = {{400, 128, 1000, 128},
                               {1000, 128, 1700, 112},
                               {1700, 112, 2400, 128},
                               {2400, 128, 3200, 128},
                               {3200, 128, 3700, 176}};
// The force-missile triggers stand on paths 1 and 4.
constexpr double kTriggerPaths[] = {1, 4};
// The wait after path 3 drops a crate this many frames after the one
// before (the first counted from the wait's first frame).
constexpr int64_t kCrateGaps[] = {78, 76, 74, 71, 68, 65, 61, 56, 50, 41};
// The cage: held 120 px up by its sequence until it plays, then down at
// y 216 within the sequence's 60 frames.
constexpr double kCageDown = 216, kCageHeld = 96;
constexpr int64_t kCageFrames = 60;

// A committed trace's frame: the player's state, the boss's and the
// crusher's state words, and every other value by name ("-" is NaN).
struct Frame {
    int64_t n = 0;
    std::string player, boss, crusher;
    std::map<std::string, double> v;
    double At(const std::string& name) const
    {
        const auto it = v.find(name);
        return it == v.end() ? NAN : it->second;
    }
};

std::vector<Frame> ReadFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.n = line.frame;
        f.player = line.State();
        for (const char* section : {"fishpig", "crusher", "cage", "level"}) {
            std::istringstream words(line.Section(section));
            std::string name, value;
            while (words >> name >> value) {
                if (name == "boss") {
                    f.boss = value;
                } else if (name == "cstate") {
                    f.crusher = value;
                } else {
                    f.v[name] = value == "-" ? NAN : std::atof(value.c_str());
                }
            }
        }
        // Only the frames in the room with the boss in it.
        if (!f.boss.empty()) frames.push_back(f);
    }
    return frames;
}

class FishpigFightRunTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = new std::vector<Frame>(ReadFrames()); }
    static void TearDownTestSuite()
    {
        delete frames_;
        frames_ = nullptr;
    }
    const std::vector<Frame>& Frames() const { return *frames_; }
    // The first frame (index) at or after from in which test holds, or
    // Frames().size().
    template <typename Test>
    size_t First(size_t from, Test test) const
    {
        while (from < Frames().size() && !test(Frames()[from])) ++from;
        return from;
    }
    size_t FirstState(size_t from, const std::string& state) const
    {
        return First(from, [&](const Frame& f) { return f.boss == state; });
    }

private:
    static inline std::vector<Frame>* frames_ = nullptr;
};

// The boss rides the five paths in order, never back to an earlier one (a
// player death would restart the fight on path 1): each path starts at its
// first point, and the boss enters that path's wait within the 3 px window
// of its last point; the wait after paths 1 and 4 hands over at once (the
// first switch region is empty, the player stands in the second), the
// button takes the boss off path 2's end, the last crate off path 3's.
TEST_F(FishpigFightRunTrace, TheBossRidesTheFivePathsInOrderAndWaitsAtEachEnd)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].At("path"), frames[i - 1].At("path")) << "frame " << frames[i].n;
        EXPECT_LE(frames[i].At("path") - frames[i - 1].At("path"), 1) << "frame " << frames[i].n;
    }
    size_t from = 0;
    for (int k = 0; k < 5; ++k) {
        const PathEnds& ends = kPaths[k];
        const double path = k + 1;
        const size_t start = First(from, [&](const Frame& f) { return f.At("path") == path; });
        ASSERT_LT(start, frames.size()) << "path " << path << " never ridden";
        EXPECT_EQ(frames[start].boss, "follow_path_state") << "path " << path;
        EXPECT_EQ(frames[start].At("bx"), ends.firstX) << "path " << path;
        EXPECT_EQ(frames[start].At("by"), ends.firstY) << "path " << path;
        const std::string wait = "wait" + std::to_string(k);
        const size_t end = FirstState(start, wait);
        ASSERT_LT(end, frames.size()) << "no " << wait;
        EXPECT_EQ(frames[end].At("path"), path);
        EXPECT_LT(std::hypot(frames[end].At("bx") - ends.lastX, frames[end].At("by") - ends.lastY), 3)
            << "path " << path << " ends at its last point, frame " << frames[end].n;
        // Between the start and the wait the boss rides, or fires the one
        // shot its trigger forces.
        for (size_t i = start; i < end; ++i) {
            EXPECT_TRUE(frames[i].boss == "follow_path_state" || frames[i].boss == "forced_fire_state")
                << frames[i].boss << ", frame " << frames[i].n;
        }
        from = end;
    }
    // Waits 0 and 3 last one frame; wait 4 is the jam's way in.
    for (const int k : {0, 3}) {
        const size_t at = FirstState(0, "wait" + std::to_string(k));
        ASSERT_LT(at + 1, frames.size());
        EXPECT_EQ(frames[at + 1].boss, "follow_path_state") << "wait " << k;
        EXPECT_EQ(frames[at + 1].At("path"), k + 2) << "wait " << k;
    }
    const size_t wait4 = FirstState(0, "wait4");
    ASSERT_LT(wait4 + 1, frames.size());
    EXPECT_EQ(frames[wait4 + 1].boss, "try_fire_missile_state");
    // The punch at the button ends wait 1.
    const size_t wait1 = FirstState(0, "wait1");
    const size_t path3 = First(wait1, [](const Frame& f) { return f.At("path") == 3; });
    ASSERT_LT(path3, frames.size());
    bool punched = false;
    for (size_t i = wait1; i < path3; ++i) punched = punched || frames[i].player == "actor_state_punch";
    EXPECT_TRUE(punched) << "the button was punched in wait 1";
}

// Each trigger forces one shot, on its own path, and the boss rides on
// along that path from where it stopped.
TEST_F(FishpigFightRunTrace, EachTriggerForcesOneShotOnItsPath)
{
    const std::vector<Frame>& frames = Frames();
    std::vector<size_t> shots;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].boss == "forced_fire_state" && frames[i - 1].boss != "forced_fire_state") shots.push_back(i);
    }
    ASSERT_EQ(shots.size(), std::size(kTriggerPaths));
    for (size_t k = 0; k < shots.size(); ++k) {
        const size_t first = shots[k];
        EXPECT_EQ(frames[first].At("path"), kTriggerPaths[k]);
        size_t i = first;
        for (; i < frames.size() && frames[i].boss == "forced_fire_state"; ++i) {
            EXPECT_EQ(frames[i].At("bx"), frames[first].At("bx")) << "held, frame " << frames[i].n;
            EXPECT_EQ(frames[i].At("by"), frames[first].At("by")) << "held, frame " << frames[i].n;
        }
        ASSERT_LT(i + 1, frames.size());
        EXPECT_EQ(frames[i + 1].boss, "follow_path_state");
        EXPECT_EQ(frames[i + 1].At("path"), kTriggerPaths[k]) << "on along the same path";
    }
}

// The wait after path 3 drops the ten crates at gaps that shrink as the row
// empties, and sets off in the frame of the last drop; it fires nothing.
TEST_F(FishpigFightRunTrace, TheThirdWaitDropsTheTenCratesThenMovesOn)
{
    const std::vector<Frame>& frames = Frames();
    const size_t wait = FirstState(0, "wait2");
    ASSERT_LT(wait, frames.size());
    for (size_t i = 0; i < wait; ++i) EXPECT_EQ(frames[i].At("crates"), 10) << "frame " << frames[i].n;
    std::vector<size_t> drops;
    for (size_t i = wait; i < frames.size(); ++i) {
        const double before = frames[i - 1].At("crates");
        if (frames[i].At("crates") < before) {
            EXPECT_EQ(before - frames[i].At("crates"), 1) << "frame " << frames[i].n;
            drops.push_back(i);
        }
    }
    // The ride hands over to the wait at the end of the frame the trace
    // first shows it in; the wait's own first run, in the next frame,
    // counts 1.
    ASSERT_EQ(drops.size(), std::size(kCrateGaps));
    int64_t last = frames[wait].n;
    for (size_t k = 0; k < drops.size(); ++k) {
        EXPECT_EQ(frames[drops[k]].n - last, kCrateGaps[k]) << "crate " << k + 1;
        last = frames[drops[k]].n;
    }
    for (size_t i = wait; i < drops.back(); ++i) EXPECT_EQ(frames[i].boss, "wait2") << "frame " << frames[i].n;
    // The tenth drop ends the wait in its own frame.
    const Frame& off = frames[drops.back()];
    EXPECT_EQ(off.At("crates"), 0);
    EXPECT_EQ(off.boss, "follow_path_state") << "it sets off in the frame of the last drop";
    EXPECT_EQ(off.At("path"), 4);
}

// At path 5's end the weapon jams: the boss, held at its place, sinks 0.2 px
// a frame until it meets the floor and then repairs its weapon without
// moving. The player, swole from the onion stack picked up on path 5, is
// seen in that form; the first repair frame after the form's end sends the
// crusher, whose fall ends on the boss and starts its death.
TEST_F(FishpigFightRunTrace, TheJammedBossSinksRepairsAndTheCrusherFallsOnIt)
{
    const std::vector<Frame>& frames = Frames();
    const size_t jam = FirstState(0, "borked_weapon_state");
    ASSERT_LT(jam, frames.size());
    EXPECT_EQ(frames[jam - 1].boss, "try_fire_missile_state");
    size_t i = jam + 1;
    for (; i < frames.size() && frames[i].boss == "borked_weapon_state"; ++i) {
        EXPECT_EQ(frames[i].At("bx"), frames[jam].At("bx")) << "frame " << frames[i].n;
        EXPECT_NEAR(frames[i].At("by") - frames[i - 1].At("by"), 0.2, 1e-4) << "frame " << frames[i].n;
    }
    ASSERT_LT(i, frames.size());
    const size_t repair = i;
    EXPECT_EQ(frames[repair].boss, "try_fixing_weapon_state");
    EXPECT_GT(frames[repair].At("by") - frames[jam].At("by"), 50) << "down to the floor";
    EXPECT_EQ(frames[repair].At("swole"), 1) << "the player is swole when the repair begins";
    // The swole form is the onion stack's: its 500 onions in one frame, on
    // path 5, just before the form begins.
    const size_t swole = First(0, [](const Frame& f) { return f.At("swole") == 1; });
    ASSERT_LT(swole, repair);
    EXPECT_EQ(frames[swole].At("path"), 5);
    const size_t stack = First(1, [&](const Frame& f) { return f.At("onions") >= 500; });
    ASSERT_LE(stack, swole);
    EXPECT_EQ(frames[stack].At("onions") - frames[stack - 1].At("onions"), 500);
    EXPECT_LE(frames[swole].n - frames[stack].n, 1);
    const size_t sent = First(repair, [](const Frame& f) { return f.At("sent") == 1; });
    ASSERT_LT(sent, frames.size());
    const size_t normal = First(repair, [](const Frame& f) { return f.At("swole") == 0; });
    ASSERT_LT(normal, sent) << "sent only once the swole form has ended";
    // The form's end freezes the actors for 4 frames; the boss's first
    // repair frame after them sends the crusher.
    EXPECT_LE(frames[sent].n - frames[normal].n, 4);
    for (size_t k = repair; k < sent; ++k) {
        EXPECT_EQ(frames[k].boss, "try_fixing_weapon_state") << "frame " << frames[k].n;
        EXPECT_EQ(frames[k].At("by"), frames[repair].At("by")) << "frame " << frames[k].n;
        EXPECT_EQ(frames[k].crusher, "awaiting_state") << "frame " << frames[k].n;
    }
    EXPECT_EQ(frames[sent].At("sawswole"), 1);
    EXPECT_EQ(frames[sent].At("swole"), 0);
    EXPECT_EQ(frames[sent].crusher, "crush_fishpig_state");
    // The crusher falls (never up) until it breaks on the boss, in the
    // frame the boss starts dying.
    const size_t death = FirstState(sent, "dying_like_a_pig");
    ASSERT_LT(death, frames.size());
    for (size_t k = sent + 1; k < death; ++k) {
        EXPECT_GE(frames[k].At("cy"), frames[k - 1].At("cy")) << "frame " << frames[k].n;
        EXPECT_EQ(frames[k].At("cdeath"), 0) << "frame " << frames[k].n;
    }
    EXPECT_EQ(frames[death].At("cdeath"), 4) << "broken on the boss";
    EXPECT_GT(frames[death].At("cy"), frames[sent].At("cy"));
    for (size_t k = 0; k < frames.size(); ++k) {
        EXPECT_NE(frames[k].boss, "squeel_piggy") << "no real hit: the crusher kills it, frame " << frames[k].n;
    }
}

// The death: the boss is flung up and falls, never to leave the state; its
// fade rises to 1, and in that frame the cage's sequence plays, once; it
// brings the cage down, and only then does the player's upward punch break
// it, which completes the level for the rest of the run.
TEST_F(FishpigFightRunTrace, TheBossFadesTheCageComesDownAndItsBreakCompletesTheLevel)
{
    const std::vector<Frame>& frames = Frames();
    const size_t death = FirstState(0, "dying_like_a_pig");
    ASSERT_LT(death, frames.size());
    double top = frames[death].At("by");
    for (size_t i = death; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].boss, "dying_like_a_pig") << "frame " << frames[i].n;
        if (i > death) {
            EXPECT_GE(frames[i].At("fade"), frames[i - 1].At("fade")) << "frame " << frames[i].n;
        }
        top = std::min(top, frames[i].At("by"));
    }
    EXPECT_LT(top, frames[death].At("by")) << "flung up";
    EXPECT_GT(frames.back().At("by"), top) << "then falling";
    const size_t faded = First(death, [](const Frame& f) { return f.At("fade") == 1; });
    ASSERT_LT(faded, frames.size());
    // 181 runs of the state, some held back by the death's screen pause.
    EXPECT_GE(frames[faded].n - frames[death].n, 180);

    const size_t played = First(0, [](const Frame& f) { return std::isnan(f.At("seq")); });
    ASSERT_LT(played, frames.size()) << "the cage never played its sequence";
    EXPECT_EQ(played, faded) << "played as the fade completes";
    for (size_t i = 0; i < played; ++i) {
        EXPECT_EQ(frames[i].At("seq"), -4) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].At("broken"), 0) << "frame " << frames[i].n;
        if (frames[i].At("ky") != kCageDown) {
            EXPECT_EQ(frames[i].At("ky"), kCageHeld) << "held by the paused sequence, frame " << frames[i].n;
        }
    }
    const size_t down = First(played, [](const Frame& f) { return f.At("ky") == kCageDown; });
    ASSERT_LT(down, frames.size());
    EXPECT_NEAR(static_cast<double>(frames[down].n - frames[played].n), kCageFrames, 2);
    for (size_t i = played + 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].At("ky"), frames[i - 1].At("ky")) << "never back up, frame " << frames[i].n;
    }

    const size_t complete = First(0, [](const Frame& f) { return f.At("complete") == 1; });
    ASSERT_LT(complete, frames.size()) << "the level was never completed";
    EXPECT_GT(complete, down);
    EXPECT_EQ(frames[complete].At("broken"), 1) << "the cage's break completes the level";
    EXPECT_EQ(frames[complete - 1].player, "actor_state_punch_up");
    for (size_t i = complete; i < frames.size(); ++i) EXPECT_EQ(frames[i].At("complete"), 1);
    for (const Frame& f : frames) {
        EXPECT_NE(f.player, "tumbo_state_hurt") << "frame " << f.n;
        EXPECT_EQ(f.player.find("dead"), std::string::npos) << "frame " << f.n;
    }
}

} // namespace fishpig_fight_run

} // namespace replay_test
