// The blocks room's recorded runs, keys only. In rm_run_blocks: a punch into
// a mirrored island standing on the floor, an up-punch into a ceiling island
// with the parallax block beside it, a jump onto the square bounce block,
// the wedge bounce block and the corner bumper, an up-punch under the island
// one cell too big to bump, the action block punched from below beside its
// crabs and its onion collected, the portcullis opened by its button and the
// three flip walls laid flat by theirs, each button punched on the way. In the race copy rm_run_blocks_race
// (the reactive layer with the race rooms' settings: its own mesh, colours
// fixed by island): the same two islands punched. Played back headless three
// times, each run gives the committed per-frame checksum and end state; the
// committed trace shows each of those things happen.
//
// To make the recordings again (after a change the runs should show, never
// to hide a drift):
//   tests/game/replays/record_run.sh blocks_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace blocks_run {

constexpr const char* kRun = "blocks_run";
constexpr const char* kRoom = "rm_run_blocks";
constexpr const char* kRaceRun = "blocks_race_run";
constexpr const char* kRaceRoom = "rm_run_blocks_race";

class BlocksRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pieces(between); });
    }

    // The room's pieces as "name value" pairs: the reactive layer's running
    // tile and block bumps, its islands' hits and whether its mesh is built;
    // the parallax block's colour; each bounce block's and the bumper's
    // flash and cool-down; the action block's onion and state; the crabs'
    // hits; the portcullis's and the flip walls' closure; the buttons'
    // phases.
    std::string Pieces(const char* between)
    {
        std::string text = "blocks";
        const auto add = [&](const std::string& name, double value) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.6g", value);
            text += std::string(between) + name + " " + shown;
        };
        if (CInstance* react = InstanceOf("obj_block_react")) {
            add("bumps", Length(react, bumps_v));
            add("block_bumps", Length(react, pbs_v));
            add("island_hits", Sum(react, isl_hit_v));
            add("mesh", Number(react, "vb") != -1 ? 1 : 0);
            add("tiles", Tiles(react));
        }
        if (CInstance* parallax = InstanceOf("obj_parallax_block")) {
            add("parallax_next", Number(parallax, "nxt_col"));
            add("parallax_bump", Number(parallax, "bump_ox") + Number(parallax, "bump_oy"));
        }
        const std::vector<CInstance*> bouncers = Instances("obj_bounce_block");
        for (size_t i = 0; i < bouncers.size(); ++i) {
            const std::string name = i == 0 ? "square" : "wedge";
            add(name + "_flash", Number(bouncers[i], "flash"));
            add(name + "_cool", Number(bouncers[i], "cool"));
        }
        if (CInstance* bumper = InstanceOf("obj_corner_bumper")) add("bumper_cool", Number(bumper, "cool"));
        if (CInstance* action = InstanceOf("obj_action_block")) {
            add("action_loaded", Number(action, "loaded"));
            add("action_death", Number(action, "death_state"));
        }
        const std::vector<CInstance*> crabs = Instances("obj_crab");
        for (size_t i = 0; i < crabs.size(); ++i) add("crab" + std::to_string(i) + "_hits", Number(crabs[i], "hits"));
        if (CInstance* gate = InstanceOf("obj_portcullis")) add("portcullis", Number(gate, "t"));
        const std::vector<CInstance*> walls = Instances("obj_flip_wall");
        for (size_t i = 0; i < walls.size(); ++i) add("wall" + std::to_string(i), Number(walls[i], "t"));
        const std::vector<CInstance*> buttons = Instances("obj_button");
        for (size_t i = 0; i < buttons.size(); ++i) {
            add("button" + std::to_string(i), Number(buttons[i], "death_state"));
        }
        return text;
    }

