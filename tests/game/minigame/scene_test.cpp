// The punching-bag scene in its room on the sample game: the whole scene
// from the walk-on to the level-clear room against a python3 model of the
// controller, the figure and the bag (phases, meter, waits, tally and its
// tick pitch, camera width, the onion multiplication, the counters' texts,
// one fade); what a punch's strength becomes; the figure's slow motion and
// its one impact; the bag's bounded shake and its pendulum against a model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/minigame/MinigameGame.h"
#include "tests/support/ConsoleCapture.h"

namespace minigame_test {

namespace scene_test {

namespace {

using namespace kit;
using game_test::ShaderRecorder;

// These handles hold only a name, looked up on whichever instance On or OnManager is running for.
// That is why wait_v and fader_wait can share the name "wait": the first is used on the
// controller, the second on the fader.
Var phase_number{"phase_number"}, t_v{"t"}, wait_v{"wait"}, tally_cur{"tally_cur"}, tally_max{"tally_max"},
    cam_w{"cam_w"}, cam_h{"cam_h"}, cam_x{"cam_x"}, cam_y{"cam_y"}, combo_multi{"combo_multi"}, data{"data"},
    onions{"onions"}, timeslow_factor{"timeslow_factor"}, iindex{"iindex"}, ui_onions{"ui_onions"},
    ui_root{"ui_root"}, iter{"iter"}, text{"text"}, state{"state"}, qv_cam_state_stack{"qv_cam_state_stack"},
    powerbar_percent{"powerbar_percent"}, extra_dist{"extra_dist"}, time_duration{"time_duration"},
    StartTally{"StartTally"}, angle{"angle"}, ang_vel{"ang_vel"}, bagscale{"bagscale"}, Spin{"Spin"},
    shake_x{"shake_x"}, shake_y{"shake_y"}, mag{"mag"}, Hit{"Hit"}, x_v{"x"}, xstart{"xstart"},
    phase_v{"phase"}, PhaseInput_v{"PhaseInput"}, PhasePunch_v{"PhasePunch"},
    Punch_v{"Punch"}, PunchState_v{"PunchState"}, invert_test{"invert_test"}, PushLookat{"PushLookat"},
    exit_callback{"exit_callback"}, PhaseExit_v{"PhaseExit"}, fader_wait{"wait"},
    fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, fader_callback{"callback"}, cam_w_tar_v{"cam_w_tar"}, test_marker{"minigame_test_marker"};
GlobalVar stats_q{"stats_q"};
Builtin room_goto{"room_goto"}, array_length{"array_length"}, string_of{"string"};

// The key code of the letter X, the key these tests press for "action".
constexpr int32_t kX = 88;

// Empty cells between two separators are kept, but std::getline yields none after a trailing one:
// "a||b" gives three cells, "a|" gives one, an empty line none. A model line whose last text is
// empty would therefore fail the count of 14 cells.
std::vector<std::string> Split(const std::string& line, char by)
{
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, by)) out.push_back(cell);
    return out;
}

// Seventeen significant digits let a double survive the trip through text to python unchanged.
// Whole values stay plain, so 1000 becomes "1000", while 0.1 becomes "0.10000000000000001".
std::string ShownNumber(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

class SceneTest : public MinigameGame {
protected:
    // The suite's game stands in the scene's room: each test enters it
    // afresh, with the onion count given.
    bool Shared()
    {
        return StartShared([&] { return BootTitle() && Enter(0); });
    }

    // Restarts the scene and steps until the new controller stands in the room, ten frames at
    // most; false means it did not appear. Instance pointers taken before this call belong to the
    // old room and must be fetched again.
    bool Enter(double onion_count)
    {
        // The suite already stands in this room, so the room name and a non-null controller would
        // both pass at once for the old scene. The mark tells the two controllers apart: a new
        // instance lacks the variable, and Number then reads NaN.
        if (CInstance* old = Controller()) On(old, [] { test_marker = 1; });
        const std::string error = RunOn(Manager(), [&] {
            // The count is stored before the room change, so the new scene starts with it already
            // in place.
            Value(Value(game::QV)[data])[onions] = onion_count;
            room_goto(game::rm_minigame_punching);
        });
        EXPECT_EQ(error, "");
        // The room starts afresh at the end of a frame: a new controller,
        // without the old one's mark.
        const auto fresh = [&] {
            CInstance* c = Controller();
            return c != nullptr && CurrentRoomName() == "rm_minigame_punching" && std::isnan(Number(c, "minigame_test_marker"));
        };
        for (int n = 0; n < 10 && !fresh(); ++n) RunFrames(1);
        return fresh();
    }
    // Back in the suite's room, so the next test takes up this game.
    void Return()
    {
        // Here the room name is enough to wait for, with no mark needed, because the callers have
        // just left for the level-clear room. A test that stops early at an ASSERT skips this
        // step.
        RunOn(Manager(), [] { room_goto(game::rm_minigame_punching); });
        for (int n = 0; n < 10 && CurrentRoomName() != "rm_minigame_punching"; ++n) RunFrames(1);
    }

    // Each of these three looks its instance up anew, so a call after a room restart gives the
    // current one.
    CInstance* Controller() const { return InstanceOf("MG_punching_controller"); }
    CInstance* Figure() const { return InstanceOf("obj_punchingbag_tumbo"); }
    CInstance* Bag() const { return InstanceOf("obj_punchingbag"); }

    // The holder is a struct on the controller whose text member is a function, so it is called to
    // get the words shown. The result stays empty if the call could not be made.
    std::string HolderText(const Var& holder)
    {
        std::string out;
        On(Controller(), [&] {
            const Value h = holder;
            out = Value(h[text]()).Text();
        });
        return out;
    }
};

// One frame of the scene as read after it ran, matched later with one line of the model. wait_set
// is false while the controller's wait holds something other than a number; ticks holds the
// pitches of this frame's tick sounds; fades is a running total, not a count for the frame.
struct Row {
    int number = 0;
    double t = 0, wait = 0, tally = 0, cam = 0, combo = 0, onions = 0, slow = 0, index = 0, iter = 0;
    bool wait_set = false;
    std::vector<double> ticks;
    int fades = 0;
    std::string multi_text, onion_text;
    std::string room;
};

// Works in three passes: play the scene and record a Row per frame, give the model the moments it
// cannot work out by itself, then compare frame by frame. Onions are 40 and the multiplier 3, and
// the same two numbers go to the model.
TEST_F(SceneTest, TheWholeSceneFollowsTheModelToTheLevelClearRoom)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(40));
    CaptureStats();
    On(Controller(), [] { combo_multi = 3; });
    const double xs = Read(Figure(), "xstart");
    EXPECT_EQ(Read(Figure(), "x"), xs - 120) << "the walk-on starts 120 pixels short";

    ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
    std::vector<Row> rows;
    int fades = 0;
    double last_fader_state = 0;
    bool pressed = false;
    // The cap ends a scene that gets stuck; the room check after the loop then fails and names the
    // phase it stopped in.
    for (int frame = 1; frame <= 2000 && CurrentRoomName() == "rm_minigame_punching"; ++frame) {
        // "action" is pressed about a quarter of the way up the meter.
        if (!pressed && !rows.empty() && rows.back().number == 1 && Number(Controller(), "t") >= 0.25) {
            PressKey(kX);
            pressed = true;
        } else if (pressed) {
            ReleaseKey(kX);
        }
        // Cleared before each frame so that the ticks read below belong to this frame alone.
        plays.Calls().clear();
        ASSERT_TRUE(RunFrames(1));
        // The frame just run may have changed the room. The controller and the figure are then
        // gone, so nothing may be read from them.
        if (CurrentRoomName() != "rm_minigame_punching") break;
        Row r;
        CInstance* c = Controller();
        r.number = static_cast<int>(Number(c, "phase_number"));
        r.t = Number(c, "t");
        // Read raw first, because wait does not hold a number in every phase; it is converted only
        // once its kind is known.
        const RValue w = Variable(c, "wait");
        r.wait_set = w.Kind() == KIND_NUMBER;
        r.wait = r.wait_set ? Number(c, "wait") : 0;
        r.tally = Number(c, "tally_cur");
        r.cam = Number(c, "cam_w");
        r.combo = Number(c, "combo_multi");
        On(c, [&] {
            r.onions = Value(Value(Value(game::QV)[data])[onions]).Real();
            r.iter = Value(Value(ui_onions)[iter]).Real();
        });
        r.slow = Number(Figure(), "timeslow_factor");
        r.index = Number(Figure(), "iindex");
        for (const auto& call : plays.Calls()) {
            const bool on = call.builtin == "audio_play_sound_on";
            // The two built-ins order their arguments differently: audio_play_sound_on takes an
            // emitter first, which moves the sound from place 0 to 1 and the pitch from 5 to 6.
            const size_t sound = on ? 1 : 0, pitch = on ? 6 : 5;
            if (call.values.size() > pitch && call.values[sound] == game::snd_tick.index) r.ticks.push_back(call.values[pitch]);
        }
        const double fader_state = Number(InstanceOf("FADER"), "state");
        // Counts only the step into state 1, so a fade that stays in that state for many frames
        // adds one.
        if (fader_state == 1 && last_fader_state != 1) ++fades;
        last_fader_state = fader_state;
        r.fades = fades;
        r.multi_text = HolderText(ui_root);
        r.onion_text = HolderText(ui_onions);
        rows.push_back(r);
    }
    ASSERT_EQ(CurrentRoomName(), "rm_lvl_clear") << "the scene ended in phase " << rows.back().number;

