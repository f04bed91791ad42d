// The Brimble arena's recorded fight, keys only: the player's life starts
// in the plane left of the view and flies in; once handed the controls it
// punches the attackers the boss sends across into the shield ring around
// it, and each knocked-out attacker's body breaks a piece. With a gap in
// the ring the boss fires its slime laser; with the ring down the boss is
// exposed and the plane's punch lands a hit. Played back headless three
// times from one seed, each run gives the committed per-frame checksum
// (over the player, the boss's state, hits and place, and how many shield
// pieces stand) and end state; the committed trace shows the entry, the
// ring broken, the laser and the hit.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh brimble_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace brimble_run {

constexpr const char* kRun = "brimble_run";
constexpr const char* kRoom = "rm_brimble";

// The boss's states by the variables that hold them.
constexpr const char* kBossStates[] = {"main_state", "slazer_beam_align_state", "slazer_beam_fire_state",
                                       "brimble_harmed_state"};

class BrimbleRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Fight(between); });
    }

    // "brimble", then the boss's state, hits, x, y, death_state and the
    // ring's standing count ("boss none" while there is none), and the slime
    // lasers in play.
    std::string Fight(const char* between)
    {
        std::string text = "brimble";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        const auto real = [](double v) { return replay_run::ShownReal(v); };
        if (CInstance* boss = InstanceOf("obj_boss_brimble")) {
            add("boss", StateOf(boss, kBossStates));
            add("hits", real(Number(boss, "hits")));
            add("bx", real(boss->i_x));
            add("by", real(boss->i_y));
            add("bdeath", real(Number(boss, "death_state")));
            add("count", real(Number(boss, "count")));
        } else {
            add("boss", "none");
        }
        add("lasers", std::to_string(Instances("obj_brimble_slime_laser").size()));
        return text;
    }
};

TEST_F(BrimbleRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(BrimbleRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(BrimbleRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The player's brimble_plane_entry method by the name its script carries; the
// plane's flying and punching states; the hand-over past the view's left
// edge; the ring's throw of a plane that flies into its reach.
constexpr const char* kEntry = "anon@2@qvl_Object_obj_tumbo_Create_0";
constexpr double kHandOver = 48, kEntrySpeed = 3, kThrowH = -9, kThrowV = -3;

// A committed trace's frame: the player's state, place and speeds, the
// camera's left edge, and the boss's state word and numbers.
struct Fight {
    int64_t frame = 0;
    std::string player, boss;
    double x = NAN, hspd = NAN, vspd = NAN, camX = NAN;
    std::map<std::string, double> values;
    double At(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? NAN : it->second;
    }
};

std::vector<Fight> CommittedFights()
{
    std::vector<Fight> out;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        const std::string words = line.Section("brimble");
        // Only the frames with the player and the boss in the arena.
        if (words.empty() || words.rfind("boss none", 0) == 0 || line.State().empty()) continue;
        Fight f;
        f.frame = line.frame;
        f.player = line.State();
        f.x = line.Player("x");
        f.hspd = line.Player("hspd");
        f.vspd = line.Player("vspd");
        if (const std::string cam = line.Section("cam"); !cam.empty()) std::istringstream(cam) >> f.camX;
        std::istringstream in(words);
        std::string name, value;
        while (in >> name >> value) {
            if (name == "boss") {
                f.boss = value;
            } else {
                f.values[name] = std::atof(value.c_str());
            }
        }
        out.push_back(f);
    }
    return out;
}

class BrimbleRunTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fights_ = new std::vector<Fight>(CommittedFights()); }
    static void TearDownTestSuite()
    {
        delete fights_;
        fights_ = nullptr;
    }
    const std::vector<Fight>& Fights() const { return *fights_; }
    // The first frame (index) in which the ring stands one piece short.
    size_t Break() const
    {
        for (size_t i = 0; i < Fights().size(); ++i) {
            if (Fights()[i].At("count") < 2) return i;
        }
        return Fights().size();
    }

private:
    static inline std::vector<Fight>* fights_ = nullptr;
};

