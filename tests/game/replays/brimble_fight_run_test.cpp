// The Brimble arena's recorded fight from the plane's entry to the cage,
// keys only: the life starts in the plane left of the view and flies in;
// handed the controls, the player holds off left of the ring's reach and
// punches the attackers the boss sends across, and each knocked-out body
// flies on into the ring and breaks a piece. With the whole ring broken
// the boss is exposed, and the plane's punch lands a hit: five times, the
// ring growing by a slot after each of the first four, with the slime
// laser fired through its gaps meanwhile. The fifth hit kills the boss; it
// sinks, the arena clears, and the plane's punch breaks the cage that drops
// in, which completes the level.
// Played back headless three times from one seed, each run gives the
// committed per-frame checksum (over the player's place, speeds and state,
// the boss's state, hits, standing pieces, slots, place, death and cage
// stage, the lasers in play and the level's flags) and end state; the
// committed trace shows every hit, the ring broken before each, the laser,
// the death, the cage and the level complete.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh brimble_fight_run [build folder, default build-asan]
// The key script was written by the bot below (DISABLED_BotKeyScript), which
// plays the fight itself; after a change to the fight it can write a new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/BrimblePilot.h"
#include "tests/game/replays/ReplayRun.h"
#include "tests/game/replays/TraceSuite.h"

namespace replay_test {

namespace brimble_fight_run {

constexpr const char* kRun = "brimble_fight_run";
constexpr const char* kRoom = "rm_brimble";

using brimble_pilot::kBossStates;

class BrimbleFightRunReplay : public BrimblePilot {
protected:
    void SetUp() override
    {
        BrimblePilot::SetUp();
        WatchAlso([this](const char* between) { return Fight(between); });
    }

    std::string Real(double v) const { return std::isnan(v) ? std::string("-") : replay_run::ShownReal(v); }

    // "brimble", then the boss's state, hits, standing pieces (count), ring
    // slots, x, y, death state and cage stage ("boss none" while there is
    // none); the slime lasers in play; the level's boss-fight flag and its
    // completion.
    std::string Fight(const char* between)
    {
        std::string text = "brimble";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        if (CInstance* boss = InstanceOf("obj_boss_brimble")) {
            add("boss", StateOf(boss, kBossStates));
            add("hits", Real(Number(boss, "hits")));
            add("count", Real(Number(boss, "count")));
            add("slots", Real(Number(boss, "shield_pieces")));
            add("bx", Real(boss->i_x));
            add("by", Real(boss->i_y));
            add("bdeath", Real(Number(boss, "death_state")));
            add("stage", Real(Number(boss, "cage_stage")));
        } else {
            add("boss", "none");
        }
        add("lasers", std::to_string(Instances("obj_brimble_slime_laser").size()));
        text += " | level";
        if (CInstance* manager = Manager()) {
            add("bossfight", Real(Number(manager, "in_bossfight")));
            add("complete", Real(Number(manager, "level_complete")));
        }
        return text;
    }

    // For the probe: every piece (number, death state, place), every
    // attacker (object, death state, place, speeds) and the boss's ring
    // angle, direction and timer.
    std::string Pieces(const char* between)
    {
        std::string text = Fight(between) + " | ring";
        if (CInstance* boss = InstanceOf("obj_boss_brimble")) {
            text += " ang " + Real(Number(boss, "shield_angle")) + " dir " + Real(Number(boss, "moving_dir")) +
                    " timr " + Real(Number(boss, "timr"));
        }
        for (CInstance* w : Instances("obj_brimble_wall")) {
            text += " [p" + Real(Number(w, "piece_number")) + " d" + Real(Number(w, "death_state")) + " " +
                    Real(std::round(w->i_x)) + "," + Real(std::round(w->i_y)) + "]";
        }
        text += " | foes";
        for (const char* name : {"obj_brimble_flyer", "obj_brimble_swooper", "obj_brimble_dart", "obj_brimble_spike"}) {
            for (CInstance* a : Instances(name)) {
                text += std::string(" [") + (name + 12) + " d" + Real(Number(a, "death_state")) + " " +
                        Real(std::round(a->i_x)) + "," + Real(std::round(a->i_y)) + " " +
                        Real(Number(a, "hspd")) + "," + Real(Number(a, "vspd")) + "]";
            }
        }
        if (CInstance* cage = InstancesOfCage()) {
            text += " | cage " + Real(std::round(cage->i_x)) + "," + Real(std::round(cage->i_y));
        }
        return text;
    }