private:
    // 1 when the layer holds a tilemap it reacts with, else 0.
    double Tiles(CInstance* react)
    {
        double on = 0;
        return RunOn(react, [&] { on = kit::Value(tm_v) != kit::Value(-1) ? 1 : 0; }).empty() ? on : NAN;
    }
    double Length(CInstance* instance, const kit::Var& list)
    {
        double n = 0;
        return RunOn(instance, [&] { n = kit::Value(list).ArrayLength(); }).empty() ? n : NAN;
    }
    double Sum(CInstance* instance, const kit::Var& list)
    {
        double sum = 0;
        const std::string error = RunOn(instance, [&] {
            const kit::Value values = list;
            for (int64_t i = 0; i < values.ArrayLength(); ++i) sum += kit::Value(values[kit::Value(i)]).Real();
        });
        return error.empty() ? sum : NAN;
    }
    static inline const kit::Var tm_v{"tm"}, bumps_v{"bumps"}, pbs_v{"pbs"}, isl_hit_v{"isl_hit"};
};

// A committed trace's frames as the pieces' values and the player's state.
struct Frame {
    std::map<std::string, double> pieces;
    std::string state;
    double x = 0;
    // A piece's value; NaN in a frame without it (the title room's).
    double operator[](const std::string& piece) const
    {
        const auto it = pieces.find(piece);
        return it != pieces.end() ? it->second : NAN;
    }
};

std::vector<Frame> CommittedFrames(const std::string& run)
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(run)) {
        Frame f;
        f.pieces = line.Listed("blocks");
        f.state = line.State();
        if (const double x = line.Player("x"); !std::isnan(x)) f.x = x;
        frames.push_back(f);
    }
    return frames;
}

// The least and the largest value a piece showed over the run, and its
// first and last.
struct Span {
    double least = INFINITY, most = -INFINITY, first = NAN, last = NAN;
};

Span SpanOf(const std::vector<Frame>& frames, const std::string& piece)
{
    Span s;
    for (const Frame& f : frames) {
        const auto it = f.pieces.find(piece);
        if (it == f.pieces.end()) continue;
        if (std::isnan(s.first)) s.first = it->second;
        s.last = it->second;
        s.least = std::min(s.least, it->second);
        s.most = std::max(s.most, it->second);
    }
    return s;
}

