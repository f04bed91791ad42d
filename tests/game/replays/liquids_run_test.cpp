// The liquids room's recorded run, keys only: a ride up the free geyser the
// player starts on; the first button punched, which lets the second geyser
// go, ridden too; past the slime geyser; the second button punched, which
// raises the slime pool a tile, and a jump over the slime; a held jump into
// the force field, which lifts the player far above it; into the water
// pool, where the coconut drops in behind the swimmer; the blower's current
// at the pool's end carries the swimmer up and out, and later takes the
// coconut up too; past the cone emitters to the slime pump, punched and
// hit. Played back headless three times, each run gives the committed
// per-frame checksum (over the player, each geyser's cap_top, each pool's y
// and the number of drops in the room) and end state; the committed trace
// shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh liquids_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace liquids_run {

constexpr const char* kRun = "liquids_run";
constexpr const char* kRoom = "rm_run_liquids";

// The room's pieces, as it places them.
constexpr int32_t kFreeGeyser = 124001, kGeyserButton = 124011, kButtonGeyser = 124012, kSlimeGeyser = 124021,
                  kSlimeButton = 124031, kSlimePool = 124032, kWater = 124051, kCoconut = 124053, kPump = 124071;

class LiquidsRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Liquids(between); });
    }

    // "liquids", then each geyser's cap_top, each button's phase, each
    // pool's y, the drops in the room (water and slime: a count, never their
    // instance numbers), where the coconut is and whether the pump was hit.
    std::string Liquids(const char* between)
    {
        std::string text = "liquids";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        const auto number = [&](const char* name, int32_t id, const char* variable) {
            if (CInstance* i = InstanceById(id)) add(name, replay_run::ShownReal(Number(i, variable)));
        };
        number("cap0", kFreeGeyser, "cap_top");
        number("cap1", kButtonGeyser, "cap_top");
        number("cap2", kSlimeGeyser, "cap_top");
        number("button0", kGeyserButton, "death_state");
        number("button1", kSlimeButton, "death_state");
        if (CInstance* pool = InstanceById(kSlimePool)) add("slime_y", replay_run::ShownReal(pool->i_y));
        if (CInstance* pool = InstanceById(kWater)) add("water_y", replay_run::ShownReal(pool->i_y));
        add("drops", std::to_string(Instances("obj_water_node").size()));
        add("slime_drops", std::to_string(Instances("obj_slime_node").size()));
        if (CInstance* nut = InstanceById(kCoconut)) {
            add("coconut_x", replay_run::ShownReal(nut->i_x));
            add("coconut_y", replay_run::ShownReal(nut->i_y));
        }
        number("pump_hit", kPump, "hit");
        return text;
    }
};

TEST_F(LiquidsRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(LiquidsRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(LiquidsRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The floor's top, where every geyser stands, and the top of the two
// player geysers' columns; the slime pool's y at rest and a tile up.
constexpr double kFloor = 192, kColumnTop = 64, kSlimeRest = 224, kSlimeRaised = 208;
// The button phases: up, being pressed, down.
constexpr double kUp = 0, kDown = 2;
// The player's y standing on the floor.
constexpr double kStanding = kFloor - 1;

// A box of the room, edges included.
struct Box {
    double left, top, right, bottom;
};
// The force field's, the blower's and the slime pump's boxes as the room
// places them, and the pit's right wall.
constexpr Box kField{608, 128, 671, 191}, kBlower{800, 208, 831, 271}, kPumpBox{1000, 145, 1047, 192};
constexpr double kPitRight = 832;

// A committed trace's frame: the player's values and state, the liquids'.
struct Frame {
    int n = 0;
    std::map<std::string, double> values;
    std::string state;
    double At(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? NAN : it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile(kRun, ".trace")))) {
        Frame f;
        std::istringstream words(line);
        words >> f.n;
        std::string word, value;
        while (words >> word) {
            if (word == "|" || word == "liquids") continue;
            if (word == "cam") { // two values
                words >> value >> value;
                continue;
            }
            if (!(words >> value)) break;
            if (word == "state") {
                f.state = value;
            } else {
                f.values[word] = std::atof(value.c_str());
            }
        }
        if (!std::isnan(f.At("x"))) frames.push_back(f);
    }
    return frames;
}

// Whether the player's mask (24 wide, 32 high over its feet at x, y)
// meets the box.
bool Meets(const Frame& f, const Box& b)
{
    return f.At("x") + 11 >= b.left && f.At("x") - 12 <= b.right && f.At("y") >= b.top && f.At("y") - 31 <= b.bottom;
}

class LiquidsRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The first frame (index) at which the test holds, or the count.
    template <class Test> size_t First(Test test, size_t from = 0) const
    {
        for (size_t i = from; i < Frames().size(); ++i) {
            if (test(Frames()[i])) return i;
        }
        return Frames().size();
    }
};

