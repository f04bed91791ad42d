// The collectibles room's recorded run, keys only: the button punched, the
// six onions the helper made come out in a wave rising from the floor; the
// three on the floor are collected on the way, the three high ones time
// out. Crossing the sensor region in more than ten updates turns it on, and
// its bridge holds the button down, so the high onions come out again even
// once the button has popped up. Both game carts are collected, each found
// once; the onion stack is drawn down to the player and pays out; at the
// pit the player runs into the riding button carried on the ferry, which
// breaks away and holds its "pressed". Played back headless three times,
// each run gives the committed per-frame checksum (over the player, the
// level's onion counters, the found carts, the buttons, the sensor region,
// the onions, the carts and the stack) and end state; the committed trace
// shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh collectibles_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "game/core/ManagerNames.h"
#include "game/level/cart/CartNames.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace collectibles_run {

constexpr const char* kRun = "collectibles_run";
constexpr const char* kRoom = "rm_run_collectibles";

// The room's pieces by their placed ids.
constexpr int32_t kButton = 120101, kSensor = 120121, kStack = 120141, kFerry = 120151, kFollower = 120152;
constexpr int32_t kCarts[] = {120131, 120132};
// The helper's onions: three on the floor, three high above it; out for
// three seconds each time; the wave's delay per tile of height above the
// floor.
constexpr double kLowOnion = 184, kHighOnion = 104, kFloor = 192;
constexpr double kOutUpdates = 3 * 60, kDelayPerTile = 12, kTile = 16;
constexpr size_t kSensorFrames = 10;

// A triggered onion's state as the trace shows it.
constexpr double kHidden = 0, kPoof = 1, kOut = 2, kOther = 3;
constexpr const char* kOnionStates[] = {"hidden_state", "state_intro_poof", "state_normal"};

class CollectiblesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pieces(between); });
    }

    // The room's pieces as "name value" pairs, exactly: the button's phase
    // and hold; the sensor region's timer; each triggered onion's state,
    // phase, visibility, place and time left; each cart's phase and place;
    // the found carts' records; the riding button's phase and place and the
    // ferry's; the stack's place while it stands.
    std::string Pieces(const char* between)
    {
        std::string text = "pieces";
        const auto add = [&](const std::string& name, double value) {
            text += std::string(between) + name + " " + replay_run::ShownReal(value);
        };
        if (CInstance* button = InstanceById(kButton)) {
            add("button", Number(button, "death_state"));
            add("button_held", Truth(button, "held") ? 1 : 0);
        }
        if (CInstance* sensor = InstanceById(kSensor)) add("sensor_timer", Number(sensor, "timer"));
        const int32_t triggered = Object_FindByName("obj_onion_triggered");
        for (CInstance* onion : Instances("obj_onion_triggered")) {
            if (onion->i_objectindex != triggered) continue;
            // The helper's onions in the order the run first shows them:
            // their instance numbers follow whatever the game made before.
            const std::string name = "onion" + std::to_string(onions_.try_emplace(onion->m_ID, onions_.size()).first->second);
            const std::string shown = StateOf(onion, kOnionStates);
            double state = kOther;
            for (int s = 0; s < 3; ++s) {
                if (shown == kOnionStates[s]) state = s;
            }
            add(name + "_state", state);
            add(name + "_death", Number(onion, "death_state"));
            add(name + "_visible", (onion->m_Instflags & INSTANCE_FLAG_VISIBLE) != 0 ? 1 : 0);
            add(name + "_x", onion->i_x);
            add(name + "_y", onion->i_y);
            add(name + "_duration", Number(onion, "duration"));
        }
        for (size_t k = 0; k < std::size(kCarts); ++k) {
            if (CInstance* cart = InstanceById(kCarts[k])) {
                const std::string name = "cart" + std::to_string(k);
                add(name + "_death", Number(cart, "death_state"));
                add(name + "_x", cart->i_x);
                add(name + "_y", cart->i_y);
            }
        }
        if (CInstance* manager = Manager()) {
            std::vector<double> records;
            RunOn(manager, [&] {
                const kit::Value found = kit::Value(game::QV)[game::level::cart::carts];
                for (int32_t i = 0; i < found.ArrayLength(); ++i) {
                    const kit::Value r = found[i];
                    records.push_back(kit::Value(r[game::level::cart::subzone]).Real());
                    records.push_back(kit::Value(r[game::level::cart::x_pos]).Real());
                    records.push_back(kit::Value(r[game::level::cart::y_pos]).Real());
                }
            });
            add("carts", static_cast<double>(records.size() / 3));
            for (size_t j = 0; j + 2 < records.size(); j += 3) {
                const std::string name = "found" + std::to_string(j / 3);
                add(name + "_zone", records[j]);
                add(name + "_x", records[j + 1]);
                add(name + "_y", records[j + 2]);
            }
        }
        if (CInstance* ferry = InstanceById(kFerry)) {
            add("ferry_x", ferry->i_x);
            add("ferry_y", ferry->i_y);
        }
        if (CInstance* follower = InstanceById(kFollower)) {
            add("follower", Number(follower, "death_state"));
            add("follower_gone", Truth(follower, "gone") ? 1 : 0);
            add("follower_x", follower->i_x);
            add("follower_y", follower->i_y);
        }
        if (CInstance* stack = InstanceById(kStack)) {
            add("stack_x", stack->i_x);
            add("stack_y", stack->i_y);
        }
        return text;
    }

