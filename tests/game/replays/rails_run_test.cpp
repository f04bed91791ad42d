// The rail room's recorded run, keys only: a ground pound onto the straight
// rail on its one-way platform, ground along and off its end; the button
// punched, which sends the moving rail out to its far end; a ground pound
// onto the moving rail there, ground along it and handed over onto the
// straight arc rail level with it; that rail's end leads into the loop,
// ridden round until the arc rail laid across it takes the rider off
// downwards, and flung off that rail's end; a ground pound onto the half
// circle, ridden over and down and flung off its foot; a ground pound onto
// the powerline, ridden up its far half and flung onto the wrecking ball
// hanging beyond it. Played back headless three times, each run gives the
// committed per-frame checksum (over the player, the rail it rides and where
// along it, the button and every rail's travel) and end state; the
// committed trace shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh rails_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace rails_run {

constexpr const char* kRun = "rails_run";
constexpr const char* kRoom = "rm_run_rails";

constexpr int32_t kButton = 123011;

// The instance a reference or an id number names (-4, noone, for neither).
int32_t Named(const kit::Value& v)
{
    if (v.Kind() == KIND_REF) return static_cast<int32_t>(static_cast<uint32_t>(v.v.v64));
    const uint32_t k = v.Kind();
    if (k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64) return v.Int();
    return -4;
}

class RailsRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Rails(between); });
    }

    // "rails", then the player's rail by its name ("none" off every arc
    // rail) and rail_t, the button's phase, and each rail's travel as
    // "rail<k> <percent>": rails are named in the order the run first shows
    // them, so that nothing here follows instance numbers.
    std::string Rails(const char* between)
    {
        std::string text = "rails";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        const std::vector<CInstance*> rails = Instances("obj_rail");
        for (CInstance* rail : rails) names_.try_emplace(rail->m_ID, names_.size());
        if (CInstance* player = InstanceOf("obj_tumbo")) {
            std::string riding = "none";
            double t = 0;
            RunOn(player, [&] {
                const kit::Value r = kit::Value::Adopt(Variable(player, "torv_rail"));
                const auto it = names_.find(Named(r));
                if (it != names_.end()) riding = "rail" + std::to_string(it->second);
                const kit::Value at = kit::Value::Adopt(Variable(player, "rail_t"));
                if (!at.IsUndefined()) t = at.Real();
            });
            add("on", riding);
            add("rail_t", replay_run::ShownReal(t));
        }
        if (CInstance* button = InstanceById(kButton)) add("button", replay_run::ShownReal(Number(button, "death_state")));
        for (CInstance* rail : rails) {
            add("rail" + std::to_string(names_[rail->m_ID]), replay_run::ShownReal(Number(rail, "percent")));
        }
        return text;
    }

private:
    // The watch runs in the playback's own process: each counts from 0.
    std::map<int32_t, size_t> names_;
};

TEST_F(RailsRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(RailsRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RailsRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The rails by the names the run gives them, in the room's order (the
// first, rail0, is the rail on the one-way platform).
constexpr const char* kMovingRail = "rail1";
constexpr const char* kLevelArc = "rail2";
constexpr const char* kLoop = "rail3";
constexpr const char* kAcross = "rail4";
constexpr const char* kHalfCircle = "rail5";
constexpr const char* kPowerline = "rail6";
// The loop's length (a full circle of radius 48); a rider is 22 px off
// the rail, on a straight rail's top; the moving rail's top and its far
// end's span; its travel of one second, and its return at half speed.
constexpr double kLoopLength = 2 * 3.14159265358979 * 48, kRideOffset = 22, kRailTop = 176;
constexpr double kFarLeft = 432, kFarRight = 496;
constexpr double kStepOut = 1.0 / 60, kStepBack = 0.5 / 60, kWait = 120;
// A fling at full speed is about 7.2 px a frame.
constexpr double kFling = 7.2111;

// A committed trace's frame: the player's values and state; the rail it
// rides and where; the button's phase; each rail's travel.
struct Frame {
    int n = 0;
    std::map<std::string, double> values;
    std::string state, on = "none";
    double At(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? NAN : it->second;
    }
    bool Grinding() const { return state == "actor_state_grind" || state == "actor_state_grind_torv"; }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(kRun, ".trace")))) {
        Frame f;
        std::istringstream words(line);
        words >> f.n;
        std::string word, value;
        while (words >> word) {
            if (word == "|" || word == "rails") continue;
            if (word == "cam") { // two values
                words >> value >> value;
                continue;
            }
            if (!(words >> value)) break;
            if (word == "state") {
                f.state = value;
            } else if (word == "on") {
                f.on = value;
            } else {
                f.values[word] = std::atof(value.c_str());
            }
        }
        if (!std::isnan(f.At("x"))) frames.push_back(f);
    }
    return frames;
}

class RailsRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The frames (indices) in which the player's state becomes that state.
    std::vector<size_t> Starts(const std::string& state) const
    {
        std::vector<size_t> out;
        for (size_t i = 1; i < Frames().size(); ++i) {
            if (Frames()[i].state == state && Frames()[i - 1].state != state) out.push_back(i);
        }
        return out;
    }
};

// Every ground pound of the run ends on a rail in the frame it stops: the
// first two on straight rails (the rail on the one-way platform, then the
// moving rail at its far end), each ridden from its top; the third, in the
// air, on the half circle and the last on the powerline, both arc rails.
TEST_F(RailsRunTrace, EachGroundPoundEndsOnARail)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> pounds = Starts("actor_state_ground_pound");
    ASSERT_EQ(pounds.size(), 4u);
    std::vector<std::string> caught;
    for (const size_t p : pounds) {
        size_t end = p;
        while (end < frames.size() && frames[end].state == "actor_state_ground_pound") ++end;
        ASSERT_LT(end, frames.size());
        const Frame& f = frames[end];
        EXPECT_TRUE(f.Grinding()) << "the pound at frame " << frames[p].n << " ended in " << f.state;
        caught.push_back(f.state == "actor_state_grind" ? "straight" : f.on);
        if (f.state == "actor_state_grind") {
            EXPECT_EQ(f.At("y"), kRailTop - kRideOffset) << "frame " << f.n;
        }
    }
    EXPECT_EQ(caught, (std::vector<std::string>{"straight", "straight", kHalfCircle, kPowerline}));
    const Frame& onOwp = frames[pounds[0]];
    EXPECT_GE(onOwp.At("x"), 80);
    EXPECT_LE(onOwp.At("x"), 144) << "over the rail on the one-way platform";
    const Frame& onMoving = frames[pounds[1]];
    EXPECT_EQ(onMoving.At(kMovingRail), 1) << "the moving rail waits at its far end";
    EXPECT_GE(onMoving.At("x"), kFarLeft);
    EXPECT_LE(onMoving.At("x"), kFarRight);
}

// The punch presses the button; while it is down the moving rail runs out,
// a sixtieth of its travel a frame (after one step the old way), to its far
// end, waits there its two
// seconds and comes back at half speed; before the press it never stirs.
TEST_F(RailsRunTrace, TheButtonSendsTheMovingRailOutAndItComesBackAfterItsWait)
{
    const std::vector<Frame>& frames = Frames();
    size_t down = frames.size();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].At("button") == 2) {
            down = i;
            break;
        }
    }
    ASSERT_LT(down, frames.size()) << "the button was never pressed";
    bool punched = false;
    for (size_t i = 0; i < down; ++i) punched = punched || frames[i].state == "actor_state_punch";
    EXPECT_TRUE(punched);
    size_t moved = 0;
    while (moved < frames.size() && frames[moved].At(kMovingRail) == 0) ++moved;
    ASSERT_LT(moved, frames.size());
    EXPECT_GE(moved, down) << "it stirred before the button was down";
    EXPECT_LE(moved, down + 1) << "the button's update, then the rail's";
    // The first step with the signal on still goes the way the rail was
    // last sent, back from its start, before the trigger turns it.
    EXPECT_NEAR(frames[moved].At(kMovingRail), -kStepOut, 1e-9);
    size_t i = moved;
    while (i + 1 < frames.size() && frames[i].At(kMovingRail) < 1) {
        const double step = frames[i + 1].At(kMovingRail) - frames[i].At(kMovingRail);
        EXPECT_NEAR(step, kStepOut, 1e-9) << "frame " << frames[i + 1].n;
        ++i;
    }
    ASSERT_EQ(frames[i].At(kMovingRail), 1) << "it reached its far end";
    size_t held = 0;
    while (i < frames.size() && frames[i].At(kMovingRail) == 1) {
        ++held;
        ++i;
    }
    ASSERT_LT(i, frames.size()) << "it never came back";
    EXPECT_GE(static_cast<double>(held), kWait);
    EXPECT_LE(static_cast<double>(held), kWait + 2);
    // Coming back it moves half as fast, while it updates at all: out of
    // the view it rests.
    for (; i < frames.size(); ++i) {
        const double step = frames[i].At(kMovingRail) - frames[i - 1].At(kMovingRail);
        if (step != 0) {
            EXPECT_NEAR(step, -kStepBack, 1e-9) << "frame " << frames[i].n;
        }
    }
    EXPECT_LT(frames.back().At(kMovingRail), 1);
}

