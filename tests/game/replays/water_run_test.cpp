// The water room's recorded run, keys only: a dive into the pool, a swim
// dash onto the arc rail that dips into it, ridden up and onto the first
// skimmable surface; skimmed along it and across onto the slanted one and
// flung off its end; a re-entry into the arc surface near the room's end,
// sunk out of through its bottom; a walk back into the pool's side by its
// exit and a swim up and out through its top. Played back headless three
// times, each run gives the committed
// per-frame checksum (over the player, the pool it swims in, the arc rail
// it rides and where along it, and how many drops are about) and end state;
// the committed trace shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh water_run [build folder, default build-asan]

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

namespace water_run {

constexpr const char* kRun = "water_run";
constexpr const char* kRoom = "rm_run_water";

// The instance a reference or an id number names (-4, noone, for neither).
int32_t Named(const kit::Value& v)
{
    if (v.Kind() == KIND_REF) return static_cast<int32_t>(static_cast<uint32_t>(v.v.v64));
    const uint32_t k = v.Kind();
    if (k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64) return v.Int();
    return -4;
}

class WaterRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Water(between); });
    }

    // "water", then the player's pool and arc rail by their names ("none"
    // out of every pool, off every rail), rail_t and the number of drops:
    // pools and rails are named in the order the run first shows them, so
    // that nothing here follows instance numbers.
    std::string Water(const char* between)
    {
        std::string text = "water";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        CInstance* player = InstanceOf("obj_tumbo");
        if (player == nullptr) return text;
        std::string pool = "none", riding = "none";
        double t = 0;
        RunOn(player, [&] {
            const int32_t p = Named(kit::Value::Adopt(Variable(player, "pool_type")));
            if (p >= 0 && InstanceById(p) != nullptr) {
                pool = "pool" + std::to_string(pools_.try_emplace(p, pools_.size()).first->second);
            }
            const int32_t r = Named(kit::Value::Adopt(Variable(player, "torv_rail")));
            if (r >= 0 && InstanceById(r) != nullptr) {
                riding = "rail" + std::to_string(rails_.try_emplace(r, rails_.size()).first->second);
            }
            const kit::Value at = kit::Value::Adopt(Variable(player, "rail_t"));
            if (!at.IsUndefined()) t = at.Real();
        });
        add("pool", pool);
        add("on", riding);
        add("rail_t", replay_run::ShownReal(t));
        add("drops", std::to_string(Instances("obj_water_node").size()));
        return text;
    }

private:
    // The watch runs in the playback's own process: each counts from 0.
    std::map<int32_t, size_t> pools_, rails_;
};

