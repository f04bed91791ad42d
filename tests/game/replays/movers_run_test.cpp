// The movers room's recorded run, keys only: the button punched (the
// platform over the start runs out with the saw locked to it and the ball
// hung from it, and comes back once the button pops up), a ride down into
// the pit and back up on its platform (the chain beside the rider resting
// on it), the cloud stood on until it collapses, the upright spring taken,
// and the sideways spring that throws the player back. The platform high on
// the right runs into the entrance portal and goes on from the exit, and the
// other ball swings beside its mount, while the run goes on below them.
// Played back headless three times, each run gives the committed per-frame
// checksum (over the player, the platforms' percent, the balls and the saw)
// and end state; the committed trace shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh movers_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/core/ManagerNames.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace movers_run {

constexpr const char* kRun = "movers_run";
constexpr const char* kRoom = "rm_run_movers";

// The room's pieces by their placed ids.
constexpr int32_t kButton = 107001;
struct Piece {
    const char* name;
    int32_t id;
};
constexpr Piece kPlatforms[] = {{"lift", 107002}, {"pit", 107003}, {"sent", 107004}};
constexpr Piece kBalls[] = {{"swing", 107021}, {"hung", 107022}};
constexpr int32_t kSaw = 107031, kChain = 107041, kCloud = 107051, kSpringUp = 107061, kSpringSide = 107062;

// The pit under the pit's platform, and the chain's anchor.
constexpr double kPitLeft = 160, kPitRight = 208, kFloor = 192, kChainAnchor = 100, kChainSprite = 16;
// A spring's launch speed at its default seven tiles: sqrt(7 x 16 x 0.2).
const double kSpringSpeed = std::sqrt(7 * 16 * 0.2);

// A value of a piece: its place and scale as the instance holds them (the
// fixture reads variables of its own only), any other its variable's value.
double Read(CInstance* piece, const char* name, double variable)
{
    const std::string n = name;
    if (n == "x") return piece->i_x;
    if (n == "y") return piece->i_y;
    if (n == "image_yscale") return piece->i_imagescaley;
    return variable;
}

class MoversRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pieces(between); });
    }

    // The room's pieces as "name value" pairs, exactly: the button's phase;
    // each platform's percent and place; each ball's place and speeds; the
    // saw's place and spin; the chain's scale; the cloud's clock and burst;
    // the springs' readiness; whether the player stands.
    std::string Pieces(const char* between)
    {
        std::string text = "pieces";
        const auto add = [&](const std::string& name, double value) {
            text += std::string(between) + name + " " + replay_run::ShownReal(value);
        };
        const auto of = [&](int32_t id, const char* name, const std::string& shown, const char* variable) {
            if (CInstance* piece = InstanceById(id)) add(std::string(name) + shown, Read(piece, variable, Number(piece, variable)));
        };
        of(kButton, "button", "", "death_state");
        for (const Piece& p : kPlatforms) {
            of(p.id, p.name, "_percent", "percent");
            of(p.id, p.name, "_x", "x");
            of(p.id, p.name, "_y", "y");
        }
        for (const Piece& b : kBalls) {
            of(b.id, b.name, "_x", "x");
            of(b.id, b.name, "_y", "y");
            of(b.id, b.name, "_hspd", "hspd");
            of(b.id, b.name, "_vspd", "vspd");
        }
        of(kSaw, "saw", "_x", "x");
        of(kSaw, "saw", "_y", "y");
        of(kSaw, "saw", "_angle", "iangle");
        of(kChain, "chain", "", "image_yscale");
        of(kCloud, "cloud", "_timer", "respawn_timer");
        of(kCloud, "cloud", "_bonked", "bonked");
        of(kSpringUp, "spring_up", "", "is_active");
        of(kSpringSide, "spring_side", "", "is_active");
        if (CInstance* player = InstanceOf("obj_tumbo")) add("grounded", Number(player, "grounded"));
        return text;
    }
};