// The free geyser erupts by itself and carries the player standing in it
// up past its column's top; the button geyser stays down until its button
// is down, then erupts at once and carries the player up too.
TEST_F(LiquidsRunTrace, TheGeysersCarryThePlayerUpTheFreeOneByItselfTheOtherOnItsButton)
{
    const std::vector<Frame>& frames = Frames();
    const size_t erupted = First([](const Frame& f) { return f.At("cap0") == kColumnTop; });
    ASSERT_LT(erupted, frames.size()) << "the free geyser never reached its top";
    const size_t rode = First([](const Frame& f) { return f.At("y") < kColumnTop && f.At("x") < 160; }, erupted);
    ASSERT_LT(rode, frames.size()) << "the player was never carried over the free geyser's top";
    EXPECT_EQ(frames[rode].state, "actor_state_normal");

    const size_t pressed = First([](const Frame& f) { return f.At("button0") == kDown; });
    ASSERT_LT(pressed, frames.size()) << "the geyser's button never went down";
    for (size_t i = 0; i < pressed; ++i) {
        EXPECT_EQ(frames[i].At("cap1"), kFloor) << "the button geyser stirred unpressed, frame " << frames[i].n;
        if (frames[i].At("cap1") != kFloor) break;
    }
    const size_t rising = First([](const Frame& f) { return f.At("cap1") < kFloor; });
    // The frame the button is down its signal reads true; the geyser's
    // launch then begins its first step up on the next.
    EXPECT_LE(rising, pressed + 2) << "it erupts as its button goes down";
    EXPECT_GT(rising, pressed);
    const size_t top = First([](const Frame& f) { return f.At("cap1") == kColumnTop; }, rising);
    ASSERT_LT(top, frames.size());
    EXPECT_LE(top - rising, 30u) << "risen at its grow speed";
    const size_t ride = First([](const Frame& f) { return f.At("y") < kColumnTop && f.At("x") > 280; }, top);
    EXPECT_LT(ride, frames.size()) << "the player was never carried over the button geyser's top";
}

// The adjuster leaves the slime at rest until its button is down, then
// raises it exactly a tile over its second, and lowers it again once the
// button has popped up; the pool never moves by anything but whole steps
// towards those two levels.
TEST_F(LiquidsRunTrace, TheAdjusterRaisesTheSlimeATileWhileItsButtonIsDown)
{
    const std::vector<Frame>& frames = Frames();
    const size_t down = First([](const Frame& f) { return f.At("button1") == kDown; });
    ASSERT_LT(down, frames.size()) << "the slime's button never went down";
    for (size_t i = 0; i < down; ++i) ASSERT_EQ(frames[i].At("slime_y"), kSlimeRest) << "frame " << frames[i].n;
    const size_t moved = First([](const Frame& f) { return f.At("slime_y") < kSlimeRest; });
    ASSERT_LT(moved, frames.size());
    EXPECT_LE(moved, down + 1);
    const size_t raised = First([](const Frame& f) { return std::abs(f.At("slime_y") - kSlimeRaised) < 1e-3; });
    ASSERT_LT(raised, frames.size()) << "the slime never reached a tile up";
    EXPECT_NEAR(static_cast<double>(raised - moved), 60, 2) << "a tile over the adjuster's second";
    for (const Frame& f : frames) {
        EXPECT_GE(f.At("slime_y"), kSlimeRaised - 1e-3) << "frame " << f.n;
        EXPECT_LE(f.At("slime_y"), kSlimeRest) << "frame " << f.n;
    }
    const size_t up = First([](const Frame& f) { return f.At("button1") == kUp; }, down);
    if (up < frames.size()) {
        const size_t back = First([](const Frame& f) { return f.At("slime_y") == kSlimeRest; }, up);
        EXPECT_LT(back, frames.size()) << "the slime stayed up after its button popped up";
    }
}