TEST_F(WaterRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(WaterRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(WaterRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// The room holds, up out of the way, a skimmable surface bent into a hump
// round a radius of 10, too tight for a skim line 10 px under its top. Its
// Create says so once and it is left unskimmable; the room then plays on,
// the player walking into it, with nothing in the state going undefined.
TEST_F(WaterRunReplay, ASurfaceTooTightToSkimIsReportedOnceAndTheRoomPlaysOn)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse("30 right down\n150 end\n", &keys, &error)) << error;
    const RunResult run = Record(kRoom, keys, Folder().File("tight.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    size_t said = 0;
    for (size_t at = run.output.find("cannot be skimmed"); at != std::string::npos;
         at = run.output.find("cannot be skimmed", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << run.output;
    ASSERT_FALSE(run.trace.empty());
    for (const std::string& line : run.trace) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            EXPECT_TRUE(word.find("nan") == std::string::npos && word.find("inf") == std::string::npos) << line;
        }
    }
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame: the player's values and state; the pool it
// swims in and the rail it rides.
struct Frame {
    int n = 0;
    std::map<std::string, double> values;
    std::string state, pool = "none", on = "none";
    double At(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? NAN : it->second;
    }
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
            if (word == "|" || word == "water") continue;
            if (word == "cam") { // two values
                words >> value >> value;
                continue;
            }
            if (!(words >> value)) break;
            if (word == "state") {
                f.state = value;
            } else if (word == "pool") {
                f.pool = value;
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

class WaterRunTrace : public TraceSuite<Frame, CommittedFrames> {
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

// The arc rail, the first skimmable surface and the slanted one, by the
// names the run gives them.
constexpr const char* kArcRail = "rail0";
constexpr const char* kFirstSkim = "rail1";
constexpr const char* kSlantedSkim = "rail2";

// The walk off the floor ends in a dive into the pool, and a dash under
// water ends on the arc rail dipping into it: the catch is made from the
// swim, near the rail's start, still in the pool.
TEST_F(WaterRunTrace, TheDiveAndADashUnderWaterCatchTheArcRail)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> swims = Starts("actor_state_swim");
    ASSERT_FALSE(swims.empty());
    EXPECT_EQ(frames[swims[0]].pool, "pool0");
    EXPECT_EQ(frames[swims[0] - 1].state, "actor_state_normal") << "a dive from the walk";
    const std::vector<size_t> rides = Starts("actor_state_grind_torv");
    ASSERT_FALSE(rides.empty());
    const size_t caught = rides[0];
    EXPECT_EQ(frames[caught - 1].state, "actor_state_swim");
    EXPECT_EQ(frames[caught].on, kArcRail);
    EXPECT_LT(frames[caught].At("rail_t"), 8) << "caught near the rail's start";
    EXPECT_GT(frames[caught - 1].At("y"), 200) << "under the pool's top";
}

// The arc rail runs the rider onto the first surface's skim line, which
// carries it across onto the slanted surface laid over its end; the slanted
// one's end flings it. Each hand-over keeps the ride going (no frame off a
// rail between), and the skims throw up spray while they last.
TEST_F(WaterRunTrace, TheRailRunsOntoTheSkimWhichCrossesOntoTheSlantedSurface)
{
    const std::vector<Frame>& frames = Frames();
    std::vector<std::string> ridden;
    size_t maxDrops = 0;
    size_t end = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].on == "none") continue;
        if (ridden.empty() || ridden.back() != frames[i].on) {
            if (!ridden.empty()) {
                EXPECT_EQ(frames[i - 1].on, ridden.back()) << "frame " << frames[i].n;
            }
            ridden.push_back(frames[i].on);
        }
        EXPECT_EQ(frames[i].state, "actor_state_grind_torv") << "frame " << frames[i].n;
        if (frames[i].on != kArcRail) maxDrops = std::max(maxDrops, static_cast<size_t>(frames[i].At("drops")));
        end = i;
    }
    EXPECT_EQ(ridden, (std::vector<std::string>{kArcRail, kFirstSkim, kSlantedSkim}));
    EXPECT_GT(maxDrops, 0u) << "no spray off the skims";
    ASSERT_LT(end + 1, frames.size());
    EXPECT_EQ(frames[end + 1].state, "actor_state_normal") << "flung off the slanted surface's end";
    EXPECT_LT(frames[end + 1].At("vspd"), 0) << "flung upward";
}

// After the fling the player comes down into the arc surface by the room's
// end, water of its own, steers in it and sinks out through its bottom,
// which gives no hop: it leaves still falling, in the normal state.
TEST_F(WaterRunTrace, TheFlungPlayerReentersTheArcSurfaceAndSinksOutThroughItsBottom)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> swims = Starts("actor_state_swim");
    ASSERT_GE(swims.size(), 2u);
    const Frame& back = frames[swims[1]];
    EXPECT_NE(back.pool, "pool0");
    EXPECT_GT(back.At("x"), 800) << "near the room's end";
    size_t out = swims[1];
    while (out < frames.size() && frames[out].state == "actor_state_swim") ++out;
    ASSERT_LT(out, frames.size());
    EXPECT_EQ(frames[out].state, "actor_state_normal");
    EXPECT_GT(frames[out].At("vspd"), 0) << "out through the bottom, still sinking";
    EXPECT_GT(frames[out].At("y"), back.At("y"));
}

// Back on the low floor the player walks left into the pool's side by the
// pool's exit, where the arc rail leaves the water, and is swimming in the
// same pool it dived into; it swims straight up and leaves through the
// pool's top with the hop of plain water (vspd -4), rising above the water.
TEST_F(WaterRunTrace, TheWalkBackEntersThePoolByItsExitAndSwimsOutThroughItsTop)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> swims = Starts("actor_state_swim");
    ASSERT_GE(swims.size(), 3u);
    const size_t in = swims[2];
    const Frame& walking = frames[in - 1];
    EXPECT_EQ(walking.state, "actor_state_normal");
    EXPECT_GT(walking.At("y"), 310) << "on the low floor";
    EXPECT_EQ(walking.At("vspd"), 0);
    EXPECT_LT(walking.At("hspd"), 0) << "walking left";
    EXPECT_EQ(frames[in].pool, "pool0");
    EXPECT_GT(frames[in].At("x"), 464) << "by the pool's right side, where the rail leaves it";
    size_t out = in;
    while (out < frames.size() && frames[out].state == "actor_state_swim") ++out;
    ASSERT_LT(out, frames.size());
    EXPECT_LT(frames[out - 1].At("vspd"), 0) << "swimming up";
    EXPECT_EQ(frames[out].state, "actor_state_normal");
    EXPECT_EQ(frames[out].At("vspd"), -4) << "the hop out of plain water";
    EXPECT_LT(frames[out].At("y"), 212) << "out through the top, not a side";
    double highest = frames[out].At("y");
    for (size_t i = out; i < frames.size() && frames[i].state == "actor_state_normal"; ++i) {
        highest = std::min(highest, frames[i].At("y"));
    }
    EXPECT_LT(highest, 190) << "the hop rises above the water's top";
}

// The run's keys, cut off at that frame when it is not negative.
KeyScript RunKeysUpTo(int64_t end)
{
    KeyScript keys;
    std::string error;
    EXPECT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(kRun, ".keys")), &keys, &error)) << error;
    if (end >= 0) {
        keys.end = end;
        std::erase_if(keys.changes, [&](const KeyChange& c) { return c.frame >= end; });
    }
    return keys;
}