    void Press(int64_t at, int32_t key, bool down)
    {
        live_.changes.push_back({at, key, down});
        held_[key] = down;
        if (keysOut_ == nullptr) keysOut_ = std::make_unique<std::ofstream>(outPrefix_ + ".keys");
        *keysOut_ << at << " " << KeyScript_KeyName(key) << " " << (down ? "down" : "up") << "\n";
        keysOut_->flush();
    }

    std::string BotStep(const char* between)
    {
        std::string text = Pieces(between);
        if (std::string(between) != " ") return text;
        ++calls_;
        if (roomStart_ < 0 && CurrentRoomName() == kRoom) roomStart_ = calls_;
        if (roomStart_ < 0) return text;
        const int64_t at = calls_ - roomStart_;
        const Snap s = ReadBrimble();
        if (s.complete && doneAt_ < 0) doneAt_ = at + 31;
        // The run ends before the frame at doneAt_.
        if (doneAt_ >= 0 && at >= doneAt_ && live_.end != at) {
            live_.end = at;
            std::ofstream(outPrefix_ + ".keys", std::ios::app) << live_.end << " end\n";
        }
        const Controls c = Pilot(s);
        const auto want = [&](int32_t key, bool down) {
            if (held_[key] != down) Press(at, key, down);
        };
        want(37, c.h < 0);
        want(39, c.h > 0);
        want(38, c.v < 0);
        want(40, c.v > 0);
        if (held_[88] && at >= releaseX_) want(88, false);
        if (c.punch && !held_[88]) {
            want(88, true);
            releaseX_ = at + 2;
        }
        mode_ = c.mode;
        return text + " | bot " + c.mode;
    }

    KeyScript live_;
    std::string outPrefix_;
    std::unique_ptr<std::ofstream> keysOut_;
    std::map<int32_t, bool> held_;
    int64_t calls_ = 0, roomStart_ = -1, releaseX_ = -1, doneAt_ = -1;
    std::string mode_;

