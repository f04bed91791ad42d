// The destructibles room's recorded run, keys only: two blocks on the floor
// broken by a punch, two pounds on the block column (without and with the
// action button), the door punched loose, the TNT lit by a punch and waited
// out from a distance (its blast sends the manhole cover flying and sets off
// the chain-reaction blocks beside it), the plain region's facades punched,
// a one-way block broken from its open side, the multiblock region broken
// whole, and the steel region refusing the normal form's punches. The
// triggered region and the triggered multiblock come down on their button,
// which Swumbo punches last. Played back headless three times, each run
// gives the committed per-frame checksum and end state; the committed trace
// shows each of those
// things happen, and the end state holds the level's count of destroyed
// blocks.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh destructibles_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace destructibles_run {

constexpr const char* kRun = "destructibles_run";
constexpr const char* kRoom = "rm_run_destructibles";

// The block column: two blocks wide (wider than the player), two deep,
// between these x.
constexpr double kColumnLeft = 160, kColumnRight = 192;

// The pieces the watch counts by object, as "<short name> <object>".
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"plain", "obj_destructible_block"},
                           {"facade", "obj_destructible_facade_block"},
                           {"steel", "obj_destructible_steel_facade_block"},
                           {"triggered", "obj_destructible_triggered_facade_block"},
                           {"multi", "obj_destructible_multiblock"},
                           {"tmulti", "obj_destructible_triggered_multiblock"},
                           {"oneway", "obj_destructible_block_oneway"},
                           {"tnt", "obj_tnt"},
                           {"chain", "obj_chain_reaction_block"}};

class DestructiblesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pieces(between); });
    }

    // The room's pieces as "name value" pairs: the level's destroyed blocks
    // and onions, whether the player is Swumbo, the standing (alive)
    // pieces of each kind and of the column, the explosions, the button's
    // phase, and the door's and the manhole cover's place and life.
    std::string Pieces(const char* between)
    {
        std::string text = "pieces";
        const auto add = [&](const std::string& name, double value) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.6g", value);
            text += std::string(between) + name + " " + shown;
        };
        if (CInstance* manager = Manager()) {
            add("destroyed", LevelNumber(manager, blocks_destroyed_v));
            add("onions", LevelNumber(manager, onions_v));
        }
        if (CInstance* player = InstanceOf("obj_tumbo")) add("swole", Number(player, "is_swole"));
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            int standing = 0, column = 0;
            for (CInstance* piece : Instances(kind.object)) {
                if (piece->i_objectindex != index || Number(piece, "death_state") != 0) continue;
                ++standing;
                column += piece->i_x > kColumnLeft && piece->i_x < kColumnRight;
            }
            add(kind.name, standing);
            if (std::string(kind.name) == "plain") add("column", column);
        }
        add("explosions", static_cast<double>(Instances("obj_explosion").size()));
        if (CInstance* button = InstanceOf("obj_button")) add("button", Number(button, "death_state"));
        for (const char* mover : {"obj_door", "obj_manhole"}) {
            const std::string name = std::string(mover).substr(4);
            if (CInstance* piece = InstanceOf(mover)) {
                add(name + "_x", piece->i_x);
                add(name + "_y", piece->i_y);
                add(name + "_death", Number(piece, "death_state"));
            }
        }
        return text;
    }

private:
    // A field of the level's data on the manager (NaN when unreadable).
    double LevelNumber(CInstance* manager, const kit::Var& field)
    {
        double n = NAN;
        RunOn(manager, [&] { n = kit::Value(kit::Value(data_v)[field]).Real(); });
        return n;
    }
    static inline const kit::Var data_v{"data"}, blocks_destroyed_v{"blocks_destroyed"}, onions_v{"onions"};
};