private:
    bool Truth(CInstance* e, const char* name)
    {
        bool truth = false;
        RunOn(e, [&] { truth = kit::Value::Adopt(Variable(e, name)).Truth(); });
        return truth;
    }

    // The watch runs in the playback's own process: each counts from 0.
    std::map<int32_t, size_t> onions_;
};

TEST_F(CollectiblesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Level);
}

TEST(CollectiblesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(CollectiblesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Level);
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame: the player's values and state, the level's
// counters, and the pieces.
struct Frame {
    int n = 0;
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
        f.n = static_cast<int>(line.frame);
        f.player = line.Values("x");
        f.player.erase("state");
        f.player.merge(line.Values("onions"));
        f.state = line.State();
        f.pieces = line.Listed("pieces");
        frames.push_back(f);
    }
    return frames;
}

class CollectiblesRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The first frame in the room, with the player and the helper's onions.
    size_t Start() const
    {
        for (size_t i = 0; i < Frames().size(); ++i) {
            if (!std::isnan(Frames()[i].Player("x")) && !std::isnan(Frames()[i].At("onion5_state"))) return i;
        }
        return Frames().size();
    }
    // The helper's onions by their height: those on the floor and the high ones.
    std::vector<std::string> Onions(double height) const
    {
        std::vector<std::string> names;
        const Frame& first = Frames()[Start()];
        for (int k = 0; k < 6; ++k) {
            const std::string name = "onion" + std::to_string(k);
            if (first.At(name + "_y") == height) names.push_back(name);
        }
        return names;
    }
    // The first frame from `from` on in which a piece shows that value.
    size_t First(const std::string& piece, double value, size_t from = 0) const
    {
        for (size_t i = from; i < Frames().size(); ++i) {
            if (Frames()[i].At(piece) == value) return i;
        }
        return Frames().size();
    }
};

