// The fishpig boss room's recorded run, keys only: the player runs right
// behind the boss as it rides its first two paths and waits at the end of
// the second, and punches the button there, which sends the boss on (the
// whole fight, to the cage, is fishpig_fight_run). Played back headless
// three times, each run gives the committed per-frame checksum (over the
// player, the boss's state, path, position and crates still to drop) and
// end state; the committed trace shows the boss ride, stop for the shot a
// force-missile trigger makes it fire, wait and move on.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh fishpig_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace fishpig_run {

constexpr const char* kRun = "fishpig_run";
constexpr const char* kRoom = "rm_fishpig";

kit::Var boss_x{"x"}, boss_y{"y"};

// The boss's states, by the variables that hold them.
constexpr const char* kStates[] = {"ini_state", "follow_path_state", "try_fire_missile_state", "borked_weapon_state",
                                   "try_fixing_weapon_state", "firing_missiles_state", "reload_state",
                                   "forced_fire_state", "fake_hurt", "fake_return", "squeel_piggy",
                                   "dying_like_a_pig"};

class FishpigRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Boss(between); });
    }

    // "fishpig", then the boss's state (a section wait as "wait<k>"), its
    // path, position and the crates it still holds.
    std::string Boss(const char* between)
    {
        std::string text = "fishpig";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        CInstance* boss = InstanceOf("obj_boss_fishpig");
        if (boss == nullptr) return text;
        std::string state = StateOf(boss, kStates);
        RunOn(boss, [&] {
            const kit::Value waits = kit::Value::Adopt(Variable(boss, "waiting_states"));
            const kit::Value now = kit::Value::Adopt(Variable(boss, "state"));
            for (int32_t k = 0; k < waits.ArrayLength(); ++k) {
                if (waits[k].get() == now) state = "wait" + std::to_string(k);
            }
        });
        add("boss", state);
        add("path", replay_run::ShownReal(Number(boss, "path_state")));
        double bx = 0, by = 0;
        int32_t crates = 0;
        RunOn(boss, [&] {
            bx = kit::Value(boss_x).Real();
            by = kit::Value(boss_y).Real();
            crates = kit::Value::Adopt(Variable(boss, "crates")).ArrayLength();
        });
        add("bx", replay_run::ShownReal(bx));
        add("by", replay_run::ShownReal(by));
        add("crates", std::to_string(crates));
        return text;
    }
};

TEST_F(FishpigRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(FishpigRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(FishpigRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame as the boss shows it.
struct BossFrame {
    int64_t n = 0;
    std::string state;
    double path = 0, x = 0, y = 0;
};

std::vector<BossFrame> BossFrames()
{
    std::vector<BossFrame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        std::istringstream words(line.Section("fishpig"));
        BossFrame f;
        f.n = line.frame;
        std::string word;
        while (words >> word) {
            if (word == "boss") words >> f.state;
            if (word == "path") words >> f.path;
            if (word == "bx") words >> f.x;
            if (word == "by") words >> f.y;
        }
        if (!f.state.empty()) frames.push_back(f);
    }
    return frames;
}

// On path 1 the boss runs into a force-missile trigger: it stops where it
// is for the whole firing animation (the riding pose stands still, so the
// animation plays from its first frame: the short wind-up, the shot at
// frame 2, the wrap at frame 4, more than 20 frames in all), then rides on
// along the same path from that point.
TEST(FishpigRunTrace, TheTriggeredShotHoldsTheBossForItsWholeAnimationThenItRidesOn)
{
    const std::vector<BossFrame> frames = BossFrames();
    size_t i = 0;
    while (i < frames.size() && frames[i].state != "forced_fire_state") ++i;
    ASSERT_LT(i, frames.size()) << "the boss never touched a trigger";
    ASSERT_GT(i, 0u);
    const BossFrame before = frames[i - 1];
    EXPECT_EQ(before.state, "follow_path_state");
    const size_t first = i;
    for (; i < frames.size() && frames[i].state == "forced_fire_state"; ++i) {
        EXPECT_EQ(frames[i].x, frames[first].x) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].y, frames[first].y) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].path, 1) << "frame " << frames[i].n;
    }
    EXPECT_GT(i - first, 20u) << "the firing animation plays through";
    // The frame the animation wraps hands back to the path; the ride goes
    // on in the next.
    ASSERT_LT(i + 1, frames.size());
    EXPECT_EQ(frames[i].state, "follow_path_state");
    const BossFrame& on = frames[i + 1];
    EXPECT_EQ(on.state, "follow_path_state");
    EXPECT_EQ(on.path, 1) << "on along the same path";
    EXPECT_GT(on.x, frames[first].x) << "from where it stopped";
    EXPECT_LT(on.x - frames[first].x, 6);
}

} // namespace fishpig_run

} // namespace replay_test