TEST_F(DestructiblesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(DestructiblesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(DestructiblesRunReplay, DISABLED_Record)
{
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame: the pieces' values, the player's state and x.
struct Frame {
    std::map<std::string, double> pieces;
    std::string state;
    double x = 0;
    double At(const std::string& piece) const
    {
        const auto it = pieces.find(piece);
        return it == pieces.end() ? NAN : it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.pieces = line.Listed("pieces");
        f.state = line.State();
        if (const double x = line.Player("x"); !std::isnan(x)) f.x = x;
        if (!f.pieces.empty()) frames.push_back(f);
    }
    return frames;
}

// The first frame (index) from start on where the piece is below its value
// at start; frames.size() when it never drops.
size_t DropAfter(const std::vector<Frame>& frames, const std::string& piece, size_t start)
{
    for (size_t i = start + 1; i < frames.size(); ++i) {
        if (frames[i].At(piece) < frames[start].At(piece)) return i;
    }
    return frames.size();
}

// The last state within 90 frames up to frame i in which the player hits
// (a dash, which is the punch, a punch or a pound), or "".
std::string AttackBefore(const std::vector<Frame>& frames, size_t i)
{
    for (size_t k = i + 1; k-- > 0 && k + 90 > i;) {
        const std::string& s = frames[k].state;
        for (const char* hit : {"dash", "punch", "pound"}) {
            if (s.find(hit) != std::string::npos) return s;
        }
    }
    return "";
}

class DestructiblesRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The value of a piece at the run's last frame.
    double Last(const std::string& piece) const { return Frames().back().At(piece); }
};

// The frame index at which the run first stands in the room (the player
// and the manager there); frames.size() when it never does.
size_t InRoom(const std::vector<Frame>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!std::isnan(frames[i].At("swole")) && !std::isnan(frames[i].At("destroyed"))) return i;
    }
    return frames.size();
}

// Punches break the floor blocks, the plain facades, the one-way block
// from its open side and the multiblock region's body, each in a frame
// where the player's hit (a dash or a punch) is running.
TEST_F(DestructiblesRunTrace, PunchesBreakBlocksFacadesTheOnewayBlockAndTheMultiblock)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    for (const char* kind : {"plain", "facade", "oneway", "multi"}) {
        SCOPED_TRACE(kind);
        const size_t broken = DropAfter(frames, kind, start);
        ASSERT_LT(broken, frames.size()) << "never broken";
        const std::string attack = AttackBefore(frames, broken);
        EXPECT_TRUE(attack.find("dash") != std::string::npos || attack.find("punch") != std::string::npos)
            << attack;
    }
    EXPECT_EQ(frames[start].At("plain") - frames[start].At("column") - (Last("plain") - Last("column")), 2)
        << "the two floor blocks";
    EXPECT_EQ(Last("facade"), 0);
    EXPECT_EQ(frames[start].At("oneway") - Last("oneway"), 1) << "only the block open towards the player";
    EXPECT_EQ(Last("multi"), 0);
}

// The first pound, without the action button, breaks one block of the
// column's top, spent on it, and bounces off; the second, holding the button,
// ploughs down through the rest: each piece of the column goes in a frame
// where a pound runs.
TEST_F(DestructiblesRunTrace, PoundsBreakTheColumnOnceWithoutAndThroughWithTheButton)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    const double whole = frames[start].At("column");
    ASSERT_EQ(whole, 4);
    std::vector<size_t> pounds; // the frames each pound starts
    for (size_t i = start + 1; i < frames.size(); ++i) {
        if (frames[i].state == "actor_state_ground_pound" && frames[i - 1].state != frames[i].state) pounds.push_back(i);
    }
    ASSERT_EQ(pounds.size(), 2u);
    auto columnAt = [&](size_t i) { return frames[i].At("column"); };
    EXPECT_EQ(columnAt(pounds[1] - 1), whole - 1) << "the first pound is spent on one block";
    EXPECT_EQ(Last("column"), 0) << "the second ploughs through the rest";
    for (size_t i = start + 1; i < frames.size(); ++i) {
        if (columnAt(i) < columnAt(i - 1)) {
            EXPECT_NE(AttackBefore(frames, i).find("pound"), std::string::npos) << i;
        }
    }
}