TEST_F(MoversRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(MoversRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(MoversRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame: the player's values and state, and the pieces.
struct Frame {
    std::map<std::string, double> player, pieces;
    std::string state;
    double At(const std::string& piece) const
    {
        const auto it = pieces.find(piece);
        return it == pieces.end() ? NAN : it->second;
    }
    double Player(const std::string& value) const
    {
        const auto it = player.find(value);
        return it == player.end() ? NAN : it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.player = line.Values("x");
        f.player.erase("state");
        f.state = line.State();
        f.pieces = line.Listed("pieces");
        frames.push_back(f);
    }
    return frames;
}

class MoversRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The first frame in the room (the player and the pieces there).
    size_t Start() const
    {
        for (size_t i = 0; i < Frames().size(); ++i) {
            if (!std::isnan(Frames()[i].Player("x")) && !std::isnan(Frames()[i].At("pit_percent"))) return i;
        }
        return Frames().size();
    }
};

// The player rides the pit's platform down and back up: over the pit and
// standing, it keeps its height above the platform's top for a long
// stretch over which the platform goes most of its way; and the chain
// hanging beside it rests its end on the platform's top all the while.
TEST_F(MoversRunTrace, RidesThePitsPlatformDownAndUpWithTheChainRestingOnIt)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    size_t ridden = 0;
    double deepest = kFloor, highest = 1e9, gap = NAN;
    for (size_t i = start; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const double px = f.Player("x");
        if (f.At("grounded") == 0 || px < kPitLeft || px > kPitRight || f.At("pit_y") <= kFloor + 8) continue;
        const double g = f.At("pit_y") - f.Player("y");
        if (std::isnan(gap)) gap = g;
        EXPECT_NEAR(g, gap, 1.0) << "frame " << i << ": carried, neither sunk in nor left behind";
        ++ridden;
        deepest = std::max(deepest, f.At("pit_y"));
        highest = std::min(highest, f.At("pit_y"));
    }
    EXPECT_GE(ridden, 60u) << "the run stands on the pit's platform below the floor";
    EXPECT_GE(deepest - highest, 70) << "down most of its six tiles with the rider on it";
    // The chain's free end on the platform's top (at most a frame's move
    // behind it) once it first settled.
    for (size_t i = start + 3; i < frames.size(); ++i) {
        const double end = kChainAnchor - kChainSprite * frames[i].At("chain");
        EXPECT_NEAR(end, frames[i].At("pit_y"), 2.0) << "frame " << i;
    }
}

// The punched button goes down and the platform over the start runs its
// half run out while it is down, then back once it pops up; the saw rides
// with that platform and the ball hung from it is dragged along.
TEST_F(MoversRunTrace, TheButtonDrivesItsPlatformWithTheSawAndTheHungBall)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    size_t down = frames.size(), up = frames.size();
    for (size_t i = start + 1; i < frames.size(); ++i) {
        if (down == frames.size() && frames[i].At("button") == 2) down = i;
        if (down < i && up == frames.size() && frames[i].At("button") == 0) up = i;
    }
    ASSERT_LT(down, frames.size()) << "the button was never pressed";
    bool punched = false;
    for (size_t k = start; k < down; ++k) punched |= frames[k].state == "actor_state_punch";
    EXPECT_TRUE(punched) << "pressed by the player's punch";
    // The frame's signal update sees the button down; the platform reads it
    // in its next move.
    EXPECT_EQ(frames[down].At("lift_percent"), 0) << "still at its start";
    EXPECT_EQ(frames[down + 1].At("lift_percent"), 0);
    EXPECT_GT(frames[down + 2].At("lift_percent"), 0) << "running out";
    double furthest = 0;
    for (size_t i = down; i < std::min(up, frames.size()); ++i) furthest = std::max(furthest, frames[i].At("lift_percent"));
    EXPECT_NEAR(furthest, 1, 1e-9) << "its whole half run while the button is down";
    ASSERT_LT(up, frames.size()) << "the button never popped up";
    EXPECT_EQ(frames.back().At("lift_percent"), 0) << "back at its start once it is up";
    // The saw keeps its placed distance from the platform while both move
    // in view (off camera the framework holds the saw where it was, so it
    // catches up once back in view), and both end where they were placed.
    const double sawOff = frames[start].At("saw_x") - frames[start].At("lift_x");
    for (size_t i = down; i <= down + 70 && i < up; ++i) {
        EXPECT_NEAR(frames[i].At("saw_x") - frames[i].At("lift_x"), sawOff, 1e-3) << "frame " << i;
    }
    EXPECT_NEAR(frames.back().At("saw_x") - frames.back().At("lift_x"), sawOff, 1e-3);
    EXPECT_EQ(frames.back().At("lift_x"), frames[start].At("lift_x"));
    double hungFurthest = frames[start].At("hung_x");
    for (size_t i = start; i < frames.size(); ++i) hungFurthest = std::max(hungFurthest, frames[i].At("hung_x"));
    EXPECT_GT(hungFurthest, frames[start].At("hung_x") + 24) << "the ball went with its mount";
}