    // What the other actors decided, read off the run.
    auto last_of = [&](int number) {
        // Gives the last frame of a phase counted from 1, as the model counts, or -1 if the phase
        // was not seen. Phases 0, 0, 1 in the first three rows make last_of(1) equal 3; its row is
        // at index 2.
        int at = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].number == number) at = static_cast<int>(i) + 1;
        }
        return at;
    };
    // The onion counter's iter for every frame is an input to the model, not something compared
    // with it.
    std::string iters;
    for (const Row& r : rows) iters += (iters.empty() ? "" : ",") + ShownNumber(r.iter);
    // The arguments are the frame count, the last frames of phases 1, 4, 5 and 6, the onions, the
    // multiplier and the iters. The ends of the other phases are left to the model, so the phase
    // comparison below tests them.
    const auto model = RunMinigameModel("scene_model.py", {std::to_string(rows.size()), std::to_string(last_of(1)),
                                                           std::to_string(last_of(4)), std::to_string(last_of(5)),
                                                           std::to_string(last_of(6)), "40", "3", iters});
    ASSERT_EQ(model.size(), rows.size());
    int walk_frames = 0, impacts = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The runner has split each line at blanks, which also cuts the counters' texts apart. The
        // pieces are joined with single blanks again before the real split at '|'.
        std::string line;
        for (const auto& cell : model[i]) line += (line.empty() ? "" : " ") + cell;
        const auto m = Split(line, '|');
        ASSERT_EQ(m.size(), 14u) << line;
        const Row& r = rows[i];
        SCOPED_TRACE("frame " + m[0]);
        // Stops at the first wrong phase, since every later frame would be out of step and only
        // repeat the failure.
        ASSERT_EQ(r.number, std::stoi(m[1]));
        EXPECT_NEAR(r.t, std::stod(m[2]), 1e-9);
        // A "-" cell means the model makes no claim for this frame, so the game's value is left
        // unchecked. For the tick cell below it means more: no tick may play.
        if (m[3] != "-") {
            EXPECT_NEAR(r.wait, std::stod(m[3]), 1e-9);
        }
        EXPECT_NEAR(r.tally, std::stod(m[4]), 1e-9);
        EXPECT_NEAR(r.cam, std::stod(m[5]), 1e-9);
        EXPECT_NEAR(r.combo, std::stod(m[6]), 1e-9);
        // The exit hands the onions to the level's counters.
        const bool counting = r.number < 7 || r.combo != -1;
        if (counting) {
            EXPECT_NEAR(r.onions, std::stod(m[7]), 1e-9);
        }
        if (m[8] == "-") {
            EXPECT_TRUE(r.ticks.empty());
        } else {
            ASSERT_EQ(r.ticks.size(), 1u);
            EXPECT_NEAR(r.ticks[0], std::stod(m[8]), 1e-6);
        }
        EXPECT_NEAR(r.slow, std::stod(m[9]), 1e-9);
        if (m[10] != "-") {
            EXPECT_NEAR(r.index, std::stod(m[10]), 1e-9);
        }
        EXPECT_EQ(r.fades, std::stoi(m[11]));
        if (counting) {
            EXPECT_EQ(r.multi_text, m[12]);
            EXPECT_EQ(r.onion_text, m[13]);
        }
        if (r.number == 0) ++walk_frames;
        // The impact shows as the slow motion ending: the factor jumps from below 1 to exactly 1
        // while the figure is at frame 6.
        if (i > 0 && rows[i - 1].slow < 1 && r.slow == 1 && r.index == 6) ++impacts;
    }
    EXPECT_EQ(walk_frames, 81) << "80 steps of 1.5 pixels, then the wind-up";
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(rows.back().fades, 1);
    // The strength is the cube of the meter's last value, and the tally is a thousand times that.
    // A meter stopped at 0.25 gives 0.015625, so 15.625, rounded to 16. The - 1 turns the frame
    // number into an index.
    const double full = std::round(std::pow(rows[last_of(1) - 1].t, 3) * 1000);
    // The exit callback: the default camera size, the punch reported.
    CInstance* qv = Manager();
    EXPECT_EQ(Number(qv, "cam_w"), 256);
    EXPECT_EQ(Number(qv, "cam_h"), 144);
    double queued = -1;
    std::string report;
    OnManager([&] {
        queued = array_length(stats_q).Real();
        report = Value(string_of(stats_q)).Text();
    });
    EXPECT_GE(queued, 1);
    EXPECT_NE(report.find(ShownNumber(full)), std::string::npos) << report;
    Return();
}

