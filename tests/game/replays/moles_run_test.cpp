// The two-world mole room's recorded run, keys only: the player walks right
// toward the buried surface mole, which hears it moving on the ground and
// bursts out, leaving its hole pair (the surface hole dropping into the dip
// below); the player punches it, and its underground body, linked to it,
// is marked dead and frozen with it; then the player pounds into the hole
// the mole left, the underground world shown while it digs, and comes out
// again at once through the underground hole of the pair. Played back
// headless three times, each run gives the committed per-frame checksum
// (over the player, each mole's place, state, death state and activity,
// and every hole the surface mole left) and end state; the committed trace
// shows the moles act.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh moles_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace moles_run {

constexpr const char* kRun = "moles_run";
constexpr const char* kRoom = "rm_run_moles";

constexpr int32_t kSurfaceMole = 109601, kUndergroundMole = 109602;

// The variables the moles keep their state methods in.
constexpr const char* kStateVars[] = {"mole_state_dig_surface", "mole_state_idle_below_ground", "mole_state_popout",
                                      "mole_state_idle_above_ground", "mole_state_popin", "move_state",
                                      "turn_around_state", "ini_state"};

kit::Builtin array_length_b{"array_length"};
kit::Var id_v{"id"};

// A placed or made instance by its id, active or not.
CInstance* Present(int32_t id)
{
    if (CurrentRoom == nullptr) return nullptr;
    for (const InstanceLinkList* list : {&CurrentRoom->m_Active, &CurrentRoom->m_Deactivated}) {
        for (const InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            if (link->instance->m_ID == id && link->instance->IsPresent()) return link->instance;
        }
    }
    return nullptr;
}

class MolesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Moles(between); });
    }

    // "surface <x> <y> <state> <death state> <active>", then "holes <n>" and
    // each hole as "<x> <y> <active>"; "under" the same for the underground
    // mole. A mole that is gone shows as "gone".
    std::string Moles(const char* between)
    {
        std::string text = "moles";
        char shown[200];
        for (const auto& [name, mole] : {std::pair{"surface", kSurfaceMole}, std::pair{"under", kUndergroundMole}}) {
            CInstance* m = Present(mole);
            if (m == nullptr) {
                std::snprintf(shown, sizeof shown, "%s%s gone", between, name);
                text += shown;
                continue;
            }
            std::snprintf(shown, sizeof shown, "%s%s %.6g %.6g %s %.6g %d", between, name, m->i_x, m->i_y,
                          StateOf(m, kStateVars).c_str(), Number(m, "death_state"), m->IsLive() ? 1 : 0);
            text += shown;
            if (mole != kSurfaceMole) continue;
            const std::vector<int32_t> ids = HoleIds(m);
            std::snprintf(shown, sizeof shown, "%sholes %zu", between, ids.size());
            text += shown;
            for (const int32_t hole : ids) {
                CInstance* h = Present(hole);
                if (h == nullptr) {
                    text += " gone";
                    continue;
                }
                std::snprintf(shown, sizeof shown, " %.6g %.6g %d", h->i_x, h->i_y, h->IsLive() ? 1 : 0);
                text += shown;
            }
        }
        return text;
    }

private:
    // The ids of the holes in the surface mole's list, in its order (a
    // reference carries its id; an instance value is asked for its own).
    std::vector<int32_t> HoleIds(CInstance* m)
    {
        std::vector<int32_t> ids;
        RunOn(m, [&] {
            const kit::Value list = kit::Value::Adopt(Variable(m, "holes"));
            if (!list.IsArray()) return;
            const int64_t n = array_length_b(list).Int();
            for (int64_t i = 0; i < n; ++i) {
                const kit::Value hole = list[i];
                if (hole.Kind() == KIND_REF) {
                    ids.push_back(static_cast<int32_t>(static_cast<uint32_t>(hole.v.v64)));
                } else {
                    ids.push_back(kit::Value(hole[id_v]).Int());
                }
            }
        });
        return ids;
    }
};

TEST_F(MolesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(MolesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(MolesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The surface mole's start y, where its holes are made 4 pixels below; the
// dip's floor, which its surface hole (40 pixels high, its origin at the
// middle) drops onto.
constexpr double kMoleStartY = 184, kDipFloor = 224, kHoleHalfHeight = 20;
// The mole's hearing range in pixels (6 tiles of 16).
constexpr double kHearing = 96;
constexpr double kDead = 2;

struct Body {
    bool present = false;
    double x = 0, y = 0, death = 0;
    bool active = false;
    std::string state;
};
struct Hole {
    double x = 0, y = 0;
    bool active = false;
};

// A committed trace's frame: the player, the two moles and the surface
// mole's holes.
struct Frame {
    int n = 0;
    double px = NAN, py = NAN, hspd = NAN, vspd = NAN;
    std::string state;
    Body surface, under;
    std::vector<Hole> holes;
};

Body ReadBody(std::istringstream& words)
{
    Body b;
    std::string first;
    words >> first;
    if (first == "gone") return b;
    b.present = true;
    b.x = std::stod(first);
    int active = 0;
    words >> b.y >> b.state >> b.death >> active;
    b.active = active != 0;
    return b;
}

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.n = static_cast<int>(line.frame);
        f.px = line.Player("x");
        f.py = line.Player("y");
        f.hspd = line.Player("hspd");
        f.vspd = line.Player("vspd");
        f.state = line.State();
        std::istringstream words(line.Section("moles"));
        std::string word;
        while (words >> word) {
            if (word == "surface") {
                f.surface = ReadBody(words);
            } else if (word == "under") {
                f.under = ReadBody(words);
            } else if (word == "holes") {
                size_t n = 0;
                words >> n;
                for (size_t i = 0; i < n; ++i) {
                    Hole h;
                    int active = 0;
                    words >> h.x >> h.y >> active;
                    h.active = active != 0;
                    f.holes.push_back(h);
                }
            }
        }
        if (!std::isnan(f.px)) frames.push_back(f);
    }
    return frames;
}

class MolesRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The first frame (index) in which the surface mole shows that state.
    size_t FirstIn(const std::string& state) const
    {
        for (size_t i = 0; i < Frames().size(); ++i) {
            if (Frames()[i].surface.state == state) return i;
        }
        return Frames().size();
    }
};

