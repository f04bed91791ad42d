// The cannon room's recorded run: a shot from the still cannon, caught in
// flight by the travelling cannon (while another cannon rises on its bus),
// fired from there down into a hole and dug out through another, swallowed
// by the slime cannon and shot up by it, then through the camera zones of
// each kind into the lock zone; keys only. Played back headless three
// times, each run gives the committed per-frame checksums and end state.
// The committed trace, which those playbacks repeat, is then read for what
// the run must show, so that a recording that misses a cannon or a zone
// fails here rather than passing on its own checksums.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh cannon_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace cannon_run {

constexpr const char* kRun = "cannon_run";
constexpr const char* kRoom = "rm_run_cannon";

// The room's placed instances the run meets.
constexpr int32_t kStill = 127001, kTravelling = 127002, kSwinging = 127003, kOnBus = 127004, kSlime = 127005;
constexpr int32_t kLookFirst = 127032, kLookSecond = 127035, kBlended = 127033,
                  kLockZone = 127034;
// The directional hole the travelling cannon fires into, the hole the dig
// leaves by; the travelling cannon's leg.
constexpr double kDiveHoleX = 456, kExitHoleX = 536, kLegStart = 200, kLegEnd = 328;

class CannonRunReplay : public ReplayGame {};

TEST_F(CannonRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Cannon);
}

TEST(CannonRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(CannonRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Cannon);
}

// ---- what the run shows ------------------------------------------------------------------------

struct Cannon {
    double x = 0, y = 0, angle = 0;
    bool loaded = false;
    int step = -1;  // the launch step, -1 when no launch runs
    int hold = -1;  // a slime cannon's catch_timr
};

// One frame of the trace, as cannon_run_watch.cpp writes it.
struct Frame {
    int64_t n = 0;
    double x = 0, y = 0, hspd = 0, vspd = 0;
    std::string state;
    double margins[4] = {0, 0, 0, 0};
    std::map<int32_t, Cannon> cannons;
    std::map<int32_t, double> weights; // the lock and blended zones' shares
    std::map<int32_t, int> slides;     // the look-at zones' states
};

double Number(const std::string& word)
{
    return word == "undefined" ? std::nan("") : std::stod(word);
}

Frame ParseFrame(const std::string& line)
{
    Frame f;
    std::istringstream in(line);
    std::string word;
    in >> f.n;
    Cannon* last = nullptr; // the cannon a "catch" belongs to
    const auto next = [&] {
        in >> word;
        return Number(word);
    };
    while (in >> word) {
        if (word == "x") {
            f.x = next();
        } else if (word == "y") {
            f.y = next();
        } else if (word == "hspd") {
            f.hspd = next();
        } else if (word == "vspd") {
            f.vspd = next();
        } else if (word == "state") {
            in >> f.state;
        } else if (word == "dz") {
            for (double& m : f.margins) m = next();
        } else if (word == "cannon") {
            int32_t id = 0;
            std::string cx, cy, angle, loaded, step;
            in >> id >> cx >> cy >> angle >> loaded >> step;
            last = &f.cannons[id];
            last->x = Number(cx);
            last->y = Number(cy);
            last->angle = Number(angle);
            last->loaded = loaded == "true";
            last->step = step == "-" ? -1 : static_cast<int>(Number(step));
        } else if (word == "catch") {
            const double hold = next();
            if (last != nullptr) last->hold = static_cast<int>(hold);
        } else if (word == "lock" || word == "blend") {
            int32_t id = 0;
            in >> id >> word;
            f.weights[id] = Number(word);
        } else if (word == "lookat") {
            int32_t id = 0;
            in >> id >> word;
            f.slides[id] = static_cast<int>(Number(word));
            in >> word; // its step count
        }
    }
    return f;
}

