// The pigeon room's recorded run, keys only: the player walks right under
// the pigeon general, which wakes and climbs, into the first coop's range;
// its pigeon flies at the player, is drawn to the breakable block on the
// ground and breaks it. Back under the general, the player has the egg it
// lays dropped and steps aside: the egg lands and both loaded coops fire
// all they hold at the landing point. The second egg, dodged, lands while
// the coops await their reload and orders nothing; the general perches on
// the first coop until it has reloaded, and its pigeons revive. Walking
// past it, the player is hurt by the blast of its next pigeon and punches
// the loaded coop, which flings its pigeons; past the second coop, once it
// has reloaded, the pigeon that homes in on the player reaches it. Played
// back headless three times, each run gives the committed per-frame
// checksum (over the player's place and state and every coop's, the
// general's, egg's, pigeon's and block's place and state) and end state;
// the committed trace shows the chain of command at work.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh pigeons_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace pigeons_run {

constexpr const char* kRun = "pigeons_run";
constexpr const char* kRoom = "rm_run_pigeons";

// The watched kinds, as "<short name> <object>"; each live instance of the
// object itself (not of its children) shows as "<short name><n>", n
// counting from 0 in the room's order (an egg's n counts the eggs in the
// order the run first shows them: eggs come and go, and their instance
// numbers follow whatever the game made before the room). The pigeons never go (a spent one is deactivated in
// place), so their numbers hold for the whole run: pigeons 0-3 are the
// first coop's, 4-7 the second's.
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"coop", "obj_pigeonnier"},
                           {"general", "obj_pigeonnier_general"},
                           {"egg", "obj_squabber_bomba"},
                           {"pigeon", "obj_squabber_missile"}};

// The variables the pigeon objects keep their state methods in: a state
// that is one of the instance's own methods shows by that variable's name.
constexpr const char* kStateVars[] = {"idle_state",       "await_reload_state",        "reload_state",
                                      "await_player",     "roost_liftoff_state",       "pick_action_state",
                                      "roost_at_pigeonnier_state", "make_egg_state",   "drop_egg_state",
                                      "awaiting_state",   "falling_state",             "seek_and_destroy",
                                      "droppin_loads",    "dying_special_state",       "ini_state"};

// A room's own instances are numbered from here on; the number within the
// room names a block for as long as it stands.
constexpr int64_t kIdsPerRoom = 100000;

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"}, instance_exists_b{"instance_exists"};

class PigeonsRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pigeons(between); });
    }

    // Every coop as "<name> <x> <y> <state> <shots held> <needs reload>",
    // the general as "<name> <x> <y> <state> <coops served> <the coop it
    // flies to or sits on, or -1>", the eggs as "<name> <x> <y> <state>", every pigeon as
    // "<name> <x> <y> <state> <death state> <block drawn to, or -1>" and
    // every block as "block<n> <death state>", n its number in the room.
    // The eggs in the order the run first shows them; the watch runs in the
    // playback's own process, so each playback counts from 0.
    long long EggNumber(int32_t id)
    {
        return eggs_.try_emplace(id, static_cast<long long>(eggs_.size())).first->second;
    }
    std::map<int32_t, long long> eggs_;

    std::string Pigeons(const char* between)
    {
        std::string text = "pigeons";
        char shown[200];
        // The coops' instance numbers, in the order they show.
        std::vector<double> coops;
        const int32_t coop = Object_FindByName("obj_pigeonnier");
        for (CInstance* c : Instances("obj_pigeonnier")) {
            if (c->i_objectindex == coop) coops.push_back(c->m_ID);
        }
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            const std::string name = kind.name;
            int n = 0;
            for (CInstance* e : Instances(kind.object)) {
                if (e->i_objectindex != index) continue;
                const long long shownNumber = name == "egg" ? EggNumber(e->m_ID) : n;
                ++n;
                std::snprintf(shown, sizeof shown, "%s%s%lld %.6g %.6g %s", between, kind.name, shownNumber, e->i_x,
                              e->i_y, StateOf(e).c_str());
                text += shown;
                if (name == "coop") {
                    std::snprintf(shown, sizeof shown, " %.6g %d", Number(e, "current_shots"),
                                  Truth(e, "needs_reload") ? 1 : 0);
                    text += shown;
                } else if (name == "general") {
                    const double at = static_cast<double>(IdOf(e, "roost_at"));
                    const auto found = std::find(coops.begin(), coops.end(), at);
                    std::snprintf(shown, sizeof shown, " %.6g %d", Number(e, "roost_count"),
                                  found == coops.end() ? -1 : static_cast<int>(found - coops.begin()));
                    text += shown;
                } else if (name == "pigeon") {
                    std::snprintf(shown, sizeof shown, " %.6g %lld", Number(e, "death_state"),
                                  static_cast<long long>(BlockOf(e, "pull")));
                    text += shown;
                }
            }
        }
        const int32_t block = Object_FindByName("obj_destructible_block");
        for (CInstance* b : Instances("obj_destructible_block")) {
            if (b->i_objectindex != block) continue;
            std::snprintf(shown, sizeof shown, "%sblock%lld %.6g", between,
                          static_cast<long long>(b->m_ID % kIdsPerRoom), Number(b, "death_state"));
            text += shown;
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

    // The instance a variable names, or -1 when it names no existing one.
    int64_t IdOf(CInstance* e, const char* name)
    {
        int64_t named = -1;
        RunOn(e, [&] {
            const kit::Value v = kit::Value::Adopt(Variable(e, name));
            if (instance_exists_b(v).Truth()) named = v.Int();
        });
        return named;
    }
    // The room number of the block a variable names, or -1.
    int64_t BlockOf(CInstance* e, const char* name)
    {
        const int64_t named = IdOf(e, name);
        return named < 0 ? -1 : named % kIdsPerRoom;
    }

    // The instance's state: a global function by its name; a method by the
    // variable of the instance's own that holds it.
    std::string StateOf(CInstance* e)
    {
        std::string name = "?";
        RunOn(e, [&] {
            const kit::Value state = kit::Value::Adopt(Variable(e, "state"));
            if (!is_method_b(state).Truth()) {
                name = state.IsUndefined() ? "undefined" : script_get_name_b(state).Text();
                return;
            }
            for (const char* held : kStateVars) {
                const kit::Value own = kit::Value::Adopt(Variable(e, held));
                if (!own.IsUndefined() && own == state) {
                    name = held;
                    return;
                }
            }
            name = "?";
        });
        return name;
    }
};