TEST_F(SceneTest, APunchsStrengthBecomesTheTallyTheGeysersRiseAndTheLiquidsTime)
{
    ASSERT_TRUE(Shared());
    struct Case {
        double strength, tally, tiles;
        bool achievement;
    };
    // The rise is in whole tiles: full strength gives 15, while 0.125 gives 1 rather than a
    // fraction. Zero checks that an empty punch still passes through the tally phase.
    for (const Case& c : {Case{1, 1000, 15, true}, Case{0.125, 125, 1, false}, Case{0, 0, 0, false}}) {
        SCOPED_TRACE("strength " + ShownNumber(c.strength));
        // Each case needs a new scene, because StartTally changes the liquid's duration and the
        // geyser's top, and both are checked relative to their starting values.
        ASSERT_TRUE(Enter(0));
        CInstance* adjuster = InstanceOf("obj_liquid_adjust");
        const double duration = Number(adjuster, "time_duration");
        const double top = Number(InstanceOf("obj_geyser_slime"), "top");
        double spin = -1;
        ConsoleCapture console;
        // The strength lives on the bag, so it must be set before the controller's StartTally uses
        // it. The spin is then read before any frame can change it.
        On(Bag(), [&] { powerbar_percent = c.strength; });
        On(Controller(), [&] { StartTally(); });
        On(Bag(), [&] { spin = Value(ang_vel).Real(); });
        // An achievement request leaves one of these two console lines, depending on whether Steam
        // is running; either one counts, and only full strength may cause it.
        EXPECT_EQ(console.Contains("steam not initialized") || console.Contains("ACH_PUNCHING_BAG"), c.achievement);
        CInstance* ctl = Controller();
        EXPECT_EQ(Number(ctl, "tally_max"), c.tally);
        EXPECT_EQ(Number(ctl, "tally_cur"), 0);
        EXPECT_EQ(spin, c.tally) << "the bag spins at the tally";
        // A tile is 16 pixels, so 15 tiles make 240. The geyser's top goes down by the same
        // amount, since y grows downwards.
        EXPECT_EQ(Number(ctl, "extra_dist"), c.tiles * 16);
        EXPECT_NEAR(Number(adjuster, "time_duration"), duration * c.strength + 15, 1e-9);
        EXPECT_EQ(Number(InstanceOf("obj_geyser_slime"), "top"), top - c.tiles * 16);
        // No tick plays for a tally of 0; the phase is the tally's.
        ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Number(Controller(), "phase_number"), 4);
        EXPECT_EQ(Number(Controller(), "tally_cur"), std::min(c.tally, 10.0));
        bool ticked = false;
        // Looks through all arguments, as the sound's place differs between the two built-ins.
        for (const auto& call : plays.Calls()) {
            for (double v : call.values) ticked = ticked || v == game::snd_tick.index;
        }
        EXPECT_EQ(ticked, c.tally > 0);
    }
}