    // The cage of the scene: the first obj_cage (the freed friends come
    // after it).
    CInstance* InstancesOfCage() { return InstanceOf("obj_cage"); }
};

TEST_F(BrimbleFightRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(BrimbleFightRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(BrimbleFightRunReplay, DISABLED_Record)
{
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// A probe for whoever makes a new key script for the fight, run on request
// only: records the key script named by BFIGHT_KEYS (not the committed one)
// and writes the run's trace, with every piece and attacker, to
// BFIGHT_OUT.trace and its last frame to BFIGHT_OUT.ppm.
TEST_F(BrimbleFightRunReplay, DISABLED_ProbeKeyScript)
{
    const char* keysPath = std::getenv("BFIGHT_KEYS");
    const char* out = std::getenv("BFIGHT_OUT");
    ASSERT_TRUE(keysPath != nullptr && out != nullptr);
    WatchAlso([this](const char* between) { return Pieces(between); });
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(keysPath), &script, &error)) << error;
    KeepLastFrame();
    const RunResult r = Record(kRoom, script, std::string(out) + ".rec");
    WriteRunTrace(r, std::string(out) + ".trace");
    WriteLastFramePpm(r, std::string(out) + ".ppm");
}


// The bot, run on request only: plays the fight itself, writing the keys
// it presses to BFIGHT_OUT.keys (a key script) and the run's trace to
// BFIGHT_OUT.trace.
TEST_F(BrimbleFightRunReplay, DISABLED_BotKeyScript)
{
    const char* out = std::getenv("BFIGHT_OUT");
    ASSERT_TRUE(out != nullptr);
    outPrefix_ = out;
    std::ofstream(outPrefix_ + ".keys").close();
    live_.end = static_cast<int64_t>(PilotTune("FRAMES", 6000));
    WatchAlso([this](const char* between) { return BotStep(between); });
    const RunResult r = Record(kRoom, live_, outPrefix_ + ".rec");
    WriteRunTrace(r, outPrefix_ + ".trace");
}

// ---- what the run shows ------------------------------------------------------------------------

// The player's flight in from the left by the name its script carries.
constexpr const char* kEntry = "anon@2@qvl_Object_obj_tumbo_Create_0";
// The ring's first pieces and the hits that kill the boss.
constexpr double kFirstPieces = 2, kMaxHits = 5;

// A committed trace's frame: the player's state, the boss's state word and
// the numbers of the fight and the level.
struct Frame {
    int64_t n = 0;
    std::string player, boss;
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
        for (const char* section : {"brimble", "level"}) {
            std::istringstream words(line.Section(section));
            std::string name, value;
            while (words >> name >> value) {
                if (name == "boss") {
                    f.boss = value;
                } else {
                    f.v[name] = value == "-" ? NAN : std::atof(value.c_str());
                }
            }
        }
        // Only the frames with the player and the boss in the arena.
        if (!f.boss.empty() && f.boss != "none" && !f.player.empty()) frames.push_back(f);
    }
    return frames;
}

class BrimbleFightRunTrace : public TraceSuite<Frame, ReadFrames> {
protected:
    // The frames (indices) in which the boss takes a hit.
    static std::vector<size_t> Hits()
    {
        std::vector<size_t> out;
        for (size_t i = 1; i < Frames().size(); ++i) {
            if (Frames()[i].At("hits") > Frames()[i - 1].At("hits")) out.push_back(i);
        }
        return out;
    }
    // The first frame (index) at or after from in which test holds, or
    // Frames().size().
    template <typename Test>
    static size_t First(size_t from, Test test)
    {
        while (from < Frames().size() && !test(Frames()[from])) ++from;
        return from;
    }
};

// The life starts in the plane and flies in on its own; once handed over,
// the player flies the plane to the end of the run: never hurt, never out
// of the plane, never dead, so the boss is never reset.
TEST_F(BrimbleFightRunTrace, ThePlayerFliesThePlaneFromTheEntryToTheEndUnhurt)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().player, kEntry);
    const size_t handed = First(0, [](const Frame& f) { return f.player != kEntry; });
    ASSERT_LT(handed, frames.size());
    for (size_t i = handed; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i].player == "actor_state_plane" || frames[i].player == "actor_state_plane_punch")
            << frames[i].player << " at frame " << frames[i].n;
    }
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].At("hits"), frames[i - 1].At("hits")) << "the boss was reset at frame " << frames[i].n;
    }
}

// The boss takes its five hits one at a time, each with no piece of its
// ring standing. Between two hits the attackers' bodies break every piece
// of the ring, one at a time, from the last frame it stood whole. For hits
// 1, 2, 3 and 5 the ring is down in the frame before, the boss in its main
// state, and the plane's punch lands the hit; for hit 4 the body that
// breaks the ring's last piece flies on into the boss, now bare, within
// the frame (so the trace never shows that ring at 0). Each of the first
// four harms the boss and grows the ring by a slot.
TEST_F(BrimbleFightRunTrace, EveryHitLandsOnTheBareBossOnceItsWholeRingIsBroken)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().At("slots"), kFirstPieces);
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), static_cast<size_t>(kMaxHits));
    size_t from = 0;
    for (size_t k = 0; k < hits.size(); ++k) {
        const Frame &before = frames[hits[k] - 1], &at = frames[hits[k]];
        const bool byBody = k == 3;
        EXPECT_EQ(at.At("hits") - before.At("hits"), 1) << "frame " << at.n;
        EXPECT_EQ(before.At("count"), byBody ? 1 : 0) << "frame " << before.n;
        EXPECT_EQ(before.boss, "main_state") << "frame " << before.n;
        if (!byBody) {
            EXPECT_EQ(before.player, "actor_state_plane_punch") << "frame " << before.n;
        }
        EXPECT_EQ(at.At("slots"), kFirstPieces + k + 1) << "the ring grows by a slot, frame " << at.n;
        if (k + 1 < hits.size()) {
            EXPECT_EQ(at.boss, "brimble_harmed_state") << "frame " << at.n;
        }
        // From the last frame the ring stood whole to the hit: one piece at
        // a time, down to the count before the hit.
        const double slots = before.At("slots");
        size_t whole = hits[k];
        for (size_t i = from; i < hits[k]; ++i) {
            if (frames[i].At("count") == slots) whole = i;
        }
        ASSERT_LT(whole, hits[k]) << "the ring of hit " << k + 1 << " never stood whole";
        double breaks = 0;
        for (size_t i = whole + 1; i < hits[k]; ++i) {
            const double drop = frames[i - 1].At("count") - frames[i].At("count");
            EXPECT_TRUE(drop == 0 || drop == 1) << "frame " << frames[i].n;
            breaks += drop;
        }
        EXPECT_EQ(breaks + before.At("count"), slots) << "hit " << k + 1;
        from = hits[k] + 1;
    }
}