// The door is knocked loose by a punch and flies.
TEST_F(DestructiblesRunTrace, ThePunchedDoorFlies)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    EXPECT_EQ(frames[start].At("door_death"), 0);
    double farthest = frames[start].At("door_x");
    size_t loose = frames.size();
    for (size_t i = start; i < frames.size(); ++i) {
        farthest = std::max(farthest, frames[i].At("door_x"));
        if (loose == frames.size() && frames[i].At("door_death") != 0) loose = i;
    }
    ASSERT_LT(loose, frames.size());
    EXPECT_NE(AttackBefore(frames, loose).find("punch"), std::string::npos);
    EXPECT_GT(farthest, frames[start].At("door_x") + 16) << "the door never flew";
}

// The frames (indices) from start on where a piece's value changes, with
// the value it changes to.
std::vector<std::pair<size_t, double>> Changes(const std::vector<Frame>& frames, const std::string& piece, size_t start)
{
    std::vector<std::pair<size_t, double>> changes;
    for (size_t i = start + 1; i < frames.size(); ++i) {
        if (frames[i].At(piece) != frames[i - 1].At(piece)) changes.emplace_back(i, frames[i].At(piece));
    }
    return changes;
}

// The TNT is lit by a punch, which it refuses: it goes up on the 51st update
// after the hit, that is 51 frames after a frame of the punch, while the
// player, thrown back, is never hurt by any blast of the run. Its blast
// leaves an explosion; the two chain-reaction blocks beside it go after it,
// one after the other, each leaving an explosion of its own.
TEST_F(DestructiblesRunTrace, APunchLightsTheTntWhoseBlastSetsOffTheChainBlocks)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    ASSERT_EQ(frames[start].At("tnt"), 1);
    ASSERT_EQ(frames[start].At("chain"), 2);
    const size_t blown = DropAfter(frames, "tnt", start);
    ASSERT_LT(blown, frames.size()) << "the TNT never blew";
    ASSERT_GE(blown, start + 51);
    EXPECT_EQ(frames[blown - 51].state, "actor_state_punch") << "no punch 51 frames before the blast";
    for (size_t i = blown - 50; i < blown; ++i) EXPECT_EQ(frames[i].At("tnt"), 1) << "frame " << i;
    EXPECT_EQ(Last("tnt"), 0);

    const auto blasts = Changes(frames, "explosions", blown);
    ASSERT_FALSE(blasts.empty());
    EXPECT_EQ(blasts.front().second, 1) << "the TNT's own explosion";
    const auto chain = Changes(frames, "chain", blown);
    ASSERT_EQ(chain.size(), 2u) << "the chain blocks go one at a time";
    EXPECT_EQ(chain[0].second, 1);
    EXPECT_EQ(chain[1].second, 0);
    for (const auto& change : chain) {
        const size_t frame = change.first;
        EXPECT_GT(frames[frame].At("explosions"), frames[frame - 1].At("explosions"))
            << "the chain block going at frame " << frame << " left no explosion";
    }
    for (const Frame& f : frames) {
        EXPECT_EQ(f.state.find("hurt"), std::string::npos);
        EXPECT_EQ(f.state.find("dead"), std::string::npos);
    }
}

// The TNT's explosion sends the manhole cover resting on it flying: the
// cover takes off on the explosion's fifth update (the first that makes its
// hitbox), five frames after the frame it appears in, flies straight up at
// 5 pixels an update for its 181 updates, then comes back whole at its x
// while the run goes on.
TEST_F(DestructiblesRunTrace, TheTntsExplosionSendsTheManholeFlyingAndItComesBack)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    const auto life = Changes(frames, "manhole_death", start);
    ASSERT_EQ(life.size(), 3u) << "flight, return, whole";
    ASSERT_EQ(life[0].second, 1);
    EXPECT_EQ(life[1].second, 3);
    EXPECT_EQ(life[2].second, 0);
    const size_t launched = life[0].first;
    const auto blasts = Changes(frames, "explosions", start);
    ASSERT_FALSE(blasts.empty());
    EXPECT_EQ(blasts.front().second, 1) << "the TNT's explosion comes first";
    EXPECT_EQ(launched, blasts.front().first + 5) << "launched by the TNT's explosion's first hitbox";
    EXPECT_EQ(frames[launched].At("explosions"), 1) << "before the chain blocks' explosions";
    EXPECT_LT(DropAfter(frames, "tnt", start), launched);

    int moves = 0;
    for (size_t i = launched + 1; i < frames.size() && frames[i - 1].At("manhole_death") == 1; ++i) {
        const double dy = frames[i].At("manhole_y") - frames[i - 1].At("manhole_y");
        if (dy == 0) continue; // the screen's pause holds the flight
        ++moves;
        EXPECT_EQ(dy, -5) << "frame " << i;
        EXPECT_EQ(frames[i].At("manhole_x"), frames[launched].At("manhole_x")) << "frame " << i;
    }
    EXPECT_EQ(moves, 181);
    EXPECT_EQ(Last("manhole_death"), 0);
    EXPECT_EQ(Last("manhole_x"), frames[start].At("manhole_x"));
    EXPECT_LT(life[2].first + 30, frames.size()) << "the run goes on after the cover is back";
}