TEST_F(SceneTest, TheMeterTurnsAtBothEndsAndAFullTallyTakes151Frames)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(0));
    // Straight into the aiming phase: 40 frames up, then 0.975.
    On(Controller(), [] { phase_v = Value(PhaseInput_v); });
    // The liquid never runs, so the tally is never cut short.
    On(InstanceOf("obj_liquid_adjust"), [] { invert_test = true; });
    std::vector<double> ts;
    for (int i = 0; i < 82; ++i) {
        ASSERT_TRUE(RunFrames(1));
        ts.push_back(Number(Controller(), "t"));
    }
    // ts[i] is the meter after frame i + 1. At 0.025 a frame it reaches 1 on frame 40, turns to
    // 0.975 on frame 41, is back at 0 on frame 80 and rises again on frame 81.
    EXPECT_NEAR(ts[39], 1, 1e-9);
    EXPECT_NEAR(ts[40], 0.975, 1e-9);
    EXPECT_NEAR(ts[79], 0, 1e-9);
    EXPECT_NEAR(ts[80], 0.025, 1e-9);
    On(Bag(), [] { powerbar_percent = 1; });
    On(Controller(), [] { StartTally(); });
    int frames = 0;
    // Also stops if the phase moves past 4, so a tally cut short shows in the phase check instead
    // of as a wrong frame count.
    while (Number(Controller(), "tally_cur") < 1000 && frames < 400 && Number(Controller(), "phase_number") <= 4) {
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    EXPECT_EQ(Number(Controller(), "phase_number"), 4);
    // The steps add up to the full tally: 900 + 52 + 48 = 1000, in 90 + 13 + 48 = 151 frames.
    EXPECT_EQ(frames, 151) << "90 steps of 10, 13 of 4 and 48 of 1";
}