// Both springs launch at their speed away from their faces: the upright one
// straight up, the sideways one to the left with the small hop; each goes
// unready for its recoil.
TEST_F(MoversRunTrace, BothSpringsLaunchAwayFromTheirFaces)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    struct Case {
        const char* spring;
        double hspd, vspd;
    };
    for (const Case& c : {Case{"spring_up", 0, -kSpringSpeed}, Case{"spring_side", -kSpringSpeed, -2}}) {
        SCOPED_TRACE(c.spring);
        size_t launched = frames.size();
        for (size_t i = start + 1; i < frames.size() && launched == frames.size(); ++i) {
            if (frames[i].At(c.spring) == 0 && frames[i - 1].At(c.spring) == 1) launched = i;
        }
        ASSERT_LT(launched, frames.size()) << "never taken";
        // The launch speed, less what the player's own update took off it in
        // the same frame (its gravity and its friction, both under one).
        EXPECT_NEAR(frames[launched].Player("hspd"), c.hspd, 1.0);
        EXPECT_NEAR(frames[launched].Player("vspd"), c.vspd, 1.0);
        EXPECT_LT(frames[launched].Player("vspd"), 0);
    }
}

// Stood on, the cloud collapses 41 updates after the wobble starts and the
// player falls through where it was.
TEST_F(MoversRunTrace, TheCloudStoodOnCollapsesAndDropsThePlayer)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    size_t collapsed = frames.size();
    for (size_t i = start + 1; i < frames.size() && collapsed == frames.size(); ++i) {
        if (frames[i].At("cloud_timer") > 0 && frames[i - 1].At("cloud_timer") < 0) collapsed = i;
    }
    ASSERT_LT(collapsed, frames.size()) << "the cloud never collapsed";
    EXPECT_EQ(frames[collapsed].At("cloud_bonked"), 1);
    // Standing on it, over it and above the floor, up to the collapse.
    const Frame& before = frames[collapsed - 2];
    EXPECT_EQ(before.At("grounded"), 1);
    EXPECT_LT(before.Player("y"), kFloor - 16) << "on the cloud, not on the floor";
    double lowest = before.Player("y");
    for (size_t i = collapsed; i < std::min(collapsed + 30, frames.size()); ++i) lowest = std::max(lowest, frames[i].Player("y"));
    EXPECT_GT(lowest, before.Player("y") + 16) << "the player fell through";
}

// The platform high on the right is sent on by the entrance portal once and
// then runs its four tiles from the exit; the ball beside its mount swings
// both ways.
TEST_F(MoversRunTrace, ThePortalSendsItsPlatformOnAndTheBallSwings)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    // From the room's first frame on: the platform reaches the entrance
    // before the player is down from its entrance hop.
    int jumps = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const double from = frames[i - 1].At("sent_x"), to = frames[i].At("sent_x");
        if (!std::isnan(from) && !std::isnan(to)) jumps += std::fabs(to - from) > 8;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(frames.back().At("sent_y"), 4, 1e-9) << "on the exit's height";
    for (size_t i = frames.size() - 200; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].At("sent_x"), 480) << "frame " << i;
        EXPECT_LE(frames[i].At("sent_x"), 480 + 64) << "frame " << i;
    }
    bool left = false, right = false;
    for (size_t i = start; i < frames.size(); ++i) {
        left |= frames[i].At("swing_hspd") < -0.5;
        right |= frames[i].At("swing_hspd") > 0.5;
    }
    EXPECT_TRUE(left && right);
}

// ---- the train's room ------------------------------------------------------------------------

kit::Builtin asset_get_index_b{"asset_get_index"};

// The side-scroll room of the subway train, in the runs' data, reached from
// the title room as a run reaches it, and played without keys: the player
// stands past the release point, the train closes in on the view's left
// edge with its two smashers riding along, and once it stands at x 1900 the
// falling walls come down; when they have landed the train darkens, drops
// its hitbox, switches its smashers off and rolls away to the right.
class TrainRoomTest : public manager_test::ManagerGame {
protected:
    static constexpr int32_t kTrain = 107101, kSmashers[2] = {107102, 107103}, kWalls[2] = {107111, 107112};
    static constexpr double kWallTop[2] = {32, 48};
    static constexpr double kReleaseX = 1900, kWallLanded = 128, kDark = 4210752, kWhite = 16777215;