// The punch presses the button; in the frame it is down every onion starts
// its poof, and each comes out its reveal delay later, 12 frames per tile
// of height above the floor: the high ones 60 frames after the floor ones.
// Until then none stirs.
TEST_F(CollectiblesRunTrace, TheButtonRevealsTheOnionsInAWaveRisingFromTheFloor)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    const std::vector<std::string> low = Onions(kLowOnion), high = Onions(kHighOnion);
    ASSERT_EQ(low.size(), 3u);
    ASSERT_EQ(high.size(), 3u);
    const size_t down = First("button", 2);
    ASSERT_LT(down, frames.size()) << "the button was never pressed";
    bool punched = false;
    for (size_t k = start; k < down; ++k) punched |= frames[k].state == "actor_state_punch";
    EXPECT_TRUE(punched);
    std::map<std::string, size_t> out;
    for (const std::vector<std::string>* group : {&low, &high}) {
        for (const std::string& onion : *group) {
            SCOPED_TRACE(onion);
            const size_t poof = First(onion + "_state", kPoof);
            EXPECT_GE(poof, down) << "out before the button was down";
            EXPECT_LE(poof, down + 2) << "the signal's update, then the onion's";
            out[onion] = First(onion + "_state", kOut);
            ASSERT_LT(out[onion], frames.size());
            // Unseen through the poof; shown by its first update out.
            for (size_t i = poof; i <= out[onion]; ++i) EXPECT_EQ(frames[i].At(onion + "_visible"), 0);
            EXPECT_EQ(frames[out[onion] + 1].At(onion + "_visible"), 1);
        }
    }
    const double wave = kDelayPerTile * (kLowOnion - kHighOnion) / kTile;
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(out[low[k]], out[low[0]]);
        EXPECT_EQ(static_cast<double>(out[high[k]]) - static_cast<double>(out[low[0]]), wave) << high[k];
    }
}

// The floor onions are taken on the walk, each counted once as a collected
// onion and then asleep where the player took it; the high ones, out of
// reach, stay out for exactly three seconds of updates, hide, and come out
// again while the button's signal holds, also after the button itself has
// popped up, for the bridge holds it down.
TEST_F(CollectiblesRunTrace, FloorOnionsAreCollectedAndHighOnesTimeOutAndComeBack)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    std::vector<size_t> taken;
    for (const std::string& onion : Onions(kLowOnion)) {
        const size_t asleep = First(onion + "_death", 4);
        ASSERT_LT(asleep, frames.size()) << onion << " never collected";
        taken.push_back(asleep);
        EXPECT_EQ(frames[asleep].Player("collected"), frames[asleep - 1].Player("collected") + 1) << onion;
        for (size_t i = asleep; i < frames.size(); ++i) ASSERT_EQ(frames[i].At(onion + "_death"), 4) << onion;
    }
    EXPECT_EQ(frames[*std::max_element(taken.begin(), taken.end())].Player("collected"), 3);
    for (const std::string& onion : Onions(kHighOnion)) {
        SCOPED_TRACE(onion);
        int spells = 0, revealsWhileUp = 0;
        for (size_t i = start + 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].At(onion + "_death"), 0) << "frame " << frames[i].n;
            if (frames[i].At(onion + "_state") != kOut || frames[i - 1].At(onion + "_state") == kOut) continue;
            size_t j = i;
            while (j < frames.size() && frames[j].At(onion + "_state") == kOut) ++j;
            if (j == frames.size()) break; // still out at the run's end
            EXPECT_EQ(static_cast<double>(j - i), kOutUpdates) << "out at frame " << frames[i].n;
            EXPECT_EQ(frames[j].At(onion + "_state"), kHidden);
            ++spells;
            if (frames[j].At("button") == 0) {
                EXPECT_EQ(frames[j].At("button_held"), 1);
                ++revealsWhileUp;
            }
        }
        EXPECT_GE(spells, 2) << "timed out, came back, timed out";
        EXPECT_GE(revealsWhileUp, 1) << "no reveal came from the bridge's hold alone";
    }
}

// The sensor region's timer climbs one an update while the player is in
// it, turns the region on at ten and empties in one update once the player
// is out; in the update it turns on, the bridge holds the button down, and
// the hold stays for the rest of the room.
TEST_F(CollectiblesRunTrace, TheSensorRegionOnAtTenUpdatesHoldsTheButtonThroughTheBridge)
{
    const std::vector<Frame>& frames = Frames();
    const size_t entered = First("sensor_timer", 1);
    ASSERT_LT(entered, frames.size()) << "the player never stood in the region";
    for (size_t i = entered; i < entered + kSensorFrames; ++i) {
        EXPECT_EQ(frames[i].At("sensor_timer"), static_cast<double>(i - entered + 1));
    }
    const size_t on = entered + kSensorFrames - 1;
    for (size_t i = 0; i < on; ++i) ASSERT_NE(frames[i].At("button_held"), 1) << "frame " << frames[i].n;
    for (size_t i = on; i < frames.size(); ++i) ASSERT_EQ(frames[i].At("button_held"), 1) << "frame " << frames[i].n;
    const size_t left = First("sensor_timer", 0, on);
    ASSERT_LT(left, frames.size());
    EXPECT_EQ(frames[left - 1].At("sensor_timer"), static_cast<double>(kSensorFrames)) << "all at once: its whole time an update";
}