TEST_F(SceneTest, TheFistSlowsZoomsAndMufflesThenLandsOnce)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(0));
    CInstance* figure = Figure();
    // The slow-motion factor of the frames the fist passes.
    for (const auto& [at, factor] : std::vector<std::pair<double, double>>{{0, 0.9975}, {3, 0.86}, {4, 0.60}, {5, 0.27}}) {
        const double frame = at;
        // Punch_v restarts the punch for each entry, so no slowing carries over from the one
        // before; the frame is then set by hand and a single update is run.
        On(figure, [&] {
            Punch_v();
            iindex = frame;
            PunchState_v();
        });
        EXPECT_NEAR(Number(figure, "timeslow_factor"), factor, 0.005) << "frame " << frame;
    }
    On(figure, [] {
        Punch_v();
        iindex = 0;
    });
    // The table above left the camera's target narrowed.
    On(Controller(), [] { cam_w_tar_v = 256; });
    On(Controller(), [] { phase_v = Value(PhasePunch_v); });
    int frame_48 = -1, impact = -1, hits = 0;
    for (int f = 1; f <= 60; ++f) {
        // The bag's magnitude falls after a hit, so a rise within one frame can only be a new
        // impact.
        const double before = Number(Bag(), "mag");
        ASSERT_TRUE(RunFrames(1));
        const double index = Number(figure, "iindex");
        if (frame_48 < 0 && Number(Controller(), "cam_w_tar") == 128) frame_48 = f;
        if (Number(Bag(), "mag") > before) {
            ++hits;
            if (impact < 0) impact = f;
        }
        // Before the impact the figure may not pass frame 5.5. Afterwards it must hold frame 6 at
        // normal speed for as long as the bag shakes; once the shake is over it is no longer
        // checked.
        if (impact < 0) {
            EXPECT_LT(index, 5.5 + 1e-9);
        } else if (Number(Bag(), "mag") > 0) {
            EXPECT_EQ(index, 6);
            EXPECT_EQ(Number(figure, "timeslow_factor"), 1);
        }
    }
    EXPECT_EQ(hits, 1) << "the impact comes once";
    EXPECT_NEAR(impact, 37, 1);
    EXPECT_NEAR(frame_48, 25, 1);
}