TEST_F(PigeonsRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(PigeonsRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(PigeonsRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

constexpr double kTile = 16;
// The coop's sprite stands this high above its origin, at its bottom.
constexpr double kCoopHeight = 48;

struct Coop {
    double x = 0, y = 0, shots = 0;
    bool reloading = false;
    std::string state;
};
struct General {
    double x = 0, y = 0, roosts = 0;
    int at = -1;
    std::string state;
};
struct Pigeon {
    double x = 0, y = 0, death = 0;
    int pull = -1;
    std::string state;
};
struct Egg {
    double x = 0, y = 0;
    std::string state;
};

// A committed trace's frame: the player's place and state and every
// watched piece by its name.
struct Frame {
    int n = 0;
    double px = NAN, py = NAN;
    std::string state;
    std::map<std::string, Coop> coops;
    std::map<std::string, General> generals;
    std::map<std::string, Pigeon> pigeons;
    std::map<std::string, Egg> eggs;
    std::map<std::string, double> blocks;
    const Pigeon* Find(const std::string& name) const
    {
        const auto it = pigeons.find(name);
        return it == pigeons.end() ? nullptr : &it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.n = static_cast<int>(line.frame);
        f.px = line.Player("x");
        f.py = line.Player("y");
        f.state = line.State();
        std::istringstream words(line.Section("pigeons"));
        std::string word;
        bool watched = false;
        while (words >> word) {
            watched = true;
            if (word.rfind("coop", 0) == 0) {
                Coop& c = f.coops[word];
                int reloading = 0;
                words >> c.x >> c.y >> c.state >> c.shots >> reloading;
                c.reloading = reloading != 0;
            } else if (word.rfind("general", 0) == 0) {
                General& g = f.generals[word];
                words >> g.x >> g.y >> g.state >> g.roosts >> g.at;
            } else if (word.rfind("pigeon", 0) == 0) {
                Pigeon& p = f.pigeons[word];
                words >> p.x >> p.y >> p.state >> p.death >> p.pull;
            } else if (word.rfind("egg", 0) == 0) {
                Egg& e = f.eggs[word];
                words >> e.x >> e.y >> e.state;
            } else if (word.rfind("block", 0) == 0) {
                words >> f.blocks[word];
            }
        }
        if (watched) frames.push_back(f);
    }
    return frames;
}

std::string CoopOf(int pigeon)
{
    return pigeon < 4 ? "coop0" : "coop1";
}

class PigeonsRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The frames (indices) in which a pigeon takes off: it is in flight and
    // was not in the frame before.
    std::vector<std::pair<size_t, int>> Launches() const
    {
        std::vector<std::pair<size_t, int>> out;
        for (size_t i = 1; i < Frames().size(); ++i) {
            for (int k = 0; k < 8; ++k) {
                const std::string name = "pigeon" + std::to_string(k);
                const Pigeon *before = Frames()[i - 1].Find(name), *now = Frames()[i].Find(name);
                if (before == nullptr || now == nullptr) continue;
                if (now->state == "seek_and_destroy" && now->death == 0 &&
                    (before->state != "seek_and_destroy" || before->death != 0)) {
                    out.emplace_back(i, k);
                }
            }
        }
        return out;
    }
};

// The general serves both coops all along (each within 12 tiles of it),
// waits where it was placed until the player comes within 7 tiles, climbs
// half a pixel a frame to 4 tiles above its start and then picks an action.
TEST_F(PigeonsRunTrace, TheGeneralAdoptsBothCoopsAndClimbsOnceThePlayerIsNear)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    size_t woke = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const General& g = frames[i].generals.at("general0");
        EXPECT_EQ(g.roosts, 2) << "frame " << frames[i].n;
        if (woke == 0 && g.state != "await_player") woke = i;
        if (woke == 0) {
            EXPECT_EQ(g.x, 200);
            EXPECT_EQ(g.y, 112);
        }
    }
    ASSERT_GT(woke, 0u) << "the general never woke";
    const Frame& w = frames[woke];
    EXPECT_EQ(w.generals.at("general0").state, "roost_liftoff_state");
    // The player's box reached the 7-tile circle: its middle is within
    // half a box of it, and was not before.
    const auto reach = [&](const Frame& f) { return std::hypot(200 - f.px, 112 - (f.py - 12)); };
    EXPECT_LT(reach(w), 7 * kTile + 16);
    EXPECT_GT(reach(frames[woke - 1]), 7 * kTile - 16);
    size_t picked = woke;
    while (picked < frames.size() && frames[picked].generals.at("general0").state == "roost_liftoff_state") {
        if (picked > woke) {
            EXPECT_EQ(frames[picked].generals.at("general0").y, frames[picked - 1].generals.at("general0").y - 0.5);
        }
        ++picked;
    }
    ASSERT_LT(picked, frames.size());
    EXPECT_EQ(frames[picked].generals.at("general0").state, "pick_action_state");
    EXPECT_EQ(frames[picked].generals.at("general0").y, 112 - 4 * kTile);
}