// Drops come from eruptions: the slime geyser's slime drops appear only
// once it has first risen, and many water drops are out while the water
// geysers stand high; the player leaves the slime pit alive, over it.
TEST_F(LiquidsRunTrace, DropsFollowTheEruptionsAndThePlayerCrossesTheSlime)
{
    const std::vector<Frame>& frames = Frames();
    const size_t slimeRise = First([](const Frame& f) { return f.At("cap2") < kFloor; });
    const size_t slimeDrop = First([](const Frame& f) { return f.At("slime_drops") > 0; });
    ASSERT_LT(slimeDrop, frames.size()) << "the slime geyser threw nothing";
    EXPECT_GE(slimeDrop, slimeRise);
    double most = 0;
    for (const Frame& f : frames) {
        if (f.At("cap0") == kColumnTop || f.At("cap1") == kColumnTop) most = std::max(most, f.At("drops"));
    }
    EXPECT_GT(most, 15) << "an erupting geyser throws drops every other step";
    const size_t past = First([](const Frame& f) { return f.At("x") > 560; });
    ASSERT_LT(past, frames.size()) << "the player never got past the slime pit";
    for (size_t i = 0; i < past; ++i) {
        EXPECT_EQ(frames[i].state.find("dead"), std::string::npos) << "died at frame " << frames[i].n;
    }
}

// The held jump carries the player into the force field rising: there its
// y falls every frame and faster than any jump rises (a jump starts at 3 a
// frame and only slows), and it goes on far above the top a jump alone
// reaches, about 40 pixels over the floor.
TEST_F(LiquidsRunTrace, TheForceFieldLiftsThePlayerFarAboveItsJump)
{
    const std::vector<Frame>& frames = Frames();
    const auto inField = [](const Frame& f) { return Meets(f, kField) && f.At("y") < kStanding; };
    const size_t in = First(inField);
    ASSERT_LT(in, frames.size()) << "the player never came into the force field off the ground";
    size_t out = in + 1;
    double fastest = frames[in].At("vspd");
    for (; out < frames.size() && inField(frames[out]); ++out) {
        EXPECT_LT(frames[out].At("y"), frames[out - 1].At("y")) << "not lifted, frame " << frames[out].n;
        if (frames[out].At("y") >= frames[out - 1].At("y")) break;
        fastest = std::min(fastest, frames[out].At("vspd"));
    }
    EXPECT_GE(out - in, 4u) << "through the field in a frame or two";
    EXPECT_LT(fastest, -4) << "rising no faster than a jump";
    double top = frames[in].At("y");
    for (size_t i = out; i < frames.size() && frames[i].At("y") < kStanding; ++i) top = std::min(top, frames[i].At("y"));
    EXPECT_LT(top, kStanding - 100) << "lifted little above a jump's top";
}

// The player swims with right held only, so its own target speed has no
// upward part: out of the blower's column the swimmer never rises, and in
// it the current drives it up faster than 2 a frame and out of the water
// there, into the normal state; jump held, it clears the pit's edge and
// stands on the floor beyond.
TEST_F(LiquidsRunTrace, TheBlowerCarriesTheSwimmerUpAndOutOfTheWater)
{
    const std::vector<Frame>& frames = Frames();
    const auto swimming = [](const Frame& f) { return f.state == "actor_state_swim"; };
    const size_t swim = First(swimming);
    ASSERT_LT(swim, frames.size()) << "the player never swam";
    const size_t out = First([&](const Frame& f) { return !swimming(f); }, swim);
    ASSERT_LT(out, frames.size()) << "the player never left the water";
    EXPECT_EQ(frames[out].state, "actor_state_normal") << "left the water some other way";
    EXPECT_TRUE(Meets(frames[out - 1], kBlower)) << "left the water outside the current, frame " << frames[out].n;
    double fastest = 0;
    for (size_t i = swim; i < out; ++i) {
        if (Meets(frames[i], kBlower)) {
            fastest = std::min(fastest, frames[i].At("vspd"));
        } else {
            EXPECT_GE(frames[i].At("vspd"), 0) << "rose out of the current, frame " << frames[i].n;
        }
    }
    EXPECT_LT(fastest, -2.5) << "the current hardly lifted the swimmer";
    const size_t landed =
        First([](const Frame& f) { return f.At("y") == kStanding && f.At("x") - 12 >= kPitRight; }, out);
    ASSERT_LT(landed, frames.size()) << "the player never got out of the pit";
    for (size_t i = out; i < landed; ++i) EXPECT_FALSE(swimming(frames[i])) << "fell back, frame " << frames[i].n;
}