    bool EnterRoom()
    {
        Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
        std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                                   std::filesystem::copy_options::skip_existing);
        UseDataFile(LH_REPLAY_DATA);
        if (!Start()) return false;
        bool jumped = false;
        for (int i = 0; i < 60 && CurrentRoomName() != "rm_run_train"; ++i) {
            if (!RunFrames(1)) return false;
            CInstance* qv = Manager();
            if (jumped || qv == nullptr || CurrentRoomName() != "rm_title") continue;
            RunOn(qv, [&] {
                using namespace game::core::manager;
                if (kit::Value(boot_goto) != kit::Value(-1) || kit::Value(devroom_goto) != kit::Value(-1)) return;
                devroom_goto = asset_get_index_b(kit::Value::String("rm_run_train"));
                jumped = true;
            });
        }
        return CurrentRoomName() == "rm_run_train";
    }
    double Of(int32_t id, const char* name)
    {
        CInstance* instance = InstanceById(id);
        return instance == nullptr ? NAN : Read(instance, name, Number(instance, name));
    }
};

TEST_F(TrainRoomTest, TheTrainReleasesTheWallsAndLeavesWithItsSmashersOff)
{
    ASSERT_TRUE(EnterRoom());
    ASSERT_NE(InstanceById(kTrain), nullptr);
    double offsets[2] = {NAN, NAN};
    int released = -1, left = -1;
    double leftAt = NAN;
    for (int n = 1; n <= 400 && (left < 0 || n < left + 10); ++n) {
        const double before = Of(kTrain, "x");
        ASSERT_TRUE(RunFrames(1)) << "frame " << n;
        CInstance* player = InstanceOf("obj_tumbo");
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(Number(player, "death_state"), 0) << "frame " << n << ": the player stands clear of it all";
        const double tx = Of(kTrain, "x");
        const bool dark = Of(kTrain, "blnd") == kDark;
        if (!dark) {
            // Chasing or waiting: white, the smashers at the distance each
            // measured first.
            EXPECT_EQ(Of(kTrain, "blnd"), kWhite);
            for (int s = 0; s < 2 && n > 1; ++s) {
                const double off = Of(kSmashers[s], "x") - tx;
                if (std::isnan(offsets[s])) offsets[s] = off;
                EXPECT_NEAR(off, offsets[s], 1e-3) << "frame " << n << ", smasher " << s;
            }
        }
        const bool moving = Of(kWalls[0], "mve") == 1 && Of(kWalls[1], "mve") == 1;
        if (released < 0 && moving) {
            released = n;
            EXPECT_GE(before, kReleaseX) << "the walls go once the train stands at the release point";
        }
        if (released < 0) {
            EXPECT_EQ(Of(kWalls[0], "y"), kWallTop[0]) << "frame " << n;
            EXPECT_EQ(Of(kWalls[1], "y"), kWallTop[1]) << "frame " << n;
        }
        if (dark && left < 0) {
            left = n;
            leftAt = tx;
            for (int w = 0; w < 2; ++w) {
                EXPECT_EQ(Of(kWalls[w], "lnd"), 1) << "the walls came down first";
                EXPECT_EQ(Of(kWalls[w], "y"), kWallLanded);
            }
            for (int s = 0; s < 2; ++s) EXPECT_EQ(InstanceById(kSmashers[s]), nullptr) << "switched off";
            double has = 1;
            RunOn(InstanceById(kTrain), [&] { has = game::hitbox_exists().Truth() ? 1 : 0; });
            EXPECT_EQ(has, 0) << "no hitbox as it leaves";
        }
    }
    ASSERT_GT(released, 0) << "the train never reached the release point";
    ASSERT_GT(left, released) << "the train never left";
    EXPECT_LE(left - released, 121) << "at most its 122nd update of the release";
    EXPECT_NEAR(Of(kTrain, "x"), leftAt + 3 * 9, 1e-3) << "three pixels an update to the right";
}

} // namespace movers_run

} // namespace replay_test