// The committed trace, read once for every test below.
class CannonRunStory : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        frames_ = new std::vector<Frame>();
        // The room's frames: the title room's first few have no cannons.
        for (const std::string& line : SplitLines(ReadText(CommittedRunFile(kRun, ".trace")))) {
            Frame f = ParseFrame(line);
            if (f.cannons.count(kSlime) != 0) frames_->push_back(std::move(f));
        }
    }
    static void TearDownTestSuite()
    {
        delete frames_;
        frames_ = nullptr;
    }
    void SetUp() override { ASSERT_GT(Frames().size(), 100u) << "no committed trace"; }

    static const std::vector<Frame>& Frames() { return *frames_; }
    // The index of the first frame from `from` on that holds, or -1.
    template <class Test>
    static int64_t First(const Test& test, int64_t from = 0)
    {
        for (size_t i = static_cast<size_t>(from); i < Frames().size(); ++i) {
            if (test(Frames()[i])) return static_cast<int64_t>(i);
        }
        return -1;
    }
    // The frame in which the cannon's shot leaves (its launch step 11), from
    // `from` on.
    static int64_t ShotOf(int32_t cannon, int64_t from = 0)
    {
        return First([&](const Frame& f) { return f.cannons.count(cannon) && f.cannons.at(cannon).step == 11; }, from);
    }
    // The first frame from `from` on in another state than that frame's.
    static int64_t StateEnd(int64_t from)
    {
        const std::string state = Frames()[static_cast<size_t>(from)].state;
        return First([&](const Frame& f) { return f.state != state; }, from);
    }
    static const Frame& At(int64_t i) { return Frames().at(static_cast<size_t>(i)); }

private:
    static std::vector<Frame>* frames_;
};

std::vector<Frame>* CannonRunStory::frames_ = nullptr;

TEST_F(CannonRunStory, TheStillCannonTakesThePlayerInAndShootsAlongItsBarrel)
{
    const int64_t in = First([](const Frame& f) { return f.cannons.at(kStill).loaded; });
    ASSERT_GT(in, 0);
    EXPECT_EQ(At(in).state, "actor_state_cannon");
    EXPECT_EQ(At(in - 1).state, "actor_state_normal") << "the player walks or falls in";
    const int64_t shot = ShotOf(kStill);
    ASSERT_GT(shot, in);
    EXPECT_EQ(At(shot).state, "actor_state_cannon_ball");
    // fire_speed 5 along 45 degrees, up and to the right.
    EXPECT_NEAR(At(shot).hspd, 5 * std::cos(M_PI / 4), 1e-5);
    EXPECT_NEAR(At(shot).vspd, -5 * std::sin(M_PI / 4), 1e-5);
    for (const Frame& f : Frames()) {
        const Cannon& still = f.cannons.at(kStill);
        ASSERT_EQ(still.x, 112) << "frame " << f.n;
        ASSERT_EQ(still.y, 304) << "frame " << f.n;
        ASSERT_EQ(still.angle, 45) << "frame " << f.n;
    }
}

TEST_F(CannonRunStory, TheTravellingCannonCatchesTheFlightAndCarriesThePlayer)
{
    const int64_t shot = ShotOf(kStill);
    ASSERT_GT(shot, 0);
    const int64_t caught = StateEnd(shot);
    ASSERT_GT(caught, shot);
    EXPECT_EQ(At(caught).state, "actor_state_cannon") << "the flight ends in a cannon, nowhere else";
    EXPECT_TRUE(At(caught).cannons.at(kTravelling).loaded);
    EXPECT_GT(caught - shot, 10) << "no catch in a flight's first 10 frames";
    // Carried: the player keeps to the cannon as it goes on along its leg,
    // where the cannon was when the player's update ran (before the cannon's
    // travel in the same frame).
    const int64_t fired = ShotOf(kTravelling, caught);
    ASSERT_GT(fired, caught);
    double moved = 0;
    for (int64_t i = caught + 1; i < fired; ++i) {
        const Cannon& was = At(i - 1).cannons.at(kTravelling);
        if (!At(i).cannons.at(kTravelling).loaded) continue;
        EXPECT_EQ(At(i).x, was.x) << "frame " << At(i).n;
        EXPECT_EQ(At(i).y, was.y) << "frame " << At(i).n;
        moved = std::max(moved, was.x - At(caught).x);
    }
    EXPECT_GT(moved, 5) << "the cannon travelled while it held the player";
    // The leg stays between its ends over the whole run.
    for (const Frame& f : Frames()) {
        ASSERT_GE(f.cannons.at(kTravelling).x, kLegStart - 1e-6) << "frame " << f.n;
        ASSERT_LE(f.cannons.at(kTravelling).x, kLegEnd + 1e-6) << "frame " << f.n;
    }
}