// The steel region stands against the normal form's punches, and a hit of
// Swumbo's (the onion above the steel makes the player swole) breaks a
// piece of it; Swumbo then punches the button, which goes down and stays
// down, and the triggered region's facades and the triggered multiblock
// on it, standing until then, come down.
TEST_F(DestructiblesRunTrace, SteelStandsUntilSwumboWhosePunchedButtonBringsDownTheTriggeredPieces)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    EXPECT_EQ(frames[start].At("triggered"), 2);
    EXPECT_EQ(frames[start].At("tmulti"), 1);
    EXPECT_EQ(frames[start].At("button"), 0) << "the button starts up";
    size_t down = start;
    while (down < frames.size() && frames[down].At("button") != 2) ++down;
    ASSERT_LT(down, frames.size()) << "the button never went down";
    EXPECT_NE(AttackBefore(frames, down).find("swumbo_state_"), std::string::npos) << "pressed by Swumbo's punch";
    for (size_t i = start; i < down; ++i) {
        EXPECT_EQ(frames[i].At("triggered"), 2) << "frame " << i << ": they wait for the press";
    }
    EXPECT_LE(DropAfter(frames, "triggered", down), down + 2) << "the pressed button takes them at once";
    EXPECT_EQ(Last("button"), 2) << "kept down for good";
    EXPECT_EQ(Last("triggered"), 0);
    EXPECT_EQ(Last("tmulti"), 0);
    size_t swole = frames.size();
    int steelPunches = 0;
    for (size_t i = start; i < frames.size(); ++i) {
        if (swole == frames.size() && frames[i].At("swole") != 0) swole = i;
        if (swole == frames.size()) {
            EXPECT_EQ(frames[i].At("steel"), 2) << "frame " << i;
            steelPunches += frames[i].state == "actor_state_punch" && frames[i].x > 740 && frames[i - 1].state != frames[i].state;
        }
    }
    EXPECT_GE(steelPunches, 1) << "the normal form never punched at the steel";
    ASSERT_LT(swole, frames.size()) << "the run never made Swumbo";
    const size_t broken = DropAfter(frames, "steel", swole);
    ASSERT_LT(broken, frames.size()) << "Swumbo never broke the steel";
    EXPECT_NE(AttackBefore(frames, broken).find("swumbo_state_"), std::string::npos) << AttackBefore(frames, broken);
}

// The level counts every block that died, each once: the count rose by one
// for each piece gone, and the end state holds the count the trace ends on.
TEST_F(DestructiblesRunTrace, TheLevelCountsEveryDestroyedBlockOnce)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = InRoom(frames);
    ASSERT_LT(start, frames.size());
    EXPECT_EQ(frames[start].At("destroyed"), 0);
    double gone = 0;
    for (const Kind& kind : kKinds) gone += frames[start].At(kind.name) - Last(kind.name);
    EXPECT_EQ(Last("destroyed"), gone);
    const std::string end = ReadText(CommittedRunFile(kRun, ".end"));
    char expected[64];
    std::snprintf(expected, sizeof expected, "destroyed %.6g\n", Last("destroyed"));
    EXPECT_NE(end.find(expected), std::string::npos) << end;
}

} // namespace destructibles_run

} // namespace replay_test