// What the plain room's run shows frame by frame: the islands hit in the
// layer's plain mode (no island tables, no mesh), the parallax block bumped
// with them, the island one cell past the cap left still under an up-punch,
// each bounce block and the bumper firing, the action block paying its
// onion and wearing its crabs, and the gates opened by their buttons before
// the player passes them.
TEST(BlocksRunTrace, ThePlainRoomsRunHitsIslandsAndBlocksAndPassesTheOpenedGates)
{
    const std::vector<Frame> frames = CommittedFrames(kRun);
    ASSERT_GT(frames.size(), 900u);
    EXPECT_EQ(SpanOf(frames, "tiles").most, 1);
    EXPECT_EQ(SpanOf(frames, "mesh").most, 0) << "no mesh in the plain mode";
    EXPECT_EQ(SpanOf(frames, "island_hits").most, 0) << "no island tables in the plain mode";
    EXPECT_GE(SpanOf(frames, "bumps").most, 1) << "an island bumped";
    EXPECT_GE(SpanOf(frames, "block_bumps").most, 1) << "the parallax block bumped";
    EXPECT_EQ(SpanOf(frames, "parallax_next").most, -1)
        << "next colours are kept in colour mode 1 only: the block's stays at rest";

    // Up-punches under the 65-cell island (x 768-975) start no bump.
    int underCap = 0;
    for (const Frame& f : frames) {
        if (f.state != "actor_state_punch_up" || f.x < 768 || f.x > 975) continue;
        ++underCap;
        EXPECT_EQ(f["bumps"], 0) << "at x " << f.x;
    }
    EXPECT_GT(underCap, 0) << "the run never punched under the big island";

    for (const char* piece : {"square_flash", "wedge_flash", "bumper_cool"}) {
        EXPECT_GT(SpanOf(frames, piece).most, 0) << piece << " never fired";
    }
    int bumped = 0;
    for (const Frame& f : frames) bumped += f.state == "actor_state_bumped";
    EXPECT_GT(bumped, 0);

    const Span loaded = SpanOf(frames, "action_loaded");
    EXPECT_EQ(loaded.first, 1);
    EXPECT_EQ(loaded.last, 0);
    for (const char* crab : {"crab0_hits", "crab1_hits"}) {
        EXPECT_LT(SpanOf(frames, crab).last, SpanOf(frames, crab).first) << crab << " not worn";
    }
    const std::string end = ReadText(CommittedRunFile(kRun, ".end"));
    EXPECT_NE(end.find("\nspawned 1\n"), std::string::npos) << "the action block's onion";

    // Each gate starts shut, and has opened (the portcullis has begun to,
    // which takes its solid away) by the time the player passes it.
    const struct {
        const char* piece;
        double x; // the gate's left side
    } gates[] = {{"portcullis", 1216}, {"wall0", 1312}, {"wall1", 1440}, {"wall2", 1504}};
    for (const auto& gate : gates) {
        const Span t = SpanOf(frames, gate.piece);
        EXPECT_GT(t.first, 0) << gate.piece << " starts open";
        EXPECT_EQ(t.last, 0) << gate.piece;
        bool passed = false;
        for (const Frame& f : frames) {
            if (f.x <= gate.x) continue;
            passed = true;
            EXPECT_LT(f[gate.piece], 1) << gate.piece << " passed shut, at x " << f.x;
            break;
        }
        EXPECT_TRUE(passed) << gate.piece;
    }
    // The portcullis waits for its button: shut while the player stands at it.
    bool waited = false;
    for (const Frame& f : frames) waited = waited || (f.x > 1190 && f.x < 1216 && f["portcullis"] == 1);
    EXPECT_TRUE(waited);
    // Each button starts up, goes down under the player's punch before the
    // player reaches the gates it opens, and stays down.
    const struct {
        const char* button;
        double gate; // the left side of the first gate it opens
    } buttons[] = {{"button0", 1216}, {"button1", 1312}};
    for (const auto& b : buttons) {
        const Span phase = SpanOf(frames, b.button);
        EXPECT_EQ(phase.first, 0) << b.button;
        EXPECT_EQ(phase.last, 2) << b.button << " let up again";
        size_t down = 0;
        while (down < frames.size() && frames[down][b.button] != 2) ++down;
        ASSERT_LT(down, frames.size()) << b.button << " never pressed";
        EXPECT_LT(frames[down].x, b.gate) << b.button;
        // The normal form's punch is its dash.
        bool punched = false;
        for (size_t i = down > 30 ? down - 30 : 0; i < down; ++i) {
            punched = punched || frames[i].state == "actor_state_dash" || frames[i].state == "actor_state_punch";
        }
        EXPECT_TRUE(punched) << b.button << " went down with no punch";
    }
}

// What the race copy's run shows: the layer in the race settings builds its
// mesh and island tables, counts the two islands' hits, bumps higher (4
// pixels in place of 2) and keeps the parallax block's next colour.
TEST(BlocksRunTrace, TheRaceCopysRunHitsTheIslandsWithTheRaceSettings)
{
    const std::vector<Frame> frames = CommittedFrames(kRaceRun);
    const std::vector<Frame> plain = CommittedFrames(kRun);
    ASSERT_GT(frames.size(), 200u);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(SpanOf(frames, "tiles").most, 1);
    EXPECT_EQ(SpanOf(frames, "mesh").last, 1);
    EXPECT_EQ(SpanOf(frames, "island_hits").last, 2);
    EXPECT_GE(SpanOf(frames, "bumps").most, 1);
    EXPECT_GE(SpanOf(frames, "block_bumps").most, 1);
    EXPECT_EQ(SpanOf(plain, "parallax_bump").least, -2);
    EXPECT_EQ(SpanOf(frames, "parallax_bump").least, -4);
    const Span next = SpanOf(frames, "parallax_next");
    EXPECT_NE(next.first, next.last) << "the block's next colour moves on with its hit";
}

TEST_F(BlocksRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Level);
}

TEST_F(BlocksRunReplay, TheRaceCopysThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRaceRun, kRaceRoom, RunWatch::Level);
}

TEST(BlocksRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
    ExpectRecordingHoldsItsKeyScript(kRaceRun);
}

// Makes the recordings (see the top of this file); run on request only.
TEST_F(BlocksRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRaceRun, kRaceRoom, RunWatch::Level);
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRoom, RunWatch::Level);
}

} // namespace blocks_run

} // namespace replay_test