// An egg that lands (gone while falling, away from the player) orders every
// loaded coop to fire all it holds, in the next frame and at once: each
// coop that held pigeons then holds none and awaits its reload, and a coop
// awaiting its reload when an egg lands fires nothing.
TEST_F(PigeonsRunTrace, ALandedEggSendsEveryLoadedCoopsPigeonsAtOnce)
{
    const std::vector<Frame>& frames = Frames();
    int loadedOrders = 0, idleOrders = 0;
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        for (const auto& [name, egg] : frames[i - 1].eggs) {
            if (egg.state != "falling_state" || frames[i].eggs.count(name) != 0) continue;
            SCOPED_TRACE("the egg landing at frame " + std::to_string(frames[i].n));
            EXPECT_GT(std::abs(egg.x - frames[i].px), 12) << "it struck the player rather than landing";
            for (const auto& [coopName, was] : frames[i].coops) {
                const Coop& after = frames[i + 1].coops.at(coopName);
                int launched = 0;
                for (int k = coopName == "coop0" ? 0 : 4, end = k + 4; k < end; ++k) {
                    const std::string pigeon = "pigeon" + std::to_string(k);
                    const Pigeon *before = frames[i].Find(pigeon), *now = frames[i + 1].Find(pigeon);
                    if (now->state == "seek_and_destroy" && before->state != "seek_and_destroy") ++launched;
                }
                if (was.state == "idle_state" && was.shots > 0) {
                    EXPECT_EQ(launched, was.shots) << coopName;
                    EXPECT_EQ(after.shots, 0) << coopName;
                    EXPECT_EQ(after.state, "await_reload_state") << coopName;
                    ++loadedOrders;
                } else {
                    EXPECT_EQ(launched, 0) << coopName << " fired while " << was.state;
                    ++idleOrders;
                }
            }
        }
    }
    EXPECT_GE(loadedOrders, 2) << "no landing ordered both coops";
    EXPECT_GE(idleOrders, 1) << "no landing came while a coop reloaded";
}

// A coop's proximity shot: with the player within five tiles of the coop's
// top, one pigeon leaves and homes in on the player, drawing nearer frame
// by frame unless a block draws it off; one reaches the player and its
// explosion hurts it, with the blast's first hitbox on its fifth update.
TEST_F(PigeonsRunTrace, ANearPlayerDrawsAPigeonThatHomesInOnThePlayer)
{
    const std::vector<Frame>& frames = Frames();
    int homing = 0;
    bool struck = false;
    for (const auto& [i, k] : Launches()) {
        const Frame& at = frames[i];
        const Coop& coop = at.coops.at(CoopOf(k));
        const Coop& before = frames[i - 1].coops.at(CoopOf(k));
        // An order empties the coop; a proximity shot takes one.
        if (before.shots - coop.shots != 1) continue;
        SCOPED_TRACE("pigeon" + std::to_string(k) + " leaving at frame " + std::to_string(at.n));
        EXPECT_LT(std::hypot(coop.x - at.px, coop.y - kCoopHeight - (at.py - 12)), 5 * kTile + 16);
        const std::string name = "pigeon" + std::to_string(k);
        // Each update it flies nearer the player's place (the player may
        // move off faster; its first updates follow the launch heading).
        size_t j = i + 1;
        for (; j < frames.size() && frames[j].Find(name)->death == 0 && frames[j].Find(name)->pull < 0; ++j) {
            const Pigeon &was = *frames[j - 1].Find(name), &now = *frames[j].Find(name);
            if (now.x == was.x && now.y == was.y) continue; // held by a hit's pause
            const auto nearer = [&](const Frame& player) {
                return std::hypot(now.x - player.px, now.y - (player.py - 12)) <
                       std::hypot(was.x - player.px, was.y - (player.py - 12));
            };
            if (j > i + 3) {
                EXPECT_TRUE(nearer(frames[j - 1]) || nearer(frames[j])) << "frame " << frames[j].n;
            }
        }
        ++homing;
        if (j < frames.size() && frames[j].Find(name)->pull < 0) {
            for (size_t h = j; h <= j + 5 && h < frames.size(); ++h) {
                struck = struck || frames[h].state == "tumbo_state_hurt";
            }
        }
    }
    EXPECT_GE(homing, 2);
    EXPECT_TRUE(struck) << "no homing pigeon reached the player";
}