TEST_F(CannonRunStory, TheCannonOnTheTravellingCannonsBusRisesOnlyOnceThePlayerIsIn)
{
    const int64_t caught = First([](const Frame& f) { return f.cannons.at(kTravelling).loaded; });
    ASSERT_GT(caught, 0);
    for (int64_t i = 0; i <= caught; ++i) EXPECT_EQ(At(i).cannons.at(kOnBus).y, 96) << "frame " << At(i).n;
    double top = 96;
    for (const Frame& f : Frames()) top = std::min(top, f.cannons.at(kOnBus).y);
    EXPECT_LT(top, 96 - 16) << "the cannon on the bus went up its leg";
}

TEST_F(CannonRunStory, TheTravellingCannonsShotDivesIntoTheHoleAndTheDigLeavesByTheOther)
{
    const int64_t fired = ShotOf(kTravelling);
    ASSERT_GT(fired, 0);
    EXPECT_EQ(At(fired).state, "actor_state_cannon_ball");
    EXPECT_GT(At(fired).vspd, 0) << "aimed down, at the holes";
    const int64_t dive = StateEnd(fired);
    ASSERT_GT(dive, fired);
    EXPECT_EQ(At(dive).state, "actor_state_dig") << "the flight goes straight into the ground";
    EXPECT_EQ(At(dive).x, kDiveHoleX) << "through the directional hole";
    const int64_t out = StateEnd(dive);
    ASSERT_GT(out, dive);
    EXPECT_EQ(At(out).state, "actor_state_dash") << "the dig ends through a hole";
    EXPECT_EQ(At(out).x, kExitHoleX);
}

TEST_F(CannonRunStory, TheSlimeCannonFollowsSwallowsAndFiresByItself)
{
    const int64_t caught = First([](const Frame& f) { return f.cannons.at(kSlime).hold >= 0; });
    ASSERT_GT(caught, 0);
    EXPECT_NE(At(caught - 1).state, "actor_state_cannon_ball") << "a catch, not the end of a flight";
    EXPECT_EQ(At(caught).state, "actor_state_cannon");
    EXPECT_EQ(At(caught).cannons.at(kSlime).hold, 30) << "catch_wait 0.5 s";
    EXPECT_EQ(At(caught).x, At(caught).cannons.at(kSlime).x);
    EXPECT_NE(At(caught).cannons.at(kSlime).x, At(0).cannons.at(kSlime).x) << "it followed the player first";
    // The shot comes by itself: no action press between the catch and it.
    const int64_t shot = ShotOf(kSlime, caught);
    ASSERT_GT(shot, caught);
    EXPECT_EQ(At(shot).state, "actor_state_cannon_ball");
    EXPECT_EQ(At(shot).vspd, -3.5) << "straight up at its fire_speed";
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(kRun, ".keys")), &keys, &error)) << error;
    int64_t enter_room = 0;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(kRun, ".end")))) {
        if (line.rfind("room_frame ", 0) == 0) enter_room = std::stoll(line.substr(11));
    }
    ASSERT_GT(enter_room, 0);
    for (const KeyChange& change : keys.changes) {
        // A change the script makes at its frame f reaches the game in frame
        // f + the room's first frame + 2.
        const int64_t seen = change.frame + enter_room + 2;
        if (change.key == 'X' && change.down) {
            EXPECT_FALSE(seen >= At(caught).n && seen <= At(shot).n) << "an action press at script frame " << change.frame;
        }
    }
    // The slime cannon never turns.
    for (const Frame& f : Frames()) ASSERT_EQ(f.cannons.at(kSlime).angle, 90) << "frame " << f.n;
}