// The grinder running off the moving rail's end is handed over onto the
// straight arc rail level with it, keeping its height; that rail's end hands
// it on into the loop at the loop's start.
TEST_F(RailsRunTrace, TheGrinderIsHandedOverFromTheMovingRailOntoTheLevelArcRailAndIntoTheLoop)
{
    const std::vector<Frame>& frames = Frames();
    size_t over = frames.size();
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i - 1].state == "actor_state_grind" && frames[i].state == "actor_state_grind_torv") over = i;
    }
    ASSERT_LT(over, frames.size()) << "no hand-over from a straight rail";
    EXPECT_EQ(frames[over].on, kLevelArc);
    EXPECT_EQ(frames[over].At("y"), frames[over - 1].At("y"));
    EXPECT_EQ(frames[over].At(kMovingRail), 1);
    size_t into = over;
    while (into < frames.size() && frames[into].on == kLevelArc) ++into;
    ASSERT_LT(into, frames.size());
    EXPECT_EQ(frames[into].on, kLoop);
    EXPECT_EQ(frames[into].state, "actor_state_grind_torv");
    EXPECT_LT(frames[into].At("rail_t"), 8) << "onto the loop at its start";
}

// The loop is ridden round, its top upside down, and left in the middle of
// its length, not at its end, onto the arc rail laid across it: the
// crossing keeps the speed and the state.
TEST_F(RailsRunTrace, TheLoopIsRiddenRoundAndLeftAcrossOntoTheRailLaidOverIt)
{
    const std::vector<Frame>& frames = Frames();
    size_t cross = frames.size();
    double highest = 1e9;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].on == kLoop) highest = std::min(highest, frames[i].At("y"));
        if (frames[i - 1].on == kLoop && frames[i].on == kAcross) cross = i;
    }
    ASSERT_LT(cross, frames.size()) << "never left the loop onto the rail across it";
    const Frame &before = frames[cross - 1], &after = frames[cross];
    EXPECT_EQ(after.state, "actor_state_grind_torv");
    EXPECT_GT(before.At("rail_t"), 0.75 * kLoopLength) << "ridden round most of the way";
    EXPECT_LT(before.At("rail_t"), kLoopLength - 2) << "left across, before the loop's end";
    EXPECT_LT(highest, kRailTop - 96 + kRideOffset + 1) << "over the loop's top";
    const double speed = std::hypot(before.At("hspd"), before.At("vspd"));
    EXPECT_NEAR(std::hypot(after.At("hspd"), after.At("vspd")), speed, 0.5);
}

// Each arc rail the run leaves by its end flings the rider at about full
// fling speed into the air, three times; no rail is left otherwise.
TEST_F(RailsRunTrace, TheArcRailsEndsFlingTheRider)
{
    const std::vector<Frame>& frames = Frames();
    std::vector<std::string> flung;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i - 1].state != "actor_state_grind_torv" || frames[i].state == "actor_state_grind_torv") continue;
        EXPECT_EQ(frames[i].state, "actor_state_normal") << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].on, "none");
        EXPECT_GT(std::hypot(frames[i].At("hspd"), frames[i].At("vspd")), 0.9 * kFling) << "frame " << frames[i].n;
        flung.push_back(frames[i - 1].on);
    }
    EXPECT_EQ(flung, (std::vector<std::string>{kAcross, kHalfCircle, kPowerline}));
}

// A look at the room for whoever lays it out, run on request only: the
// run's keys up to the frame LANTERNHOP_RAILS_FRAME names (the whole run
// when unset), its last frame written as a binary PPM to the file
// LANTERNHOP_RAILS_PICTURE names.
TEST_F(RailsRunReplay, DISABLED_Picture)
{
    const char* to = std::getenv("LANTERNHOP_RAILS_PICTURE");
    ASSERT_NE(to, nullptr) << "LANTERNHOP_RAILS_PICTURE names the picture's file";
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(kRun, ".keys")), &keys, &error)) << error;
    if (const char* at = std::getenv("LANTERNHOP_RAILS_FRAME")) {
        keys.end = std::atoll(at);
        std::erase_if(keys.changes, [&](const KeyChange& c) { return c.frame >= keys.end; });
    }
    KeepLastFrame();
    const RunResult run = Record(kRoom, keys, Folder().File("picture.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(run.screenW) * run.screenH * 4);
    WriteLastFramePpm(run, to);
}

} // namespace rails_run

} // namespace replay_test