// Each cart is collected once, in the player's collect pose for the
// collection's pause, and appends one record of its zone and placed
// position to the level's found carts; both are found at the end.
TEST_F(CollectiblesRunTrace, EachCartIsFoundOnceWithItsPlaceRecorded)
{
    const std::vector<Frame>& frames = Frames();
    const double placedX[] = {416, 464};
    for (size_t k = 0; k < 2; ++k) {
        const std::string cart = "cart" + std::to_string(k);
        SCOPED_TRACE(cart);
        const size_t found = First(cart + "_death", 1);
        ASSERT_LT(found, frames.size()) << "never collected";
        EXPECT_EQ(frames[found].At("carts"), static_cast<double>(k + 1));
        EXPECT_EQ(frames[found - 1].At("carts"), static_cast<double>(k));
        const std::string record = "found" + std::to_string(k);
        EXPECT_EQ(frames[found].At(record + "_x"), placedX[k]);
        EXPECT_EQ(frames[found].At(record + "_y"), 184);
        size_t posed = found;
        while (posed < frames.size() && frames[posed].state == "tumbo_collect") ++posed;
        EXPECT_GE(posed - found, 90u) << "the collection's pause";
        EXPECT_EQ(frames[posed].At(cart + "_death"), 2);
    }
    EXPECT_EQ(frames.back().At("carts"), 2);
    EXPECT_EQ(frames.back().At("found0_zone"), frames.back().At("found1_zone"));
}

// The stack, drawn down to the player, pays out 500 onions in the frame it
// goes, and Swumbo comes out.
TEST_F(CollectiblesRunTrace, TheOnionStackPaysFiveHundred)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    size_t gone = start;
    while (gone < frames.size() && !std::isnan(frames[gone].At("stack_x"))) ++gone;
    ASSERT_LT(gone, frames.size()) << "the stack was never taken";
    EXPECT_EQ(frames[gone].Player("collected") - frames[gone - 1].Player("collected"), 500);
    EXPECT_GT(frames[gone - 1].At("stack_y"), 140) << "it flew down to the player";
    bool swumbo = false;
    for (size_t i = gone; i < std::min(gone + 3, frames.size()); ++i) swumbo |= frames[i].state == "swumbo_state_transform";
    EXPECT_TRUE(swumbo);
}

// The riding button keeps 8 pixels above the ferry's origin all along, also
// once broken away; pressed, it goes down and stays down to the end.
TEST_F(CollectiblesRunTrace, TheRidingButtonRidesTheFerryAndHoldsItsPress)
{
    const std::vector<Frame>& frames = Frames();
    const size_t start = Start();
    ASSERT_LT(start, frames.size());
    double furthest = 0;
    for (size_t i = start; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        ASSERT_EQ(f.At("follower_x"), f.At("ferry_x")) << "frame " << f.n;
        ASSERT_EQ(f.At("follower_y"), f.At("ferry_y") - 8) << "frame " << f.n;
        furthest = std::max(furthest, f.At("ferry_x") - frames[start].At("ferry_x"));
    }
    EXPECT_GT(furthest, 40) << "the ferry crossed most of its three tiles";
    const size_t pressed = First("follower", 1);
    ASSERT_LT(pressed, frames.size()) << "never pressed";
    const size_t down = First("follower", 2, pressed);
    ASSERT_LT(down, frames.size());
    EXPECT_EQ(frames[down].At("follower_gone"), 1);
    for (size_t i = down; i < frames.size(); ++i) ASSERT_EQ(frames[i].At("follower"), 2) << "frame " << frames[i].n;
}

} // namespace collectibles_run

} // namespace replay_test
