// The decoration room's recorded run, keys only. In rm_run_deco the player
// jumps onto the block behind the play plane that goes half the camera's
// way and rides it into the hanging wall, which holds the rider back while
// the block slides on under it; a held jump over the wall; punches at the
// three plants, which burst into their parts; a punch at the TNT block with
// an ant beside it and one on top, whose blast takes both; a jump onto the
// block so far behind that it all but keeps up with the camera, whose ride
// pans the camera fast enough for the speed stars to stream in; and a
// pound into the hole, a dig underground and out through the plain hole. Played back headless three
// times from one seed, each run gives the committed per-frame checksum,
// which covers the player, every parallax block with what it has attached,
// the speed stars and the order the keeper holds on the two instance
// layers, and the committed end state; the committed trace shows each leg.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh deco_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace deco_run {

constexpr const char* kRun = "deco_run";
constexpr const char* kRoom = "rm_run_deco";

struct Block {
    const char* name;
    int32_t id;
    double factor;
};
// The three high blocks before the play plane, each with an onion on top,
// and the two the player rides.
constexpr Block kBlocks[] = {{"near", 133001, 1.3},  {"nearer", 133002, 1.7}, {"nearest", 133003, 2.5},
                             {"rider", 135001, 0.5}, {"far", 135002, 0.2}};
struct Piece {
    const char* name;
    int32_t id;
    bool walks;
};
// The TNT block and the two ants penned in beside it.
constexpr Piece kPenned[] = {{"tnt", 135021, false}, {"ant1", 135031, true}, {"ant2", 135032, true}};
constexpr int32_t kRiderTop = 224; // the rider's top, a tile above the floor
constexpr double kWallLeft = 240;  // the hanging wall's left face

kit::Builtin layer_exists_b{"layer_exists"}, layer_get_visible_b{"layer_get_visible"},
    layer_get_all_elements_b{"layer_get_all_elements"}, layer_get_element_type_b{"layer_get_element_type"},
    layer_instance_get_instance_b{"layer_instance_get_instance"}, instance_exists_b{"instance_exists"};
kit::Var attached_v{"attached"}, st_v{"st"}, big_v{"big"}, acc_v{"acc"}, sd_v{"sd"};

class DecoRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pieces(between) + Section(between) + Keeper(between); });
    }

    // Before a section of its own: " | " on a state line, a new line in the
    // end state.
    static std::string Section(const char* between) { return std::string(between) == " " ? " | " : "\n"; }

    // "deco" and name-value pairs: each block's place and start and, once it
    // has attached them, how many instances it carries and where they are
    // (the sums of their places); the plants, plant parts, TNT blocks,
    // explosions and ants in play; whether the underground is shown; the
    // speed stars' records, streak stars among them, owed fraction and
    // generator state.
    std::string Pieces(const char* between)
    {
        std::string text = "deco";
        const auto add = [&](const std::string& name, double value) {
            text += std::string(between) + name + " " + replay_run::ShownReal(value);
        };
        for (const Block& b : kBlocks) {
            CInstance* block = InstanceById(b.id);
            if (block == nullptr) continue;
            const std::string n = b.name;
            add(n + "_x", block->i_x);
            add(n + "_y", block->i_y);
            add(n + "_xstart", block->i_xstart);
            double count = -1, sx = 0, sy = 0;
            RunOn(block, [&] {
                const kit::Value att = kit::Value(attached_v);
                if (!att.IsArray()) return;
                count = static_cast<double>(att.ArrayLength());
                for (int64_t i = 0; i < att.ArrayLength(); ++i) {
                    CInstance* rider = InstanceById(kit::Value(att[kit::Value(i)]).Int());
                    if (rider == nullptr) continue;
                    sx += rider->i_x;
                    sy += rider->i_y;
                }
            });
            add(n + "_attached", count);
            if (count > 0) {
                add(n + "_att_x", sx);
                add(n + "_att_y", sy);
            }
        }
        for (const char* object : {"obj_plant", "obj_plant_part", "obj_explosion"}) {
            add(std::string(object).substr(4), static_cast<double>(Instances(object).size()));
        }
        // The TNT blocks and the ants stay in the room once dead: their
        // death states, and the ants' places (-1 for one that has gone).
        for (const Piece& p : kPenned) {
            CInstance* piece = InstanceById(p.id);
            add(std::string(p.name) + "_death", piece != nullptr ? Number(piece, "death_state") : -1);
            if (p.walks) add(std::string(p.name) + "_x", piece != nullptr ? piece->i_x : -1);
        }
        double ug = -1;
        const kit::Value kUnder = kit::Value::String("TilesUnderground");
        if (CInstance* manager = Manager()) {
            RunOn(manager, [&] {
                if (layer_exists_b(kUnder).Truth()) ug = layer_get_visible_b(kUnder).Truth();
            });
        }
        add("ug", ug);
        if (CInstance* stars = InstanceOf("obj_speed_stars")) {
            double records = 0, streak = 0, acc = 0, sd = 0;
            RunOn(stars, [&] {
                const kit::Value st = kit::Value(st_v);
                records = static_cast<double>(st.ArrayLength());
                for (int64_t i = 0; i < st.ArrayLength(); ++i) {
                    if (!kit::Value(kit::Value(st[kit::Value(i)])[big_v]).Truth()) ++streak;
                }
                acc = kit::Value(acc_v).Real();
                sd = kit::Value(sd_v).Real();
            });
            add("stars", records);
            add("streak", streak);
            add("acc", acc);
            add("sd", sd);
        }
        return text;
    }

    // "keeper", then for each instance layer its name and the ids of its
    // instances front to back, a deactivated one's after a "~".
    std::string Keeper(const char* between)
    {
        std::string text = "keeper";
        CInstance* manager = Manager();
        if (manager == nullptr) return text;
        RunOn(manager, [&] {
            for (const char* layer : {"Instances", "UndergroundInstances"}) {
                const kit::Value name = kit::Value::String(layer);
                if (!layer_exists_b(name).Truth()) continue;
                text += std::string(between) + layer;
                const kit::Value els = layer_get_all_elements_b(name);
                for (int64_t i = 0; i < els.ArrayLength(); ++i) {
                    const kit::Value el = els[kit::Value(i)];
                    if (layer_get_element_type_b(el).Int() != 2) continue;
                    const kit::Value instance = layer_instance_get_instance_b(el);
                    const int64_t id = instance.Int();
                    text += (instance_exists_b(instance).Truth() ? " " : " ~") + std::to_string(id);
                }
            }
        });
        return text;
    }
};