// A number of the end state ("<name> <value>" lines), NaN when it has none.
double EndNumber(const std::string& end, const std::string& name)
{
    for (const std::string& line : SplitLines(end)) {
        if (line.rfind(name + " ", 0) == 0) return std::atof(line.c_str() + name.size() + 1);
    }
    return NAN;
}

// The swimmer is drawn just in front of the level's background, which the
// room's background layer (depth 1000) must be known as: the manager's
// background depth is 10000 until the parallax control reports the room's
// own, and with depth testing on a swimmer drawn at 9999 stays hidden
// behind the opaque background, pool or not. Mid-swim in the pool, the
// frame shows the swimmer's warm body colours about its place, where
// water, bubbles and sky have none.
TEST_F(WaterRunReplay, TheSwimmerShowsInThePool)
{
    KeepLastFrame();
    const RunResult run = Record(kRoom, RunKeysUpTo(230), Folder().File("swim.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(run.screenW) * run.screenH * 4);
    ASSERT_EQ(run.screenW * 144, run.screenH * 256) << "a frame over the level's 256 by 144 view";
    ASSERT_NE(run.endState.find("state actor_state_swim"), std::string::npos) << run.endState;
    const double scale = run.screenW / 256.0;
    const double px = (EndNumber(run.endState, "x") - std::floor(EndNumber(run.endState, "cam_x"))) * scale;
    const double py = (EndNumber(run.endState, "y") - std::floor(EndNumber(run.endState, "cam_y"))) * scale;
    ASSERT_TRUE(px > 80 * scale && px < run.screenW - 16 * scale && py > 16 * scale && py < run.screenH - 16 * scale)
        << "the swimmer is meant to be well inside the view: " << px << ", " << py;
    const auto warm = [&](int32_t sx, int32_t sy) {
        const auto* p = reinterpret_cast<const unsigned char*>(run.screen.data()) + (size_t(sy) * run.screenW + sx) * 4;
        return p[0] > 150 && p[0] > p[2] + 60;
    };
    const int32_t reach = static_cast<int32_t>(14 * scale);
    int shown = 0, around = 0;
    for (int32_t sy = static_cast<int32_t>(py) - reach; sy <= static_cast<int32_t>(py) + reach; ++sy) {
        for (int32_t sx = static_cast<int32_t>(px) - reach; sx <= static_cast<int32_t>(px) + reach; ++sx) {
            shown += warm(sx, sy) ? 1 : 0;
        }
    }
    // The same box 64 view pixels to the left: only pool there.
    for (int32_t sy = static_cast<int32_t>(py) - reach; sy <= static_cast<int32_t>(py) + reach; ++sy) {
        for (int32_t sx = static_cast<int32_t>(px) - 64 * static_cast<int32_t>(scale) - reach;
             sx <= static_cast<int32_t>(px) - 64 * static_cast<int32_t>(scale) + reach; ++sx) {
            around += warm(sx, sy) ? 1 : 0;
        }
    }
    EXPECT_GT(shown, static_cast<int>(60 * scale * scale)) << "the swimmer does not show at " << px << ", " << py;
    EXPECT_EQ(around, 0) << "warm colours in the pool away from the swimmer";
}

// A look at the room for whoever lays it out, run on request only: the
// run's keys up to the frame LANTERNHOP_WATER_FRAME names (the whole run
// when unset), its last frame written as a binary PPM to the file
// LANTERNHOP_WATER_PICTURE names.
TEST_F(WaterRunReplay, DISABLED_Picture)
{
    const char* to = std::getenv("LANTERNHOP_WATER_PICTURE");
    ASSERT_NE(to, nullptr) << "LANTERNHOP_WATER_PICTURE names the picture's file";
    const char* at = std::getenv("LANTERNHOP_WATER_FRAME");
    const KeyScript keys = RunKeysUpTo(at != nullptr ? std::atoll(at) : -1);
    KeepLastFrame();
    const RunResult run = Record(kRoom, keys, Folder().File("picture.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(run.screenW) * run.screenH * 4);
    WriteLastFramePpm(run, to);
}

} // namespace water_run

} // namespace replay_test