// The life starts in the plane: it flies in at a steady speed, and the first
// frame past the hand-over point gives the player the plane's controls; the
// player never boards a free plane or leaves the plane over the run.
TEST_F(BrimbleRunTrace, TheLifeStartsInThePlaneWhichHandsOverPastTheViewsLeftEdge)
{
    const std::vector<Fight>& fights = Fights();
    ASSERT_FALSE(fights.empty());
    ASSERT_EQ(fights.front().player, kEntry);
    size_t handed = 0;
    while (handed < fights.size() && fights[handed].player == kEntry) ++handed;
    ASSERT_LT(handed, fights.size());
    ASSERT_GT(handed, 1u);
    for (size_t i = 1; i < handed; ++i) {
        EXPECT_EQ(fights[i].x - fights[i - 1].x, kEntrySpeed) << "frame " << fights[i].frame;
        EXPECT_LE(fights[i].x, fights[i].camX + kHandOver) << "frame " << fights[i].frame;
    }
    EXPECT_EQ(fights[handed].player, "actor_state_plane");
    EXPECT_GT(fights[handed].x, fights[handed].camX + kHandOver);
    for (size_t i = handed; i < fights.size(); ++i) {
        EXPECT_TRUE(fights[i].player == "actor_state_plane" || fights[i].player == "actor_state_plane_punch")
            << fights[i].player << " at frame " << fights[i].frame;
    }
}

// The ring starts with two pieces. The plane's own punches never break one:
// each time it flies into the ring's reach it is thrown back and the ring
// stands. The knocked-out attacker's body breaks one piece, once; the boss
// keeps its hits, as it is never exposed.
TEST_F(BrimbleRunTrace, OnlyAnAttackersBodyBreaksAPieceThePlaneIsThrownBack)
{
    const std::vector<Fight>& fights = Fights();
    const size_t broken = Break();
    ASSERT_LT(broken, fights.size()) << "the ring was never broken";
    int throws = 0;
    for (size_t i = 0; i < fights.size(); ++i) {
        const Fight& f = fights[i];
        EXPECT_EQ(f.At("count"), i < broken ? 2 : 1) << "frame " << f.frame;
        EXPECT_EQ(f.At("hits"), 0) << "frame " << f.frame;
        if (i > 0 && f.hspd == kThrowH && f.vspd == kThrowV && fights[i - 1].hspd != kThrowH) {
            ++throws;
            EXPECT_EQ(f.At("count"), fights[i - 1].At("count")) << "a throw broke a piece at frame " << f.frame;
        }
    }
    EXPECT_GE(throws, 1) << "the plane never flew into the ring";
}

// With a piece gone and the ring past its turns, the boss aligns and fires
// its slime laser: the laser is in play only while the boss fires, and in
// the frame after it is spent the boss is back in its main state. The plane, above the
// beam, is never hurt.
TEST_F(BrimbleRunTrace, TheGapInTheRingBringsTheLaserWhichEndsBackInTheMainState)
{
    const std::vector<Fight>& fights = Fights();
    const size_t broken = Break();
    ASSERT_LT(broken, fights.size());
    std::vector<std::string> phases;
    for (size_t i = 0; i < fights.size(); ++i) {
        const Fight& f = fights[i];
        if (phases.empty() || phases.back() != f.boss) phases.push_back(f.boss);
        if (i < broken) {
            EXPECT_EQ(f.boss, "main_state") << "frame " << f.frame;
        }
        if (f.boss != "slazer_beam_fire_state") {
            EXPECT_EQ(f.At("lasers"), 0) << "frame " << f.frame;
        } else if (f.At("lasers") == 0) {
            // The spent laser is gone: the fire state hands back at once.
            ASSERT_LT(i + 1, fights.size());
            EXPECT_EQ(fights[i + 1].boss, "main_state") << "frame " << f.frame;
        }
    }
    const std::vector<std::string> expected = {"main_state", "slazer_beam_align_state", "slazer_beam_fire_state",
                                               "main_state"};
    EXPECT_EQ(phases, expected);
}

} // namespace brimble_run

} // namespace replay_test