TEST_F(DecoRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

// A committed trace's frame as the run's values, the player's, the camera's
// and the keeper's lists.
struct Frame {
    int64_t frame = 0;
    std::map<std::string, double> deco;
    double x = NAN, y = NAN, camx = NAN, camy = NAN;
    std::string state;
    std::vector<std::string> instances, underground;
    double operator[](const std::string& name) const
    {
        const auto it = deco.find(name);
        return it != deco.end() ? it->second : NAN;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.frame = line.frame;
        f.deco = line.Listed("deco");
        f.x = line.Player("x");
        f.y = line.Player("y");
        f.state = line.State();
        std::istringstream cam(line.Section("cam"));
        cam >> f.camx >> f.camy;
        std::istringstream keeper(line.Section("keeper"));
        std::vector<std::string>* into = nullptr;
        for (std::string word; keeper >> word;) {
            if (word == "Instances") into = &f.instances;
            else if (word == "UndergroundInstances") into = &f.underground;
            else if (into != nullptr) into->push_back(word);
        }
        if (!f.deco.count("near_x")) continue; // the boot and title frames
        frames.push_back(f);
    }
    return frames;
}

class DecoRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The largest value a piece showed, and its first and last (NaN when
    // never shown).
    double Most(const std::string& name) const
    {
        double most = NAN;
        for (const Frame& f : Frames()) {
            if (!std::isnan(f[name]) && (std::isnan(most) || f[name] > most)) most = f[name];
        }
        return most;
    }
    double First(const std::string& name) const
    {
        for (const Frame& f : Frames()) {
            if (!std::isnan(f[name])) return f[name];
        }
        return NAN;
    }
};

TEST_F(DecoRunTrace, TheRecordingHoldsItsKeyScript)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Every block stands where the camera of its frame puts it, at its own
// factor (the camera centre the block's place gives is the same for all
// five), and each high block's onion stays on top until the player first
// digs: the onions sleep with the surface underground while their blocks
// follow the camera on.
TEST_F(DecoRunTrace, EachBlockStandsAtItsOwnFactorWithItsOnionOnTop)
{
    ASSERT_GT(Frames().size(), 100u);
    int moved = 0;
    bool dug = false;
    for (const Frame& f : Frames()) {
        SCOPED_TRACE(f.frame);
        dug = dug || f["ug"] == 1;
        double centre = NAN;
        for (const Block& b : kBlocks) {
            const double x = f[std::string(b.name) + "_x"], xstart = f[std::string(b.name) + "_xstart"];
            ASSERT_FALSE(std::isnan(x)) << b.name;
            if (x == xstart) continue;
            ++moved;
            const double c = xstart + (x - xstart) / (1 - b.factor);
            if (std::isnan(centre)) centre = c;
            EXPECT_NEAR(c, centre, 0.05) << b.name;
        }
        if (dug) continue;
        for (const Block& b : kBlocks) {
            if (b.factor < 1) continue;
            const std::string n = b.name;
            if (f[n + "_attached"] == -1) continue; // before the block's first move
            EXPECT_EQ(f[n + "_attached"], 1) << n;
            EXPECT_NEAR(f[n + "_att_x"] - f[n + "_x"], 24, 0.01) << n << "'s onion rode along";
            EXPECT_NEAR(f[n + "_att_y"] - f[n + "_y"], -8, 0.01) << n << "'s onion rode along";
        }
    }
    EXPECT_TRUE(dug);
    EXPECT_GT(moved, 100) << "the camera panned";
}

// The ride into the wall: frames in which the rider's block slid on while
// the player standing on it against the wall stayed put.
TEST_F(DecoRunTrace, TheRiderIsHeldBackByTheWallWhileItsBlockSlidesOn)
{
    int held = 0, carried = 0;
    const std::vector<Frame>& fs = Frames();
    for (size_t i = 1; i < fs.size(); ++i) {
        const Frame &a = fs[i - 1], &b = fs[i];
        const double dx = b["rider_x"] - a["rider_x"];
        const bool on = a.y == kRiderTop - 1 && b.y == kRiderTop - 1 && a.x > a["rider_x"] &&
                        a.x < a["rider_x"] + 80;
        if (!on || dx == 0) continue;
        ++carried;
        if (b.x == a.x && b.x < kWallLeft && b.x > kWallLeft - 16) ++held;
    }
    EXPECT_GT(carried, 20) << "the player rode the block";
    EXPECT_GT(held, 0) << "the wall held the rider back";
}

// The plants burst under the punches, into their parts.
TEST_F(DecoRunTrace, PunchedPlantsBurstIntoTheirParts)
{
    EXPECT_EQ(First("plant"), 3);
    EXPECT_GT(Most("plant_part"), 0);
    int punches = 0;
    for (const Frame& f : Frames()) punches += f.state == "actor_state_punch" && f.x > 280 && f.x < 420;
    EXPECT_GT(punches, 0);
    EXPECT_EQ(Frames().back()["plant"], 0) << "every plant burst";
}

// The TNT among the ants: the punch lights it, it blows, and its blast
// takes both ants, the one beside it and the one on top.
TEST_F(DecoRunTrace, TheTntBlowsAndItsBlastTakesTheAnts)
{
    EXPECT_EQ(First("tnt_death"), 0);
    EXPECT_GE(Most("explosion"), 1);
    const std::vector<Frame>& fs = Frames();
    for (const char* ant : {"ant1_death", "ant2_death"}) {
        SCOPED_TRACE(ant);
        EXPECT_EQ(First(ant), 0);
        const auto hit = std::find_if(fs.begin(), fs.end(), [&](const Frame& f) { return f[ant] > 0; });
        ASSERT_NE(hit, fs.end()) << "never hit";
        EXPECT_GT((*hit)["explosion"], 0) << "hit at " << hit->frame << " with no blast on";
    }
    // Dead and out of play at the end (a dead actor keeps its instance).
    const Frame& end = fs.back();
    EXPECT_EQ(end["tnt_death"], end["ant1_death"]);
    EXPECT_EQ(end["ant1_death"], end["ant2_death"]);
    EXPECT_GT(end["tnt_death"], 1);
}

// The fast pan: the camera moves faster than a walk can take it, and the
// speed stars stream in.
TEST_F(DecoRunTrace, TheFarBlocksRidePansTheCameraFastAndTheStarsStreamIn)
{
    double fastest = 0;
    int fast = 0;
    const std::vector<Frame>& fs = Frames();
    for (size_t i = 1; i < fs.size(); ++i) {
        const double step = std::hypot(fs[i].camx - fs[i - 1].camx, fs[i].camy - fs[i - 1].camy);
        if (step > 24) continue; // a cut, not a pan
        fastest = std::max(fastest, step);
        fast += step > 6;
    }
    EXPECT_GT(fastest, 7);
    EXPECT_GT(fast, 10);
    EXPECT_GE(Most("streak"), 5) << "the stars streamed in";
}

// Underground and back: the underground is shown for a while, the stars are
// cleared while it is (once the dig's hit-pause is over), and at each switch the keeper leaves the live
// instances of the layer now shown as it recorded them at the room's start,
// in that order, behind whatever came onto the layer since.
TEST_F(DecoRunTrace, UndergroundAndBackTheStarsHideAndTheKeeperRestoresTheOrder)
{
    const std::vector<Frame>& fs = Frames();
    ASSERT_FALSE(fs.empty());
    const auto live = [](const std::vector<std::string>& layer) {
        std::vector<std::string> out;
        for (const std::string& w : layer) {
            if (w.front() != '~') out.push_back(w);
        }
        return out;
    };
    // What the keeper recorded: the layers' instances at the start, the
    // underground's already asleep.
    const auto all = [](const std::vector<std::string>& layer) {
        std::vector<std::string> out;
        for (const std::string& w : layer) out.push_back(w.front() == '~' ? w.substr(1) : w);
        return out;
    };
    const std::vector<std::string> recorded[2] = {all(fs.front().instances), all(fs.front().underground)};
    ASSERT_GT(recorded[0].size(), 20u);
    int under = 0, hidden = 0, switches = 0;
    for (size_t i = 1; i < fs.size(); ++i) {
        const Frame& f = fs[i];
        if (f["ug"] == 1) {
            ++under;
            // Cleared at the first End Step the dig's hit-pause lets run.
            hidden += f["stars"] == 0;
        }
        if (f["ug"] == fs[i - 1]["ug"]) continue;
        ++switches;
        SCOPED_TRACE(f.frame);
        const bool down = f["ug"] == 1;
        const std::vector<std::string>& order = recorded[down ? 1 : 0];
        const std::vector<std::string> now = live(down ? f.underground : f.instances);
        EXPECT_FALSE(now.empty());
        // From the first recorded instance on, only recorded ones, in the
        // recorded order.
        auto it = std::find_if(now.begin(), now.end(), [&](const std::string& w) {
            return std::find(order.begin(), order.end(), w) != order.end();
        });
        auto at = order.begin();
        for (; it != now.end(); ++it) {
            at = std::find(at, order.end(), *it);
            ASSERT_NE(at, order.end()) << *it << " out of the recorded order, or not recorded";
        }
    }
    EXPECT_GT(under, 30) << "the player dug underground";
    EXPECT_GT(hidden, under - 10) << "the stars hide underground";
    EXPECT_EQ(switches, 2) << "down and back up";
    EXPECT_EQ(fs.back()["ug"], 0);
    EXPECT_LT(fs.back().y, 240) << "back above ground";
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(DecoRunReplay, DISABLED_Record)
{
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace deco_run

} // namespace replay_test