TEST_F(CannonRunStory, OnlyTheCannonsThePlayerUsedFired)
{
    std::map<std::string, std::string> end;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(kRun, ".end")))) {
        const size_t cut = line.rfind(' ');
        if (cut != std::string::npos) end[line.substr(0, cut)] = line.substr(cut + 1);
    }
    const struct {
        int32_t cannon;
        const char* shots;
    } cases[] = {{kStill, "1"}, {kTravelling, "1"}, {kSwinging, "0"}, {kOnBus, "0"}, {kSlime, "1"}};
    for (const auto& c : cases) EXPECT_EQ(end["shots " + std::to_string(c.cannon)], c.shots) << c.cannon;
    EXPECT_EQ(end["state"], "actor_state_normal");
    EXPECT_EQ(end["lock " + std::to_string(kLockZone)], "1") << "the run ends in the lock zone at full weight";
}

TEST_F(CannonRunStory, TheSwingingCannonSwingsOverItsArc)
{
    double low = 360, high = 0;
    for (const Frame& f : Frames()) {
        low = std::min(low, f.cannons.at(kSwinging).angle);
        high = std::max(high, f.cannons.at(kSwinging).angle);
    }
    EXPECT_NEAR(low, 30, 1.5);
    EXPECT_NEAR(high, 150, 1.5);
}

TEST_F(CannonRunStory, TheShiftZoneShiftsTheDeadZoneWhileThePlayerStandsInIt)
{
    // Direction 0 (more to the left) on the default margins 16, 16, 0, 24.
    const int64_t shifted = First([](const Frame& f) {
        return f.x < 240 && f.margins[0] == 0 && f.margins[1] == 48 && f.margins[2] == 0 && f.margins[3] == 24;
    });
    EXPECT_GE(shifted, 0) << "no frame with the shift zone's margins";
}

TEST_F(CannonRunStory, TheLookAtZonesHandTheCameraOverInTurn)
{
    const int64_t first = First([](const Frame& f) { return f.slides.at(kLookFirst) == 1; });
    ASSERT_GT(first, 0);
    const int64_t second = First([](const Frame& f) { return f.slides.at(kLookSecond) == 1; });
    ASSERT_GT(second, first);
    EXPECT_EQ(At(second).slides.at(kLookFirst), 2) << "the second frames once the first returns";
    for (const Frame& f : Frames()) {
        ASSERT_FALSE(f.slides.at(kLookFirst) == 1 && f.slides.at(kLookSecond) == 1)
            << "both framing at frame " << f.n;
    }
    const Frame& last = Frames().back();
    EXPECT_EQ(last.slides.at(kLookFirst), 0) << "both let go";
    EXPECT_EQ(last.slides.at(kLookSecond), 0);
}

TEST_F(CannonRunStory, TheBlendedZoneFadesItsShiftInAndTheLockZoneComesToFullWeight)
{
    bool part = false, full = false;
    for (const Frame& f : Frames()) {
        const double share = f.weights.at(kBlended);
        if (std::isnan(share)) continue;
        part = part || (share > 0 && share < 1);
        full = full || share == 1;
    }
    EXPECT_TRUE(part) << "a share between 0 and 1 within 32 pixels of an edge";
    EXPECT_TRUE(full) << "the whole shift deeper inside";
    const int64_t in = First([](const Frame& f) { return f.weights.at(kLockZone) > 0; });
    ASSERT_GT(in, 0);
    const int64_t whole = First([](const Frame& f) { return f.weights.at(kLockZone) == 1; }, in);
    EXPECT_EQ(whole - in, 39) << "0.025 a frame from the first";
}

} // namespace cannon_run

} // namespace replay_test
