// The menu wipe on the sample game, frame by frame: the slime transition
// over the view at once, the caller's callback once, under cover, on the
// 40th frame counted from the one in which the screen is covered, after the
// transition is reset and before the screen opens; the fader idle in the
// frame the screen is open again. And a wipe asked of a fader that callers
// see as idle while it is still opening.

#include <gtest/gtest.h>

#include <string>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/ui/menus/pause/PauseGame.h"

namespace pause_test {

namespace menu_wipe_test {

namespace {

using namespace kit;

Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, state{"state"}, drawx{"drawx"}, drawy{"drawy"},
    x{"x"}, xstart{"xstart"}, iindex{"iindex"}, anim_finished{"anim_finished"}, death_state{"death_state"},
    cam_x{"cam_x"};
Builtin instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    event_perform{"event_perform"};

constexpr double kStep = 0.025; // the fader's cover moves this much a frame

// What the caller's callback sees: the transition and the fader.
std::string SeenAtCallback()
{
    const Value t = game::obj_slime_transition, f = game::FADER;
    const auto num = [](const Value& target, const Var& v) { return Text(Value(target[v].get().Real())); };
    return "x " + num(t, x) + " iindex " + num(t, iindex) + " finished " + num(t, anim_finished) + " death " +
           num(t, death_state) + " cover " + num(f, fade_pct) + " target " + num(f, fade_pct_t) + " state " +
           num(f, state);
}

class MenuWipeTest : public PauseGame {
protected:
    // The title room emptied, one transition object at x 40, the fader's own
    // opening over.
    void Stage()
    {
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
        OnManager([&] {
            instance_destroy(game::obj_slime_transition);
            instance_create_depth(40, 0, 0, game::obj_slime_transition);
        });
        Step(45);
        SetSeen(&SeenAtCallback);
    }
    double FaderNumber(const Var& v)
    {
        double out = 0;
        OnManager([&] { out = Value(game::FADER)[v].get().Real(); });
        return out;
    }
};

TEST_F(MenuWipeTest, CoversRunsTheCallbackOnceUnderCoverAndOpensToIdle)
{
    Stage();
    ASSERT_EQ(FaderNumber(state), 0);
    ASSERT_EQ(FaderNumber(fade_pct), 1);
    const int64_t called = Frames();
    OnManager([&] {
        const Value qv = game::QV;
        qv[cam_x] = 300;
        game::seq_menu_wipe(NotingCallback());
        const Value t = game::obj_slime_transition, f = game::FADER;
        EXPECT_EQ(t[x].get().Real(), 340) << "the transition jumps over the view at once";
        EXPECT_EQ(t[death_state].get().Real(), 0);
        EXPECT_EQ(f[state].get().Real(), 1);
        EXPECT_EQ(f[drawx].get().Real(), 128);
        EXPECT_EQ(f[drawy].get().Real(), 72);
        EXPECT_EQ(f[fade_pct_t].get().Real(), 0);
    });
    // The cover closes at kStep a frame; the hold of 40 counts from the
    // frame it arrives, that frame included.
    const int64_t covered = called + static_cast<int64_t>(1 / kStep);
    const int64_t callback = covered + 40 - 1;
    const int64_t open = callback + static_cast<int64_t>(1 / kStep);
    while (Frames() < callback - 1) {
        Step();
        ASSERT_TRUE(Calls().empty()) << "frame " << Frames();
    }
    EXPECT_EQ(FaderNumber(fade_pct), 0) << "the screen is covered";
    Step();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].frame, callback);
    EXPECT_EQ(Calls()[0].seen, "x 40 iindex 0 finished 0 death 4 cover 0 target 0 state 0")
        << "reset first, the screen still closed and no fade-in yet";
    EXPECT_EQ(FaderNumber(state), 2) << "the fade-in starts in the same frame";
    EXPECT_EQ(FaderNumber(fade_pct_t), 1);
    while (Frames() < open - 1) {
        Step();
        ASSERT_NE(FaderNumber(state), 0) << "frame " << Frames();
    }
    Step();
    EXPECT_EQ(FaderNumber(fade_pct), 1);
    EXPECT_EQ(FaderNumber(state), 0) << "idle in the frame the screen is open";
    EXPECT_EQ(FaderNumber(wait), -1);
    Step(60);
    EXPECT_EQ(Calls().size(), 1u) << "the callback runs once";
}

TEST_F(MenuWipeTest, StartsOnAFaderStillOpeningWithNoCallbackWaiting)
{
    Stage();
    // The fader's Create event again, as the pause menu's exit does: state 0,
    // so callers take it as idle, but it opens from black for 40 frames.
    OnManager([&] { with(game::FADER, [&] { event_perform(0, 0); }); });
    Step(10);
    ASSERT_EQ(FaderNumber(state), 0);
    ASSERT_LT(FaderNumber(fade_pct), 1);
    OnManager([&] { game::seq_menu_wipe(NotingCallback()); });
    Step(100);
    ASSERT_EQ(Calls().size(), 1u) << "the wipe was not refused";
    EXPECT_NE(Calls()[0].seen.find("cover 0 "), std::string::npos) << Calls()[0].seen;
    Step(60);
    EXPECT_EQ(FaderNumber(state), 0);
    EXPECT_EQ(FaderNumber(fade_pct), 1);
}

} // namespace

} // namespace menu_wipe_test

} // namespace pause_test