TEST_F(SceneTest, TheBagsShakeStaysWithinItsMagnitudeAndItsSpinFollowsThePendulum)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(0));
    CInstance* bag = Bag();
    On(Controller(), [] { phase_v = Value(PhasePunch_v); });
    On(bag, [] { Hit(); });
    int frames = 0;
    for (; frames < 30 && Number(bag, "mag") > 0; ++frames) {
        // The offsets come from the magnitude before this frame's decay.
        const double bound = std::trunc(Number(bag, "mag"));
        ASSERT_TRUE(RunFrames(1));
        EXPECT_LE(std::abs(Number(bag, "shake_x")), bound);
        EXPECT_LE(std::abs(Number(bag, "shake_y")), bound);
        EXPECT_EQ(Number(bag, "shake_x"), std::trunc(Number(bag, "shake_x")));
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(Number(bag, "bagscale"), 1);
    // The scene stays where it is: a camera sent after the geyser would
    // leave the bag outside the active region, and it would miss steps.
    On(Controller(), [] { phase_v = Value(PhasePunch_v); });
    // One hard spin and one release from rest at angle 4, which swings by the pendulum's pull
    // alone.
    for (double velocity : {1000.0, 0.0}) {
        SCOPED_TRACE("Spin(" + ShownNumber(velocity) + ")");
        On(bag, [&] {
            angle = 4;
            Spin(velocity);
        });
        const auto model = RunMinigameModel("pendulum_model.py", {"4", ShownNumber(velocity), "600"});
        ASSERT_EQ(model.size(), 600u);
        for (size_t f = 0; f < 600; ++f) {
            ASSERT_TRUE(RunFrames(1));
            // Each step builds on the one before, so the first difference ends the test. Column 0
            // of the model is the angle and column 2 the bag's scale.
            ASSERT_NEAR(Number(bag, "angle"), std::stod(model[f][0]), 1e-6) << "frame " << f + 1;
            ASSERT_NEAR(Number(bag, "bagscale"), std::stod(model[f][2]), 1e-9) << "frame " << f + 1;
        }
        if (velocity == 1000) {
            // Checks the model itself against a sum done by hand: the starting angle 4 plus a
            // tenth of the velocity 1000 is 104.
            EXPECT_NEAR(std::stod(model[0][0]), 104, 1e-9);
        }
    }
}

TEST_F(SceneTest, TheExitCallbackRestoresTheCameraEmptiesItsStackAndGoesOn)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(0));
    // Moves the camera off its defaults and puts two entries on its stack, so the checks below
    // cannot pass unless the callback really resets them.
    OnManager([] {
        Value qv = Value(game::QV);
        qv[PushLookat](10, 20);
        qv[PushLookat](30, 40);
        cam_x = 77;
        cam_w = 128;
    });
    On(Controller(), [] { exit_callback(); });
    CInstance* qv = Manager();
    EXPECT_EQ(Number(qv, "cam_x"), 0);
    EXPECT_EQ(Number(qv, "cam_y"), 0);
    EXPECT_EQ(Number(qv, "cam_w"), 256);
    EXPECT_EQ(Number(qv, "cam_h"), 144);
    double stack = -1;
    OnManager([&] { stack = array_length(qv_cam_state_stack).Real(); });
    EXPECT_EQ(stack, 0);
    for (int n = 0; n < 5 && CurrentRoomName() == "rm_minigame_punching"; ++n) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_clear");
    Return();
}

TEST_F(SceneTest, TheExitAsksABusyFaderAgainUntilItsFadeStarts)
{
    ASSERT_TRUE(Shared());
    ASSERT_TRUE(Enter(0));
    CInstance* fader = InstanceOf("FADER");
    ASSERT_NE(fader, nullptr);
    // The fader is busy with a wipe of its own, which it holds.
    On(fader, [] {
        // Setting the fade's target to its present value keeps it from moving, and the long wait
        // keeps the fader occupied until the test lets go.
        fader_wait = 1000;
        fade_pct_t = Value(fade_pct);
    });
    On(Controller(), [] {
        wait_v = 0;
        phase_v = Value(PhaseExit_v);
    });
    ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Number(Controller(), "phase_number"), 8);
    // Starts as true so that the check below fails if the comparison could not run.
    bool ours = true;
    On(Controller(), [&] { ours = Value(Value(game::FADER)[fader_callback]) == Value(exit_callback); });
    EXPECT_FALSE(ours) << "a busy fader refuses";
    // Ends the long wait; the controller, still in its exit phase, can now have its own fade
    // accepted.
    On(fader, [] { fader_wait = -1; });
    for (int n = 0; n < 400 && CurrentRoomName() == "rm_minigame_punching"; ++n) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_clear") << "the scene is left once the fader is free";
    // The recorder has been running since before the refused requests, so a count of one shows
    // that asking again does not repeat the sound.
    int exit_sounds = 0;
    for (const auto& call : plays.Calls()) {
        const bool on = call.builtin == "audio_play_sound_on";
        if (call.values.size() > 1 && call.values[on ? 1 : 0] == game::snd_cage_victory.index) ++exit_sounds;
    }
    EXPECT_EQ(exit_sounds, 1);
    Return();
}

} // namespace

} // namespace scene_test

} // namespace minigame_test