// The coconut hangs still until the player is below it, drops into the
// water pool behind the swimmer and bounces back up off it; afloat at the
// water line, it drifts after the player until the blower's current takes
// it up past the water's top.
TEST_F(LiquidsRunTrace, TheCoconutDropsIntoTheWaterAndTheCurrentTakesItUp)
{
    constexpr double kHung = 100, kWaterTop = 208, kHalf = 8;
    const std::vector<Frame>& frames = Frames();
    const size_t fell = First([](const Frame& f) { return f.At("coconut_y") > kHung; });
    ASSERT_LT(fell, frames.size()) << "the coconut never dropped";
    EXPECT_GE(frames[fell].At("x") + 11, frames[fell].At("coconut_x") - kHalf) << "it drops with the player under it";
    size_t deepest = fell;
    while (deepest + 1 < frames.size() && frames[deepest + 1].At("coconut_y") >= frames[deepest].At("coconut_y")) {
        ++deepest;
    }
    ASSERT_LT(deepest + 1, frames.size()) << "it never came back up";
    EXPECT_GT(frames[deepest].At("coconut_y"), kWaterTop) << "into the water";
    EXPECT_LT(frames[deepest + 1].At("coconut_y"), frames[deepest].At("coconut_y"));
    const size_t current = First([](const Frame& f) { return f.At("coconut_x") + kHalf >= kBlower.left; }, deepest);
    ASSERT_LT(current, frames.size()) << "it never drifted into the blower's current";
    for (size_t i = deepest; i < current; ++i) {
        EXPECT_GE(frames[i].At("coconut_y"), kWaterTop - kHalf) << "afloat above the water, frame " << frames[i].n;
    }
    const size_t up = First([](const Frame& f) { return f.At("coconut_y") < kWaterTop - kHalf; }, current);
    EXPECT_LT(up, frames.size()) << "the current never carried it above the water";
}

// The run ends at the slime pump: punched, it is hit and stays hit, with
// the player at it; the player comes through the whole run alive.
TEST_F(LiquidsRunTrace, ThePlayerReachesThePumpAliveAndPunchesIt)
{
    const std::vector<Frame>& frames = Frames();
    const size_t hit = First([](const Frame& f) { return f.At("pump_hit") == 1; });
    ASSERT_LT(hit, frames.size()) << "the pump was never hit";
    EXPECT_EQ(frames[hit].state, "actor_state_punch");
    EXPECT_TRUE(Meets(frames[hit], kPumpBox)) << "hit from afar";
    EXPECT_GE(frames.size() - hit, 30u) << "the run stops as the pump is hit";
    for (size_t i = hit; i < frames.size(); ++i) EXPECT_EQ(frames[i].At("pump_hit"), 1) << "frame " << frames[i].n;
    for (const Frame& f : frames) EXPECT_EQ(f.state.find("dead"), std::string::npos) << "died at frame " << f.n;
}

// A look at the room for whoever lays it out, run on request only: the
// run's keys up to the frame LANTERNHOP_LIQUIDS_FRAME names (the whole run
// when unset), its last frame written as a binary PPM to the file
// LANTERNHOP_LIQUIDS_PICTURE names.
TEST_F(LiquidsRunReplay, DISABLED_Picture)
{
    const char* to = std::getenv("LANTERNHOP_LIQUIDS_PICTURE");
    ASSERT_NE(to, nullptr) << "LANTERNHOP_LIQUIDS_PICTURE names the picture's file";
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(kRun, ".keys")), &keys, &error)) << error;
    if (const char* at = std::getenv("LANTERNHOP_LIQUIDS_FRAME")) {
        keys.end = std::atoll(at);
        std::erase_if(keys.changes, [&](const KeyChange& c) { return c.frame >= keys.end; });
    }
    KeepLastFrame();
    const RunResult run = Record(kRoom, keys, Folder().File("picture.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(run.screenW) * run.screenH * 4);
    WriteLastFramePpm(run, to);
}

} // namespace liquids_run

} // namespace replay_test