// The buried mole bursts out only once the player, walking on the ground,
// comes within its hearing range: in the frame it does the player moves
// with its feet on the ground, about six tiles off, and it had been buried
// all along before.
TEST_F(MolesRunTrace, TheBuriedMoleBurstsOutWhenItHearsThePlayerWalk)
{
    const std::vector<Frame>& frames = Frames();
    const size_t pop = FirstIn("mole_state_popout");
    ASSERT_LT(pop, frames.size()) << "the mole never burst out";
    ASSERT_GT(pop, 0u);
    for (size_t i = 0; i < pop; ++i) {
        const std::string& s = frames[i].surface.state;
        EXPECT_TRUE(s == "mole_state_dig_surface" || s == "mole_state_idle_below_ground" || s == "ini_state")
            << s << " at frame " << frames[i].n;
    }
    const Frame& before = frames[pop - 1];
    EXPECT_NE(before.hspd, 0) << "the player stood still";
    EXPECT_EQ(before.vspd, 0) << "the player was off the ground";
    // Centre to centre: the range from box to box, plus the mole's half
    // width (8) and the player's (8 to 12), give or take a frame's walk.
    const double apart = std::abs(frames[pop].surface.x - before.px);
    EXPECT_GE(apart, kHearing + 16) << "heard from inside its range only";
    EXPECT_LE(apart, kHearing + 24) << "heard from beyond its range";
    // It came up, attacked and was struck above ground before diving back.
    const size_t up = FirstIn("mole_state_idle_above_ground");
    ASSERT_LT(up, frames.size());
    EXPECT_GT(up, pop);
}

// The burst leaves one hole pair at the mole's x, the only one the run
// makes (max_holes 1, so the hit adds none): the surface hole dropped onto
// the dip's floor and active, the underground one at 4 pixels below the
// mole's start and inactive while the surface is shown; during the dig,
// where the underground is shown, the other way round.
TEST_F(MolesRunTrace, TheBurstLeavesOneHolePairWithOnlyTheShownWorldsHoleActive)
{
    const std::vector<Frame>& frames = Frames();
    const size_t pop = FirstIn("mole_state_popout");
    ASSERT_LT(pop, frames.size());
    EXPECT_TRUE(frames[pop - 1].holes.empty());
    int dug = 0;
    for (size_t i = pop; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        ASSERT_EQ(f.holes.size(), 2u) << "frame " << f.n;
        const Hole &top = f.holes[0], &below = f.holes[1];
        EXPECT_EQ(top.x, frames[pop].surface.x);
        EXPECT_EQ(below.x, frames[pop].surface.x);
        EXPECT_EQ(top.y, kDipFloor - kHoleHalfHeight) << "the surface hole rests on the dip's floor";
        EXPECT_EQ(below.y, kMoleStartY + 4);
        const bool underground = f.state == "actor_state_dig";
        dug += underground;
        EXPECT_EQ(top.active, !underground) << "frame " << f.n;
        EXPECT_EQ(below.active, underground) << "frame " << f.n;
    }
    EXPECT_GT(dug, 0) << "the player never dug into the mole's hole";
}

// The punch that kills the surface mole marks its underground body dead as
// the dead phase's callbacks run, in the frame after the one in which the
// hurt phase ended (its death state turning 2); the body stays frozen
// (inactive) in the surface's world and shows, dead, in the underground
// world while the player digs.
TEST_F(MolesRunTrace, TheLinkedPairDiesTogether)
{
    const std::vector<Frame>& frames = Frames();
    size_t died = frames.size();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].surface.death >= kDead) {
            died = i;
            break;
        }
    }
    ASSERT_LT(died, frames.size()) << "the surface mole never died";
    ASSERT_LT(died + 1, frames.size());
    EXPECT_EQ(frames[died].under.death, 0) << "frame " << frames[died].n;
    const size_t marked = died + 1;
    EXPECT_EQ(frames[marked].under.death, kDead) << "frame " << frames[marked].n;
    bool struck = false;
    for (size_t i = died >= 20 ? died - 20 : 0; i < died; ++i) {
        struck = struck || frames[i].state == "actor_state_punch" || frames[i].state == "actor_state_dash";
    }
    EXPECT_TRUE(struck) << "the mole died with no blow from the player";
    for (size_t i = marked; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].under.death, kDead) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].under.active, frames[i].state == "actor_state_dig") << "frame " << frames[i].n;
    }
}

} // namespace moles_run

} // namespace replay_test