// A pigeon in flight within 24 pixels of an intact block is drawn to it,
// holds to it, explodes on it and breaks it: the explosion's first hitbox
// comes on its fifth update, five frames after the pigeon goes.
TEST_F(PigeonsRunTrace, APigeonIsCaughtByABlockAndBreaksIt)
{
    const std::vector<Frame>& frames = Frames();
    int caught = 0;
    for (int k = 0; k < 8; ++k) {
        const std::string name = "pigeon" + std::to_string(k);
        for (size_t i = 1; i < frames.size(); ++i) {
            const Pigeon *before = frames[i - 1].Find(name), *now = frames[i].Find(name);
            if (before->pull >= 0 || now->pull < 0 || now->death != 0) continue;
            SCOPED_TRACE(name + " caught at frame " + std::to_string(frames[i].n));
            const std::string block = "block" + std::to_string(now->pull);
            ASSERT_EQ(frames[i].blocks.count(block), 1u);
            EXPECT_EQ(frames[i].blocks.at(block), 0) << "caught by a broken block";
            size_t j = i;
            while (j < frames.size() && frames[j].Find(name)->death == 0) {
                EXPECT_EQ(frames[j].Find(name)->pull, now->pull) << "let go at frame " << frames[j].n;
                ++j;
            }
            ASSERT_LT(j, frames.size()) << "it never exploded";
            EXPECT_LT(j - i, 30u);
            ASSERT_LT(j + 5, frames.size());
            EXPECT_EQ(frames[j + 4].blocks.at(block), 0) << "broken before the explosion's hitbox came";
            EXPECT_NE(frames[j + 5].blocks.at(block), 0) << "the block stood the explosion";
            ++caught;
        }
    }
    EXPECT_GE(caught, 1);
}

// The player's punch on a loaded coop kills every pigeon it still holds,
// none of them launched, and the coop awaits its reload; the general
// perches on a coop awaiting its reload, 12 pixels below its top, and
// lifts off in the frame the coop's reload starts, when its pigeons revive
// at their perches and the coop starts over with four.
TEST_F(PigeonsRunTrace, AStrikeEmptiesALoadedCoopAndAReloadRevivesItsPigeons)
{
    const std::vector<Frame>& frames = Frames();
    int strikes = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        for (const auto& [name, now] : frames[i].coops) {
            const Coop& before = frames[i - 1].coops.at(name);
            if (before.state != "idle_state" || before.shots == 0 || now.shots != 0 ||
                now.state != "await_reload_state") {
                continue;
            }
            const int first = name == "coop0" ? 0 : 4;
            int killed = 0;
            for (int k = first; k < first + 4; ++k) {
                const Pigeon* p = frames[i].Find("pigeon" + std::to_string(k));
                if (p->death == 1 && p->state != "seek_and_destroy") ++killed;
            }
            if (killed == 0) continue; // an order, not a strike
            SCOPED_TRACE(name + " struck at frame " + std::to_string(frames[i].n));
            EXPECT_EQ(killed, before.shots);
            EXPECT_TRUE(frames[i].state == "actor_state_punch" || frames[i].state == "actor_state_dash")
                << frames[i].state;
            ++strikes;
        }
    }
    EXPECT_EQ(strikes, 1);

    int reloads = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        for (const auto& [name, now] : frames[i].coops) {
            if (now.state != "reload_state" || frames[i - 1].coops.at(name).state != "await_reload_state") continue;
            SCOPED_TRACE(name + " reloading at frame " + std::to_string(frames[i].n));
            const int first = name == "coop0" ? 0 : 4;
            size_t j = i;
            while (j < frames.size() && frames[j].coops.at(name).state == "reload_state") ++j;
            ASSERT_LT(j, frames.size()) << "the reload never ended";
            EXPECT_EQ(frames[j].coops.at(name).state, "idle_state");
            EXPECT_EQ(frames[j].coops.at(name).shots, 4);
            for (int k = first; k < first + 4; ++k) {
                const std::string pigeon = "pigeon" + std::to_string(k);
                EXPECT_EQ(frames[i + 1].Find(pigeon)->death, 3) << pigeon << " not reviving";
                EXPECT_EQ(frames[j].Find(pigeon)->death, 0) << pigeon;
                EXPECT_EQ(frames[j].Find(pigeon)->state, "idle_state") << pigeon;
            }
            // The general perched on this coop, if it did, lifts off now.
            const General& g = frames[i].generals.at("general0");
            const General& was = frames[i - 1].generals.at("general0");
            if (was.state == "roost_at_pigeonnier_state" && was.at == (name == "coop0" ? 0 : 1)) {
                EXPECT_EQ(g.state, "roost_liftoff_state");
                EXPECT_EQ(was.x, now.x);
                EXPECT_EQ(was.y, now.y - kCoopHeight + 12);
                ++reloads;
            }
        }
    }
    EXPECT_EQ(reloads, 1) << "the general lifted off no reloaded coop it sat on";
}

} // namespace pigeons_run

} // namespace replay_test
