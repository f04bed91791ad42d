// The master gator's arena, its recorded fight to the cage, keys only: the
// manhole cover on the player's bank is the player's only heavy attack, and
// the player lands it five times. Pounded, it hops; punched in its hop, it
// flies level into the boss: first into the cannonball bouncing up out of
// the pit, then four times into the boss idle where a harmed bounce left
// it: twice at the player's bank's edge, once as it drops over the pit and
// once on the far bank. The fifth hit kills it; its death lowers the cage
// over the far bank, and the cover, launched across the pit, breaks the
// cage and completes the level.
// Played back headless three times from one seed, each run gives the
// committed per-frame checksum (over the player, the boss: its state, hit
// points and place, the cover, the cage and the level's flags) and end
// state; the committed trace shows every hit, the death and the cage.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh gator_fight_run [build folder, default build-asan]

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
#include "tests/game/replays/GatorStates.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace gator_fight_run {

constexpr const char* kRun = "gator_fight_run";
constexpr const char* kRoom = "rm_master_gator";

constexpr int32_t kGator = 101015, kCover = 100983, kCage = 100969;

using gator_states::kGatorStates;

class GatorFightRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Fight(between); });
    }

    // "gator", then the boss's state, hp, x, y, death state and panic
    // ("gator gone" once it is); "cover", its death state (0 whole, 1
    // flying, 3 coming back), x and y; "cage", its y, its sequence (noone,
    // -4, until it plays one; then a struct, shown "-") and whether it was
    // broken; the manager's boss-fight flag and
    // the level's completion; and whether the player is in the swole form.
    std::string Fight(const char* between)
    {
        const auto real = [](double v) { return std::isnan(v) ? std::string("-") : replay_run::ShownReal(v); };
        std::string text = "gator";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        if (CInstance* g = InstanceById(kGator)) {
            add("state", StateOf(g, kGatorStates));
            add("hp", real(Number(g, "hp")));
            add("gx", real(g->i_x));
            add("gy", real(g->i_y));
            add("gdeath", real(Number(g, "death_state")));
            add("panicked", real(Number(g, "is_panicked")));
        } else {
            text += std::string(between) + "gone";
        }
        text += " | cover";
        if (CInstance* c = InstanceById(kCover)) {
            add("ds", real(Number(c, "death_state")));
            add("cx", real(c->i_x));
            add("cy", real(c->i_y));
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
        }
        if (CInstance* player = InstanceOf("obj_tumbo")) add("swole", real(Number(player, "is_swole")));
        return text;
    }
};

TEST_F(GatorFightRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(GatorFightRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(GatorFightRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// A probe for whoever makes a new key script for the arena, run on request
// only: records the key script named by GCAM_KEYS (not the committed one)
// and writes the run's trace to GCAM_OUT.trace and its last frame to
// GCAM_OUT.ppm, so that a script can be tried out frame by frame and the
// arena looked at without committing anything.
TEST_F(GatorFightRunReplay, DISABLED_ProbeKeyScript)
{
    const char* keysPath = std::getenv("GCAM_KEYS");
    const char* out = std::getenv("GCAM_OUT");
    ASSERT_TRUE(keysPath != nullptr && out != nullptr);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(keysPath), &script, &error)) << error;
    KeepLastFrame();
    const RunResult r = Record(kRoom, script, std::string(out) + ".rec");
    WriteRunTrace(r, std::string(out) + ".trace");
    WriteLastFramePpm(r, std::string(out) + ".ppm");
}

// ---- what the run shows ------------------------------------------------------------------------

// The player's bank ends at x 80, the far bank starts at x 176; the boss's
// body reaches 32 px to each side of its x. The cage, lowered, rests at
// y 96 (its sequence starts it 120 px higher); the cover rests at (56, 108)
// and flies at 5 px a frame.
constexpr double kPlayerBankRight = 80, kFarBankLeft = 176, kHalfBody = 32, kCageDown = 96, kCageDrop = 120,
                 kFlight = 5, kCoverX = 56, kCoverY = 108;
// The harmed bounce: its state runs from the hit's own frame on, 181
// times, the last of which hands over to idle, so the trace shows it
// harmed for 180 frames; a hit taken meanwhile lengthens it by 8 and the
// freeze of a hit holds it a few frames more, so it never lasts as long
// as two more hits would make it. The cage's sequence: 60 frames.
constexpr int64_t kHarmShown = 180, kHarmLongest = kHarmShown + 16, kCageFrames = 60;

// A committed trace's frame: the player's state, then each section's
// numbers by name (the boss's state word apart); a value the trace shows
// as "-" is NaN.
struct Frame {
    int64_t n = 0;
    std::string player, state;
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
        for (const char* section : {"gator", "cover", "cage", "level"}) {
            std::istringstream words(line.Section(section));
            std::string name, value;
            while (words >> name >> value) {
                if (name == "state") {
                    f.state = value;
                } else {
                    f.v[name] = value == "-" ? NAN : std::atof(value.c_str());
                }
            }
        }
        // Only the frames in the arena with the boss in it.
        if (!f.state.empty()) frames.push_back(f);
    }
    return frames;
}

class GatorFightRunTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = new std::vector<Frame>(ReadFrames()); }
    static void TearDownTestSuite()
    {
        delete frames_;
        frames_ = nullptr;
    }
    const std::vector<Frame>& Frames() const { return *frames_; }
    // The frames (indices) in which the boss loses a hit point.
    std::vector<size_t> Hits() const
    {
        std::vector<size_t> out;
        for (size_t i = 1; i < Frames().size(); ++i) {
            if (Frames()[i].At("hp") < Frames()[i - 1].At("hp")) out.push_back(i);
        }
        return out;
    }
    // The first frame (index) at or after from in which test holds, or
    // Frames().size().
    template <typename Test>
    size_t First(size_t from, Test test) const
    {
        while (from < Frames().size() && !test(Frames()[from])) ++from;
        return from;
    }

private:
    static inline std::vector<Frame>* frames_ = nullptr;
};

// Every point the boss loses is the cover's: in the frame before, the
// cover touches the boss's body, flying level (launched by the player's
// punch) or, where the boss stands over the cover's place, still in its
// hop, launched and striking within the hit's frame; in the hit's frame it
// has struck and is back at its place at once. Five hits take the boss
// from 5 to 0, one point at a time, and it panics with its third lost
// point; the player is never hurt.
TEST_F(GatorFightRunTrace, EveryPointLostIsTheFlyingCoversStrike)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().At("hp"), 5);
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    for (size_t k = 0; k < hits.size(); ++k) {
        const Frame &before = frames[hits[k] - 1], &at = frames[hits[k]];
        EXPECT_EQ(before.At("hp") - at.At("hp"), 1) << "frame " << at.n;
        const bool flying = before.At("ds") == 1;
        EXPECT_TRUE(flying || (before.At("ds") == 0 && before.At("cx") == kCoverX))
            << "the cover flies or hops at its place, frame " << before.n;
        EXPECT_LE(std::abs(before.At("cx") - before.At("gx")), kHalfBody + 16 + (flying ? kFlight : 0))
            << "frame " << before.n;
        EXPECT_NE(before.state, "gator_state_harm") << "a harmed boss takes no damage, frame " << before.n;
        EXPECT_NE(at.At("ds"), 1) << "the strike ends the flight, frame " << at.n;
        EXPECT_EQ(at.At("cx"), kCoverX) << "back at its place, frame " << at.n;
        EXPECT_EQ(at.At("cy"), kCoverY) << "frame " << at.n;
        bool punched = false;
        for (size_t i = k == 0 ? 0 : hits[k - 1]; i < hits[k]; ++i) {
            punched = punched || frames[i].player == "actor_state_punch";
        }
        EXPECT_TRUE(punched) << "the player launched the cover for hit " << k + 1;
    }
    for (const Frame& f : frames) {
        EXPECT_EQ(f.At("panicked"), f.At("hp") < 3 ? 1 : 0) << "frame " << f.n;
        EXPECT_NE(f.player, "tumbo_state_hurt") << "frame " << f.n;
        EXPECT_EQ(f.player.find("dead"), std::string::npos) << "frame " << f.n;
    }
}

// The first strike meets the cannonball over the pit, bouncing up out of
// the slime after the leap; the other four meet the boss idle, just out of
// a harmed bounce: at the player's bank's edge (hits 2 and 3), dropping
// over the pit (hit 4) and on the far bank (hit 5). Each of the first four
// hits harms it for the whole bounce, and it stays idle from the bounce's
// end to the next hit.
TEST_F(GatorFightRunTrace, TheFirstHitCatchesTheCannonballTheOthersTheBossIdleAfterEachBounce)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    const Frame& first = frames[hits[0] - 1];
    EXPECT_EQ(first.state, "gator_state_cannon");
    EXPECT_GT(first.At("gx"), kPlayerBankRight) << "over the pit";
    EXPECT_LT(first.At("gx"), kFarBankLeft) << "over the pit";
    for (size_t k = 1; k < hits.size(); ++k) {
        EXPECT_EQ(frames[hits[k] - 1].state, "gator_state_idle") << "hit " << k + 1;
    }
    for (size_t k : {1, 2}) {
        EXPECT_LT(frames[hits[k] - 1].At("gx") - kHalfBody, kPlayerBankRight) << "on the player's bank, hit " << k + 1;
    }
    EXPECT_GT(frames[hits[3] - 1].At("gx"), kPlayerBankRight) << "over the pit, hit 4";
    EXPECT_LT(frames[hits[3] - 1].At("gx"), kFarBankLeft) << "over the pit, hit 4";
    EXPECT_GT(frames[hits[4] - 1].At("gx") + kHalfBody, kFarBankLeft) << "on the far bank, hit 5";
    for (size_t k = 0; k + 1 < hits.size(); ++k) {
        const size_t end = First(hits[k], [](const Frame& f) { return f.state != "gator_state_harm"; });
        ASSERT_LT(end, frames.size());
        EXPECT_GE(frames[end].n - frames[hits[k]].n, kHarmShown) << "hit " << k + 1;
        EXPECT_LE(frames[end].n - frames[hits[k]].n, kHarmLongest) << "hit " << k + 1;
        EXPECT_EQ(frames[end].state, "gator_state_idle") << "hit " << k + 1;
        // Between the bounce and the next hit it stays idle: no walk, no
        // swim, no push.
        for (size_t i = end; i < hits[k + 1]; ++i) {
            EXPECT_EQ(frames[i].state, "gator_state_idle") << "frame " << frames[i].n;
        }
    }
}