// The slime laser is in play only while the boss fires it, and the boss
// aims it only with a gap in a ring that still stands; it never fires at an
// exposed boss's player.
TEST_F(BrimbleFightRunTrace, TheLaserComesOnlyThroughAGapInTheRing)
{
    int fired = 0;
    for (size_t i = 0; i < Frames().size(); ++i) {
        const Frame& f = Frames()[i];
        if (f.boss != "slazer_beam_fire_state") {
            EXPECT_EQ(f.At("lasers"), 0) << "frame " << f.n;
        }
        if (f.boss == "slazer_beam_align_state" && i > 0 && Frames()[i - 1].boss == "main_state") {
            ++fired;
            EXPECT_GT(f.At("count"), 0) << "frame " << f.n;
            EXPECT_LT(f.At("count"), f.At("slots")) << "frame " << f.n;
        }
    }
    EXPECT_GE(fired, 1) << "the boss never aimed its laser";
}

// The fifth hit kills the boss: it sinks (dying), then is dead; only then
// does the cage scene start, and its stages follow in order (the cage drops
// in, waits, is broken by the plane's punch, and the scene finishes); the
// level is complete once the scene is over, to the run's end.
TEST_F(BrimbleFightRunTrace, TheFifthHitKillsTheBossAndTheBrokenCageCompletesTheLevel)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), static_cast<size_t>(kMaxHits));
    const size_t kill = hits.back();
    EXPECT_EQ(frames[kill].At("bdeath"), 1) << "dying from the killing frame";
    for (size_t i = 0; i < kill; ++i) {
        ASSERT_EQ(frames[i].At("bdeath"), 0) << "frame " << frames[i].n;
        ASSERT_EQ(frames[i].At("stage"), 0) << "frame " << frames[i].n;
    }
    const size_t dead = First(kill, [](const Frame& f) { return f.At("bdeath") == 2; });
    ASSERT_LT(dead, frames.size()) << "the boss never died";
    for (size_t i = kill; i < dead; ++i) EXPECT_EQ(frames[i].At("bdeath"), 1) << "frame " << frames[i].n;
    for (size_t i = dead; i < frames.size(); ++i) EXPECT_EQ(frames[i].At("bdeath"), 2) << "frame " << frames[i].n;

    const size_t scene = First(dead, [](const Frame& f) { return f.At("stage") > 0; });
    ASSERT_LT(scene, frames.size()) << "the cage scene never started";
    std::vector<double> stages;
    for (size_t i = scene; i < frames.size(); ++i) {
        if (stages.empty() || stages.back() != frames[i].At("stage")) stages.push_back(frames[i].At("stage"));
    }
    EXPECT_EQ(stages, (std::vector<double>{1, 2, 3, 4}));
    const size_t broken = First(scene, [](const Frame& f) { return f.At("stage") == 3; });
    ASSERT_LT(broken, frames.size());
    // The punch's box meets the waiting cage in the lunge's own frame.
    EXPECT_EQ(frames[broken - 1].player, "actor_state_plane") << "frame " << frames[broken - 1].n;
    EXPECT_EQ(frames[broken].player, "actor_state_plane_punch") << "the plane's punch breaks the cage";

    const size_t complete = First(0, [](const Frame& f) { return f.At("complete") == 1; });
    ASSERT_LT(complete, frames.size()) << "the level was never completed";
    EXPECT_EQ(frames[complete].At("stage"), 4) << "complete as the scene is over";
    for (size_t i = complete; i < frames.size(); ++i) EXPECT_EQ(frames[i].At("complete"), 1);
}

} // namespace brimble_fight_run

} // namespace replay_test
