// The tutorial's rooms and the test burrow as the game ships them, each a
// recorded run, keys only, from the developer jump into the room: in
// rm_w0_l1_02 and oldburrow the player walks to the exit opening, pounds
// into it and digs down to the exit, whose fade leads into the exit's room
// (room 16, the first level's second zone; rm_shrewy). The other three
// tutorial rooms place no exit (none of their units is one, and an exit
// without its unit would lead into room 16, out of the level): their runs
// cross the room to its far end, past every piece the room places. Played
// back headless three times from one seed, each run gives the committed
// per-frame checksum (over the player, the camera and the room) and end
// state; the committed traces show each room left by its exit, or crossed.
//
// To make a recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh <run> [build folder, default build-asan]
// with <run> one of w0_l0_00_run, w0_l0_01_run, w0_l1_02_run, w0_l3_00_run,
// oldburrow_run.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace tutorial_runs {

struct TutorialRun {
    const char* run;
    const char* room;
    const char* next;  // the room its exit leads into, or null for a room without one
    double roomWidth;  // the room's width, for a run that crosses it
};

constexpr TutorialRun kW0L0_00{"w0_l0_00_run", "rm_w0_l0_00", nullptr, 2048};
constexpr TutorialRun kW0L0_01{"w0_l0_01_run", "rm_w0_l0_01", nullptr, 2048};
constexpr TutorialRun kW0L1_02{"w0_l1_02_run", "rm_w0_l1_02", "rm_w1_l1_01", 2048};
constexpr TutorialRun kW0L3_00{"w0_l3_00_run", "rm_w0_l3_00", nullptr, 2048};
constexpr TutorialRun kOldburrow{"oldburrow_run", "oldburrow", "rm_shrewy", 640};
constexpr TutorialRun kRuns[] = {kW0L0_00, kW0L0_01, kW0L1_02, kW0L3_00, kOldburrow};

// The view's width in these rooms: a run that crosses a room ends with the
// player on its last screen.
constexpr double kViewWidth = 256;

class TutorialRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        // Where the run is: the room the player crosses or leaves.
        WatchAlso([this](const char* between) { return std::string("room") + between + CurrentRoomName(); });
    }
    void Expect(const TutorialRun& r) { ExpectCommittedRun(r.run, r.room, RunWatch::Player); }
    void Record(const TutorialRun& r) { RecordCommittedRun(r.run, r.room, RunWatch::Player); }
};

// A suite per room, so that the rooms' playbacks run side by side.
class W0L0_00RunReplay : public TutorialRunReplay {};
class W0L0_01RunReplay : public TutorialRunReplay {};
class W0L1_02RunReplay : public TutorialRunReplay {};
class W0L3_00RunReplay : public TutorialRunReplay {};
class OldburrowRunReplay : public TutorialRunReplay {};

TEST_F(W0L0_00RunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState) { Expect(kW0L0_00); }
TEST_F(W0L0_01RunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState) { Expect(kW0L0_01); }
TEST_F(W0L1_02RunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState) { Expect(kW0L1_02); }
TEST_F(W0L3_00RunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState) { Expect(kW0L3_00); }
TEST_F(OldburrowRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState) { Expect(kOldburrow); }

TEST(TutorialRunRecording, EachHoldsItsKeyScriptsKeysAndNothingElse)
{
    for (const TutorialRun& r : kRuns) {
        SCOPED_TRACE(r.run);
        ExpectRecordingHoldsItsKeyScript(r.run);
    }
}

// Make the recordings (see the top of this file); run on request only.
TEST_F(W0L0_00RunReplay, DISABLED_Record) { Record(kW0L0_00); }
TEST_F(W0L0_01RunReplay, DISABLED_Record) { Record(kW0L0_01); }
TEST_F(W0L1_02RunReplay, DISABLED_Record) { Record(kW0L1_02); }
TEST_F(W0L3_00RunReplay, DISABLED_Record) { Record(kW0L3_00); }
TEST_F(OldburrowRunReplay, DISABLED_Record) { Record(kOldburrow); }

// ---- what the runs show ------------------------------------------------------------------------

// Each run reaches its room, with the player in it, and never loses a life on
// the way. A room with an exit is left once, into the exit's room, in the
// frame after the player dug into the exit; a room without one is never
// left, and the player ends on its last screen.
TEST(TutorialRunTrace, EachRoomIsLeftByItsExitOrCrossedToItsEnd)
{
    for (const TutorialRun& r : kRuns) {
        SCOPED_TRACE(r.run);
        const std::vector<TraceLine> trace = CommittedTrace(r.run);
        // The boot's frames come first, up to the jump into the room.
        size_t start = 0;
        while (start < trace.size() && trace[start].Section("room") != r.room) ++start;
        ASSERT_LT(start, trace.size()) << "the run never reached its room";
        EXPECT_FALSE(std::isnan(trace[start].Player("x"))) << "the room's player is there from its first frame";

        size_t left = trace.size();
        for (size_t i = start; i < trace.size(); ++i) {
            EXPECT_EQ(trace[i].State().find("tumbo_state_dead"), std::string::npos) << "frame " << trace[i].frame;
            const bool inRoom = trace[i].Section("room") == r.room;
            if (left == trace.size() && !inRoom) left = i;
            if (left < trace.size()) {
                EXPECT_FALSE(inRoom) << "back in the room at frame " << trace[i].frame;
            }
        }

        if (r.next == nullptr) {
            EXPECT_EQ(left, trace.size()) << "the room without an exit was left at frame " << trace[left].frame;
            EXPECT_GE(trace.back().Player("x"), r.roomWidth - kViewWidth) << "the player ends on the room's last screen";
            continue;
        }
        ASSERT_LT(left, trace.size()) << "the room was never left";
        EXPECT_EQ(trace[left].Section("room"), r.next) << "frame " << trace[left].frame;
        EXPECT_EQ(trace.back().Section("room"), r.next);
        // The exit's fade runs while the player digs on: the last frame in
        // the room shows the dig that reached the exit.
        EXPECT_EQ(trace[left - 1].State(), "tumbo_state_exit_dig") << "frame " << trace[left - 1].frame;
        // The player pounded into the opening and dug: the dig starts after
        // a pound, in the room.
        size_t pound = left;
        for (size_t i = start; i < left; ++i) {
            if (trace[i].State() == "actor_state_ground_pound") {
                pound = i;
                break;
            }
        }
        ASSERT_LT(pound, left) << "no pound before the exit";
        for (size_t i = pound; i < left; ++i) {
            if (trace[i].State() == "tumbo_state_exit_dig") break;
            EXPECT_EQ(trace[i].Section("room"), r.room);
        }
    }
}

} // namespace tutorial_runs

} // namespace replay_test