// The fifth hit kills the boss: it is dying for a few frames (the boss
// fight's flag down after each of its dying steps, which start in the
// frame after the hit) and then dead for good; the
// player is in its normal form throughout, so there is no swole form to
// undo.
TEST_F(GatorFightRunTrace, TheFifthHitKillsTheBoss)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    const size_t kill = hits[4];
    EXPECT_EQ(frames[kill].At("hp"), 0);
    EXPECT_EQ(frames[kill].At("gdeath"), 1) << "dying from the killing frame";
    for (size_t i = 0; i < kill; ++i) EXPECT_EQ(frames[i].At("gdeath"), 0) << "frame " << frames[i].n;
    size_t i = kill + 1;
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].At("gdeath"), 1);
    for (; i < frames.size() && frames[i].At("gdeath") == 1; ++i) {
        EXPECT_EQ(frames[i].At("bossfight"), 0) << "frame " << frames[i].n;
    }
    ASSERT_LT(i, frames.size());
    double last = 1;
    for (; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].At("gdeath"), last) << "frame " << frames[i].n;
        last = frames[i].At("gdeath");
    }
    EXPECT_EQ(frames.back().At("gdeath"), 4) << "finished";
    for (const Frame& f : frames) EXPECT_EQ(f.At("swole"), 0) << "frame " << f.n;
}

// The cage hangs at its sequence's first frame until the boss is finished;
// then its sequence plays, once: it comes down 120 px in 60 frames and
// stays down. Only then does the cover, launched over the pit, break it,
// and that break completes the level.
TEST_F(GatorFightRunTrace, TheCageComesDownOnceAfterTheDeathAndTheCoverBreaksIt)
{
    const std::vector<Frame>& frames = Frames();
    const size_t finished = First(0, [](const Frame& f) { return f.At("gdeath") == 4; });
    ASSERT_LT(finished, frames.size());
    // The room's first frame shows the cage where the room placed it; its
    // code then holds the sequence at its first frame.
    const size_t held = First(0, [](const Frame& f) { return f.At("ky") == kCageDown - kCageDrop; });
    ASSERT_LT(held, frames.size());
    const size_t played = First(held, [](const Frame& f) { return std::isnan(f.At("seq")); });
    ASSERT_LT(played, frames.size()) << "the cage never played its sequence";
    EXPECT_EQ(played, finished) << "played as the boss is finished";
    for (size_t i = held; i < played; ++i) {
        EXPECT_EQ(frames[i].At("seq"), -4) << "not played yet, frame " << frames[i].n;
        EXPECT_EQ(frames[i].At("ky"), kCageDown - kCageDrop) << "held, frame " << frames[i].n;
    }
    const size_t down = First(played, [](const Frame& f) { return f.At("ky") == kCageDown; });
    ASSERT_LT(down, frames.size());
    EXPECT_NEAR(static_cast<double>(frames[down].n - frames[played].n), kCageFrames, 2);
    for (size_t i = played + 1; i < frames.size(); ++i) {
        EXPECT_TRUE(std::isnan(frames[i].At("seq"))) << "it keeps the sequence it plays, frame " << frames[i].n;
        EXPECT_GE(frames[i].At("ky"), frames[i - 1].At("ky")) << "never back up, frame " << frames[i].n;
        if (i >= down) {
            EXPECT_EQ(frames[i].At("ky"), kCageDown) << "frame " << frames[i].n;
        }
    }

    const size_t complete = First(0, [](const Frame& f) { return f.At("complete") == 1; });
    ASSERT_LT(complete, frames.size()) << "the level was never completed";
    EXPECT_GT(complete, down) << "complete before the cage was down";
    for (size_t i = 0; i < complete; ++i) EXPECT_EQ(frames[i].At("broken"), 0) << "frame " << frames[i].n;
    EXPECT_EQ(frames[complete].At("broken"), 1) << "the cage's break completes the level";
    const Frame& strike = frames[complete - 1];
    EXPECT_EQ(strike.At("ds"), 1) << "the flying cover breaks it";
    EXPECT_GT(strike.At("cx"), kPlayerBankRight) << "across the pit";
    for (size_t i = complete; i < frames.size(); ++i) EXPECT_EQ(frames[i].At("complete"), 1);
}

} // namespace gator_fight_run

} // namespace replay_test
